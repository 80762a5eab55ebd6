// The chart editor's tab panel: the Song, Section and Note tabs, their widgets and getEvent.

#include "editor/ChartingState.h"
#include "gameplay/Song.h"

void ChartingState::addTabMenu() {}

void ChartingState::addSongUI() {}

void ChartingState::addSectionUI() {}

void ChartingState::addNoteUI() {}

void ChartingState::updateSectionUI() { updateHeads(); }

void ChartingState::updateNoteUI() {}

void ChartingState::getEvent(const std::string& name, flx::Basic* sender, const std::any& data,
                             const std::vector<std::any>& params) {
    MusicBeatState::getEvent(name, sender, data, params);
}

int ChartingState::selectedTab() const { return -1; }

void ChartingState::selectTab(int index) { (void)index; }

bool ChartingState::titleHasFocus() const { return false; }

std::string ChartingState::titleText() const { return Song::stringOf(*_song, "song"); }

bool ChartingState::mustHitChecked() const { return Song::boolOf(currentSection(), "mustHitSection"); }

void ChartingState::showWritingNotes(bool on) { (void)on; }
