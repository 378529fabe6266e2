#pragma once
// The alpha channel of a mask picture, read without GetPixels: preparing a
// product reads the alpha of every pixel of its outline and of each paint
// layer at each level start, and GetPixels builds a four-float colour per
// pixel for it. For the RGBA32 pictures the loader makes the values come
// straight from the bytes as Color32 converts them (a / 255.0f), so they are
// GetPixels()[i].a bit for bit; other formats go through GetPixels.

#include "engine/render/Texture2D.h"
#include "foundation/utils/Grid2D.h"
#include "workpiece/support/BoolGrid.h"

namespace Support {

// out[x, y] = the alpha of pixel (x, y), width x height. An unreadable
// texture logs GetPixels' error and gives 0 x 0.
void ReadAlphas(const engine::Texture2D& texture, TarsinExtra::Grid2D<float>& out);

// out[x, y] = whether the alpha of pixel (x, y) is above threshold, width x
// height. An unreadable texture logs GetPixels' error and gives 0 x 0.
void ReadAlphasAbove(const engine::Texture2D& texture, float threshold, BoolGrid& out);

}  // namespace Support
