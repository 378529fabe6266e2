#pragma once
// DebugCanvas: the one debug canvas of the run. The first one made becomes
// Instance and survives scene loads; a later one destroys its own object.
// It holds the debugging aids (the quality control, the frame counter, the
// ads console and, in development builds, the debug overlay), each switched
// off until something asks for it.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Marks the quality control of the debug canvas, which ToggleQuality shows and hides.
class QualityControl final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "QualityControl";
};

class DebugCanvas : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "DebugCanvas";

  engine::Ref<engine::GameObject> debugPanel;

  static DebugCanvas* Instance() { return instance_.get(); }
  static void ResetForTests() { instance_.Reset(); }

  void Show();
  void Hide();
  // Shows or hides the quality control below this canvas (switched-off ones
  // included); nothing without one. The text is the native message's, unused.
  void ToggleQuality();
  void ToggleQuality(std::string_view /*text*/) { ToggleQuality(); }
  void ToggleDebugPanel() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<DebugCanvas> instance_;
};
