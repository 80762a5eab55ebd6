#include "gameplay/PlayState.h"

#include "engine/game/SubState.h"

void PlayState::update(double elapsed) { MusicBeatState::update(elapsed); }

void PlayState::stepHit() { MusicBeatState::stepHit(); }

void PlayState::beatHit() { MusicBeatState::beatHit(); }

void PlayState::openSubState(std::shared_ptr<flx::SubState> subState) {
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() { MusicBeatState::closeSubState(); }
