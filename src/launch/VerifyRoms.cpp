/*
 * Runs the emulator's -verifyroms audit and turns what it prints into verdicts per set, kept in an
 * AuditBook. RunVerifyRoms starts one process for a whole run or one per set. It feeds each
 * process's standard output and then its standard error through a VerifyRomsParser, which joins
 * lines from pieces of any size and keys verdicts by lower-case set name. PlanAudit uses the
 * book's stamps to choose between one whole run and per-set runs. RunAudit carries out the plan,
 * applies the verdicts to a copy of the book and replaces the book only after the audit file is
 * written.
 */
#include "launch/VerifyRoms.h"

#include <algorithm>
#include <unordered_set>

#include "app/TextFile.h"

namespace qv {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The back also loses '\r', so output with CR LF line ends compares the same as LF output.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The exit codes of an audit that ran to its end: all fine, or some sets bad or missing.
bool AuditEndedNormally(int code) { return code == 0 || code == 1 || code == 2; }

}  // namespace

// A line that lies wholly inside this piece is passed to Line as a view, with no copy; only a line
// begun in an earlier piece is built up in pending_. Example: "ab\nc" gives Line("ab") and leaves
// pending_ "c"; a next piece "d\n" gives Line("cd").
void VerifyRomsParser::Feed(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        if (pending_.empty()) {
            Line(bytes.substr(start, i - start));
        } else {
            pending_.append(bytes.substr(start, i - start));
            Line(pending_);
            pending_.clear();
        }
        start = i + 1;
    }
    // The bytes after the last '\n', possibly none, wait here for the next Feed or for Finish.
    pending_.append(bytes.substr(start));
}

void VerifyRomsParser::Finish() {
    // Clearing pending_ lets the same parser be fed again afterwards, as RunOnce does with
    // standard error.
    if (!pending_.empty()) Line(pending_);
    pending_.clear();
}

// File lines add to missing_ under their set name until that set's verdict line moves the count
// into verdicts_ and erases it.
void VerifyRomsParser::Line(std::string_view raw) {
    const std::string_view line = TrimBlanks(raw);
    constexpr std::string_view kRomset = "romset ";
    if (StartsWith(line, kRomset)) {
        std::string_view rest = line.substr(kRomset.size());
        // romset "galaxian" not found!
        if (StartsWith(rest, "\"")) {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) return;
            // A quoted name counts only with a closing quote followed by exactly "not found!"; any
            // other text drops the line.
            if (TrimBlanks(rest.substr(close + 1)) != "not found!") return;
            const std::string name = LowerAscii(rest.substr(1, close - 1));
            // A not-found verdict always carries 0 missing files; counts already in missing_ for
            // the name stay there.
            verdicts_[name] = {AuditStatus::NotFound, 0};
            ++reported_;
            return;
        }
        // The name runs up to the first space: "romset galaxian [parent] is bad" gives "galaxian",
        // and the status comes from the line's ending.
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) return;
        const std::string name = LowerAscii(rest.substr(0, space));
        AuditStatus status = AuditStatus::Unknown;
        if (EndsWith(rest, " is good")) status = AuditStatus::Good;
        else if (EndsWith(rest, " is best available")) status = AuditStatus::BestAvailable;
        else if (EndsWith(rest, " is bad")) status = AuditStatus::Bad;
        // Any other ending is not a verdict, so it is neither recorded nor counted in reported_.
        if (status == AuditStatus::Unknown) return;
        const auto missing = missing_.find(name);
        // Example: two NOT FOUND file lines for galaxian, then "romset galaxian is bad", give
        // {Bad, 2}.
        verdicts_[name] = {status, missing == missing_.end() ? 0 : missing->second};
        if (missing != missing_.end()) missing_.erase(missing);
        ++reported_;
        return;
    }
    // galaxian    : 7l (2048 bytes) - NOT FOUND
    const std::size_t colon = line.find(" : ");
    const std::size_t colonTight = line.find(": ");
    // " : " wins over ": ", so with padded names such as "galaxian    : 7l" the cut is at the
    // space before the colon. A position of 0 means the line has no name.
    const std::size_t at = colon != std::string_view::npos ? colon : colonTight;
    if (at == std::string_view::npos || at == 0) return;
    // The search starts at the separator, so the marker must come after the name.
    const std::size_t found = line.find(" - NOT FOUND", at);
    if (found == std::string_view::npos) return;
    const std::string_view tail = line.substr(found);
    // Files the set can do without are not counted as missing.
    if (tail.find("BUT OPTIONAL") != std::string_view::npos ||
        tail.find("NO GOOD DUMP KNOWN") != std::string_view::npos)
        return;
    const std::string_view name = TrimBlanks(line.substr(0, at));
    // A name with an inner space cannot be a set name, so the line is dropped.
    if (name.empty() || name.find(' ') != std::string_view::npos) return;
    ++missing_[LowerAscii(name)];
}

// Accepts 1 to 64 characters: letters, digits, '_', '.' and '+'. The first may not be '-', and "."
// and ".." are refused, so the name can be neither an option nor a path.
bool IsSafeSetName(std::string_view set) {
    if (set.empty() || set.size() > 64 || set.front() == '-') return false;
    for (const char c : set) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.' || c == '+';
        if (!ok) return false;
    }
    return set != "." && set != "..";
}

namespace {

// One emulator run; its verdicts are added to the result. False when it did not end normally.
bool RunOnce(const AuditRequest& request, const std::vector<std::string>& arguments,
             const ProcessStreamFactory& makeProcess, const std::function<bool()>& tick,
             AuditRunResult& result) {
    std::unique_ptr<ProcessStream> process = makeProcess();
    // The factory may hand back no process; both cases leave an error and an incomplete result.
    if (!process || !process->Start(request.emulator, arguments)) {
        result.error = "The emulator could not be started: " +
                       (process ? process->StartError() : std::string("no process"));
        return false;
    }
    VerifyRomsParser parser;
    char buffer[16384];
    bool cancelled = false;
    for (;;) {
        // Any status other than End or Failed goes on looping, so tick() is asked between reads
        // even while the emulator prints nothing.
        const ProcessStream::ReadResult read = process->Read(buffer, sizeof buffer, 100);
        if (read.status == ProcessStream::ReadStatus::Data) parser.Feed({buffer, read.bytes});
        if (read.status == ProcessStream::ReadStatus::End ||
            read.status == ProcessStream::ReadStatus::Failed)
            break;
        if (tick()) {
            cancelled = true;
            process->Stop();
            break;
        }
    }
    // Wait is called after a cancel too, so the stopped process is reaped before returning.
    const int code = process->Wait();
    if (cancelled) {
        result.cancelled = true;
        result.error = "The check was cancelled.";
        return false;
    }
    // Standard output is finished before standard error is fed, so an unended last line cannot
    // join the first line of standard error.
    parser.Finish();
    // The emulator says "not found" for a set it cannot find on its standard error.
    const std::string errors = process->ErrorOutput();
    parser.Feed(errors);
    parser.Finish();
    // In per-set runs arguments[1] is the set name; exit code 5 with that message marks the set
    // not found and counts the run as normal.
    if (code == 5 && errors.find("No matching systems found") != std::string::npos &&
        arguments.size() >= 2) {
        // A single set the emulator does not know at all cannot run either.
        result.verdicts[LowerAscii(arguments[1])] = {AuditStatus::NotFound, 0};
        return true;
    }
    // Exit codes 0, 1 and 2 end an audit normally; a negative code is reported as cut off.
    if (!AuditEndedNormally(code)) {
        result.error = code < 0 ? std::string("The emulator's check was cut off.")
                                : "The emulator's check ended with code " + std::to_string(code) +
                                      (errors.empty() ? std::string() : ": " + errors);
        return false;
    }
    // Verdicts are merged into the shared result, so later runs overwrite earlier ones with the
    // same name.
    for (const auto& [name, verdict] : parser.Verdicts()) result.verdicts[name] = verdict;
    return true;
}

}  // namespace

AuditRunResult RunVerifyRoms(const AuditRequest& request, const ProcessStreamFactory& makeProcess,
                             const AuditProgress& progress) {
    AuditRunResult result;
    // Builds "-verifyroms [set] [-rompath path]"; the rompath is left out when it is empty.
    const auto arguments = [&](const std::string* set) {
        std::vector<std::string> args{"-verifyroms"};
        if (set) args.push_back(*set);
        if (!request.romPath.empty()) {
            args.push_back("-rompath");
            args.push_back(request.romPath);
        }
        return args;
    };
    if (request.sets.empty()) {
        std::size_t seen = 0;
        // A whole run reports progress with a total of 0.
        const auto tick = [&] { return progress && progress(seen = result.verdicts.size(), 0); };
        result.complete = RunOnce(request, arguments(nullptr), makeProcess, tick, result);
        return result;
    }
    const std::size_t total = request.sets.size();
    for (std::size_t i = 0; i < total; ++i) {
        // Progress is asked before each set; a cancel here returns with complete still false.
        if (progress && progress(i, total)) {
            result.cancelled = true;
            result.error = "The check was cancelled.";
            return result;
        }
        const std::string& set = request.sets[i];
        // Unsafe names are passed over without a run and get no verdict.
        if (!IsSafeSetName(set)) continue;
        const auto tick = [&] { return progress && progress(i, total); };
        // The first run that fails stops the loop; the result stays incomplete but keeps the
        // verdicts gathered so far.
        if (!RunOnce(request, arguments(&set), makeProcess, tick, result)) return result;
        // A run that named nothing (no output at all) leaves the set to ApplyVerdicts.
    }
    if (progress) progress(total, total);
    result.complete = true;
    return result;
}

std::vector<OwnedArchive> OwnedArchives(const KeyedCollection& records,
                                        const std::vector<std::string>& romFolders) {
    std::vector<OwnedArchive> owned;
    std::unordered_set<std::string> seen;
    for (const GameItem& record : records) {
        // Skips records that are not present, have no RomFile or have a RomFile that starts with
        // '^'.
        if (!record.Present || record.RomFile.empty() || record.RomFile.front() == '^') continue;
        const std::string set = SetNameOfKey(record.RomFile);
        // Only the first record of each set name is kept.
        if (!IsSafeSetName(set) || !seen.insert(set).second) continue;
        const auto archive = FindArchive(romFolders, record.RomFile);
        if (!archive) continue;
        if (const auto stamp = StampOf(*archive)) owned.push_back({set, *stamp});
    }
    return owned;
}

AuditPlan PlanAudit(const AuditBook& book, std::vector<OwnedArchive> owned, bool full) {
    AuditPlan plan;
    plan.owned = std::move(owned);
    std::vector<std::string> sets = SetsToCheck(book, plan.owned);
    // Example: 30 stale sets out of an existing book give a whole run with plan.sets left empty; 3
    // stale sets give three single runs. An empty book with owned archives always gives a whole
    // run.
    plan.wholeRun = full || (!plan.owned.empty() && book.Size() == 0) || sets.size() >= kWholeRunFrom;
    if (!plan.wholeRun) plan.sets = std::move(sets);
    return plan;
}

AuditOutcome RunAudit(AuditBook& book, const std::filesystem::path& auditFile,
                      const AuditPlan& plan, const std::string& emulator,
                      const std::string& romPath, const ProcessStreamFactory& makeProcess,
                      const AuditProgress& progress) {
    AuditOutcome outcome;
    // With nothing to check the book is left untouched and counts as saved, with 0 updated.
    if (plan.Nothing()) {
        outcome.saved = true;
        return outcome;
    }
    AuditRequest request{emulator, romPath, plan.sets};
    const AuditRunResult run = RunVerifyRoms(request, makeProcess, progress);
    if (!run.complete) {
        outcome.cancelled = run.cancelled;
        outcome.error = run.error.empty() ? std::string("The check did not finish.") : run.error;
        return outcome;
    }
    // The copy keeps the caller's book as it was if WriteAuditFile returns an error.
    AuditBook next = book;
    outcome.updated = ApplyVerdicts(next, plan.owned, run, plan.sets, plan.wholeRun);
    outcome.error = WriteAuditFile(auditFile, next);
    if (!outcome.error.empty()) return outcome;
    book = std::move(next);
    outcome.saved = true;
    return outcome;
}

std::string AuditSummary(const AuditBook& book, const std::vector<OwnedArchive>& owned) {
    std::size_t playable = 0, bad = 0, missing = 0;
    for (const OwnedArchive& archive : owned) {
        // Unknown statuses count only in the total. Example: 3 owned sets with one Good, one
        // NotFound and one Unknown give "3 sets, 1 good or best available, 0 bad, 1 not found."
        switch (book.StatusOf(archive.set)) {
            case AuditStatus::Good:
            case AuditStatus::BestAvailable: ++playable; break;
            case AuditStatus::Bad: ++bad; break;
            case AuditStatus::NotFound: ++missing; break;
            case AuditStatus::Unknown: break;
        }
    }
    return "ROM check: " + std::to_string(owned.size()) + (owned.size() == 1 ? " set, " : " sets, ") +
           std::to_string(playable) + " good or best available, " + std::to_string(bad) + " bad, " +
           std::to_string(missing) + " not found.";
}

// Example: {"a", "", "b"} gives "a;b".
std::string JoinRomPath(const std::vector<std::string>& folders) {
    std::string path;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        if (!path.empty()) path += ';';
        path += folder;
    }
    return path;
}

std::vector<std::string> SetsToCheck(const AuditBook& book, const std::vector<OwnedArchive>& owned) {
    std::vector<std::string> sets;
    for (const OwnedArchive& archive : owned)
        if (book.NeedsCheck(archive.set, archive.stamp)) sets.push_back(archive.set);
    return sets;
}

std::size_t ApplyVerdicts(AuditBook& book, const std::vector<OwnedArchive>& owned,
                          const AuditRunResult& result, const std::vector<std::string>& checked,
                          bool wholeRun) {
    if (!result.complete) return 0;
    std::unordered_set<std::string> covered(checked.begin(), checked.end());
    std::size_t updated = 0;
    std::unordered_set<std::string> ownedSets;
    for (const OwnedArchive& archive : owned) {
        ownedSets.insert(archive.set);
        // In per-set runs only the sets that were checked are touched.
        if (!wholeRun && !covered.count(archive.set)) continue;
        if (!IsSafeSetName(archive.set)) continue;
        AuditEntry entry;
        entry.stamp = archive.stamp;
        const auto verdict = result.verdicts.find(archive.set);
        if (verdict != result.verdicts.end()) {
            entry.status = verdict->second.status;
            entry.missingFiles = verdict->second.missingFiles;
        } else {
            // A covered set the run did not name becomes NotFound, with missingFiles left at its
            // default.
            entry.status = AuditStatus::NotFound;
        }
        book.Set(archive.set, entry);
        ++updated;
    }
    if (wholeRun) {
        std::vector<std::string> gone;
        // The names are gathered first, so the book is not erased from while its entries are being
        // walked.
        for (const auto& [name, entry] : book.Entries())
            if (!ownedSets.count(name)) gone.push_back(name);
        for (const std::string& name : gone) book.Erase(name);
    }
    return updated;
}

}  // namespace qv
