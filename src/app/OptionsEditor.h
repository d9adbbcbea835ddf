#pragma once
#include <cstddef>
#include <string>

#include "app/HostConventions.h"
#include "app/Options.h"
#include "app/OptionsEntries.h"

namespace qv {

// One text field that shows the setting of the selected list entry. An edit is stored into
// the entry the field was showing when another entry is selected, and also when the dialog is
// saved or closed (CommitPending), so a typed value is never dropped silently.
class PendingField {
public:
    void Show(std::size_t entry, std::string text);
    void Edit(std::string text);

    std::size_t Entry() const { return entry_; }
    const std::string& Text() const { return text_; }
    bool Edited() const { return edited_; }
    void MarkStored() { edited_ = false; }

private:
    std::size_t entry_ = 0;
    std::string text_;
    bool edited_ = false;
};

// The options dialog's rules, on the live settings: the two lists with their fields, the
// browse results and the changed flag that enables "&Save Options" and makes "&Close" ask.
class OptionsEditor {
public:
    OptionsEditor(Options& options, HostConventions host);

    Options& Settings() { return options_; }
    const HostConventions& Host() const { return host_; }

    // File locations.
    void SelectLocation(std::size_t entry);
    const LocationEntry& Location() const;
    const PendingField& LocationField() const { return location_; }
    void EditLocation(std::string text) { location_.Edit(std::move(text)); }
    BrowseRequest LocationBrowse() const;
    // The chosen path goes into the field (as an edit); "MAME Path" also sets MameExec.
    void ApplyBrowse(const std::string& chosen);

    // Voice texts.
    void SelectVoiceText(std::size_t entry);
    const TextEntry& VoiceText() const;
    const PendingField& VoiceTextField() const { return voiceText_; }
    void EditVoiceText(std::string text) { voiceText_.Edit(std::move(text)); }

    // Controls that change a setting at once.
    void SetFlag(bool Options::*setting, bool value);
    void SetText(std::string Options::*setting, std::string value);
    // Slider position 0..32 is Volume + 32.
    void SetVolumePosition(int position);
    static int VolumePosition(const Options& options) { return options.Volume + 32; }
    void SetVoice(int voice);

    // Takes over what is still typed in either field ("&Save Options" and "&Close" call it).
    void CommitPending();
    bool Changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }

private:
    void StorePendingLocation();
    void StorePendingVoiceText();

    Options& options_;
    HostConventions host_;
    PendingField location_;
    PendingField voiceText_;
    bool changed_ = false;
};

}  // namespace qv
