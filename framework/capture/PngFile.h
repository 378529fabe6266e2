#pragma once
// Writing the PNG encoding of a texture to a file, created or replaced.

#include <span>
#include <string>

namespace engine {
class Texture2D;
}

namespace PngFile {

// An error text, empty on success.
std::string WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);
std::string WriteTexture(const engine::Texture2D& texture, const std::string& path);
// The same, creating the missing folders of the path first (tools writing
// screenshots); the game's captures go into folders that must exist.
std::string WriteTextureCreatingFolders(const engine::Texture2D& texture, const std::string& path);

}  // namespace PngFile
