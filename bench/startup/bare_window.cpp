// The floor for start-up: a bare Qt widgets window with a ten-row tree, timed by the same
// probe as the program (QUORVANE_READY_PROBE). With --fill it covers the screen's available
// area, as a window manager does on maximise: under a bare X server nothing maximises it, and
// its backing store is then a fraction of a maximised window's.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstring>
#include <QTreeWidget>

#include "ui/ReadyProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    for (int i = 1; i <= 10; ++i)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Row %1").arg(i))));
    window.setCentralWidget(tree);
    qv::WatchReady(window);
    if (argc > 1 && std::strcmp(argv[1], "--fill") == 0)
        window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    return app.exec();
}
