/*
 * Parses the driver's printed text once, in the constructor, into labelled lines that the lookups
 * then scan by label and occurrence. Lines of an unknown kind are dropped, so logs and JVM
 * messages may be mixed into the output. number() relies on field(), which relies on find().
 */
#include "DriverTranscript.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

DriverTranscript::DriverTranscript(const std::string& output) {
    std::istringstream in(output);
    std::string text;
    while (std::getline(in, text)) {
        if (text == "done") {
            finished_ = true;
            continue;
        }
        std::istringstream words(text);
        std::string kind;
        std::string name;
        if (!(words >> kind >> name) ||
            (kind != "op" && kind != "state" && kind != "lookup" && kind != "native-thread" && kind != "repeated")) {
            continue;
        }
        Line line{kind + " " + name, {}};
        std::string word;
        while (words >> word) {
            // The value starts after the first '=', so later ones stay part of it. A repeated key
            // keeps its last value.
            const size_t equals = word.find('=');
            if (equals == std::string::npos) {
                // Host calls carry spaces: "calls=openUrl (Ljava/lang/String;)V 0068,..."
                auto last = line.fields.find("calls");
                // The word is joined to calls even if another field came in between; before calls
                // has appeared it is dropped.
                if (last != line.fields.end()) {
                    last->second += " " + word;
                }
                continue;
            }
            line.fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
        lines_.push_back(std::move(line));
    }
}

const DriverTranscript::Line* DriverTranscript::find(const std::string& label, size_t occurrence) const {
    for (const Line& line : lines_) {
        // The count goes down on matching labels alone: 2 passes over two matches and returns the
        // third.
        if (line.label == label && occurrence-- == 0) {
            return &line;
        }
    }
    return nullptr;
}

std::string DriverTranscript::field(const std::string& label, const std::string& key, size_t occurrence) const {
    const Line* line = find(label, occurrence);
    if (!line) {
        return "<missing>";
    }
    auto it = line->fields.find(key);
    return it == line->fields.end() ? "<missing>" : it->second;
}

int DriverTranscript::number(const std::string& label, const std::string& key, size_t occurrence) const {
    // An absent field reads as 0, because atoi finds no digits in "<missing>".
    return std::atoi(field(label, key, occurrence).c_str());
}

std::string codeUnitList(const std::u16string& units) {
    std::string out;
    char digits[6];
    for (char16_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(unit));
        out += (out.empty() ? "" : ",") + std::string(digits);
    }
    return out;
}
