#pragma once
// ISerializer<T>: turns a storage's object into the bytes of its file and
// back. Failures are results, never exceptions.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SerializeResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

template <class T>
struct DeserializeResult {
  enum class Status {
    Ok,
    OtherType,  // the bytes hold a well-formed object of another type
    Failed,     // the bytes are damaged or not in the serializer's form
  };
  Status status = Status::Failed;
  T value{};
  std::string error;  // why it failed
  std::string where;  // where in the bytes, when known

  static DeserializeResult Fail(std::string message, std::string at = {}) {
    DeserializeResult result;
    result.error = std::move(message);
    result.where = std::move(at);
    return result;
  }
};

template <class T>
class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual SerializeResult Serialize(const T& data) const = 0;
  virtual DeserializeResult<T> Deserialize(std::span<const std::uint8_t> bytes) const = 0;
};
