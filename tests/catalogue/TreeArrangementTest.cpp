// Clone grouping, filters and sorting of the game tree, on hand-made families and on a library
// built from the real emulator.
#include "catalogue/TreeArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "catalogue/GameTreeBuilder.h"
#include "catalogue/RomLibrary.h"
#include "library/RomLibraryBuild.h"
#include "platform/PosixProcessStream.h"
#include "platform/Regional.h"
#include "support/FixedLog.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

// "Folder (N): A | B > C, D" — the folder's shown rows, and after ">" the clones under a row.
std::string Outline(const GameTree& tree, NodeId folder) {
    std::string out = tree.Node(folder).Text + ":";
    for (const NodeId game : tree.Children(folder)) {
        // A space follows the colon before the first row, and " | " separates later rows. Rows use
        // NodeCaption, which carries the clone count such as "(2 clones)"; clones use their plain
        // text.
        out += (out.back() == ':' ? " " : " | ") + NodeCaption(tree, game);
        std::string clones;
        // Only one level under each row is listed, which is where grouped clones sit.
        for (const NodeId clone : tree.Children(game))
            clones += (clones.empty() ? " > " : ", ") + tree.Node(clone).Text;
        out += clones;
    }
    return out;
}

// Entries are the emulator's library and records are owned games. AllGames builds a fresh tree
// from both on each call, so one arrangement cannot leak into the next.
struct Library {
    LibraryEntries entries;
    KeyedCollection records;
    void Add(const std::string& set, const std::string& title, const std::string& extra,
             const std::string& year = "1980") {
        LibraryEntry& e = *entries.Add(set + ".zip");
        e.RomFile = set + ".zip";
        e.Title = title;
        e.Year = year;
        e.Extra = extra;
        e.EmuWorking = true;
    }
    GameTree AllGames() const {
        GameTree tree;
        NoStatusDisplay status;
        NoEventYield yield;
        AddAllEmulatedGames(tree, entries, records, SnapshotIndex(), status, yield);
        EnglishRegional regional;
        // The date reader turns "3/17/2004 3:30:00 PM" into a number through English regional
        // settings, and gives nullopt for text it cannot read, such as "Never".
        SetGameFacts(tree, records, entries, nullptr,
                     [&](const std::string& text) -> std::optional<std::int64_t> {
                         if (auto when = regional.ReadGeneralDate(text)) return *when;
                         return std::nullopt;
                     });
        return tree;
    }
};

TEST(TreeArrangement, ClonesGoUnderTheOutermostShownParentInTheirFolder) {
    Library lib;
    lib.Add("puckman", "Puck Man", "players=2");
    lib.Add("pacman", "Pac-Man", "cloneof=puckman players=2", "1982");
    lib.Add("pacmanf", "Pac-Man Fast", "cloneof=pacman", "1981");     // a clone of a clone
    lib.Add("mspacmnf", "Ms. Pac-Man Fast", "cloneof=mspacman");     // its parent is not listed
    lib.Add("mslug", "Metal Slug", "");                               // needs a BIOS, no parent
    lib.Add("ringa", "Ring A", "cloneof=ringb");                      // a damaged ring of clones
    lib.Add("ringb", "Ring B", "cloneof=ringa");
    // This starts from default choices and applies one change; an empty function keeps the
    // defaults, as the "grouped" row does.
    const auto choices = [](std::function<void(ViewChoices&)> change) {
        ViewChoices c;
        if (change) change(c);
        return c;
    };
    // The count in the folder caption is of shown games, not rows: grouped shows 7 games in 5
    // rows. With the search "pac-man", Puck Man is hidden, so Pac-Man becomes the outermost shown
    // parent and gets Pac-Man Fast; the count is 3. With yearTo 1981, Pac-Man (1982) goes, and
    // Pac-Man Fast moves straight under Puck Man. The ring pair stays as two ungrouped rows.
    const struct { const char* name; ViewChoices choices; std::string outline; } rows[] = {
        {"grouped", choices({}),
         "All MAME ROMs (7): Metal Slug | Ms. Pac-Man Fast | Puck Man (2 clones) > Pac-Man, Pac-Man Fast"
         " | Ring A | Ring B"},
        {"flat", choices([](ViewChoices& c) { c.groupClones = false; }),
         "All MAME ROMs (7): Metal Slug | Ms. Pac-Man Fast | Pac-Man | Pac-Man Fast | Puck Man | Ring A | Ring B"},
        {"parents only", choices([](ViewChoices& c) { c.hideClones = true; }),
         "All MAME ROMs (2): Metal Slug | Puck Man"},
        {"parent filtered away", choices([](ViewChoices& c) { c.search = "pac-man"; }),
         "All MAME ROMs (3): Ms. Pac-Man Fast | Pac-Man (1 clone) > Pac-Man Fast"},
        {"middle filtered away", choices([](ViewChoices& c) { c.yearTo = 1981; }),
         "All MAME ROMs (6): Metal Slug | Ms. Pac-Man Fast | Puck Man (1 clone) > Pac-Man Fast | Ring A | Ring B"},
        {"clone of a clone, middle gone", choices([](ViewChoices& c) { c.search = "u"; }),
         "All MAME ROMs (2): Metal Slug | Puck Man"},
        {"nothing found", choices([](ViewChoices& c) { c.search = "zzz"; }), "All MAME ROMs (0):"},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh tree, so rows do not depend on one another.
        GameTree tree = lib.AllGames();
        ArrangeTree(tree, row.choices);
        EXPECT_EQ(Outline(tree, tree.Find("MAME.ROMS")), row.outline) << row.name;
    }
    // Arranged again, nothing is left of the earlier arrangement.
    GameTree tree = lib.AllGames();
    ArrangeTree(tree, choices([](ViewChoices& c) { c.hideClones = true; }));
    // Arranging after a hideClones arrangement must restore full grouping; shown and total are
    // both the seven games.
    const ArrangeCounts counts = ArrangeTree(tree, ViewChoices{});
    EXPECT_EQ(Outline(tree, tree.Find("MAME.ROMS")), rows[0].outline);
    EXPECT_EQ(counts.shown, 7);
    EXPECT_EQ(counts.total, 7);
}

TEST(TreeArrangement, SortsByEachKeyWithTitleBreakingTies) {
    Library lib;
    lib.Add("a", "Alpha", "", "1982");
    lib.Add("b", "Bravo", "", "198?");
    lib.Add("c", "Charlie", "", "");
    lib.Add("d", "Delta", "", "1979");
    // These owned records supply maker, rating, plays and last played, which AllGames passes in
    // through SetGameFacts.
    const struct { const char* set; const char* maker; const char* rating; int plays; const char* played; } owned[] = {
        {"a", "Namco", "***", 3, "3/17/2004 3:30:00 PM"},
        {"b", "Atari", "*****", 0, "Never"},
        {"c", "Namco", "", 9, "1/2/2005 9:00:00 AM"},
        {"d", "Williams", "*", 3, "3/17/2004 3:30:00 AM"},
    };
    for (const auto& o : owned) {
        GameItem& r = *lib.records.Add(std::string(o.set) + ".zip");
        r.RomFile = std::string(o.set) + ".zip";
        r.Company = o.maker;
        r.Rating = o.rating;
        r.Plays = static_cast<std::int16_t>(o.plays);
        r.LastPlayed = o.played;
    }
    // Year: Delta 1979, Bravo's 198? as 1980, Alpha 1982, then Charlie with no year. Maker goes A
    // to Z, with Namco's Alpha before Charlie by title. Plays, rating and last played put the
    // highest, most or newest first. Alpha and Delta tie on 3 plays and are split by title, an
    // empty rating comes last, Alpha's 3:30 PM comes before Delta's 3:30 AM, and "Never" is last.
    const struct { SortKey sort; const char* order; } rows[] = {
        {SortKey::Title, "Alpha Bravo Charlie Delta"},
        {SortKey::Year, "Delta Bravo Alpha Charlie"},  // 198? counts as 1980; no year last
        {SortKey::Maker, "Bravo Alpha Charlie Delta"},
        {SortKey::Plays, "Charlie Alpha Delta Bravo"},
        {SortKey::Rating, "Bravo Alpha Delta Charlie"},
        {SortKey::LastPlayed, "Charlie Alpha Delta Bravo"},
    };
    for (const auto& row : rows) {
        GameTree tree = lib.AllGames();
        ViewChoices c;
        c.sort = row.sort;
        ArrangeTree(tree, c);
        std::string order;
        for (const NodeId id : tree.Children(tree.Find("MAME.ROMS")))
            order += (order.empty() ? "" : " ") + tree.Node(id).Text;
        EXPECT_EQ(order, row.order) << static_cast<int>(row.sort);
    }
}

// A library built by the real emulator from a few dozen machines: a clone family, mechanical
// machines, computers, a console, a fruit machine and games that do not work.
class RealLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the emulator at this path nothing is built, the library stays empty, and SetUp
        // skips every test.
        if (!std::filesystem::exists("/usr/games/mame")) return;
        folder = new TempDir;
        const std::string out = (*folder / "mame_rom_lib.inc").string();
        LibraryBuildRequest request{"/usr/games/mame",
                                    {"puckman", "pacman", "mspacman", "galaga", "galagao", "digdug",
                                     "dkong", "dkongjr", "18w", "aavenger", "a400", "ti81", "32x",
                                     "sc4bulcl", "pong", "25pacman", "robotron", "joust", "1942",
                                     "sf2", "gauntlet", "missile", "tempest", "qbert"},
                                    "", out};
        PosixProcessStream process;
        // A failed build stops the setup here, leaving the library empty.
        ASSERT_TRUE(BuildRomLibrary(request, process, {}).ok);
        LogFixture logged;
        NoStatusDisplay status;
        LoadRomLibrary(library, out, logged.log, status);
    }
    // This runs whether or not a folder was made; deleting a null pointer does nothing.
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override {
        if (library.Count() == 0) GTEST_SKIP() << "no emulator";
    }

    // There are no owned records and no date reader, so only the library's own facts drive
    // filtering. Names are sorted so the result does not depend on tree order.
    static std::string Shown(const ViewChoices& choices) {
        GameTree tree;
        KeyedCollection records;
        NoStatusDisplay status;
        NoEventYield yield;
        AddAllEmulatedGames(tree, library, records, SnapshotIndex(), status, yield);
        SetGameFacts(tree, records, library, nullptr, {});
        ArrangeTree(tree, choices);
        std::vector<std::string> names;
        // Scanning every id, rather than the folder's children, also catches shown games that sit
        // under another row.
        for (NodeId id = 0; id < tree.Count(); ++id)
            if (!tree.IsFolder(id) && tree.Shown(id)) names.push_back(SetNameOfKey(tree.Node(id).Tag));
        std::sort(names.begin(), names.end());
        std::string sets;
        for (const std::string& name : names) sets += (sets.empty() ? "" : " ") + name;
        return sets;
    }

    // These are static so the emulator runs once for the whole suite, not once per test.
    static inline TempDir* folder = nullptr;
    static inline LibraryEntries library;
};

TEST_F(RealLibraryTest, EachFilterAloneAndWithTheSearch) {
    using S = EmulationStatus;
    const struct { const char* name; std::function<void(ViewChoices&)> set; const char* search; const char* shown; } rows[] = {
        {"games (default)", {}, "",
         "1942 25pacman digdug dkong dkongjr galaga galagao gauntlet joust missile mspacman pacman pong puckman qbert robotron sf2 tempest"},
        {"all machines", [](ViewChoices& c) { c.allMachines = true; }, "",
         "18w 1942 25pacman 32x a400 aavenger digdug dkong dkongjr galaga galagao gauntlet joust missile mspacman pacman pong puckman qbert robotron sc4bulcl sf2 tempest ti81"},
        {"all machines, search", [](ViewChoices& c) { c.allMachines = true; }, "wheeler", "18w"},
        {"not working", [](ViewChoices& c) { c.status = S::NotWorking; }, "", "25pacman"},
        {"not working, any machine", [](ViewChoices& c) { c.status = S::NotWorking; c.allMachines = true; }, "",
         "18w 25pacman 32x aavenger sc4bulcl"},
        {"working, search", [](ViewChoices& c) { c.status = S::Working; }, "PAC", "mspacman pacman"},
        {"years", [](ViewChoices& c) { c.yearFrom = 1981; c.yearTo = 1982; }, "",
         "digdug dkong dkongjr galaga galagao joust mspacman qbert robotron"},
        {"years, search", [](ViewChoices& c) { c.yearFrom = 1981; c.yearTo = 1982; }, "kong", "dkong dkongjr"},
        {"maker", [](ViewChoices& c) { c.maker = "Namco"; }, "", "digdug galaga galagao puckman"},
        {"maker, search", [](ViewChoices& c) { c.maker = "Namco"; }, "dig", "digdug"},
        {"players", [](ViewChoices& c) { c.players = 4; }, "", "gauntlet"},
        {"search alone", {}, "man", "25pacman missile mspacman pacman puckman"},
    };
    for (const auto& row : rows) {
        ViewChoices c;
        // Grouping is off so each shown game is a row of its own. The search is set after the
        // row's change so the change cannot overwrite it.
        c.groupClones = false;
        if (row.set) row.set(c);
        c.search = row.search;
        EXPECT_EQ(Shown(c), row.shown) << row.name;
    }
}

TEST(TreeArrangement, ChoicesAreRememberedAsWindowFileLines) {
    ViewChoices c;
    c.groupClones = false;
    c.hideClones = true;
    c.sort = SortKey::LastPlayed;
    c.allMachines = true;
    c.status = EmulationStatus::Imperfect;
    c.yearFrom = 1980;
    c.yearTo = 1989;
    c.maker = "Namco (Midway license)";
    c.players = 2;
    // The unrelated "Left=3" line must be ignored, and every choice must come back through the
    // text unchanged.
    EXPECT_EQ(ReadViewChoices("Left=3\r\n" + ViewChoicesText(c)), c);
    // Each unreadable value falls back to its default, so the whole result equals default choices.
    const ViewChoices bad = ReadViewChoices("SortBy=Colour\r\nYearFrom=-5\r\nPlayers=x\r\nStatus=?\r\n");
    EXPECT_EQ(bad, ViewChoices{});
}

}  // namespace
}  // namespace qv::test
