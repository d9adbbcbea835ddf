// One copy of the program per application folder: a second copy is told who holds the folder
// and changes nothing; a folder whose holder is gone is taken over.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SingleCopy.h"
#include "platform/PosixFolderLock.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

// A real other process that holds the folder until it is killed.
pid_t HoldInChild(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        PosixFolderLock lock;
        if (!lock.Acquire(folder).held) ::_exit(1);
        (void)!::write(ready[1], "y", 1);
        for (;;) ::pause();
    }
    char held = 0;
    ::close(ready[1]);
    const bool ok = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
    return ok ? child : -1;
}

TEST(SingleCopy, SecondCopyNamesTheHolderAndChangesNothingUntilTheHolderOrAnyLeftoverIsGone) {
    TempDir dir;
    const auto home = dir / "home";
    std::filesystem::create_directories(home);
    const pid_t holder = HoldInChild(home);
    ASSERT_GT(holder, 0);
    struct Reaper {  // the holder never outlives the test, whatever fails
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{holder};

    ScriptedPrompt prompt;
    PosixFolderLock second;
    EXPECT_FALSE(ClaimApplicationFolder(home, second, prompt).proceed);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].text.find("(process " + std::to_string(holder) + ")"), std::string::npos);
    // The holder's lock file is all there is in the folder, untouched.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
    EXPECT_EQ(ReadAll(home / PosixFolderLock::kFileName), std::to_string(holder) + "\n");

    // Killed, not ended: its lock file stays behind and is taken over.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    reaper.pid = -1;
    EXPECT_TRUE(ClaimApplicationFolder(home, second, prompt).proceed);
    EXPECT_EQ(ReadAll(home / PosixFolderLock::kFileName), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(prompt.asked.size(), 1u);

    // Lock files whose holder cannot be alive are taken over too.
    for (const char* leftover : {"999999999\n", "", "not a number", "-5"}) {
        dir.Write(PosixFolderLock::kFileName, leftover);
        PosixFolderLock lock;
        EXPECT_TRUE(lock.Acquire(dir.path()).held) << leftover;
        EXPECT_EQ(dir.Read(PosixFolderLock::kFileName), std::to_string(::getpid()) + "\n");
    }
}

// A lock that cannot be taken at all (its file is a folder, or a link into nowhere) would let
// two copies run unseen: the user is told why and nothing is written.
TEST(SingleCopy, ALockThatCannotBeTakenEndsThisCopyAndSaysWhy) {
    const struct { const char* name; std::function<void(const std::filesystem::path&)> make; const char* error; } rows[] = {
        {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, "Is a directory"},
        {"a link into nowhere", [](const auto& lock) { std::filesystem::create_symlink("gone/quorvane.lock", lock); },
         "No such file or directory"},
    };
    for (const auto& row : rows) {
        TempDir dir;
        const auto lockFile = dir / PosixFolderLock::kFileName;
        row.make(lockFile);
        ScriptedPrompt prompt;
        PosixFolderLock lock;
        EXPECT_FALSE(ClaimApplicationFolder(dir.path(), lock, prompt).proceed) << row.name;
        ASSERT_EQ(prompt.asked.size(), 1u) << row.name;
        EXPECT_EQ(prompt.asked[0].text, "Quorvane cannot make sure that it runs only once with this folder:\n" +
                  dir.path().string() + "\n\nCannot open " + lockFile.string() + ": " + row.error +
                  "\n\nThis copy ends without changing anything.") << row.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
