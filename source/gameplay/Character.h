#pragma once

#include <map>
#include <string>

#include "engine/core/Point.h"
#include "engine/graphics/Sprite.h"

// A singer or dancer on the stage, built by its key from the character table: atlas, animations
// with their draw offsets, and the character's own rules for dancing and holding a sing pose.
// A key outside the table gives a character with no frames: it draws nothing and every animation
// call on it does nothing.
class Character : public flx::Sprite {
public:
    explicit Character(double x = 0, double y = 0, const std::string& character = "bf", bool isPlayer = false);

    // Draw offset per animation name.
    std::map<std::string, flx::Point> animOffsets;
    // Holds the character still: dance() does nothing and the player's rules are skipped.
    bool debugMode = false;
    // The player's side: mirrored, and (unless the key starts with "bf") left and right sing
    // frames exchanged.
    bool isPlayer = false;
    std::string curCharacter = "bf";
    // Seconds the current sing pose has been held.
    double holdTimer = 0;
    // Left/right toggle of the dancers.
    bool danced = false;

    // Plays an animation and applies its offset ((0, 0) without one). An unknown name does nothing.
    void playAnim(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    // Stores the draw offset of an animation, replacing an earlier one.
    void addOffset(const std::string& name, double x = 0, double y = 0);
    // The idle move of the character's key, on beats and during the count-in.
    void dance();
    // The picture of a character key's atlas ("" for a key outside the table).
    static std::string atlasImage(const std::string& character);

    void update(double elapsed) override;

protected:
    // The current animation's name; empty when none plays.
    std::string currentAnim() const { return animation.name(); }
    // Whether the current animation is `name` and has played to its end.
    bool finishedAnim(const std::string& name) const;

private:
    void applyTableRow();
    void mirrorForPlayer();
    void swapFrames(const std::string& a, const std::string& b);
    // A dancer's toggle between "danceLeft" and "danceRight".
    void danceSideToSide();
};
