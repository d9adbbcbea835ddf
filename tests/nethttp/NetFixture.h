#pragma once
#include <gtest/gtest.h>

#include <string>

#include "net/DownloadEngine.h"
#include "platform/qt/QtHttpClient.h"
#include "support/FixedLog.h"
#include "support/LocalServers.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

// The files both servers publish: archives, pictures, an error page, an empty and a one-byte
// body, archives behind Basic authentication and an update list.
struct NetSite {
    NetSite() {
        dir.Write("www/roms/pacman.zip", std::string("PK\3\4pacman-archive", 18));
        dir.Write("www/roms/galaga.zip", std::string("PK\3\4galaga", 10));
        dir.Write("www/snap/pacman.png", "\x89PNG-new-picture");
        dir.Write("www/snap/error.png", "<html><body>gone</body></html>");
        dir.Write("www/snap/doctype.png", "<!doctype html>");
        dir.Write("www/snap/empty.png", "");
        dir.Write("www/snap/one.png", "x");
        dir.Write("www/private/secret.zip", "PK\3\4secret");
        dir.Write("www/private/galaga.zip", "PK\3\4galaga-from-server");
        dir.Write("www/private/pacman.zip", "PK\3\4pacman-archive");
        dir.Write("www/files/updates.txt", "cheat.dat, 0.79 \r\nhistory.dat,0.80\r\n");
        dir.Write("www/files/history.dat", "## Revision: 0.80 Last update: 2004-03-17\r\n$info=pacman\r\n");
        dir.Write("www/htmlsite/updates.txt", "<html><body>moved</body></html>\r\n");
        dir.Write("www/emptysite/updates.txt", "");
    }
    TempDir dir;
    PythonServer python{dir / "www"};
    NginxServer nginx{dir / "www", dir / "nginx"};
};

// One site for the whole test program, its servers started on first use.
inline NetSite& Site() {
    static NetSite site;
    return site;
}

// A download engine on both servers whose client trusts the test's own certificate.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Site().python.Ok()) << "python3 -m http.server did not start";
        ASSERT_TRUE(Site().nginx.Ok()) << "nginx did not start";
        http_.AddTrustedCertificates(
            QSslCertificate::fromPath(QString::fromStdString(Site().nginx.CaFile().string())));
    }
    std::string Python() const { return Site().python.Base(); }
    std::string Nginx() const { return Site().nginx.Base(); }

    LogFixture logs_;
    ScriptedPrompt prompt_;
    QtHttpClient http_;
    Downloader engine_{http_, logs_.log, prompt_, logs_.clock};
    TempDir out_;
};

}  // namespace qv::test
