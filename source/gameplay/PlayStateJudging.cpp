#include "gameplay/PlayState.h"

#include <algorithm>

#include "gameplay/Ranking.h"

// Input judging and scoring. Until judging is in place, presses are not read and notes score nothing.

void PlayState::keyShit() {}

void PlayState::goodNoteHit(const std::shared_ptr<Note>&, bool) {}

void PlayState::noteMiss(int, const std::shared_ptr<Note>&) {}

void PlayState::loadJudgingAssets() {}

void PlayState::updateAccuracy() {
    // Judged on the accuracy before this judgement.
    fc = misses == 0 && accuracy >= 96;
    ++totalPlayed;
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}

std::string PlayState::generateRanking() {
    return Ranking::text({.sicks = sicks, .goods = goods, .bads = bads, .shits = shits, .misses = misses}, accuracy);
}
