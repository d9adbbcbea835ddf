/*
 * Edits an Options object in place. Location and voice text go through two pending fields, and an
 * edit is written back only when another entry is selected or CommitPending runs. Every other
 * setter writes at once. changed_ records any write. Each pending field keeps an index into its
 * table, LocationEntries or VoiceTextEntries, and that index picks the setting to read and store.
 */
#include "app/OptionsEditor.h"

#include <algorithm>

namespace qv {

void PendingField::Show(std::size_t entry, std::string text) {
    entry_ = entry;
    text_ = std::move(text);
    // Clearing the edited flag means that just showing a value never causes a store.
    edited_ = false;
}

void PendingField::Edit(std::string text) {
    text_ = std::move(text);
    edited_ = true;
}

OptionsEditor::OptionsEditor(Options& options, HostConventions host)
    : options_(options), host_(host) {
    location_.Show(0, options_.*LocationEntries()[0].setting);
    voiceText_.Show(0, options_.*VoiceTextEntries()[0].setting);
}

void OptionsEditor::StorePendingLocation() {
    // Only an edited field is stored; MarkStored makes a second call do nothing.
    if (!location_.Edited()) return;
    StoreLocation(options_, LocationEntries()[location_.Entry()], location_.Text(), host_);
    location_.MarkStored();
    changed_ = true;
}

void OptionsEditor::StorePendingVoiceText() {
    if (!voiceText_.Edited()) return;
    options_.*VoiceTextEntries()[voiceText_.Entry()].setting = voiceText_.Text();
    voiceText_.MarkStored();
    changed_ = true;
}

void OptionsEditor::SelectLocation(std::size_t entry) {
    // Storing first keeps the typed text from being overwritten by the Show below.
    StorePendingLocation();
    // An index past the end picks the last entry, for example 9 in a table of 5 gives 4; this
    // assumes the table is not empty.
    entry = std::min(entry, LocationEntries().size() - 1);
    location_.Show(entry, options_.*LocationEntries()[entry].setting);
}

const LocationEntry& OptionsEditor::Location() const {
    return LocationEntries()[location_.Entry()];
}

BrowseRequest OptionsEditor::LocationBrowse() const {
    return BrowseRequestFor(Location(), location_.Text(), host_);
}

void OptionsEditor::ApplyBrowse(const std::string& chosen) {
    const BrowseOutcome outcome = BrowsedLocation(Location(), chosen, options_, host_);
    // The browsed text becomes a pending edit, stored later, while any executable name it yields
    // goes into MameExec at once.
    location_.Edit(outcome.field);
    if (!outcome.executable.empty()) {
        options_.MameExec = outcome.executable;
        changed_ = true;
    }
}

void OptionsEditor::SelectVoiceText(std::size_t entry) {
    StorePendingVoiceText();
    entry = std::min(entry, VoiceTextEntries().size() - 1);
    voiceText_.Show(entry, options_.*VoiceTextEntries()[entry].setting);
}

const TextEntry& OptionsEditor::VoiceText() const {
    return VoiceTextEntries()[voiceText_.Entry()];
}

void OptionsEditor::SetFlag(bool Options::*setting, bool value) {
    options_.*setting = value;
    changed_ = true;
}

void OptionsEditor::SetText(std::string Options::*setting, std::string value) {
    options_.*setting = std::move(value);
    changed_ = true;
}

void OptionsEditor::SetVolumePosition(int position) {
    // Slider positions 0..32 map to Volume -32..0; for example 20 gives -12, and 40 is clamped to
    // 32, giving 0.
    options_.Volume = static_cast<std::int16_t>(std::clamp(position, 0, 32) - 32);
    changed_ = true;
}

void OptionsEditor::SetVoice(int voice) {
    options_.Voice = static_cast<std::int16_t>(voice);
    changed_ = true;
}

void OptionsEditor::CommitPending() {
    // Both pending fields are written, the location first.
    StorePendingLocation();
    StorePendingVoiceText();
}

}  // namespace qv
