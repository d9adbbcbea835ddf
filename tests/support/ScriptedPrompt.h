#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"

namespace qv::test {

// Answers questions from a script instead of showing message boxes, and keeps every question
// asked so tests can check the exact texts. With the script used up it answers Cancel for
// three-button questions and No otherwise, and counts the question as unexpected. File and
// folder choosers take their answers from `chosen` in the same way (nothing = cancelled).
class ScriptedPrompt final : public Prompt {
public:
    struct Question { std::string title, text; PromptButtons buttons; PromptIcon icon; };

    void Answer(PromptAnswer answer) { answers.push_back(answer); }
    void Choose(std::optional<std::string> path) { chosen.push_back(std::move(path)); }

    PromptAnswer Ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) override {
        asked.push_back({title, text, buttons, icon});
        return Next(answers, buttons == PromptButtons::YesNoCancel ? PromptAnswer::Cancel : PromptAnswer::No);
    }

    std::optional<std::string> ChooseFile(const std::string&, const std::string&) override {
        return Next(chosen, {});
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return Next(chosen, {});
    }
    // The texts of the questions asked, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Question& question : asked) texts.push_back(question.text);
        return texts;
    }

    std::deque<PromptAnswer> answers;
    std::deque<std::optional<std::string>> chosen;
    std::vector<Question> asked;
    int unexpected = 0;

private:
    // The next scripted answer, or the fallback (counted as unexpected) when the script is used up.
    template <typename T>
    T Next(std::deque<T>& script, T fallback) {
        if (script.empty()) {
            ++unexpected;
            return fallback;
        }
        T next = std::move(script.front());
        script.pop_front();
        return next;
    }
};

}  // namespace qv::test
