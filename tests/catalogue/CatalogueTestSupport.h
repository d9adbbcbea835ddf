#pragma once
#include <string>
#include <vector>

#include "platform/StatusDisplay.h"
#include "support/FixedLog.h"

namespace qv::test {

// A wait window (shown unless told otherwise) that remembers every status text it was given.
class RecordingStatus final : public StatusDisplay {
public:
    bool IsVisible() const override { return visible; }
    void SetStatus(const std::string& text) override { texts.push_back(text); }
    bool visible = true;
    std::vector<std::string> texts;
};

}  // namespace qv::test
