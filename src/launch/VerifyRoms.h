#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KeyedCollection.h"
#include "catalogue/RomAudit.h"
#include "platform/ProcessStream.h"

namespace qv {

// One set's verdict as the emulator printed it.
struct SetVerdict {
    AuditStatus status = AuditStatus::Unknown;
    int missingFiles = 0;
};

// Reads the emulator's -verifyroms output as it arrives, in pieces of any size:
//   "romset pong is best available", "romset galaxian [parent] is bad",
//   "romset \"galaxian\" not found!" and the file lines before a verdict,
//   "galaxian    : 7l (2048 bytes) - NOT FOUND" (counted as missing unless the set can do
//   without it: "NOT FOUND BUT OPTIONAL", "NO GOOD DUMP KNOWN").
class VerifyRomsParser {
public:
    void Feed(std::string_view bytes);
    void Finish();  // a last line without a line end
    // Verdicts by lower-case set name.
    const std::map<std::string, SetVerdict>& Verdicts() const { return verdicts_; }
    std::size_t SetsReported() const { return reported_; }

private:
    void Line(std::string_view line);
    std::string pending_;
    std::map<std::string, SetVerdict> verdicts_;
    std::map<std::string, int> missing_;
    std::size_t reported_ = 0;
};

// A set name the emulator may be given as an argument: no option ("-..."), no wildcard, no
// path, nothing but printable characters.
bool IsSafeSetName(std::string_view set);

struct AuditRequest {
    std::string emulator;  // the executable, run directly
    std::string romPath;   // the ROM folders joined with ';', as the emulator's rompath
    // The sets to check one by one ("-verifyroms NAME"); empty: one run over everything.
    std::vector<std::string> sets;
};

// Told how many sets were checked (or reported by a whole run) and the one under way;
// returning true cancels.
using AuditProgress = std::function<bool(std::size_t done, std::size_t total)>;
using ProcessStreamFactory = std::function<std::unique_ptr<ProcessStream>()>;

struct AuditRunResult {
    bool complete = false;   // every run ended as the emulator ends an audit
    bool cancelled = false;
    std::string error;       // why it is not complete
    std::map<std::string, SetVerdict> verdicts;  // by lower-case set name
};

// Runs the emulator's own check. A cancel, a run killed by a signal or a fatal exit code leaves
// complete false, and the caller keeps its previous verdicts.
AuditRunResult RunVerifyRoms(const AuditRequest& request, const ProcessStreamFactory& makeProcess,
                             const AuditProgress& progress);

// An archive in the ROM folders and its present stamp.
struct OwnedArchive {
    std::string set;  // lower-case set name
    ArchiveStamp stamp;
};

// The sets of owned archives that must be checked again (new or changed since their verdict).
std::vector<std::string> SetsToCheck(const AuditBook& book, const std::vector<OwnedArchive>& owned);

// Puts a complete run's verdicts into the book for the owned archives it covered: a set the run
// covered but did not name is "not found". A whole run (wholeRun) covers every owned archive and
// drops verdicts of archives no longer owned. Returns how many sets were updated.
std::size_t ApplyVerdicts(AuditBook& book, const std::vector<OwnedArchive>& owned,
                          const AuditRunResult& result, const std::vector<std::string>& checked,
                          bool wholeRun);

// The archives of the present records, found in the ROM folders, with their stamps.
std::vector<OwnedArchive> OwnedArchives(const KeyedCollection& records,
                                        const std::vector<std::string>& romFolders);

// What an audit will do: a whole run when asked for (full), when nothing was checked before or
// when so many sets changed that one run over everything is quicker than one run per set
// (a run over every machine costs about as much as 25 single sets); else one run per set.
struct AuditPlan {
    std::vector<OwnedArchive> owned;
    std::vector<std::string> sets;  // to check one by one; empty with wholeRun
    bool wholeRun = false;
    bool Nothing() const { return !wholeRun && sets.empty(); }
};
inline constexpr std::size_t kWholeRunFrom = 25;
AuditPlan PlanAudit(const AuditBook& book, std::vector<OwnedArchive> owned, bool full);

struct AuditOutcome {
    bool saved = false;      // the book and audit.inc hold the new verdicts
    bool cancelled = false;
    std::string error;       // why nothing was saved
    std::size_t updated = 0;
};

// Runs the plan and, only when the run is complete, puts the verdicts into the book and writes
// audit.inc; a cancelled, cut or failed run leaves both as they were.
AuditOutcome RunAudit(AuditBook& book, const std::filesystem::path& auditFile,
                      const AuditPlan& plan, const std::string& emulator,
                      const std::string& romPath, const ProcessStreamFactory& makeProcess,
                      const AuditProgress& progress);

// "ROM check: 2 sets, 1 good or best available, 0 bad, 1 not found."
std::string AuditSummary(const AuditBook& book, const std::vector<OwnedArchive>& owned);

// The ROM folders as the emulator's rompath: joined with ';', empty folders left out.
std::string JoinRomPath(const std::vector<std::string>& folders);

}  // namespace qv
