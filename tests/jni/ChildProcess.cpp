/*
 * Runs shell commands through popen with stderr merged into stdout, and quotes arguments so that
 * the shell takes them literally.
 */
#include "ChildProcess.h"

#include <sys/wait.h>

#include <cstdio>

ChildResult runCommand(const std::string& command) {
    ChildResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A child ended by a signal has no exit code and reports -1, as a failed popen does.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A quote inside the text closes the string, adds an escaped quote and reopens it: it's
        // becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
