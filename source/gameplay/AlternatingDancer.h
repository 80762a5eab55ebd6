#pragma once

#include "engine/graphics/Sprite.h"

// A background extra that steps to one side and then the other: "danceLeft" and "danceRight".
class AlternatingDancer : public flx::Sprite {
public:
    using flx::Sprite::Sprite;

    // The side of the last move: true after a move to the right.
    bool danceDir = false;

    // The next move, restarted from its first frame even when it is already playing; an owner
    // calls it on every beat.
    void dance();
};
