/*
 * Checks how selecting a tree node fills the details panel: captions, colours, switches, the
 * selected key, speakable texts and what the selection asks the caller to refresh. Tests either
 * inherit the Details fixture or build a fresh one per table row, add games and nodes, call
 * Select, and compare panel fields joined into one string.
 */
#include "details/DetailsSelection.h"

#include <gtest/gtest.h>

#include "details/DetailsFixture.h"
#include "details/PanelSpeech.h"

namespace qv {
namespace {

// Mixes gtest's Test with Details, so TEST_F bodies use the fixture members directly.
struct DetailsSelectionTest : ::testing::Test, test::Details {};

using test::Details;
using test::Ink;
using test::Line;

TEST_F(DetailsSelectionTest, OwnedGameFillsEveryLineAndItsTextsSpeak) {
    GameItem& game = Owned("pacman.zip", "Tom & Jerry II (Japan)");
    game.Year = "1980";
    game.Company = "Cops & Co";
    game.Plays = 3;
    // 3,600,000 seconds divided by 60 is the "60,000 min" on the plays line.
    game.PlaySeconds = 3600000;
    game.LastPlayed = "3/17/2004 3:30:00 PM";
    LibraryEntry& entry = Library("pacman.zip", "Pac-Man");
    entry.Category = "Maze";
    entry.MameVersion = "0.37b5";
    entry.EmuWorking = entry.EmuColors = true;
    fps_ = "FPS: 59.924";

    const SelectionResult result = Select(GameNode("pacman.zip"));
    EXPECT_TRUE(result.gameShown && result.refreshPictures && result.nodeChanged);  // the node has a new picture
    // The caption doubles "&" so it is not taken as a marker, while the tooltip and the spoken
    // title keep the single one; asked_ shows the frame-rate lookup got the game key.
    EXPECT_EQ(state_.titleCaption + "|" + state_.titleTooltip + "|" + state_.selectedGameKey + "|" + asked_ + "|" +
                  result.titleToSpeak,
              "Tom && Jerry II (Japan)|Tom & Jerry II (Japan)|pacman.zip|pacman.zip|Tom & Jerry II (Japan)");
    // The version "0.37b5" comes from the library entry and 2048 bytes shows as 2 KB.
    EXPECT_EQ(Line(state_.maker) + "\n" + Line(state_.archive) + "\n" + Line(state_.plays) + "\n" +
                  Line(state_.frameRate),
              "(C) 1980, Cops && Co [green]\nROM: pacman.zip, 2 KB, 0.37b5 [green]\n"
              "3 plays (60,000 min), Last Played: 3/17/2004 3:30:00 PM [green]\nFPS: 59.924 [green]");
    // Only EmuWorking and EmuColors are set, so sound and screen flip are red.
    EXPECT_EQ(Ink(state_.emuWorking) + Ink(state_.emuSound) + Ink(state_.emuColors) + Ink(state_.emuScreenFlip),
              "greenredgreenred");
    EXPECT_EQ(result.textView, TextViewRefresh::All);

    // A click on a text says the full title, the maker and the frame rate in their speakable forms.
    std::string spoken;
    for (PanelLabel label : {PanelLabel::Title, PanelLabel::Maker, PanelLabel::Category, PanelLabel::FrameRate})
        spoken += SpokenLabelText(label, state_) + "|";
    EXPECT_EQ(spoken, "TOM & JERRY 2|Copyright 1980, COPS and CO|Category: Maze|Frames per second : 59.924|");
}

// "Tom & Jerry " doubled to "Tom && Jerry " is 13 characters, and 27 z's make the 40 that fit in
// the caption.
const std::string zs(27, 'z');

// One part of the panel after selecting "a.zip" (owned, working, present, no library entry),
// set up by the row.
TEST(DetailsSelectionRules, PanelLinesFollowTheirFormattingRules) {
    using Set = void (*)(Details&, GameItem&);
    using Get = std::string (*)(Details&);
    const Get plays = [](auto& d) { return d.state_.plays.text; };
    const Get maker = [](Details& d) { return d.state_.maker.text; };
    const Get title = [](Details& d) { return d.state_.titleCaption; };
    const Get rating = [](Details& d) { return std::to_string(d.state_.rating); };
    // Shown and stored in the record.
    const Get resolution = [](Details& d) { return d.state_.resolution + "|" + d.records_.Item("a.zip")->Resolution; };
    const Get category = [](Details& d) { return d.state_.category.text; };
    const Get archive = [](Details& d) { return Line(d.state_.archive); };
    const Get emulation = [](Details& d) {
        return Ink(d.state_.emuWorking) + Ink(d.state_.emuSound) + Ink(d.state_.emuColors) +
               Ink(d.state_.emuScreenFlip);
    };
    // Combines the label and switch, the tree node's image and whether the play image is usable.
    const Get working = [](Details& d) {
        const bool playable = d.state_.play == PlayImage::Normal;
        return Line(d.state_.working.label) + (d.state_.working.on ? " on " : " off ") +
               d.tree_.Node(d.tree_.Find("All.a.zip")).Image + (playable ? " playable" : " disabled");
    };
    const Get switches = [](Details& d) { return Line(d.state_.mouse.label) + Line(d.state_.hidden.label); };
    const Get artwork = [](Details& d) {
        return Line(d.state_.artwork.label) + (d.state_.artworkMark ? " marked" : " unmarked");
    };
    // Each row changes a fresh fixture or game before selection and names one getter to compare.
    const struct { Set set; Get get; std::string expected; } rows[] = {
        {[](auto&, auto& g) { g.LastPlayed = "x"; }, plays, "Never played"},
        {[](auto&, auto& g) { g.Plays = 1, g.PlaySeconds = 89, g.LastPlayed = "x"; }, plays,
         "1 play (1 min), Last Played: x"},
        {[](auto&, auto& g) { g.Plays = 2, g.PlaySeconds = 29, g.LastPlayed = "x"; }, plays,
         "2 plays (0 min), Last Played: x"},
        {[](auto&, auto& g) { g.Company = "Acme"; }, maker, "Manufacturer information not available"},
        // The caption's limit counts the doubled "&": forty characters stay, one more is cut.
        {[](auto&, auto& g) { g.Title = "Tom & Jerry " + zs; }, title, "Tom && Jerry " + zs},
        {[](auto&, auto& g) { g.Title = "Tom & Jerry " + zs + "!"; }, title, "Tom && Jerry " + zs + "..."},
        {[](auto&, auto& g) { g.Rating = "*****"; }, rating, "5"},
        {[](auto&, auto& g) { g.Resolution = "640 x 480"; }, resolution, "640 x 480|640 x 480"},
        {[](auto&, auto&) {}, resolution, "Auto|Auto"},
        // Without a library entry the category shown before stays and the emulation is unknown.
        {[](auto& d, auto&) { d.state_.category.text = "Category: Maze"; }, category, "Category: Maze"},
        {[](auto& d, auto&) { d.Library("a.zip", "A"); }, category, "Category: None"},
        {[](auto&, auto&) {}, emulation, "redredredred"},
        {[](auto&, auto& g) { g.Present = false; }, archive, "ROM: a.zip, 2 KB [red]"},
        {[](auto&, auto&) {}, working, "Working [green] on good playable"},
        {[](auto&, auto& g) { g.Working = false; }, working, "Not Working [red] off bad disabled"},
        {[](auto& d, auto&) { d.executableFound_ = false; }, working, "Working [green] on good disabled"},
        {[](auto&, auto&) {}, switches, "Mouse Off [red]Not Hidden [red]"},
        {[](auto&, auto& g) { g.Mouse = g.Hidden = true; }, switches, "Mouse On [green]Hidden [green]"},
        // An artwork archive marks the game and leaves the switch as it was; without one the
        // switch is forced off, and the mark is only ever set.
        {[](auto& d, auto&) {
             // An archive named after the game key in ArtworkDir is what counts as having artwork.
             d.temp_.Write("artwork/a.zip", "zip");
             d.state_.artwork = {true, {"Use Artwork", colours::Green}};
         },
         artwork, "Use Artwork [green] marked"},
        {[](auto& d, auto&) { d.state_.artwork.on = d.state_.artworkMark = true; }, artwork,
         "No Artwork [red] marked"},
    };
    // Each row starts from a new Details, so nothing set by one row reaches the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        Details d;
        GameItem& game = d.Owned("a.zip", "A");
        row.set(d, game);
        d.Select(d.GameNode("a.zip"));
        EXPECT_EQ(row.get(d), row.expected);
        // Only title rows check this, and the tooltip must keep the title uncut.
        if (row.get == title) { EXPECT_EQ(d.state_.titleTooltip, game.Title); }  // the tooltip keeps it whole
    }
}

TEST_F(DetailsSelectionTest, LibraryOnlyGameShowsOffSwitchesAndNoKey) {
    LibraryEntry& entry = Library("galaga.zip", "Galaga");
    entry.Year = "1981";
    entry.Company = "Namco";
    NodeId node = GameNode("galaga.zip");
    // Selecting an owned game with the mouse on first shows that a library-only game resets the
    // switch to off.
    Owned("a.zip", "A").Mouse = true;
    Select(GameNode("a.zip"));

    SelectionResult result = Select(node);
    EXPECT_TRUE(state_.selectedGameKey.empty());  // nothing to edit or run
    EXPECT_EQ(state_.maker.text + "|" + Line(state_.plays) + "|" + Line(state_.archive) + "|" +
                  Line(state_.mouse.label) + "|" + tree_.Node(node).Image + "|" + state_.resolution,
              "(C) 1981, Namco|Never played [red]|ROM: galaga.zip, 0 KB [red]|Mouse Off [red]|bad|Auto");
    EXPECT_EQ(state_.play, PlayImage::Disabled);
    EXPECT_EQ(result.textView, TextViewRefresh::NotesHistoryInfo);
    EXPECT_EQ(result.titleToSpeak, "Galaga");
}

TEST_F(DetailsSelectionTest, SelectedKeyFollowsOfferedOwnedFolderAndUnknownNodes) {
    // A node under the ROM server parent counts as offered for download and still sets the
    // selected key from its tag.
    const NodeId server = tree_.Add(NoNode, RomServerParentKey, "ROM Server", "fclosed", "fopen");
    const NodeId offered = tree_.Add(server, "Download.x.zip", "x.zip");
    tree_.SetTag(offered, "x.zip");
    Select(offered);
    EXPECT_TRUE(state_.downloadShown && state_.selectedGameKey == "x.zip");

    Owned("a.zip", "A");
    Select(GameNode("a.zip"));
    EXPECT_FALSE(state_.downloadShown);
    EXPECT_TRUE(Select(folder_).folder);
    EXPECT_EQ(state_.selectedGameKey + "|" + state_.titleCaption, "a.zip|A");  // a folder changes nothing
    // An untagged unknown node clears the selected key but leaves the caption from the earlier
    // selection.
    const SelectionResult result = Select(GameNode("unknown.zip"));
    EXPECT_FALSE(result.gameShown);
    EXPECT_EQ(state_.selectedGameKey + "|" + state_.titleCaption + "|" + result.titleToSpeak, "|A|");
}

// A doubled "&" shows once, and a single one is a marker that is dropped from the shown text.
TEST(CaptionDisplayText, DoubledAmpersandShowsOnceSingleOneIsAMarker) {
    EXPECT_EQ(CaptionDisplayText("Cops && Robbers"), "Cops & Robbers");
    EXPECT_EQ(CaptionDisplayText("&File"), "File");
}

}  // namespace
}  // namespace qv
