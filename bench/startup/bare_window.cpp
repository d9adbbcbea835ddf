// The floor for start-up: a bare Qt widgets window with a ten-row tree, timed by the same
// probe as the program (QUORVANE_READY_PROBE).
#include <QApplication>
#include <QMainWindow>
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
    window.showMaximized();
    return app.exec();
}
