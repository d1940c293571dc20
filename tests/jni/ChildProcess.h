#pragma once
// Runs a shell command and hands back everything it printed.
#include <string>

struct ChildResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr, interleaved
};

ChildResult runCommand(const std::string& command);

// Wraps `text` in single quotes for the shell.
std::string shellQuote(const std::string& text);
