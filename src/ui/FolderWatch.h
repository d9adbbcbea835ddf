#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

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
    QStringList Folders() const { return watcher_.directories(); }

signals:
    void changed();

private:
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};

}  // namespace qv
