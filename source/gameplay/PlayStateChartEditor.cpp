#include "gameplay/PlayState.h"

#include "editor/ChartingState.h"
#include "engine/G.h"

// Key SEVEN during play: the chart editor opens on this chart at once.
void PlayState::openChartEditor() {
    sendPresence(Presence::Editor);
    flx::G::switchState(flx::makeState<ChartingState>());
}
