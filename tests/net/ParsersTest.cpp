#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/DownloadEngine.h"
#include "platform/HttpWire.h"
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
        {"short html", BodyKindText(ClassifyBody("<html>")), "HTML"},
        {"short body", BodyKindText(ClassifyBody("<htm")), "Binary"},
        {"lower-case doctype", BodyKindText(ClassifyBody("<!doctype html>")), "HTML"},
        {"html with attributes", BodyKindText(ClassifyBody("<html lang=\"en\">")), "HTML"},
        {"html after white space", BodyKindText(ClassifyBody("\r\n\t <HTML>")), "HTML"},
        {"html after a byte-order mark", BodyKindText(ClassifyBody("\xEF\xBB\xBF<!DOCTYPE html>")), "HTML"},
        {"another tag that starts alike", BodyKindText(ClassifyBody("<htmlx>")), "Binary"},
        {"a blank as the sixth byte of a file", BodyKindText(ClassifyBody("PK\3\4x yz")), "Binary"},
        {"served as a page", BodyKindText(ClassifyBody("PK\3\4", " Text/HTML ; charset=utf-8")), "HTML"},
        {"served as another text", BodyKindText(ClassifyBody("PK\3\4", "text/html-fragment")), "Binary"},
        {"empty whatever its type", BodyKindText(ClassifyBody("", "text/html")), "Empty"},
        {"backup of the longest name fits",
         std::to_string(BackupName("/r/" + std::string(251, 'a') + ".zip", 0).filename().string().size()), "255"},
        {"a shortened backup keeps whole characters",
         BackupName("/r/" + std::string(239, 'a') + "\xC3\xA9\xC3\xA9.zip", 0).filename().string().substr(239, 3), "\xC3\xA9_"},
        {"a cut inside a three-byte character drops all of it",
         BackupName("/r/" + std::string(240, 'a') + "\xE2\x82\xAC\xE2\x82\xAC.zip", 0).filename().string().substr(240, 1), "_"},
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

    LibraryEntries library;
    for (const char* key : {"pacman.zip", "galaga.zip", "..\\evil.zip"}) library.Add(key)->RomFile = key;
    const std::string page =
        "<html>\r\n <a href=\"galaga.zip\">galaga.zip</a> \r\n"
        "<a href=\"u.zip\">unknown.zip</a>\n<a href=\"pacman.zip\">PacMan.zip</a>\n"
        "<a href=\"g\">GALAGA.zip</a>\r\n<a href=\"e\">..\\evil.zip</a>\r\n";
    std::vector<std::string> names;
    for (const LibraryEntry* entry : ParseIndexPage(page, library)) names.push_back(entry->RomFile);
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

// Answers read whole and byte by byte (as a slow network delivers them): each framing fault
// fails with its reason, and a body is only Done when every announced byte arrived.
TEST(HttpWireTest, FramingIsCheckedToTheLastByte) {
    using State = HttpResponseReader::State;
    struct Row { const char* name; std::string bytes; bool closed; State state; const char* body; const char* error; };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const Row rows[] = {
        {"length", ok + "Content-Length: 5 \t\r\n\r\nhello", false, State::Done, "hello", ""},
        {"length, bytes beyond it", ok + "Content-Length: 2\r\n\r\nhello", false, State::Done, "he", ""},
        {"length, cut", ok + "Content-Length: 9\r\n\r\nhello", true, State::Failed, "hello", "closed after 5 of 9 bytes"},
        {"chunks with extension and trailer", ok + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\nA\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n", false, State::Done, "hello0123456789", ""},
        {"bad chunk size", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\nmore\r\n0\r\n\r\n", false, State::Failed, "hello", "bad chunk size \"zz\" after 5 bytes"},
        {"negative chunk size", ok + "Transfer-Encoding: chunked\r\n\r\n-5\r\nhello\r\n", false, State::Failed, "", "bad chunk size \"-5\""},
        {"chunk longer than its size", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n", false, State::Failed, "he", "longer than its size"},
        {"chunks cut", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel", true, State::Failed, "hel", "inside the chunked body after 3 bytes"},
        {"until the end", ok + "\r\nhello", true, State::Done, "hello", ""},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nhi", false, State::Done, "hi", ""},
        {"error status, body kept", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops", false, State::Done, "oops", ""},
        {"no body for 304", "HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n", false, State::Done, "", ""},
        {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, "", ""},
        {"two lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false, State::Failed, "", "bad Content-Length"},
        {"other coding", ok + "Transfer-Encoding: gzip\r\n\r\nabc", false, State::Failed, "", "unsupported transfer coding"},
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Failed, "", "not an HTTP answer"},
        {"header line without colon", ok + "Broken\r\n\r\n", false, State::Failed, "", "malformed header line"},
        {"nothing", "", true, State::Failed, "", "without an answer"},
    };
    for (const Row& row : rows) {
        for (const bool byByte : {false, true}) {
            HttpResponseReader reader;
            std::string body;
            const auto sink = [&](std::string_view piece) { body.append(piece); return true; };
            if (byByte) for (const char c : row.bytes) reader.Feed(std::string_view(&c, 1), sink);
            else reader.Feed(row.bytes, sink);
            if (row.closed) reader.End();
            const std::string name = std::string(row.name) + (byByte ? " (byte by byte)" : "");
            EXPECT_EQ(reader.state(), row.state) << name;
            EXPECT_EQ(body, row.body) << name;
            EXPECT_NE(reader.error().find(row.error), std::string::npos) << name << ": " << reader.error();
        }
    }
    HttpResponseReader reader;
    reader.Feed("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nLocation: /x\r\n\r\n", {});
    EXPECT_EQ(reader.status(), 404);
    EXPECT_EQ(reader.reason(), "Not Found");
    EXPECT_EQ(reader.Header("content-type").value_or(""), "text/html");
    EXPECT_EQ(reader.length(), -1);
}

}  // namespace
}  // namespace qv
