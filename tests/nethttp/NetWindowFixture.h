#pragma once
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "nethttp/NetFixture.h"
#include "platform/PosixProcessLauncher.h"
#include "ui/NetController.h"
#include "ui/PlayFormFixture.h"
#include "ui/WaitWindow.h"

namespace qv::test {

// The main window with its controllers, pictures published by the site's python server.
class NetWindowFixture : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        Options& o = program.options;
        o.ScreenshotsURL = Python() + "snap/";
        o.MarqueeURL = Python() + "snap";
        o.MarqueeDir = (home / "marquee").string();
        Open([this](PlayForm& form) {
            road = new GameRoadController(form, program, speech, processes_);
            ReferenceController* reference = AttachReference(form, program, *road);
            net_ = new NetController(form, program, *road, *reference, &wait_, http_, processes_);
        });
        ASSERT_TRUE(Site().python.Ok());
    }
    static std::string Python() { return Site().python.Base(); }

    // Runs `work` on the modal window `name` once the next command has opened it.
    static void WhenOpen(const char* name, const std::function<void(QWidget&)>& work) {
        QTimer::singleShot(0, [=] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(name) && top->isVisible()) work(*top);
        });
    }

    PosixProcessLauncher processes_;
    QtHttpClient http_;
    WaitWindow wait_{nullptr};
    NetController* net_ = nullptr;
};

}  // namespace qv::test
