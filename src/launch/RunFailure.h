#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/RomAudit.h"

namespace qv {

// The emulator's own reason for refusing a game, from its console output: the first missing
// files ("7l NOT FOUND (tried in galaxian)"), then its error lines ("Fatal error: Required
// files are missing, ...", "Unknown system 'x'"). Noise of the host (sound, runtime folder) is
// left out. At most maxLines lines; none when the output gives no reason.
std::vector<std::string> FailureReasonLines(std::string_view output, std::size_t maxLines = 6);

// What the emulator's exit code means, in words ("missing files"), or empty.
std::string ExitCodeMeaning(int code);

// The message box text after a failed start: the title, the code and its meaning, and the
// reason lines of the game log (or a pointer to the log when it says nothing).
std::string FailedStartMessage(const std::string& title, std::optional<int> exitCode,
                               const std::filesystem::path& gameLog);

// After a failed start: the set becomes "bad" in the audit, with the files the game log names
// as not found and the archive's present stamp, and audit.inc is saved. Returns an error text.
std::string RecordFailedStart(AuditBook& audit, const std::filesystem::path& auditFile,
                              const std::string& gameKey, const std::vector<std::string>& romFolders,
                              const std::filesystem::path& gameLog);

}  // namespace qv
