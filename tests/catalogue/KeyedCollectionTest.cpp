#include "catalogue/KeyedCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/TabColumns.h"

namespace qv {
namespace {

std::vector<std::string> Keys(const KeyedCollection& collection) {
    std::vector<std::string> keys;
    for (const GameItem& item : collection) keys.push_back(item.Key());
    return keys;
}

TEST(KeyedCollectionTest, KeysIgnoreLetterCaseAndDeletesGoByKeyOrOneBasedPosition) {
    KeyedCollection games;
    GameItem* first = games.Add("a.zip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(games.Add("A.ZIP"), nullptr);
    EXPECT_EQ(games.Item("A.Zip"), first);
    first->SetKey("other.zip");  // an added item's key cannot drift from its index
    EXPECT_EQ(games.Item("a.zip")->Key(), "a.zip");
    // A key read out of a longer line is found by exactly its own bytes.
    GameItem* pac = games.Add("pac");
    EXPECT_EQ(games.Item(std::string_view("pacman\t1").substr(0, 3)), pac);
    EXPECT_EQ(games.Item(std::string_view("PACMAN.zip").substr(0, 6)), nullptr);
    games.Add("c.zip");
    for (const int position : {0, 4}) {
        EXPECT_EQ(games.Item(position), nullptr) << position;
        EXPECT_THROW(games.Delete(position), std::out_of_range) << position;
    }
    EXPECT_THROW(games.Delete("never.zip"), std::out_of_range);
    games.Delete("A.ZIP");
    EXPECT_EQ(games.Item("PAC"), pac);  // found at its new position
    games.Delete(1);  // pac
    EXPECT_EQ(games.Item("C.ZIP"), games.Item(1));
    EXPECT_FALSE(games.exists("pac"));
    EXPECT_NE(games.Add("PAC"), nullptr);  // a deleted key can be added again
    games.Add("a");
    EXPECT_EQ(Keys(games), (std::vector<std::string>{"c.zip", "PAC", "a"}));  // insertion order
}

// Callers keep item pointers while the collection grows, so growth must never move an item.
TEST(KeyedCollectionTest, ItemsKeepTheirAddressThroughGrowthDeleteReuseAndMove) {
    KeyedCollection games;
    games.Reserve(10);  // far too little: growth has to add storage and regrow the index
    std::vector<GameItem*> added;
    for (int i = 0; i < 5000; ++i) added.push_back(games.Add("Game" + std::to_string(i) + ".ZIP"));
    added[4999]->Title = "Title 4999";
    EXPECT_EQ(games.Add("game4999.zip"), nullptr);
    games.Delete("GAME10.zip");
    games.Delete(1);  // Game0
    EXPECT_EQ(games.Count(), 4998);
    EXPECT_EQ(games.Item(10), added[11]);
    for (int i = 1; i < 5000; i += 7) EXPECT_EQ(games.Item("GAME" + std::to_string(i) + ".zip"), added[i]) << i;
    // Storage freed by a delete may serve a new item, which starts empty.
    GameItem* again = games.Add("game0.zip");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Title, "");
    EXPECT_EQ(games.Item(games.Count()), again);
    EXPECT_EQ(added[4999]->Title, "Title 4999");

    KeyedCollection moved = std::move(games);
    EXPECT_EQ(moved.Item("GAME4999.ZIP"), added[4999]);
    int position = 0;
    for (const GameItem& item : moved) ASSERT_EQ(&item, moved.Item(++position));
    EXPECT_EQ(position, 4999);
    moved.Clear();
    EXPECT_FALSE(moved.exists("game0.zip"));
    EXPECT_NE(moved.Add("GAME0.ZIP"), nullptr);
}

// Tabs and quotes are found eight bytes at a time and then byte by byte in the tail, so the
// cases put them on both sides of those boundaries. Only the first four columns count.
TEST(TabColumnsTest, SplitAndStripQuotesAcrossWordBoundaries) {
    const struct { const char* line; const char* columns; const char* stripped; } cases[] = {
        {"", "|", "|"},
        {"a\tb", "a|b|", "a|b|"},
        {"0123456\t89abcdef\tghi", "0123456|89abcdef|ghi|", "0123456|89abcdef|ghi|"},
        {"a\t\"b\"\tc\td\t\"e\"\tf", "a|\"b\"|c|d|", "a|b|c|d|"},
        {"\"Generated Game 1\"\t\"1980\"\tMaker", "\"Generated Game 1\"|\"1980\"|Maker|",
         "Generated Game 1|1980|Maker|"},
        {"\"The \"Real\" Game\"\t\"\"\t\"", "\"The \"Real\" Game\"|\"\"|\"|", "The Real Game|||"},
        {"x\"\t\"only start\tonly end\"", "x\"|\"only start|only end\"|", "x|only start|only end|"},
        {"\"a\"b\"\t\"\"\"\"\ttail \"q\"", "\"a\"b\"|\"\"\"\"|tail \"q\"|", "ab||tail q|"},
        {"long text with \"quotes\" inside it\t\t", "long text with \"quotes\" inside it|||",
         "long text with quotes inside it|||"},
    };
    for (const auto& c : cases) {
        const TabColumns<4> columns(c.line);
        std::string split, stripped, viaText, text;
        for (std::size_t i = 0; i < columns.Count(); ++i) {
            split += std::string(columns[i]) + "|";
            columns.AssignWithoutQuotes(text, i);
            stripped += text + "|";
            viaText += WithoutQuotes(columns[i]) + "|";
        }
        EXPECT_EQ(split, c.columns) << c.line;
        EXPECT_EQ(stripped, c.stripped) << c.line;
        EXPECT_EQ(viaText, c.stripped) << c.line;
    }
}

}  // namespace
}  // namespace qv
