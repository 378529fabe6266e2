// What `woodpiece --texmesh FILE` does with a file it cannot use: one error
// line naming the file and what is wrong, no scene, and never a hang or an
// abort (a folder, a FIFO, a picture claiming a huge size, one with nothing
// to mesh).

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/scene/TexToMeshTestScene.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Png(int width, int height, engine::Color color) {
  engine::Texture2D picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  return picture.EncodeToPNG();
}

// A PNG whose header claims width x height, with no pixel data behind it.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = Png(1, 1, engine::Color::black);
  // The IHDR chunk follows the 8-byte signature and its 8-byte length and type.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    bytes[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  return bytes;
}

class TexToMeshPictureCheckTest : public testsupport::EngineTest {
 protected:
  testsupport::TempFolder temp;
  const fs::path folder = temp.path();

  // The one error Register logged, after it refused the file.
  std::string RefusalOf(const fs::path& file) {
    log.Clear();
    EXPECT_FALSE(TexToMeshTestScene::Register(engine().scenes(), file)) << file;
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), 1u) << file;
    return errors.empty() ? "" : errors.front();
  }
};

TEST_F(TexToMeshPictureCheckTest, RefusesWhatItCannotUseAndSaysWhy) {
  mkfifo((folder / "fifo.png").c_str(), 0600);
  WriteBytes(folder / "empty.png", {});
  WriteBytes(folder / "text.png", {'h', 'e', 'l', 'l', 'o'});
  WriteBytes(folder / "huge.png", PngHeaderOnly(20000, 20000));
  WriteBytes(folder / "wide.png", PngHeaderOnly(2049, 16));
  WriteBytes(folder / "white.png", Png(1, 1, engine::Color::white));
  struct Case {
    fs::path file;
    std::string says;
  };
  const std::vector<Case> cases = {
      {folder, "is a folder"},
      {folder / "missing.png", "does not exist"},
      {folder / "fifo.png", "is not a regular file"},
      {folder / "empty.png", "is empty"},
      {folder / "text.png", "is no picture"},
      {folder / "huge.png", "20000 x 20000, more than the limit of 2048 x 2048"},
      {folder / "wide.png", "2049 x 16, more than the limit"},
      {folder / "white.png", "has nothing to turn into a mesh"},
  };
  for (const Case& c : cases) {
    const std::string error = RefusalOf(c.file);
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(TexToMeshPictureCheckTest, AcceptsAPictureWithARegion) {
  engine::Texture2D picture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      picture.SetPixel(x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? engine::Color::black : engine::Color::red);
  WriteBytes(folder / "square.png", picture.EncodeToPNG());
  EXPECT_TRUE(TexToMeshTestScene::Register(engine().scenes(), folder / "square.png"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
