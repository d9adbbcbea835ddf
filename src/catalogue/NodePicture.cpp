/*
 * Keeps each picture name once, in a program-wide table of up to 256 entries, so a NodePicture
 * needs only a one-byte number. The usual names sit in fixed first slots and are matched without a
 * lock. Any other name is added under the mutex and counted through the atomic count, and view
 * reads a name back by its number.
 */
#include "catalogue/NodePicture.h"

#include <array>
#include <atomic>
#include <mutex>

namespace qv {

namespace {

constexpr std::size_t kMostNames = 256;

// The names known before any node asks, so that the usual pictures need no lock.
constexpr std::array<std::string_view, 6> kKnown = {"", "fclosed", "fopen", "good", "bad", "romsbad"};

struct PictureNames {
    std::array<std::string_view, kMostNames> names{};
    std::atomic<std::size_t> count{0};
    std::mutex adding;
    PictureNames() {
        for (std::size_t i = 0; i < kKnown.size(); ++i) names[i] = kKnown[i];
        count.store(kKnown.size(), std::memory_order_release);
    }
};

PictureNames& Names() {
    static PictureNames table;
    return table;
}

}  // namespace

NodePicture::NodePicture(std::string_view name) {
    if (name.empty()) return;
    PictureNames& table = Names();
    // The loop starts at 1 because the empty name, slot 0, has already returned.
    for (std::size_t i = 1; i < kKnown.size(); ++i)
        if (kKnown[i] == name) {
            number_ = static_cast<std::uint8_t>(i);
            return;
        }
    const std::lock_guard<std::mutex> hold(table.adding);
    const std::size_t count = table.count.load(std::memory_order_relaxed);
    // A name added earlier gets its old number back, so repeated names use no new slots.
    for (std::size_t i = kKnown.size(); i < count; ++i)
        if (table.names[i] == name) {
            number_ = static_cast<std::uint8_t>(i);
            return;
        }
    // When the table is full, number_ stays 0 and the name reads as no picture.
    if (count == kMostNames) return;
    // Kept for the program's life: nodes anywhere may still read it.
    char* kept = new char[name.size()];
    name.copy(kept, name.size());
    table.names[count] = std::string_view(kept, name.size());
    table.count.store(count + 1, std::memory_order_release);
    number_ = static_cast<std::uint8_t>(count);
}

std::string_view NodePicture::view() const {
    // Known numbers read from the constant array and never touch the table.
    if (number_ < kKnown.size()) return kKnown[number_];
    return Names().names[number_];
}

}  // namespace qv
