#include "details/DetailsSelection.h"

#include <gtest/gtest.h>

#include "details/PanelLines.h"
#include "details/PanelSpeech.h"
#include "support/TempDir.h"

namespace qv {
namespace {

struct Details {
    Details() {
        folder_ = tree_.Add(NoNode, "All", "All Games (3)", "fclosed", "fopen");
        options_.ArtworkDir = (temp_.path() / "artwork").string();
    }

    GameItem& Owned(const std::string& key, const std::string& title) {
        GameItem& game = *records_.Add(key);
        game.RomFile = key;
        game.Title = title;
        game.Present = true;
        game.Working = true;
        game.FileSize = 2048;
        return game;
    }
    GameItem& Library(const std::string& key, const std::string& title) {
        GameItem& entry = *library_.Add(key);
        entry.RomFile = key;
        entry.Title = title;
        return entry;
    }
    NodeId GameNode(const std::string& key) {
        NodeId id = tree_.Add(folder_, "All." + key, key, "good");
        tree_.SetTag(id, key);
        return id;
    }
    SelectionResult Select(NodeId node) {
        SelectionSources sources{records_, library_, options_, host_, regional_,
                                 [this](const std::string& key) {
                                     asked_ = key;
                                     return fps_;
                                 },
                                 executableFound_};
        return SelectNode(state_, tree_, node, sources);
    }

    test::TempDir temp_;
    KeyedCollection records_, library_;
    Options options_;
    HostConventions host_ = HostConventions::Posix();
    EnglishRegional regional_;
    GameTree tree_;
    NodeId folder_;
    DetailsState state_;
    std::string fps_ = "FPS: Not available";
    std::string asked_;
    bool executableFound_ = true;
};

struct DetailsSelectionTest : ::testing::Test, Details {};

using test::Ink;
using test::Line;

TEST_F(DetailsSelectionTest, OwnedGameFillsEveryLineAndItsTextsSpeak) {
    GameItem& game = Owned("pacman.zip", "Tom & Jerry II (Japan)");
    game.Year = "1980";
    game.Company = "Cops & Co";
    game.Plays = 3;
    game.PlaySeconds = 3600000;
    game.LastPlayed = "3/17/2004 3:30:00 PM";
    game.Rating = "***";
    game.Mouse = true;
    GameItem& entry = Library("pacman.zip", "Pac-Man");
    entry.Category = "Maze";
    entry.MameVersion = "0.37b5";
    entry.EmuWorking = entry.EmuColors = true;
    fps_ = "FPS: 59.924";
    const NodeId node = GameNode("pacman.zip");

    const SelectionResult result = Select(node);
    EXPECT_TRUE(result.gameShown && result.refreshPictures);
    EXPECT_TRUE(result.nodeChanged);  // the tree redraws the node's new picture
    EXPECT_EQ(state_.titleCaption + "|" + state_.titleTooltip + "|" + state_.selectedGameKey + "|" + asked_ + "|" +
                  result.titleToSpeak,
              "Tom && Jerry II (Japan)|Tom & Jerry II (Japan)|pacman.zip|pacman.zip|Tom & Jerry II (Japan)");
    EXPECT_EQ(Line(state_.maker) + "\n" + Line(state_.archive) + "\n" + Line(state_.plays) + "\n" +
                  Line(state_.frameRate),
              "(C) 1980, Cops && Co [green]\nROM: pacman.zip, 2 KB, 0.37b5 [green]\n"
              "3 plays (60,000 min), Last Played: 3/17/2004 3:30:00 PM [green]\nFPS: 59.924 [green]");
    EXPECT_EQ(Ink(state_.emuWorking) + Ink(state_.emuSound) + Ink(state_.emuColors) + Ink(state_.emuScreenFlip),
              "greenredgreenred");
    EXPECT_EQ(Line(state_.working.label) + Line(state_.mouse.label) + Line(state_.hidden.label) +
                  tree_.Node(node).Image,
              "Working [green]Mouse On [green]Not Hidden [red]good");
    EXPECT_TRUE(state_.working.on);
    EXPECT_EQ(state_.play, PlayImage::Normal);
    EXPECT_EQ(state_.rating, 3);
    EXPECT_EQ(result.textView, TextViewRefresh::All);

    // A click on a text says the full title and the maker in their speakable forms.
    std::string spoken;
    for (PanelLabel label : {PanelLabel::Title, PanelLabel::Maker, PanelLabel::Category, PanelLabel::Archive,
                             PanelLabel::Plays, PanelLabel::FrameRate})
        spoken += SpokenLabelText(label, state_) + "|";
    EXPECT_EQ(spoken,
              "TOM & JERRY 2|Copyright 1980, COPS and CO|Category: Maze|ROM: pacman.zip, 2 KB, 0.37b5|"
              "3 plays (60,000 min), Last Played: 3/17/2004 3:30:00 PM|Frames per second : 59.924|");
}

// One line of the panel for one owned game, set up by the row.
TEST(DetailsSelectionRules, PanelLinesFollowTheirFormattingRules) {
    using Set = void (*)(GameItem&);
    using Get = std::string (*)(const DetailsState&);
    const Get plays = [](const DetailsState& s) { return s.plays.text; };
    const Get maker = [](const DetailsState& s) { return s.maker.text; };
    const Get title = [](const DetailsState& s) { return s.titleCaption; };
    const Get rating = [](const DetailsState& s) { return std::to_string(s.rating); };
    const Get resolution = [](const DetailsState& s) { return s.resolution; };
    const std::string zs(27, 'z');
    const struct {
        Set set;
        Get get;
        std::string expected;
    } rows[] = {
        {[](GameItem& g) { g.LastPlayed = "x"; }, plays, "Never played"},
        {[](GameItem& g) { g.Plays = 1, g.PlaySeconds = 89, g.LastPlayed = "x"; }, plays,
         "1 play (1 min), Last Played: x"},
        {[](GameItem& g) { g.Plays = 2, g.PlaySeconds = 29, g.LastPlayed = "x"; }, plays,
         "2 plays (0 min), Last Played: x"},
        {[](GameItem& g) { g.Company = "Acme"; }, maker, "Manufacturer information not available"},
        // The caption's limit counts the doubled "&": forty characters stay, one more is cut.
        {[](GameItem& g) { g.Title = "Tom & Jerry " + std::string(27, 'z'); }, title, "Tom && Jerry " + zs},
        {[](GameItem& g) { g.Title = "Tom & Jerry " + std::string(27, 'z') + "!"; }, title,
         "Tom && Jerry " + zs + "..."},
        {[](GameItem& g) { g.Rating = "*****"; }, rating, "5"},
        {[](GameItem& g) { g.Rating = "******"; }, rating, "0"},
        {[](GameItem& g) { g.Resolution = "640 x 480"; }, resolution, "640 x 480"},
        {[](GameItem&) {}, resolution, "Auto"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        Details d;
        GameItem& game = d.Owned("a.zip", "A");
        row.set(game);
        d.Select(d.GameNode("a.zip"));
        EXPECT_EQ(row.get(d.state_), row.expected);
        if (row.get == resolution) { EXPECT_EQ(game.Resolution, row.expected); }  // stored too
        if (row.get == title) { EXPECT_EQ(d.state_.titleTooltip, game.Title); }  // the tooltip keeps it whole
    }
}

TEST_F(DetailsSelectionTest, GameWithoutLibraryEntryOrNotWorkingCannotBePlayed) {
    GameItem& game = Owned("a.zip", "A");
    game.Working = false;
    game.Hidden = true;
    game.Present = false;
    state_.category.text = "Category: Maze";
    const NodeId node = GameNode("a.zip");
    Select(node);
    EXPECT_FALSE(state_.working.on);
    EXPECT_EQ(state_.category.text + "|" + Line(state_.archive), "Category: Maze|ROM: a.zip, 2 KB [red]");
    EXPECT_EQ(Ink(state_.emuWorking) + Ink(state_.emuScreenFlip), "redred");
    EXPECT_EQ(Line(state_.working.label) + Line(state_.hidden.label) + tree_.Node(node).Image,
              "Not Working [red]Hidden [green]bad");
    EXPECT_EQ(state_.play, PlayImage::Disabled);

    game.Working = game.Present = true;
    executableFound_ = false;  // no emulator: nothing can be played
    Select(node);
    EXPECT_EQ(state_.play, PlayImage::Disabled);

    Owned("b.zip", "B");
    Library("b.zip", "B");
    Select(GameNode("b.zip"));
    EXPECT_EQ(state_.category.text, "Category: None");
}

TEST_F(DetailsSelectionTest, ArtworkArchiveSetsMarkOtherwiseArtworkIsForcedOff) {
    Owned("art.zip", "Art");
    Owned("plain.zip", "Plain");
    temp_.Write("artwork/art.zip", "zip");
    state_.artwork = {true, {"Use Artwork", colours::Green}};
    Select(GameNode("art.zip"));
    EXPECT_TRUE(state_.artworkMark && state_.artwork.on);  // left as it was

    Select(GameNode("plain.zip"));
    EXPECT_FALSE(state_.artwork.on);
    EXPECT_EQ(Line(state_.artwork.label), "No Artwork [red]");
    EXPECT_TRUE(state_.artworkMark);  // only ever set
}

TEST_F(DetailsSelectionTest, LibraryOnlyGameShowsOffSwitchesAndNoKey) {
    GameItem& entry = Library("galaga.zip", "Galaga");
    entry.Year = "1981";
    entry.Company = "Namco";
    NodeId node = GameNode("galaga.zip");
    Owned("a.zip", "A").Mouse = true;
    Select(GameNode("a.zip"));
    state_.frameRate.colour = colours::Blue;

    SelectionResult result = Select(node);
    EXPECT_TRUE(state_.selectedGameKey.empty());  // nothing to edit or run
    EXPECT_EQ(state_.maker.text + "|" + Line(state_.plays) + "|" + Line(state_.archive) + "|" +
                  Line(state_.mouse.label) + "|" + tree_.Node(node).Image + "|" + state_.resolution,
              "(C) 1981, Namco|Never played [red]|ROM: galaga.zip, 0 KB [red]|Mouse Off [red]|bad|Auto");
    EXPECT_EQ(state_.play, PlayImage::Disabled);
    EXPECT_EQ(state_.frameRate.colour, colours::Blue);  // colour left alone
    EXPECT_EQ(result.textView, TextViewRefresh::NotesHistoryInfo);
    EXPECT_EQ(result.titleToSpeak, "Galaga");
}

TEST_F(DetailsSelectionTest, SelectedKeyFollowsOfferedOwnedFolderAndUnknownNodes) {
    const NodeId server = tree_.Add(NoNode, RomServerParentKey, "ROM Server", "fclosed", "fopen");
    const NodeId offered = tree_.Add(server, "Download.x.zip", "x.zip");
    tree_.SetTag(offered, "x.zip");
    Select(offered);
    EXPECT_TRUE(state_.downloadShown);
    EXPECT_EQ(state_.selectedGameKey, "x.zip");

    Owned("a.zip", "A");
    Select(GameNode("a.zip"));
    EXPECT_FALSE(state_.downloadShown);
    EXPECT_TRUE(Select(folder_).folder);
    EXPECT_EQ(state_.selectedGameKey + "|" + state_.titleCaption, "a.zip|A");  // a folder changes nothing
    const SelectionResult result = Select(GameNode("unknown.zip"));
    EXPECT_FALSE(result.gameShown);
    EXPECT_EQ(state_.selectedGameKey + "|" + state_.titleCaption + "|" + result.titleToSpeak, "|A|");
}

TEST(CaptionDisplayText, DoubledAmpersandShowsOnceSingleOneIsAMarker) {
    EXPECT_EQ(CaptionDisplayText("Cops && Robbers"), "Cops & Robbers");
    EXPECT_EQ(CaptionDisplayText("&File"), "File");
    EXPECT_EQ(CaptionDisplayText("a&&&&b"), "a&&b");
}

}  // namespace
}  // namespace qv
