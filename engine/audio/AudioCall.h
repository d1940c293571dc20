#pragma once
// One call the null audio backend saw: the operation's name, the file it
// named (or "") and its number (a volume, or 1/0 for the music's loop flag).
#include <string>

namespace engine {

struct AudioCall {
    std::string name;
    std::string file;
    float value = 0.0f;

    bool operator==(const AudioCall& other) const {
        return name == other.name && file == other.file && value == other.value;
    }
};

}  // namespace engine
