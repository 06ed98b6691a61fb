// The engine's frame with 1,000 active objects, 100 waiting tasks and 100 delayed calls:
// time per frame, heap allocations per frame (0 in a steady frame), and the draw calls and
// texture binds of a frame, on each back-end; and the same frame with 100 more tasks started
// and ended every frame, whose frames are recycled.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/backends.h"
#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/task/frame_store.h"

namespace {

// A little per-frame work, as a moving note or an animated widget does.
class Spinner : public lf::Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * Clock().DeltaTime();
        GetTransform().SetLocalRotation(lf::Quat::FromZ(angle));
    }
};

// A task that waits a tenth of a second, again and again.
class Ticker : public lf::Component {
public:
    int ticks = 0;
    void Start() override { StartTask(Run()); }
    lf::Task Run() {
        for (;;) {
            co_await Wait(0.1);
            ++ticks;
        }
    }
};

// Starts a short task every frame that ends on the next: a flash, a hit marker, a shake.
class Flasher : public lf::Component {
public:
    int flashes = 0;
    void Update() override { StartTask(Flash()); }
    lf::Task Flash() {
        co_await NextFrame();
        ++flashes;
    }
};

// A delayed call that repeats every 50 ms.
class Repeater : public lf::Component {
public:
    int calls = 0;
    void Start() override { InvokeRepeating("Tick", 0.05, 0.05, [this] { ++calls; }); }
};

struct Scene {
    std::unique_ptr<lf::Engine> engine;
    Scene(std::unique_ptr<lf::Backend> backend, bool drawSprites, bool shortTasks = false) {
        lf::EngineOptions options;
        engine = std::make_unique<lf::Engine>(std::move(backend), options);
        lf::World& world = engine->GetWorld();
        world.CreateObject("Camera")->AddComponent<lf::Camera>();
        for (int i = 0; i < 1000; ++i) {
            lf::GameObject* o = world.CreateObject("Object");
            o->AddComponent<Spinner>();
            if (drawSprites) o->AddComponent<lf::SpriteRenderer>();
            if (i < 100) o->AddComponent<Ticker>();
            else if (i < 200) o->AddComponent<Repeater>();
            else if (shortTasks && i < 300) o->AddComponent<Flasher>();
        }
        for (int i = 0; i < 120; ++i) engine->Frame();  // past start-up and the first reallocations
    }
};

void BM_Frame(benchmark::State& state, bench::On on) {
    std::string error;
    std::unique_ptr<lf::Backend> backend = bench::MakeBackend(on, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene(std::move(backend), state.range(0) != 0);
    uint64_t frames = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        scene.engine->Frame();
        ++frames;
    }
    uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tasks"] = static_cast<double>(scene.engine->Tasks().Count());
    state.counters["delayed_calls"] = static_cast<double>(scene.engine->Invokes().Count());
    bench::ReportFrameStats(state, scene.engine->GetBackend());
}

void BM_FrameStartingTasks(benchmark::State& state) {
    Scene scene(std::make_unique<lf::HeadlessBackend>(), false, true);
    uint64_t frames = 0;
    const uint64_t before = bench::Allocations();
    const size_t blocksBefore = lf::FrameStore::ForThisThread().BlocksMade();
    for (auto _ : state) {
        scene.engine->Frame();
        ++frames;
    }
    const uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tasks_started_per_frame"] = 100;
    state.counters["tasks"] = static_cast<double>(scene.engine->Tasks().Count());
    state.counters["frame_blocks_made"] =
        static_cast<double>(lf::FrameStore::ForThisThread().BlocksMade() - blocksBefore);
}

}  // namespace

void bench::RegisterFrameBenchmarks(On on) {
    benchmark::RegisterBenchmark(("BM_Frame" + Suffix(on)).c_str(), BM_Frame, on)
        ->Arg(0)
        ->Arg(1)
        ->ArgName("sprites")
        ->Unit(benchmark::kMicrosecond);
    // Tasks do not draw: the headless back-end shows all there is to it.
    if (on == On::Headless) benchmark::RegisterBenchmark("BM_FrameStartingTasks", BM_FrameStartingTasks)->Unit(benchmark::kMicrosecond);
}
