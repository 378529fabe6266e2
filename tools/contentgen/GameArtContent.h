#pragma once
// Small pictures of the game screens and the level:
//   Game/coin            128 x 128: a gold coin with a rim, a raised star and a highlight
//   Game/spin_highlight  512 x 512: a soft radial glow with rays, white on
//                        transparent (the sprite tints it)

#include <filesystem>

namespace contentgen {

inline constexpr int kCoinSize = 128;
inline constexpr int kSpinHighlightSize = 512;

// Writes both pictures under root; false on the first failure.
bool WriteGameArtContent(const std::filesystem::path& root);

}  // namespace contentgen
