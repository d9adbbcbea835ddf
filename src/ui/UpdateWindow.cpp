/*
 * Shows LiveUpdate's list as a three-column table with a tick box on every row, and turns the
 * dialog's buttons into calls on that object. Each action ends in FillList, which re-reads the
 * local versions and rebuilds all rows from update_.List(), so ticks do not survive a check or a
 * download. A download takes the first-column keys of the ticked rows. Selecting a row looks its
 * key up again to show its notes and source file. The work runs on the window thread under a busy
 * cursor.
 */
#include "ui/UpdateWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/BusyCursor.h"

namespace qv {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

UpdateWindow::UpdateWindow(LiveUpdate& update, QWidget* parent)
    : QDialog(parent), update_(update) {
    setObjectName(QStringLiteral("Update"));
    setWindowTitle(QStringLiteral("Internet Update"));
    setModal(true);
    resize(560, 360);
    auto* column = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Local Version"),
                            QStringLiteral("Latest Version")});
    // Clicking a header sorts by it, ascending first, then descending.
    list_->setSortingEnabled(true);
    // Column -1 leaves no column sorted, so rows keep the order of update_.List() until a header
    // is clicked.
    list_->sortByColumn(-1, Qt::AscendingOrder);
    column->addWidget(list_, 1);
    status1_ = new QLabel(this);
    status1_->setObjectName(QStringLiteral("Label1"));
    status1_->setWordWrap(true);
    status2_ = new QLabel(this);
    status2_->setObjectName(QStringLiteral("Label2"));
    status2_->setWordWrap(true);
    column->addWidget(status1_);
    column->addWidget(status2_);
    auto* buttons = new QHBoxLayout;
    QPushButton* check = Button(this, "cmdCheck", "Check for Updates");
    QPushButton* download = Button(this, "cmdDownload", "Download Selected Files");
    QPushButton* close = Button(this, "cmdClose", "Close");
    buttons->addWidget(check);
    buttons->addWidget(download);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(check, &QPushButton::clicked, this, &UpdateWindow::CheckForUpdates);
    connect(download, &QPushButton::clicked, this, &UpdateWindow::DownloadSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &UpdateWindow::RowSelected);
    // A double-click on any row re-reads the local versions and rebuilds the whole list.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { FillList(); });
    FillList();
}

void UpdateWindow::FillList() {
    BusyCursor busy;
    update_.ReadLocalVersions();
    list_->clear();
    // Twips of the classic layout (1800, 2530, 2530), 15 to a pixel.
    list_->setColumnWidth(0, 120);
    // 2530 / 15 is about 168.7, rounded to 169; 1800 / 15 is exactly 120.
    list_->setColumnWidth(1, 169);
    list_->setColumnWidth(2, 169);
    const bool sorting = list_->isSortingEnabled();
    // Sorting is off while the rows go in, so a row does not move after each insert; turning it
    // back on sorts the finished list once by the current header.
    list_->setSortingEnabled(false);
    for (const GameItem& item : update_.List()) {
        auto* row = new QTreeWidgetItem(list_, {Q(item.Key()), Q(item.Company),
                                                Q(item.MameVersion)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Every rebuild starts with every row unticked.
        row->setCheckState(0, Qt::Unchecked);
    }
    list_->setSortingEnabled(sorting);
}

void UpdateWindow::CheckForUpdates() {
    {
        BusyCursor busy;
        update_.CheckForUpdates();
    }
    FillList();
}

void UpdateWindow::DownloadSelected() {
    std::vector<std::string> keys;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        // The key is read back from column 0, which FillList fills with item.Key().
        if (row->checkState(0) == Qt::Checked) keys.push_back(row->text(0).toStdString());
    }
    UpdateDownloads done;
    {
        BusyCursor busy;
        done = update_.Download(keys, [this](const std::string& text) {
            status1_->setText(Q(text));
            // repaint() paints at once, because no events are handled until Download returns.
            status1_->repaint();
        });
    }
    status1_->setText(Q(done.Status()));
    status2_->setText(Q(done.Reason()));
    FillList();
}

void UpdateWindow::RowSelected() {
    const QList<QTreeWidgetItem*> rows = list_->selectedItems();
    if (rows.isEmpty()) return;
    // Only the first selected row is used; a key that is no longer in the list leaves both labels
    // as they were.
    const GameItem* item = update_.List().Item(rows.first()->text(0).toStdString());
    if (!item) return;
    status1_->setText(Q(item->Notes));
    status2_->setText(Q("Source: " + item->RomFile));
}

}  // namespace qv
