/*
 * Builds the game log's file name and path from a game key, reads that log back for the frame-rate
 * label and the "Log" view, and rewrites the label text for speech. GameLogPath feeds RunGame's
 * output redirect, and the two readers later open the same path after a run. A missing or
 * unreadable log gives the default report or view rather than an error.
 */
#include "launch/GameLog.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "app/FileNames.h"
#include "app/TextFile.h"

namespace qv {
namespace {

// The third piece of a line split at every single blank (empty pieces count), or nothing.
std::string_view ThirdPiece(std::string_view line) {
    // Example: "Average FPS: 59.924" splits into "Average", "FPS:" and "59.924", so the third
    // piece is "59.924"; a line with fewer than two blanks gives an empty piece.
    std::size_t start = 0;
    for (int piece = 0; piece < 2; ++piece) {
        const std::size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos) return {};
        start = blank + 1;
    }
    const std::size_t end = line.find(' ', start);
    // When no blank follows, the piece runs to the end of the line.
    return line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
}

bool ParseNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars must use up the whole text, so "59.9x" or a trailing blank is rejected rather
    // than read in part.
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

}  // namespace

std::string GameLogName(const std::string& gameKey) {
    std::string name;
    for (std::size_t i = 0; i < gameKey.size();) {
        // Example: "pacman.zip" becomes "pacman.log"; the match is case-exact, so "PACMAN.ZIP" is
        // copied unchanged.
        if (gameKey.compare(i, 4, ".zip") == 0) {
            name += ".log";
            i += 4;
        } else {
            name += gameKey[i++];
        }
    }
    return ConfinedFileName(std::move(name));
}

std::string GameLogPath(const std::string& appFolder, const std::string& gameKey,
                        const HostConventions& host) {
    return host.Join(host.Join(appFolder, "logs"), GameLogName(gameKey));
}

FrameRateReport ReadFrameRate(const std::filesystem::path& logFile, const Regional& regional) {
    FrameRateReport report{kFpsNotAvailable, false};
    if (!FileExists(logFile)) return report;
    const std::optional<std::string> bytes = ReadFileBytes(logFile);
    if (!bytes) return report;

    std::string fps, speed;
    // Each matching line overwrites the earlier value, so the last good line of each kind wins.
    ForEachLine(*bytes, [&](std::string_view line) {
        if (line.starts_with("Average FPS:")) {
            double value = 0;
            // A summary line without a number is skipped; an earlier good one stays.
            if (ParseNumber(ThirdPiece(line), value)) fps = "FPS: " + regional.FormatNumber(value, 3);
        } else if (line.starts_with("Average speed:")) {
            const std::string_view percent = ThirdPiece(line);
            // With two blanks, as in "Average speed:  99%", the third piece is empty and the line
            // is skipped.
            if (!percent.empty()) speed = "Speed: " + std::string(percent);
        }
    });
    // A frame rate always takes precedence over a speed, even when the speed line comes later in
    // the log.
    if (!fps.empty()) return {fps, true};
    if (!speed.empty()) return {speed, true};
    return report;
}

LogView ReadLogView(const std::filesystem::path& logFile) {
    LogView view{"No log available...", false};
    if (!FileExists(logFile)) return view;
    const std::optional<std::string> bytes = ReadFileBytes(logFile);
    if (!bytes) return view;
    std::string text;
    // The extra sixteenth is room for the CR LF added after each line.
    text.reserve(bytes->size() + bytes->size() / 16);
    ForEachLine(*bytes, [&](std::string_view line) {
        text += line;
        text += "\r\n";
    });
    return {text, true};
}

std::string SpokenFrameRate(const std::string& labelText) {
    std::string out;
    for (std::size_t i = 0; i < labelText.size();) {
        // Example: "FPS: 59.924" becomes "Frames per second : 59.924".
        if (labelText.compare(i, 3, "FPS") == 0) {
            out += "Frames per second ";
            i += 3;
        } else {
            out += labelText[i++];
        }
    }
    return out;
}

}  // namespace qv
