/*
 * Checks that a file is rewritten only when its content differs, that no temporary file stays
 * behind, and that failures to read or write reach the caller.
 */
#include "file_io.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class FileIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        directory = std::filesystem::temp_directory_path() / ("file_io_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

TEST_F(FileIoTest, RewritesOnlyChangedContent)
{
    const std::filesystem::path path = directory / "table.cpp";
    EXPECT_EQ(WriteFileIfChanged(path, "first"), WriteResult::Written);
    EXPECT_EQ(WriteFileIfChanged(path, "first"), WriteResult::Unchanged);
    EXPECT_EQ(WriteFileIfChanged(path, "second, longer"), WriteResult::Written);
    // Has the same 14 characters in length as the content before, so comparing sizes alone would
    // miss the change.
    EXPECT_EQ(WriteFileIfChanged(path, "other, longer!"), WriteResult::Written);
    EXPECT_EQ(ReadWholeFile(path), "other, longer!");
    EXPECT_FALSE(std::filesystem::exists(directory / "table.cpp.tmp"));
}

TEST_F(FileIoTest, FailuresAreReported)
{
    // A failed read gives an empty optional, while a failed write throws; a missing parent
    // directory is not created.
    EXPECT_FALSE(ReadWholeFile(directory / "missing.txt").has_value());
    EXPECT_THROW(WriteFileIfChanged(directory / "no-such-dir" / "table.cpp", "x"), std::runtime_error);
}

} // namespace
