#pragma once
// TarsinExtra::ImageSaver: PNG textures saved and loaded below the app's
// persistent data folder (or a sub-folder of it, made when first written).

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

class ImageSaver {
 public:
  struct ImageWrapper {
    std::string path;
    engine::Ref<engine::Texture2D> texture;
    std::string extra;
  };

  explicit ImageSaver(const std::string& subFolder = {});

  std::string folderPath;

  // Writes tex as PNG to folderPath/name and logs "Wrote texture to <path>";
  // a write error is logged instead.
  ImageWrapper SaveTexture2D(const engine::Texture2D& tex, const std::string& name) const;
  // Null, silently, when the file does not exist; also null (logged) when
  // it cannot be read or decoded.
  std::unique_ptr<engine::Texture2D> LoadTexture2D(const std::string& name) const;
  // An error text, empty on success.
  static std::string WriteTextureToPNG(const engine::Texture2D& tex, const std::string& path);

 private:
  std::string PathOf(const std::string& name) const;
};

}  // namespace TarsinExtra
