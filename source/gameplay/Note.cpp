/*
 * Dresses a note for its stage, places it in its lane, joins held pieces into a trail and tracks
 * whether the note can still be hit. The constructor loads the style before it plays anything,
 * since the animations and the width come from it. Three shared styles let one note load the art
 * and later ones reuse it. Each frame, update compares the strum time with the song position and
 * sets the hit flags.
 */
#include "gameplay/Note.h"

#include <array>

#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/system/Json.h"
#include "gameplay/Conductor.h"
#include "gameplay/NoteStyle.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"

namespace {

// Indexed by lane, and the first part of the animation names: lane 2 with the kind Scroll plays
// greenScroll.
const std::array<const char*, 4> kColours = {"purple", "blue", "green", "red"};

bool pixelStage() { return PlayState::curStage == "school" || PlayState::curStage == "schoolEvil"; }

// The styles' frames and lane animations, shared by a song's notes.
NoteStyle atlasStyle, pixelHeadStyle, pixelPieceStyle;

} // namespace

Note::Note(double strumTime, int noteData, const std::shared_ptr<Note>& prevNote, bool sustainNote)
    : isSustainNote(sustainNote), prevNote_(prevNote) {
    x += 50;
    y -= 2000;  // far above the screen until the play state places it
    this->strumTime = strumTime;
    this->noteData = noteData;

    if (pixelStage()) loadPixelStyle();
    else loadDefaultStyle();

    if (noteData >= 0 && noteData < 4) x += swagWidth * noteData;
    // A held piece shows its trail's end from the start: its arrow would be replaced unseen.
    if (!sustainNote) playLane("Scroll");

    if (flx::Json::getBool(flx::G::save.data(), "downscroll") && sustainNote) flipY = true;

    if (isSustainNote) {
        setAlpha(0.6);
        // Uses the width from before the end piece is played. The hitbox must be refreshed before
        // the subtraction below, or the two halves would cancel out.
        x += width / 2;
        playLane("holdend");
        updateHitbox();
        x -= width / 2;  // the narrower end piece sits centred under the head
        if (PlayState::curStage.starts_with("school")) x += 30;
        // Without a previous note the piece is its own, so it turns itself into a stretched middle
        // piece. After a head, which is no held piece, it stays an end cap.
        Note& previous = prevNote ? *prevNote : *this;
        if (previous.isSustainNote) becomeHeldPiece(previous);
    }
}

void Note::loadPixelStyle() {
    if (isSustainNote) {
        if (!pixelPieceStyle.dress(*this)) {
            loadGraphic(Paths::image("weeb/pixelUI/arrowEnds"), true, 7, 6);
            for (int lane = 0; lane < 4; ++lane) {
                // Cells 0 to 3 are the middle pieces and 4 to 7 the end caps, both in lane order.
                animation.add(std::string(kColours[lane]) + "holdend", {lane + 4});
                animation.add(std::string(kColours[lane]) + "hold", {lane});
            }
            pixelPieceStyle.keep(*this);
        }
    } else if (!pixelHeadStyle.dress(*this)) {
        loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
        for (int lane = 0; lane < 4; ++lane) animation.add(std::string(kColours[lane]) + "Scroll", {lane + 4});
        pixelHeadStyle.keep(*this);
    }
    setGraphicSize(flx::truncInt(width * PlayState::daPixelZoom));
    updateHitbox();
}

void Note::loadDefaultStyle() {
    if (!atlasStyle.dress(*this)) {
        setFrames(Paths::getSparrowAtlas("NOTE_assets"));
        for (int lane = 0; lane < 4; ++lane) {
            const std::string colour = kColours[lane];
            // The trailing 0 matches the arrow's numbered frames but not the hold pieces, whose
            // names go on with a space.
            animation.addByPrefix(colour + "Scroll", colour + "0");
            animation.addByPrefix(colour + "hold", colour + " hold piece");
            // The art names the purple end piece this way.
            animation.addByPrefix(colour + "holdend", lane == 0 ? "pruple end hold" : colour + " hold end");
        }
        atlasStyle.keep(*this);
    }
    setGraphicSize(flx::truncInt(width * 0.7));
    updateHitbox();
    antialiasing = true;
}

void Note::becomeHeldPiece(Note& previous) {
    previous.playLane("hold");
    // Multiplies the scale the style already set, so each call stretches further. With stepCrochet
    // 100 and speed 2 the factor is 1 * 1.8 * 2 = 3.6.
    previous.scale.y *= Conductor::stepCrochet / 100 * 1.8 * PlayState::noteSpeed();
    previous.updateHitbox();
}

void Note::playLane(const char* kind) {
    if (noteData < 0 || noteData >= 4) return;
    animation.play(std::string(kColours[noteData]) + kind);
}

bool Note::inHitWindow(double strumTime, double songPosition, double safeZoneOffset) {
    // With a strum time of 1000 and a safe zone of 160, the song position must lie between 920 and
    // 1160.
    return strumTime > songPosition - safeZoneOffset && strumTime < songPosition + 0.5 * safeZoneOffset;
}

void Note::update(double elapsed) {
    flx::Sprite::update(elapsed);

    const double position = Conductor::songPosition;
    if (mustPress) {
        canBeHit = inHitWindow(strumTime, position, Conductor::safeZoneOffset);
        // Late begins strictly beyond the safe zone, and a note already marked as hit is passed
        // over.
        if (strumTime < position - Conductor::safeZoneOffset && !wasGoodHit) tooLate = true;
    } else {
        // A note that is not the player's cannot be hit; it counts as hit once its time comes.
        canBeHit = false;
        if (position >= strumTime) wasGoodHit = true;
    }
    if (tooLate && alpha() > 0.3) setAlpha(0.3);
}

// The lane indexes both name tables unchecked, so it must be 0 to 3.
std::shared_ptr<flx::Sprite> Note::makeStrumArrow(int lane, double y) {
    static const char* const staticPrefix[] = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};
    static const char* const laneName[] = {"left", "down", "up", "right"};
    auto arrow = std::make_shared<flx::Sprite>(0, y);
    arrow->setFrames(Paths::getSparrowAtlas("NOTE_assets", "shared"));
    arrow->animation.addByPrefix("green", "arrowUP");
    arrow->animation.addByPrefix("blue", "arrowDOWN");
    arrow->animation.addByPrefix("purple", "arrowLEFT");
    arrow->animation.addByPrefix("red", "arrowRIGHT");
    arrow->antialiasing = true;
    arrow->setGraphicSize(flx::truncInt(arrow->width * 0.7));

    arrow->x += swagWidth * lane;
    const std::string name = laneName[lane];
    arrow->animation.addByPrefix("static", staticPrefix[lane]);
    arrow->animation.addByPrefix("pressed", name + " press", 24, false);
    arrow->animation.addByPrefix("confirm", name + " confirm", 24, false);

    // Has to follow the scaling, so that the hitbox takes the size of the shrunk arrow.
    arrow->updateHitbox();
    arrow->scrollFactor = {0, 0};
    return arrow;
}
