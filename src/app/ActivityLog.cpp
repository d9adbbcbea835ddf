/*
 * Each line is built from the regional long time of the clock's current moment and the caller's
 * text, then handed to Append, which drops it while logging is disabled and otherwise adds it
 * through AppendLine. Every public call ends by yielding once to the event loop. The error forms
 * that carry extra detail fall back to the two-argument LogError when that detail is missing.
 */
#include "app/ActivityLog.h"

#include "app/TextFile.h"

namespace qv {

namespace {
// Sixty underscores, written for an empty text or an empty what.
const std::string kSeparator(60, '_');
}

ActivityLog::ActivityLog(std::filesystem::path logFile, const Regional& regional,
                         const Clock& clock, EventYield& yield)
    : path_(std::move(logFile)), regional_(regional), clock_(clock), yield_(yield) {}

void ActivityLog::WriteLog(std::string_view text, int raw) {
    if (text.empty()) {
        Append(kSeparator);
    } else if (raw == 0) {
        Append(regional_.LongTime(clock_.Now()) + "     " + std::string(text));
    } else {
        Append(text);
    }
    yield_.Yield();
}

void ActivityLog::LogError(std::string_view where, std::string_view what) {
    if (what.empty()) {
        Append(kSeparator);
    } else {
        Append(regional_.LongTime(clock_.Now()) + " *** " + std::string(where) + " " +
               std::string(what) + " Error");
    }
    yield_.Yield();
}

void ActivityLog::LogErrorBecause(std::string_view where, std::string_view what,
                                  std::string_view reason) {
    // With no what or no reason there is nothing to add, so the short form is written; it yields
    // itself, hence the return before the second yield.
    if (what.empty() || reason.empty()) {
        LogError(where, what);
        return;
    }
    Append(regional_.LongTime(clock_.Now()) + " *** " + std::string(where) + " " +
           std::string(what) + " Error: " + std::string(reason));
    yield_.Yield();
}

void ActivityLog::LogError(std::string_view where, std::string_view what,
                           const PendingError& error) {
    // Numbers below 1 count as no number: a default PendingError with number 0 gives the plain "
    // Error" line.
    if (what.empty() || error.number < 1) {
        LogError(where, what);
        return;
    }
    Append(regional_.LongTime(clock_.Now()) + " *** " + std::string(where) + " " +
           std::string(what) + " Error " + std::to_string(error.number) + ": " +
           error.description + " (" + error.source + ")");
    yield_.Yield();
}

void ActivityLog::Append(std::string_view line) {
    // Checked here rather than in the public calls, so each of them still yields while logging is
    // disabled.
    if (!enabled_) return;
    // A log that cannot be written must never stop the program; the line is dropped.
    AppendLine(path_, line);
}

}  // namespace qv
