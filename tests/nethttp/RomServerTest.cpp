#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "catalogue/RomLibrary.h"
#include "net/IndexPage.h"
#include "net/RomServer.h"
#include "nethttp/NetWindowFixture.h"

namespace qv::test {
namespace {

// Answers the ROM URL dialog once it is open: fields filled, then OK or Cancel.
void AnswerRomUrlDialog(const QString& url, const QString& user, const QString& password,
                        const char* button) {
    QTimer::singleShot(0, [=] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != QLatin1String("ROMURL") || !top->isVisible()) continue;
            top->findChild<QLineEdit*>(QStringLiteral("txtURL"))->setText(url);
            top->findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(user);
            top->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
            top->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        }
    });
}

using RomServerWindowTest = NetWindowFixture;

TEST_F(RomServerWindowTest, BrowseListsKnownArchivesAndDownloadMakesThemOwned) {
    TempDir work;
    NginxServer nginx(site_.dir.path() / "www", work.path());
    ASSERT_TRUE(nginx.Ok());
    const QString address = QString::fromStdString("http://" + nginx.Base() + "private/");
    for (int browse = 0; browse < 2; ++browse) {
        AnswerRomUrlDialog(address, "rom", "s3cret", "cmdOK");
        Command("mDownloadRoms")->trigger();
    }
    const std::string root = "*** " + nginx.Base().substr(0, nginx.Base().size() - 1) + " ***";
    EXPECT_EQ(TopLevelTexts().count(QString::fromStdString(root)), 1) << "one server branch";
    EXPECT_EQ(TextOf("Download.ROMS_galaga.zip"), "Galaga");
    EXPECT_EQ(ColourOf("Download.ROMS_pacman.zip"), QColor(0, 0, 0));        // owned, picture
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(128, 128, 255));  // owned, none
    EXPECT_EQ(PictureOf("Download.ROMS_galaga.zip"), "good");

    Select("Download.ROMS_galaga.zip");
    ASSERT_TRUE(Shown("Label13"));
    EXPECT_EQ(Text("Label13"), "ROM");
    Click("Image8");
    EXPECT_EQ(home.Read("roms/galaga.zip"), "PK\3\4galaga-from-server");
    ASSERT_GE(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "GALAGA.ZIP downloaded successfully.");
    EXPECT_EQ(ColourOf("Download.ROMS_galaga.zip"), QColor(255, 0, 0));
    EXPECT_EQ(program.gameRecords.Item("galaga.zip")->FileSize, 22);
    if (std::filesystem::exists("/usr/games/mame")) {
        // The stand-in archive is no real set: the emulator's check says so.
        ASSERT_EQ(prompt->asked.size(), 2u);
        EXPECT_NE(prompt->asked[1].text.find("romset \"galaga\""), std::string::npos)
            << prompt->asked[1].text;
    }
    const std::string log = home.Read("quorvane.log");
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_NE(log.find("Downloading: http://rom:***@" + nginx.Base() + "private/"),
              std::string::npos);

    // A failed download keeps the archive the user has.
    prompt->asked.clear();
    Select("Download.ROMS_pacman.zip");
    program.options.RomsURL = server_.Base() + "nothing-here/";
    Click("Label13");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: bad ROM download");
    EXPECT_EQ(home.Read("roms/pacman.zip"), std::string(2048, 'z'));
}

TEST_F(RomServerWindowTest, CancelledDialogOrNonIndexAnswerChangesNothing) {
    AnswerRomUrlDialog(QString::fromStdString(server_.Base() + "roms/"), "", "", "cmdCancel");
    Command("mDownloadRoms")->trigger();
    AnswerRomUrlDialog(QString::fromStdString(server_.Base() + "snap/one.png"), "", "", "cmdOK");
    Command("mDownloadRoms")->trigger();  // "/" appended: python's 404 page is HTML, no archives
    AnswerRomUrlDialog(QString::fromStdString(server_.Base() + "files/updates.txt?"), "", "",
                       "cmdOK");
    Command("mDownloadRoms")->trigger();  // not a page: silent stop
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

TEST(RomServerNamesTest, ServerNamesAndAddresses) {
    struct Row { const char* name; std::string got; const char* want; };
    Options o;
    o.RomsURL = "http://roms.example/set/";
    o.RomsUserName = "u";
    const Row rows[] = {
        {"host from scheme address", ServerName("http://roms.example/set/"), "roms.example"},
        {"host from plain address", ServerName("roms.example/set/"), "roms.example"},
        {"scheme only", ServerName("HTTP:/x"), "HTTP:/x"},
        {"credentials without a second scheme", IndexUrl(o), "http://u:@roms.example/set/"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
    Options marked;
    marked.RomsURL = "a***b***";
    EXPECT_TRUE(TakeConfirmedAddress(marked));
    EXPECT_EQ(marked.RomsURL, "ab");
    EXPECT_FALSE(TakeConfirmedAddress(marked));
}

}  // namespace
}  // namespace qv::test
