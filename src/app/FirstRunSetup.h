#pragma once
#include <string>

#include "app/HostConventions.h"
#include "app/Options.h"

namespace qv {

// The first-run wizard's rules: its four pages and buttons, its texts, the location field and
// the executable name remembered beside it, and what a browse for the emulator accepts.
class FirstRunSetup {
public:
    FirstRunSetup(Options& options, HostConventions host);

    // Page 1..4; "Next >" on page 4 ("Finish") makes it 5: time to finish.
    int Page() const { return page_; }
    void Next();
    void Back();
    bool Finishing() const { return page_ == 5; }
    bool BackEnabled() const { return page_ > 1; }
    bool NextEnabled() const { return nextEnabled_; }
    const char* NextCaption() const { return page_ == 4 ? "Finish" : "Next >"; }

    // The location field; every change stores its text in MamePath.
    const std::string& Location() const { return location_; }
    void SetLocation(std::string text);
    const std::string& Executable() const { return executable_; }

    // "Browse ...": the chosen file goes into the field. An accepted name is taken at once
    // (true); any other name waits for the question's answer (false, see UnexpectedNameText).
    bool Choose(const std::string& chosenPath);
    std::string UnexpectedNameText() const;
    // The answer to that question: Yes takes the file, No disables "Next >".
    void AnswerUnexpectedName(bool useIt);
    // "Test MAME" (and a taken browse) enable "Next >" again.
    void EnableNext() { nextEnabled_ = true; }

    // Texts.
    std::string Caption() const;
    std::string VersionLine() const;
    std::string WelcomeText() const;
    std::string ClosingText() const;
    std::string LocationCaption() const;
    static constexpr const char* kTextSample = "Multiple Arcade Machine Emulator";
    static constexpr const char* kProjectAddress = "https://www.mamedev.org/";

private:
    Options& options_;
    HostConventions host_;
    int page_ = 1;
    bool nextEnabled_ = true;
    std::string location_;
    std::string executable_;
    std::string chosenName_;  // waiting for the unexpected-name answer
};

}  // namespace qv
