/*
 * Joins names to folderPath and moves textures between memory and PNG files there. Saving goes
 * through PngFile and reports failure only in the log, while loading reads the whole file into
 * memory before decoding it and gives the caller ownership of a new texture.
 */
#include "framework/capture/ImageSaver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/capture/PngFile.h"

namespace TarsinExtra {

ImageSaver::ImageSaver(const std::string& subFolder) {
  std::filesystem::path folder = engine::Application::persistentDataPath();
  if (!subFolder.empty()) folder /= subFolder;
  folderPath = folder.string();
}

std::string ImageSaver::PathOf(const std::string& name) const {
  return (std::filesystem::path(folderPath) / name).string();
}

ImageSaver::ImageWrapper ImageSaver::SaveTexture2D(const engine::Texture2D& tex, const std::string& name) const {
  const std::string path = PathOf(name);
  std::error_code ignored;
  // A failure here can be ignored, because the write that follows then cannot open its file and
  // reports that.
  if (!folderPath.empty()) std::filesystem::create_directories(folderPath, ignored);
  const std::string error = WriteTextureToPNG(tex, path);
  if (error.empty()) {
    engine::Debug::Log("Wrote texture to " + path);
  } else {
    engine::Debug::LogError("ImageSaver: " + error);
  }
  // Returned after a failed write too, so a filled path does not prove that the file exists. The
  // texture is the caller's own, not a copy; the cast is there because Ref takes a pointer to
  // non-const.
  return {path, engine::Ref<engine::Texture2D>(const_cast<engine::Texture2D*>(&tex)), {}};
}

std::unique_ptr<engine::Texture2D> ImageSaver::LoadTexture2D(const std::string& name) const {
  const std::string path = PathOf(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this line from being read as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit and so ends here.
  if (!file.good() && !file.eof()) {
    engine::Debug::LogError("ImageSaver: cannot read " + path);
    return nullptr;
  }
  engine::Debug::Log("Loaded texture bytes from " + path);
  auto texture = std::make_unique<engine::Texture2D>(1, 1);
  if (!texture->LoadImage(bytes)) return nullptr;
  engine::Debug::Log("Loaded texture from bytes");
  return texture;
}

std::string ImageSaver::WriteTextureToPNG(const engine::Texture2D& tex, const std::string& path) {
  return PngFile::WriteTexture(tex, path);
}

}  // namespace TarsinExtra
