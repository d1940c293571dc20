#pragma once
// One value of an XML property list: a dictionary, an array or a scalar.
// Plain value type; trees are built by PlistReader.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Dict, Array, String, Integer, Real, Boolean, Date, Data };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() : type_(Type::String) {}
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    static PlistValue makeString(std::string text);
    static PlistValue makeDate(std::string text);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Scalar reads. Numbers convert between integer and real; a boolean reads
    // as 0/1; other types give the fallback.
    const std::string& asString() const { return text_; }
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    const std::vector<uint8_t>& asData() const { return bytes_; }

    // Containers. find() returns null for a missing key or a non-dictionary.
    const Dict& dict() const { return dict_; }
    Dict& dict() { return dict_; }
    const Array& array() const { return array_; }
    Array& array() { return array_; }
    const PlistValue* find(const std::string& key) const;

private:
    explicit PlistValue(Type type) : type_(type) {}
    bool holdsNumber() const;  // integer, real or boolean

    Type type_;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::vector<uint8_t> bytes_;
    Dict dict_;
    Array array_;
};

}  // namespace engine
