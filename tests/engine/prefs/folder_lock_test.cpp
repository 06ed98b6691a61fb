/*
 * Checks that the lock on a data folder belongs to the process: holders in one process share it,
 * and a second process is turned away with a message naming the folder. A child process makes its
 * own attempt and hands back the outcome as a string, which the parent compares with the refusal
 * it expects. Holders are released one by one, so each step shows whether the lock outlives the
 * one just dropped.
 */
#include "engine/prefs/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// What a second process gets when it asks for the lock of `dir`: "taken", or the refusal.
std::string SecondProcessAsks(const fs::path& dir) {
    return lf::test::RunInChild([&] {
        lf::FolderLock lock;
        std::string error;
        return lf::FolderLock::Acquire(dir, lock, error) ? std::string("taken") : error;
    });
}

TEST(FolderLock, AnotherProcessIsRefusedWhileAnyHolderHereLives) {
    lf::test::TempDir temp;
    const fs::path dir = temp.Path() / "data";
    const std::string refused = "the data folder \"" + dir.string() + "\" is in use by another process";

    lf::FolderLock first, second;
    std::string error;
    ASSERT_TRUE(lf::FolderLock::Acquire(dir, first, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(dir / lf::FolderLock::kFileName)) << "expected the lock file in the folder";
    // The same folder spelt another way, in the same process: shared, not refused.
    ASSERT_TRUE(lf::FolderLock::Acquire(dir / "." / "", second, error)) << error;
    EXPECT_EQ(SecondProcessAsks(dir), refused);

    first.Release();
    EXPECT_EQ(SecondProcessAsks(dir), refused) << "expected the lock kept while one holder is left";

    lf::FolderLock moved = std::move(second);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(SecondProcessAsks(dir), refused) << "expected the lock to move with its holder";

    moved.Release();
    EXPECT_EQ(SecondProcessAsks(dir), "taken") << "expected the lock free once every holder is gone";
    EXPECT_EQ(SecondProcessAsks(dir), "taken") << "expected the lock dropped when its process ended";
    // A released holder can be used again: `first` gave its lock up above.
    ASSERT_TRUE(lf::FolderLock::Acquire(dir, first, error)) << error;
}

TEST(FolderLock, AFolderThatCannotBeMadeIsNamed) {
    lf::test::TempDir temp;
    // A regular file stands where a parent folder is needed, so nothing can be created below it.
    const fs::path blocker = temp.Path() / "file";
    { std::ofstream(blocker) << "x"; }
    lf::FolderLock lock;
    std::string error;
    EXPECT_FALSE(lf::FolderLock::Acquire(blocker / "data", lock, error));
    EXPECT_FALSE(lock.Held());
    const std::string expected = "cannot lock the data folder \"" + (blocker / "data").string() + "\": cannot create it";
    // With position 0, rfind matches at the start only; the system's reason that follows is not
    // compared.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << "expected \"" << expected << "...\", got " << error;
}

}  // namespace
