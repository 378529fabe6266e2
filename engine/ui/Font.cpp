#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr std::string_view kFileNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

bool InitTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  Debug::LogError(std::string("Font: SDL2_ttf failed to start: ") + TTF_GetError());
  return false;
}

std::array<std::unique_ptr<Font>, 2>& Faces() {
  static std::array<std::unique_ptr<Font>, 2> faces;
  return faces;
}

}  // namespace

struct Font::Sizes {
  std::filesystem::path file;
  bool searched = false;
  bool missingLogged = false;
  std::map<int, TTF_Font*> open;

  ~Sizes() {
    for (auto& [size, font] : open)
      if (font) TTF_CloseFont(font);
  }
};

Font::Font(FontFace face) : face_(face), sizes_(std::make_unique<Sizes>()) {}

Font::~Font() = default;

Font& Font::Get(FontFace face) {
  auto& slot = Faces()[face == FontFace::Bold ? 1 : 0];
  if (!slot) slot.reset(new Font(face));
  return *slot;
}

void Font::ReleaseAll() {
  for (auto& face : Faces()) face.reset();
  if (TTF_WasInit() > 0) TTF_Quit();
}

std::filesystem::path Font::FindFontFile(std::string_view fileName) {
  const std::filesystem::path folders[] = {
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/dejavu",
      "/usr/share/fonts/TTF",
      "/usr/local/share/fonts",
      std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "fonts",
  };
  std::error_code error;
  for (const auto& folder : folders) {
    const std::filesystem::path candidate = folder / fileName;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

bool Font::available() {
  if (!sizes_->searched) {
    sizes_->searched = true;
    sizes_->file = FindFontFile(kFileNames[face_ == FontFace::Bold ? 1 : 0]);
  }
  if (sizes_->file.empty() && !sizes_->missingLogged) {
    sizes_->missingLogged = true;
    Debug::LogError(std::string("Font: ") + std::string(kFileNames[face_ == FontFace::Bold ? 1 : 0]) +
                    " not found (install fonts-dejavu-core); texts stay empty");
  }
  return !sizes_->file.empty();
}

namespace {

TTF_Font* OpenAt(const std::filesystem::path& file, std::map<int, TTF_Font*>& open, int pixelSize) {
  const int size = pixelSize < 1 ? 1 : pixelSize;
  if (auto it = open.find(size); it != open.end()) return it->second;
  TTF_Font* font = nullptr;
  if (InitTtf()) {
    font = TTF_OpenFont(file.c_str(), size);
    if (!font) Debug::LogError("Font: cannot open " + file.string() + ": " + TTF_GetError());
  }
  open[size] = font;
  return font;
}

}  // namespace

int Font::Height(int pixelSize) {
  if (!available()) return 0;
  TTF_Font* font = OpenAt(sizes_->file, sizes_->open, pixelSize);
  return font ? TTF_FontHeight(font) : 0;
}

int Font::LineSkip(int pixelSize) {
  if (!available()) return 0;
  TTF_Font* font = OpenAt(sizes_->file, sizes_->open, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || !available()) return 0;
  TTF_Font* font = OpenAt(sizes_->file, sizes_->open, pixelSize);
  if (!font) return 0;
  const std::string text(utf8);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool Font::RenderCoverage(std::string_view utf8, int pixelSize, std::vector<std::uint8_t>& coverage, int& width) {
  if (utf8.empty() || !available()) return false;
  TTF_Font* font = OpenAt(sizes_->file, sizes_->open, pixelSize);
  if (!font) return false;
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  // Blended output is 32-bit ARGB; converting pins the byte order down.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;
  width = argb->w;
  const int height = argb->h;
  coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint32_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
    for (int x = 0; x < width; ++x)
      coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace engine
