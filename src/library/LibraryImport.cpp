/*
 * Builds the ROM library file from a listxml document. The constructor gives the ListXmlReader a
 * callback that keeps only machines passing IsLibraryGame and appends a LibraryLine for each to
 * lines_, looking up category and version in the Catver. Document puts the header lines, including
 * the build's version, before the gathered lines. catver_ is a reference, so the Catver passed in
 * must outlive the import.
 */
#include "library/LibraryImport.h"

#include "library/MachineKindRule.h"

namespace qv {
namespace {

void AppendText(std::string& out, std::string_view text) {
    // Tabs, CR and LF become spaces, so no text can split a column or a line.
    for (char c : text) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
}

void AppendColumn(std::string& out, std::string_view text) {
    out += '\t';
    AppendText(out, text);
}

std::string_view Lookup(const std::unordered_map<std::string, std::string>& map,
                        const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? std::string_view() : std::string_view(found->second);
}

std::string_view Working(const ListedMachine& m) {
    // Preliminary emulation gives "No" whatever the status; otherwise an imperfect or preliminary
    // status gives "Yes, imperfect".
    if (m.emulation == "preliminary") return "No";
    if (m.status == "imperfect" || m.status == "preliminary") return "Yes, imperfect";
    return "Yes";
}

}  // namespace

bool IsPlainName(std::string_view name) {
    // Names starting with '#' or with a space at either end are refused, as are control bytes
    // below 0x20 and 0x7f.
    if (name.empty() || name.front() == '#' || name.front() == ' ' || name.back() == ' ')
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool IsLibraryGame(const ListedMachine& machine) {
    return machine.runnable && !machine.device && !machine.bios && IsPlainName(machine.name);
}

std::string LibraryLine(const ListedMachine& m, const Catver& catver) {
    std::string line;
    line.reserve(m.name.size() + m.description.size() + m.manufacturer.size() + 64);
    AppendText(line, m.name);
    AppendColumn(line, m.description);
    AppendColumn(line, m.year);
    AppendColumn(line, m.manufacturer);
    AppendColumn(line, Working(m));
    AppendColumn(line, m.coloursImperfect ? "No" : "Yes");
    AppendColumn(line, m.soundUnemulated ? "No" : "Yes");
    AppendColumn(line, m.cocktail == "preliminary" ? "No" : "Yes");
    const std::string_view category = Lookup(catver.category, m.name);
    AppendColumn(line, category);
    AppendColumn(line, Lookup(catver.verAdded, m.name));
    // The last column's tab is always written, even when no fields follow.
    line += '\t';
    // Space-separated key=value fields; a plain game of unknown players writes none.
    std::size_t fields = line.size();
    auto field = [&](std::string_view key, std::string_view value) {
        // A space goes only between fields. Example: a two-player clone of pacman gives
        // "cloneof=pacman players=2".
        if (line.size() > fields) line += ' ';
        AppendText(line += key, value);
    };
    // The parent must also have no inner space, since fields are separated by spaces.
    if (IsPlainName(m.cloneOf) && m.cloneOf.find(' ') == std::string::npos) field("cloneof=", m.cloneOf);
    if (const MachineKind kind = DecideKind(m, category); kind != MachineKind::Game)
        field("kind=", KindWord(kind));
    if (m.players > 0) field("players=", std::to_string(m.players));
    if (Working(m) == "Yes, imperfect") field("status=", "imperfect");
    line += "\r\n";
    return line;
}

LibraryImport::LibraryImport(const Catver& catver)
    : catver_(catver), reader_([this](const ListedMachine& machine) {
          if (!IsLibraryGame(machine)) return;
          lines_ += LibraryLine(machine, catver_);
          ++games_;
      }) {}

std::string LibraryImport::Version() const {
    const std::string& build = reader_.Build();
    // The build up to its first space; a build with no space is returned whole.
    return build.substr(0, build.find(' '));
}

std::string LibraryImport::Document(std::string_view emulator, std::string_view date) const {
    std::string out;
    out.reserve(lines_.size() + 256);
    AppendText(out += "# Quorvane ROM library from ", emulator);
    AppendText(out += " -listxml\r\n# Built on ", date);
    AppendText(out += "\r\n# Revision: ", Version());
    out += "\r\n";
    out += lines_;
    return out;
}

}  // namespace qv
