#pragma once
#include <chrono>
#include <cstdint>

namespace qv {

// Milliseconds from an arbitrary start that never go back; injected so that timing rules
// (a pad's auto-repeat) are tested without waiting.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SteadyClock final : public MonotonicClock {
public:
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace qv
