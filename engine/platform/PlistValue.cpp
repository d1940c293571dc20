/*
 * Builds scalar property list values and reads them back with conversion. The numeric and boolean
 * makers fill the integer, real and text members together, so a later read only picks the member
 * it needs and converts nothing. The numeric reads go by the type tag, so a string such as "12"
 * gives the fallback and is not parsed.
 */
#include "engine/platform/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value(Type::String);
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeDate(std::string text) {
    PlistValue value(Type::Date);
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue value(Type::Data);
    value.bytes_ = std::move(bytes);
    return value;
}

PlistValue PlistValue::makeInteger(int64_t number) {
    PlistValue value(Type::Integer);
    value.integer_ = number;
    value.real_ = static_cast<double>(number);
    value.text_ = std::to_string(number);
    return value;
}

namespace {

// Truncates towards zero; values beyond the integer range saturate and NaN
// reads as 0 (a plain cast of those is undefined).
int64_t truncatedInteger(double number) {
    if (std::isnan(number)) return 0;
    // 2^63 is exact as a double but the largest int64_t, 2^63 - 1, is not, hence >= here and <
    // below: -2^63 itself is in range and reaches the cast.
    if (number >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (number < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(number);
}

// The shortest decimal text that reads back as the same double.
std::string shortestText(double number) {
    char buffer[32];
    // 0.1 reads back at 15 digits and stays "0.1"; 0.1 + 0.2 needs 17 and gives
    // "0.30000000000000004". 17 digits are enough for every finite double. NaN equals nothing, so
    // it takes all three passes and keeps the last text.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
        if (std::strtod(buffer, nullptr) == number) break;
    }
    return buffer;
}

}  // namespace

PlistValue PlistValue::makeReal(double number) {
    PlistValue value(Type::Real);
    value.real_ = number;
    value.integer_ = truncatedInteger(number);
    value.text_ = shortestText(number);
    return value;
}

PlistValue PlistValue::makeBoolean(bool flag) {
    PlistValue value(Type::Boolean);
    value.integer_ = flag ? 1 : 0;
    value.real_ = flag ? 1.0 : 0.0;
    value.text_ = flag ? "true" : "false";
    return value;
}

bool PlistValue::holdsNumber() const { return type_ == Type::Integer || type_ == Type::Real || type_ == Type::Boolean; }

int64_t PlistValue::asInteger(int64_t fallback) const { return holdsNumber() ? integer_ : fallback; }

double PlistValue::asReal(double fallback) const { return holdsNumber() ? real_ : fallback; }

bool PlistValue::asBool(bool fallback) const {
    if (!holdsNumber()) return fallback;
    // A real is tested on its own value: 0.5 has integer_ 0 and would otherwise read as false.
    return type_ == Type::Real ? real_ != 0.0 : integer_ != 0;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) {
        return nullptr;
    }
    // The result points into this value's own map, so it is good only while that entry and this
    // value exist.
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

}  // namespace engine
