/*
 * Turns a string into coloured quads over a texture holding one rendered row per line.
 * OnPopulateMesh takes the lines from EnsureLayout, has EnsureTexture render them, then cuts each
 * line into quads by colour run. Layout and texture have separate caches: layout_ depends on the
 * settings and the rectangle's size, the texture on font, pixel size and line contents. Measuring
 * and rendering work in pixels, and results are divided by the canvas scale on the way out. The
 * preferred sizes take their own path and cache, at fontSize, without touching layout_ or the
 * texture.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Layout compares float sizes with this much room for rounding.
constexpr float kFitSlack = 0.01f;

}  // namespace

Text::Text() = default;
Text::~Text() = default;

float Text::CanvasScale() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

// Rounds to whole pixels, at least 1, so a tiny scale never asks the font for size 0. Size 40 at
// scale 1.5 gives 60.
int Text::PixelSize(int size, float scale) const {
  return Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(size) * scale));
}

// Snapshot that the layout, mesh and preferred-size caches compare against. A new field that
// affects layout must be added here and to Settings, or changing it leaves stale results. Colour
// and rectangle are not in it.
Text::Settings Text::CurrentSettings() const {
  Settings s;
  s.text = text;
  s.font = font;
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.scale = CanvasScale();
  return s;
}

std::vector<TextLine> Text::LinesAt(const std::string& plain, int pixelSize, int wrapWidth) const {
  Font& face = Font::Get(font);
  return BreakLines(plain, wrapWidth, [&face, pixelSize](std::string_view s) { return face.MeasureWidth(s, pixelSize); });
}

// The last line counts its glyph height, not a full advance: three lines with skip 24, spacing 1
// and height 22 make 2 * 24 + 22 = 70. Zero lines return early because lines - 1 is unsigned and
// would wrap around.
float Text::BlockHeight(std::size_t lines, int pixelSize) const {
  if (lines == 0) return 0;
  Font& face = Font::Get(font);
  const float advance = static_cast<float>(face.LineSkip(pixelSize)) * lineSpacing;
  return static_cast<float>(lines - 1) * advance + static_cast<float>(face.Height(pixelSize));
}

// The returned reference points at layout_, so a later call that lays out again changes what it
// shows. Line ranges are byte offsets into rich.plain of the same Layout and mean nothing against
// the raw text.
const Text::Layout& Text::EnsureLayout() {
  const Settings settings = CurrentSettings();
  const RectTransform* rect = rectTransform();
  const Vector2 rectSize = rect ? rect->rect().size() : Vector2();
  if (layout_.valid && layout_.settings == settings && layout_.rectSize == rectSize) return layout_;

  Layout next;
  next.settings = settings;
  next.rectSize = rectSize;
  next.valid = true;
  next.rich = supportRichText ? RichText::Parse(text) : RichText::Plain(text);
  const float scale = settings.scale;
  const float widthPx = rectSize.x * scale;
  const float heightPx = rectSize.y * scale;
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  // The slack keeps a width of 99.995, meant as 100, from being floored to 99. The minimum is 1
  // because 0 tells BreakLines not to wrap.
  const int wrapWidth = wrap ? Mathf::Max(1, Mathf::FloorToInt(widthPx + kFitSlack)) : 0;

  // Tests one canvas size against the rectangle. Width needs its own check even when wrapping,
  // since a line holds at least one character however narrow the rectangle is.
  auto fits = [&](int size) {
    const int px = PixelSize(size, scale);
    const auto lines = LinesAt(next.rich.plain, px, wrapWidth);
    const bool wideEnough = std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) {
      return static_cast<float>(l.width) <= widthPx + kFitSlack;
    });
    return wideEnough && BlockHeight(lines.size(), px) <= heightPx + kFitSlack;
  };

  // Binary search for the largest fitting size, relying on every size below a fitting one fitting
  // too. From 10 to 40 it tries 25, then 33 if that fits. Starting at lo leaves the minimum in
  // place when nothing fits, and Min/Max accept limits given in reverse.
  int size = fontSize;
  if (resizeTextForBestFit) {
    int lo = Mathf::Min(resizeTextMinSize, resizeTextMaxSize);
    int hi = Mathf::Max(resizeTextMinSize, resizeTextMaxSize);
    size = lo;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  next.usedSize = size;
  next.pixelSize = PixelSize(size, scale);
  next.lines = LinesAt(next.rich.plain, next.pixelSize, wrapWidth);
  // Drops whole lines from the end, possibly all of them. With the 70-pixel block of three lines
  // above and a height of 50, two lines (24 + 22 = 46) stay.
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    std::size_t keep = next.lines.size();
    while (keep > 0 && BlockHeight(keep, next.pixelSize) > heightPx + kFitSlack) --keep;
    next.lines.resize(keep);
  }
  Font& face = Font::Get(font);
  next.lineHeight = face.Height(next.pixelSize);
  next.lineAdvance = static_cast<float>(face.LineSkip(next.pixelSize)) * lineSpacing;
  layout_ = std::move(next);
  return layout_;
}

// Needs the layout that EnsureLayout just returned. Line spacing, alignment and colour are left
// out of the key because they only affect the quads.
void Text::EnsureTexture(const Layout& layout) {
  std::string key = std::to_string(static_cast<int>(font)) + ':' + std::to_string(layout.pixelSize) + ':';
  // Lines never contain '\n', as BreakLines splits there, so it separates them unambiguously.
  // Equal keys therefore mean equal line counts, and lineTextureWidth_ still matches the layout
  // when the texture is reused.
  for (const TextLine& line : layout.lines) {
    key.append(layout.rich.plain, line.begin, line.end - line.begin);
    key.push_back('\n');
  }
  if (texture_ && key == textureKey_) return;
  textureKey_ = std::move(key);

  Font& face = Font::Get(font);
  const int lineHeight = layout.lineHeight;
  // A transparent row between lines keeps filtering from bleeding one line
  // into the next.
  textureRowHeight_ = lineHeight + 1;
  std::vector<std::vector<std::uint8_t>> rows(layout.lines.size());
  lineTextureWidth_.assign(layout.lines.size(), 0);
  int textureWidth = 1;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    int width = 0;
    const std::string_view lineText(layout.rich.plain.data() + line.begin, line.end - line.begin);
    // coverage_ is overwritten by the next line, hence the copy. A line that yields no coverage
    // keeps width 0 and gets no quads later.
    if (face.RenderCoverage(lineText, layout.pixelSize, coverage_, width)) {
      rows[i] = coverage_;
      lineTextureWidth_[i] = width;
      textureWidth = Mathf::Max(textureWidth, width);
    }
  }
  const int textureHeight =
      Mathf::Max(1, static_cast<int>(layout.lines.size()) * textureRowHeight_);
  const int clampedWidth = Mathf::Min(textureWidth, Texture2D::kMaxSize);
  const int clampedHeight = Mathf::Min(textureHeight, Texture2D::kMaxSize);
  if (!texture_) {
    texture_ = std::make_unique<Texture2D>(clampedWidth, clampedHeight, TextureFormat::RGBA32);
    texture_->SetName("Text");
    texture_->wrapMode = TextureWrapMode::Clamp;
  } else if (texture_->width() != clampedWidth || texture_->height() != clampedHeight) {
    texture_->Reinitialize(clampedWidth, clampedHeight);
  }

  // The whole texture is reset because it may still hold earlier text. Transparent pixels are
  // white rather than black so that filtering does not darken glyph edges.
  std::span<std::uint8_t> pixels = texture_->GetRawTextureData();
  for (std::size_t p = 0; p + 3 < pixels.size(); p += 4) {
    pixels[p] = pixels[p + 1] = pixels[p + 2] = 255;
    pixels[p + 3] = 0;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int width = Mathf::Min(lineTextureWidth_[i], clampedWidth);
    // The row count comes from the buffer size: 1000 bytes at width 50 are 20 rows. A width of 0
    // is caught before the division.
    const int height = lineTextureWidth_[i] > 0 ? static_cast<int>(rows[i].size()) / lineTextureWidth_[i] : 0;
    for (int y = 0; y < Mathf::Min(height, lineHeight); ++y) {
      const int textureY = clampedHeight - 1 - (static_cast<int>(i) * textureRowHeight_ + y);
      if (textureY < 0) break;
      for (int x = 0; x < width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(textureY) * static_cast<std::size_t>(clampedWidth) +
                                static_cast<std::size_t>(x)) * 4 + 3;
        pixels[at] = rows[i][static_cast<std::size_t>(y) * static_cast<std::size_t>(lineTextureWidth_[i]) +
                             static_cast<std::size_t>(x)];
      }
    }
  }
  texture_->Apply(false);
}

// Stores the new key on every call, so a change is reported once and the next call returns false.
bool Text::RefreshMeshKey() {
  const Settings settings = CurrentSettings();
  const bool changed = !(settings == meshKey_);
  meshKey_ = settings;
  return changed;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const Layout& layout = EnsureLayout();
  if (layout.lines.empty()) return;
  EnsureTexture(layout);
  const float scale = layout.settings.scale;
  const Rect r = rectTransform()->rect();
  const float texW = static_cast<float>(texture_->width());
  const float texH = static_cast<float>(texture_->height());
  const float block = BlockHeight(layout.lines.size(), layout.pixelSize) / scale;
  // Y points up, so the content starts below yMax by its share of the free height: a 40-unit block
  // centred in 100 starts 30 below. A block taller than the rectangle makes the free height
  // negative, and a centred one then sticks out equally at both ends.
  const float top = r.yMax() - (r.height() - block) * VerticalAlignmentFromTop(alignment);
  const float lineHeight = static_cast<float>(layout.lineHeight);
  const Color32 baseColor(color);
  Font& face = Font::Get(font);

  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    const int lineWidth = lineTextureWidth_[i];
    // Blank lines draw nothing but still take up space, because yTop is computed from the index i.
    if (lineWidth <= 0) continue;
    const float yTop = top - static_cast<float>(i) * layout.lineAdvance / scale;
    const float yBottom = yTop - lineHeight / scale;
    const float xLeft = r.xMin() + (r.width() - static_cast<float>(lineWidth) / scale) * HorizontalAlignment(alignment);
    const float rowTop = texH - static_cast<float>(i) * static_cast<float>(textureRowHeight_);
    const float v1 = rowTop / texH;
    const float v0 = (rowTop - lineHeight) / texH;

    // Measures from the line's start, so the end of one segment and the start of the next get the
    // same x and the quads meet without gaps.
    auto pixelX = [&](std::size_t at) {
      if (at <= line.begin) return 0;
      if (at >= line.end) return lineWidth;
      return face.MeasureWidth(std::string_view(layout.rich.plain).substr(line.begin, at - line.begin), layout.pixelSize);
    };
    auto addSegment = [&](std::size_t a, std::size_t b, Color32 c) {
      const int x0 = pixelX(a);
      const int x1 = pixelX(b);
      if (x1 <= x0) return;
      vh.AddQuad(Rect(xLeft + static_cast<float>(x0) / scale, yBottom, static_cast<float>(x1 - x0) / scale, lineHeight / scale),
                 Rect(static_cast<float>(x0) / texW, v0, static_cast<float>(x1 - x0) / texW, v1 - v0), c);
    };

    // Uncoloured stretches take the graphic's colour, runs their own.
    std::size_t at = line.begin;
    // Expects runs in ascending order without overlap, since `at` only records where the last one
    // ended. A run spanning several lines is cut to each line in turn.
    for (const ColorRun& run : layout.rich.runs) {
      if (run.end <= line.begin || run.begin >= line.end) continue;
      const std::size_t a = std::max(run.begin, line.begin);
      const std::size_t b = std::min(run.end, line.end);
      if (a > at) addSegment(at, a, baseColor);
      Color32 runColor = run.color;
      // A run alpha of 200 under a graphic alpha of 0.5 gives 100.
      runColor.a = static_cast<std::uint8_t>(Mathf::RoundToInt(static_cast<float>(run.color.a) * Mathf::Clamp01(color.a)));
      addSegment(a, b, runColor);
      at = b;
    }
    if (at < line.end) addSegment(at, line.end, baseColor);
  }
}

// Wrap width 0 leaves only the breaks at '\n'. A cached value below 0 means not computed yet.
float Text::preferredWidth() const {
  const Settings settings = CurrentSettings();
  if (preferred_.width >= 0 && preferred_.settings == settings) return preferred_.width;
  const RichText rich = supportRichText ? RichText::Parse(text) : RichText::Plain(text);
  const auto lines = LinesAt(rich.plain, PixelSize(fontSize, settings.scale), 0);
  int widest = 0;
  for (const TextLine& l : lines) widest = Mathf::Max(widest, l.width);
  // Replacing the whole cache also resets the height to -1, so a height from older settings cannot
  // be returned.
  if (!(preferred_.settings == settings)) preferred_ = PreferredCache{settings};
  preferred_.width = static_cast<float>(widest) / settings.scale;
  return preferred_.width;
}

float Text::preferredHeight() const {
  const Settings settings = CurrentSettings();
  const RectTransform* rect = rectTransform();
  // Without wrapping the width stays 0, so resizing the rectangle does not discard the cached
  // height.
  const float wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap && rect ? rect->rect().width() : 0.0f;
  if (preferred_.height >= 0 && preferred_.settings == settings && preferred_.wrapWidth == wrapWidth)
    return preferred_.height;
  const RichText rich = supportRichText ? RichText::Parse(text) : RichText::Plain(text);
  const int px = PixelSize(fontSize, settings.scale);
  const int wrapPx = wrapWidth > 0 ? Mathf::Max(1, Mathf::FloorToInt(wrapWidth * settings.scale + kFitSlack)) : 0;
  // In Wrap mode a zero width becomes 1 pixel, because 0 would turn wrapping off.
  const auto lines = LinesAt(rich.plain, px, horizontalOverflow == HorizontalWrapMode::Wrap ? Mathf::Max(1, wrapPx) : 0);
  if (!(preferred_.settings == settings)) preferred_ = PreferredCache{settings};
  preferred_.wrapWidth = wrapWidth;
  preferred_.height = BlockHeight(lines.size(), px) / settings.scale;
  return preferred_.height;
}

int Text::usedFontSize() { return EnsureLayout().usedSize; }

// Counted after truncation. Empty text still has one blank line if its height fits.
int Text::lineCount() { return static_cast<int>(EnsureLayout().lines.size()); }

// An index out of range gives an empty string, as does a blank line.
std::string Text::LineText(int index) {
  const Layout& layout = EnsureLayout();
  if (index < 0 || index >= static_cast<int>(layout.lines.size())) return {};
  const TextLine& line = layout.lines[static_cast<std::size_t>(index)];
  return layout.rich.plain.substr(line.begin, line.end - line.begin);
}

// Uses measured widths, so it needs no texture. A widest line of 300 pixels at scale 2 gives 150.
Vector2 Text::renderedSize() {
  const Layout& layout = EnsureLayout();
  int widest = 0;
  for (const TextLine& l : layout.lines) widest = Mathf::Max(widest, l.width);
  return {static_cast<float>(widest) / layout.settings.scale,
          BlockHeight(layout.lines.size(), layout.pixelSize) / layout.settings.scale};
}

}  // namespace engine
