/*
 * Tests the favourites set and its file: parsing, keys that ignore letter case, toggling, and a
 * save that a kill cannot leave half written. For the kill test a forked child writes a large list
 * and a small one in turn, in an endless loop, until the parent kills it after a few milliseconds.
 * The parent must then read one whole list, and no temporary file may be left.
 */
#include "catalogue/Favourites.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace qv::test {
namespace {

TEST(Favourites, KeysIgnoreCaseAndTheFileReadsBack) {
    // The parse skips the three leading bytes, the comment and blank lines, trims spaces and folds
    // pacman.ZIP into Pacman.zip, leaving two lowercase keys.
    FavouriteSet set = FavouriteSet::Parse("\xEF\xBB\xBF# mine\r\nPacman.zip\r\n\r\n  galaga.zip \npacman.ZIP\r\n");
    EXPECT_EQ(set.Keys(), (std::vector<std::string>{"galaga.zip", "pacman.zip"}));
    EXPECT_TRUE(set.Has("PACMAN.zip"));
    // Toggle returns whether the key is present afterwards: Galaga.zip is removed and dkong.zip is
    // added.
    EXPECT_FALSE(set.Toggle("Galaga.zip"));
    EXPECT_TRUE(set.Toggle("dkong.zip"));
    TempDir dir;
    EXPECT_EQ(WriteFavourites(dir / kFavouritesFile, set), "");
    EXPECT_EQ(ReadFavourites(dir / kFavouritesFile)->Keys(), (std::vector<std::string>{"dkong.zip", "pacman.zip"}));
    // A missing file reads as an empty set, not as no value.
    EXPECT_EQ(ReadFavourites(dir / "none.inc")->Count(), 0u);
}

// A save killed at any moment leaves the whole old list or the whole new one.
TEST(Favourites, AKilledSaveLeavesAWholeFile) {
    TempDir dir;
    const auto file = dir / kFavouritesFile;
    FavouriteSet small, large;
    small.Toggle("pacman.zip");
    for (int i = 0; i < 20000; ++i) large.Toggle("game" + std::to_string(i) + ".zip");
    ASSERT_EQ(WriteFavourites(file, small), "");
    // The different delays let the kill land at different points of the write loop.
    for (const int delayMs : {1, 5, 20, 60}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                WriteFavourites(file, large);
                WriteFavourites(file, small);
            }
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const auto read = ReadFavourites(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->Count() == 1 || read->Count() == 20000) << delayMs << " ms: " << read->Count();
    }
    std::size_t leftovers = 0;
    // Counts every entry in the folder other than the favourites file.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) leftovers += entry.path() != file;
    EXPECT_EQ(leftovers, 0u) << "the killed writer's temporary is cleared when the file is read";
}

}  // namespace
}  // namespace qv::test
