/*
 * Encodes a texture and writes the bytes, in layers that pass the error text of the layer below up
 * unchanged.
 */
#include "framework/capture/PngFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/Texture2D.h"

namespace PngFile {

std::string WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "cannot open " + path + ": " + std::strerror(errno);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only now; the stream is tested
  // after it for that reason.
  file.close();
  if (!file) return "cannot write " + path;
  return {};
}

std::string WriteTexture(const engine::Texture2D& texture, const std::string& path) {
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  // Tested before the file is opened, because opening truncates: a texture that does not encode
  // leaves an existing file as it was.
  if (png.empty()) return "cannot encode " + texture.name() + " as PNG";
  return WriteBytes(path, png);
}

std::string WriteTextureCreatingFolders(const engine::Texture2D& texture, const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare name such as "a.png" has no parent, so nothing is created and ec stays clear.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) return "cannot create the folder " + parent.string() + ": " + ec.message();
  return WriteTexture(texture, path);
}

}  // namespace PngFile
