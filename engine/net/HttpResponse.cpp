#include "engine/net/HttpResponse.h"

namespace engine {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request) m_request->release();
}

}  // namespace network
}  // namespace engine
