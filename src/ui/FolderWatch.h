#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/InotifyWatch.h"

namespace qv {

// Notices files copied into or removed from the ROM folders. Only the folders are watched (one
// watch each, whatever their size), and a burst of changes, such as a copy of thousands of
// archives, gives one `changed` once the folders have been quiet for the debounce time.
class FolderWatch final : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr, int debounceMs = 1500);

    // Watches exactly these folders (missing ones are skipped).
    void SetFolders(const std::vector<std::string>& folders);
    QStringList Folders() const;

signals:
    void changed();

private:
    void Take();

    // Entries made, removed or renamed, and the folder itself going: what a copy or a
    // deletion of archives does.
    InotifyWatch inotify_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::pair<int, QString>> watched_;  // watch id, folder
    QTimer quiet_;
};

}  // namespace qv
