/*
 * Saves screen captures, sprite captures and textures into a temporary folder, then reads the PNG
 * files back to check their size and pixels. ScreenCapture works in two steps, Capture and then
 * Save, and a capture can be saved once; SpriteCapture draws and writes in a single call;
 * ImageSaver writes and loads textures in a subfolder. Failures are expected as a false or null
 * result, and the failed captures must also leave an error in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "framework/capture/ImageSaver.h"
#include "framework/capture/ScreenCapture.h"
#include "framework/capture/SpriteCapture.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/framework/platform/PlatformBridgeFixture.h"

namespace {

using platformtest::NativeClasses;

class CaptureTest : public platformtest::PlatformBridgeTest {
 protected:
  // The captures keep static state, so it is reset before and after each test. The native
  // documents folder and the engine's persistent path both point to the same temporary folder, so
  // the tests can build every expected path from folder.path(). As a member, the folder already
  // exists when this body runs.
  CaptureTest() {
    ScreenCapture::ResetForTests();
    SpriteCapture::ResetForTests();
    engine::Screen::SetSize(64, 32);
    plugin.SetAnswer(NativeClasses::FileUtils, "getDocumentDirectory", folder.path().string());
    engine::Application::State().persistentDataPath = folder.path();
  }
  ~CaptureTest() override {
    ScreenCapture::ResetForTests();
    SpriteCapture::ResetForTests();
  }

  // Returns null when the bytes are not a readable image. The 1 by 1 size is a placeholder, since
  // LoadImage takes the size from the PNG. The extra parentheses around the first iterator keep
  // the line from being parsed as a function declaration.
  static std::unique_ptr<engine::Texture2D> ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto texture = std::make_unique<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
  }

  testsupport::TempFolder folder;
};

// Save uses the capture up: it fails before Capture, succeeds once, and fails again until there is
// a new capture.
TEST_F(CaptureTest, AScreenCaptureIsSavedOnce) {
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  std::string path;
  EXPECT_FALSE(ScreenCapture::Save("shot.png", path)) << "nothing captured yet";

  ScreenCapture::Capture();
  EXPECT_TRUE(ScreenCapture::Save("shot.png", path));
  EXPECT_EQ(path, (folder.path() / "shot.png").string());
  const auto picture = ReadPng(path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 64);
  EXPECT_EQ(picture->height(), 32);
  EXPECT_EQ(picture->GetPixel(0, 0).a, 1.0f) << "the picture has no alpha channel";

  // The first file is removed so that a second write would show up as a file that exists again.
  std::filesystem::remove(path);
  EXPECT_FALSE(ScreenCapture::Save("shot.png", path));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the second save writes nothing";
}

// Save does not create missing folders. The exception from opening the file is caught and logged,
// and the caller sees only false.
TEST_F(CaptureTest, AScreenCaptureThatCannotBeWrittenLogsTheException) {
  ScreenCapture::Capture();
  std::string path;
  EXPECT_FALSE(ScreenCapture::Save("missing-folder/shot.png", path));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception cannot open"));
}

TEST_F(CaptureTest, ASpriteIsDrawnOverTheWholePictureAndTransparencyComesOutWhite) {
  // Columns 0-3 black, 4-5 red, 6-7 transparent blue; the sprite is the right half.
  engine::Texture2D atlas(8, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x)
      atlas.SetPixel(x, y,
                     x < 4   ? engine::Color(0, 0, 0, 1)
                     : x < 6 ? engine::Color(1, 0, 0, 1)
                             : engine::Color(0, 0, 1, 0));
  // Clamping keeps samples at the right edge from wrapping round to the black column 0.
  atlas.wrapMode = engine::TextureWrapMode::Clamp;
  atlas.Apply();
  // The rectangle starts at column 4 and is 4 wide, so it covers the red and the transparent
  // columns. Black in the picture would mean the whole atlas had been drawn.
  const auto sprite = engine::Sprite::Create(&atlas, engine::Rect(4, 0, 4, 2));
  ASSERT_NE(sprite, nullptr);

  const std::string path = (folder.path() / "card.png").string();
  ASSERT_TRUE(SpriteCapture::Capture(sprite.get(), path));
  const auto picture = ReadPng(path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), SpriteCapture::Width);
  EXPECT_EQ(picture->height(), SpriteCapture::Height);
  // The two points fall in the red and the transparent half of the stretched sprite. At alpha 0
  // the blue has no weight, so the right one is opaque white and not blue.
  const engine::Color left = picture->GetPixel(120, 150);
  const engine::Color right = picture->GetPixel(440, 150);
  EXPECT_EQ(left, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(right, engine::Color(1, 1, 1, 1));
}

// The failure text is an optional output, left out in the test above. It has a colon before the
// reason, while the logged line has none.
TEST_F(CaptureTest, ASpriteCaptureFailureIsLoggedAndHandedBack) {
  std::string failure;
  EXPECT_FALSE(SpriteCapture::Capture(nullptr, (folder.path() / "x.png").string(), &failure));
  EXPECT_EQ(failure, "Failed to capture image: no sprite");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to capture image no sprite"));
}

// The saver takes its folder from the persistent path when it is constructed, so that path must be
// set first.
TEST_F(CaptureTest, ImagesRoundTripBelowThePersistentFolder) {
  TarsinExtra::ImageSaver saver("thumbs");
  EXPECT_EQ(saver.folderPath, (folder.path() / "thumbs").string());

  engine::Texture2D texture(3, 2);
  // One green pixel in the far corner of a 3 by 2 texture reveals a flipped picture or swapped
  // axes after the round trip.
  texture.SetPixel(2, 1, engine::Color(0, 1, 0, 1));
  texture.Apply();
  const auto saved = saver.SaveTexture2D(texture, "t.png");
  EXPECT_EQ(saved.path, (folder.path() / "thumbs" / "t.png").string());
  // The result refers to the caller's own texture, not to a copy.
  EXPECT_EQ(saved.texture.get(), &texture);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Wrote texture to " + saved.path));

  const auto loaded = saver.LoadTexture2D("t.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 3);
  EXPECT_EQ(loaded->GetPixel(2, 1), engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loaded texture from bytes"));

  // The earlier save and load have logged lines of their own, so the log is emptied before
  // checking for silence.
  log.Clear();
  EXPECT_EQ(saver.LoadTexture2D("absent.png"), nullptr);
  EXPECT_TRUE(log.Entries().empty()) << "a missing file logs nothing";
}

}  // namespace
