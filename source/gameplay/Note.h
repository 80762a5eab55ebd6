#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"

// One arrow, or one piece of a held trail, scrolling towards the strum line. The play state places
// it on screen every frame; the note keeps its own hit-window flags.
class Note : public flx::Sprite {
public:
    // Lane spacing in pixels (the arrow art at 0.7 scale).
    static constexpr double swagWidth = 160 * 0.7;

    // One strike arrow of the normal style for lane 0-3 at (swagWidth * lane, y): its colours, its
    // static, pressed and confirm animations, at 0.7 scale, fixed on screen. Play and the judgement
    // layout screen both build their strum rows from it.
    static std::shared_ptr<flx::Sprite> makeStrumArrow(int lane, double y);
    static constexpr int PURP_NOTE = 0;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int RED_NOTE = 3;

    double strumTime = 0;  // ms
    bool mustPress = false;
    int noteData = 0;  // 0 left, 1 down, 2 up, 3 right
    bool canBeHit = false;
    // The window passed without a hit; never cleared again.
    bool tooLate = false;
    bool wasGoodHit = false;
    double sustainLength = 0;  // ms
    bool isSustainNote = false;
    double noteScore = 1;
    std::string rating = "shit";

    // Builds the arrow in the style of the current stage. A held piece turns the piece before it
    // into a stretched middle piece; built without a previous note it counts as its own.
    Note(double strumTime, int noteData, const std::shared_ptr<Note>& prevNote = nullptr, bool sustainNote = false);

    // The previous note of the chain; nullptr when the note is its own (or the previous one is gone).
    // Held weakly: a song's chain runs through thousands of notes.
    std::shared_ptr<Note> previousNote() const { return prevNote_.lock(); }

    // Whether a note of this time can be hit at this song position: from half the safe zone before
    // it to a whole safe zone after it, both ends excluded.
    static bool inHitWindow(double strumTime, double songPosition, double safeZoneOffset);

    void update(double elapsed) override;

private:
    void loadPixelStyle();
    void loadDefaultStyle();
    void becomeHeldPiece(Note& previous);
    // Plays the lane's animation of this kind ("Scroll", "holdend", "hold"); nothing for a lane
    // outside 0..3.
    void playLane(const char* kind);

    std::weak_ptr<Note> prevNote_;
};
