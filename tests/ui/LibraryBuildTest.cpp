/*
 * Tests the library build command through LibraryController, with the emulator replaced by a shell
 * script in the home folder that either prints machine XML or fails. A successful build replaces
 * the ROM library, reloads it and rebuilds the tree with categories from catver.ini, without
 * asking anything. A failing build shows one message and leaves the library file and its entries
 * unchanged.
 */
#include <filesystem>

#include "PlayFormFixture.h"
#include "ui/LibraryController.h"

namespace qv::test {
namespace {

class LibraryBuildTest : public PlayFormFixture {
protected:
    // The configured emulator: a script in the home folder.
    void Emulator(const std::string& body) {
        // MamePath must end with a slash, since the exec name is appended to it.
        home.WriteScript("bin/mame", body);
        program.options.MamePath = (home / "bin").string() + "/";
        program.options.MameExec = "mame";
    }
    LibraryController* controller = nullptr;
    void OpenWithController() {
        Open([this](PlayForm& f) { controller = new LibraryController(f, program, nullptr); });
    }
};

TEST_F(LibraryBuildTest, BuildReplacesReloadsAndRebuildsTheTree) {
    Emulator("echo '<mame build=\"0.251 (x)\"><machine name=\"pacman\"><description>Pac-Man (Midway)"
             "</description><year>1980</year><manufacturer>Namco</manufacturer></machine>"
             "<machine name=\"zaxxon\"><description>Zaxxon</description></machine></mame>'");
    home.Write("catver.ini", "[Category]\r\npacman=Maze / Collect\r\n");
    OpenWithController();
    Command("mBuildLibrary")->trigger();
    // The two machines in the script's XML replace the fixture's eight entries.
    EXPECT_EQ(program.romLibrary.Count(), 2);  // the old entries are gone
    EXPECT_EQ(program.romLibrary.Item("pacman.zip")->Title, "Pac-Man (Midway)");
    // The tree is rebuilt: the owned pacman in its new category, galaga's old one gone.
    EXPECT_NE(form->Tree().Find("Maze / Collect_"), NoNode);
    // Galaga has no category in catver.ini, so its old Shooter folder does not come back.
    EXPECT_EQ(form->Tree().Find("Shooter_"), NoNode);
    EXPECT_NE(home.Read("quorvane.log").find("Built the ROM library from MAME 0.251: 2 games in "),
              std::string::npos);
    EXPECT_TRUE(prompt->asked.empty());
}

TEST_F(LibraryBuildTest, FailureIsShownAndKeepsTheLibraryAndWithoutEditingItIsOff) {
    Emulator("echo 'Error: unknown option: -listxml' >&2; exit 1");
    const std::string before = home.Read("mame_rom_lib.inc");
    OpenWithController();
    EXPECT_FALSE(controller->BuildLibrary());
    EXPECT_EQ(home.Read("mame_rom_lib.inc"), before);
    EXPECT_EQ(program.romLibrary.Count(), 8);
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_NE(prompt->asked[0].text.find("failed (exit code 1): Error: unknown option: -listxml"),
              std::string::npos) << prompt->asked[0].text;
    // With editing off, a freshly opened window disables the build command.
    program.options.Edit = false;
    OpenWithController();
    EXPECT_FALSE(Command("mBuildLibrary")->isEnabled());
}

}  // namespace
}  // namespace qv::test
