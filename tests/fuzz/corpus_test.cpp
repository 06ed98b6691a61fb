// Every input kept for a fuzz target, its seeds and under regressions/ the inputs of crashes
// once found, run through that target in the test build (g++, the sanitizers of the test
// command): a reader that breaks again on one of them fails here, without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(LANEFALL_SOURCE_DIR) / "tests" / "fuzz";

std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kFuzzDir)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FuzzCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpusTest, EveryKeptInputPasses) {
    const std::string& name = GetParam();
    lf::fuzz::TargetFn target = lf::fuzz::Find(name);
    ASSERT_NE(target, nullptr) << "expected a target for tests/fuzz/" << name << "/, got none (tests/fuzz/" << name
                               << ".cpp, listed in fuzz_targets.cmake)";
    int inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kFuzzDir / name)) {
        if (!entry.is_regular_file()) continue;
        ++inputs;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << fs::relative(entry.path(), kFuzzDir).string() << ": expected every promise kept, got: " << e.what();
        }
    }
    EXPECT_GT(inputs, 0) << "expected seeds in tests/fuzz/" << name << "/, got none";
}

TEST(FuzzCorpus, EveryTargetKeepsSeeds) {
    for (const std::string& name : lf::fuzz::Names()) {
        EXPECT_TRUE(fs::is_directory(kFuzzDir / name)) << "expected tests/fuzz/" << name << "/ with the seeds of its target, got none";
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzCorpusTest, ::testing::ValuesIn(CorpusNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
