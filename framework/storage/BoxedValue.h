#pragma once
// BoxedValue: one value of a storage dictionary from text keys to objects,
// tagged by its type: null, bool, 32- and 64-bit integers, float, double,
// text, colour, 2- and 3-vectors, the four masked numbers, or a persistent
// record.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredFloat.h"
#include "framework/secured/SecuredInt.h"
#include "framework/secured/SecuredLong.h"
#include "framework/storage/DataPersistent.h"
#include "framework/storage/OrderedDictionary.h"

using BoxedValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, engine::Color,
                 engine::Vector2, engine::Vector3, SecuredInt, SecuredLong, SecuredFloat, SecuredDouble,
                 std::shared_ptr<AbstractPersistentData>>;

// The dictionary the persistent storages keep.
using ObjectDictionary = OrderedDictionary<std::string, BoxedValue>;

namespace Boxed {

// The value's type name ("Int32", "SecuredDouble", ...); empty for null.
std::string TypeName(const BoxedValue& value);
// The value's text: numbers in their round-trip form, bools "True"/"False".
std::string Text(const BoxedValue& value);
// Same type and same bits (so a NaN equals itself and 0 differs from -0);
// records compare by key and masked bits, persistent records by identity.
bool SameBits(const BoxedValue& a, const BoxedValue& b);

}  // namespace Boxed
