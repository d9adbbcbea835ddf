#include "ui/FolderWatch.h"

#include <sys/inotify.h>

#include <QDir>
#include <algorithm>

namespace qv {
namespace {

// Entries made, removed or renamed, and the folder itself going: what a copy or a deletion of
// archives does.
constexpr std::uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::FolderWatch(QObject* parent, int debounceMs) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(debounceMs);
    connect(&quiet_, &QTimer::timeout, this, &FolderWatch::changed);
    writesLater_.setSingleShot(true);
    writesLater_.setInterval(debounceMs);
    connect(&writesLater_, &QTimer::timeout, this, &FolderWatch::WatchFinishedWrites);
    if (inotify_.Descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(inotify_.Descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &FolderWatch::Take);
    }
}

void FolderWatch::SetFolders(const std::vector<std::string>& folders) {
    for (const auto& [watch, folder] : watched_) inotify_.Remove(watch);
    watched_.clear();
    for (const std::string& folder : folders) {
        const QString path = QString::fromStdString(folder);
        if (folder.empty() || !QDir(path).exists()) continue;
        const bool taken = std::any_of(watched_.begin(), watched_.end(),
                                       [&](const auto& w) { return w.second == path; });
        if (taken) continue;
        const int watch = inotify_.Add(folder, kEntryEvents);
        if (watch >= 0) watched_.emplace_back(watch, path);
    }
    if (!watched_.empty()) writesLater_.start();
}

// An archive still being copied when the folder went quiet was scanned at its size then; its
// writer closing it brings the scan back for the whole file.
void FolderWatch::WatchFinishedWrites() {
    for (const auto& [watch, folder] : watched_) inotify_.Add(folder.toStdString(), kEntryEvents | IN_CLOSE_WRITE);
}

QStringList FolderWatch::Folders() const {
    QStringList folders;
    for (const auto& [watch, folder] : watched_) folders << folder;
    return folders;
}

void FolderWatch::Take() {
    bool any = false;
    for (const InotifyWatch::Event& event : inotify_.Drain()) {
        const auto watched = std::find_if(watched_.begin(), watched_.end(),
                                          [&](const auto& w) { return w.first == event.watch; });
        if (watched == watched_.end()) continue;  // a folder no longer watched
        if (event.mask & IN_IGNORED) {
            watched_.erase(watched);  // the folder went
            continue;
        }
        any = true;
    }
    // Every change restarts the wait, so a long copy is scanned once, after it.
    if (any) quiet_.start();
}

}  // namespace qv
