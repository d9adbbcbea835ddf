/*
 * Fills the details text area with the history or info entry for a game. Show picks the file (for
 * history, the configured one or a history.xml beside it), saves notes from the area before
 * replacing its text, looks the key up in the XML index for an .xml history file and in a line
 * index otherwise, and turns the outcome into text and a colour. UnavailableMessage words the
 * message for a file that is not configured or not found.
 */
#include "reference/ReferenceViews.h"

#include "app/TextFile.h"
#include "reference/HistoryXml.h"

namespace qv {

void ReferenceViews::ShowHistory(DetailsText& area, const std::string& name) {
    Show(ReferenceKind::History, area, name);
}

void ReferenceViews::ShowMameInfo(DetailsText& area, const std::string& name) {
    Show(ReferenceKind::Info, area, name);
}

void ReferenceViews::Show(ReferenceKind kind, DetailsText& area, const std::string& name) {
    const bool history = kind == ReferenceKind::History;
    // Today's history database is history.xml, configured or lying beside history.dat.
    const std::string file = history ? HistoryFileInUse(options_.HistoryFile) : options_.MameInfoFile;
    // The notes are saved before the area's view and text change.
    notes_.SaveNotes(area);
    area.View = history ? TextView::History : TextView::Info;
    if (!FileExists(file)) {
        area.Text = std::string(history ? "History.dat not found:" : "MAMEInfo.dat not found:") +
                    "\r\n" + file;
        area.Colour = textcolours::Failure;
    } else if (name.empty()) {
        // With no game name only a log line is written; the area keeps its text and colour but
        // still switches view and becomes read-only.
        log_.WriteLog(history ? "History: No game specified." : "MAMEInfo: No game specified.");
    } else {
        area.Text = "Please wait, searching ...";
        log_.WriteLog((history ? "HISTORY: " : "MAMEINFO: ") + name);
        area.Colour = textcolours::Searching;
        ReferenceIndex& index = history ? history_ : info_;
        // The key is the lower-cased name without ".zip"; the indexes are members, so their maps
        // persist from one lookup to the next.
        const std::optional<EntryText> entry = history && IsXmlFile(file)
                                                   ? historyXml_.Find(file, ReferenceKey(name))
                                                   : index.Find(file, ReferenceKey(name));
        const std::string start(CollectedStart(kind));
        // Nothing from Find means the file could not be read, unlike an unmatched entry, which
        // gives the not-found message.
        if (!entry) {
            log_.LogError(history ? "ShowHistory" : "ShowMameInfo", "Read " + file);
            area.Text = "Cannot read " + file;
            area.Colour = textcolours::Failure;
        } else if (entry->text.empty() || entry->text == start) {
            // Nothing collected. An entry closed by "$end" still shows its (empty) text.
            if (entry->closed) {
                area.Text = entry->text;
                if (history) area.Colour = textcolours::Shown;
            } else {
                area.Text = history ? "No history data found for " + name + "."
                                    : "No MAME info data found for " + name + ".";
                area.Colour = textcolours::Failure;
            }
        } else {
            // Also for an entry that runs to the end of the file without "$end": what was
            // collected is shown rather than leaving the searching message.
            area.Text = entry->text;
            area.Colour = textcolours::Shown;
        }
    }
    area.ReadOnly = true;
}

std::string UnavailableMessage(ReferenceKind kind, const std::string& configuredPath) {
    if (kind == ReferenceKind::History)
        return configuredPath.empty() ? "No history file identified." : "Cannot find history file.";
    return configuredPath.empty() ? "No MAME Info file identified." : "Cannot find MAME Info file.";
}

}  // namespace qv
