/*
 * Keeps -showconfig answers in emulator_settings.inc through VersionCache, keyed by the
 * executable's stamp. Store saves the escaped answer together with the size and modification time
 * of every mame.ini that the answer's inipath or the fixed fallback folders could name. Answer
 * returns a kept answer only when those stamps, recomputed now from that same answer, are
 * unchanged. Escape and Unescape keep the stored line free of line breaks and split it into two
 * fields at its one raw tab.
 */
#include "app/EmulatorSettingsCache.h"

#include <vector>

#include "app/TextFile.h"
#include "app/VersionCache.h"

namespace qv {
namespace {

constexpr std::string_view kHeader =
    "# Emulator settings: path, size, modification time, its mame.ini files and -showconfig";

// The cache line holds no line breaks: the stamps and the answer are escaped and joined by a tab.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // Backslash is escaped too, so Unescape can tell an escape from a literal backslash; a tab
    // becomes backslash followed by 't'.
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Escaped text never holds a raw tab, so finding one marks the field as damaged.
        if (text[i] == '\t') return std::nullopt;
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, or any escape other than the four written by Escape, also
        // marks damage.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The inipath value of the answer (quotes removed), or nothing when it names none.
std::string_view IniPath(std::string_view showConfig) {
    std::string_view found;
    ForEachLine(showConfig, [&](std::string_view line) {
        line = TrimSpaces(line);
        const std::size_t end = line.find_first_of(" \t");
        // Only the first inipath line counts, and its key must be followed by a space or tab.
        if (!found.empty() || end == std::string_view::npos || line.substr(0, end) != "inipath")
            return;
        std::string_view value = line.substr(end + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        value = TrimSpaces(value);
        // The returned view points into showConfig, so that text must outlive it.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        found = value;
    });
    return found;
}

}  // namespace

std::string ExpandHome(std::string path, const std::string& homeFolder) {
    constexpr std::string_view kHome = "$HOME";
    // The search resumes after the inserted home folder, so a home folder that itself contains
    // "$HOME" is not expanded again.
    for (auto at = path.find(kHome); at != std::string::npos;
         at = path.find(kHome, at + homeFolder.size()))
        path.replace(at, kHome.size(), homeFolder);
    // Only a leading "~" on its own or followed by "/" is expanded; "~user" stays as it is.
    if (path == "~" || path.rfind("~/", 0) == 0) path.replace(0, 1, homeFolder);
    return path;
}

std::string IniStamps(std::string_view showConfig, const std::string& homeFolder,
                      const std::filesystem::path& startFolder) {
    std::string entries = std::string(IniPath(showConfig));
    // The fixed folders always follow the inipath entries, so they are stamped even when the
    // answer names no inipath.
    entries += (entries.empty() ? "" : ";") + std::string("$HOME/.mame;.;ini;/etc/mame");
    std::vector<std::string> seen;
    std::string stamps;
    std::string_view rest = entries;
    while (true) {
        const std::size_t end = rest.find(';');
        const std::string entry = ExpandHome(std::string(TrimSpaces(rest.substr(0, end))), homeFolder);
        if (!entry.empty()) {
            std::filesystem::path folder(entry);
            // Relative entries such as "." and "ini" resolve against startFolder: with startFolder
            // "/app", "ini" stamps "/app/ini/mame.ini".
            if (folder.is_relative()) folder = startFolder / folder;
            const std::string file = (folder.lexically_normal() / "mame.ini").string();
            bool known = false;
            // A file named twice, such as "." and "./" in the same start folder, is stamped once,
            // at its first position.
            for (const std::string& s : seen) known = known || s == file;
            if (!known) {
                seen.push_back(file);
                const auto stamp = StampOf(file);
                // Each line is the path, then size and modification time separated by tabs, or a
                // tab and "absent" when there is no stamp, so a mame.ini appearing later also
                // changes the stamps.
                stamps += file + (stamp ? "\t" + std::to_string(stamp->size) + "\t" +
                                              std::to_string(stamp->modified)
                                        : std::string("\tabsent")) + "\n";
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return stamps;
}

EmulatorSettingsCache::EmulatorSettingsCache(const std::filesystem::path& appFolder,
                                             std::string homeFolder,
                                             std::filesystem::path startFolder)
    : file_(appFolder / "emulator_settings.inc"),
      homeFolder_(std::move(homeFolder)),
      startFolder_(std::move(startFolder)) {}

std::optional<std::string> EmulatorSettingsCache::Answer(const std::string& program,
                                                         ActivityLog& log) const {
    const auto stamp = StampOf(program);
    // With no stamp for the executable, such as when the file is missing, there is no answer.
    if (!stamp) return std::nullopt;
    const VersionCache::Lookup lookup = VersionCache(file_, kHeader).Find(*stamp);
    std::optional<std::string> stamps, answer;
    if (lookup.answer) {
        const std::size_t tab = lookup.answer->find('\t');
        if (tab != std::string::npos) {
            stamps = Unescape(std::string_view(*lookup.answer).substr(0, tab));
            answer = Unescape(std::string_view(*lookup.answer).substr(tab + 1));
        }
    }
    // A damaged cache file, or an entry with no tab or with a bad escape, is logged and ignored
    // rather than used.
    if (lookup.damaged || (lookup.answer && (!stamps || !answer))) {
        log.WriteLog("Ignoring the damaged " + file_.string());
        return std::nullopt;
    }
    // No kept entry gives nothing. Otherwise the stamps recomputed from the kept answer must equal
    // the stored ones, or the answer counts as stale.
    if (!answer || *stamps != IniStamps(*answer, homeFolder_, startFolder_)) return std::nullopt;
    return answer;
}

void EmulatorSettingsCache::Store(const std::string& program, std::string_view answer) const {
    // An executable without a stamp stores nothing.
    if (const auto stamp = StampOf(program))
        VersionCache(file_, kHeader)
            .Store(*stamp, Escape(IniStamps(answer, homeFolder_, startFolder_)) + "\t" + Escape(answer));
}

}  // namespace qv
