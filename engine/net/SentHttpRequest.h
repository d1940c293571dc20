#pragma once
// What HttpClient records of each request it was given, for tests that
// check what the game sent without a server.
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {
namespace network {

struct SentHttpRequest {
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
};

}  // namespace network
}  // namespace engine
