/*
 * Formats a tempo change as one line of text, each value after its field name.
 */
#include "gameplay/TempoChange.h"

#include "engine/core/Numbers.h"

std::string TempoChange::toText() const {
    return "{stepTime: " + std::to_string(stepTime) + ", songTime: " + flx::toText(songTime) +
           ", bpm: " + std::to_string(bpm) + "}";
}
