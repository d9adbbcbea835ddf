#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Prompt.h"

namespace qv {

// Message boxes and the desktop's file and folder choosers. An empty title shows the
// program's name.
class QtPrompt final : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr);

    PromptAnswer Ask(const std::string& title, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) override;
    std::optional<std::string> ChooseFile(const std::string& title,
                                          const std::string& proposed) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& proposed) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace qv
