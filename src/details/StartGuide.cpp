/*
 * Picks the message the empty details panel shows, checking in order: a missing library, which
 * also offers the build button, then no present archives, which lists where to put them, then a
 * prompt to choose a game. Only the first case sets offerBuild.
 */
#include "details/StartGuide.h"

namespace qv {

StartGuide GuideFor(bool libraryEmpty, int presentArchives,
                    const std::vector<std::string>& romFolders) {
    StartGuide guide;
    if (libraryEmpty) {
        guide.text =
            "There is no ROM library yet: without it, your archives cannot be named or checked.\n"
            "Build it from MAME's own list of machines (this takes a minute).";
        guide.offerBuild = true;
        return guide;
    }
    if (presentArchives == 0) {
        guide.text = "No ROM archives were found. Put your games' archives (one .zip per game, "
                     "for example pong.zip) in a ROM folder:";
        bool any = false;
        for (const std::string& folder : romFolders) {
            // Empty folder entries are skipped, so a list that is empty or holds only empty
            // entries gets the hint about setting a folder.
            if (folder.empty()) continue;
            guide.text += "\n    " + folder;
            any = true;
        }
        if (!any) guide.text += "\n    (none is set: File > Options ... sets one)";
        guide.text += "\nThey appear here as soon as they are copied there.";
        return guide;
    }
    guide.text = "Choose a game in the list on the left to see it here; double-click it to play.";
    return guide;
}

}  // namespace qv
