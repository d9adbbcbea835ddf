/*
 * Handles clicks on the details panel's switches and its rating, changing the DetailsState in
 * place and, when editing is allowed, the selected game's record. Click picks the path by switch:
 * Working, Mouse and Hidden go through ClickGuarded, which needs Editable (a selected key,
 * Options::Edit and an existing record); Cheats and Artwork first check for a file or the artwork
 * mark; Joystick and Sound also write the matching option; Priority and Window only flip. Every
 * change goes through Flip, which sets the image, label and colour and returns the text to speak.
 * The working switch also repaints the selected tree node and sets the play image.
 */
#include "details/PanelSwitches.h"

#include "app/TextFile.h"
#include "catalogue/NodeLook.h"

namespace qv {

namespace {

// A game whose working switch was clicked looks as an own present game that works or not; it
// is drawn black, not in its screenshot's colour, until the tree is built again.
NodeLook SwitchedLook(bool working) {
    return LookOf(GameListing::Own, {true, true, working, true});
}

struct SwitchTexts {
    const char* onLabel;
    const char* offLabel;
    const char* spokenOn;
    const char* spokenOff;
};

// The fields are, in order: label when on, label when off, spoken when on, spoken when off.
// Priority and Window keep one label either way and have no spoken text, so only their colour
// tells the state.
SwitchTexts TextsOf(PanelSwitch which) {
    switch (which) {
        case PanelSwitch::Working: return {"Working", "Not Working", "Working", "Not Working"};
        case PanelSwitch::Mouse: return {"Mouse On", "Mouse Off", "Mouse enabled", "Mouse disabled"};
        case PanelSwitch::Hidden: return {"Hidden", "Not Hidden", "Hidden", "Not hidden"};
        case PanelSwitch::Cheats:
            return {"Cheats On", "Cheats Off", "Cheats enabled", "Cheats disabled"};
        case PanelSwitch::Joystick:
            return {"Joystick On", "Joystick Off", "Joystick enabled", "Joystick disabled"};
        case PanelSwitch::Sound: return {"Sound On", "Sound Off", "Sound enabled", "Sound disabled"};
        case PanelSwitch::Artwork:
            return {"Use Artwork", "No Artwork", "Artwork Enabled", "Artwork disabled"};
        case PanelSwitch::Priority: return {"High Priority", "High Priority", "", ""};
        case PanelSwitch::Window: return {"Windowed", "Windowed", "", ""};
    }
    // Reached only for a value outside the enumeration.
    return {"", "", "", ""};
}

// Shows the other image, sets the label and returns what is said about the new state.
std::string Flip(SwitchView& view, PanelSwitch which, bool on) {
    const SwitchTexts texts = TextsOf(which);
    view.on = on;
    view.label.text = on ? texts.onLabel : texts.offLabel;
    // For example, Mouse turned on shows "Mouse On" in green and returns "Mouse enabled"; turned
    // off, "Mouse Off" in red and "Mouse disabled".
    view.label.colour = on ? colours::Green : colours::Red;
    return on ? texts.spokenOn : texts.spokenOff;
}

// The record's flags are bits: set, not referred to.
void SetRecordFlag(GameItem& game, PanelSwitch which, bool on) {
    // Any switch other than Mouse and Hidden writes Working; only ClickGuarded calls this, and
    // only with these three.
    if (which == PanelSwitch::Mouse)
        game.Mouse = on;
    else if (which == PanelSwitch::Hidden)
        game.Hidden = on;
    else
        game.Working = on;
}

// Any id outside 0..Count()-1 is refused, so the tree is only touched for a node it holds.
bool ValidNode(const GameTree& tree, NodeId node) { return node >= 0 && node < tree.Count(); }

}  // namespace

SwitchView& SwitchOf(DetailsState& state, PanelSwitch which) {
    switch (which) {
        case PanelSwitch::Working: return state.working;
        case PanelSwitch::Mouse: return state.mouse;
        case PanelSwitch::Hidden: return state.hidden;
        case PanelSwitch::Cheats: return state.cheats;
        case PanelSwitch::Joystick: return state.joystick;
        case PanelSwitch::Sound: return state.sound;
        case PanelSwitch::Artwork: return state.artwork;
        case PanelSwitch::Priority: return state.priority;
        case PanelSwitch::Window: return state.window;
    }
    // Reached only for a value outside the enumeration.
    return state.working;
}

const SwitchView& SwitchOf(const DetailsState& state, PanelSwitch which) {
    // Reuses the non-const overload, which only picks a member and writes nothing.
    return SwitchOf(const_cast<DetailsState&>(state), which);
}

void HoverPlay(DetailsState& state) {
    // A Disabled image stays as it is, and a game shown as not working never lights the button.
    if (state.play == PlayImage::Normal && state.working.on) state.play = PlayImage::Active;
}

void RestorePlay(DetailsState& state) {
    if (state.play == PlayImage::Active) state.play = PlayImage::Normal;
}

PanelSwitches::PanelSwitches(DetailsState& state, KeyedCollection& records, Options& options)
    : state_(state), records_(records), options_(options) {}

// An empty key means no game is shown, so there is no record to change.
bool PanelSwitches::Editable() const {
    // A ROM-server game has a key but no record: there is nothing to store the change in.
    return !state_.selectedGameKey.empty() && options_.Edit &&
           records_.exists(state_.selectedGameKey);
}

SwitchResult PanelSwitches::Click(PanelSwitch which, GameTree& tree, NodeId selectedNode) {
    SwitchView& view = SwitchOf(state_, which);
    switch (which) {
        case PanelSwitch::Working:
        case PanelSwitch::Mouse:
        case PanelSwitch::Hidden:
            return ClickGuarded(which, tree, selectedNode);
        case PanelSwitch::Cheats:
            return ClickCheats();
        case PanelSwitch::Artwork:
            return ClickArtwork();
        case PanelSwitch::Joystick:
            // view.on is read before Flip changes it, so the option and the shown switch receive
            // the same new value.
            options_.Joystick = !view.on;
            return {Flip(view, which, !view.on)};
        case PanelSwitch::Sound:
            options_.Sound = !view.on;
            return {Flip(view, which, !view.on)};
        case PanelSwitch::Priority:
        case PanelSwitch::Window:
            // Flip returns an empty text for these two switches, so nothing is said.
            Flip(view, which, !view.on);
            return {};
    }
    return {};
}

// Toggles Working, Mouse or Hidden in both the record and the view, or, when editing is not
// allowed, only says the current state.
SwitchResult PanelSwitches::ClickGuarded(PanelSwitch which, GameTree& tree, NodeId node) {
    SwitchView& view = SwitchOf(state_, which);
    const SwitchTexts texts = TextsOf(which);
    const bool working = which == PanelSwitch::Working;
    const bool nodeOk = ValidNode(tree, node);
    SwitchResult result;

    if (!Editable()) {
        // Only the current state is said; the working switch's exact lower-case refusal.
        if (!view.on) {
            result.spoken = working ? "Not working" : texts.spokenOff;
        } else {
            result.spoken = texts.spokenOn;
            if (working && nodeOk) {
                // Only the node's image is set here, not its full look, and neither the record nor
                // the view changes.
                tree.SetImage(node, SwitchedLook(true).image);
                result.nodeChanged = true;
            }
        }
        return result;
    }

    // Editable has just checked that the record exists, so the lookup is not empty.
    GameItem& game = *records_.Item(state_.selectedGameKey);
    if (!view.on) {
        // A game whose archive is not present cannot be marked working; the record, the view and
        // the tree stay unchanged.
        if (working && !game.Present) return {"Cannot find ROM file!"};
        SetRecordFlag(game, which, true);
        result.spoken = Flip(view, which, true);
        if (working) {
            if (nodeOk) {
                ApplyLook(tree, node, SwitchedLook(true));
                result.nodeChanged = true;
            }
            // HoverPlay lights the button only from Normal, so a working game can be hovered
            // again.
            state_.play = PlayImage::Normal;
        }
    } else {
        SetRecordFlag(game, which, false);
        result.spoken = Flip(view, which, false);
        if (working) {
            if (nodeOk) {
                ApplyLook(tree, node, SwitchedLook(false));
                result.nodeChanged = true;
            }
            // Disabled is never changed by HoverPlay or RestorePlay, so the button stays dark
            // until a later click on the working switch sets it back to Normal.
            state_.play = PlayImage::Disabled;
        }
    }
    return result;
}

SwitchResult PanelSwitches::ClickCheats() {
    SwitchView& view = state_.cheats;
    if (!view.on) {
        // Only switching on is checked; switching cheats off is always allowed.
        if (options_.CheatsFile.empty()) return {"No cheats file identified."};
        if (!FileExists(options_.CheatsFile)) return {"Cannot find cheats file."};
    }
    return {Flip(view, PanelSwitch::Cheats, !view.on)};
}

SwitchResult PanelSwitches::ClickArtwork() {
    SwitchView& view = state_.artwork;
    // The mark is only ever set, so after one game with artwork has been found, any later game may
    // switch artwork on.
    if (!view.on && !state_.artworkMark) return {"Can not find artwork"};
    return {Flip(view, PanelSwitch::Artwork, !view.on)};
}

std::string PanelSwitches::ClickRating() { return StepRating(1); }

std::string PanelSwitches::StepRating(int delta) {
    const bool editable = Editable();
    // The double modulo keeps the result in 0..5 for a negative delta: rating 0 with delta -1
    // gives -1 % 6 = -1, then (-1 + 6) % 6 = 5; rating 5 with delta 1 gives 6 % 6 = 0.
    if (editable) state_.rating = ((state_.rating + delta) % 6 + 6) % 6;
    // A rating outside 0..5, which can only remain when nothing was edited, is spoken and stored
    // as 0 stars.
    const int stars = state_.rating >= 0 && state_.rating <= 5 ? state_.rating : 0;
    // Stored as that many asterisks, for example 3 as "***"; 0 stores an empty string.
    if (editable) records_.Item(state_.selectedGameKey)->Rating = std::string(stars, '*');
    // The text is returned even when nothing was edited, so the current rating is still spoken.
    return options_.RateText(stars);
}

}  // namespace qv
