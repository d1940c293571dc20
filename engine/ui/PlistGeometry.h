#pragma once
// Reads the geometry strings of frame lists: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}". Strict: anything else is refused.
#include <string>

#include "engine/base/Rect.h"

namespace engine {

bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
