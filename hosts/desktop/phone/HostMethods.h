#pragma once

#include <functional>

namespace desktop {

class AdHost;

// Registers the desktop implementations of the Java host's static methods
// (adverts, exit, device queries) with the engine's HostBridge, under the
// class, method and signature the game calls. exitGame runs for
// "mobileexitgame". unregisterHostMethods removes them again.
void registerHostMethods(AdHost& ads, std::function<void()> exitGame);
void unregisterHostMethods();

// The analytics utility's device queries (com/korvane/DeviceUtil/AnalysisUtil),
// answered with this program's package, version, device id and frame size.
// Registering again replaces the answers (after a resize).
void registerAnalysisQueries(int frameWidth, int frameHeight);

extern const char* const kHostClassName;

}  // namespace desktop
