// Controls to intents: auto-repeat on an injected clock, the hand-over to a game and back, and
// the bindings file.
#include <gtest/gtest.h>

#include "app/TextFile.h"
#include "input/CabinetChord.h"
#include "input/PadBindings.h"
#include "input/PadNavigator.h"
#include "support/SetClock.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

using I = PadIntent;
using B = PadButton;
using Intents = std::vector<PadIntent>;

class PadNavigatorTest : public ::testing::Test {
protected:
    // Sends a down or up report for one button and returns whatever intents that report produces
    // at once.
    Intents Press(B b, bool down = true) { return nav.Handle({b, down}); }
    // Ticks every `step` ms for `ms` ms and returns the times (since now) of the repeats.
    std::vector<std::int64_t> RepeatTimes(std::int64_t ms, std::int64_t step = 10) {
        std::vector<std::int64_t> times;
        const std::int64_t start = clock.now;
        for (std::int64_t t = step; t <= ms; t += step) {
            // The clock stays at start plus the last tick, so a later call continues the same
            // timeline.
            clock.now = start + t;
            if (!nav.Tick().empty()) times.push_back(t);
        }
        return times;
    }
    SetClock clock{1000};
    PadNavigator nav{clock, PadBindings::Defaults()};
};

TEST_F(PadNavigatorTest, APressSendsItsIntentAndMovingIntentsRepeatFasterWhileHeld) {
    const struct { const char* name; B button; Intents onPress; std::size_t repeatsIn2s; } rows[] = {
        // At 400, then every 120 up to 1480 (10); the one after is 120 on (1600), then every 40 to 2000.
        {"down repeats", B::DpadDown, {I::Down}, 10 + 1 + 10},
        {"right shoulder pages", B::RightShoulder, {I::PageDown}, 21},
        {"back jumps letters", B::Back, {I::NextLetter}, 21},
        {"A plays once", B::A, {I::Play}, 0},
        {"left opens and closes, once a press", B::DpadLeft, {I::Left}, 0},
        {"start opens the menus once", B::Start, {I::Menu}, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Press(row.button), row.onPress) << row.name;
        // A second down report while the button is held adds nothing; repeats come only from Tick.
        EXPECT_EQ(Press(row.button), Intents{}) << row.name << ": a repeated down report";
        EXPECT_EQ(RepeatTimes(2000).size(), row.repeatsIn2s) << row.name;
        Press(row.button, false);
        // After release no repeat is due, which NextDueMs shows as -1.
        EXPECT_EQ(RepeatTimes(1000), std::vector<std::int64_t>{}) << row.name << ": released";
        EXPECT_EQ(nav.NextDueMs(), -1) << row.name;
    }
    Press(B::DpadUp);
    EXPECT_EQ(nav.NextDueMs(), clock.now + PadNavigator::kFirstRepeatMs);
    // NextDueMs is an absolute time; within 700 ms the repeats fall at 400 and then every 120 ms.
    EXPECT_EQ(RepeatTimes(700), (std::vector<std::int64_t>{400, 520, 640}));
    // A late timer sends one repeat, not the backlog.
    clock.now += 1000;
    // The overdue second yields one Up, and a second tick at the same moment yields none.
    EXPECT_EQ(nav.Tick(), Intents{I::Up});
    EXPECT_EQ(nav.Tick(), Intents{});
}

TEST_F(PadNavigatorTest, LentToAGameNothingCountsAndAButtonHeldAtItsEndNeedsARelease) {
    Press(B::A);                  // the press that started the game, still held
    // While suspended, reports give no intents and start no repeats; buttons pressed or held
    // during the game still count as held afterwards and need a release before they act again.
    nav.SetSuspended(true);
    EXPECT_EQ(Press(B::Y), Intents{});       // pressed during the game
    EXPECT_EQ(Press(B::DpadDown), Intents{});
    EXPECT_EQ(RepeatTimes(1000), std::vector<std::int64_t>{});
    nav.SetSuspended(false);
    EXPECT_EQ(RepeatTimes(1000), std::vector<std::int64_t>{}) << "down held across the end";
    EXPECT_EQ(Press(B::A), Intents{}) << "still held: no second game";
    Press(B::A, false);
    EXPECT_EQ(Press(B::A), Intents{I::Play});
    EXPECT_EQ(Press(B::X), Intents{I::Favourite});
    Press(B::DpadDown, false);
    EXPECT_EQ(Press(B::DpadDown), Intents{I::Down});
}

// Each step: a control goes down or up (none: only time passes), then `ms` pass and the chord
// is asked whether it is complete.
TEST(CabinetChordTest, StartAndBHeldASecondLeaveAndNothingOnTheWayActsAlone) {
    struct Step { std::optional<B> button; bool down; std::int64_t ms; };
    using Events = std::vector<PadEvent>;
    // passed lists the events the chord lets through; fired sums what Tick reports, so 1 means the
    // leave chord completed exactly once.
    const struct { const char* name; std::vector<Step> steps; Events passed; int fired; } rows[] = {
        {"start alone acts when let go", {{B::Start, true, 5000}, {B::Start, false, 0}},
         {{B::Start, true}, {B::Start, false}}, 0},
        {"start then B, 999 ms: still in",
         {{B::Start, true, 0}, {B::B, true, 999}, {B::B, false, 0}, {B::Start, false, 0}}, {}, 0},
        {"start then B, a second: out once",
         {{B::Start, true, 0}, {B::B, true, 1000}, {{}, false, 2000}, {B::B, false, 0}, {B::Start, false, 0}},
         {}, 1},
        {"B then start, a second from start: out",
         {{B::B, true, 500}, {B::Start, true, 999}, {{}, false, 1}, {B::Start, false, 0}, {B::B, false, 0}},
         {}, 1},
        {"A while start is down: A acts, start does not",
         {{B::Start, true, 0}, {B::A, true, 0}, {B::A, false, 0}, {B::Start, false, 0}},
         {{B::A, true}, {B::A, false}}, 0},
        {"B alone acts when let go", {{B::B, true, 3000}, {B::B, false, 0}}, {{B::B, true}, {B::B, false}}, 0},
        {"B with X: X acts, B does not", {{B::B, true, 0}, {B::X, true, 0}, {B::B, false, 0}}, {{B::X, true}}, 0},
        {"start let go that was held before", {{B::Start, false, 0}}, {{B::Start, false}}, 0},
    };
    for (const auto& row : rows) {
        SetClock clock{1000};
        CabinetChord chord(clock);
        Events passed;
        int fired = 0;
        for (const Step& step : row.steps) {
            // Filter may hold a report back: Start and B are withheld while they could form the
            // chord, and a lone Start is let through on release as both its down and its up.
            if (step.button)
                for (const PadEvent& e : chord.Filter({*step.button, step.down})) passed.push_back(e);
            clock.now += step.ms;
            // The second counts from when both are down: in the B-then-start row, start goes down
            // at 500 and the chord fires after 999 + 1 more ms; in the start-then-B row, 2000
            // further ms still fire only once.
            fired += chord.Tick();
        }
        EXPECT_EQ(passed, row.passed) << row.name;
        EXPECT_EQ(fired, row.fired) << row.name;
    }
}

TEST(PadBindingsTest, SavedBindingsReadBackAndAMissingOrDamagedFileGivesTheDefaults) {
    TempDir dir;
    const auto file = dir / kPadBindingsFile;
    // With no file the defaults come back and no problem is reported.
    EXPECT_EQ(ReadPadBindings(file).bindings, PadBindings::Defaults());
    EXPECT_EQ(ReadPadBindings(file).problem, "");

    PadBindings mine = PadBindings::Defaults();
    mine.Bind(B::A, I::Favourite);
    // Unbinding X must survive the write and read back as no intent at all.
    mine.Bind(B::X, std::nullopt);
    ASSERT_EQ(WritePadBindings(file, mine), "");
    const PadBindingsLoad back = ReadPadBindings(file);
    EXPECT_EQ(back.bindings, mine);
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.bindings.IntentOf(B::X), std::nullopt);

    // Any bad line discards the whole file in favour of the defaults, even next to a valid line
    // and a comment line, and the file is not rewritten.
    const struct { const char* name; std::string bytes; const char* problem; } rows[] = {
        {"unknown intent", "A\tJump\r\n", "has lines that name no control or intent"},
        {"no tab", "A Play\r\n", "has lines that name no control or intent"},
        {"unknown control", "# c\r\nTurbo\tPlay\r\nA\tPlay\r\n", "has lines that name no control or intent"},
    };
    for (const auto& row : rows) {
        dir.Write(kPadBindingsFile, row.bytes);
        const PadBindingsLoad load = ReadPadBindings(file);
        EXPECT_EQ(load.bindings, PadBindings::Defaults()) << row.name;
        EXPECT_EQ(load.problem, row.problem) << row.name;
        EXPECT_EQ(ReadFileBytes(file), row.bytes) << row.name << ": left as it was";
    }
    std::filesystem::remove(file);
    // A folder at the file's path cannot be read as a file, so the read problem is reported rather
    // than the silent defaults of a missing file.
    std::filesystem::create_directory(file);  // something unreadable in its place
    EXPECT_EQ(ReadPadBindings(file).problem, "cannot be read");
}

}  // namespace
}  // namespace qv::test
