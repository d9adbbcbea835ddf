#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/DownloadEngine.h"
#include "net/IndexPage.h"
#include "net/RomServer.h"
#include "net/UpdatesTxt.h"

namespace qv {
namespace {

// Texts made from addresses and from index page lines.
TEST(AddressFormsTest, CredentialsSchemesMasksServerNamesAndLinkTexts) {
    Options o;
    o.RomsURL = "http://roms.example/set/";
    o.RomsUserName = "u";
    struct Row { const char* name; std::string got; const char* want; };
    const Row rows[] = {
        {"scheme dropped before credentials", WithCredentials("HTTP://host/roms", "u", "p"), "http://u:p@host/roms"},
        {"reserved characters encoded, unreserved kept", WithCredentials("host/", "Zoe.z_9-~a@b", "p/w:"),
         "http://Zoe.z_9-~a%40b:p%2Fw%3A@host/"},
        {"mask with scheme", MaskPassword("http://u:secret@host/a"), "http://u:***@host/a"},
        {"no password to mask", MaskPassword("http://host/a@b"), "http://host/a@b"},
        {"scheme added", WithScheme("host/a"), "http://host/a"},
        {"https kept", WithScheme("https://host/a"), "https://host/a"},
        {"a later :// is no scheme", WithScheme("host/a://b"), "http://host/a://b"},
        {"short html", ClassifyBody("<html>"), "HTML"},
        {"short body", ClassifyBody("<htm"), "Binary"},
        {"lower-case doctype", ClassifyBody("<!doctype html>"), "Binary"},
        {"host from scheme address", ServerName("http://roms.example/set/"), "roms.example"},
        {"host from plain address", ServerName("roms.example/set/"), "roms.example"},
        {"credentials without a second scheme", IndexUrl(o), "http://u:@roms.example/set/"},
        {"link: first of two", IndexLineArchive(R"(<a href="b.zip">b.zip</a> <a href="c.zip">c.zip</a>)"), "B.ZIP"},
        {"link: text not target", IndexLineArchive(R"(<a href="x.zip">galaga.ZIP</A>)"), "GALAGA.ZIP"},
        {"link: empty link text", IndexLineArchive(R"(<a href="x.zip">.zip</a>)"), ""},
        {"link: shortened text", IndexLineArchive(R"(<a href="long_name.zip">long_na..&gt;</a>)"), ""},
        {"link: no opening tag", IndexLineArchive("pacman.zip</a>"), ""},
        {"link: no archive", IndexLineArchive(R"(<a href="readme.txt">readme.txt</a>)"), ""},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
    Options marked;
    marked.RomsURL = "a***b***";
    EXPECT_TRUE(TakeConfirmedAddress(marked));
    EXPECT_EQ(marked.RomsURL, "ab");
    EXPECT_FALSE(TakeConfirmedAddress(marked));
}

TEST(IndexPageTest, PageListsKnownArchivesWithPlainFileNamesOnceInOrder) {
    struct Row { const char* name; bool plain; };
    const Row rows[] = {{"pacman.zip", true}, {"../x.zip", false}, {"a/b.zip", false},
                        {"a\\b.zip", false}, {"a\tb.zip", false}, {"..", false}, {"", false},
                        {"c:x.zip", false}, {"1on1.zip", true}};
    for (const Row& row : rows) EXPECT_EQ(IsPlainFileName(row.name), row.plain) << row.name;

    KeyedCollection library;
    for (const char* key : {"pacman.zip", "galaga.zip", "..\\evil.zip"}) library.Add(key)->RomFile = key;
    const std::string page =
        "<html>\r\n <a href=\"galaga.zip\">galaga.zip</a> \r\n"
        "<a href=\"u.zip\">unknown.zip</a>\n<a href=\"pacman.zip\">PacMan.zip</a>\n"
        "<a href=\"g\">GALAGA.zip</a>\r\n<a href=\"e\">..\\evil.zip</a>\r\n";
    std::vector<std::string> names;
    for (const GameItem* entry : ParseIndexPage(page, library)) names.push_back(entry->RomFile);
    EXPECT_EQ(names, (std::vector<std::string>{"galaga.zip", "pacman.zip"}));
}

TEST(UpdatesTxtTest, EntriesSetLatestVersions) {
    struct Row { const char *name, *content, *cheat, *history; int html; };
    const Row rows[] = {
        {"second comma ignored", "cheat.dat,0.79,2004-01-01\r\nHISTORY.DAT,0.80\r\n", "Unknown",
         "0.80", 0},
        {"unknown file and no comma", "mame.exe,0.1\r\njunk\r\n", "Unknown", "Unknown", 0},
        {"html lines counted", "<HTML><body>\r\n<html>\r\ncheat.dat,3\r\n", "3", "Unknown", 2},
    };
    for (const Row& row : rows) {
        KeyedCollection list;
        for (const char* key : {"cheat.dat", "history.dat"}) list.Add(key)->MameVersion = "Unknown";
        const UpdatesTxtResult result = ApplyUpdatesTxt(row.content, list);
        EXPECT_EQ(list.Item("cheat.dat")->MameVersion, row.cheat) << row.name;
        EXPECT_EQ(list.Item("history.dat")->MameVersion, row.history) << row.name;
        EXPECT_EQ(result.htmlLines, row.html) << row.name;
    }
}

}  // namespace
}  // namespace qv
