// What a frame of the desktop window costs the main thread under X11,
// through EGL and through GLX: the main menu drawn and swapped in a real
// window, as the program's loop does. Needs a display (run under xvfb-run);
// skipped without one. Reported per frame: wall time (the benchmark's time),
// the main thread's own CPU time, the longest frame and the frames over 8 ms.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "MainMenuStart.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/measurement/HeadlessRenderHost.h"

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_WindowFrame(benchmark::State& state, const char* forceEgl) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    if (std::getenv("ORCHARDPOP_RESOURCES_DIR") == nullptr) {
        engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) + "/resources");
    }
    // The environment decides over the program's own choice of the hint.
    setenv("SDL_VIDEO_X11_FORCE_EGL", forceEgl, 1);
    desktop::HeadlessRenderHost host(720, 1280, 640, 1136, 0, 0, true);
    if (!host.ready()) {
        state.SkipWithError("no window with a GLES 2 context");
        return;
    }
    GameApp app;
    if (!startMainMenu(state, app, [&host] { host.surface().swap(); })) return;
    engine::Director* director = engine::Director::getInstance();
    double cpu = 0.0, longest = 0.0;
    int over8ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        director->mainLoop(1.0f / 60);
        host.surface().swap();
        cpu += threadCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, wall);
        if (wall > 0.008) ++over8ms;
        state.SetIterationTime(wall);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["main_cpu_us"] = cpu / frames * 1e6;
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["frames_over_8ms"] = over8ms;
    unsetenv("SDL_VIDEO_X11_FORCE_EGL");
}
BENCHMARK_CAPTURE(BM_WindowFrame, egl, "1")->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, glx, "0")->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
