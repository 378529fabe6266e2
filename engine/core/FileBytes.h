#pragma once
// Reads a whole file that a program was asked to open (an asset, a picture
// named on the command line, a shader source) without ever blocking or
// reading without bound: a folder, a FIFO or a device is refused at once,
// and so is a file larger than the caller's limit, before any of it is read.
// Every refusal says why, in words a player can act on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileBytes {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success: "is a folder", "does not exist", ...

  bool ok() const { return error.empty(); }
};

// The file's bytes, or the reason they could not be had (without the path,
// so callers can phrase the line: "<path> is a folder").
FileBytes ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace engine
