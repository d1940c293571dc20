#pragma once
// One argument or result of a call into the host: nothing (a void method),
// an int, a string, or a null string (a Java method may return null).
#include <string>

namespace engine {

struct HostValue {
    enum class Kind { Void, Int, String, Null };

    Kind kind = Kind::Void;
    int intValue = 0;
    std::string text;

    static HostValue none() { return HostValue{}; }
    static HostValue fromInt(int value) { return HostValue{Kind::Int, value, {}}; }
    static HostValue fromString(std::string value) { return HostValue{Kind::String, 0, std::move(value)}; }
    static HostValue nullString() { return HostValue{Kind::Null, 0, {}}; }

    bool operator==(const HostValue& other) const {
        return kind == other.kind && intValue == other.intValue && text == other.text;
    }
};

}  // namespace engine
