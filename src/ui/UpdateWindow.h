#pragma once
#include <QDialog>

#include "net/LiveUpdate.h"

class QLabel;
class QTreeWidget;

namespace qv {

// "Internet Update": the known files with their local and latest versions, ticked files
// downloaded from the update site. It renders the LiveUpdate state and forwards clicks.
class UpdateWindow final : public QDialog {
    Q_OBJECT
public:
    UpdateWindow(LiveUpdate& update, QWidget* parent = nullptr);

    void FillList();
    void CheckForUpdates();
    void DownloadSelected();

private:
    void RowSelected();

    LiveUpdate& update_;
    QTreeWidget* list_;
    QLabel* status1_;
    QLabel* status2_;
};

}  // namespace qv
