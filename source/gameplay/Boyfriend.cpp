#include "gameplay/Boyfriend.h"

Boyfriend::Boyfriend(double x, double y, const std::string& character) : Character(x, y, character, true) {}

void Boyfriend::update(double elapsed) {
    if (!debugMode) {
        if (currentAnim().starts_with("sing")) holdTimer += elapsed;
        else holdTimer = 0;
        // A miss pose settles into the later frames of the idle.
        if (currentAnim().ends_with("miss") && animation.finished()) playAnim("idle", true, false, 10);
        if (finishedAnim("firstDeath")) playAnim("deathLoop");
    }
    Character::update(elapsed);
}
