#pragma once
// The arbitrary-precision signed integer of the library (evented values,
// increments, short number texts): Boost.Multiprecision's cpp_int, header
// only.

// GCC 12 false positive (-Wrestrict in libstdc++'s string assign, PR 105329) in Boost's own str().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop

namespace TarsinExtra {

using BigInteger = boost::multiprecision::cpp_int;

}  // namespace TarsinExtra
