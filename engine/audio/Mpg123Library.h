#pragma once
// The libmpg123 functions the MP3 decoder calls, looked up at run time (see
// RuntimeLibrary.h). <mpg123.h> provides the types and constants only; the
// feed functions used here take no file offsets, so the library's large-file
// variants do not matter.
#include <mpg123.h>

#include <string>

namespace engine {

class RuntimeLibrary;

struct Mpg123Library {
    static constexpr const char* kDefaultFile = "libmpg123.so.0";
    static constexpr const char* kFileVariable = "ORCHARDPOP_LIBMPG123";

    // Null with the reason (naming the file) when it cannot be used.
    static const Mpg123Library* load(std::string& error);
    // Also initialises the library (needed once by versions before 1.27).
    static bool resolveAll(RuntimeLibrary& library, Mpg123Library& table, std::string& error);

    decltype(&::mpg123_new) newHandle = nullptr;
    decltype(&::mpg123_delete) deleteHandle = nullptr;
    decltype(&::mpg123_param) param = nullptr;
    decltype(&::mpg123_format_none) formatNone = nullptr;
    decltype(&::mpg123_format) format = nullptr;
    decltype(&::mpg123_open_feed) openFeed = nullptr;
    decltype(&::mpg123_feed) feed = nullptr;
    decltype(&::mpg123_read) read = nullptr;
    decltype(&::mpg123_close) close = nullptr;
    decltype(&::mpg123_plain_strerror) plainError = nullptr;
};

}  // namespace engine
