#include "gameplay/PlayState.h"

// Input judging and scoring. Until judging is in place, presses are not read and notes score nothing.

void PlayState::keyShit() {}

void PlayState::goodNoteHit(const std::shared_ptr<Note>&, bool) {}

void PlayState::noteMiss(int, const std::shared_ptr<Note>&) {}

std::string PlayState::generateRanking() { return ""; }
