// Audio clips: WAV files of each sample format, damaged files, loading
// through Resources, and clips made from samples in code.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/resources/TempFolder.h"

namespace {

using testsupport::MakeWav;
using testsupport::WavSpec;

// Reads a file that is meant to be valid. It uses EXPECT because ASSERT cannot return from a
// function with a result; after a failure the caller still gets the WavData, and its size check
// stops the test.
engine::WavData Read(const std::string& file, std::string& error) {
  engine::WavData wav;
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  EXPECT_TRUE(engine::ReadWav(bytes, wav, error)) << error;
  return wav;
}

TEST(WavReaderTest, EverySampleFormatBecomesFloats) {
  struct Case {
    const char* what;
    WavSpec spec;
    std::string samples;
    std::vector<float> expected;
  };
  // Integers are divided by half their range. 8-bit samples are unsigned with silence at 0x80, so
  // 0xc0 gives (192 - 128) / 128 = 0.5. 24-bit samples are signed with the low byte first: 00 00
  // 80 is -8388608, giving -1, and ff ff ff is -1, giving -1/8388608. Strings with zero bytes
  // carry an explicit length, or they would end at the first zero.
  const std::vector<Case> cases = {
      {"unsigned 8 bits", {1, 1, 1, 8000, 8}, std::string("\x00\x80\xc0\xff", 4), {-1.0f, 0.0f, 0.5f, 127.0f / 128}},
      {"16 bits", {1, 1, 1, 8000, 16}, testsupport::Pcm16({-32768, 0, 16384, 32767}), {-1.0f, 0, 0.5f, 32767.0f / 32768}},
      {"24 bits", {1, 1, 1, 8000, 24}, std::string("\x00\x00\x80\x00\x00\x40\xff\xff\xff", 9),
       {-1.0f, 0.5f, -1.0f / 8388608}},
      {"32 bits", {1, 1, 1, 8000, 32}, testsupport::Raw<std::int32_t>({-1073741824, 2147483647}),
       {-0.5f, 2147483647.0 / 2147483648.0}},
      {"float", {3, 1, 1, 8000, 32}, testsupport::Raw<float>({0.25f, -0.75f}), {0.25f, -0.75f}},
      {"double", {3, 1, 1, 8000, 64}, testsupport::Raw<double>({0.125, -1.0}), {0.125f, -1.0f}},
      {"extensible 16 bits, stereo", {0xFFFE, 1, 2, 44100, 16}, testsupport::Pcm16({16384, -16384}), {0.5f, -0.5f}},
      {"extensible float", {0xFFFE, 3, 1, 8000, 32}, testsupport::Raw<float>({0.5f}), {0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    const engine::WavData wav = Read(MakeWav(c.spec, c.samples), error);
    EXPECT_EQ(wav.channels, c.spec.channels) << c.what;
    EXPECT_EQ(wav.frequency, static_cast<int>(c.spec.frequency)) << c.what;
    ASSERT_EQ(wav.samples.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(wav.samples[i], c.expected[i], 1e-6f) << c.what << ", sample " << i;
  }
}

TEST(WavReaderTest, DamagedFilesAreRefusedWithAReason) {
  const std::string data = testsupport::Pcm16({1, 2});
  struct Case {
    const char* what;
    std::string file;
    std::string reason;
  };
  // The RIFF header takes 12 bytes, the chunk header 8 and the format 16, so the format ends at
  // byte 36; cutting at 30 leaves 10 of its 16 bytes.
  std::string truncatedFormat = MakeWav({}, data).substr(0, 30);
  // Cutting at 48 keeps the format (up to 36) and the 12 bytes of the LIST chunk, so the file ends
  // right where the data chunk would start. The "AVI " literal is split off because the A would
  // otherwise be read as another digit of the \x00 escape.
  const std::vector<Case> cases = {
      {"empty", "", "not a RIFF WAVE file"},
      {"another RIFF kind", std::string("RIFF\x04\x00\x00\x00" "AVI ", 12), "not a RIFF WAVE file"},
      {"compressed samples", MakeWav({2, 1, 1, 8000, 4}, data), "unsupported sample format 2"},
      {"odd block size", MakeWav({1, 1, 2, 8000, 16, 1}, data), "block size"},
      {"data before format", MakeWav({}, data, true), "data chunk comes before the format chunk"},
      {"format cut short", truncatedFormat, "format chunk is cut short"},
      {"no data", MakeWav({}, data).substr(0, 48), "no data chunk"},
  };
  for (const Case& c : cases) {
    engine::WavData wav;
    std::string error;
    const std::vector<std::uint8_t> bytes(c.file.begin(), c.file.end());
    EXPECT_FALSE(engine::ReadWav(bytes, wav, error)) << c.what;
    // Looks for the reason anywhere in the message, so the wording around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(WavReaderTest, ADataChunkLongerThanTheFileKeepsItsWholeFrames) {
  std::string file = MakeWav({1, 1, 2, 8000, 16}, testsupport::Pcm16({100, 200, 300, 400}));
  file.resize(file.size() - 3);  // the last frame loses 3 of its 4 bytes
  std::string error;
  const engine::WavData wav = Read(file, error);
  // 5 of the 8 data bytes remain: one whole stereo frame of 4 bytes, which is two samples, and a
  // stray byte that is dropped.
  EXPECT_EQ(wav.samples.size(), 2u);
}

TEST(AudioClipTest, LoadsFromTheAssetFolderByName) {
  engine::Engine run;  // keeps the loaded clips
  testsupport::TempFolder folder;
  // Four stereo frames; just the second one is not silent.
  folder.Write("Sounds/click.wav", MakeWav({1, 1, 2, 8000, 16}, testsupport::Pcm16({0, 0, 16384, 16384, 0, 0, 0, 0})));
  folder.Write("Sounds/broken.wav", "RIFF....WAVEjunk");
  engine::Resources::SetRoots({folder.path()});
  engine::LogCapture log;

  const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->channels(), 2);
  // samples() counts frames, not single values: 8 values over 2 channels make 4. data() is
  // interleaved, so index 2 is the left value of the second frame, 16384 / 32768 = 0.5.
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
  EXPECT_FLOAT_EQ(clip->data()[2], 0.5f);
  // Loading the same name again gives the very same clip, not a second copy.
  EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sounds/click"), clip);

  EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.wav"));
}

TEST(AudioClipTest, ClipsMadeInCodeHoldTheirSamples) {
  // No channels, a negative length and a zero rate each give null instead of a clip.
  EXPECT_EQ(engine::AudioClip::Create("bad", 10, 0, 8000), nullptr);
  EXPECT_EQ(engine::AudioClip::Create("bad", -1, 1, 8000), nullptr);
  EXPECT_EQ(engine::AudioClip::Create("bad", 10, 2, 0), nullptr);

  auto clip = engine::AudioClip::Create("beep", 4, 2, 4);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  const std::uint64_t before = clip->version();
  const std::vector<float> frame = {0.5f, -0.5f};
  // The offset counts frames: frame 3 of a stereo clip is values 6 and 7. Reading 4 values from
  // frame 2 then gives values 4 to 7, two of silence and the two just written.
  EXPECT_TRUE(clip->SetData(frame, 3));
  EXPECT_GT(clip->version(), before);
  std::vector<float> read(4);
  EXPECT_TRUE(clip->GetData(read, 2));
  EXPECT_EQ(read, (std::vector<float>{0, 0, 0.5f, -0.5f}));

  engine::LogCapture log;
  const std::vector<float> tooMany(4, 1.0f);
  // Four values are two frames, so from frame 3 they would need a frame 4, and the clip ends with
  // frame 3.
  EXPECT_FALSE(clip->SetData(tooMany, 3));  // would run past the end
  EXPECT_FALSE(clip->GetData(read, -1));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  // Value 7 still holds the earlier sample: a refused SetData must not write the part that would
  // have fitted.
  EXPECT_FLOAT_EQ(clip->data()[7], -0.5f);
}

}  // namespace
