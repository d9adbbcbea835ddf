/*
 * Reads the emulator's console output after a failed start to find its reasons. It builds the
 * failure message box text and records the set as bad in the audit book. FailureReasonLines sorts
 * trimmed lines into missing-file lines and error lines and drops host noise. FailedStartMessage
 * and RecordFailedStart both read the game log written by the launch, one to show the reasons and
 * one to count the missing files. ExitCodeMeaning maps the emulator's exit codes to words for the
 * message.
 */
#include "launch/RunFailure.h"

#include "app/DisplayText.h"
#include "app/TextFile.h"

#include <algorithm>

namespace qv {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Trailing CR is removed so logs with CR LF endings match the same prefixes as plain ones.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

bool IsErrorLine(std::string_view line) {
    // These prefixes are matched only at the start of the trimmed line, while "Required files are
    // missing" may appear anywhere in it.
    for (std::string_view start : {"Fatal error", "Error:", "Unknown system", "error: "})
        if (line.substr(0, start.size()) == start) return true;
    return Contains(line, "Required files are missing");
}

// Complaints of the host that have nothing to do with the game.
bool IsHostNoise(std::string_view line) {
    return Contains(line, "XDG_RUNTIME_DIR") || Contains(line, "ALSA lib") ||
           Contains(line, "PulseAudio") || Contains(line, "pulseaudio");
}

}  // namespace

std::vector<std::string> FailureReasonLines(std::string_view output, std::size_t maxLines) {
    constexpr std::size_t kMissingShown = 3;
    std::vector<std::string> missing, errors;
    std::size_t missingCount = 0;
    ForEachLine(output, [&](std::string_view raw) {
        const std::string_view line = Trimmed(raw);
        if (line.empty() || IsHostNoise(line)) return;
        // A line holding both "NOT FOUND" and an error prefix counts only as a missing file.
        if (Contains(line, "NOT FOUND")) {
            // Counting goes on past the three lines kept. Example: five missing files give three
            // lines plus "... and 2 more not found".
            if (++missingCount <= kMissingShown) missing.emplace_back(line);
        } else if (IsErrorLine(line)) {
            errors.emplace_back(line);
        }
    });
    // Missing lines come first, then the summary, then the error lines. The cut to maxLines
    // therefore drops errors before missing files: with 6, three missing lines and the summary
    // leave room for two errors.
    std::vector<std::string> lines = missing;
    if (missingCount > kMissingShown)
        lines.push_back("... and " + std::to_string(missingCount - kMissingShown) + " more not found");
    for (std::string& error : errors) lines.push_back(std::move(error));
    if (lines.size() > maxLines) lines.resize(maxLines);
    return lines;
}

std::string RecordFailedStart(AuditBook& audit, const std::filesystem::path& auditFile,
                              const std::string& gameKey, const std::vector<std::string>& romFolders,
                              const std::filesystem::path& gameLog) {
    AuditEntry entry;
    entry.status = AuditStatus::Bad;
    // The stamp is set only when the archive is found and its stamp is known; otherwise the entry
    // keeps its default stamp.
    if (const auto archive = FindArchive(romFolders, gameKey))
        if (const auto stamp = StampOf(*archive)) entry.stamp = *stamp;
    if (const std::optional<std::string> output = ReadFileBytes(gameLog)) {
        std::size_t missing = 0;
        ForEachLine(*output, [&](std::string_view line) {
            // Every missing line is counted here, not just the three that are shown. The raw lines
            // are tested, so leading blanks do not matter.
            if (Contains(line, "NOT FOUND") && !IsHostNoise(line)) ++missing;
        });
        // The count is capped at 99999 before it is narrowed to int.
        entry.missingFiles = static_cast<int>(std::min<std::size_t>(missing, 99999));
    }
    audit.Set(SetNameOfKey(gameKey), entry);
    // The returned text is whatever WriteAuditFile reports.
    return WriteAuditFile(auditFile, audit);
}

std::string ExitCodeMeaning(int code) {
    switch (code) {
        case 1: return "failed validity checks";
        case 2: return "missing files";
        case 3: return "fatal error";
        case 4: return "no image found";
        case 5: return "unknown game";
        case 6: return "invalid configuration";
        case 7: return "identified non-ROM files";
        default: return {};
    }
}

std::string FailedStartMessage(const std::string& title, std::optional<int> exitCode,
                               const std::filesystem::path& gameLog) {
    std::string text = "MAME could not run " + title + ".";
    // A negative code, such as an end by a signal, leaves out the code sentence.
    if (exitCode && *exitCode >= 0) {
        text += "\n\nIt ended with code " + std::to_string(*exitCode);
        const std::string meaning = ExitCodeMeaning(*exitCode);
        if (!meaning.empty()) text += " (" + meaning + ")";
        text += ".";
    }
    const std::optional<std::string> output = ReadFileBytes(gameLog);
    const std::vector<std::string> lines =
        output ? FailureReasonLines(*output) : std::vector<std::string>{};
    // An unreadable log, or one with no reason lines, gets a pointer to the log file instead.
    if (lines.empty()) {
        text += "\n\nThe game log " + gameLog.string() + " may say more.";
        return text;
    }
    text += "\n";
    // The emulator's words are shown as it wrote them, whatever their encoding.
    for (const std::string& line : lines) text += "\n" + DisplayUtf8(line);
    return text;
}

}  // namespace qv
