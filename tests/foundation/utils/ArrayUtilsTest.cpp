// Flat arrays to grids and back, content scaling about a pivot and
// cell-wise conversion, with reused output buffers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "foundation/utils/ArrayUtils.h"

namespace {

using TarsinExtra::ArrayUtils;
using TarsinExtra::Grid2D;

// A 4 x 4 grid whose cell (x, y) holds 10 * x + y, so a value names its source.
Grid2D<int> Numbered(int w = 4, int h = 4) {
  // Both coordinates stay below 10 in the sizes used here, so the two digits can be read back
  // without doubt: 23 came from x = 2, y = 3. No value is negative, which leaves -1 free to mark
  // an empty cell.
  Grid2D<int> g(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g(x, y) = 10 * x + y;
  return g;
}

TEST(ArrayUtilsTest, To2DFillsRowsAndLeavesTheTailAtItsDefault) {
  const std::vector<int> five = {1, 2, 3, 4, 5};
  // Element n goes to column n % 2 and row n / 2. Five elements need three rows, the last of them
  // half filled: the value 5, at n = 4, lands in (0, 2), and (1, 2) keeps the default.
  const Grid2D<int> grid = ArrayUtils::To2D(five, 2);
  ASSERT_EQ(grid.width(), 2);
  ASSERT_EQ(grid.height(), 3);
  EXPECT_EQ(grid(0, 0), 1);
  EXPECT_EQ(grid(1, 0), 2);
  EXPECT_EQ(grid(0, 2), 5);
  EXPECT_EQ(grid(1, 2), 0);
  // To1D writes out the whole grid, padding included, so a list that did not fill its last row
  // comes back longer than it went in.
  EXPECT_EQ(ArrayUtils::To1D(grid), (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

TEST(ArrayUtilsTest, To2DWithAConverterAndAReusedBuffer) {
  const std::vector<engine::Color> pixels = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 0, 0),
                                             engine::Color(0, 1, 0, 0.5f), engine::Color(0, 0, 1, 1)};
  Grid2D<bool> mask(2, 2);
  // Remembered before the call, so that the check afterwards can tell a reused buffer from one
  // that was allocated anew.
  const bool* storage = mask.cells().data();
  ArrayUtils::To2D(pixels, 2, [](const engine::Color& c) { return c.a > 0.5f; }, mask);
  EXPECT_EQ(mask.cells().data(), storage);  // the right shape: no new storage
  EXPECT_TRUE(mask(0, 0));
  EXPECT_FALSE(mask(1, 0));
  // This pixel has an alpha of exactly 0.5, which the strict comparison in the converter rejects.
  EXPECT_FALSE(mask(0, 1));
  EXPECT_TRUE(mask(1, 1));

  const auto alpha = ArrayUtils::To2D(pixels, 4, [](const engine::Color& c) { return c.a; });
  EXPECT_EQ(alpha.height(), 1);
  EXPECT_FLOAT_EQ(alpha(2, 0), 0.5f);

  // The output starts out too long and full of sevens. It must shrink to the grid's four cells,
  // with nothing of the old content left: alphas 1, 0, 0.5, 1 doubled are 2, 0, 1, 2.
  std::vector<float> flat(99, 7.0f);
  ArrayUtils::To1D(alpha, [](float a) { return a * 2; }, flat);
  EXPECT_EQ(flat, (std::vector<float>{2, 0, 1, 2}));
}

TEST(ArrayUtilsTest, To2DRefusesAWidthBelowOne) {
  engine::LogCapture log;
  const std::vector<int> values = {1, 2, 3};
  // A width below 1 cannot form rows, and 0 would be a divisor when the height is worked out. Each
  // such call gives an empty grid and logs one error.
  EXPECT_EQ(ArrayUtils::To2D(values, 0).size(), 0u);
  EXPECT_EQ(ArrayUtils::To2D(values, -2).size(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(ArrayUtils::To2D(std::vector<int>{}, 3).size(), 0u);
}

// One cell of a scaled grid. The pivot is a fraction of the grid's size, and the source coordinate
// is p + (i - p) / scale, cut toward zero, where p is the pivot in cells. Without a pivot the
// centre is used, which is p = 2 on a 4 x 4 grid.
struct ScaleCase {
  float scale;
  std::optional<engine::Vector2> pivot;
  int i, j;
  int expected;  // 10 * sx + sy, or -1 for the default
};

TEST(ArrayUtilsTest, Scale2DContentPicksTheSourceCells) {
  const Grid2D<int> grid = Numbered();
  // The cut toward zero matters near the border: -0.04 still counts as cell 0, where rounding down
  // would put it outside. Scale 0 divides to an infinity or NaN, neither of which converts to an
  // int in a defined way, so it has to end in the default.
  const std::vector<ScaleCase> cases = {
      {1, std::nullopt, 2, 3, 23},                           // scale 1: a copy
      {2, std::nullopt, 0, 0, 11},                           // 2 + (0 - 2) / 2 = 1
      {2, std::nullopt, 3, 3, 22},                           // 2 + 1 / 2 = 2.5 -> 2
      {0.5f, std::nullopt, 0, 0, -1},                        // 2 - 4 = -2: outside
      {0.5f, std::nullopt, 2, 2, 22},                        // the pivot stays
      {0.5f, std::nullopt, 1, 2, 2},                         // 2 - 2 = 0
      {1.5f, engine::Vector2(0, 0), 3, 1, 20},               // 3 / 1.5 = 2, 1 / 1.5 = 0.67 -> 0
      {3, engine::Vector2(0.5f, 0.5f), 0, 0, 11},            // 2 - 0.67 = 1.33 -> 1
      {0.9f, engine::Vector2(0.1f, 0.1f), 0, 0, 0},          // 0.4 - 0.44 = -0.04 truncates to 0
      {0, std::nullopt, 1, 1, -1},                           // no content at scale 0
      {0, std::nullopt, 2, 2, -1},                           // not even at the pivot (0 / 0)
      {-1, std::nullopt, 1, 1, 33},                          // a negative scale mirrors: 2 + 1 = 3
      {-1, std::nullopt, 0, 1, -1},                          // and 2 + 2 = 4 falls outside
  };
  for (const auto& c : cases) {
    const Grid2D<int> scaled = ArrayUtils::Scale2DContent(grid, c.scale, c.pivot, -1);
    EXPECT_EQ(scaled(c.i, c.j), c.expected) << "scale " << c.scale << " cell " << c.i << "," << c.j;
  }
}

TEST(ArrayUtilsTest, Scale2DContentMatchesTheSharedCellMapping) {
  // Unequal sides and an off-centre pivot, at 0.3 * 5 = 1.5 and 0.8 * 3 = 2.4 cells, make mixing
  // up width and height show in the result.
  const Grid2D<int> grid = Numbered(5, 3);
  for (const float scale : {0.3f, 0.75f, 1.0f, 1.6f, 4.0f}) {
    const Grid2D<int> scaled = ArrayUtils::Scale2DContent(grid, scale, engine::Vector2(0.3f, 0.8f), -1);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 5; ++i) {
        // ScaleSourceCell gives no cell where the source falls outside the grid. Scale2DContent
        // must then write the default, so the two have to change together.
        const auto cell = ArrayUtils::ScaleSourceCell(i, j, 5, 3, scale, engine::Vector2(0.3f, 0.8f));
        EXPECT_EQ(scaled(i, j), cell ? grid(cell->x, cell->y) : -1);
      }
    }
  }
}

TEST(ArrayUtilsTest, Scale2DContentIntoItselfReadsTheOriginal) {
  Grid2D<int> grid = Numbered();
  // Worked out into a separate grid first, because the next call overwrites its own source.
  const Grid2D<int> expected = ArrayUtils::Scale2DContent(grid, 2, std::nullopt, -1);
  ArrayUtils::Scale2DContent(grid, 2, std::nullopt, -1, grid);
  EXPECT_EQ(grid, expected);

  // An output of another shape is resized to match the source instead of being filled in part.
  Grid2D<int> wrongShape(2, 7);
  ArrayUtils::Scale2DContent(Numbered(), 0.5f, std::nullopt, -1, wrongShape);
  EXPECT_EQ(wrongShape.width(), 4);
  EXPECT_EQ(wrongShape.height(), 4);
}

TEST(ArrayUtilsTest, ConvertEveryCellOrNothingWithoutAConversion) {
  const Grid2D<int> grid = Numbered(2, 2);
  const auto texts = ArrayUtils::Convert(grid, [](const int& v) { return std::to_string(v); });
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ((*texts)(1, 1), "11");
  // An empty std::function stands for no conversion. The form that returns a grid answers with an
  // empty optional, the form with a buffer with false; neither calls the function, which would
  // throw.
  const std::function<float(const int&)> none;
  EXPECT_FALSE(ArrayUtils::Convert(grid, none).has_value());
  Grid2D<float> out(2, 2);
  // A recognisable value, so that a buffer cleared or resized before the check for a conversion
  // would be noticed.
  out.Fill(5);
  EXPECT_FALSE(ArrayUtils::Convert(grid, none, out));
  EXPECT_EQ(out(0, 0), 5.0f);  // left as it was
}

TEST(ArrayUtilsTest, ToListTakesWhatTheIteratorStillYields) {
  const std::vector<int> values = {1, 2, 3, 4};
  EXPECT_EQ(ArrayUtils::ToList(values.begin() + 1, values.end()), (std::vector<int>{2, 3, 4}));
}

}  // namespace
