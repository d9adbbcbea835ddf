#include <QLineEdit>
#include <QPushButton>

#include "catalogue/RomLibrary.h"
#include "net/IndexPage.h"
#include "net/RomServer.h"
#include "nethttp/NetWindowFixture.h"

namespace qv::test {
namespace {

class RomServerWindowTest : public NetWindowFixture {
protected:
    // "Download ROMs ...": the dialog filled in with the address and credentials, then `button`.
    void Browse(const std::string& url, const char* button, const char* user = "", const char* password = "") {
        WhenOpen("ROMURL", [=](QWidget& dialog) {
            Find<QLineEdit>(&dialog, "txtURL")->setText(QString::fromStdString(url));
            Find<QLineEdit>(&dialog, "txtUser")->setText(user);
            Find<QLineEdit>(&dialog, "txtPassword")->setText(password);
            Find<QPushButton>(&dialog, button)->click();
        });
        Command("mDownloadRoms")->trigger();
    }
};

TEST_F(RomServerWindowTest, BrowseListsKnownArchivesAndDownloadMakesThemOwned) {
    const std::string nginx = Site().nginx.Base();
    ASSERT_TRUE(Site().nginx.Ok());
    for (int browse = 0; browse < 2; ++browse) Browse("http://" + nginx + "private/", "cmdOK", "rom", "s3cret");
    const std::string root = "*** " + nginx.substr(0, nginx.size() - 1) + " ***";
    EXPECT_EQ(TopLevelTexts().count(QString::fromStdString(root)), 1) << "one server branch";
    EXPECT_EQ(TextOf("Download.ROMS_galaga.zip"), "Galaga");
    EXPECT_EQ(ColourOf("Download.ROMS_pacman.zip"), QColor(0, 0, 0));        // owned, picture
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(128, 128, 255));  // owned, none
    EXPECT_EQ(PictureOf("Download.ROMS_galaga.zip"), "good");

    Select("Download.ROMS_galaga.zip");
    ASSERT_TRUE(Shown("Label13"));
    Click("Image8");
    EXPECT_EQ(home.Read("roms/galaga.zip"), "PK\3\4galaga-from-server");
    ASSERT_GE(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "GALAGA.ZIP downloaded successfully.");
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(255, 0, 0));
    EXPECT_EQ(program.gameRecords.Item("galaga.zip")->FileSize, 22);
    if (std::filesystem::exists("/usr/games/mame")) {
        // The stand-in archive is no real set: the emulator's check says so.
        ASSERT_EQ(prompt->asked.size(), 2u);
        EXPECT_NE(prompt->asked[1].text.find("romset \"galaga\""), std::string::npos) << prompt->asked[1].text;
    }
    EXPECT_EQ(home.Read("quorvane.log").find("s3cret"), std::string::npos);

    // A failed download keeps the archive the user has.
    prompt->asked.clear();
    Select("Download.ROMS_pacman.zip");
    program.options.RomsURL = Python() + "nothing-here/";
    Click("Label13");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: bad ROM download");
    EXPECT_EQ(home.Read("roms/pacman.zip"), std::string(2048, 'z'));
}

TEST_F(RomServerWindowTest, CancelledDialogOrNonIndexAnswerChangesNothing) {
    Browse(Python() + "roms/", "cmdCancel");
    Browse(Python() + "snap/one.png", "cmdOK");        // "/" appended: python's 404 page is HTML, no archives
    Browse(Python() + "files/updates.txt?", "cmdOK");  // not a page: silent stop
    EXPECT_TRUE(prompt->asked.empty());
    const NodeId root = form->Tree().Find("Download.ROMS");
    ASSERT_NE(root, NoNode);
    EXPECT_EQ(form->Tree().ChildCount(root), 0);
}

// The parser reads the real listings of both servers; nginx shortens long names, so their
// link texts no longer end in ".zip" and they are not listed.
using IndexListingTest = NetFixture;

TEST_F(IndexListingTest, ListingsOfBothServers) {
    KeyedCollection library;
    for (const char* key : {"pacman.zip", "galaga.zip",
                            "a_very_long_archive_name_that_nginx_will_shorten_zz.zip"})
        library.Add(key)->RomFile = key;
    struct Row { const char* name; std::string base; std::size_t listed; };
    const Row rows[] = {{"python", Python(), 3}, {"nginx", Nginx(), 2}};
    for (const Row& row : rows) {
        Options options;
        options.RomsURL = row.base + "roms/";
        const auto page = FetchIndexPage(engine_, options, out_.path());
        ASSERT_TRUE(page.has_value()) << row.name;
        EXPECT_EQ(ParseIndexPage(*page, library).size(), row.listed) << row.name;
    }
}

}  // namespace
}  // namespace qv::test
