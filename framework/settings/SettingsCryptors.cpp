// The cryptors of Vantle::Settings.

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>

#include <bit>
#include <cstring>
#include <random>

#include "engine/core/Debug.h"
#include "framework/settings/Settings.h"

namespace Vantle {
namespace {

// The AES block size, 16 bytes; padding, the iv copies and the length check in StandardCryptor all
// work in this unit.
constexpr std::size_t kBlock = AES_BLOCK_SIZE;

// The text is sized up front because base64_encode_raw writes into it without growing it. Each
// started group of 3 bytes gives 4 characters, so 16 bytes become 24, and empty input gives an
// empty text.
std::string ToBase64(std::span<const std::uint8_t> bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(text.data(), bytes.size(), bytes.data());
  return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  base64_decode_ctx context;
  base64_decode_init(&context);
  // An upper bound, since padding characters carry no data: 24 characters reserve 18 bytes though
  // 16 may come out. The update call stores the real count in length, and the resize below trims
  // to it.
  std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
  std::size_t length = bytes.size();
  // Update rejects characters outside the alphabet; final rejects text that stops in the middle of
  // a group, so a cut-off text yields nothing instead of a shorter value.
  if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data()) ||
      !base64_decode_final(&context)) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// Writes the lowest byte first whatever the byte order of the machine: 0x01020304 becomes 04 03 02
// 01. Callers pass unsigned types, so the shifts bring in no sign bits.
template <class T>
std::vector<std::uint8_t> LittleEndian(T bits) {
  std::vector<std::uint8_t> bytes(sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

// The inverse of LittleEndian. It reads sizeof(T) bytes unchecked, so callers first ask
// DecryptText for at least that many.
template <class T>
T FromLittleEndian(const std::vector<std::uint8_t>& bytes) {
  T bits = 0;
  // The inner cast widens the byte before the shift; as a plain int it could not be shifted by up
  // to 56 bits for a 64-bit value.
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
  return bits;
}

// The cipher calls in the exact shape nettle's mode functions take.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
  aes128_encrypt(static_cast<const aes128_ctx*>(context), length, out, in);
}
// Needs a context prepared by aes128_set_decrypt_key; the encrypting key schedule does not fit
// here.
void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
  aes128_decrypt(static_cast<const aes128_ctx*>(context), length, out, in);
}

}  // namespace

// ---- AbstractCryptor ------------------------------------------------------------

Settings::AbstractCryptor::AbstractCryptor(std::string_view keyText) : Key(keyText.begin(), keyText.end()) {}

// The common end of the typed Encrypt overloads: the subclass scrambles the bytes and Base64 makes
// them storable as text.
std::string Settings::AbstractCryptor::EncryptToText(std::span<const std::uint8_t> bytes) {
  return ToBase64(Encrypt(bytes));
}

// Undoes EncryptToText. Nothing is returned for bad Base64, a refusal by the subclass or fewer
// than need bytes. Longer results pass, and the numeric readers then use just the leading bytes.
std::optional<std::vector<std::uint8_t>> Settings::AbstractCryptor::DecryptText(std::string_view text,
                                                                               std::size_t need) {
  const std::optional<std::vector<std::uint8_t>> scrambled = FromBase64(text);
  if (!scrambled) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> plain = Decrypt(*scrambled);
  if (!plain || plain->size() < need) return std::nullopt;
  return plain;
}

std::string Settings::AbstractCryptor::Encrypt(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return EncryptToText({bytes, text.size()});
}
std::string Settings::AbstractCryptor::Encrypt(std::int32_t value) {
  return EncryptToText(LittleEndian(static_cast<std::uint32_t>(value)));
}
std::string Settings::AbstractCryptor::Encrypt(std::int64_t value) {
  return EncryptToText(LittleEndian(static_cast<std::uint64_t>(value)));
}
// The bit pattern is stored, not a rounded decimal, so the exact float comes back, negative zero
// included.
std::string Settings::AbstractCryptor::Encrypt(float value) {
  return EncryptToText(LittleEndian(std::bit_cast<std::uint32_t>(value)));
}
std::string Settings::AbstractCryptor::Encrypt(double value) {
  return EncryptToText(LittleEndian(std::bit_cast<std::uint64_t>(value)));
}
std::string Settings::AbstractCryptor::Encrypt(bool value) {
  const std::uint8_t byte = value ? 1 : 0;
  return EncryptToText({&byte, 1});
}

std::optional<std::int32_t> Settings::AbstractCryptor::DecryptInt(std::string_view text) {
  const auto bytes = DecryptText(text, 4);
  if (!bytes) return std::nullopt;
  return static_cast<std::int32_t>(FromLittleEndian<std::uint32_t>(*bytes));
}
std::optional<std::int64_t> Settings::AbstractCryptor::DecryptLong(std::string_view text) {
  const auto bytes = DecryptText(text, 8);
  if (!bytes) return std::nullopt;
  return static_cast<std::int64_t>(FromLittleEndian<std::uint64_t>(*bytes));
}
std::optional<float> Settings::AbstractCryptor::DecryptFloat(std::string_view text) {
  const auto bytes = DecryptText(text, 4);
  if (!bytes) return std::nullopt;
  return std::bit_cast<float>(FromLittleEndian<std::uint32_t>(*bytes));
}
std::optional<double> Settings::AbstractCryptor::DecryptDouble(std::string_view text) {
  const auto bytes = DecryptText(text, 8);
  if (!bytes) return std::nullopt;
  return std::bit_cast<double>(FromLittleEndian<std::uint64_t>(*bytes));
}
// Encrypt writes 1 or 0, but a first byte of any other nonzero value also reads as true.
std::optional<bool> Settings::AbstractCryptor::DecryptBool(std::string_view text) {
  const auto bytes = DecryptText(text, 1);
  if (!bytes) return std::nullopt;
  return (*bytes)[0] != 0;
}

// ---- SimpleCryptor ---------------------------------------------------------------

std::vector<std::uint8_t> Settings::SimpleCryptor::Encrypt(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  // Without this return the modulo below would divide by zero; an empty key leaves the bytes as
  // they are.
  if (Key.empty()) return out;
  // The key repeats along the data: with a 3-byte key, byte 4 is combined with Key[1].
  for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= Key[i % Key.size()];
  return out;
}

// XOR with the same key undoes itself, so decrypting is encrypting again. It never refuses input,
// and a wrong key gives wrong bytes rather than nothing.
std::optional<std::vector<std::uint8_t>> Settings::SimpleCryptor::Decrypt(std::span<const std::uint8_t> bytes) {
  return Encrypt(bytes);
}

// ---- StandardCryptor -------------------------------------------------------------

Settings::StandardCryptor::StandardCryptor(std::string_view keyText) : AbstractCryptor(keyText) {
  provider.key = Key;
  std::random_device source;
  // Filled once per instance; Encrypt and Decrypt both start from this iv, so an instance can read
  // back what it wrote.
  for (std::uint8_t& byte : provider.iv) byte = static_cast<std::uint8_t>(source());
  // A wrong key length is only logged here. The object still exists, but its Encrypt then gives no
  // bytes and its Decrypt gives nothing.
  if (provider.key.size() != AES128_KEY_SIZE) {
    engine::Debug::LogError("Settings.StandardCryptor: an AES-128 key has 16 bytes");
  }
}

std::vector<std::uint8_t> Settings::StandardCryptor::Encrypt(std::span<const std::uint8_t> bytes) {
  if (provider.key.size() != AES128_KEY_SIZE) return {};
  // PKCS#7: 1 to 16 bytes, each holding the count.
  const std::size_t pad = kBlock - bytes.size() % kBlock;
  std::vector<std::uint8_t> plain(bytes.begin(), bytes.end());
  plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
  aes128_ctx context;
  aes128_set_encrypt_key(&context, provider.key.data());
  std::uint8_t iv[kBlock];
  std::memcpy(iv, provider.iv, kBlock);  // the mode advances its copy
  std::vector<std::uint8_t> out(plain.size());
  cbc_encrypt(&context, &EncryptBlocks, kBlock, iv, plain.size(), out.data(), plain.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> Settings::StandardCryptor::Decrypt(std::span<const std::uint8_t> bytes) {
  // Ciphertext is at least one whole block because of the padding, so empty or uneven input is
  // refused before it reaches the cipher.
  if (provider.key.size() != AES128_KEY_SIZE || bytes.empty() || bytes.size() % kBlock != 0) return std::nullopt;
  aes128_ctx context;
  aes128_set_decrypt_key(&context, provider.key.data());
  std::uint8_t iv[kBlock];
  std::memcpy(iv, provider.iv, kBlock);
  std::vector<std::uint8_t> out(bytes.size());
  cbc_decrypt(&context, &DecryptBlocks, kBlock, iv, bytes.size(), out.data(), bytes.data());
  const std::uint8_t pad = out.back();
  // The range check must precede the loop: with pad at most 16 and at least 16 bytes of output,
  // out.size() - pad cannot wrap around.
  if (pad == 0 || pad > kBlock) return std::nullopt;
  for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
    if (out[i] != pad) return std::nullopt;
  }
  // If the padding fills the only block, the result is an empty vector, which is a success and
  // differs from nothing.
  out.resize(out.size() - pad);
  return out;
}

}  // namespace Vantle
