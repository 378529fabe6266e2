/*
 * Shifts or shrinks a user-interface rectangle by the sum of the pads whose device conditions
 * hold. A ConditionInfo refers by name to a row in the table of Conditions and may negate it, and
 * a Pad combines several of them. Apply runs on enabling and on a resolution change, and Restore
 * writes the captured values back. Because those are captured at first read, whatever moved the
 * rectangle before then counts as part of its original place.
 */
#include "framework/padding/Padinator.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/text/TextFormat.h"
#include "framework/binding/IDataProvider.h"
#include "framework/platform/Device.h"

// ---- Conditions ----------------------------------------------------------------

bool Padinator::Conditions::Android() { return Device::IsAndroid(); }
bool Padinator::Conditions::iOS() { return Device::IsIPhone(); }
bool Padinator::Conditions::iPhoneX() { return Device::iPhoneX(); }
bool Padinator::Conditions::Tablet() { return Device::IsTablet(); }
// An aspect of 0.75 passes here, 0.5 passes LongDevice and 0.6 passes neither, so the two never
// hold together.
bool Padinator::Conditions::AspectBasedTablet() { return Device::Aspect() > 0.7f; }
bool Padinator::Conditions::LongDevice() { return Device::Aspect() <= 0.5f; }
// Calling an empty std::function throws, so it is tested first.
bool Padinator::Conditions::BannerAds() { return bannerAds_ && bannerAds_(); }

// The table is built once, at the first call, and lives until the program ends, so the pointers
// Find returns stay valid. Pads refer to these names by exact spelling: after a rename, Accept
// skips the old name as unknown.
std::span<const Padinator::Conditions::Condition> Padinator::Conditions::All() {
  static const std::array<Condition, 7> table = {{
      {"Android", &Conditions::Android, {}},
      {"iOS", &Conditions::iOS, {}},
      {"iPhoneX", &Conditions::iPhoneX, {}},
      {"Tablet", &Conditions::Tablet, {}},
      {"AspectBasedTablet", &Conditions::AspectBasedTablet, {}},
      {"LongDevice", &Conditions::LongDevice, {}},
      {"BannerAds", &Conditions::BannerAds, {}},
  }};
  return table;
}

const Padinator::Conditions::Condition* Padinator::Conditions::Find(std::string_view name) {
  for (const Condition& c : All())
    if (c.name == name) return &c;
  return nullptr;
}

std::vector<std::string> Padinator::Conditions::Names() {
  std::vector<std::string> names;
  for (const Condition& c : All()) names.emplace_back(c.name);
  return names;
}

std::vector<Padinator::ConditionPropertyInfo> Padinator::Conditions::Properties() {
  std::vector<ConditionPropertyInfo> infos;
  for (const Condition& c : All()) infos.push_back({std::string(c.name), c.words.positive, c.words.negative});
  return infos;
}

// ---- ConditionInfo and Pad ---------------------------------------------------------

const Padinator::Conditions::Condition* Padinator::ConditionInfo::Property() const {
  return Conditions::Find(propertyName);
}

bool Padinator::ConditionInfo::Value() const {
  const Conditions::Condition* property = Property();
  // An unknown name gives false even when negated. Accept asks for Property first, so this result
  // does not reject a pad there.
  if (!property) return false;
  const bool value = property->value();
  return negate ? !value : value;
}

std::string Padinator::ConditionInfo::ToString() const {
  const Conditions::Condition* property = Property();
  const ConditionAttribute words = property ? property->words : ConditionAttribute{};
  return TarsinExtra::TextFormat::Format("{0} {1}", negate ? words.negative : words.positive, propertyName);
}

// A pad with no conditions, or only unknown ones, is accepted on every device.
bool Padinator::Pad::Accept() const {
  for (const ConditionInfo& c : conditions)
    if (c.Property() && !c.Value()) return false;
  return true;
}

std::string Padinator::Pad::ToString() const {
  std::string text;
  for (const ConditionInfo& c : conditions) {
    if (!text.empty()) text += " && ";
    text += c.ToString();
  }
  return text;
}

// ---- Padinator -------------------------------------------------------------------

engine::RectTransform* Padinator::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// Captured at the first call and returned unchanged from then on; without a RectTransform at that
// moment zero is kept. The two offset getters work the same way.
engine::Vector2 Padinator::OriginalPosition() {
  if (!originalPosition_) originalPosition_ = Rect() ? Rect()->anchoredPosition() : engine::Vector2();
  return *originalPosition_;
}

engine::Vector2 Padinator::OriginalOffsetMin() {
  if (!originalOffsetMin_) originalOffsetMin_ = Rect() ? Rect()->offsetMin() : engine::Vector2();
  return *originalOffsetMin_;
}

engine::Vector2 Padinator::OriginalOffsetMax() {
  if (!originalOffsetMax_) originalOffsetMax_ = Rect() ? Rect()->offsetMax() : engine::Vector2();
  return *originalOffsetMax_;
}

bool Padinator::AnchorsTogether() const {
  const engine::Vector2 d = Rect()->anchorMin() - Rect()->anchorMax();
  return d.x * d.x + d.y * d.y < 0.0001f;
}

void Padinator::Log(const Pad& pad, float amount) const {
  // Amounts between -1 and 1 truncate to zero and are not logged, though Apply still adds them.
  if (std::trunc(amount) == 0) return;
  engine::Debug::Log(TarsinExtra::TextFormat::Format(
      "<color=blue>{0}</color>", TarsinExtra::TextFormat::Format("[{0}] Apply '{1}'", gameObject()->name(), pad.ToString())));
}

void Padinator::Apply() {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  if (AnchorsTogether()) {
    const engine::Vector2 origin = OriginalPosition();
    float y = origin.y;
    for (const Pad& pad : pads) {
      if (!pad.Accept()) continue;
      // A pad with top 90 and bottom 85 moves a rectangle at y 100 to 95.
      y += pad.bottom - pad.top;
      // Absolute values keep a pad with top 10 and bottom -10 from cancelling to zero and going
      // unlogged.
      Log(pad, std::abs(pad.top) + std::abs(pad.bottom));
    }
    rect->SetAnchoredPosition({origin.x, y});
    return;
  }
  float bottoms = 0;
  for (const Pad& pad : pads) {
    if (!pad.Accept()) continue;
    bottoms += pad.bottom;
    Log(pad, pad.bottom);
  }
  float tops = 0;
  for (const Pad& pad : pads) {
    if (!pad.Accept()) continue;
    tops += pad.top;
    Log(pad, pad.top);
  }
  const engine::Vector2 min = OriginalOffsetMin();
  const engine::Vector2 max = OriginalOffsetMax();
  // A rectangle that spans its parent's full height shrinks from both ends;
  // any other one moves without changing its height.
  if (std::trunc(rect->anchorMin().y - rect->anchorMax().y) != 0) {
    // Anchors at 0 and 1 differ by -1 and come here; 0 and 0.5 differ by -0.5, which truncates to
    // 0 and takes the other branch. With both offsets at 0, top 90 and bottom 85 give a lower edge
    // of 85 and an upper one of -90, so 175 less height.
    rect->SetOffsetMin({min.x, min.y + bottoms});
    rect->SetOffsetMax({max.x, max.y - tops});
  } else {
    rect->SetOffsetMin({min.x, min.y + (bottoms - tops)});
    rect->SetOffsetMax({max.x, max.y + (bottoms - tops)});
  }
}

// The captured values are kept, so a later Apply starts from them again. The present anchors
// choose which ones are written, so they must be the same as when Apply ran.
void Padinator::Restore() {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  if (AnchorsTogether()) {
    rect->SetAnchoredPosition(OriginalPosition());
  } else {
    rect->SetOffsetMin(OriginalOffsetMin());
    rect->SetOffsetMax(OriginalOffsetMax());
  }
}

void Padinator::Haha() {
  std::string names;
  for (engine::Component* c : engine::FindObjectsOfType<engine::Component>(true)) {
    // Each component is tested by a cast, so an object with two providers is named twice.
    if (!dynamic_cast<IDataProvider*>(c)) continue;
    if (!names.empty()) names += "\n";
    names += c->gameObject()->name();
  }
  engine::Debug::LogError(TarsinExtra::TextFormat::Format("Ha ha {0}", names), this);
}
