#pragma once
// The libcurl functions the HTTP worker uses, looked up in the shared
// library at run time. Linking libcurl would map it and its ~25 dependencies
// (TLS, crypto, Kerberos, LDAP, SSH, ...) into every start of the program,
// although most runs never make a single transfer; instead it is opened the
// first time a transfer needs it, once per process.
//
// The types and constants still come from <curl/curl.h>; only the calls go
// through this table.
#include <curl/curl.h>

namespace engine {
namespace network {

// Every function called through the table, by its name without "curl_".
#define ORCHARDPOP_CURL_FUNCTIONS(X) \
    X(global_init)                   \
    X(easy_init)                     \
    X(easy_setopt)                   \
    X(easy_getinfo)                  \
    X(easy_cleanup)                  \
    X(easy_strerror)                 \
    X(multi_init)                    \
    X(multi_add_handle)              \
    X(multi_remove_handle)           \
    X(multi_perform)                 \
    X(multi_poll)                    \
    X(multi_info_read)               \
    X(multi_wakeup)                  \
    X(multi_cleanup)                 \
    X(slist_append)                  \
    X(slist_free_all)

struct CurlLibrary {
    // The soname the library is opened by.
    static constexpr const char* kFileName = "libcurl.so.4";
    // When set and not empty, names the file to open instead (another build
    // of the library; tests point it at files that are not one).
    static constexpr const char* kFileVariable = "ORCHARDPOP_LIBCURL";

    // Opens the library, resolves every function and runs curl_global_init
    // on the first call, from any thread; later calls return the same
    // result at once. Null when the library could not be opened or lacks a
    // function (logged once); it is never tried again in this process.
    static const CurlLibrary* get();

#define ORCHARDPOP_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    ORCHARDPOP_CURL_FUNCTIONS(ORCHARDPOP_CURL_POINTER)
#undef ORCHARDPOP_CURL_POINTER
};

}  // namespace network
}  // namespace engine
