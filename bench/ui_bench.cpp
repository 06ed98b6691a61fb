// The UI: a frame that draws a full set of panels at once with their texts unchanged (time,
// heap allocations, draw calls and texture binds per frame; no allocation in a steady frame),
// the same with one score changing every frame for 10,000 frames (its glyph quads built again
// each frame from glyphs already in the atlas: no glyph rasterised, no texture made, the heap
// flat), each on both back-ends; and the first creation of a panel from its template (the cost
// paid once per panel).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/backends.h"
#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/data/tree_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_components.h"

namespace {

// A panel as the game's screens are made: a backdrop, a title, rows of a label, a number,
// an icon and a button with its caption.
lf::Json PanelTemplate(const std::string& name, int rows) {
    lf::Json children = lf::Json::array();
    children.push_back({{"name", "Title"},
                        {"position", {0, 800, 0}},
                        {"components",
                         {{{"type", "RectTransform"}, {"sizeDelta", {900, 120}}},
                          {{"type", "Text"}, {"text", name}, {"fontSize", 80}, {"bold", true}}}}});
    for (int r = 0; r < rows; ++r) {
        float y = 600.0f - 150.0f * static_cast<float>(r);
        lf::Json row = {{"name", "row" + std::to_string(r)},
                        {"position", {0, y, 0}},
                        {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1000, 130}}}, {{"type", "Image"}, {"color", {1, 1, 1, 0.08}}}}},
                        {"children",
                         {{{"name", "txtName"},
                           {"position", {-250, 20, 0}},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {420, 60}}}, {{"type", "Text"}, {"text", "Song number " + std::to_string(r)}, {"fontSize", 40}}}}},
                          {{"name", "txtScore"},
                           {"position", {-250, -30, 0}},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {420, 50}}}, {{"type", "Text"}, {"text", "12,345"}, {"fontSize", 32}}}}},
                          {{"name", "imgIcon"},
                           {"position", {-450, 0, 0}},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}}, {{"type", "Image"}, {"color", {1, 0.6, 0.8, 1}}}}}},
                          {{"name", "btnPlay"},
                           {"position", {330, 0, 0}},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {260, 100}}}, {{"type", "Image"}, {"color", {0.9, 0.4, 0.7, 1}}}, {{"type", "Button"}}}},
                           {"children",
                            {{{"name", "Caption"},
                              {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                              {{"type", "Text"}, {"text", "PLAY"}, {"fontSize", 44}, {"bold", true}}}}}}}}}}};
        children.push_back(row);
    }
    return {{"name", name},
            {"layer", "UI"},
            {"components",
             {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
              {{"type", "Image"}, {"color", {0.08, 0.06, 0.14, 0.9}}},
              {{"type", "CanvasGroup"}}}},
            {"children", children}};
}

struct UiScene {
    std::unique_ptr<lf::Engine> engine;
    lf::GameObject* canvas = nullptr;
    std::vector<lf::GameObject*> templates;

    explicit UiScene(std::unique_ptr<lf::Backend> backend) {
        lf::EngineOptions options;
        engine = std::make_unique<lf::Engine>(std::move(backend), options);
        RegisterGameComponents();
        lf::World& world = engine->GetWorld();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<lf::RectTransform>();
        canvas->AddComponent<lf::Canvas>()->SetRoot(true);
        // Ten panels of eight rows: about as much as every screen and popup of the game.
        for (int p = 0; p < 10; ++p) {
            lf::TreeBuilder builder(world, engine->GetAssets(), "bench panel");
            std::string error;
            builder.Parse(PanelTemplate("Panel" + std::to_string(p), 8), error);
            builder.BuildSome(world.TemplateScene(), nullptr, builder.Total(), error);
            builder.Finish(error);
            templates.push_back(builder.Roots().front());
        }
    }
};

// The scene on the back-end, or null with the benchmark skipped.
std::unique_ptr<UiScene> MakeScene(benchmark::State& state, bench::On on) {
    std::string error;
    std::unique_ptr<lf::Backend> backend = bench::MakeBackend(on, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return std::make_unique<UiScene>(std::move(backend));
}

void BM_DrawAllPanels(benchmark::State& state, bench::On on) {
    std::unique_ptr<UiScene> made = MakeScene(state, on);
    if (!made) return;
    UiScene& scene = *made;
    for (lf::GameObject* t : scene.templates) scene.engine->GetWorld().Instantiate(*t, &scene.canvas->GetTransform());
    for (int i = 0; i < 120; ++i) scene.engine->Frame();  // texts laid out and rendered once
    uint64_t frames = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        scene.engine->Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    if (auto* headless = dynamic_cast<lf::HeadlessBackend*>(&scene.engine->GetBackend()))
        state.counters["quads"] = headless->QuadsLastFrame();
    bench::ReportFrameStats(state, scene.engine->GetBackend());
}

// A score counting up every frame, as the play screen's does, on top of the whole set of
// panels: its quads are built anew each frame, from the digits' glyphs in the atlas.
void BM_DrawAllPanelsWithAScoreChangingEveryFrame(benchmark::State& state, bench::On on) {
    std::unique_ptr<UiScene> made = MakeScene(state, on);
    if (!made) return;
    UiScene& scene = *made;
    lf::World& world = scene.engine->GetWorld();
    std::vector<lf::GameObject*> panels;
    for (lf::GameObject* t : scene.templates) panels.push_back(world.Instantiate(*t, &scene.canvas->GetTransform()));
    lf::Transform* scoreObject = panels.front()->GetTransform().Find("row0/txtScore");
    lf::Text* score = scoreObject != nullptr ? scoreObject->Object().GetComponent<lf::Text>() : nullptr;
    if (score == nullptr) {
        state.SkipWithError("the panel has no row0/txtScore text");
        return;
    }
    lf::Backend& backend = scene.engine->GetBackend();
    auto* headless = dynamic_cast<lf::HeadlessBackend*>(&backend);
    int value = 0;
    auto frame = [&] {
        value += 50;
        score->SetText(std::to_string(value));
        scene.engine->Frame();
    };
    for (int i = 0; i < 120; ++i) frame();  // every text laid out, every digit in the atlas

    const int64_t texturesBefore = backend.TexturesCreated();
    const int64_t glyphsBefore = backend.GlyphsRasterised();
    const int64_t heapBefore = bench::HeapBytesInUse();
    const int builds = score->BuildCount();
    const uint64_t allocationsBefore = bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const uint64_t allocations = bench::Allocations() - allocationsBefore;
    const int64_t heapGrowth = bench::HeapBytesInUse() - heapBefore;  // before the counters take their own
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["builds_per_frame"] =
        static_cast<double>(score->BuildCount() - builds) / static_cast<double>(frames);
    state.counters["glyphs_rasterised"] = static_cast<double>(backend.GlyphsRasterised() - glyphsBefore);
    state.counters["textures_created"] = static_cast<double>(backend.TexturesCreated() - texturesBefore);
    if (headless) state.counters["textures"] = static_cast<double>(headless->LiveTextures());
    state.counters["heap_growth_bytes"] = static_cast<double>(heapGrowth);
    bench::ReportFrameStats(state, backend);
}

void BM_FirstCreationOfAPanel(benchmark::State& state) {
    UiScene scene(std::make_unique<lf::HeadlessBackend>());
    lf::World& world = scene.engine->GetWorld();
    size_t k = 0;
    for (auto _ : state) {
        lf::GameObject* copy = world.Instantiate(*scene.templates[k++ % scene.templates.size()], &scene.canvas->GetTransform());
        state.PauseTiming();
        world.Destroy(copy);
        world.FlushDestroyed();
        state.ResumeTiming();
    }
}

}  // namespace

void bench::RegisterUiBenchmarks(On on) {
    benchmark::RegisterBenchmark(("BM_DrawAllPanels" + Suffix(on)).c_str(), BM_DrawAllPanels, on)
        ->Unit(benchmark::kMicrosecond);
    // 10,000 frames headless; ten seconds of them in the window, where a frame takes milliseconds.
    benchmark::RegisterBenchmark(("BM_DrawAllPanelsWithAScoreChangingEveryFrame" + Suffix(on)).c_str(),
                                 BM_DrawAllPanelsWithAScoreChangingEveryFrame, on)
        ->Iterations(on == On::Sdl ? 600 : 10000)
        ->Unit(benchmark::kMicrosecond);
    // Made once per panel, drawn by neither back-end.
    if (on == On::Headless) benchmark::RegisterBenchmark("BM_FirstCreationOfAPanel", BM_FirstCreationOfAPanel)->Unit(benchmark::kMicrosecond);
}
