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
    void WatchFinishedWrites();

    InotifyWatch inotify_;  // one descriptor for all the folders
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::pair<int, QString>> watched_;  // watch id, folder
    QTimer quiet_;
    // Finished writes are watched too, but only a while after the folders are set: asking for
    // them makes the kernel mark every cached entry, which start-up should not wait for.
    QTimer writesLater_;
};

}  // namespace qv
