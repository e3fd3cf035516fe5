// How long closing takes while a login waits for a server that never
// answers (the request's own time limit is an hour): dropping one waiting
// request, and closing the game's scene with the login page's request on.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "game/scene/ServicesPart.h"
#include "game/services/LoginManager.h"
#include "game/services/ServicePages.h"
#include "tests/support/SilentServer.h"

namespace {

engine::PostOptions HourLong() {
  engine::PostOptions opts;
  opts.timeoutMilliseconds = 3600 * 1000;
  return opts;
}

void BM_DropAWaitingRequest(benchmark::State& state) {
  testsupport::SilentServer silent;
  for (auto _ : state) {
    state.PauseTiming();
    auto request = engine::PostFormAsync(silent.Url(), {{"username", "u"}, {"password", "p"}}, HourLong());
    state.ResumeTiming();
    request.reset();
  }
}
BENCHMARK(BM_DropAWaitingRequest)->Unit(benchmark::kMillisecond);

void BM_CloseTheSceneWhileALoginWaits(benchmark::State& state) {
  testsupport::SilentServer silent;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<engine::Scene>();
    engine::GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    scene_parts::BuildServices(*scene, canvas, scene_parts::ServicesSetup{});
    auto* login = scene->FindComponent<LoginManager>();
    login->loginUrl = silent.Url();
    login->postOptions = HourLong();
    scene->Begin();
    scene->Step(1.f / 60);
    login->OnLoginButtonClicked();
    for (int i = 0; i < 10; ++i) scene->Step(1.f / 60);
    if (login->RequestsRunning() != 1) state.SkipWithError("the login is not waiting");
    state.ResumeTiming();
    scene.reset();
  }
}
BENCHMARK(BM_CloseTheSceneWhileALoginWaits)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
