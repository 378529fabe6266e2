#pragma once
// The customers' portraits, Clients/client_0 .. client_<kClientPortraits - 1>:
// 256 x 256, a friendly round head and shoulders on a round card (transparent
// outside it), each with its own skin tone, hair, clothes and card colour,
// some with hats or glasses, all smiling.

#include <filesystem>

namespace contentgen {

inline constexpr int kClientPortraitSize = 256;
inline constexpr int kClientPortraits = 8;

// Writes every portrait under root; false on the first failure.
bool WriteClientContent(const std::filesystem::path& root);

}  // namespace contentgen
