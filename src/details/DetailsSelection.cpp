/*
 * Fills the details panel and a SelectionResult when a tree node is selected. SelectNode returns
 * early for an out-of-range node or a folder. Otherwise it flags the download offer for games
 * under the ROM server folder. It then looks the node's Tag up in the records first and the
 * library second, and shows either an owned game or a library-only one. DetailsState persists
 * between selections, so any field a path does not set keeps the previous game's value. The
 * SelectionResult tells the caller what to refresh: pictures, the text view, the node, and the
 * title to speak.
 */
#include "details/DetailsSelection.h"

#include "app/TextFile.h"
#include "catalogue/NodeLook.h"
#include "catalogue/RomLibrary.h"

namespace qv {

namespace {

// ShowOwnedGame compares against this exact text to colour the frame rate red, so a frameRateText
// returning it also shows red.
const std::string NotAvailableFps = "FPS: Not available";

PanelText Coloured(std::string text, Rgb colour) { return {std::move(text), colour}; }

Rgb StatusColour(bool flag) { return flag ? colours::Green : colours::Red; }

// A record's or a library entry's.
template <typename Game>
PanelText MakerLine(const Game& game) {
    // Needs both year and company. The company's '&' is doubled so that CaptionDisplayText reads
    // it back as one '&'.
    if (!game.Year.empty() && !game.Company.empty())
        return Coloured("(C) " + game.Year + ", " + DoubleAmpersands(game.Company), colours::Green);
    return Coloured("Manufacturer information not available", colours::Red);
}

std::string CategoryLine(const LibraryEntry& entry) {
    return entry.Category.empty() ? "Category: None" : "Category: " + entry.Category;
}

std::string ArchiveLine(std::string_view romFile, std::int64_t fileSize, const Regional& regional) {
    std::string line = "ROM: ";
    line += romFile;
    return line + ", " + SizeText(fileSize, regional);
}

PanelText PlaysLine(const GameItem& game, const Regional& regional) {
    if (game.Plays == 0) return Coloured("Never played", colours::Red);
    // The minutes are formatted with no decimals by the regional format. Plays 1 gives "1 play ("
    // and 3 gives "3 plays (".
    const std::string minutes = regional.FormatNumber(game.PlaySeconds / 60.0, 0);
    const char* noun = game.Plays > 1 ? " plays (" : " play (";
    return Coloured(std::to_string(game.Plays) + noun + minutes +
                        " min), Last Played: " + game.LastPlayed,
                    colours::Green);
}

void SetEmulationStatus(DetailsState& state, const LibraryEntry* entry) {
    // A null entry turns all four status lights red.
    state.emuWorking = StatusColour(entry && entry->EmuWorking);
    state.emuSound = StatusColour(entry && entry->EmuSound);
    state.emuColors = StatusColour(entry && entry->EmuColors);
    state.emuScreenFlip = StatusColour(entry && entry->EmuScreenFlip);
}

void SetSwitch(SwitchView& view, bool on, const char* onText, const char* offText) {
    view.on = on;
    // The label's text and colour both follow the on state.
    view.label = on ? Coloured(onText, colours::Green) : Coloured(offText, colours::Red);
}

void SetTitle(DetailsState& state, const std::string& title) {
    // Only the caption is doubled; the tooltip keeps the raw title.
    state.titleCaption = DoubleAmpersands(title);
    state.titleTooltip = title;
}

std::string FrameRate(const SelectionSources& sources, const std::string& key) {
    return sources.frameRateText ? sources.frameRateText(key) : NotAvailableFps;
}

void ShowOwnedGame(DetailsState& state, GameTree& tree, NodeId node, GameItem& game,
                   const std::string& key, const SelectionSources& sources,
                   SelectionResult& result) {
    SetTitle(state, game.Title);
    state.maker = MakerLine(game);
    state.plays = PlaysLine(game, sources.regional);
    state.archive.text = ArchiveLine(game.RomFile, game.FileSize, sources.regional);

    const LibraryEntry* entry = sources.library.Item(key);
    if (entry) {
        state.category.text = CategoryLine(*entry);
        if (!entry->MameVersion.empty()) state.archive.text += ", " + entry->MameVersion;
    }
    SetEmulationStatus(state, entry);

    SetSwitch(state.working, game.Working, "Working", "Not Working");
    // The audit is looked up by the set name taken from the key. Without an audit book there is no
    // verdict.
    const AuditEntry* verdict =
        sources.audit ? sources.audit->Find(SetNameOfKey(key)) : nullptr;
    // A game with no verdict does not count as bad; only an existing, unplayable verdict does.
    const bool romsBad = verdict && !IsPlayable(verdict->status);
    // The node's picture follows the record as it is now; its colour stays as the tree gave it.
    tree.SetImage(node, LookOf(GameListing::Own, {true, true, game.Working, true, romsBad}).image);
    // Red means a bad verdict, green a playable one, and grey no verdict. Without an audit book
    // the line is emptied.
    state.roms = sources.audit ? Coloured(AuditDetailsLine(verdict),
                                          romsBad ? colours::Red
                                          : verdict ? colours::Green : colours::Grey)
                               : PanelText();
    result.nodeChanged = true;
    state.play = game.Working ? PlayImage::Normal : PlayImage::Disabled;
    SetSwitch(state.mouse, game.Mouse, "Mouse On", "Mouse Off");
    SetSwitch(state.hidden, game.Hidden, "Hidden", "Not Hidden");

    const std::string& artDir = sources.options.ArtworkDir;
    // Artwork exists when a file named after RomFile sits in the artwork folder. This path only
    // sets artworkMark and never resets it.
    if (!artDir.empty() && FileExists(sources.host.Join(artDir, game.RomFile))) {
        state.artworkMark = true;
    } else if (state.artwork.on) {
        // The label repeats the image, so it follows when artwork is forced off.
        SetSwitch(state.artwork, false, "Use Artwork", "No Artwork");
    }

    state.archive.colour = StatusColour(game.Present);

    // Writes "Auto" back into the record itself, not just into the panel.
    if (game.Resolution.empty()) game.Resolution = "Auto";
    state.resolution = game.Resolution;

    state.frameRate.text = FrameRate(sources, key);
    state.frameRate.colour = state.frameRate.text == NotAvailableFps ? colours::Red : colours::Green;

    // The rating is the length of the Rating text: "***" gives 3, and anything longer than 5 gives
    // 0.
    state.rating = game.Rating.size() <= 5 ? static_cast<int>(game.Rating.size()) : 0;
    result.textView = TextViewRefresh::All;

    // Comes after the Working-based choice above, so a missing executable disables Play even for a
    // working game.
    if (!sources.executableFound) state.play = PlayImage::Disabled;
    state.selectedGameKey = key;
    result.refreshPictures = true;
    result.titleToSpeak = game.Title;
    result.gameShown = true;
    state.guide.clear();
    state.offerBuild = false;
}

void ShowLibraryGame(DetailsState& state, GameTree& tree, NodeId node, const LibraryEntry& entry,
                     const std::string& key, const SelectionSources& sources,
                     SelectionResult& result) {
    SetTitle(state, entry.Title);
    state.maker = MakerLine(entry);
    state.category.text = CategoryLine(entry);
    state.plays = Coloured("Never played", colours::Red);
    state.roms = PanelText();

    SetEmulationStatus(state, &entry);
    SetSwitch(state.working, false, "Working", "Not Working");
    // A library-only game gets the AllGames look with default flags.
    tree.SetImage(node, LookOf(GameListing::AllGames, {}).image);
    result.nodeChanged = true;
    SetSwitch(state.mouse, false, "Mouse On", "Mouse Off");
    SetSwitch(state.hidden, false, "Hidden", "Not Hidden");
    state.play = PlayImage::Disabled;

    // A game the library knows and the ROM folder does not.
    state.archive = Coloured(ArchiveLine(entry.RomFile, 0, sources.regional), StatusColour(false));
    // Only notes, history and info are refreshed, unlike the full refresh for owned games.
    result.textView = TextViewRefresh::NotesHistoryInfo;
    state.rating = 0;
    // The artwork switch and mark are also left as the previous selection set them.
    state.frameRate.text = FrameRate(sources, key);  // colour stays as it was

    result.refreshPictures = true;
    result.titleToSpeak = entry.Title;
    result.gameShown = true;
    state.guide.clear();
    state.offerBuild = false;
}

}  // namespace

std::string DoubleAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        out += c;
        // "Rock & Roll" becomes "Rock && Roll".
        if (c == '&') out += '&';
    }
    return out;
}

std::string CaptionDisplayText(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    // Reverses the doubling: "A&&B" becomes "A&B", while a single '&' is dropped, so "&File"
    // becomes "File", and a trailing '&' disappears too.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

SelectionResult SelectNode(DetailsState& state, GameTree& tree, NodeId node,
                           const SelectionSources& sources) {
    SelectionResult result;
    // An out-of-range node returns an empty result and leaves the state untouched.
    if (node < 0 || node >= tree.Count()) return result;
    const TreeNode& treeNode = tree.Node(node);
    // Folders are recognised by their expanded image name, not by a tag.
    if (treeNode.ExpandedImage == "fopen") {
        result.folder = true;
        return result;
    }
    const std::string key = treeNode.Tag;
    // Cleared first; the download offer or a show function sets it again.
    state.selectedGameKey.clear();

    // Both keys go through FoldKey before comparing. An offered game keeps its key selected even
    // when neither records nor library know it.
    const bool offered = treeNode.Parent != NoNode &&
                         KeyedCollection::FoldKey(tree.Node(treeNode.Parent).Key) ==
                             KeyedCollection::FoldKey(RomServerParentKey);
    state.downloadShown = offered;
    if (offered) state.selectedGameKey = key;

    // Records win over the library for the same key. An empty or unknown key leaves the panel
    // fields from the previous selection.
    if (!key.empty()) {
        if (GameItem* game = sources.records.Item(key)) {
            ShowOwnedGame(state, tree, node, *game, key, sources, result);
        } else if (const LibraryEntry* entry = sources.library.Item(key)) {
            ShowLibraryGame(state, tree, node, *entry, key, sources, result);
        }
    }

    // The limit counts the doubled ampersands. A longer caption keeps TitleCaptionLimit characters
    // plus "...", and this also applies to a caption left over from the previous selection.
    if (state.titleCaption.size() > TitleCaptionLimit)
        state.titleCaption = state.titleCaption.substr(0, TitleCaptionLimit) + "...";
    return result;
}

}  // namespace qv
