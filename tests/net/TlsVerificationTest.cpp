/*
 * Runs an HTTPS server whose certificate is made in memory and sends it one request through the
 * shared client. The server listens on its own thread while the test thread steps frames until the
 * completion arrives, then it is stopped and joined before the result is judged. The refusal has
 * to show on both sides: a failed response that names the certificate, and a handler that did not
 * run.
 */
#include <httplib.h>
// The client verifies TLS peers: a local HTTPS server with a self-signed
// certificate is refused before any request reaches it.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageNetwork.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// A fresh key and a self-signed certificate for CN=127.0.0.1.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    SelfSigned() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate) return;
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from a minute ago until an hour from now, so the dates give no reason for a
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        // The name equals the host in the request's URL. The first -1 takes the length from the
        // terminating zero, the second appends the entry.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject being the same is what makes it self-signed. Signing comes last
        // because the signature covers all the fields set above.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    // Both free functions accept null, so a half-built object can be destroyed too.
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TEST(HttpClientTls, SelfSignedPeerIsRefused) {
    engine::testing::Stage stage;
    HttpClient::destroyInstance();
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.certificate, identity.key);
    // Atomic because the handler would set it on a server thread.
    std::atomic<bool> reached{false};
    server.Get("/", [&reached](const httplib::Request&, httplib::Response& response) {
        reached = true;
        response.set_content("should not be read", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // From here to the join only EXPECT is used: an ASSERT that returned early would destroy a
    // joinable thread, which terminates the process.
    std::thread serving([&server] { server.listen_after_bind(); });

    bool ran = false;
    // Starts as true so that a callback which never ran cannot pass for a refusal.
    bool succeed = true;
    std::string error;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl("https://127.0.0.1:" + std::to_string(port) + "/");
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        ran = true;
        succeed = response->isSucceed();
        error = response->getErrorBuffer();
    });
    HttpClient::getInstance()->send(request);
    request->release();
    EXPECT_TRUE(engine::testing::stepUntilAnswered(stage, [&ran] { return ran; }));

    server.stop();
    serving.join();
    HttpClient::destroyInstance();
    EXPECT_FALSE(succeed);
    // Tells a failed verification from other failures, such as a refused connection, which would
    // also leave `succeed` false.
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
    EXPECT_FALSE(reached) << "no request may reach an unverified peer";
}

}  // namespace
