/*
 * Splits one atlas animation into two moves, frames 0-14 for the left and 15-29 for the right,
 * which the inherited dance() alternates.
 */
#include "gameplay/BackgroundDancer.h"

#include "shell/CoolUtil.h"
#include "shell/Paths.h"

BackgroundDancer::BackgroundDancer(double x, double y) : AlternatingDancer(x, y) {
    setFrames(Paths::getSparrowAtlas("limo/limoDancer"));
    animation.addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15), "", 24, false);
    animation.addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24, false);
    animation.play("danceLeft");
    antialiasing = true;
}
