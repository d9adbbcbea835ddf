#include "platform/DeviceNodeWatch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string_view>

namespace qv {
namespace {

std::string ParentOf(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

bool IsDeviceName(std::string_view name) {
    return name.rfind("event", 0) == 0 || name.rfind("js", 0) == 0;
}

}  // namespace

DeviceNodeWatch::DeviceNodeWatch(std::string folder) : folder_(std::move(folder)) { WatchFolder(); }

void DeviceNodeWatch::WatchFolder() {
    // IN_ATTRIB: a node becomes readable when the device manager hands it to the user.
    folderWatch_ = inotify_.Add(folder_, IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
    if (folderWatch_ >= 0 || parentWatch_ >= 0) return;
    // Not there yet: its creation is seen in the parent.
    parentWatch_ = inotify_.Add(ParentOf(folder_), IN_CREATE | IN_MOVED_TO);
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
    const std::vector<InotifyWatch::Event> events = inotify_.Drain();
    for (const InotifyWatch::Event& event : events)
        if (event.watch == folderWatch_ && (event.mask & IN_IGNORED)) folderWatch_ = -1;  // folder gone
    if (!events.empty()) {
        if (folderWatch_ < 0) WatchFolder();
        changed_ = true;
    }
    if (changed_) {
        present_ = Scan();
        changed_ = false;
    }
    return present_;
}

}  // namespace qv
