#pragma once

// Where a story-menu character stands and how large it is drawn: an offset, a scale and whether its
// pictures face the other way.
class CharacterSetting {
public:
    int x = 0;
    int y = 0;
    double scale = 1;
    bool flipped = false;

    CharacterSetting() = default;
    CharacterSetting(int x, int y, double scale = 1, bool flipped = false);
};
