#pragma once
// Vantle::Settings: the app-wide static settings store.
//
// - Currencies and progress (gold, diamonds, experience, level, taps) live in
//   the progress data file as masked numbers (BinaryDataStorage, loaded on
//   first use from the app's data folder); each change of gold, diamonds,
//   experience or level raises its framework event. Nothing here writes the
//   file: the lifecycle saves it.
// - Start-up bookkeeping (version seen at the previous launch, launch count),
//   the sound, music and vibration switches, and typed helpers that keep
//   bools, 64-bit integers, doubles and vectors as text preference entries,
//   always in the C locale.
// - A scrambled preference form (Base64 of a repeating-key XOR) with its
//   cryptors and two self-tests. Its keys come from the CryptorSettings
//   asset; without it the form stores nothing and reads the defaults.
//
// Main thread only. ResetForTests forgets every cache and the data storage.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredInt.h"
#include "framework/secured/SecuredLong.h"
#include "framework/storage/DataPersistent.h"

namespace Vantle {

class Settings {
 public:
  static constexpr const char* FullTypeName = "Vantle.Settings";

  static constexpr std::string_view KeyCurrentVersion = "__current_version__";
  static constexpr std::string_view KeyGameLaunchCount = "__launch_count__";
  static constexpr std::string_view KeyMusicEnabled = "__music_enabled__";
  static constexpr std::string_view KeySfxEnabled = "__sfx_enabled__";
  static constexpr std::string_view KeyVibrateEnabled = "__vibrate_enabled__";
  static constexpr std::string_view KeyMusicVolume = "__music_volume__";
  static constexpr std::string_view KeySfxVolume = "__sfx_volume__";

  // ---- cryptors -------------------------------------------------------------

  class AbstractCryptor {
   public:
    // Key holds the ASCII bytes of keyText.
    explicit AbstractCryptor(std::string_view keyText);
    virtual ~AbstractCryptor() = default;

    virtual std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes) = 0;
    // No value when the bytes are not something Encrypt made.
    virtual std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> bytes) = 0;

    // The value's bytes (text as UTF-8; numbers little-endian: int 4, long
    // 8, float 4, double 8; bool one byte 1 or 0), encrypted, as standard
    // Base64 with padding.
    std::string Encrypt(std::string_view text);
    // A literal would otherwise take the bool form.
    std::string Encrypt(const char* text) { return Encrypt(std::string_view(text)); }
    std::string Encrypt(std::int32_t value);
    std::string Encrypt(std::int64_t value);
    std::string Encrypt(float value);
    std::string Encrypt(double value);
    std::string Encrypt(bool value);
    // No value for text that is not Base64, does not decrypt, or holds
    // fewer bytes than the type needs.
    std::optional<std::int32_t> DecryptInt(std::string_view text);
    std::optional<std::int64_t> DecryptLong(std::string_view text);
    std::optional<float> DecryptFloat(std::string_view text);
    std::optional<double> DecryptDouble(std::string_view text);
    std::optional<bool> DecryptBool(std::string_view text);

    std::vector<std::uint8_t> Key;

   private:
    std::string EncryptToText(std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> DecryptText(std::string_view text, std::size_t need);
  };

  // Byte i XOR key byte (i mod key length); the same step undoes it.
  class SimpleCryptor final : public AbstractCryptor {
   public:
    using AbstractCryptor::AbstractCryptor;
    using AbstractCryptor::Encrypt;
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> bytes) override;
  };

  // AES-128 in CBC mode with PKCS#7 padding, keyed by the 16 key bytes, with
  // an initialisation vector drawn when the cryptor is made and kept in
  // memory only: what it encrypts cannot be read after a restart. Only the
  // performance self-test uses it.
  class StandardCryptor final : public AbstractCryptor {
   public:
    explicit StandardCryptor(std::string_view keyText);
    using AbstractCryptor::Encrypt;
    // Empty when the key is not 16 bytes long.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> bytes) override;

   private:
    struct Provider {
      std::vector<std::uint8_t> key;
      std::uint8_t iv[16] = {};
    };
    Provider provider;
  };

  // The key of the scrambled form and its cryptor; empty and nullptr when
  // the CryptorSettings asset is missing or its key is not 16 ASCII
  // characters (the reason is logged once, never the key).
  static const std::string& Key();
  static AbstractCryptor* Cryptor();

  // ---- currencies and progress --------------------------------------------

  static IGameSettings& DataStorage();

  static SecuredDouble Gold();
  // Only for an amount above 0: the amount, rounded to a whole number with
  // halves to even, is added (spent: taken away, no floor at 0), stored as
  // a new masked number, and GoldChanged is raised.
  static void AddGold(SecuredDouble amount);
  static void SpendGold(SecuredDouble amount);
  static SecuredDouble Diamond();
  static void AddDiamond(SecuredDouble amount);
  static void SpendDiamond(SecuredDouble amount);
  static SecuredDouble XP();
  static void AddXp(SecuredDouble amount);
  // XP back to 0 (raising XpChanged); nothing else.
  static void Reset();
  static SecuredInt Level();
  static void LevelUp();
  static std::int64_t Taps();
  static void SetTaps(std::int64_t value);  // no event

  // ---- start-up and version -----------------------------------------------

  // The previous launch's version, then this one's, then one more launch,
  // then the preference store is flushed.
  static void Initialize();
  static int CurrentVersion();
  static int LaunchCount();
  static int PreviousVersion();  // -1 when none; 0 until Initialize
  static bool GameFirstLaunch();
  static bool GameUpdated();
  // The app's version code and name, from the application state (the
  // platform bridge fills it at start).
  static int VersionCode();
  static std::string VersionName();
  static std::string VersionString();  // "{name}-{code}"
  static bool IsDebugMode() { return false; }
  static bool China() { return false; }

  // ---- switches (written at once, not flushed) ------------------------------

  static bool MusicEnabled();
  static void SetMusicEnabled(bool value);
  static bool SfxEnabled();
  static void SetSfxEnabled(bool value);
  static bool VibrateEnabled();
  static void SetVibrateEnabled(bool value);
  static float MusicVolume();
  static void SetMusicVolume(float value);
  static float SfxVolume();
  static void SetSfxVolume(float value);

  // ---- typed preference helpers (none flushes) ------------------------------

  // "1" or "0"; read as a decimal integer, true when above 0, and the
  // default for text that is not one.
  static void PrefsSetBool(std::string_view key, bool value);
  static bool PrefsGetBool(std::string_view key, bool defaultValue = false);
  // Decimal text; the default when the text does not parse.
  static void PrefsSetLong(std::string_view key, std::int64_t value);
  static std::int64_t PrefsGetLong(std::string_view key, std::int64_t defaultValue = 0);
  // The shortest text that reads back to the same double; the default when
  // the text does not parse.
  static void PrefsSetDouble(std::string_view key, double value);
  static double PrefsGetDouble(std::string_view key, double defaultValue = 0.0);
  // The vector text "x|y|z".
  static void PrefsSetVector3(std::string_view key, const engine::Vector3& value);
  static engine::Vector3 PrefsGetVector3(std::string_view key);

  // ---- the scrambled form ---------------------------------------------------

  // The entry's name and value are both the cryptor's text; a missing or
  // unreadable entry gives the default.
  static void SecuredPrefsSetInt(std::string_view key, std::int32_t value);
  static std::int32_t SecuredPrefsGetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SecuredPrefsSetLong(std::string_view key, std::int64_t value);
  static std::int64_t SecuredPrefsGetLong(std::string_view key, std::int64_t defaultValue = 0);
  static void SecuredPrefsSetFloat(std::string_view key, float value);
  static float SecuredPrefsGetFloat(std::string_view key, float defaultValue = 0);
  static void SecuredPrefsSetDouble(std::string_view key, double value);
  static double SecuredPrefsGetDouble(std::string_view key, double defaultValue = 0);
  static void SecuredPrefsSetBool(std::string_view key, bool value);
  static bool SecuredPrefsGetBool(std::string_view key, bool defaultValue = false);

  // ---- self-tests (nothing in the game calls them) -------------------------

  static void TestSecuredPrefs();
  static void PerformanceTests();

  static void ResetForTests();

 private:
  static void SetGold(SecuredDouble value);
  static void SetDiamond(SecuredDouble value);
  static void SetXP(SecuredDouble value);
  static void SetLevel(SecuredInt value);
  static void SetCurrentVersion(int value);
  static void SetLaunchCount(int value);
};

}  // namespace Vantle
