/*
 * Checks how the application folder is chosen from environment values and that preparing it
 * creates a logs folder.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "ui/AppFolder.h"

namespace qv {
namespace {

TEST(AppFolderTest, QuorvaneHomeWinsThenXdgDataHomeThenTheHomeFolderAndPreparingAddsLogs) {
    const char* shared = "/home/u/.local/share/quorvane";
    // An empty value counts as unset, so both of the last two rows fall back to the share path
    // under the home folder.
    const struct { const char *quorvane, *xdg, *expected; } rows[] = {
        {"/q", "/xdg", "/q"}, {nullptr, "/xdg", "/xdg/quorvane"}, {"", "", shared}, {nullptr, nullptr, shared}
    };
    for (const auto& row : rows)
        EXPECT_EQ(ApplicationFolder(row.quorvane, row.xdg, "/home/u"), std::filesystem::path(row.expected));

    test::TempDir dir;
    EXPECT_TRUE(PrepareApplicationFolder(dir / "a" / "quorvane"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "quorvane" / "logs"));
    dir.Write("file", "x");
    // A path below an existing regular file cannot be created.
    EXPECT_FALSE(PrepareApplicationFolder(dir / "file" / "quorvane"));
}

}  // namespace
}  // namespace qv
