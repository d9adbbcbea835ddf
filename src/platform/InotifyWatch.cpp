/*
 * Wraps one non-blocking, close-on-exec inotify descriptor. Add and Remove manage folder watches
 * on it, and Drain reads queued events until a read returns nothing. When the descriptor could not
 * be made, fd_ stays negative and Add, Remove and Drain do nothing.
 */
#include "platform/InotifyWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace qv {

InotifyWatch::InotifyWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

InotifyWatch::~InotifyWatch() {
    if (fd_ >= 0) close(fd_);
}

int InotifyWatch::Add(const std::string& folder, std::uint32_t events) {
    if (fd_ < 0) return -1;
    return inotify_add_watch(fd_, folder.c_str(), events | IN_ONLYDIR);
}

void InotifyWatch::Remove(int watch) {
    if (fd_ >= 0 && watch >= 0) inotify_rm_watch(fd_, watch);
}

std::vector<InotifyWatch::Event> InotifyWatch::Drain() {
    std::vector<Event> out;
    if (fd_ < 0) return out;
    // Aligned so that each record can be read in place as an inotify_event.
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = read(fd_, events, sizeof events);
        if (got <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // Each record is the fixed header plus len bytes of padded name, so the next record
            // starts right after it.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            out.push_back({event->wd, event->mask, event->len ? std::string(event->name) : std::string()});
        }
    }
    return out;
}

}  // namespace qv
