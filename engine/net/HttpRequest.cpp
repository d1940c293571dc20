#include "engine/net/HttpRequest.h"

namespace engine {
namespace network {

HttpRequest::~HttpRequest() { releaseTarget(); }

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    if (target) target->retain();
    releaseTarget();
    m_target = target;
    m_callback = std::move(callback);
}

void HttpRequest::deliver(HttpClient* sender, HttpResponse* response) {
    // Moved out first: the callback may drop the last reference to the
    // target, or even to this request's owner.
    HttpResponseCallback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(sender, response);
    releaseTarget();
}

void HttpRequest::releaseTarget() {
    Ref* target = m_target;
    m_target = nullptr;
    if (target) target->release();
}

}  // namespace network
}  // namespace engine
