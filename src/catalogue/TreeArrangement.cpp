/*
 * Decides which games a game tree shows and how. SetGameFacts copies each game node's maker, year,
 * plays, rating, last play, machine kind and clone parent from the records, the library and the
 * audit into the node. ArrangeTree then uses only those stored facts to filter each top-level
 * folder's games, hang shown clones under a shown ancestor, rank them and recaption the folder
 * with its shown count, so SetGameFacts must run first. The view choices that drive this are saved
 * as KEY=value lines and read back with fallbacks for bad values.
 */
#include "catalogue/TreeArrangement.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

#include "app/TextFile.h"

namespace qv {

namespace {

constexpr const char* kAllGamesKey = "MAME.ROMS";
constexpr const char* kAlphaKey = "alpha_";
// Bounds the walk up CloneOf links in ArrangeTree, so a ring ends after 16 steps instead of
// looping.
constexpr int kMostCloneHops = 16;  // a damaged library may name clones of clones in a ring

// ASCII-only lowercasing; any other byte, UTF-8 included, passes unchanged.
inline char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive substring test in which only the haystack is folded, so the needle must already
// be lowercase; an empty needle matches every text.
bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle) {
    if (foldedNeedle.empty()) return true;
    if (foldedNeedle.size() > haystack.size()) return false;
    return std::search(haystack.begin(), haystack.end(), foldedNeedle.begin(), foldedNeedle.end(),
                       [](char a, char b) { return Fold(a) == b; }) != haystack.end();
}

// The folder text without the " (N)" the builder or an earlier arrangement appended.
std::string_view BaseCaption(const TreeNode& folder) {
    std::string_view text = folder.Text;
    // Only captions marked Counted lose a suffix, so a folder whose own name ends in bracketed
    // digits keeps it. Example: "Atari (12)" gives "Atari"; "Atari ()" and "Atari (1a)" stay
    // whole.
    if (!folder.Counted || text.empty() || text.back() != ')') return text;
    const std::size_t open = text.rfind(" (");
    if (open == std::string_view::npos) return text;
    const std::string_view digits = text.substr(open + 2, text.size() - open - 3);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return text;
    return text.substr(0, open);
}

// The folder whose games are every game the tree knows: all emulated games when present.
NodeId ReferenceFolder(const GameTree& tree) {
    // Falls back to the kAlphaKey folder; NoNode when neither exists.
    const NodeId all = tree.Find(kAllGamesKey);
    return all != NoNode ? all : tree.Find(kAlphaKey);
}

// Turns a game's facts into an integer rank for one sort key, with lower ranks placed first.
struct Ranker {
    SortKey sort;
    // Position of each maker in TextLess order; filled only for the Maker sort.
    std::unordered_map<std::string, std::int32_t> makerRank;
    std::vector<std::int64_t> playedOrder;  // distinct last-played times, newest first

    // Index of the first time not newer than when in the newest-first list, so equal times share a
    // rank. Example: with {300, 200, 0}, the time 200 gives 1 and 0 gives 2.
    std::int32_t PlayedRank(std::int64_t when) const {
        const auto at = std::lower_bound(playedOrder.begin(), playedOrder.end(), when,
                                         [](std::int64_t a, std::int64_t b) { return a > b; });
        return static_cast<std::int32_t>(at - playedOrder.begin());
    }

    std::int32_t Rank(const NodeFacts& f, SortKey key) const {
        switch (key) {
            case SortKey::Title: return 0;
            // A year of 0 ranks 99999, after every real year.
            case SortKey::Year: return f.Year > 0 ? f.Year : 99999;  // unknown years last
            case SortKey::Maker: {
                const auto found = makerRank.find(f.Maker);
                // A maker with no rank (any sort but Maker) gives 0.
                return found == makerRank.end() ? 0 : found->second;
            }
            // Negated so more plays rank first; Rating is negated the same way.
            case SortKey::Plays: return -f.Plays;
            case SortKey::Rating: return -static_cast<std::int32_t>(f.Rating);
            case SortKey::LastPlayed: return PlayedRank(f.LastPlayed);
        }
        return 0;
    }
};

}  // namespace

namespace {

// The search applies even to unidentified games, which skip every other filter. A choice of 0,
// empty or unset lets all games pass, but a year bound drops games of unknown year (0).
bool Passes(const TreeNode& node, const ViewChoices& c, std::string_view foldedSearch) {
    const NodeFacts& f = node.Facts;
    if (!ContainsFolded(node.Text, foldedSearch)) return false;
    if (f.Unidentified) return true;  // the user must be able to find it to name it
    if (!c.allMachines && f.Kind != MachineKind::Game) return false;
    if (c.status && f.Status != *c.status) return false;
    if (c.yearFrom > 0 && (f.Year == 0 || f.Year < c.yearFrom)) return false;
    if (c.yearTo > 0 && (f.Year == 0 || f.Year > c.yearTo)) return false;
    if (!c.maker.empty() && f.Maker != c.maker) return false;
    if (c.players > 0 && f.Players < c.players) return false;
    if (c.playableOnly && !f.Playable) return false;
    return true;
}

}  // namespace

bool PassesFilters(const TreeNode& node, const ViewChoices& choices) {
    // Folds the search on each call; ArrangeTree folds it once and calls Passes directly.
    return Passes(node, choices, LowerAscii(choices.search));
}

void SetGameFacts(GameTree& tree, const KeyedCollection& records, const LibraryEntries& library,
                  const AuditBook* audit, const DateReader& readDate) {
    std::string parentKey;
    // A game is usually in two folders, added one after the other: its facts are read once.
    NodeId lastGame = NoNode;
    std::string cloneOf;  // of the last game read
    for (NodeId id = 0; id < tree.Count(); ++id) {
        TreeNode& node = tree.Edit(id);
        // Only tagged game nodes with a home folder get facts.
        if (node.Home == NoNode || tree.IsFolder(id) || node.Tag.empty()) continue;
        NodeFacts& f = node.Facts;
        // Only a repeat that follows directly is caught; cloneOf then still holds that game's
        // parent.
        if (lastGame != NoNode && tree.Node(lastGame).Tag == node.Tag) {
            f = tree.Node(lastGame).Facts;
        } else {
            const GameItem* record = records.Item(node.Tag.view());
            const LibraryEntry* entry = library.Item(node.Tag.view());
            const MachineFacts machine = FactsOf(entry);
            // Reset first so a game found in neither source keeps no stale facts.
            f = NodeFacts{};
            if (record != nullptr || entry != nullptr) {
                // The record's maker and year, or the library's where the record has none.
                std::string_view maker = entry ? entry->Company.view() : std::string_view();
                std::string_view year = entry ? entry->Year.view() : std::string_view();
                // The record's non-empty maker and year override the library's.
                if (record != nullptr && !record->Company.empty()) maker = record->Company;
                if (record != nullptr && !record->Year.empty()) year = record->Year;
                f.Maker = tree.KeepShared(maker);
                f.Year = static_cast<std::int16_t>(YearNumber(year));
            }
            if (record != nullptr) {
                f.Plays = record->Plays;
                // The rating is the count of '*' in the record's rating text: "***" gives 3.
                f.Rating = static_cast<std::uint8_t>(std::count(record->Rating.begin(), record->Rating.end(), '*'));
                if (readDate && !record->LastPlayed.empty())
                    if (const auto when = readDate(record->LastPlayed)) f.LastPlayed = *when;
                // A record whose title equals its archive name counts as unidentified.
                f.Unidentified = record->Title == record->RomFile;
            }
            f.Kind = machine.kind;
            f.Status = machine.status;
            f.Players = static_cast<std::uint8_t>(machine.players);
            f.Clone = !machine.cloneOf.empty();
            // Without an audit, Playable keeps the value the reset gave it.
            if (audit) f.Playable = IsPlayable(audit->StatusOf(SetNameOfKey(node.Tag)));
            cloneOf.assign(machine.cloneOf);
        }
        lastGame = id;
        // Cleared on each pass so a parent that no longer resolves leaves no link behind.
        node.CloneOf = NoNode;
        if (f.Clone) {
            // Game keys are the folder's key (with its "_") and the archive name.
            parentKey = tree.Node(node.Home).Key;
            if (parentKey.empty() || parentKey.back() != '_') parentKey += '_';
            parentKey += cloneOf;
            // Example: home key "arcade" and cloneOf "pacman" give "arcade_pacman.zip".
            parentKey += ".zip";
            const NodeId parent = tree.Find(parentKey);
            TreeNode& self = tree.Edit(id);  // Find does not move nodes; re-read for clarity
            // The parent must be another node in the same home folder; a parent elsewhere is not
            // linked.
            if (parent != NoNode && parent != id && tree.Node(parent).Home == self.Home)
                self.CloneOf = parent;
        }
    }
}

ArrangeCounts ArrangeTree(GameTree& tree, const ViewChoices& choices) {
    const GameTree::Arrange arrange(tree);
    const std::int32_t count = tree.Count();
    // The games of each top-level folder, in the order they were added.
    std::vector<NodeId> folders;
    // Index of each top-level folder in folders; -1 for every other node.
    std::vector<std::int32_t> slotOf(static_cast<std::size_t>(count), -1);
    for (const NodeId top : tree.Children(NoNode)) {
        if (!tree.IsFolder(top)) continue;
        slotOf[static_cast<std::size_t>(top)] = static_cast<std::int32_t>(folders.size());
        folders.push_back(top);
    }
    std::vector<std::vector<NodeId>> members(folders.size());
    for (NodeId id = 0; id < count; ++id) {
        const NodeId home = tree.Node(id).Home;
        if (home == NoNode || tree.IsFolder(id)) continue;
        const std::int32_t slot = slotOf[static_cast<std::size_t>(home)];
        // Games whose home is not a top-level folder are not arranged.
        if (slot >= 0) members[static_cast<std::size_t>(slot)].push_back(id);
    }

    Ranker ranker{choices.sort, {}, {}};
    if (choices.sort == SortKey::Maker) {
        // The map orders makers by TextLess and drops duplicates; each one's rank is its position.
        // Example: Atari, Namco, Atari give Atari 0 and Namco 1.
        std::map<std::string, std::int32_t, bool (*)(const std::string&, const std::string&)> names(
            [](const std::string& a, const std::string& b) { return GameTree::TextLess(a, b); });
        for (const auto& list : members)
            for (const NodeId id : list) names.emplace(tree.Node(id).Facts.Maker, 0);
        std::int32_t rank = 0;
        for (const auto& [name, unused] : names) ranker.makerRank.emplace(name, rank++);
    }
    // The recent folder always sorts by LastPlayed, so the times are needed whenever it exists.
    const bool wantPlayed = choices.sort == SortKey::LastPlayed || tree.Find(kRecentFolder) != NoNode;
    if (wantPlayed) {
        for (const auto& list : members)
            for (const NodeId id : list) ranker.playedOrder.push_back(tree.Node(id).Facts.LastPlayed);
        std::sort(ranker.playedOrder.begin(), ranker.playedOrder.end(), std::greater<>());
        // Sorted newest first, then made distinct, for PlayedRank's binary search.
        ranker.playedOrder.erase(std::unique(ranker.playedOrder.begin(), ranker.playedOrder.end()),
                                 ranker.playedOrder.end());
    }

    // Indexed by node id and shared by all folders; each game has one home, so folders do not
    // overlap.
    std::vector<char> passes(static_cast<std::size_t>(count), 0);
    std::vector<NodeId> topOf(static_cast<std::size_t>(count), NoNode);
    const NodeId reference = ReferenceFolder(tree);
    const std::string search = LowerAscii(choices.search);
    ArrangeCounts counts;
    for (std::size_t slot = 0; slot < folders.size(); ++slot) {
        const NodeId folder = folders[slot];
        const std::vector<NodeId>& games = members[slot];
        const bool recent = tree.Node(folder).Key == kRecentFolder;
        const SortKey sort = recent ? SortKey::LastPlayed : choices.sort;
        for (const NodeId id : games) {
            // Clears the clone lists of an earlier arrangement before they are rebuilt.
            tree.SetChildren(id, {});
            const TreeNode& node = tree.Node(id);
            passes[static_cast<std::size_t>(id)] =
                Passes(node, choices, search) && !(choices.hideClones && node.Facts.Clone);
        }
        // Each shown clone goes under the outermost shown ancestor of its family.
        for (const NodeId id : games) {
            NodeId top = NoNode;
            // Keeps the outermost passing ancestor within the hop limit. Example: C is a clone of
            // B, which is a clone of A; if B is filtered out, C goes under A.
            if (choices.groupClones && passes[static_cast<std::size_t>(id)]) {
                NodeId up = tree.Node(id).CloneOf;
                for (int hop = 0; up != NoNode && hop < kMostCloneHops; ++hop) {
                    if (up == id) break;
                    if (passes[static_cast<std::size_t>(up)]) top = up;
                    up = tree.Node(up).CloneOf;
                }
            }
            topOf[static_cast<std::size_t>(id)] = top;
        }
        std::vector<NodeId> tops;
        std::unordered_map<NodeId, std::vector<NodeId>> clones;
        std::int32_t shown = 0;
        for (const NodeId id : games) {
            const std::size_t at = static_cast<std::size_t>(id);
            if (!passes[at]) {
                tree.SetShown(id, false);
                continue;
            }
            ++shown;
            const NodeId top = topOf[at];
            // A family head placed under someone else (a ring) stands on its own instead.
            if (top != NoNode && topOf[static_cast<std::size_t>(top)] == NoNode) clones[top].push_back(id);
            else tops.push_back(id);
        }
        // Every game gets a rank, hidden ones included.
        for (const NodeId id : games) tree.Edit(id).Rank = ranker.Rank(tree.Node(id).Facts, sort);
        tree.SetChildren(folder, std::move(tops));
        for (auto& [parent, list] : clones) tree.SetChildren(parent, std::move(list));

        const std::string base(BaseCaption(tree.Node(folder)));
        // Built from the base caption so that repeated arrangements do not stack counts; Counted
        // lets BaseCaption strip the suffix next time.
        tree.SetText(folder, base + " (" + std::to_string(shown) + ")");
        tree.Edit(folder).Counted = true;
        // The counts returned are the reference folder's shown and total games; without that
        // folder they keep their defaults.
        if (folder == reference) counts = {shown, static_cast<std::int32_t>(games.size())};
    }
    // The personal folders stay at the top, favourites first.
    for (const NodeId top : tree.Children(NoNode)) {
        const std::string_view key = tree.Node(top).Key;
        // Favourites rank -2 and the recent folder -1; every other top-level node ranks 0.
        tree.SetRank(top, key == kFavouritesFolder ? -2 : key == kRecentFolder ? -1 : 0);
    }
    return counts;
}

// A game with clone children gets " (1 clone)" or " (N clones)"; a folder shows its text as it is.
std::string NodeCaption(const GameTree& tree, NodeId node) {
    const TreeNode& n = tree.Node(node);
    if (tree.IsFolder(node)) return n.Text;
    const std::int32_t clones = tree.ChildCount(node);
    if (clones == 0) return n.Text;
    return n.Text + " (" + std::to_string(clones) + (clones == 1 ? " clone)" : " clones)");
}

// Counts games per maker among those homed in the reference folder, ignoring filters and empty
// makers. The list is sorted by TextLess and is empty without a reference folder.
std::vector<MakerCount> MakerCounts(const GameTree& tree) {
    const NodeId reference = ReferenceFolder(tree);
    std::unordered_map<std::string, std::int32_t> counts;
    if (reference != NoNode)
        for (NodeId id = 0; id < tree.Count(); ++id) {
            const TreeNode& node = tree.Node(id);
            if (node.Home == reference && !node.Facts.Maker.empty()) ++counts[node.Facts.Maker];
        }
    std::vector<MakerCount> makers;
    makers.reserve(counts.size());
    for (auto& [maker, games] : counts) makers.push_back({maker, games});
    std::sort(makers.begin(), makers.end(), [](const MakerCount& a, const MakerCount& b) {
        return GameTree::TextLess(a.maker, b.maker);
    });
    return makers;
}

namespace {

const char* SortWord(SortKey key) {
    switch (key) {
        case SortKey::Title: return "Title";
        case SortKey::Year: return "Year";
        case SortKey::Maker: return "Maker";
        case SortKey::Plays: return "Plays";
        case SortKey::Rating: return "Rating";
        case SortKey::LastPlayed: return "LastPlayed";
    }
    // Fallback for a value outside the listed keys.
    return "Title";
}

const char* StatusWord(const std::optional<EmulationStatus>& status) {
    if (!status) return "Any";
    switch (*status) {
        case EmulationStatus::Working: return "Working";
        case EmulationStatus::Imperfect: return "Imperfect";
        case EmulationStatus::NotWorking: return "NotWorking";
        // Unknown is written as Any, so reading it back sets no status filter.
        case EmulationStatus::Unknown: return "Any";
    }
    return "Any";
}

// The whole text must parse as a number within [low, high]; "12x", "", "-1" (with low 0) and "+5"
// all give the fallback.
int SmallNumber(std::string_view text, int low, int high, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return fallback;
    return value;
}

}  // namespace

std::string ViewChoicesText(const ViewChoices& c) {
    std::string maker;
    // Line breaks in the maker become spaces, so the value stays on its one line.
    for (const char ch : c.maker) maker += ch == '\r' || ch == '\n' ? ' ' : ch;
    return std::string("GroupClones=") + YesNo(c.groupClones) + "\r\n" +
           "HideClones=" + YesNo(c.hideClones) + "\r\n" + "SortBy=" + SortWord(c.sort) + "\r\n" +
           "Machines=" + (c.allMachines ? "All" : "Games") + "\r\n" +
           "Status=" + StatusWord(c.status) + "\r\n" +
           "YearFrom=" + std::to_string(c.yearFrom) + "\r\n" +
           "YearTo=" + std::to_string(c.yearTo) + "\r\n" + "Maker=" + maker + "\r\n" +
           "Players=" + std::to_string(c.players) + "\r\n";
}

std::string WriteViewChoices(const std::filesystem::path& windowFile, const ViewChoices& choices) {
    // The keys ViewChoicesText writes. File lines with these keys (trimmed, any case) are dropped
    // and the other lines are kept in order. A missing or unreadable file leaves only the choices.
    static const std::string_view kOwn[] = {"GROUPCLONES", "HIDECLONES", "SORTBY", "MACHINES", "STATUS",
                                            "YEARFROM", "YEARTO", "MAKER", "PLAYERS"};
    std::string kept;
    if (const auto bytes = ReadFileBytes(windowFile))
        ForEachLine(*bytes, [&](std::string_view line) {
            // A line without '=' uses the whole line as its key.
            const std::string key = UpperAscii(TrimSpaces(line.substr(0, line.find('='))));
            if (std::find(std::begin(kOwn), std::end(kOwn), key) == std::end(kOwn))
                (kept += line) += "\r\n";
        });
    return WriteFileAtomically(windowFile, kept + ViewChoicesText(choices));
}

ViewChoices ReadViewChoices(std::string_view windowFile) {
    ViewChoices c;
    // Parses the given text itself; a later line with the same key overrides an earlier one, and
    // absent keys keep ViewChoices' defaults.
    ForEachLine(windowFile, [&](std::string_view line) {
        line = TrimSpaces(line);
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos) return;
        const std::string key = UpperAscii(TrimSpaces(line.substr(0, equals)));
        const std::string_view value = TrimSpaces(line.substr(equals + 1));
        const std::string upper = UpperAscii(value);
        // Clone grouping stays on for anything but NO; hiding clones needs YES.
        if (key == "GROUPCLONES") c.groupClones = upper != "NO";
        else if (key == "HIDECLONES") c.hideClones = upper == "YES";
        else if (key == "SORTBY") {
            // An unrecognised sort word leaves the sort unchanged.
            for (const SortKey k : {SortKey::Title, SortKey::Year, SortKey::Maker, SortKey::Plays,
                                    SortKey::Rating, SortKey::LastPlayed})
                if (upper == UpperAscii(SortWord(k))) c.sort = k;
        } else if (key == "MACHINES") c.allMachines = upper == "ALL";
        else if (key == "STATUS") {
            // An unrecognised status clears the filter, meaning any status.
            c.status = upper == "WORKING"      ? std::optional(EmulationStatus::Working)
                       : upper == "IMPERFECT"  ? std::optional(EmulationStatus::Imperfect)
                       : upper == "NOTWORKING" ? std::optional(EmulationStatus::NotWorking)
                                               : std::nullopt;
        } else if (key == "YEARFROM") c.yearFrom = SmallNumber(value, 0, 9999, 0);
        else if (key == "YEARTO") c.yearTo = SmallNumber(value, 0, 9999, 0);
        else if (key == "MAKER") c.maker = std::string(value);
        else if (key == "PLAYERS") c.players = SmallNumber(value, 0, 99, 0);
    });
    return c;
}

}  // namespace qv
