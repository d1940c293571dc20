#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects engine log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};
