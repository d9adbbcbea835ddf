/*
 * Carries out the Edit menu's catalogue changes through a CatalogueEdit bundle of records, library
 * entries, options, tree, prompt and log. Renames and deletes keep three things in step: the
 * tree's nodes, each record's comma-separated Categories, and the options' GameType list, which is
 * separated by a comma and a space. Library updates copy title, company and year into records, and
 * the update-all path also copies the working state. Deletion asks through the prompt first and
 * may remove the game's archive from the ROM folder. A game's tree nodes are found by keys of the
 * form category_key.
 */
#include "reference/CatalogueEditing.h"

#include <system_error>
#include <vector>

#include "catalogue/GameTreeBuilder.h"
#include "reference/ArchiveFile.h"
#include "reference/CategoryList.h"

namespace qv {
namespace {

// Find is called only once the key is known to exist, so a missing node is skipped rather than
// passed to Remove.
void RemoveNodeIfExists(GameTree& tree, const std::string& key) {
    if (!tree.NodeExists(key)) return;
    tree.Remove(tree.Find(key));
}

bool AskYes(Prompt& prompt, const std::string& text) {
    return prompt.Ask("Quorvane", text, PromptButtons::YesNo, PromptIcon::Question) ==
           PromptAnswer::Yes;
}

// If the first question is answered No, Declined is returned before anything changes.
DeleteOutcome DeleteGame(CatalogueEdit& edit, GameItem& record, const std::string& key) {
    if (!AskYes(edit.prompt, "Are you sure you want to delete " + record.Title + "?"))
        return DeleteOutcome::Declined;
    if (const auto archive = ArchiveInRomFolder(edit.options.DefaultROMdir, record.RomFile)) {
        if (AskYes(edit.prompt, "Do you want to delete the ROM: " + record.RomFile + "?")) {
            std::error_code error;
            std::filesystem::remove(*archive, error);
            if (error) edit.log.LogError("PlayForm", "mDelete", {error.value(), error.message()});
        }
        // The ^ prefix is added whether or not the archive was deleted or the second question was
        // answered Yes.
        record.RomFile = "^" + record.RomFile;
    }
    // Walks every comma-separated category, empty ones included. For example, "Arcade,Puzzle" with
    // key k removes Arcade_k and Puzzle_k. Because the test is start <= size, a trailing empty
    // field is also tried.
    std::size_t start = 0;
    const std::string& categories = record.Categories;
    while (start <= categories.size()) {
        std::size_t comma = categories.find(',', start);
        if (comma == std::string::npos) comma = categories.size();
        RemoveNodeIfExists(edit.tree, categories.substr(start, comma - start) + "_" + key);
        start = comma + 1;
    }
    // The tree groups games by their library category too; that node goes with the game.
    if (const LibraryEntry* entry = edit.library.Item(key); entry && !entry->Category.empty())
        RemoveNodeIfExists(edit.tree, entry->Category + "_" + key);
    RemoveNodeIfExists(edit.tree, "alpha_" + key);
    // A record whose RomFile now starts with ^ stays in records; only other records are deleted.
    if (!record.RomFile.empty() && record.RomFile.front() == '^')
        return DeleteOutcome::GameMarkedRemoved;
    edit.records.Delete(key);
    return DeleteOutcome::GameDeleted;
}

DeleteOutcome DeleteCategory(CatalogueEdit& edit, NodeId node) {
    // Only a category folder is a category; the alphabetical root holds every game.
    if (node == NoNode || node >= edit.tree.Count() || !edit.tree.IsFolder(node) ||
        edit.tree.Node(node).Key == "alpha_")
        return DeleteOutcome::Nothing;
    // CategoryNameOf turns the folder's text into the name used in the lists.
    const std::string name = CategoryNameOf(edit.tree.Node(node).Text);
    if (!AskYes(edit.prompt, "Are you sure you want to delete the category: " + name + "?\n" +
                                 "This will remove this category from all of the ROMs."))
        return DeleteOutcome::Declined;
    // Records use "," and GameType uses ", " as separators, so each list is edited with its own
    // separator.
    for (GameItem& record : edit.records)
        if (ListHasItem(record.Categories, ",", name))
            record.Categories = RemoveListItem(record.Categories, ",", name);
    edit.options.GameType = RemoveListItem(edit.options.GameType, ", ", name);
    // Only the folder node goes; the games' records remain.
    edit.tree.Remove(node);
    return DeleteOutcome::CategoryDeleted;
}

}  // namespace

bool CanEditLabel(const GameTree& tree, NodeId node) {
    // The alphabetical root is recognised by its key "alpha_"; an invalid id also gives false.
    return node != NoNode && node < tree.Count() && tree.Node(node).Key != "alpha_";
}

std::string RenameGame(CatalogueEdit& edit, NodeId node, const std::string& selectedKey,
                       const std::string& newTitle) {
    // The given node is retitled even if its Tag is not selectedKey. Other leaves match when their
    // Tag and selectedKey are equal after FoldKey.
    if (node != NoNode && node < edit.tree.Count()) edit.tree.SetText(node, newTitle);
    // Every other node of the same game follows at once.
    for (NodeId id = 0; id < edit.tree.Count(); ++id)
        if (!edit.tree.IsFolder(id) &&
            KeyedCollection::FoldKey(edit.tree.Node(id).Tag) == KeyedCollection::FoldKey(selectedKey))
            edit.tree.SetText(id, newTitle);
    // Without a record for the key, the tree is still retitled and the records are left unchanged.
    if (GameItem* record = edit.records.Item(selectedKey)) record->Title = newTitle;
    return newTitle;
}

void RenameCategory(CatalogueEdit& edit, const std::string& oldText, const std::string& newText) {
    const std::string oldName = CategoryNameOf(oldText);
    const std::string newName = CategoryNameOf(newText);
    // An empty old name changes nothing.
    if (oldName.empty()) return;
    edit.options.GameType = RenameListItem(edit.options.GameType, ", ", oldName, newName);
    for (GameItem& record : edit.records)
        if (ListHasItem(record.Categories, ",", oldName))
            record.Categories = RenameListItem(record.Categories, ",", oldName, newName);
}

DeleteOutcome DeleteSelected(CatalogueEdit& edit, const std::string& selectedKey, NodeId node) {
    // A selected game that has a record comes first; a key without a record falls through to
    // deleting a category.
    if (!selectedKey.empty())
        if (GameItem* record = edit.records.Item(selectedKey))
            return DeleteGame(edit, *record, selectedKey);
    return DeleteCategory(edit, node);
}

LibraryInfoShown InsertMameInformation(CatalogueEdit& edit, const std::string& selectedKey,
                                       NodeId node) {
    LibraryInfoShown shown;
    const LibraryEntry* entry = selectedKey.empty() ? nullptr : edit.library.Item(selectedKey);
    // With no library entry nothing changes, and copied stays false.
    if (entry == nullptr) return shown;
    if (GameItem* record = edit.records.Item(selectedKey)) {
        record->Title = entry->Title;
        record->Company = entry->Company;
        record->Year = entry->Year;
    }
    if (node != NoNode && node < edit.tree.Count()) edit.tree.SetText(node, entry->Title);
    shown.copied = true;
    shown.title = entry->Title;
    // For example, Year 1990 and Company Maker give "(C) 1990, Maker".
    shown.makerLine = "(C) " + entry->Year + ", " + entry->Company;
    return shown;
}

bool UpdateAllFromLibrary(CatalogueEdit& edit) {
    const PromptAnswer answer =
        edit.prompt.Ask("Quorvane", "Do you want to update all ROMs (yes) or unidentified (no)?",
                        PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    // No updates only records whose Title still equals their RomFile, that is, games not yet
    // identified.
    const bool all = answer == PromptAnswer::Yes;
    for (NodeId id = 0; id < edit.tree.Count(); ++id) {
        // A game can appear under several nodes, so the same record may be updated more than once
        // with the same values.
        const std::string_view key = edit.tree.Node(id).Tag;
        if (key.empty()) continue;
        const LibraryEntry* entry = edit.library.Item(key);
        GameItem* record = edit.records.Item(key);
        // Library-only nodes (all-games list) have no record to update.
        if (entry == nullptr || record == nullptr) continue;
        if (!all && record->Title != record->RomFile) continue;
        record->Title = entry->Title;
        record->Company = entry->Company;
        record->Year = entry->Year;
        record->Working = entry->EmuWorking;
    }
    // The tree is rebuilt from the updated records so that its nodes show the new titles.
    BuildGameTree(edit.tree, edit.records, edit.library, edit.options,
                  SnapshotIndex(edit.options.SnapDir));
    return true;
}

}  // namespace qv
