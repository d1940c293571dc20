#include "JvmTools.h"

#include <unistd.h>

#include <cstdlib>

#include "ChildProcess.h"

namespace {
bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }
}  // namespace

std::string jdkTool(const std::string& tool) {
    const std::string debian = std::string(ORCHARDPOP_JDK_BIN_DIR) + "/" + tool;
    if (isExecutable(debian)) {
        return debian;
    }
    if (const char* home = std::getenv("JAVA_HOME")) {
        const std::string fromHome = std::string(home) + "/bin/" + tool;
        if (isExecutable(fromHome)) {
            return fromHome;
        }
    }
    return tool;
}

std::string sanitizerEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
    const ChildResult runtime = runCommand("gcc -print-file-name=libasan.so");
    const std::string path = runtime.output.substr(0, runtime.output.find('\n'));
    // No leak check inside the JVM: LeakSanitizer's tracer crashes on the
    // JVM's guard pages ("LeakSanitizer has encountered a fatal error", seen
    // with OpenJDK 17 on `java -version` alone), so no suppression can help.
    // The test programs around it are still checked.
    return "LD_PRELOAD=" + shellQuote(path) + " ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
#else
    return "";
#endif
}
