/*
 * Reads, writes and builds the table of which pad control sends which intent. Parse turns
 * "Button<TAB>Intent" lines into bindings and rejects the whole file on any bad line; Text writes
 * the bound controls back in that form. ReadPadBindings falls back to Defaults when the file is
 * missing, unreadable or damaged, and gives a reason only in the last two cases.
 */
#include "input/PadBindings.h"

#include <system_error>

#include "app/TextFile.h"

namespace qv {

PadBindings PadBindings::Defaults() {
    PadBindings b;
    b.Bind(PadButton::DpadUp, PadIntent::Up);
    b.Bind(PadButton::DpadDown, PadIntent::Down);
    b.Bind(PadButton::DpadLeft, PadIntent::Left);
    b.Bind(PadButton::DpadRight, PadIntent::Right);
    b.Bind(PadButton::LeftShoulder, PadIntent::PageUp);
    b.Bind(PadButton::RightShoulder, PadIntent::PageDown);
    b.Bind(PadButton::A, PadIntent::Play);
    b.Bind(PadButton::B, PadIntent::Parent);
    b.Bind(PadButton::X, PadIntent::Favourite);
    b.Bind(PadButton::Y, PadIntent::CycleView);
    b.Bind(PadButton::Start, PadIntent::Menu);
    b.Bind(PadButton::Back, PadIntent::NextLetter);
    return b;
}

std::optional<PadBindings> PadBindings::Parse(std::string_view bytes) {
    PadBindings parsed;
    bool damaged = false;
    // A leading UTF-8 byte order mark is dropped first, so the first line's button name still
    // matches.
    ForEachLine(SkipUtf8Bom(bytes), [&](std::string_view line) {
        line = TrimSpaces(line);
        if (line.empty() || line.front() == '#') return;
        const std::size_t tab = line.find('\t');
        const auto button = ButtonNamed(TrimSpaces(line.substr(0, tab)));
        // A line with no tab has no intent, so it counts as damaged even when the button name is
        // known.
        const auto intent = tab == std::string_view::npos
                                ? std::nullopt : IntentNamed(TrimSpaces(line.substr(tab + 1)));
        // One bad line rejects the whole file; a control named twice keeps its last line, since
        // Bind overwrites.
        if (!button || !intent) damaged = true;
        else parsed.Bind(*button, *intent);
    });
    if (damaged) return std::nullopt;
    return parsed;
}

std::string PadBindings::Text() const {
    // The header starts with "#", so Parse skips it on reading; lines end in CR LF.
    std::string text = "# Quorvane controller bindings: control<TAB>intent\r\n";
    for (int i = 0; i < kPadButtonCount; ++i) {
        const auto button = static_cast<PadButton>(i);
        // Controls bound to nothing get no line and so stay unbound when the file is read.
        if (const auto intent = IntentOf(button)) {
            text.append(ButtonName(button)).append("\t").append(IntentName(*intent)).append("\r\n");
        }
    }
    return text;
}

PadBindingsLoad ReadPadBindings(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a file known to be missing counts as no problem; if the existence check itself fails,
    // the code goes on to read the file and reports any failure there.
    if (!std::filesystem::exists(file, ec) && !ec) return {PadBindings::Defaults(), ""};
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return {PadBindings::Defaults(), "cannot be read"};
    std::optional<PadBindings> parsed = PadBindings::Parse(*bytes);
    if (!parsed) return {PadBindings::Defaults(), "has lines that name no control or intent"};
    return {*parsed, ""};
}

std::string WritePadBindings(const std::filesystem::path& file, const PadBindings& bindings) {
    // Returns the error text from WriteFileAtomically.
    return WriteFileAtomically(file, bindings.Text());
}

}  // namespace qv
