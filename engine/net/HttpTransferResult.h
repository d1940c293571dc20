#pragma once
// The plain outcome of one transfer, made on the worker thread and turned
// into an HttpResponse on the game thread.
#include <string>
#include <vector>

namespace engine {
namespace network {

struct HttpTransferResult {
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> data;
    std::vector<std::string> headers;
    std::string error;
};

}  // namespace network
}  // namespace engine
