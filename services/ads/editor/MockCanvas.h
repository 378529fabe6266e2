#pragma once
// The container of the editor's ad imitations (incentivized video,
// interstitial, banner, alert dialog and share sheet), found among its
// children whether switched on or not. It removes its own object as soon as
// it is created, so a built game never shows one: every static call then
// logs "No DebugCanvas found" (an incentivized request also runs its
// notComplete action, so its caller is not left waiting).

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The share sheet's imitation; only its presence is checked.
class EditorShareDialog final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "EditorShareDialog";
};

class MockCanvas final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "MockCanvas";
  using Action = std::function<void()>;

  static MockCanvas* Instance() { return instance.get(); }

  // A canvas with every imitation under it, at the top of the draw order.
  static MockCanvas* Create();

  void Awake() override;

  static void ShowIncentivized(Action complete, Action notComplete);
  static void ShowInterstitial(Action callback);
  static void ShowBanner();
  static void HideBanner();
  static void ShowDialog(std::string_view title, std::string_view message, std::string_view okButton,
                         std::string_view cancelButton, std::string_view moreButton);
  static void Share(std::string_view message, std::string_view imagePath);
  static void ShowRate();
  // Logs the layout facts and has every Padinator apply its padding again.
  static void ResetView();

  static void ResetForTests() { instance.Reset(); }

 private:
  static bool Check();
  template <class T>
  static T* Find(const char* missing);

  static inline engine::Ref<MockCanvas> instance;
};
