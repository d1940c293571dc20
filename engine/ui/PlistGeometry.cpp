/*
 * Turns point, size and rectangle strings into geometry values. Each parse function walks a Cursor
 * over the text in a chain of short-circuit tests, so the first mismatch ends the work, and then
 * demands that nothing is left. Results gather in a local value and reach the caller's variable
 * last, so a refused string leaves it untouched.
 */
#include "engine/ui/PlistGeometry.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Keeps a bare pointer into the string, so the text must outlive the cursor and stay unchanged.
class Cursor {
public:
    explicit Cursor(const std::string& text) : p_(text.c_str()) {}

    bool expect(char c) {
        skipSpaces();
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    bool number(float& out) {
        skipSpaces();
        char* end = nullptr;
        double value = std::strtod(p_, &end);
        // strtod also accepts words such as inf and nan; the finite test refuses them.
        if (end == p_ || !std::isfinite(value)) return false;
        p_ = end;
        out = static_cast<float>(value);
        return true;
    }
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool atEnd() {
        skipSpaces();
        return *p_ == '\0';
    }

private:
    void skipSpaces() {
        while (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r') ++p_;
    }
    const char* p_;
};

}  // namespace

bool parsePlistPoint(const std::string& text, Vec2& out) {
    Cursor cursor(text);
    Vec2 value;
    if (!cursor.pair(value.x, value.y) || !cursor.atEnd()) return false;
    out = value;
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    Cursor cursor(text);
    Size value;
    if (!cursor.pair(value.width, value.height) || !cursor.atEnd()) return false;
    if (value.width < 0 || value.height < 0) return false;
    out = value;
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    Cursor cursor(text);
    Rect value;
    // In "{{2,4},{30,20}}" the first pair fills the origin (2, 4), the second the size 30 x 20.
    if (!cursor.expect('{') || !cursor.pair(value.origin.x, value.origin.y) || !cursor.expect(',') ||
        !cursor.pair(value.size.width, value.size.height) || !cursor.expect('}') || !cursor.atEnd()) {
        return false;
    }
    if (value.size.width < 0 || value.size.height < 0) return false;
    out = value;
    return true;
}

}  // namespace engine
