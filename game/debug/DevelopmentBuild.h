#pragma once
// Whether this is a development build: the build option that compiles the
// debug overlay in (WOODPIECE_DEBUG_OVERLAY) decides it, at compile time.

#ifndef WOODPIECE_DEBUG_OVERLAY
#define WOODPIECE_DEBUG_OVERLAY 0
#endif

namespace TarsinExtra {
inline constexpr bool kDevelopmentBuild = WOODPIECE_DEBUG_OVERLAY != 0;
}  // namespace TarsinExtra
