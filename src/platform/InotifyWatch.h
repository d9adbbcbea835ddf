#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Folders watched through one inotify descriptor, read without blocking. Ask only for the
// events needed: any event about the entries themselves (IN_ATTRIB, IN_MODIFY, IN_OPEN, ...)
// makes the kernel mark every cached entry of the folder when the watch is added, which takes
// tens of milliseconds in a folder the emulator has searched many times.
class InotifyWatch {
public:
    InotifyWatch();
    ~InotifyWatch();
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    // -1 when inotify cannot be had.
    int Descriptor() const { return fd_; }
    // The watch's id, or -1 (a missing folder, no descriptor).
    int Add(const std::string& folder, std::uint32_t events);
    void Remove(int watch);

    struct Event {
        int watch = -1;
        std::uint32_t mask = 0;
        std::string name;  // the entry's name; empty for the folder itself
    };
    // What happened since the last call.
    std::vector<Event> Drain();

private:
    int fd_ = -1;
};

}  // namespace qv
