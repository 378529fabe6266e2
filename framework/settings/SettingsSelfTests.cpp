// The self-tests of Vantle::Settings; nothing in the game calls them.

#include <bit>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/logging/Logger.h"
#include "foundation/text/TextFormat.h"
#include "foundation/time/TarsinExtraTimeUtils.h"
#include "framework/settings/CryptorSettings.h"
#include "framework/settings/Settings.h"

namespace Vantle {
namespace {

constexpr int kRounds = 10'000;

template <class T>
void Check(const char* name, T written, T read) {
  if (read != written) engine::Debug::LogError(TarsinExtra::TextFormat::Format("{0} {1} vs {2}", name, written, read));
}

// Encrypts the bytes 10,000 times and logs the time taken.
void Time(const char* name, Settings::AbstractCryptor& cryptor, const std::vector<std::uint8_t>& bytes) {
  const std::int64_t start = TarsinExtra::TimeUtils::CurrentTime();
  for (int i = 0; i < kRounds; ++i) cryptor.Encrypt(std::span<const std::uint8_t>(bytes));
  const std::int64_t elapsed = TarsinExtra::TimeUtils::CurrentTime() - start;
  engine::Debug::Log(
      TarsinExtra::TextFormat::Format("{0}: {1}/{2}", name, elapsed, TarsinExtra::TimeUtils::TickToSecond(elapsed)));
}

}  // namespace

void Settings::TestSecuredPrefs() {
  SecuredPrefsSetBool("a_bool", true);
  Check("a_bool", true, SecuredPrefsGetBool("a_bool", false));

  for (int i = 0; i < kRounds; ++i) {
    const auto anInt = std::bit_cast<std::int32_t>(engine::Random::Generator().NextUInt());
    SecuredPrefsSetInt("a_int", anInt);
    Check("a_int", anInt, SecuredPrefsGetInt("a_int", 0));

    // In double: the float span from -max to max is itself beyond the floats.
    constexpr double kLargestFloat = std::numeric_limits<float>::max();
    const auto aFloat = static_cast<float>((static_cast<double>(engine::Random::value()) * 2 - 1) * kLargestFloat);
    SecuredPrefsSetFloat("a_float", aFloat);
    Check("a_float", aFloat, SecuredPrefsGetFloat("a_float", 0));

    // (random - 0.5) x 2^63 x 2 reaches 2^63 itself at random 1, one past
    // the largest long: the conversion saturates instead of overflowing.
    const double half = static_cast<double>(engine::Random::value()) - 0.5;
    const std::int64_t aLong = engine::Mathf::SaturatingToLong(half * 9223372036854775808.0 * 2);
    SecuredPrefsSetLong("a_long", aLong);
    Check("a_long", aLong, SecuredPrefsGetLong("a_long", 0));

    const double aDouble =
        (static_cast<double>(engine::Random::value()) - 0.5) * std::numeric_limits<double>::max() * 2;
    SecuredPrefsSetDouble("a_double", aDouble);
    Check("a_double", aDouble, SecuredPrefsGetDouble("a_double", 0));
  }
  engine::PlayerPrefs::Save();
  engine::Debug::Log("Finish Testing");
}

void Settings::PerformanceTests() {
  const CryptorSettings* settings = CryptorSettings::Instance();
  if (!settings) {
    Logger::Error<Settings>("PerformanceTests needs the asset {0}", CryptorSettings::AssetName);
    return;
  }
  StandardCryptor standard(settings->performanceTestKey);
  SimpleCryptor simple(settings->performanceTestKey);
  std::vector<std::uint8_t> bytes(100);
  for (std::uint8_t& byte : bytes) {
    // Truncated toward zero to -255..255, then kept as its low byte.
    const int value = engine::Mathf::SaturatingToInt((static_cast<double>(engine::Random::value()) - 0.5) * 255 * 2);
    byte = static_cast<std::uint8_t>(value);
  }
  Time("Standard", standard, bytes);
  Time("Simple", simple, bytes);
}

}  // namespace Vantle
