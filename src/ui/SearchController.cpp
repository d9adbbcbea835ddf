/*
 * Runs the search box: TreeSearch looks from the form's current node, the form moves to any node
 * found, and a failed search is reported through the program's prompt.
 */
#include "ui/SearchController.h"

#include "ui/PlayForm.h"
#include "ui/Program.h"

namespace qv {

SearchController::SearchController(PlayForm& form, Program& program)
    : QObject(&form), form_(form), program_(program) {}

void SearchController::Search(const std::string& text) {
    const SearchOutcome outcome = search_.Search(form_.Tree(), form_.CurrentNode(), text);
    if (outcome.select != NoNode) form_.ShowNode(outcome.select);
    if (!outcome.found) program_.prompt->Inform(outcome.message, PromptIcon::Information);
}

}  // namespace qv
