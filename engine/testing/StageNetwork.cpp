/*
 * Controls the HTTP client's request record and runs a Stage against real time while answers
 * arrive.
 */
#include "engine/testing/StageNetwork.h"

#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/Stage.h"

namespace engine {
namespace testing {

void recordHttpRequests(bool on) {
    network::HttpClient* client = network::HttpClient::getInstance();
    // Switching off keeps the record, so a test can stop recording first and read the requests
    // afterwards.
    if (on) client->clearSentRequests();
    client->setRecording(on);
}

std::vector<network::SentHttpRequest> recordedHttpRequests() {
    return network::HttpClient::getInstance()->getSentRequests();
}

bool stepUntilAnswered(Stage& stage, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Each round advances the stage by 1/60 s but may take little more than 2 ms of real time,
        // so stage time can run about eight times too fast and is no measure of the limit.
        stage.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing
}  // namespace engine
