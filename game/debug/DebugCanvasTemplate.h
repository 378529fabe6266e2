#pragma once
// The debug canvas's template: a canvas over every screen holding the debug
// panel, the quality control, the frame counter and the ads console, each
// switched off; in development builds also the debug overlay (DebugUI and
// its window pass, switched off until the game controller's start shows it).

class DebugCanvas;

namespace DebugCanvasTemplate {

inline constexpr int SortingOrder = 29000;  // over the screens and popups, under the ad stand-ins

DebugCanvas* Build();

}  // namespace DebugCanvasTemplate
