/*
 * Checks the single-picture and bulk screenshot downloads on the shared NetWindowFixture, with
 * pictures served by the python server.
 */
#include "nethttp/NetWindowFixture.h"

namespace qv::test {
namespace {

using PictureDownloadTest = NetWindowFixture;

TEST_F(PictureDownloadTest, PanelIconsFetchPicturesForTheSelectedGame) {
    struct Row { const char* name; const char* control; const char* stored; const char* text;
                 int boxes; };
    const Row rows[] = {
        {"screenshot icon", "IDownSnap", "snap/pacman.png", "\x89PNG-new-picture", 0},
        {"marquee caption", "LabelMarquee", "marquee/pacman.png", "\x89PNG-new-picture", 0},
    };
    Select("alpha_pacman.zip");
    // Both rows act on the same selected game; prompt->asked is never cleared, so each row's count
    // is the running total, zero throughout.
    for (const Row& row : rows) {
        Click(row.control);
        EXPECT_EQ(home.Read(row.stored), row.text) << row.name;
        EXPECT_EQ(static_cast<int>(prompt->asked.size()), row.boxes) << row.name;
    }
    EXPECT_EQ(ColourOf("alpha_pacman.zip"), QColor(0, 0, 0));
    Select("alpha_digdug.zip");  // the server has no picture of it
    Click("IDownSnap");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: Bad filename or location");
    // A failed picture download leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(home / "snap/digdug.png"));
    EXPECT_FALSE(Shown("Label13"));
}

TEST_F(PictureDownloadTest, DownloadScreenshotsFetchesTheLibraryAndSummarises) {
    net_->SetEmulatorScreenshotsUrl(Python() + "snap/");
    Command("mDownloadSnaps")->trigger();
    EXPECT_EQ(home.Read("snap/pacman.png"), "\x89PNG-new-picture");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text,
              "1 screenshots downloaded, 7 could not be downloaded (see the activity log).");
    // The activity log records the same counts as the summary box.
    EXPECT_NE(home.Read("quorvane.log").find("Download Screenshots: 1 fetched, 7 failed"),
              std::string::npos);
    EXPECT_FALSE(wait_.isVisible());
}

}  // namespace
}  // namespace qv::test
