#pragma once

namespace qv {

// Marks the calling thread as background work: work that reads ahead for the window gives
// way to the window's own thread when both want a core. Nothing happens where the system
// cannot do this.
void RunThisThreadInBackground();

}  // namespace qv
