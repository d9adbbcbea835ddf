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
// body, and an archive behind Basic authentication.
inline void WriteSite(const TempDir& dir) {
    dir.Write("www/roms/pacman.zip", std::string("PK\3\4pacman-archive", 18));
    dir.Write("www/roms/galaga.zip", std::string("PK\3\4galaga", 10));
    dir.Write("www/roms/a_very_long_archive_name_that_nginx_will_shorten_zz.zip", "PK\3\4");
    dir.Write("www/roms/readme.txt", "not an archive");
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

// A wait window stand-in: always visible, keeps the last status text.
struct SeenStatus final : StatusDisplay {
    bool IsVisible() const override { return true; }
    void SetStatus(const std::string& text) override {
        last = text;
        ++updates;
        if (onStatus) onStatus();
    }
    std::string last;
    int updates = 0;
    std::function<void()> onStatus;
};

struct FlagCancel final : CancelSource {
    bool CancelRequested() override { return cancel; }
    bool cancel = false;
};

// Both servers on one site, an engine whose client trusts the test's own certificate.
class NetFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        site_ = new TempDir;
        WriteSite(*site_);
        python_ = new PythonServer(site_->path() / "www");
        nginx_ = new NginxServer(site_->path() / "www", site_->path() / "nginx");
    }
    static void TearDownTestSuite() {
        delete python_;
        delete nginx_;
        delete site_;
    }
    void SetUp() override {
        ASSERT_TRUE(python_->Ok()) << "python3 -m http.server did not start";
        ASSERT_TRUE(nginx_->Ok()) << "nginx did not start";
        http_.AddTrustedCertificates(
            QSslCertificate::fromPath(QString::fromStdString(nginx_->CaFile().string())));
        engine_.SetProgress(&status_, &cancel_);
    }
    std::string Python() const { return python_->Base(); }
    std::string Nginx() const { return nginx_->Base(); }

    static TempDir* site_;
    static PythonServer* python_;
    static NginxServer* nginx_;
    LogFixture logs_;
    ScriptedPrompt prompt_;
    QtHttpClient http_;
    Downloader engine_{http_, logs_.log, prompt_, logs_.clock};
    SeenStatus status_;
    FlagCancel cancel_;
    TempDir out_;
};

}  // namespace qv::test
