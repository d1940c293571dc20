#pragma once
// Stage helpers for tests that involve the HTTP client: the requests the
// code under test sent, and stepping frames while a real local server
// answers.
#include <chrono>
#include <functional>
#include <vector>

#include "engine/net/SentHttpRequest.h"

namespace engine {
namespace testing {

class Stage;

// Switches the client's recording on (and clears what it had) or off.
void recordHttpRequests(bool on);
// Requests given to the HTTP client while recording was on, in order.
std::vector<network::SentHttpRequest> recordedHttpRequests();

// Steps frames of one Stage::kFrame each, pausing ~2 ms of wall-clock time
// between them so the network can make progress, until done() is true or
// `limit` of wall-clock time has passed. Returns done().
bool stepUntilAnswered(Stage& stage, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testing
}  // namespace engine
