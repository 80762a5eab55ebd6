/*
 * Flips danceDir first, then plays the side it now names.
 */
#include "gameplay/AlternatingDancer.h"

void AlternatingDancer::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
