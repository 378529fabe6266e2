#pragma once
// UiTheme: the look every interface built with the kit shares: the palette,
// the text styles (face and size per role) and the shapes (corner radius,
// soft shadow). The values are the game's, read from the configuration
// asset "UITheme" (assets/UITheme.json); the engine only knows the roles.
//
// The asset names colours as "#RRGGBB" or "#RRGGBBAA" and every field is
// required, so a misspelt name fails at load with the file and the field
// named instead of silently drawing a default. Sizes are bounded: text from
// minTextSize (itself at least kSmallestText) to kLargestText reference
// units, radius, blur and offset from 0 to kLargestShape.
//
// Fallback: when the asset is missing or malformed, the error is logged
// (file and field) and the kit draws with Defaults(), which are the shipped
// asset's values (a test holds the two together), whole: never a mix of
// read and default fields.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

class JsonReader;

// What a text is for; the theme gives each a face and a size.
enum class TextRole { Title, Body, Button, Number, Caption };

struct UiTextStyle {
  int size = 44;  // reference units (1080 x 1920)
  FontFace face = FontFace::Regular;
  bool operator==(const UiTextStyle&) const = default;
};

struct UiTheme {
  static constexpr const char* kAssetName = "UITheme";
  static constexpr int kSmallestText = 12;
  static constexpr int kLargestText = 300;
  static constexpr float kLargestShape = 256;

  struct Palette {
    Color page;         // behind a screen's content
    Color panel;        // cream panels and quiet buttons
    Color card;         // white cards over a panel or a page
    Color text;         // dark brown
    Color textOnColor;  // on the accent, reward and dark fills
    Color accent;       // the main button
    Color reward;       // rewards and videos
    Color gold;         // money
    Color goldLight;    // the lit face of a coin
    Color shadow;       // soft shadows, alpha included
    Color dim;          // behind a popup
    Color track;        // the empty part of a progress bar
    bool operator==(const Palette&) const = default;
  };

  Palette colors;
  UiTextStyle title;
  UiTextStyle body;
  UiTextStyle button;
  UiTextStyle number;
  UiTextStyle caption;
  // No text is ever drawn smaller: best fit stops here.
  int minTextSize = 28;
  float cornerRadius = 60;  // panels, cards and buttons
  float shadowBlur = 28;    // how far the soft shadow fades out beyond the shape
  float shadowOffset = 12;  // how far the shadow falls below the shape

  const UiTextStyle& style(TextRole role) const;
  bool operator==(const UiTheme&) const = default;

  // The built-in values: the shipped asset's.
  static UiTheme Defaults();
};

// "#RRGGBB" or "#RRGGBBAA", either case; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

void ReadAsset(JsonReader& in, UiTheme& out);

}  // namespace engine
