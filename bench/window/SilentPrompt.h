/*
 * Stands in for the user in benchmarks, so no dialog ever waits: file and folder choices come back
 * empty.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/Prompt.h"

namespace qv::bench {

// Nobody answers questions in a benchmark.
class SilentPrompt final : public Prompt {
public:
    PromptAnswer Ask(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
        // Any question gets No, whatever buttons or icon it offers.
        return PromptAnswer::No;
    }
    std::optional<std::string> ChooseFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace qv::bench
