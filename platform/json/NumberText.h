#pragma once
// Number text of the JSON writer: invariant, never the locale's.

#include <cstdint>
#include <string>

namespace json {

// General format with up to 15 significant digits, "E" exponents ("1E+20", "1.5E-05"), and ".0"
// appended when the text holds neither a decimal point nor an exponent ("1.0", "100000.0"). Not a
// number and the infinities have no JSON form: empty.
std::string DoubleText(double value);
std::string IntegerText(int64_t value);
// The nearest float to a double, an infinity beyond the float range (as the runtime narrows).
float NarrowToFloat(double value);
std::string IntegerText(uint64_t value);

}  // namespace json
