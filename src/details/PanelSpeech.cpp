/*
 * Turns a clicked panel label into the text to speak, reading only the given DetailsState; the
 * title is taken from the tooltip, which holds the full title, not from the shortened caption with
 * doubled ampersands.
 */
#include "details/PanelSpeech.h"

#include "launch/GameLog.h"
#include "voice/MakeSpeakable.h"

namespace qv {

std::string SpokenLabelText(PanelLabel label, const DetailsState& state) {
    switch (label) {
        case PanelLabel::Title: return MakeSpeakable(state.titleTooltip);
        case PanelLabel::Maker: return MakeSpeakable(state.maker.text);
        case PanelLabel::Category: return state.category.text;
        case PanelLabel::Archive: return state.archive.text;
        case PanelLabel::Plays: return state.plays.text;
        case PanelLabel::Roms: return state.roms.text;
        case PanelLabel::FrameRate: return SpokenFrameRate(state.frameRate.text);
    }
    // Reached only for a value outside the enumeration, which says nothing.
    return {};
}

}  // namespace qv
