/*
 * Loads a texture asset: reads at most a capped number of bytes, decodes them into a 1x1
 * placeholder, and turns a decoding failure into an AssetError that names the file.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace engine {

std::unique_ptr<Texture2D> ResourceLoader<Texture2D>::Load(const AssetFile& file) {
  const std::vector<std::uint8_t> bytes = ReadAssetBytes(file, kMaxMediaAssetBytes);
  const std::size_t slash = file.name.rfind('/');
  auto texture = std::make_unique<Texture2D>(1, 1);
  // "ui/star.png" is named "star.png".
  texture->SetName(slash == std::string::npos ? file.name : file.name.substr(slash + 1));
  std::string error;
  if (!texture->TryLoadImage(bytes, error, false, kMaxAssetTextureSide)) throw AssetError(file.displayName() + ": " + error);
  return texture;
}

}  // namespace engine
