// The social layer's reading of what comes from outside: an app link's parameters scanned in one
// pass (a link of 100,000 characters of one kind, then its "request_ids"; '?' is the worst case of
// the address pattern, every one of them starting a name that runs to the end), and a page of
// invitable friends read through the guarded JSON reader.
#include <benchmark/benchmark.h>

#include <string>

#include "game/social/app_link_params.h"
#include "game/social/graph_answers.h"

namespace {

void BM_AppLinkParams(benchmark::State& state) {
    const char fill = static_cast<char>(state.range(1));
    const std::string uri = "app://x?" + std::string(static_cast<size_t>(state.range(0)), fill) + "&request_ids=11,12";
    AppLinkParams::Params params;
    for (auto _ : state) {
        bool read = AppLinkParams::Read(uri, params);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(uri.size()));
}
BENCHMARK(BM_AppLinkParams)->ArgNames({"chars", "fill"})->Args({1000, 'a'})->Args({100000, 'a'})->Args({100000, '?'})->Args({100000, '&'});

void BM_InvitablePage(benchmark::State& state) {
    std::string raw = R"({"data": [)";
    for (int i = 0; i < 50; ++i) {
        raw += (i ? "," : "") + std::string(R"({"id": "AaZ)") + std::to_string(i) +
               R"(", "name": "Friend", "picture": {"data": {"url": "https://lanefall.example/p.png", "width": 40}}})";
    }
    raw += R"(], "paging": {"cursors": {"before": "QVFI", "after": "QVFIUk"}, "next": "https://lanefall.example/next"}})";
    GraphAnswers::InvitablePage page;
    std::string problem;
    for (auto _ : state) {
        bool read = GraphAnswers::ReadInvitablePage(raw, page, problem);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_InvitablePage);

}  // namespace
