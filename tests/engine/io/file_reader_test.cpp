// Tests of the guarded file read: a regular file (or a link to one) is read whole; anything
// else at the name is refused at once, without blocking or reading without end, naming the
// path and the reason; nothing at the name is "missing", told apart from a refusal.
#include "engine/io/file_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tests/support/headless_game.h"
#include "tests/support/unreadable_inputs.h"

namespace {

namespace fs = std::filesystem;
using lf::FileReader;

constexpr size_t kLimit = 1024;

TEST(FileReaderTest, ReadsARegularFileOrALinkToOneWhole) {
    lf::test::TempDir dir;
    const std::string text = std::string(kLimit - 1, 'x') + "\n";  // exactly at the limit
    std::ofstream(dir.Path() / "file.json", std::ios::binary) << text;
    ASSERT_EQ(::symlink("file.json", (dir.Path() / "link.json").c_str()), 0);
    for (const char* name : {"file.json", "link.json"}) {
        std::string read, error;
        EXPECT_EQ(FileReader::Read(dir.Path() / name, kLimit, read, error), FileReader::Status::Read)
            << name << ": expected it read, got " << error;
        EXPECT_EQ(read, text) << name;
    }
}

TEST(FileReaderTest, NothingAtTheNameIsMissingNotRefused) {
    lf::test::TempDir dir;
    std::string read = "old", error;
    EXPECT_EQ(FileReader::Read(dir.Path() / "none.json", kLimit, read, error), FileReader::Status::Missing);
    EXPECT_EQ(read, "");
    EXPECT_EQ(error, "cannot read \"" + (dir.Path() / "none.json").string() + "\": No such file or directory");
}

class FileReaderRefuses : public ::testing::TestWithParam<lf::test::UnopenableFile> {};

TEST_P(FileReaderRefuses, NamingThePathAndTheReason) {
    const auto& c = GetParam();
    lf::test::TempDir dir;
    const fs::path path = dir.Path() / "data.json";
    if (!c.make(path, kLimit)) GTEST_SKIP() << c.name << " cannot be made here";
    std::string read, error;
    EXPECT_EQ(FileReader::Read(path, kLimit, read, error), FileReader::Status::Refused) << "got " << error;
    EXPECT_EQ(error.rfind("cannot read \"" + path.string() + "\": ", 0), 0u) << "expected the path first, got " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got " << error;
    EXPECT_TRUE(read.empty()) << "expected nothing read, got " << read.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Unopenable, FileReaderRefuses, ::testing::ValuesIn(lf::test::UnopenableFiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
