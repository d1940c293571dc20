#pragma once
// Command line of the analytics receiver.
#include <string>

struct ReceiverOptions {
    std::string host = "127.0.0.1";
    int port = 8787;       // 0 = any free port
    std::string portFile;  // where to write the port actually bound
    std::string outFile = "analytics-reports.jsonl";
    std::string signingKey;  // default: as the game client (AnalyticsSettings)
    std::string separator;   // default: as the game client
    // How to answer accepted reports (tests use the last three).
    std::string answer = "0";
    int status = 200;
    int delayMs = 0;
    bool silent = false;  // read the report, then never answer

    // Parses argv; on a bad or unknown argument returns false with `error`.
    static bool parse(int argc, char** argv, ReceiverOptions& options, std::string& error);
    static const char* usage();
};
