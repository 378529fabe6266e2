#pragma once
// Text: a line or block of text drawn from a texture of its own that
// SDL2_ttf renders, each run of characters in the font that has them
// (Font.h): DejaVu Sans for Latin, Greek and Cyrillic, WenQuanYi Micro Hei
// for Chinese, side by side on one line. fontSize and the rectangle are
// canvas units; the text is rendered at fontSize times the canvas scale in
// whole pixels, so it stays sharp at any screen size, and the texture is
// rendered again only when the lines, the face or that pixel size change
// (a colour, a move or a fade never re-renders it).
//
// Layout: lines wrap at the rectangle's width (horizontalOverflow Wrap) or
// not at all; with verticalOverflow Truncate only the lines that fit the
// rectangle's height are drawn. Lines sit by alignment (nine anchors) with
// lineSpacing times the font's line skip between them. Best fit picks the
// largest size from resizeTextMinSize to resizeTextMaxSize at which every
// line fits (the minimum when none does). With supportRichText, colour
// tags colour their runs (RichText.h); a tagged run keeps its own colour
// and takes the graphic's alpha.
//
// As a layout element: preferred width is the widest paragraph unwrapped,
// preferred height the wrapped height at the current width, both at
// fontSize.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  Text();
  ~Text() override;

  std::string text;
  FontFace font = FontFace::Regular;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool supportRichText = true;
  float lineSpacing = 1;

  const Texture2D* mainTexture() const override { return texture_.get(); }
  bool pixelSnap() const override { return true; }

  float preferredWidth() const override;
  float preferredHeight() const override;

  // The laid-out result for the current rectangle (lays out first if needed).
  int usedFontSize();        // after best fit, canvas units
  int lineCount();           // lines drawn
  std::string LineText(int index);
  // The extent of the drawn lines in canvas units (text-mesh bounds).
  Vector2 renderedSize();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool RefreshMeshKey() override;

 private:
  struct Settings {
    std::string text;
    FontFace font = FontFace::Regular;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 0;
    int maxSize = 0;
    bool richText = true;
    float lineSpacing = 1;
    float scale = 1;
    bool operator==(const Settings&) const = default;
  };

  struct Layout {
    Settings settings;
    Vector2 rectSize;
    bool valid = false;
    RichText rich;
    int usedSize = 0;   // canvas units
    int pixelSize = 0;  // rendered size
    int lineHeight = 0;
    float lineAdvance = 0;  // pixels from one line's top to the next
    std::vector<TextLine> lines;
  };

  Settings CurrentSettings() const;
  float CanvasScale() const;
  int PixelSize(int size, float scale) const;
  // Lines of `plain` at a canvas size within a width in pixels (0: no wrap).
  std::vector<TextLine> LinesAt(const std::string& plain, int pixelSize, int wrapWidth) const;
  float BlockHeight(std::size_t lines, int pixelSize) const;
  const Layout& EnsureLayout();
  void EnsureTexture(const Layout& layout);

  Layout layout_;
  std::unique_ptr<Texture2D> texture_;
  std::string textureKey_;
  int textureRowHeight_ = 0;
  std::vector<int> lineTextureWidth_;
  Settings meshKey_;
  std::vector<std::uint8_t> coverage_;  // scratch

  struct PreferredCache {
    Settings settings;
    float wrapWidth = -1;
    float width = -1;
    float height = -1;
  };
  mutable PreferredCache preferred_;
};

}  // namespace engine
