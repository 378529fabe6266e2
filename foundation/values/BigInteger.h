#pragma once
// The arbitrary-precision signed integer of the library (evented values,
// increments, short number texts): Boost.Multiprecision's cpp_int, header
// only.

#include <boost/multiprecision/cpp_int.hpp>

namespace TarsinExtra {

using BigInteger = boost::multiprecision::cpp_int;

}  // namespace TarsinExtra
