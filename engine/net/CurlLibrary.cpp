#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace network {

namespace {

const char* libraryFile() {
    const char* configured = std::getenv(CurlLibrary::kFileVariable);
    return configured && *configured ? configured : CurlLibrary::kFileName;
}

void logUnusable(const char* file) {
    engine::log("HTTP: cannot load %s, every request will fail: %s", file, dlerror());
}

template <typename Function>
bool resolve(void* handle, const char* symbolName, Function& slot) {
    void* symbol = dlsym(handle, symbolName);
    slot = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

// Fills `table` from the library; false (logged) when anything is missing.
bool loadInto(CurlLibrary& table) {
    const char* file = libraryFile();
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        logUnusable(file);
        return false;
    }
    bool complete = true;
#define ORCHARDPOP_CURL_RESOLVE(name) complete = complete && resolve(handle, "curl_" #name, table.name);
    ORCHARDPOP_CURL_FUNCTIONS(ORCHARDPOP_CURL_RESOLVE)
#undef ORCHARDPOP_CURL_RESOLVE
    if (!complete) {
        // dlerror() still names the first missing function: the lookups
        // stop there.
        logUnusable(file);
        table = CurlLibrary();
        dlclose(handle);
        return false;
    }
    // The library stays mapped for the rest of the process: transfers may
    // run until the very end, and libcurl's global state cannot be torn
    // down while any other thread might still use it.
    const CURLcode initialised = table.global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        engine::log("HTTP: %s did not initialise (code %d), every request will fail", file,
                    static_cast<int>(initialised));
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static CurlLibrary table;
    static bool usable = false;
    static std::once_flag once;
    std::call_once(once, [] { usable = loadInto(table); });
    return usable ? &table : nullptr;
}

}  // namespace network
}  // namespace engine
