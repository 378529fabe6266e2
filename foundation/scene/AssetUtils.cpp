/*
 * Converts paths between absolute and "Assets"-relative form by plain text matching against the
 * data folder, and reads texture pixels even when the texture is not readable. No path is checked
 * for existence.
 */
#include "foundation/scene/AssetUtils.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"

namespace TarsinExtra {

std::string AssetUtils::DataFolder() { return engine::Application::persistentDataPath().generic_string(); }

std::string AssetUtils::ConvertPathToAbsolute(std::string_view relativePath) {
  std::string folder = DataFolder();
  // With a data folder of /p/Assets/Data this leaves /p, so "Assets/a.png" becomes
  // /p/Assets/a.png.
  if (const std::size_t cut = folder.find("/Assets"); cut != std::string::npos) folder.resize(cut);
  return (std::filesystem::path(folder) / std::filesystem::path(relativePath)).generic_string();
}

std::string AssetUtils::ConvertPathToRelative(std::string_view absolutePath) {
  const std::string folder = DataFolder();
  // An empty folder would match as a prefix of every path and put "Assets" before all of them.
  if (!folder.empty() && absolutePath.substr(0, folder.size()) == folder)
    return "Assets" + std::string(absolutePath.substr(folder.size()));
  const std::size_t last = absolutePath.rfind("Assets/");
  if (last == std::string_view::npos) return std::string(absolutePath);
  return std::string(absolutePath.substr(last));
}

std::vector<engine::Color> AssetUtils::GetTexturePixelsSafe(const engine::Texture2D* texture) {
  if (!texture) return {};
  if (texture->isReadable()) return texture->GetPixels();
  engine::Texture2D copy(texture->width(), texture->height(), texture->format());
  const auto bytes = texture->UploadData();
  const auto target = copy.GetRawTextureData();
  // Copies no more than the smaller buffer holds, should the two sizes differ.
  std::copy_n(bytes.begin(), std::min(bytes.size(), target.size()), target.begin());
  return copy.GetPixels();
}

}  // namespace TarsinExtra
