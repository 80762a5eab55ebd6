#pragma once

#include <string>

#include "gameplay/Character.h"

// The player's singer: always built as the player. Holds its sing pose until judging sends it back,
// settles a miss pose into the idle and turns the first death frames into the death loop.
class Boyfriend : public Character {
public:
    explicit Boyfriend(double x = 0, double y = 0, const std::string& character = "bf");

    // Set when the player dies: judging then ignores presses and misses.
    bool stunned = false;

    void update(double elapsed) override;
};
