/*
 * Serves progress from the data storage, and switches, launch counters and scrambled values from
 * the preference store, with one process-wide state behind the static methods. Progress setters
 * write to the storage and, except for taps, then raise an event. XP, level, taps and the
 * vibration switch are cached on first read, so their setters update cache and store together; a
 * change made past those setters goes unseen until the state is reset. Initialize has to run
 * before the first-launch and update checks, which rely on the version it remembers. The scrambled
 * entries need a key that is looked up once, on first use.
 */
#include "framework/settings/Settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/logging/Logger.h"
#include "foundation/text/TextFormat.h"
#include "foundation/text/VectorText.h"
#include "framework/settings/CryptorSettings.h"
#include "framework/storage/AbstractDataStorage.h"

namespace Vantle {
namespace {

// An empty optional means "not read yet", which keeps a stored 0 or false apart from a missing
// cache entry.
struct State {
  int previousVersion = 0;
  std::optional<SecuredInt> level;
  std::optional<SecuredDouble> xp;
  std::optional<std::int64_t> taps;
  std::optional<bool> vibrateEnabled;
  bool keyLoaded = false;
  std::string key;
  std::unique_ptr<Settings::AbstractCryptor> cryptor;
};

State& S() {
  static State state;
  return state;
}

void Dispatch(EventType type) { EventDispatcher::Instance().Dispatch(type, {}); }

// The amount to add or spend: its value rounded to a whole number (halves to
// even), or nothing when the value is not above 0 (zero, negative, NaN).
std::optional<double> WholeAmount(SecuredDouble amount) {
  const double value = amount.Value();
  // Negated on purpose: comparisons with NaN are false, so a test for value <= 0 would let NaN
  // through.
  if (!(value > 0)) return std::nullopt;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. An amount of 0.4 gives 0, so the
  // callers still store the unchanged balance and raise the event.
  return std::nearbyint(value);
}

// The whole text as one number in the C locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string Decimal(std::int64_t value) {
  // The longest 64-bit value, the lowest one, takes 20 characters with its sign, so the conversion
  // cannot run out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string RoundTrip(double value) { return TarsinExtra::TextFormat::ToString(value, "R"); }

// Narrower than ASCII as a whole: control characters and 0x7F are refused too.
bool IsAsciiKey(std::string_view key) {
  if (key.size() != 16) return false;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  }
  return true;
}

void LoadKey() {
  State& s = S();
  if (s.keyLoaded) return;
  // Set before the checks, so a failed attempt counts as well: the error is logged once and the
  // form stays off until ResetForTests.
  s.keyLoaded = true;
  const CryptorSettings* settings = CryptorSettings::Instance();
  if (!settings) {
    Logger::Error<Settings>("The scrambled preference form is off: the asset {0} is missing",
                            CryptorSettings::AssetName);
    return;
  }
  if (!IsAsciiKey(settings->key)) {
    Logger::Error<Settings>("The scrambled preference form is off: the key in {0} is not 16 ASCII characters",
                            CryptorSettings::AssetName);
    return;
  }
  s.key = settings->key;
  s.cryptor = std::make_unique<Settings::SimpleCryptor>(s.key);
}

}  // namespace

// ---- cryptor access -----------------------------------------------------------

const std::string& Settings::Key() {
  LoadKey();
  return S().key;
}

// The state owns the cryptor: callers must not delete it, and ResetForTests leaves earlier
// pointers dangling.
Settings::AbstractCryptor* Settings::Cryptor() {
  LoadKey();
  return S().cryptor.get();
}

// ---- currencies and progress -----------------------------------------------

IGameSettings& Settings::DataStorage() { return BinaryDataStorage::Instance(); }

SecuredDouble Settings::Gold() { return DataStorage().Gold(); }

void Settings::SetGold(SecuredDouble value) {
  // Stored before the event is raised, so a handler that reads Gold() gets the new balance.
  DataStorage().SetGold(value);
  Dispatch(EventType::GoldChanged);
}

void Settings::AddGold(SecuredDouble amount) {
  if (const std::optional<double> whole = WholeAmount(amount)) SetGold(Gold().Value() + *whole);
}

void Settings::SpendGold(SecuredDouble amount) {
  // With 10 held, spending 12.5 rounds to 12 and leaves -2; a caller that must not go below 0 has
  // to check the balance first.
  if (const std::optional<double> whole = WholeAmount(amount)) SetGold(Gold().Value() - *whole);
}

SecuredDouble Settings::Diamond() { return DataStorage().Diamond(); }

void Settings::SetDiamond(SecuredDouble value) {
  DataStorage().SetDiamond(value);
  Dispatch(EventType::DiamondChanged);
}

void Settings::AddDiamond(SecuredDouble amount) {
  if (const std::optional<double> whole = WholeAmount(amount)) SetDiamond(Diamond().Value() + *whole);
}

void Settings::SpendDiamond(SecuredDouble amount) {
  if (const std::optional<double> whole = WholeAmount(amount)) SetDiamond(Diamond().Value() - *whole);
}

SecuredDouble Settings::XP() {
  State& s = S();
  if (!s.xp) s.xp = DataStorage().XP();
  return *s.xp;
}

void Settings::SetXP(SecuredDouble value) {
  DataStorage().SetXP(value);
  // The cache has to follow the storage before the event goes out, or a handler calling XP() would
  // still get the old number.
  S().xp = value;
  Dispatch(EventType::XpChanged);
}

void Settings::AddXp(SecuredDouble amount) {
  if (const std::optional<double> whole = WholeAmount(amount)) SetXP(XP().Value() + *whole);
}

void Settings::Reset() { SetXP(0.0); }

SecuredInt Settings::Level() {
  State& s = S();
  if (!s.level) s.level = DataStorage().Level();
  return *s.level;
}

void Settings::SetLevel(SecuredInt value) {
  DataStorage().SetLevel(value);
  S().level = value;
  Dispatch(EventType::LevelChanged);
}

// The sum is a new SecuredInt, so the level is masked again under the current static key.
void Settings::LevelUp() { SetLevel(Level() + SecuredInt(1)); }

std::int64_t Settings::Taps() {
  State& s = S();
  // Cached as a plain integer, unlike level and XP; SetTaps masks it again for the storage.
  if (!s.taps) s.taps = DataStorage().Taps().Value();
  return *s.taps;
}

void Settings::SetTaps(std::int64_t value) {
  S().taps = value;
  DataStorage().SetTaps(SecuredLong(value));
}

// ---- start-up and version ---------------------------------------------------

void Settings::Initialize() {
  // Has to come before the next line overwrites the stored version; otherwise previous and current
  // would match and GameUpdated could not be true. A second call in the same run has that very
  // effect and counts another launch.
  S().previousVersion = CurrentVersion();
  SetCurrentVersion(VersionCode());
  const int launches = LaunchCount();
  // Stays at the highest int once reached, since signed overflow is undefined.
  SetLaunchCount(launches < std::numeric_limits<int>::max() ? launches + 1 : launches);
  engine::PlayerPrefs::Save();
}

// The default of -1 marks a store without a version, which is what GameFirstLaunch looks for after
// Initialize.
int Settings::CurrentVersion() { return engine::PlayerPrefs::GetInt(KeyCurrentVersion, -1); }
void Settings::SetCurrentVersion(int value) { engine::PlayerPrefs::SetInt(KeyCurrentVersion, value); }
int Settings::LaunchCount() { return engine::PlayerPrefs::GetInt(KeyGameLaunchCount, 0); }
void Settings::SetLaunchCount(int value) { engine::PlayerPrefs::SetInt(KeyGameLaunchCount, value); }
int Settings::PreviousVersion() { return S().previousVersion; }
bool Settings::GameFirstLaunch() { return PreviousVersion() < 0; }
// With 41 stored and a version code of 42, Initialize leaves previous 41 and current 42, so this
// is true. A previous version of -1 or 0 gives false.
bool Settings::GameUpdated() { return PreviousVersion() > 0 && PreviousVersion() != CurrentVersion(); }
int Settings::VersionCode() { return engine::Application::State().versionCode; }
std::string Settings::VersionName() { return engine::Application::version(); }
std::string Settings::VersionString() {
  return TarsinExtra::TextFormat::Format("{0}-{1}", VersionName(), VersionCode());
}

// ---- switches -------------------------------------------------------------------

bool Settings::MusicEnabled() { return PrefsGetBool(KeyMusicEnabled, true); }
void Settings::SetMusicEnabled(bool value) { PrefsSetBool(KeyMusicEnabled, value); }
bool Settings::SfxEnabled() { return PrefsGetBool(KeySfxEnabled, true); }
void Settings::SetSfxEnabled(bool value) { PrefsSetBool(KeySfxEnabled, value); }

// Cached, unlike the music and sound switches, so a direct PrefsSetBool on this key goes unseen
// once the switch has been read.
bool Settings::VibrateEnabled() {
  State& s = S();
  if (!s.vibrateEnabled) s.vibrateEnabled = PrefsGetBool(KeyVibrateEnabled, true);
  return *s.vibrateEnabled;
}

void Settings::SetVibrateEnabled(bool value) {
  S().vibrateEnabled = value;
  PrefsSetBool(KeyVibrateEnabled, value);
}

float Settings::MusicVolume() { return engine::PlayerPrefs::GetFloat(KeyMusicVolume, 1.0f); }
void Settings::SetMusicVolume(float value) { engine::PlayerPrefs::SetFloat(KeyMusicVolume, value); }
float Settings::SfxVolume() { return engine::PlayerPrefs::GetFloat(KeySfxVolume, 1.0f); }
void Settings::SetSfxVolume(float value) { engine::PlayerPrefs::SetFloat(KeySfxVolume, value); }

// ---- typed preference helpers -------------------------------------------------

void Settings::PrefsSetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetString(key, value ? "1" : "0"); }

bool Settings::PrefsGetBool(std::string_view key, bool defaultValue) {
  // The default is passed as text too, so a missing entry takes the same path as a stored one. "2"
  // reads as true, "-1" as false, and "true" does not parse and gives the default.
  const std::string text = engine::PlayerPrefs::GetString(key, defaultValue ? "1" : "0");
  const std::optional<std::int32_t> number = ParseNumber<std::int32_t>(text);
  return number ? *number > 0 : defaultValue;
}

void Settings::PrefsSetLong(std::string_view key, std::int64_t value) {
  engine::PlayerPrefs::SetString(key, Decimal(value));
}

std::int64_t Settings::PrefsGetLong(std::string_view key, std::int64_t defaultValue) {
  // The whole text must be one number in range: "12x" or a value beyond 64 bits gives the default.
  return ParseNumber<std::int64_t>(engine::PlayerPrefs::GetString(key, Decimal(defaultValue))).value_or(defaultValue);
}

void Settings::PrefsSetDouble(std::string_view key, double value) {
  engine::PlayerPrefs::SetString(key, RoundTrip(value));
}

double Settings::PrefsGetDouble(std::string_view key, double defaultValue) {
  // Parsing ignores the locale, so "1,5" stops at the comma and gives the default instead of 1.
  return ParseNumber<double>(engine::PlayerPrefs::GetString(key, RoundTrip(defaultValue))).value_or(defaultValue);
}

void Settings::PrefsSetVector3(std::string_view key, const engine::Vector3& value) {
  engine::PlayerPrefs::SetString(key, Extensions::ToSerializeString(value));
}

engine::Vector3 Settings::PrefsGetVector3(std::string_view key) {
  return Extensions::ToVector3(engine::PlayerPrefs::GetString(key, ""));
}

// ---- the scrambled form -------------------------------------------------------

namespace {

// T picks the Encrypt overload and so the number of bytes stored. The name is encrypted as well,
// and reads find the entry by encrypting it again, so the cryptor must give the same text for the
// same input on each run; SimpleCryptor's repeating XOR does.
template <class T>
void SecuredSet(std::string_view key, T value) {
  if (Settings::AbstractCryptor* cryptor = Settings::Cryptor()) {
    engine::PlayerPrefs::SetString(cryptor->Encrypt(key), cryptor->Encrypt(value));
  }
}

// The entry's text, empty when missing or when the form is off.
std::string SecuredText(std::string_view key) {
  Settings::AbstractCryptor* cryptor = Settings::Cryptor();
  return cryptor ? engine::PlayerPrefs::GetString(cryptor->Encrypt(key), "") : std::string();
}

}  // namespace

void Settings::SecuredPrefsSetInt(std::string_view key, std::int32_t value) { SecuredSet(key, value); }
std::int32_t Settings::SecuredPrefsGetInt(std::string_view key, std::int32_t defaultValue) {
  const std::string text = SecuredText(key);
  // Cryptor() needs no null check: with the form off, SecuredText returns empty text and the
  // default is chosen before the pointer is used.
  return text.empty() ? defaultValue : Cryptor()->DecryptInt(text).value_or(defaultValue);
}

void Settings::SecuredPrefsSetLong(std::string_view key, std::int64_t value) { SecuredSet(key, value); }
// Entries carry no mark of their type, so read them as they were written: the 4 bytes of an int
// are too few for a long and give the default.
std::int64_t Settings::SecuredPrefsGetLong(std::string_view key, std::int64_t defaultValue) {
  const std::string text = SecuredText(key);
  return text.empty() ? defaultValue : Cryptor()->DecryptLong(text).value_or(defaultValue);
}

void Settings::SecuredPrefsSetFloat(std::string_view key, float value) { SecuredSet(key, value); }
float Settings::SecuredPrefsGetFloat(std::string_view key, float defaultValue) {
  const std::string text = SecuredText(key);
  return text.empty() ? defaultValue : Cryptor()->DecryptFloat(text).value_or(defaultValue);
}

void Settings::SecuredPrefsSetDouble(std::string_view key, double value) { SecuredSet(key, value); }
double Settings::SecuredPrefsGetDouble(std::string_view key, double defaultValue) {
  const std::string text = SecuredText(key);
  return text.empty() ? defaultValue : Cryptor()->DecryptDouble(text).value_or(defaultValue);
}

void Settings::SecuredPrefsSetBool(std::string_view key, bool value) { SecuredSet(key, value); }
bool Settings::SecuredPrefsGetBool(std::string_view key, bool defaultValue) {
  const std::string text = SecuredText(key);
  return text.empty() ? defaultValue : Cryptor()->DecryptBool(text).value_or(defaultValue);
}

void Settings::ResetForTests() {
  // Replacing the state drops the caches, destroys the cryptor and lets LoadKey try again.
  // Preference entries and the static keys of the masked numbers are not touched by this line.
  S() = State{};
  BinaryDataStorage::ResetForTests();
}

}  // namespace Vantle
