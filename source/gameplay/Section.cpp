/*
 * Tells whether a chart lane is the player's, from a flag given directly or read from a section.
 */
#include "gameplay/Section.h"

#include "gameplay/Song.h"

Section::Section(int lengthInSteps) : lengthInSteps(lengthInSteps) {}

bool Section::isPlayerLane(bool mustHitSection, int lane) { return (lane > 3) != mustHitSection; }

bool Section::isPlayerLane(const nlohmann::json& section, int lane) {
    return isPlayerLane(Song::boolOf(section, "mustHitSection"), lane);
}
