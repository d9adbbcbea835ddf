#include <gtest/gtest.h>

#include "app/DisplayText.h"
#include "app/TextFile.h"
#include "support/SplitLines.h"
#include "support/TempDir.h"

namespace qv::test {

TEST(TextFile, LinesEndInCrLfOrLfAndLastLineNeedsNoEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
    // A lone CR inside a line is a byte of the line.
    EXPECT_EQ(SplitLines("x\ry\n"), (std::vector<std::string>{"x\ry"}));
}

TEST(TextFile, DisplayUtf8DecodesEachSequenceOnItsOwn) {
    const struct { const char* name; std::string bytes, shown; } cases[] = {
        {"utf-8 kept", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"latin byte", "Caf\xE9", "Caf\xC3\xA9"},
        {"1252 high", "\x80 5", "\xE2\x82\xAC 5"},
        // One stray byte leaves the Japanese around it intact.
        {"stray byte in utf-8", "\xE6\x97\xA5\xE9\xE6\x9C\xAC", "\xE6\x97\xA5\xC3\xA9\xE6\x9C\xAC"},
        {"cut-off sequence", "a\xE6\x97", "a\xC3\xA6\xE2\x80\x94"},
        {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"four-byte kept", "\xF0\x9F\x8E\xAE!", "\xF0\x9F\x8E\xAE!"},
        // Three-byte sequences: the shortest one kept, the overlong one just below it not.
        {"U+0800 kept", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"overlong U+07FF", "\xE0\x9F\xBF", "\xC3\xA0\xC5\xB8\xC2\xBF"},
        {"U+D7FF kept", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"last surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
        {"U+E000 kept", "\xEE\x80\x80", "\xEE\x80\x80"},
        {"U+FFFF kept", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {"three-byte lead, bad tail", "\xE6\x41\x80", "\xC3\xA6" "A\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayUtf8(c.bytes), c.shown) << c.name;
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB\xBF$info=a"), "$info=a");
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB$info=a"), "\xEF\xBB$info=a");
}

TEST(TextFile, FileExistsOnlyForFilesAndAppendSaysWhenItCannotWrite) {
    TempDir dir;
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir / "none"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists(dir.Write("a.txt", "")));
    EXPECT_TRUE(AppendLine(dir / "a.txt", "one"));
    EXPECT_EQ(dir.Read("a.txt"), "one\r\n");
    EXPECT_FALSE(AppendLine(dir / "none" / "a.txt", "lost"));
}

}  // namespace qv::test
