// Feeds arbitrary bytes to the data-file reader. Beyond "no crash, no leak,
// no undefined behaviour, no hang", it checks what the reader promises: an
// error leaves no dictionary and points inside the input, and a dictionary it
// accepts is one the writer can write and the reader then reads back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/serializer/NrbfReader.h"
#include "platform/serializer/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const platform::NrbfReadResult read = platform::NrbfReader::ReadDictionary(input);
  if (!read.ok()) {
    if (read.offset > size || !read.dictionary.empty()) std::abort();
    return 0;
  }
  const platform::NrbfWriteResult written = platform::NrbfWriter::WriteDictionary(read.dictionary);
  if (!written.ok()) std::abort();
  const platform::NrbfReadResult again = platform::NrbfReader::ReadDictionary(written.bytes);
  if (!again.ok() || again.dictionary != read.dictionary) std::abort();
  return 0;
}
