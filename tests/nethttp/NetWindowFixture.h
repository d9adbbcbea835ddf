#pragma once
#include <QAction>
#include <QApplication>
#include <QTest>

#include "nethttp/NetFixture.h"
#include "platform/PosixProcessLauncher.h"
#include "ui/NetController.h"
#include "ui/PlayFormFixture.h"
#include "ui/WaitWindow.h"

namespace qv::test {

// The main window with its controllers and a local python server publishing pictures.
class NetWindowFixture : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        Options& o = program.options;
        o.ScreenshotsURL = server_.Base() + "snap/";
        o.MarqueeURL = server_.Base() + "snap";
        o.MarqueeDir = (home / "marquee").string();
        Open([this](PlayForm& form) {
            road = new GameRoadController(form, program, speech, processes_);
            ReferenceController* reference = AttachReference(form, program, *road);
            net_ = new NetController(form, program, *road, *reference, &wait_, http_, processes_);
        });
        ASSERT_TRUE(server_.Ok());
    }

    struct Site {
        Site() { WriteSite(dir); }
        TempDir dir;
    } site_;
    PythonServer server_{site_.dir.path() / "www"};
    PosixProcessLauncher processes_;
    QtHttpClient http_;
    WaitWindow wait_{nullptr};
    NetController* net_ = nullptr;
};

}  // namespace qv::test
