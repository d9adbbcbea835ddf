#include "catalogue/GameRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "app/TextFile.h"
#include "catalogue/RomFolderScan.h"
#include "catalogue/TabColumns.h"

namespace qv {
namespace {

constexpr std::size_t kRecordColumns = 14;

bool IsReadableFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// A games.inc boolean: any letter case of "TRUE" is true, everything else false.
bool RecordFlag(std::string_view text) {
    if (text.size() != 4) return false;
    return UpperAscii(text) == "TRUE";
}

// A plain decimal number that fits T, or nothing: a column that is not such a number leaves
// the field as it was.
template <typename T>
bool ReadInteger(std::string_view text, T& field) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    field = static_cast<T>(value);
    return true;
}

// Sets a new record's stored fields from one trimmed, non-empty games.inc line. Texts inside
// the record's buffer become places in it.
void SetRecordFields(GameItem& record, std::string_view line, std::string_view never) {
    const TabColumns<kRecordColumns> columns(line);
    std::string scratch;
    record.RomFile.Refer(columns[0]);
    // A title of nothing but quotes is as empty as an empty column: without this a save and a
    // load would swap it with the file name at every round.
    record.Title.Refer(ViewWithoutQuotes(columns[1], scratch));
    if (record.Title.empty()) record.Title.Refer(columns[0]);
    record.Notes.Refer(columns[2]);
    record.Working = RecordFlag(columns[3]);
    record.Mouse = RecordFlag(columns[4]);
    record.Year.Refer(columns[5]);
    record.Company.Refer(ViewWithoutQuotes(columns[6], scratch));
    record.Rating.Refer(columns[7]);
    record.Categories.Refer(columns[8]);
    record.Hidden = RecordFlag(columns[9]);
    ReadInteger(columns[10], record.Plays);
    record.LastPlayed.Refer(columns[11].empty() ? never : columns[11]);
    record.Resolution.Refer(TrimSpaces(columns[12]));
    ReadInteger(columns[13], record.PlaySeconds);
}

bool EndsWithZip(const std::string& name) {
    return name.size() >= 4 && LowerAscii(std::string_view(name).substr(name.size() - 4)) == ".zip";
}

constexpr std::string_view kNever = "Never";

// Reads games.inc into a fresh collection that keeps the file's bytes; counts every line that
// is not a comment.
KeyedCollection ReadGamesFile(std::string bytes, std::int32_t& romCount) {
    KeyedCollection records;
    // A record a line: room for exactly that many (archives found later add a chunk).
    records.Reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    TextBuffer& buffer = records.AdoptBuffer(std::move(bytes), kNever.size());
    buffer.derived = kNever;  // one "Never" for every record that was never played
    const std::string_view never = buffer.derived;
    ForEachLine(buffer.file, [&](std::string_view raw) {
        const std::string_view line = TrimSpaces(raw);
        if (!line.empty() && line.front() == '#') return;
        ++romCount;
        if (line.empty()) return;
        const std::string_view key = TabColumns<1>(line)[0];
        // A second line for the same archive cannot be kept beside the first; the first wins.
        GameItem* record = records.AddIn(buffer, key);
        if (!record) return;
        SetRecordFields(*record, line, never);
        record->StoredLine.Refer(raw);
    });
    return records;
}

// Merges the ROM folder into the records: sizes and presence for known archives, new records
// for new archives, the bytes of every file counted except archives of removed games.
void ScanRomFolder(KeyedCollection& records, const std::vector<FolderFile>& files,
                   const LibraryEntries* library, RecordCounts& counts) {
    for (const FolderFile& file : files) {
        GameItem* record = nullptr;
        if (EndsWithZip(file.name)) {
            record = records.Item(file.name);
            bool isNew = false;
            if (!record) {
                if (records.exists("^" + file.name)) continue;
                record = records.Add(file.name);
                if (record) {
                    record->RomFile = file.name;
                    record->Title = file.name;
                    ++counts.RomCount;
                    isNew = true;
                }
            } else if (record->Present) {
                continue;  // the same archive in an earlier ROM folder: counted there
            }
            if (record && library && IsUnidentified(*record))
                if (const LibraryEntry* entry = library->Item(file.name))
                    IdentifyFromLibrary(*record, *entry, isNew);
        }
        if (record) {
            record->FileSize = file.size;
            record->Present = true;
        }
        counts.RomBytes += file.size;
    }
}

// A text column with the separators of the file replaced, so a stray tab or line break in a
// field can never split a record or shift its columns.
void AppendColumn(std::string& line, std::string_view text) {
    for (char c : text) line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

// Notes carry their line breaks and tabs as "<crlf>" and "<tab>"; anything still unescaped
// (a lone CR or LF) is written the same way rather than breaking the record.
void AppendNotes(std::string& line, std::string_view notes) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const char c = notes[i];
        if (c == '\t') {
            line += "<tab>";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') ++i;
            line += "<crlf>";
        } else {
            line += c;
        }
    }
}

// The line a record is saved as: its stored line while the record still matches it.
std::string LineToSave(const GameItem& record, const Regional& regional) {
    std::string line = GameRecordLine(record, regional);
    if (record.StoredLine.empty()) return line;
    GameItem asRead;
    asRead.UseBuffer(record.Buffer());  // its texts are places, not copies
    SetRecordFields(asRead, TrimSpaces(record.StoredLine), kNever);
    if (GameRecordLine(asRead, regional) == line) return record.StoredLine;
    return line;
}

std::string WithoutCarets(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '^') out += c;
    return out;
}

// Sizes and presence describe this scan only; records kept from before start unknown.
void ScanAllFolders(KeyedCollection& records, const Options& options, ActivityLog& log,
                    const LibraryEntries* library, const std::vector<std::string>& romFolders,
                    RecordCounts& counts) {
    for (GameItem& record : records) {
        record.Present = false;
        record.FileSize = 0;
    }
    std::vector<std::string> folders{options.DefaultROMdir};
    for (const std::string& folder : romFolders) {
        std::error_code same;
        bool seen = false;
        for (const std::string& earlier : folders)
            if (earlier == folder || std::filesystem::equivalent(earlier, folder, same)) seen = true;
        if (!seen) folders.push_back(folder);
    }
    std::vector<std::vector<FolderFile>> listings;
    std::size_t listed = 0;
    for (const std::string& folder : folders) {
        listings.push_back(ListFolderFiles(folder));
        listed += listings.back().size();
    }
    log.WriteLog("Checking " + std::to_string(listed) + " ROMs ... ");
    MergeRomFolders(records, listings, library, counts);
}

}  // namespace

RecordCounts RescanRomFolders(KeyedCollection& records, const RecordCounts& previous,
                              const Options& options, ActivityLog& log,
                              const LibraryEntries* library,
                              const std::vector<std::string>& romFolders) {
    RecordCounts counts;
    counts.RomCount = previous.RomCount;
    ScanAllFolders(records, options, log, library, romFolders, counts);
    return counts;
}

void MergeRomFolders(KeyedCollection& records, const std::vector<std::vector<FolderFile>>& listings,
                     const LibraryEntries* library, RecordCounts& counts) {
    for (const auto& files : listings) ScanRomFolder(records, files, library, counts);
}

bool IsUnidentified(const GameItem& record) {
    return record.Title == record.RomFile && record.Company.empty() && record.Year.empty();
}

bool IdentifyFromLibrary(GameItem& record, const LibraryEntry& entry, bool isNew) {
    if (!IsUnidentified(record) || entry.Title.empty()) return false;
    record.Title = entry.Title;
    record.Company = entry.Company;
    record.Year = entry.Year;
    // An old record's working flag may be the user's own choice; a new one has none yet.
    if (isNew) record.Working = entry.EmuWorking;
    return true;
}

RecordCounts LoadGameRecords(KeyedCollection& records, const Options& options,
                             const HostConventions& host, ActivityLog& log,
                             StatusDisplay& status, const LibraryEntries* library,
                             const std::vector<std::string>& romFolders) {
    (void)host;
    RecordCounts counts;
    RemoveStaleTemporaries(options.GamesFile);
    if (FileExists(options.GamesFile)) {
        log.WriteLog("Loading ROM Info (" + options.GamesFile + ") ...");
        status.ShowStatusIfVisible("Loading information for local ROMs ...");
        if (const auto bytes = ReadFileBytes(options.GamesFile)) {
            records = ReadGamesFile(std::move(*bytes), counts.RomCount);
        } else {
            // Keep what is in memory rather than replace the user's records with nothing.
            log.WriteLog("Cannot read " + options.GamesFile);
        }
    } else {
        log.WriteLog(options.GamesFile + " does not exist.  Creating new.");
    }
    ScanAllFolders(records, options, log, library, romFolders, counts);
    return counts;
}

std::string GameRecordLine(const GameItem& record, const Regional& regional) {
    std::string line;
    line.reserve(128 + record.Notes.size());
    const auto text = [&](std::string_view value) {
        AppendColumn(line, value);
        line += '\t';
    };
    text(record.RomFile);
    text(record.Title);
    AppendNotes(line, record.Notes);
    line += '\t';
    text(regional.BooleanText(record.Working));
    text(regional.BooleanText(record.Mouse));
    text(record.Year);
    text(record.Company);
    text(record.Rating);
    text(record.Categories);
    text(regional.BooleanText(record.Hidden));
    text(std::to_string(record.Plays));
    text(record.LastPlayed);
    text(record.Resolution);
    line += std::to_string(record.PlaySeconds);
    return line;
}

std::string SaveGameRecords(const KeyedCollection& records, const Options& options,
                            const HostConventions& host, const Regional& regional,
                            ActivityLog& log) {
    log.WriteLog("Saving ROMs Library (" + options.GamesFile + ") ...");
    std::string content;
    content.reserve(static_cast<std::size_t>(records.Count()) * 128);
    for (const GameItem& record : records) {
        // A removed game is forgotten once its archive is gone.
        if (!record.RomFile.empty() && record.RomFile.front() == '^' &&
            !FileExists(host.Join(options.DefaultROMdir, WithoutCarets(record.RomFile))))
            continue;
        content += LineToSave(record, regional);
        content += "\r\n";
    }
    // A games.inc that exists but cannot be read (its permissions, say) was never loaded, so
    // the records in memory are not the user's: replacing it would lose them all.
    // A folder that cannot be searched hides whether the file is there: leave it alone too.
    std::error_code unknown;
    const bool present = std::filesystem::exists(options.GamesFile, unknown);
    std::string error;
    if (unknown || (present && !IsReadableFile(options.GamesFile)))
        error = "Cannot read " + options.GamesFile + "; it was left as it is.";
    else
        error = WriteFileAtomically(options.GamesFile, content);
    if (!error.empty()) log.LogError("PlayForm", "SaveGameRecords", PendingError{75, error});
    return error;
}

}  // namespace qv
