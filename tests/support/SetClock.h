#pragma once
#include <cstdint>

#include "platform/MonotonicClock.h"

namespace qv::test {

// A monotonic clock that only the test moves.
class SetClock final : public MonotonicClock {
public:
    explicit SetClock(std::int64_t start = 0) : now(start) {}
    std::int64_t NowMs() const override { return now; }
    std::int64_t now;
};

}  // namespace qv::test
