#pragma once
// Font: one face of the interface's typeface (regular or bold) rendered
// through SDL2_ttf, which needs no window. A face draws with two fonts:
// DejaVu Sans for every character it has (Latin, Greek, Cyrillic, digits,
// punctuation) and WenQuanYi Micro Hei for the rest (Chinese). SDL2_ttf
// has no fallback of its own, so a text is split into runs of characters
// by the font that has them; each run is measured and drawn with its own
// font, side by side on one baseline. Micro Hei has no bold: the bold face
// emboldens it (SDL2_ttf's synthetic bold), so Chinese titles keep their
// weight next to bold Latin.
//
// Lines keep DejaVu's ascent and descent (Micro Hei's are the same at every
// size). Each font opens a font object per pixel size on first use and
// keeps it until ReleaseAll.
//
// The files come from Debian's fonts-dejavu-core and fonts-wqy-microhei,
// searched in the packages' folders, the other usual font folders,
// fontconfig, then the project's assets/fonts. A missing DejaVu file is
// logged once per face and its characters go to Micro Hei; a missing Micro
// Hei is logged once, when a text first needs it, and those characters stay
// with DejaVu (its empty boxes). With neither, texts measure 0 wide and
// render nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Regular, Bold };

// The fonts a face draws with.
enum class FontFamily { DejaVu, Cjk };

// A stretch of a text that one font draws.
struct FontRun {
  std::size_t begin = 0;  // byte range in the text
  std::size_t end = 0;
  FontFamily family = FontFamily::DejaVu;
  bool operator==(const FontRun&) const = default;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The shared face, opened on first use; never null.
  static Font& Get(FontFace face);
  // Closes every face and size and forgets the searches and test files
  // (tests; the engine's shutdown).
  static void ReleaseAll();
  // Where a font file of this name is found; empty when nowhere.
  static std::filesystem::path FindFontFile(std::string_view fileName);
  // Tests: the file to use for a font file name instead of searching; an
  // empty path makes the font missing. Until ReleaseAll.
  static void SetFileForTests(std::string_view fileName, std::filesystem::path file);

  FontFace face() const { return face_; }
  // DejaVu was found, or else Micro Hei: the face draws something.
  bool available();

  // Metrics in pixels at a pixel size (at least 1).
  int Height(int pixelSize);
  int LineSkip(int pixelSize);
  // The sum of the widths of the text's runs.
  int MeasureWidth(std::string_view utf8, int pixelSize);
  // The text's runs in order, adjacent characters of one font together.
  std::vector<FontRun> Runs(std::string_view utf8, int pixelSize);

  // Renders one line as coverage bytes (0..255), rows from the top, `width`
  // (MeasureWidth) by Height(pixelSize). False (and nothing written) for an
  // empty text or when no font is found.
  bool RenderCoverage(std::string_view utf8, int pixelSize, std::vector<std::uint8_t>& coverage, int& width);

 private:
  class Typeface;
  explicit Font(FontFace face);

  Typeface& Of(FontFamily family);
  // The typeface whose metrics set the line: DejaVu, else Micro Hei.
  Typeface* LineTypeface();

  FontFace face_;
  std::unique_ptr<Typeface> dejaVu_;
  std::unique_ptr<Typeface> cjk_;
};

}  // namespace engine
