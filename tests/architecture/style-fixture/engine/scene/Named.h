#pragma once
// Three members against the convention, one by it; a string and a comment
// that look like members are not members: "_text", m_text.
#include <string>

class Named {
    int count_ = 0;
    int _prefixed = 0;
    int m_hungarian = 0;
    std::string label_ = "_not_a_member";
    int m_second = 0;
};
