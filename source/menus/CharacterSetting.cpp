/*
 * Copies the given offset, scale and mirroring unchanged into the public fields.
 */
#include "menus/CharacterSetting.h"

CharacterSetting::CharacterSetting(int offsetX, int offsetY, double drawScale, bool mirrored)
    : x(offsetX), y(offsetY), scale(drawScale), flipped(mirrored) {}
