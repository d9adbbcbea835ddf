// What the main window and the wizard look like, measured on their rendered pixels and their
// geometry: the focus frame, whole switch captions, the tree's rows on its white, and edges
// without a stray strip, at the screen sizes people use.
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include "PlayFormFixture.h"
#include "ui/ClickLabel.h"
#include "ui/InitWizard.h"

namespace qv::test {
namespace {

const QSize kScreens[] = {{800, 600}, {900, 700}, {1024, 768}, {1280, 1024}};

bool Gold(QRgb pixel) {  // the theme's #f5c400, allowing for antialiasing
    return qAbs(qRed(pixel) - 245) < 40 && qAbs(qGreen(pixel) - 196) < 45 && qBlue(pixel) < 90;
}

// The share of gold pixels in the outer three-pixel ring of `widget` as drawn now.
double GoldRing(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int ring = 0, gold = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            if (edge > 2) continue;
            ++ring;
            gold += Gold(image.pixel(x, y));
        }
    return ring ? double(gold) / ring : 0;
}

class WindowLooksTest : public SetupFixture {
protected:
    void OpenOn(QSize screen) {
        if (!form) {
            OpenWithPanel();
            form->show();
            form->activateWindow();
            QApplication::setActiveWindow(form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        form->showNormal();
        form->resize(screen);
        QApplication::processEvents();
    }
    QString At(QSize screen) { return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()); }
};

TEST_F(WindowLooksTest, EveryControlTheKeyboardReachesIsFramedInGoldWhileItHasTheFocus) {
    OpenOn({1024, 768});
    Select("alpha_pacman.zip");
    Control<ClickLabel>("INotes")->clicked();  // the notes view: the text area joins the chain
    QWidget* first = Control("Image3");
    first->setFocus(Qt::TabFocusReason);
    QStringList unframed;
    int visited = 0;
    for (QWidget* control = first; visited == 0 || control != first; ++visited) {
        ASSERT_LT(visited, 60) << "the chain never came back round";
        QApplication::processEvents();
        const double share = GoldRing(control);
        if (share < 0.5) unframed << control->objectName() + QStringLiteral(" %1").arg(share, 0, 'f', 2);
        QTest::keyClick(control, Qt::Key_Tab);
        control = QApplication::focusWidget();
    }
    EXPECT_GE(visited, 25);
    EXPECT_TRUE(unframed.isEmpty()) << unframed.join(", ").toStdString();
    // The frame follows the focus: the search box and the tree lose it with the focus.
    Control("Label15")->setFocus(Qt::TabFocusReason);
    for (const char* name : {"Text1", "TreeView1"})
        EXPECT_LT(GoldRing(Control(name)), 0.05) << name;
}

TEST_F(WindowLooksTest, SwitchCaptionsAreNeverCutAndTheDetailsNeedNoScrollBars) {
    for (const QSize screen : kScreens) {
        OpenOn(screen);
        for (const char* game : {"", "alpha_pacman.zip"}) {
            if (*game) Select(game);
            QApplication::processEvents();
            for (const char* name : {"Label7", "Label8", "Label12", "Label17", "Label19", "Label16",
                                     "Label22", "Label38", "Label39"}) {
                auto* caption = Control<ClickLabel>(name);
                const QRect room = caption->contentsRect();
                const QStringList lines = caption->ShownLines();
                const QString where = At(screen) + " " + name + " \"" + caption->text() + "\"";
                EXPECT_EQ(lines.join(' '), caption->text()) << where.toStdString();
                for (const QString& line : lines)
                    EXPECT_LE(caption->fontMetrics().horizontalAdvance(line), room.width())
                        << where.toStdString() << ": \"" << line.toStdString() << "\" is wider than its label";
                EXPECT_LE(lines.size() * caption->fontMetrics().lineSpacing(), room.height()) << where.toStdString();
                // The label lies wholly inside the panel's visible part.
                auto* scroller = Control<QScrollArea>("DetailsScroller");
                const QRect shown(caption->mapTo(scroller->viewport(), QPoint(0, 0)), caption->size());
                EXPECT_TRUE(scroller->viewport()->rect().contains(shown)) << where.toStdString();
            }
        }
        auto* scroller = Control<QScrollArea>("DetailsScroller");
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << At(screen).toStdString();
        EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << At(screen).toStdString();
    }
}

TEST_F(WindowLooksTest, TreeRowsLieOnTheTreesWhiteWithoutDarkBars) {
    OpenOn({1280, 1024});
    QTreeView* view = form->Pane().View();
    view->expandAll();
    view->clearSelection();
    view->setCurrentIndex({});
    Control("Label15")->setFocus();
    QApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    int rows = 0;
    for (QModelIndex index = Model().index(0, 0); index.isValid(); index = view->indexBelow(index)) {
        const QRect row = view->visualRect(index);
        if (!image.rect().contains(row)) continue;
        ++rows;
        // Right of the text, where a row's own background would show.
        const QRgb back = image.pixel(image.width() - 4, row.center().y());
        EXPECT_EQ(QColor(back), QColor(Qt::white)) << index.data().toString().toStdString();
    }
    EXPECT_GE(rows, 12) << "folders and games were measured";
}

// One style sheet anywhere costs the start-up most of a megabyte (Qt's style-sheet style and its
// caches): the window opens without any, and a menu takes its colours when it first opens.
TEST_F(WindowLooksTest, TheWindowOpensWithoutStyleSheetsAndMenusTakeTheirsWhenOpened) {
    OpenOn({1024, 768});
    Select("alpha_pacman.zip");
    Control<ClickLabel>("INotes")->clicked();
    QApplication::processEvents();
    QStringList styled;
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->styleSheet().isEmpty()) styled << widget->objectName();
    EXPECT_TRUE(styled.isEmpty()) << styled.join(", ").toStdString();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    auto* menu = form->findChild<QMenu*>(QStringLiteral("GameMenu"));
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(100, 100));
    QApplication::processEvents();
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("#ffe680")));
    menu->hide();
}

TEST_F(WindowLooksTest, BottomEdgesOfTheMainWindowAndTheWizardShowNoStrip) {
    const auto bottomIsOneColour = [](QWidget* window, QRgb body, const QString& where) {
        const QImage image = window->grab().toImage();
        QSet<QRgb> colours;
        for (int y = image.height() - 4; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xff000000);
        EXPECT_EQ(colours, QSet<QRgb>{body | 0xff000000}) << where.toStdString();
    };
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        OpenOn(screen);
        for (const bool menus : {false, true}) {
            form->ShowMenuBar(menus);
            QApplication::processEvents();
            bottomIsOneColour(form, qRgb(0x14, 0x17, 0x2b), At(screen) + (menus ? " menus" : ""));
        }
        form->ShowMenuBar(false);
        // The wizard of the first start, and the one "Initialize MAME" opens over the window.
        for (QWidget* parent : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(form)}) {
            InitWizard wizard(Services(), nullptr, parent);
            wizard.show();
            wizard.resize(wizard.size().boundedTo(screen));
            QApplication::processEvents();
            bottomIsOneColour(&wizard, wizard.palette().color(QPalette::Window).rgb(),
                              At(screen) + (parent ? " wizard over the window" : " wizard"));
        }
    }
}

}  // namespace
}  // namespace qv::test
