#include "platform/DeviceNodeWatch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace qv {
namespace {

constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

std::string ParentOf(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

bool IsDeviceName(std::string_view name) {
    return name.rfind("event", 0) == 0 || name.rfind("js", 0) == 0;
}

}  // namespace

DeviceNodeWatch::DeviceNodeWatch(std::string folder) : folder_(std::move(folder)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    WatchFolder();
}

DeviceNodeWatch::~DeviceNodeWatch() {
    if (fd_ >= 0) close(fd_);
}

void DeviceNodeWatch::WatchFolder() {
    folderWatch_ = inotify_add_watch(fd_, folder_.c_str(), kFolderEvents | IN_ONLYDIR);
    if (folderWatch_ >= 0 || parentWatch_ >= 0) return;
    // Not there yet: its creation is seen in the parent.
    parentWatch_ = inotify_add_watch(fd_, ParentOf(folder_).c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
}

bool DeviceNodeWatch::Drain() {
    alignas(inotify_event) char events[4096];
    bool any = false;
    for (;;) {
        const ssize_t got = read(fd_, events, sizeof events);
        if (got <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->wd == folderWatch_ && (event->mask & IN_IGNORED)) folderWatch_ = -1;  // folder gone
            any = true;
        }
    }
    if (any && folderWatch_ < 0) WatchFolder();
    return any;
}

bool DeviceNodeWatch::Scan() const {
    DIR* dir = opendir(folder_.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (!IsDeviceName(entry->d_name)) continue;
        // A node the user may not read (a keyboard, usually) is no pad of the user's.
        if (access((folder_ + "/" + entry->d_name).c_str(), R_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool DeviceNodeWatch::DevicePresent() {
    if (fd_ >= 0 && Drain()) changed_ = true;
    if (changed_) {
        present_ = Scan();
        changed_ = false;
    }
    return present_;
}

}  // namespace qv
