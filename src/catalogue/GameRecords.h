#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ActivityLog.h"
#include "app/HostConventions.h"
#include "app/Options.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/RomFolderScan.h"
#include "platform/Regional.h"
#include "platform/StatusDisplay.h"

namespace qv {

// Counters of the last load: lines of games.inc that are not comments plus new archives, and
// the bytes of every file counted by the ROM-folder scan.
struct RecordCounts {
    std::int32_t RomCount = 0;
    std::int64_t RomBytes = 0;
};

// Replaces the records with games.inc (options.GamesFile), then scans the ROM folders
// (options.DefaultROMdir first, then romFolders; an archive found twice counts once, the first
// folder wins) and merges their archives in. With a library, an archive it knows is identified
// at once (IdentifyFromLibrary).
RecordCounts LoadGameRecords(KeyedCollection& records, const Options& options,
                             const HostConventions& host, ActivityLog& log,
                             StatusDisplay& status, const LibraryEntries* library = nullptr,
                             const std::vector<std::string>& romFolders = {});

// The folder scan alone, into the records in memory (Refresh and the folder watch): nothing is
// read from games.inc, so changes not saved yet stay. RomCount grows by the archives added;
// RomBytes is counted anew. A removed archive's record stays, no longer present.
RecordCounts RescanRomFolders(KeyedCollection& records, const RecordCounts& previous,
                              const Options& options, ActivityLog& log,
                              const LibraryEntries* library,
                              const std::vector<std::string>& romFolders = {});

// The merge step of the load on its own: listings of the ROM folders, in folder order.
void MergeRomFolders(KeyedCollection& records, const std::vector<std::vector<FolderFile>>& listings,
                     const LibraryEntries* library, RecordCounts& counts);

// A record still as the scan made it: the title is the file name and no maker or year was
// ever set. Only such records are identified, so the user's own edits are never overwritten.
bool IsUnidentified(const GameItem& record);

// Copies title, year and maker from the library entry into an unidentified record; a record
// the scan has just added (isNew) also takes the emulator's working flag. Returns whether the
// record changed.
bool IdentifyFromLibrary(GameItem& record, const LibraryEntry& entry, bool isNew);

// One games.inc line (14 tab-separated columns) of a record.
std::string GameRecordLine(const GameItem& record, const Regional& regional);

// Writes games.inc through a temporary file (the old file survives a failure). Returns an
// error text (also logged with LogError), empty on success.
std::string SaveGameRecords(const KeyedCollection& records, const Options& options,
                            const HostConventions& host, const Regional& regional,
                            ActivityLog& log);

}  // namespace qv
