#pragma once
// A byte scrambler applied before the save class: every byte is XOR-ed with
// one fixed mask, so encoding and decoding are the same operation and the
// length never changes. It only keeps the saved text from being read at a
// glance; it is not encryption.
#include <string>

class simpleEncode {
public:
    static constexpr unsigned char kScrambleMask = 0x5A;

    std::string SimEncode(const std::string& text) const;
    std::string SimDecode(const std::string& text) const;
};

std::string simple_encode(const std::string& text);
std::string simple_decode(const std::string& text);
