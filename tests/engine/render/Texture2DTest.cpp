/*
 * Checks how a texture stores, addresses, samples, publishes and encodes its pixels. Values go in
 * as float colours, 8-bit colours, raw bytes or an image file and are read back by another route,
 * so the storage formats and the row order are tested together. Pixel (0, 0) is the bottom left,
 * and lists run along a row before going up. The version counter tells when content was published,
 * and refused calls are counted through captured error logs.
 */
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Debug.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

// Compares channel by channel with a small tolerance, since values such as 128 / 255 are not exact
// in floating point.
void ExpectColor(Color actual, Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Copies the value's bytes as they lie in memory, so the expectation follows the byte order of the
// machine, as the RFloat storage does.
std::vector<std::uint8_t> FloatBytes(float value) {
  std::vector<std::uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// One write and what must come back from it. Channels that a format lacks are not kept: they read
// as fixed values, for example 0 for green and blue and 1 for alpha in R8.
struct FormatCase {
  TextureFormat format;
  Color written;
  std::vector<std::uint8_t> raw;  // the pixel's bytes after the write
  Color read;
  Color32 read32;
};

TEST(Texture2DTest, PixelsRoundTripThroughEachFormat) {
  // 0.5 * 255 = 127.5 goes to the even 128.
  const std::vector<FormatCase> cases = {
      {TextureFormat::RGBA32, {0.2f, 0.5f, 1.5f, -1}, {51, 128, 255, 0}, {0.2f, 128 / 255.0f, 1, 0}, {51, 128, 255, 0}},
      {TextureFormat::RGB24, {1, 0.5f, 0, 0.3f}, {255, 128, 0}, {1, 128 / 255.0f, 0, 1}, {255, 128, 0, 255}},
      {TextureFormat::R8, {0.5f, 0.9f, 0.9f, 0.2f}, {128}, {128 / 255.0f, 0, 0, 1}, {128, 0, 0, 255}},
      {TextureFormat::Alpha8, {0.1f, 0.2f, 0.3f, 0.5f}, {128}, {1, 1, 1, 128 / 255.0f}, {255, 255, 255, 128}},
      {TextureFormat::RFloat, {1.75f, 0.3f, 0.3f, 0.3f}, FloatBytes(1.75f), {1.75f, 0, 0, 1}, {255, 0, 0, 255}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    Texture2D texture(2, 2, c.format);
    // Four pixels, each as long as the expected bytes: 16 bytes for RGBA32, 12 for RGB24, with no
    // padding between rows.
    EXPECT_EQ(texture.GetRawTextureData().size(), 4 * c.raw.size());
    texture.SetPixel(1, 1, c.written);
    // Pixel (1, 1) of a texture two wide has index 1 * 2 + 1 = 3, so three pixels are skipped.
    const std::span<const std::uint8_t> raw = texture.GetRawTextureData().subspan(3 * c.raw.size());
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.end()), c.raw);
    ExpectColor(texture.GetPixel(1, 1), c.read);
    EXPECT_EQ(texture.GetPixels32()[3], c.read32);

    // The 8-bit path writes the same bytes as the float path.
    Texture2D again(2, 2, c.format);
    // The other three pixels stay at their default; only index 3, again (1, 1), is compared.
    std::vector<Color32> pixels(4);
    pixels[3] = c.read32;
    again.SetPixels32(pixels);
    // For RFloat the 8-bit route cannot carry 1.75: read32 holds 255, so 1 comes back.
    ExpectColor(again.GetPixel(1, 1), Color(c.read32));
  }
}

TEST(Texture2DTest, PixelListsRunFromTheBottomRowLeftToRight) {
  Texture2D texture(3, 2);
  for (int y = 0; y < 2; ++y) {
    // Red encodes the position as 10 * x + y. Index 4 in the list is then (1, 1) with red 11,
    // which is 10 * (4 % 3) + 4 / 3.
    for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(10 * x + y), 0, 0, 255));
  }
  const std::vector<Color32> pixels = texture.GetPixels32();
  const std::vector<Color> colors = texture.GetPixels();
  ASSERT_EQ(pixels.size(), 6u);
  ASSERT_EQ(colors.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pixels[static_cast<std::size_t>(i)].r, 10 * (i % 3) + i / 3) << i;
    EXPECT_EQ(Color32(colors[static_cast<std::size_t>(i)]), pixels[static_cast<std::size_t>(i)]) << i;
  }

  std::vector<Color> written(6);
  // Index 5 is the last column of the upper row, (2, 1).
  written[5] = Color(0, 1, 0, 1);
  texture.SetPixels(written);
  ExpectColor(texture.GetPixel(2, 1), Color(0, 1, 0, 1));
  ExpectColor(texture.GetPixel(0, 0), Color());
}

TEST(Texture2DTest, SetPixelsOfTheWrongLengthChangesNothing) {
  engine::LogCapture log;
  Texture2D texture(2, 2);
  texture.SetPixel(0, 0, Color::red);
  // A 2 x 2 texture needs exactly four entries; three and five try both sides of that, one for
  // each setter.
  texture.SetPixels(std::vector<Color>(3, Color::white));
  texture.SetPixels32(std::vector<Color32>(5, Color32(1, 2, 3, 4)));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  ExpectColor(texture.GetPixel(0, 0), Color::red);
  ExpectColor(texture.GetPixel(1, 1), Color());
}

TEST(Texture2DTest, CoordinatesOutsideWrapOrClamp) {
  struct Case {
    TextureWrapMode mode;
    int x, y;
    int expectX, expectY;
  };
  // The texture is 3 x 2. Under Repeat, 7 becomes 7 - 2 * 3 = 1 and -3 becomes -3 + 2 * 2 = 1.
  // INT32_MIN leaves a remainder of -2 when divided by 3, which wraps to 1. The extreme values
  // also catch arithmetic that would overflow.
  const Case cases[] = {
      {TextureWrapMode::Repeat, -1, 0, 2, 0}, {TextureWrapMode::Repeat, 3, 1, 0, 1},
      {TextureWrapMode::Repeat, 7, -3, 1, 1}, {TextureWrapMode::Repeat, INT32_MIN, 0, 1, 0},
      {TextureWrapMode::Clamp, -1, 0, 0, 0},  {TextureWrapMode::Clamp, 3, 1, 2, 1},
      {TextureWrapMode::Clamp, 7, -3, 2, 0},  {TextureWrapMode::Clamp, INT32_MAX, INT32_MIN, 2, 0},
  };
  Texture2D texture(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Each texel holds its own coordinates in red and green, so the colour read back tells which
      // texel was hit.
      texture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255));
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    texture.wrapMode = c.mode;
    const Color32 got = texture.GetPixel(c.x, c.y);
    EXPECT_EQ(got.r, c.expectX);
    EXPECT_EQ(got.g, c.expectY);
  }
}

TEST(Texture2DTest, BilinearSamplesBlendTheNearestTexels) {
  Texture2D texture(2, 2);
  // The lower row is black and red, the upper one green and white. In the centre red is (0 + 1 + 0
  // + 1) / 4 = 0.5, green likewise, and blue is 1 / 4 because only white has it.
  texture.SetPixels(std::vector<Color>{{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}});
  struct Case {
    TextureWrapMode mode;
    float u, v;
    Color expected;
  };
  // With two texels a side, their centres lie at 0.25 and 0.75. Under Repeat, whole turns drop
  // out: 1.25 and -0.75 both land on 0.25, the centre of the black texel.
  const Case cases[] = {
      {TextureWrapMode::Clamp, 0.5f, 0.5f, {0.5f, 0.5f, 0.25f, 1}},   // the centre: all four equally
      {TextureWrapMode::Clamp, 0.25f, 0.25f, {0, 0, 0, 1}},            // a texel centre is the texel
      {TextureWrapMode::Clamp, 0.75f, 0.25f, {1, 0, 0, 1}},
      {TextureWrapMode::Clamp, 0.5f, 0.25f, {0.5f, 0, 0, 1}},          // between two in a row
      {TextureWrapMode::Clamp, 0, 0, {0, 0, 0, 1}},                    // a clamped corner stays itself
      {TextureWrapMode::Repeat, 0, 0, {0.5f, 0.5f, 0.25f, 1}},         // a repeated corner meets the far side
      {TextureWrapMode::Repeat, 1.25f, -0.75f, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
    texture.wrapMode = c.mode;
    ExpectColor(texture.GetPixelBilinear(c.u, c.v), c.expected);
  }
}

TEST(Texture2DTest, RawWritesShowThroughGetPixelAfterApply) {
  Texture2D texture(3, 2);
  const std::uint64_t before = texture.version();
  // The span is a view of the texture's own storage, so writes through it are seen by GetPixel at
  // once, even before Apply.
  std::span<std::uint8_t> raw = texture.GetRawTextureData();
  ASSERT_EQ(raw.size(), 3u * 2u * 4u);
  // The byte offset is (row * width + column) * 4 = 20. Red is the first byte of the pixel and
  // alpha the fourth, where 51 / 255 gives 0.2.
  const std::size_t pixel = (1 * 3 + 2) * 4;  // (2, 1): second row, last column
  raw[pixel + 0] = 255;
  raw[pixel + 3] = 51;
  ExpectColor(texture.GetPixel(2, 1), Color(1, 0, 0, 0.2f));
  EXPECT_EQ(texture.version(), before);  // nothing published until Apply
  texture.Apply();
  EXPECT_GT(texture.version(), before);
}

TEST(Texture2DTest, NoLongerReadableRefusesPixelAccessButKeepsItsBytes) {
  engine::LogCapture log;
  Texture2D texture(2, 2);
  texture.SetPixel(0, 0, Color::white);
  const std::uint64_t before = texture.version();
  // The second argument gives up pixel access for good, yet this Apply still publishes and raises
  // the version.
  texture.Apply(false, true);
  EXPECT_GT(texture.version(), before);
  EXPECT_FALSE(texture.isReadable());

  ExpectColor(texture.GetPixel(0, 0), Color());
  EXPECT_TRUE(texture.GetPixels().empty());
  EXPECT_TRUE(texture.GetRawTextureData().empty());
  EXPECT_TRUE(texture.EncodeToPNG().empty());
  texture.SetPixel(0, 0, Color::black);
  // One error for each refused call: GetPixel, GetPixels, GetRawTextureData, EncodeToPNG and
  // SetPixel.
  EXPECT_EQ(log.Count(LogLevel::Error), 5u);
  // The upload path still sees all 2 * 2 * 4 bytes. The first is 255 from the white pixel, which
  // shows that the refused black one was not written.
  ASSERT_EQ(texture.UploadData().size(), 16u);
  EXPECT_EQ(texture.UploadData()[0], 255);
}

TEST(Texture2DTest, PngRoundTripKeepsTheOrientation) {
  Texture2D texture(3, 2);
  texture.SetPixel(0, 0, Color32(10, 20, 30, 255));   // bottom left
  texture.SetPixel(2, 1, Color32(200, 100, 50, 128));  // top right
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  // The file lists the top row first, as every image viewer expects.
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so a decoded pixel is four
  // bytes and a row is twelve.
  stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // Bytes 8 to 11 are the third pixel of the file's first row, our top right. Bytes 12 to 15 begin
  // its second row, our bottom left.
  EXPECT_EQ(std::vector<int>(decoded + 8, decoded + 12), (std::vector<int>{200, 100, 50, 128}));
  EXPECT_EQ(std::vector<int>(decoded + 12, decoded + 16), (std::vector<int>{10, 20, 30, 255}));
  // The decoder allocated this buffer, so its own function has to release it.
  stbi_image_free(decoded);

  // Starts with another size and format, so the checks below show that LoadImage replaces both and
  // not just the pixels.
  Texture2D loaded(1, 1, TextureFormat::R8);
  const std::uint64_t before = loaded.version();
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_GT(loaded.version(), before);
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.height(), 2);
  EXPECT_EQ(loaded.format(), TextureFormat::RGBA32);
  EXPECT_EQ(loaded.GetPixels32(), texture.GetPixels32());
}

TEST(Texture2DTest, LoadImageOfBrokenBytesLeavesTheTextureAlone) {
  engine::LogCapture log;
  Texture2D texture(4, 2);
  texture.SetName("decal");
  texture.SetPixel(3, 1, Color::red);
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  EXPECT_FALSE(texture.LoadImage(junk));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  // The message names the texture, which is why it was given a name above.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'decal'"));
  EXPECT_EQ(texture.width(), 4);
  ExpectColor(texture.GetPixel(3, 1), Color::red);
}

TEST(Texture2DTest, ReinitializeAndSizesOutOfRange) {
  engine::LogCapture log;
  // A side of 4 halves to 2 and then to 1, which makes three mip levels.
  Texture2D texture(4, 4, TextureFormat::RGBA32, true);
  EXPECT_EQ(texture.mipmapCount(), 3);
  texture.SetPixel(0, 0, Color::white);
  const std::uint64_t before = texture.version();

  // Without the mip argument the texture is left with a single level. The old pixels are gone: 5 *
  // 3 one-byte texels, all reading as black with alpha 1.
  ASSERT_TRUE(texture.Reinitialize(5, 3, TextureFormat::R8));
  EXPECT_EQ(texture.width(), 5);
  EXPECT_EQ(texture.height(), 3);
  EXPECT_EQ(texture.format(), TextureFormat::R8);
  EXPECT_EQ(texture.mipmapCount(), 1);
  EXPECT_EQ(texture.GetRawTextureData().size(), 15u);
  ExpectColor(texture.GetPixel(0, 0), Color(0, 0, 0, 1));
  EXPECT_GT(texture.version(), before);

  // Zero and one past kMaxSize are just outside the range. A refused call returns false, logs an
  // error and keeps the present 5 x 3 texture.
  EXPECT_FALSE(texture.Reinitialize(0, 3));
  EXPECT_FALSE(texture.Reinitialize(3, Texture2D::kMaxSize + 1));
  EXPECT_EQ(texture.width(), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  // A constructor cannot return false, so sizes below 1 are raised to 1 and reported with one
  // error for the whole texture. The count below includes the two from before.
  const Texture2D zero(0, -2);
  EXPECT_EQ(zero.width(), 1);
  EXPECT_EQ(zero.height(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
