/*
 * Pairs the retain of a non-null request with one release; a response may have none.
 */
#include "engine/net/HttpResponse.h"

namespace engine {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace network
}  // namespace engine
