#pragma once
// Font: one face of the interface's typeface (DejaVu Sans, regular or bold)
// rendered through SDL2_ttf, which needs no window. A face opens a font
// object per pixel size on first use and keeps it until ReleaseAll.
//
// The files come from Debian's fonts-dejavu-core, searched in the package's
// folder (/usr/share/fonts/truetype/dejavu), the other usual font folders,
// then the project's assets/fonts. A missing file is logged once per face;
// the face then measures every text as 0 wide and renders nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Regular, Bold };

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The shared face, opened on first use; never null.
  static Font& Get(FontFace face);
  // Closes every face and size (tests; the engine's shutdown).
  static void ReleaseAll();
  // Where a font file of this name is found; empty when nowhere.
  static std::filesystem::path FindFontFile(std::string_view fileName);

  FontFace face() const { return face_; }
  bool available();

  // Metrics in pixels at a pixel size (at least 1).
  int Height(int pixelSize);
  int LineSkip(int pixelSize);
  int MeasureWidth(std::string_view utf8, int pixelSize);

  // Renders one line as coverage bytes (0..255), rows from the top, `width`
  // by Height(pixelSize). False (and nothing written) for an empty text or
  // a missing face.
  bool RenderCoverage(std::string_view utf8, int pixelSize, std::vector<std::uint8_t>& coverage, int& width);

 private:
  struct Sizes;
  explicit Font(FontFace face);

  FontFace face_;
  std::unique_ptr<Sizes> sizes_;
};

}  // namespace engine
