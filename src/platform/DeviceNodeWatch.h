#pragma once
#include <string>

#include "platform/InotifyWatch.h"

namespace qv {

// Whether a joystick or input-event node the program may read is in a device folder
// (/dev/input), checked again only after the folder changed, so that a poll costs one system
// call while nothing is plugged in. A folder that does not exist yet is waited for through its
// parent.
class DeviceNodeWatch {
public:
    explicit DeviceNodeWatch(std::string folder);

    // False when neither the folder nor its parent can be watched: nothing would tell of a
    // new device.
    bool Watching() const { return folderWatch_ >= 0 || parentWatch_ >= 0; }
    bool DevicePresent();

private:
    void WatchFolder();
    bool Scan() const;

    std::string folder_;
    InotifyWatch inotify_;
    int folderWatch_ = -1;
    int parentWatch_ = -1;
    bool changed_ = true;
    bool present_ = false;
};

}  // namespace qv
