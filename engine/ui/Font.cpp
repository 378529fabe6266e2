/*
 * Measures single lines of UTF-8 text and draws them into 8-bit coverage. Text is first cut into
 * runs, byte ranges that go to one of two fonts, and measuring and rendering both start from that
 * cut, so their widths agree. Font files are looked up on first need and font objects are kept per
 * pixel size, failures included. The faces, the test files and the names already logged share one
 * registry; emptying it also shuts SDL2_ttf down, so a face obtained before that must not be used
 * afterwards.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Regular at 0 and bold at 1, the same order as the registry's array of faces.
constexpr std::string_view kDejaVuFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr std::string_view kCjkFile = "wqy-microhei.ttc";
// Micro Hei is the first face of its collection (the second is its
// monospaced cut).
constexpr long kCjkFaceIndex = 0;

// What the fonts share until ReleaseAll: the faces, the files set by tests
// and the missing files already logged (one line each, whichever face met
// them first).
struct FontRegistry {
  std::array<std::unique_ptr<Font>, 2> faces;
  // The transparent comparator lets find() take a string_view without building a std::string.
  std::map<std::string, std::filesystem::path, std::less<>> testFiles;
  std::set<std::string, std::less<>> missingLogged;
};

// A local static is constructed on the first call, so the registry does not depend on the
// initialisation order of other globals.
FontRegistry& Registry() {
  static FontRegistry registry;
  return registry;
}

// TTF_WasInit counts successful TTF_Init calls, each of which needs its own TTF_Quit. The early
// return keeps this code from raising the count again, which matters because ReleaseAll calls
// TTF_Quit once.
bool InitTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  Debug::LogError(std::string("Font: SDL2_ttf failed to start: ") + TTF_GetError());
  return false;
}

// The font files fontconfig knows of, by name: one listing, read whole.
std::filesystem::path FontconfigFile(std::string_view fileName) {
  // The doubled backslash hands fc-list the two characters \n, which its format turns into a line
  // break after each path. With no fc-list installed the shell still starts, its complaint is
  // discarded and the listing is simply empty.
  FILE* pipe = popen("fc-list -f '%{file}\\n' 2>/dev/null", "r");
  if (!pipe) return {};
  std::filesystem::path found;
  std::array<char, 4096> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
    std::string_view path(line.data());
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.remove_suffix(1);
    const std::filesystem::path candidate(path);
    std::error_code error;
    // The test of found comes first, so the first usable match wins and the remaining lines are
    // drained without touching the disk. The error code overload makes a failed check count as no
    // match instead of throwing.
    if (found.empty() && candidate.filename() == fileName && std::filesystem::is_regular_file(candidate, error))
      found = candidate;
  }
  pclose(pipe);
  return found;
}

// One code point from UTF-8 at `at`; a malformed byte reads as U+FFFD, one
// byte long.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& next) {
  // Where char is signed, bytes from 0x80 up would be negative and the shifts below would give
  // wrong values, hence the cast.
  const auto lead = static_cast<unsigned char>(text[at]);
  // The high bits of the lead byte tell how many continuation bytes follow: 0xE4 is 1110 0100, so
  // lead >> 4 is 0xE and extra is 2. A stray continuation byte such as 0x80 matches no pattern and
  // gives -1.
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // Set before the failure returns, so the loop in Runs moves forward even over malformed bytes
  // and is sure to end.
  next = at + 1;
  // The last byte needed is at + extra. A three-byte sequence starting at 4 in a text of 6 bytes
  // gives 6 >= 6 and is rejected before anything past the view is read.
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte and the loop appends six bits per
  // continuation byte. For E4 B8 AD the value goes 0x4, 0x138, 0x4E2D.
  char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (int n = 1; n <= extra; ++n) {
    const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(n)]);
    if ((byte & 0xC0u) != 0x80u) return 0xFFFD;
    cp = (cp << 6) | (byte & 0x3Fu);
  }
  next = at + 1 + static_cast<std::size_t>(extra);
  return cp;
}

bool AllAscii(std::string_view text) {
  // Without the cast a signed char of 0x80 or above would compare as negative and pass for ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The copy into a std::string adds the terminating null that SDL2_ttf expects and a slice of a
// larger text lacks. A missing font, an empty text and a failed measurement all give 0.
int TextWidth(TTF_Font* font, std::string_view utf8) {
  if (!font || utf8.empty()) return 0;
  const std::string text(utf8);
  int w = 0;
  int h = 0;
  return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Renders a run's coverage into the line's rows at column `x`, moved down
// by `yOffset` rows; rows outside the line are cut.
void BlitRun(TTF_Font* font, std::string_view utf8, int x, int runWidth, int yOffset, int lineWidth, int lineHeight,
             std::vector<std::uint8_t>& coverage) {
  const std::string text(utf8);
  // Drawn in opaque white so that the alpha channel carries the glyph coverage; the colour
  // channels are not read below.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  // Blended output is 32-bit ARGB; converting pins the byte order down.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion made a surface of its own, so the rendered one is freed before the null check
  // and no path leaks it.
  SDL_FreeSurface(rendered);
  if (!argb) return;
  SDL_LockSurface(argb);
  // Limits the copy to the run's measured width and to the columns left in the line: at x = 30 in
  // a line of 50, at most 20 columns are written, so a row cannot spill into the next.
  const int width = std::min(argb->w, std::min(runWidth, lineWidth - x));
  for (int y = 0; y < argb->h; ++y) {
    // The offset is negative when this run's font has a larger ascent than the line's font, which
    // makes the first rows fall above the line.
    const int row = y + yOffset;
    if (row < 0 || row >= lineHeight) continue;
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and
    // not by the surface width.
    const auto* pixels =
        static_cast<const std::uint32_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
    std::uint8_t* out = coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(lineWidth) +
                        static_cast<std::size_t>(x);
    // In an ARGB8888 value alpha is the top byte whatever the machine's byte order. Taking the
    // maximum keeps any coverage already in the buffer, so the buffer must start out zeroed.
    for (int i = 0; i < width; ++i)
      out[i] = std::max(out[i], static_cast<std::uint8_t>(pixels[i] >> 24));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

}  // namespace

// One font file at every pixel size it is asked for.
class Font::Typeface {
 public:
  struct Options {
    // The views only have to last through the constructor, which copies them into strings.
    std::string_view fileName;
    long faceIndex = 0;
    bool syntheticBold = false;
    bool essential = false;  // a missing file is an error, not a warning
    std::string_view missingNote;
  };

  explicit Typeface(const Options& options)
      : fileName_(options.fileName),
        faceIndex_(options.faceIndex),
        syntheticBold_(options.syntheticBold),
        essential_(options.essential),
        missingNote_(options.missingNote) {}

  // Sizes that failed to open are stored as null and skipped. The fonts have to be closed while
  // SDL2_ttf is still running, which ReleaseAll ensures by its order of steps.
  ~Typeface() {
    for (auto& [size, font] : open_)
      if (font) TTF_CloseFont(font);
  }
  // A copy would hold the same TTF_Font pointers and close them a second time.
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Searched on first use; a missing file is logged once per file name.
  bool found() {
    if (!searched_) {
      searched_ = true;
      file_ = FindFontFile(fileName_);
      // insert reports true only for a name not yet in the set. Both faces use the same Chinese
      // file, so the set is shared in the registry and not kept per Typeface.
      if (file_.empty() && Registry().missingLogged.insert(fileName_).second) {
        const std::string line = "Font: " + fileName_ + " not found (" + missingNote_ + ")";
        if (essential_) {
          Debug::LogError(line);
        } else {
          Debug::LogWarning(line);
        }
      }
    }
    return !file_.empty();
  }

  // The font object at a pixel size, or null when the file is missing or
  // does not open (logged once per size).
  TTF_Font* At(int pixelSize) {
    if (!found()) return nullptr;
    const int size = std::max(pixelSize, 1);
    // A stored null is a hit too, so a size that failed to open is neither retried nor logged
    // again.
    if (auto it = open_.find(size); it != open_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (InitTtf()) {
      font = TTF_OpenFontIndex(file_.c_str(), size, faceIndex_);
      if (!font) Debug::LogError("Font: cannot open " + file_.string() + ": " + TTF_GetError());
      // The style is set before the font is stored, so measuring and drawing both see the
      // emboldened glyphs.
      if (font && syntheticBold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_[size] = font;
    return font;
  }

 private:
  std::string fileName_;
  long faceIndex_;
  bool syntheticBold_;
  bool essential_;
  std::string missingNote_;
  bool searched_ = false;
  // Empty both before the search and after a failed one; searched_ tells the two apart.
  std::filesystem::path file_;
  std::map<int, TTF_Font*> open_;
};

// Creating the two Typeface objects touches no files. Each searches when it is first asked, so a
// face that draws only DejaVu characters never looks for the Chinese font.
Font::Font(FontFace face) : face_(face) {
  const bool bold = face == FontFace::Bold;
  dejaVu_ = std::make_unique<Typeface>(Typeface::Options{
      .fileName = kDejaVuFiles[bold ? 1 : 0],
      .essential = true,
      .missingNote = "install fonts-dejavu-core; texts use WenQuanYi Micro Hei or stay empty"});
  cjk_ = std::make_unique<Typeface>(Typeface::Options{
      .fileName = kCjkFile,
      .faceIndex = kCjkFaceIndex,
      .syntheticBold = bold,
      .missingNote = "install fonts-wqy-microhei; Chinese characters are drawn as empty boxes"});
}

// Defined here because unique_ptr needs the complete Typeface to delete it, and the header only
// declares that class.
Font::~Font() = default;

Font& Font::Get(FontFace face) {
  auto& slot = Registry().faces[face == FontFace::Bold ? 1 : 0];
  // The constructor is private, so std::make_unique could not call it.
  if (!slot) slot.reset(new Font(face));
  return *slot;
}

void Font::ReleaseAll() {
  FontRegistry& registry = Registry();
  // The faces go first: their destructors close the open fonts, which must happen before TTF_Quit.
  for (auto& face : registry.faces) face.reset();
  registry.testFiles.clear();
  registry.missingLogged.clear();
  if (TTF_WasInit() > 0) TTF_Quit();
}

void Font::SetFileForTests(std::string_view fileName, std::filesystem::path file) {
  // Call this before the face first looks for the file: a Typeface that has already searched keeps
  // its result and does not see the new entry.
  Registry().testFiles.insert_or_assign(std::string(fileName), std::move(file));
}

std::filesystem::path Font::FindFontFile(std::string_view fileName) {
  const FontRegistry& registry = Registry();
  // A test entry ends the search whatever it holds, and its path is returned without checking that
  // the file exists.
  if (auto it = registry.testFiles.find(fileName); it != registry.testFiles.end()) return it->second;
  const std::filesystem::path folders[] = {
      "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/dejavu",
      "/usr/share/fonts/wenquanyi/wqy-microhei", "/usr/share/fonts/TTF", "/usr/local/share/fonts",
  };
  std::error_code error;
  for (const auto& folder : folders) {
    const std::filesystem::path candidate = folder / fileName;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  // Asking fontconfig starts a process, so it is left until the fixed folders have failed.
  if (std::filesystem::path known = FontconfigFile(fileName); !known.empty()) return known;
  const std::filesystem::path bundled = std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "fonts" / fileName;
  if (std::filesystem::is_regular_file(bundled, error)) return bundled;
  return {};
}

Font::Typeface& Font::Of(FontFamily family) { return family == FontFamily::Cjk ? *cjk_ : *dejaVu_; }

// The choice rests on the file being found, not on its opening, so callers still have to check the
// result of At for null.
Font::Typeface* Font::LineTypeface() {
  if (dejaVu_->found()) return dejaVu_.get();
  if (cjk_->found()) return cjk_.get();
  return nullptr;
}

bool Font::available() { return LineTypeface() != nullptr; }

int Font::Height(int pixelSize) {
  Typeface* line = LineTypeface();
  TTF_Font* font = line ? line->At(pixelSize) : nullptr;
  return font ? TTF_FontHeight(font) : 0;
}

int Font::LineSkip(int pixelSize) {
  Typeface* line = LineTypeface();
  TTF_Font* font = line ? line->At(pixelSize) : nullptr;
  return font ? TTF_FontLineSkip(font) : 0;
}

// The runs cover every byte without gaps: each begins where the previous one ends, none is empty
// and neighbours differ in family.
std::vector<FontRun> Font::Runs(std::string_view utf8, int pixelSize) {
  std::vector<FontRun> runs;
  if (utf8.empty()) return runs;
  TTF_Font* dejaVu = dejaVu_->At(pixelSize);
  // DejaVu has every printable ASCII character.
  if (dejaVu && AllAscii(utf8)) {
    runs.push_back({0, utf8.size(), FontFamily::DejaVu});
    return runs;
  }
  auto familyOf = [&](char32_t cp) {
    if (dejaVu && TTF_GlyphIsProvided32(dejaVu, cp)) return FontFamily::DejaVu;
    // Looked for only when a character needs it.
    TTF_Font* cjk = cjk_->At(pixelSize);
    // With DejaVu absent, Micro Hei takes every character, even those it lacks. With both open, a
    // character neither has stays with DejaVu. With neither, the family is only nominal, since At
    // returns null and the run measures 0.
    if (cjk && (TTF_GlyphIsProvided32(cjk, cp) || !dejaVu)) return FontFamily::Cjk;
    return FontFamily::DejaVu;
  };
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t next = at;
    const FontFamily family = familyOf(DecodeAt(utf8, at, next));
    // With both fonts open, a Latin letter, a three-byte Chinese character and another letter give
    // the ranges 0-1, 1-4 and 4-5; a second Chinese character would extend the middle run to 7.
    if (!runs.empty() && runs.back().family == family) {
      runs.back().end = next;
    } else {
      runs.push_back({at, next, family});
    }
    at = next;
  }
  return runs;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize) {
  int width = 0;
  for (const FontRun& run : Runs(utf8, pixelSize))
    width += TextWidth(Of(run.family).At(pixelSize), utf8.substr(run.begin, run.end - run.begin));
  return width;
}

bool Font::RenderCoverage(std::string_view utf8, int pixelSize, std::vector<std::uint8_t>& coverage, int& width) {
  Typeface* line = LineTypeface();
  TTF_Font* lineFont = line ? line->At(pixelSize) : nullptr;
  if (utf8.empty() || !lineFont) return false;
  const std::vector<FontRun> runs = Runs(utf8, pixelSize);
  std::vector<int> widths;
  int total = 0;
  for (const FontRun& run : runs) {
    widths.push_back(TextWidth(Of(run.family).At(pixelSize), utf8.substr(run.begin, run.end - run.begin)));
    total += widths.back();
  }
  // A text that is not empty can still measure 0, for example when no run could be sized. Leaving
  // here keeps the caller's buffer and width untouched.
  if (total <= 0) return false;
  const int height = TTF_FontHeight(lineFont);
  const int ascent = TTF_FontAscent(lineFont);
  coverage.assign(static_cast<std::size_t>(total) * static_cast<std::size_t>(height), 0);
  // Runs follow each other at their measured widths, so a prefix measured
  // alone ends where its pixels do; every font sits on the line's baseline.
  int x = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    TTF_Font* font = Of(runs[i].family).At(pixelSize);
    // The offset puts the baselines on one row: with a line ascent of 19 and a run ascent of 17,
    // the run moves down 2 rows.
    if (font && widths[i] > 0)
      BlitRun(font, utf8.substr(runs[i].begin, runs[i].end - runs[i].begin), x, widths[i],
              ascent - TTF_FontAscent(font), total, height, coverage);
    x += widths[i];
  }
  width = total;
  return true;
}

}  // namespace engine
