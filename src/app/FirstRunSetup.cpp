/*
 * Keeps the first-run wizard's state: page number, whether "Next >" is enabled, the location text
 * and the executable name. Each location change is written straight into Options. Choose sends a
 * browsed path through SetLocation, then either takes the file name at once or leaves it in
 * chosenName_ until AnswerUnexpectedName decides. The text methods build their wording from the
 * host conventions and the app_version constants.
 */
#include "app/FirstRunSetup.h"

#include "app/AppVersion.h"
#include "app/EmulatorLocations.h"
#include "app/TextFile.h"

namespace qv {

namespace {

std::string FileNameOf(const std::string& path, const HostConventions& host) {
    // Splits on the host separator and on '/'; under Windows conventions "C:\MAME\mame.exe" gives
    // "mame.exe", and a path with neither separator is its own name.
    const auto cut = path.find_last_of(std::string(1, host.separator) + "/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

FirstRunSetup::FirstRunSetup(Options& options, HostConventions host)
    : options_(options), host_(host) {
    location_ = options_.MamePath;
    // Start from the configured build, so that testing the default folder finds it.
    executable_ = options_.MameExec.empty() ? (host_.executablesHaveExtension ? "MAMEPP.EXE" : "mame")
                                            : options_.MameExec;
}

void FirstRunSetup::Next() {
    // Page 5 is the end: a further Next does nothing. Both Next and Back enable the button again.
    if (page_ < 5) ++page_;
    nextEnabled_ = true;
}

void FirstRunSetup::Back() {
    if (page_ > 1) --page_;
    nextEnabled_ = true;
}

void FirstRunSetup::SetLocation(std::string text) {
    location_ = std::move(text);
    // On case-insensitive hosts MamePath gets an upper-cased copy, while the field keeps the text
    // as typed.
    options_.MamePath = host_.caseInsensitivePaths ? UpperAscii(location_) : location_;
}

bool FirstRunSetup::Choose(const std::string& chosenPath) {
    SetLocation(chosenPath);
    chosenName_ = FileNameOf(chosenPath, host_);
    // The location is already updated even when the name is rejected; executable_ stays as it was
    // until the answer comes.
    if (!IsAcceptedExecutable(chosenName_, host_)) return false;
    AnswerUnexpectedName(true);
    return true;
}

std::string FirstRunSetup::UnexpectedNameText() const {
    const char* expected = host_.executablesHaveExtension ? "MAMEPP.EXE or MAME.EXE"
                                                          : "mamepp or mame";
    return std::string("Error: ") + expected + " expected.\nUse " + chosenName_ + " instead?";
}

void FirstRunSetup::AnswerUnexpectedName(bool useIt) {
    if (!useIt) {
        nextEnabled_ = false;
        return;
    }
    // Apart from the constructor, executable_ only changes here.
    executable_ = chosenName_;
    nextEnabled_ = true;
}

std::string FirstRunSetup::Caption() const {
    return std::string(app_version::ProgramName) + " - Initial Configuration";
}

std::string FirstRunSetup::VersionLine() const {
    return std::string("Version ") + app_version::Version + " Build " +
           std::to_string(app_version::Build);
}

std::string FirstRunSetup::WelcomeText() const {
    const char* what = host_.executablesHaveExtension ? "the Windows front-end for MAME"
                                                      : "the front-end for MAME";
    return std::string("Welcome to Quorvane, ") + what +
           ".  The next few screens will help you configure Quorvane for your system.  You "
           "need to have MAME installed on your computer.  You can get the latest version of "
           "MAME from " + kProjectAddress + ".\n\nClick Next to continue or Exit to end Quorvane.";
}

std::string FirstRunSetup::ClosingText() const {
    return "Congratulations!  You've finished configuring Quorvane.\n\nQuick Tips:\n"
           "- Click on the Quorvane logo to open the menu\n"
           "- View the MAME Tips for information on how to play ROMs\n"
           "- You can reconfigure the options using the Options menu command under the &File "
           "heading";
}

std::string FirstRunSetup::LocationCaption() const {
    return host_.executablesHaveExtension
               ? "Location of your MAME Executable (MAME.EXE or MAMEPP.EXE)"
               : "Location of your MAME Executable (mame or mamepp)";
}

}  // namespace qv
