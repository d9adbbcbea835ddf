#include "ui/FolderWatch.h"

#include <QDir>

namespace qv {

FolderWatch::FolderWatch(QObject* parent, int debounceMs) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(debounceMs);
    connect(&quiet_, &QTimer::timeout, this, &FolderWatch::changed);
    // Every change restarts the wait, so a long copy is scanned once, after it.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { quiet_.start(); });
}

void FolderWatch::SetFolders(const std::vector<std::string>& folders) {
    const QStringList old = watcher_.directories();
    if (!old.isEmpty()) watcher_.removePaths(old);
    QStringList wanted;
    for (const std::string& folder : folders) {
        const QString path = QString::fromStdString(folder);
        if (!folder.empty() && QDir(path).exists() && !wanted.contains(path)) wanted << path;
    }
    if (!wanted.isEmpty()) watcher_.addPaths(wanted);
}

}  // namespace qv
