#pragma once
// Padinator: moves a user-interface rectangle, or shrinks it from the top
// and the bottom, by paddings that apply only on some devices (a notch, a
// banner ad at the bottom, a long or a tablet-shaped screen). Every pad
// whose conditions all hold adds its top and bottom amounts:
//   - anchors together (a point): the anchored position moves up by
//     bottom - top;
//   - anchors spanning the parent's full height: the lower edge rises by
//     the bottoms, the upper edge falls by the tops;
//   - any other stretch: the rectangle moves up by bottoms - tops.
// Every application starts from the position and offsets captured the first
// time they were read, so applying again never accumulates.
//
// The banner condition asks the ad facade, which lives above this layer:
// it installs its answer with Conditions::SetBannerAdsSource (none: false).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "framework/padding/IResolutionChangedHandler.h"

namespace engine {
class RectTransform;
}

class Padinator : public engine::Behaviour, public IResolutionChangedHandler {
 public:
  static constexpr const char* FullTypeName = "Padinator";

  // The words an editor shows before a condition's name.
  struct ConditionAttribute {
    std::string positive = "Is";
    std::string negative = "Not";
  };
  struct ConditionPropertyInfo {
    std::string name;
    std::string positive;
    std::string negative;
  };

  // The named device facts a pad may ask for.
  class Conditions {
   public:
    struct Condition {
      std::string_view name;
      bool (*value)();
      ConditionAttribute words;
    };

    static bool Android();
    static bool iOS();
    static bool iPhoneX();
    static bool Tablet();
    static bool AspectBasedTablet();
    static bool LongDevice();
    static bool BannerAds();

    static std::span<const Condition> All();
    static const Condition* Find(std::string_view name);
    static std::vector<std::string> Names();
    static std::vector<ConditionPropertyInfo> Properties();

    static void SetBannerAdsSource(std::function<bool()> source) { bannerAds_ = std::move(source); }
    static void ResetForTests() { bannerAds_ = {}; }

   private:
    static inline std::function<bool()> bannerAds_;
  };

  struct ConditionInfo {
    bool negate = false;
    std::string propertyName;

    // The condition of that name, or null when the table has none.
    const Conditions::Condition* Property() const;
    bool Value() const;
    // "Is iPhoneX", "Not LongDevice".
    std::string ToString() const;
  };

  struct Pad {
    float top = 0;
    float bottom = 0;
    std::vector<ConditionInfo> conditions;

    // Every condition whose name is known holds (unknown names are skipped).
    bool Accept() const;
    std::string ToString() const;
  };

  std::vector<Pad> pads = {Pad{90, 85, {ConditionInfo{false, "iPhoneX"}}}};

  engine::Vector2 OriginalPosition();
  engine::Vector2 OriginalOffsetMin();
  engine::Vector2 OriginalOffsetMax();

  void Apply();
  void ApplyNewResolution() override { Apply(); }
  void Restore();
  // Logs the scene objects of every data provider, one per line.
  void Haha();

  void OnEnable() override { Apply(); }

 private:
  engine::RectTransform* Rect() const;
  bool AnchorsTogether() const;
  void Log(const Pad& pad, float amount) const;

  std::optional<engine::Vector2> originalPosition_;
  std::optional<engine::Vector2> originalOffsetMin_;
  std::optional<engine::Vector2> originalOffsetMax_;
};

// A marker of the notch area in layouts; it switches itself off.
class iPhoneX : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> top;
  engine::Ref<engine::Object> bottom;

  void OnEnable() override { gameObject()->SetActive(false); }
  void Reset() { gameObject()->SetActive(false); }
};
