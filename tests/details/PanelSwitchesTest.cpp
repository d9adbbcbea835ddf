/*
 * Drives PanelSwitches through a fixture that holds the panel state, the game records, the options
 * and a tree node for one owned game. Each click returns what is spoken and whether the node
 * changed. It may also update the panel's SwitchView, the value stored in the record, the options
 * or the run switches, and the node's picture and colour. The tests cover the guards that leave
 * everything unchanged, the working switch's need for the archive, each two-state switch, and the
 * rating cycle with its asterisk storage.
 */
#include "details/PanelSwitches.h"

#include <gtest/gtest.h>

#include <functional>

#include "details/DetailsFixture.h"

namespace qv {
namespace {

using test::Ink;
using test::Line;

// The switches act on an owned game that is present but not marked working, and on its node.
struct PanelSwitchesTest : ::testing::Test, test::Details {
    PanelSwitchesTest() {
        // Owned returns the record by reference, so the game starts not working, which matches the
        // "bad" node picture that switching off restores later.
        Owned("pacman.zip", "Pac-Man").Working = false;
        tree_.SetImage(node_, "bad");
        options_.Rate0 = "No opinion";
        options_.Rate1 = "It sucks!";
        options_.Rate5 = "This game rocks!";
    }
    GameItem& Game() { return *records_.Item("pacman.zip"); }
    void SelectGame() { state_.selectedGameKey = "pacman.zip"; }
    SwitchResult Click(PanelSwitch which) { return switches_.Click(which, tree_, node_); }
    // What the working switch said and shows, with the node's picture and colour.
    std::string Working(const SwitchResult& result) {
        return result.spoken + "|" + Line(state_.working.label) + "|" + tree_.Node(node_).Image + " " +
               Ink(tree_.Node(node_).Colour);
    }

    NodeId node_ = GameNode("pacman.zip");
    // Holds the base fixture's state, records and options; base members are built before this
    // member and destroyed after it, so they outlive it.
    PanelSwitches switches_{state_, records_, options_};
};

// The rating too: it says the shown level and neither changes it nor the stored stars.
TEST_F(PanelSwitchesTest, GuardedSwitchesAndRatingOnlySpeakWithoutGameOrEditing) {
    Game().Rating = "**";
    // The shown level and the stored stars disagree on purpose, so the checks below prove that
    // neither is copied into the other while a guard holds.
    state_.rating = 5;
    const struct { const char* name; const char* key; bool edit; } guards[] = {
        {"no game", "", true},
        {"a ROM-server game the user does not own", "offered.zip", true},
        {"editing off", "pacman.zip", false},
    };
    for (const auto& guard : guards) {
        state_.selectedGameKey = guard.key;
        options_.Edit = guard.edit;
        EXPECT_EQ(Click(PanelSwitch::Mouse).spoken + "|" + Click(PanelSwitch::Hidden).spoken + "|" +
                      Click(PanelSwitch::Working).spoken,
                  "Mouse disabled|Not hidden|Not working") << guard.name;
        EXPECT_FALSE(state_.mouse.on || state_.hidden.on || state_.working.on) << guard.name;
        EXPECT_FALSE(Game().Mouse || Game().Hidden || Game().Working) << guard.name;
        // Both rating calls only speak the Rate5 words for the shown level 5.
        EXPECT_EQ(switches_.ClickRating() + "|" + switches_.StepRating(-1), "This game rocks!|This game rocks!")
            << guard.name;
        EXPECT_EQ(std::to_string(state_.rating) + Game().Rating, "5**") << guard.name;
    }
    // The loop ends with editing off; a working switch already shown on still speaks and repaints
    // the node as good, yet the stored flag stays false.
    state_.working.on = true;
    const SwitchResult result = Click(PanelSwitch::Working);
    EXPECT_EQ(result.spoken + tree_.Node(node_).Image, "Workinggood");
    EXPECT_TRUE(result.nodeChanged && state_.working.on && !Game().Working);
}

TEST_F(PanelSwitchesTest, WorkingNeedsThePresentArchiveAndRecolorsTheNode) {
    SelectGame();
    Game().Present = false;
    // Play is disabled beforehand so that switching on can be seen to restore it to Normal.
    state_.play = PlayImage::Disabled;
    EXPECT_EQ(Click(PanelSwitch::Working).spoken, "Cannot find ROM file!");
    EXPECT_FALSE(state_.working.on || Game().Working);

    Game().Present = true;
    tree_.SetColour(node_, colours::Red);
    const SwitchResult on = Click(PanelSwitch::Working);
    EXPECT_TRUE(on.nodeChanged && Game().Working && state_.play == PlayImage::Normal);
    EXPECT_EQ(Working(on), "Working|Working [green]|good black");

    // Switching off is allowed even when the archive went missing.
    Game().Present = false;
    // Switching off marks play disabled and paints the node red with the bad picture.
    const SwitchResult off = Click(PanelSwitch::Working);
    EXPECT_TRUE(off.nodeChanged && !Game().Working && state_.play == PlayImage::Disabled);
    EXPECT_EQ(Working(off), "Not Working|Not Working [red]|bad red");
}

// Each two-state switch, allowed to change: on, then off, with its words and its stored value.
// Priority and window say nothing and keep their label, only its colour changes.
TEST_F(PanelSwitchesTest, SwitchesFlipStoreSpeakAndRelabel) {
    // Cheats need their file and artwork its mark to be switched on.
    EXPECT_EQ(Click(PanelSwitch::Cheats).spoken, "No cheats file identified.");
    // The path names a file not yet written, so the switch gets past the missing-setting check and
    // fails on the missing file instead.
    options_.CheatsFile = (temp_.path() / "cheat.dat").string();
    EXPECT_EQ(Click(PanelSwitch::Cheats).spoken, "Cannot find cheats file.");
    EXPECT_FALSE(state_.cheats.on);
    state_.cheats.on = true;
    options_.CheatsFile.clear();  // switching off never needs the file
    EXPECT_EQ(Click(PanelSwitch::Cheats).spoken, "Cheats disabled");

    EXPECT_EQ(Click(PanelSwitch::Artwork).spoken, "Can not find artwork");
    EXPECT_FALSE(state_.artwork.on);

    SelectGame();
    // A selected game is needed for the per-game Mouse and Hidden rows; by now the cheats file
    // exists and artwork has its mark.
    temp_.Write("cheat.dat", "x");
    options_.CheatsFile = (temp_.path() / "cheat.dat").string();
    state_.artworkMark = true;
    // Every row must start off, since its first click is expected to switch it on.
    options_.Sound = options_.Joystick = false;
    const struct {
        // view picks the row's SwitchView out of the state by member pointer; stored reads
        // wherever that switch keeps its value: the game record, the options or the state's run
        // switches.
        PanelSwitch which; SwitchView DetailsState::*view; std::function<bool()> stored;
        const char *onSaid, *onLabel, *offSaid, *offLabel;
    } rows[] = {
        {PanelSwitch::Mouse, &DetailsState::mouse, [&] { return Game().Mouse; }, "Mouse enabled",
         "Mouse On", "Mouse disabled", "Mouse Off"},
        {PanelSwitch::Hidden, &DetailsState::hidden, [&] { return Game().Hidden; }, "Hidden",
         "Hidden", "Not hidden", "Not Hidden"},
        {PanelSwitch::Sound, &DetailsState::sound, [&] { return options_.Sound; },
         "Sound enabled", "Sound On", "Sound disabled", "Sound Off"},
        {PanelSwitch::Joystick, &DetailsState::joystick, [&] { return options_.Joystick; },
         "Joystick enabled", "Joystick On", "Joystick disabled", "Joystick Off"},
        {PanelSwitch::Cheats, &DetailsState::cheats, [&] { return state_.Run().Cheats; },
         "Cheats enabled", "Cheats On", "Cheats disabled", "Cheats Off"},
        {PanelSwitch::Artwork, &DetailsState::artwork, [&] { return state_.Run().Artwork; },
         "Artwork Enabled", "Use Artwork", "Artwork disabled", "No Artwork"},
        {PanelSwitch::Priority, &DetailsState::priority, [&] { return state_.Run().Priority; }, "",
         "High Priority", "", "High Priority"},
        {PanelSwitch::Window, &DetailsState::window, [&] { return state_.Run().Window; }, "", "Windowed",
         "", "Windowed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.onLabel);
        const auto flip = [&] {
            const std::string said = Click(row.which).spoken;
            // For Mouse switched on this gives "Mouse enabled|Mouse On [green] stored"; the stored
            // suffix appears only while the stored value is true.
            return said + "|" + Line((state_.*row.view).label) + (row.stored() ? " stored" : "");
        };
        EXPECT_EQ(flip(), row.onSaid + std::string("|") + row.onLabel + " [green] stored");
        EXPECT_EQ(flip(), row.offSaid + std::string("|") + row.offLabel + " [red]");
    }
}

TEST_F(PanelSwitchesTest, RatingAdvancesWrapsAndStoresAsterisks) {
    SelectGame();
    // What is said and stored after each step, from none: one up, then from four up twice, then
    // back from none (wraps to five).
    const auto step = [&](int by) {
        // Zero means a plain click, which advances one level; any other value steps by that
        // amount.
        const std::string said = by == 0 ? switches_.ClickRating() : switches_.StepRating(by);
        return said + "=" + Game().Rating;
    };
    std::string steps = step(0);
    state_.rating = 4;
    for (int i = 0; i < 2; ++i) steps += "|" + step(0);
    steps += "|" + std::to_string(state_.rating);
    steps += "|" + step(-1);
    // Traced: none goes to 1 and stores one asterisk; 4 goes to 5 and stores five; 5 wraps to 0,
    // stored as empty with rating 0; stepping -1 from 0 wraps to 5.
    EXPECT_EQ(steps, "It sucks!=*|This game rocks!=*****|No opinion=|0|This game rocks!=*****");
}

TEST(PlayButton, ActiveOnlyOverAWorkingGameAndDisabledStays) {
    using enum PlayImage;
    // In each row hover turns Normal into Active only when working, never changes Disabled, and
    // restore brings back the picture from before the hover.
    const struct { bool working; PlayImage before, hovered, restored; } rows[] = {
        {false, Normal, Normal, Normal}, {true, Normal, Active, Normal}, {true, Disabled, Disabled, Disabled},
    };
    for (const auto& row : rows) {
        DetailsState state;
        state.working.on = row.working;
        state.play = row.before;
        HoverPlay(state);
        EXPECT_EQ(state.play, row.hovered) << row.working;
        RestorePlay(state);
        EXPECT_EQ(state.play, row.restored) << row.working;
    }
}

}  // namespace
}  // namespace qv
