/*
 * Shared setup for details-panel tests: Details owns the game records, library entries, options,
 * tree and panel state, adds owned games, library entries and game nodes under a root "All"
 * folder, and Select runs SelectNode on a node with sources drawn from its own fields. Ink and
 * Line turn panel colours and texts into words, so one string comparison checks several panel
 * lines at once.
 */
#pragma once
#include <optional>
#include <string>

#include "details/DetailsSelection.h"
#include "details/DetailsState.h"
#include "support/TempDir.h"

namespace qv::test {

// A panel colour or text as words, so one check compares several lines of the panel.
inline std::string Ink(std::optional<Rgb> c) {
    // Any colour other than the four named ones reads as "?".
    if (!c) return "unset";
    return c == colours::Green ? "green" : c == colours::Red ? "red" : c == colours::Blue ? "blue"
         : c == colours::Black ? "black" : "?";
}
inline std::string Line(const PanelText& t) { return t.text + " [" + Ink(t.colour) + "]"; }

// Games, library entries and tree nodes for one details panel, and its selection.
struct Details {
    Details() {
        // Every game node is added under this folder.
        folder_ = tree_.Add(NoNode, "All", "All Games (3)", "fclosed", "fopen");
        options_.ArtworkDir = (temp_.path() / "artwork").string();
    }

    GameItem& Owned(const std::string& key, const std::string& title) {
        GameItem& game = *records_.Add(key);
        game.RomFile = key;
        game.Title = title;
        game.Present = game.Working = true;
        // 2048 bytes is what shows as "2 KB" on the archive line.
        game.FileSize = 2048;
        return game;
    }
    LibraryEntry& Library(const std::string& key, const std::string& title) {
        LibraryEntry& entry = *library_.Add(key);
        entry.RomFile = key;
        entry.Title = title;
        return entry;
    }
    NodeId GameNode(const std::string& key) {
        // The node key is "All." plus the game key, which tests use with Find, and the tag holds
        // the game key itself.
        NodeId id = tree_.Add(folder_, "All." + key, key, "good");
        tree_.SetTag(id, key);
        return id;
    }
    SelectionResult Select(NodeId node) {
        // The frame-rate callback records the key it was asked about in asked_ and answers with
        // fps_.
        SelectionSources sources{records_, library_, options_, host_, regional_,
                                 [this](const std::string& key) {
                                     asked_ = key;
                                     return fps_;
                                 },
                                 executableFound_};
        return SelectNode(state_, tree_, node, sources);
    }

    TempDir temp_;
    KeyedCollection records_;
    LibraryEntries library_;
    Options options_;
    HostConventions host_ = HostConventions::Posix();
    EnglishRegional regional_;
    GameTree tree_;
    NodeId folder_;
    DetailsState state_;
    std::string fps_ = "FPS: Not available";
    std::string asked_;
    // Setting this to false lets a test select a game while the executable is reported missing.
    bool executableFound_ = true;
};

}  // namespace qv::test
