// Every data file of the assets folder (catalogue, charts, scenes, panel templates, atlases)
// is read by Assets::ReadJson: anything at an asset's name that is not a readable file is
// refused at once, naming the file, and so is text no value may be parsed from.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/assets.h"
#include "engine/io/read_limits.h"
#include "engine/render/sprite.h"
#include "tests/support/headless_game.h"
#include "tests/support/unreadable_inputs.h"

namespace {

namespace fs = std::filesystem;

class UnopenableAssetTest : public ::testing::TestWithParam<lf::test::UnopenableFile> {};

TEST_P(UnopenableAssetTest, IsRefusedNamingTheFile) {
    const auto& c = GetParam();
    lf::test::TempDir root;
    fs::create_directories(root.Path() / "art");
    const fs::path file = root.Path() / "art/dot.json";
    if (!c.make(file, lf::read_limits::kAssetBytes)) GTEST_SKIP() << c.name << " cannot be made here";
    lf::Assets assets(root.Path());
    std::string error;
    EXPECT_EQ(assets.Load<lf::Sprite>("art/dot.json", error), nullptr);
    EXPECT_EQ(error.rfind("cannot read \"" + file.string() + "\": ", 0), 0u) << "expected the file first, got " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got " << error;
}

INSTANTIATE_TEST_SUITE_P(Unopenable, UnopenableAssetTest, ::testing::ValuesIn(lf::test::UnopenableFiles()),
                         [](const auto& info) { return info.param.name; });

class UnparsableAssetTest : public ::testing::TestWithParam<lf::test::UnparsableText> {};

TEST_P(UnparsableAssetTest, IsRefusedNamingTheFileAndThePlace) {
    const auto& c = GetParam();
    lf::test::TempDir root;
    fs::create_directories(root.Path() / "art");
    std::ofstream(root.Path() / "art/dot.json", std::ios::binary) << c.text;
    lf::Assets assets(root.Path());
    lf::Json data;
    std::string error;
    EXPECT_FALSE(assets.ReadJson("art/dot.json", data, error));
    EXPECT_EQ(error.rfind((root.Path() / "art/dot.json").string() + ": " + c.problem, 0), 0u)
        << "expected the file and \"" << c.problem << "\", got " << error.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(Unparsable, UnparsableAssetTest, ::testing::ValuesIn(lf::test::UnparsableTexts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
