/*
 * Fills the two moves from an atlas prefix and can refill them from another under the same names,
 * so the inherited dance() works unchanged.
 */
#include "gameplay/BackgroundGirls.h"

#include "shell/CoolUtil.h"
#include "shell/Paths.h"

BackgroundGirls::BackgroundGirls(double x, double y) : AlternatingDancer(x, y) {
    setFrames(Paths::getSparrowAtlas("weeb/bgFreaks"));
    addMoves("BG girls group");
    animation.play("danceLeft");
}

// The left move has 14 frames (0-13), the right one 15 (15-29).
void BackgroundGirls::addMoves(const std::string& prefix) {
    animation.addByIndices("danceLeft", prefix, CoolUtil::numberArray(14), "", 24, false);
    animation.addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
}

void BackgroundGirls::getScared() {
    addMoves("BG fangirls dissuaded");
    // Follows addMoves so that the move it starts uses the new frames.
    dance();
}
