/*
 * Fills the table of libmpg123 functions and initialises the library, all within the single load
 * that loadOnce makes and remembers.
 */
#include "engine/audio/Mpg123Library.h"

#include "engine/audio/RuntimeLibrary.h"

namespace engine {

const Mpg123Library* Mpg123Library::load(std::string& error) { return loadOnce<Mpg123Library>(error); }

bool Mpg123Library::resolveAll(RuntimeLibrary& library, Mpg123Library& t, std::string& e) {
    // Needed only during loading, so it stays out of the table.
    decltype(&::mpg123_init) init = nullptr;
    const bool complete =
        library.resolve("mpg123_init", init, e) && library.resolve("mpg123_new", t.newHandle, e) &&
        library.resolve("mpg123_delete", t.deleteHandle, e) && library.resolve("mpg123_param", t.param, e) &&
        library.resolve("mpg123_format_none", t.formatNone, e) && library.resolve("mpg123_format", t.format, e) &&
        library.resolve("mpg123_open_feed", t.openFeed, e) && library.resolve("mpg123_feed", t.feed, e) &&
        library.resolve("mpg123_read", t.read, e) && library.resolve("mpg123_close", t.close, e) &&
        library.resolve("mpg123_plain_strerror", t.plainError, e);
    // Must come before the calls below, since init and plainError may still be null when the chain
    // stopped early.
    if (!complete) return false;
    const int initialised = init();
    if (initialised != MPG123_OK) {
        e = library.file() + " did not initialise: " + t.plainError(initialised);
        // Returning false makes loadOnce close the library and keep this reason, so no caller gets
        // the table.
        return false;
    }
    return true;
}

}  // namespace engine
