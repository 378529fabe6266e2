#pragma once
// Writes "(a, b, c)" with C-locale shortest round-trip numbers, for the
// stream operators of the value types (logs and test failure messages).

#include <initializer_list>
#include <iosfwd>

namespace engine::detail {

void WriteComponents(std::ostream& os, std::initializer_list<float> values);
void WriteComponents(std::ostream& os, std::initializer_list<int> values);

}  // namespace engine::detail
