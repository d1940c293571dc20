#pragma once
// The lines PlatformBridgeDriver prints, split into a label ("op askAd",
// "state failure") and key=value fields.
#include <map>
#include <string>
#include <vector>

#include "HexText.h"

class DriverTranscript {
public:
    struct Line {
        std::string label;
        std::map<std::string, std::string> fields;
    };

    explicit DriverTranscript(const std::string& output);

    // The n-th line (0-based) with this label, or null.
    const Line* find(const std::string& label, size_t occurrence = 0) const;
    // A field of that line; "<missing>" when the line or field is absent.
    std::string field(const std::string& label, const std::string& key, size_t occurrence = 0) const;
    int number(const std::string& label, const std::string& key, size_t occurrence = 0) const;
    bool finished() const { return finished_; }

private:
    std::vector<Line> lines_;
    bool finished_ = false;
};

// The driver's form of UTF-16 code units: "0068,0074,...".
std::string codeUnitList(const std::u16string& units);
