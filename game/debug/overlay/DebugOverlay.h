#pragma once
// DebugOverlay: draws the DebugUI on its object as a small panel over the
// game in the window (Dear ImGui), and turns its presses into the DebugUI's
// handlers on the next frame's Update, inside the engine's frame. While
// switched on it is the window's overlay pass; headless no window draws it
// and the panel's handlers are all there is. Only development builds
// compile it.

#include <array>

#include "engine/backend/sdl_gl/WindowOverlay.h"
#include "engine/core/Behaviour.h"

class DebugUI;

class DebugOverlay final : public engine::Behaviour, public engine::WindowOverlay {
 public:
  static constexpr const char* FullTypeName = "DebugOverlay";

  // The text size, in reference pixels of the 1080 x 1920 layout.
  float textSize = 34;

  // The handler a press chose, run on the next Update; null when none.
  using Handler = void (DebugUI::*)();
  Handler pending() const { return pending_; }
  void Press(Handler handler) { pending_ = handler; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  bool HandleEvent(const SDL_Event& event) override;
  void Draw(SDL_Window* window) override;

 private:
  bool StartDrawing(SDL_Window* window);
  void StopDrawing();
  void DrawPanel(DebugUI& ui);
  void Row(const char* left, Handler leftHandler, const char* right, Handler rightHandler);

  Handler pending_ = nullptr;
  bool started_ = false;
  bool failed_ = false;
  std::array<char, 12> level_{};
};
