// The cut guide's looks as the workpiece template ships them: the guide and
// the cut line each read against every wood they are drawn on, and the cut
// stands apart from the guide it runs along.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/CutGuide.h"
#include "workpiece/WoodObject.h"
#include "workpiece/WoodObjectTemplate.h"

namespace {

using engine::Color;
using engine::Resources;
using engine::Vector3;

// A loop on the top of the template's wood.
const std::vector<Vector3> kLoop{{-1, 0.6f, -1}, {1, 0.6f, -1}, {1, 0.6f, 1}, {-1, 0.6f, 1}};

// Relative luminance of an sRGB colour and the contrast of two, as the
// accessibility guidelines define them.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The lines are drawn unlit, blended over the wood by their alpha.
Color Over(Color line, Color wood) { return Color::Lerp(wood, Color(line.r, line.g, line.b, 1), line.a); }

// The mean colour of a texture's pixels, opaque.
Color MeanColour(const engine::Texture2D& texture) {
  const std::vector<Color> pixels = texture.GetPixels();
  float r = 0, g = 0, b = 0;
  for (const Color& p : pixels) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const float n = static_cast<float>(std::max<std::size_t>(pixels.size(), 1));
  return Color(r / n, g / n, b / n, 1);
}

// Every wood texture the wood resources name, plain and special.
std::vector<std::string> WoodNames() {
  std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "WoodResources.json");
  const nlohmann::json woods = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const char* list : {"woods", "specialWoods"})
    for (const auto& name : woods.at(list)) names.push_back(name.get<std::string>());
  return names;
}

class CutGuideColourTest : public testsupport::EngineTest {};

TEST_F(CutGuideColourTest, TheShippedGuideAndCutReadAgainstEveryWoodAndApart) {
  WoodObject* wood = WoodObjectTemplate::Build();
  CutGuide* guide = wood->cutGuide.get();
  ASSERT_NE(guide, nullptr);
  // The colours as play shows them: the guide drawn in full, the cut all
  // the way round.
  guide->Show(kLoop);
  Run(120);
  ASSERT_FALSE(guide->isShowingGuide());
  guide->SetCut(guide->pathLength());
  const Color guideColour = guide->lrGuide->colorGradient().Evaluate(0.5f);
  const Color cutColour = guide->lrCut->colorGradient().Evaluate(0.5f);
  ASSERT_GT(guideColour.a, 0);
  ASSERT_GT(cutColour.a, 0);

  const std::vector<std::string> names = WoodNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::Texture2D* texture = Resources::Load<engine::Texture2D>(name);
    ASSERT_NE(texture, nullptr) << Resources::LastError();
    const Color mean = MeanColour(*texture);
    const Color shownGuide = Over(guideColour, mean);
    const Color shownCut = Over(cutColour, mean);
    EXPECT_GE(Contrast(shownGuide, mean), 3.0f);
    EXPECT_GE(Contrast(shownCut, mean), 3.0f);
    // The cut has to show as a change along the guide, not as more of it.
    EXPECT_GE(Contrast(shownCut, shownGuide), 1.5f);
  }
}

}  // namespace
