#include "engine/net/HttpRequest.h"

namespace engine {
namespace network {

HttpRequest::~HttpRequest() { releaseTarget(); }

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    if (target) target->retain();
    releaseTarget();
    target_ = target;
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* sender, HttpResponse* response) {
    // Moved out first: the callback may drop the last reference to the
    // target, or even to this request's owner.
    HttpResponseCallback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(sender, response);
    releaseTarget();
}

void HttpRequest::releaseTarget() {
    Ref* target = target_;
    target_ = nullptr;
    if (target) target->release();
}

}  // namespace network
}  // namespace engine
