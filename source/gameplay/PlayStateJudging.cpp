/*
 * Turns each frame's key states, live or replayed, into hits, misses, health, score and accuracy.
 * keyShit leads: it records or plays back keys, judges new presses, feeds held lanes to the hold
 * pieces, then settles the singer's pose and the strums. A scored note passes through goodNoteHit,
 * which adds its points to totalNotesHit, shows pop-ups for tap notes, removes the note and
 * refreshes the accuracy last. noteMiss feeds the same totals for missed notes. Lanes run 0 to 3
 * as left, down, up, right, and the LaneFlags arrays use that order.
 */
#include "gameplay/PlayState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "engine/system/Json.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/Conductor.h"
#include "gameplay/EtternaFunctions.h"
#include "gameplay/Note.h"
#include "gameplay/Ranking.h"
#include "gameplay/Rating.h"
#include "gameplay/Replay.h"
#include "shell/Paths.h"

// Input judging and scoring: presses and releases (or a replay's), hits, misses, the rating
// pop-ups and the accuracy they feed.

namespace {

const char* const kTraceFile = "source/PlayState";

// Indexed by lane, so the order must match the LaneFlags built in keyShit; noteMiss appends "miss"
// to the same names.
const std::array<const char*, 4> kSingPoses{"singLEFT", "singDOWN", "singUP", "singRIGHT"};
const std::array<const char*, 4> kRatings{"sick", "good", "bad", "shit"};
constexpr int kMissSounds = 3;

bool saveFlag(std::string_view key) { return flx::Json::getBool(flx::G::save.data(), key); }

// Etterna mode judges on the stricter curve.
double timeScale() { return saveFlag("etternaMode") ? 1 : 1.7; }

// Guards the lane tables: a negative lane in a chart stays negative after fmod, so a note's lane
// can lie outside 0 to 3.
bool isLane(int lane) { return lane >= 0 && lane < 4; }

bool anyOf(const PlayState::LaneFlags& flags) {
    return std::any_of(flags.begin(), flags.end(), [](bool on) { return on; });
}

int countOf(const PlayState::LaneFlags& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// The range test comes first, so an odd lane reads as not set instead of indexing past the array.
bool onLane(const PlayState::LaneFlags& flags, int lane) { return isLane(lane) && flags[static_cast<std::size_t>(lane)]; }

bool isPixelStage() { return PlayState::curStage.starts_with("school"); }

// The distance is absolute, so 40 ms early and 40 ms late earn the same rating.
void rate(Note& note) {
    note.rating = Rating::of(std::abs(note.strumTime - Conductor::songPosition), Conductor::safeZoneOffset);
}

// A tween of a sprite's alpha to 0.
std::shared_ptr<flx::Tween> fadeOut(const std::shared_ptr<flx::Sprite>& sprite, double delay,
                                    flx::TweenCallback onUpdate = {}, flx::TweenCallback onComplete = {}) {
    // The getter and setter hold only this raw pointer; they do not own the sprite.
    flx::Sprite* raw = sprite.get();
    return flx::Tween::tween(sprite,
                             {flx::TweenProperty([raw] { return raw->alpha(); }, [raw](double a) { raw->setAlpha(a); }, 0)},
                             0.2, {.startDelay = delay, .onUpdate = std::move(onUpdate), .onComplete = std::move(onComplete)});
}

} // namespace

// Splits the combo for the digit pictures. Only two-digit numbers are padded: 7 gives 7, 42 gives
// 0 4 2, 123 gives 1 2 3. A negative combo counts as 0, so a minus sign never reaches the digit
// conversion.
std::vector<int> PlayState::comboDigits(int combo) {
    std::vector<int> digits;
    for (char c : std::to_string(std::max(combo, 0))) digits.push_back(c - '0');
    if (digits.size() == 2) digits.insert(digits.begin(), 0);
    return digits;
}

std::vector<std::string> PlayState::judgingImages() {
    std::vector<std::string> images;
    for (const char* rating : kRatings) images.push_back(Paths::image(rating, "shared"));
    images.push_back(Paths::image("combo"));
    for (int digit = 0; digit <= 9; ++digit) images.push_back(Paths::image("num" + std::to_string(digit)));
    return images;
}

// The pictures come from judgingImages, whose names must stay in step with the ones the pop-ups
// load: the ratings, "combo" and "num0" to "num9".
void PlayState::loadJudgingAssets() {
    for (const std::string& image : judgingImages()) heldGraphics.push_back(flx::Graphic::fromAsset(image));
    // The timing and anchor texts' faces (the default font at their sizes).
    for (int size : {8, 20, 32}) flx::FontRegistry::open("", size);
    // Emptied first, so a second call does not list the sounds twice.
    missSounds.clear();
    for (int i = 1; i <= kMissSounds; ++i) {
        const std::string id = Paths::sound("missnote" + std::to_string(i));
        flx::SoundCache::preload(id);
        missSounds.push_back(flx::G::sound.load(id));
    }
}

// --- Reading the lanes ---

void PlayState::keyShit() {
    // Runs the whole input pass for one frame. The singer, the note group and the player's strums
    // are used below without further checks, so nothing is judged until all three exist.
    if (!boyfriend || !notes || !playerStrums) return;
    const Controls& c = controls();
    LaneFlags held{c.LEFT(), c.DOWN(), c.UP(), c.RIGHT()};
    LaneFlags pressed{c.LEFT_P(), c.DOWN_P(), c.UP_P(), c.RIGHT_P()};
    LaneFlags released{c.LEFT_R(), c.DOWN_R(), c.UP_R(), c.RIGHT_R()};

    if (!loadRep) {
        recordKeys(pressed, released);
    } else {
        // In a replay the live held keys are dropped; hold pieces then rely on the hold flags that
        // playBackKeys sets.
        held = {};
        playBackKeys(pressed, released);
    }

    // Judging goes before the last two steps: it resets the singer's hold timer, which
    // returnToIdle reads, and may set a strum to "confirm", which animateStrums must not replace
    // with "pressed".
    if (anyOf(pressed) && !boyfriend->stunned && generatedMusic) judgePresses(pressed);
    holdSustains(held);
    returnToIdle(held);
    animateStrums(pressed, released);
}

// Appends one event per lane, stamped with the song position, so two lanes pressed in the same
// frame become two events with equal times.
void PlayState::recordKeys(const LaneFlags& pressed, const LaneFlags& released) {
    if (!rep) return;
    // Recorded in the order up, right, down, left.
    static constexpr std::array<int, 4> kOrder{2, 3, 1, 0};
    for (int lane : kOrder) {
        if (pressed[lane]) rep->replay.keyPresses.push_back({ReplayKeyEvent::laneName(lane), Conductor::songPosition});
    }
    for (int lane : kOrder) {
        if (released[lane]) rep->replay.keyReleases.push_back({ReplayKeyEvent::laneName(lane), Conductor::songPosition});
    }
}

// Overwrites the live flags with the current recorded press and release. One event of each kind is
// looked at per frame, so at most one lane is pressed and one released.
void PlayState::playBackKeys(LaneFlags& pressed, LaneFlags& released) {
    if (!rep) return;
    const auto& presses = rep->replay.keyPresses;
    const auto& releases = rep->replay.keyReleases;
    const auto* press = flx::findAt(presses, repPresses);
    const auto* release = flx::findAt(releases, repReleases);
    // Once either list is used up, the player's own presses count and nothing is held.
    if (!press || !release) return;

    const double now = Conductor::songPosition;
    for (int lane = 0; lane < 4; ++lane) {
        // A press counts from 1 ms after its recorded time: one stamped 1000 is seen once the song
        // reaches 1001. An event without a time never fires.
        pressed[lane] = press->time && now >= *press->time + 1 && press->lane() == lane;
        released[lane] = release->time && now >= *release->time - 1 && release->lane() == lane;
    }
    // A lane counts as held unless its release is due in this frame, and a press in the same frame
    // outweighs that release.
    leftHold = pressed[0] || !released[0];
    downHold = pressed[1] || !released[1];
    upHold = pressed[2] || !released[2];
    rightHold = pressed[3] || !released[3];
}

// --- Presses ---

void PlayState::judgePresses(const LaneFlags& pressed) {
    // Steps on before judging, even if nothing can be hit. In a replay, nextPressNear therefore
    // compares notes with the press after the one that led here.
    ++repPresses;
    boyfriend->holdTimer = 0;

    std::vector<std::shared_ptr<Note>> candidates = hittableNotes();
    if (candidates.empty()) return; // a press with nothing to hit costs nothing
    // Earliest note first; the stable sort keeps notes with equal times in the group's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });
    const std::shared_ptr<Note> first = candidates.front();

    if (candidates.size() >= 2 && candidates[0]->strumTime == candidates[1]->strumTime) {
        // A chord: every pressed lane of it is hit, without the mash rule.
        for (const auto& note : candidates) {
            if (onLane(pressed, note->noteData)) goodNoteHit(note);
        }
    } else if (candidates.size() == 1 || candidates[0]->noteData == candidates[1]->noteData) {
        // With one note, or when the two earliest share a lane, only the earliest is judged, so a
        // single press cannot use up two quick notes on the same lane.
        judgeCandidate(pressed, first);
    } else {
        // The two earliest notes differ in lane and time, so each candidate is checked against its
        // own lane.
        for (const auto& note : candidates) judgeCandidate(pressed, note);
    }
    // goodNoteHit returns early for a note already marked as hit, so such a note is cleared here.
    // For one it has just removed this is a repeat, which removeNote's destroyed() test allows
    // for.
    if (first->wasGoodHit) removeNote(first);
}

// Replays forgive timing drift: a note within about 30 ms of the next recorded press is hit
// whatever lanes are down. All other cases go through noteCheck.
void PlayState::judgeCandidate(const LaneFlags& pressed, const std::shared_ptr<Note>& note) {
    if (loadRep && nextPressNear(note->strumTime, 30)) {
        goodNoteHit(note);
        flx::trace(kTraceFile, 2104, "force note hit");
        return;
    }
    noteCheck(pressed, note);
}

// Null when there is no replay, the presses are used up or the event has no time, so callers may
// read the time of a non-null result directly.
const ReplayKeyEvent* PlayState::nextPress() const {
    if (!rep) return nullptr;
    const ReplayKeyEvent* next = flx::findAt(rep->replay.keyPresses, repPresses);
    return next && next->time ? next : nullptr;
}

bool PlayState::nextPressNear(double strumTime, double tolerance) const {
    const ReplayKeyEvent* next = nextPress();
    return next && NearlyEquals(strumTime, *next->time, tolerance);
}

// Gathers the player's living notes inside the hit window, hold pieces included. The result is a
// separate list of shared pointers, so callers can remove notes from the group while walking it.
std::vector<std::shared_ptr<Note>> PlayState::hittableNotes() const {
    std::vector<std::shared_ptr<Note>> found;
    notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        if (note->canBeHit && note->mustPress && !note->tooLate) found.push_back(note);
    });
    return found;
}

// The note passed in plays no part; the limit depends only on how many notes can be hit at this
// moment.
int PlayState::getKeyPresses(const std::shared_ptr<Note>&) const {
    const int count = static_cast<int>(hittableNotes().size());
    // A single hittable note allows two lanes before a press counts as mashing.
    return count == 1 ? 2 : count;
}

// Decides whether a press on this note is a hit or mashing. The rating is refreshed even if the
// note is then left alone. Replays skip the mash rule.
void PlayState::noteCheck(const LaneFlags& controlArray, const std::shared_ptr<Note>& note) {
    rate(*note);
    if (loadRep) {
        if (onLane(controlArray, note->noteData)) {
            goodNoteHit(note);
            return;
        }
        // Close to the next recorded press: taken now.
        if (nextPressNear(note->strumTime, 4)) goodNoteHit(note);
        return;
    }
    // A press on another lane leaves this note untouched and costs nothing.
    if (!onLane(controlArray, note->noteData)) return;
    // Counts all lanes pressed in this frame. With one hittable note, two lanes pass (2 > 2 is
    // false), while three are a mash: the note is not hit and health drops by 0.2.
    mashing += countOf(controlArray);
    if (mashing > getKeyPresses(note)) {
        playerStrums->forEach([](const std::shared_ptr<flx::Sprite>& strum) { strum->animation.play("static"); });
        health -= 0.2;
        flx::trace(kTraceFile, 2150, "mash " + std::to_string(mashing));
    } else {
        goodNoteHit(note);
    }
    // Cleared after either outcome, so the next check counts only its own presses.
    mashing = 0;
}

// --- Holding and releasing ---

void PlayState::holdSustains(const LaneFlags& held) {
    const LaneFlags holdFlags{leftHold, downHold, upHold, rightHold};
    // In live play some key must be down; in a replay one of the recorded hold flags is enough.
    if (!generatedMusic || !(anyOf(held) || (loadRep && anyOf(holdFlags)))) return;
    notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        // Only hold pieces are taken by holding. A tap note needs a fresh press through
        // judgePresses.
        if (!note->canBeHit || !note->mustPress || !note->isSustainNote) return;
        if (onLane(held, note->noteData) || onLane(holdFlags, note->noteData)) goodNoteHit(note);
    });
}

void PlayState::returnToIdle(const LaneFlags& held) {
    // The limit is four steps turned into seconds: with 150 ms steps the pose stays for 0.6 s. Any
    // held key prolongs it.
    if (boyfriend->holdTimer <= Conductor::stepCrochet * 4 * 0.001 || anyOf(held)) return;
    const std::string pose = boyfriend->animation.name();
    // Miss poses such as "singLEFTmiss" are left to run on.
    if (pose.starts_with("sing") && !pose.ends_with("miss")) boyfriend->playAnim("idle");
}

void PlayState::animateStrums(const LaneFlags& pressed, const LaneFlags& released) {
    playerStrums->forEach([&](const std::shared_ptr<flx::Sprite>& strum) {
        // A strum's ID is its lane number.
        const int lane = strum->ID;
        if (!loadRep) {
            // A strum already showing a hit keeps "confirm" instead of falling back to "pressed".
            if (onLane(pressed, lane) && strum->animation.name() != "confirm") {
                strum->animation.play("pressed");
                if (lane == 2) flx::trace(kTraceFile, 2204, "play");
            }
            if (onLane(released, lane)) {
                strum->animation.play("static");
                ++repReleases;
            }
        }
        // The offsets are reset each frame before the shift below; otherwise the 13 pixels would
        // add up frame after frame.
        strum->centerOffsets();
        if (strum->animation.name() == "confirm" && !isPixelStage()) {
            strum->offset.x -= 13;
            strum->offset.y -= 13;
        }
    });
}

// --- Hits ---

void PlayState::goodNoteHit(const std::shared_ptr<Note>& note, bool) {
    // Scores one hit. The rating is taken afresh at this moment because popUpScore reads it from
    // the note.
    rate(*note);
    // These real-time stamps feed the notes-per-second count; hold pieces are left out.
    if (!note->isSustainNote) notesHitArray.push_back(hitClockMs());
    // Ensures that a note brings points and combo only once.
    if (note->wasGoodHit) return;

    if (note->isSustainNote) {
        // A hold piece is worth a flat full point, with no rating, pop-up, health or combo.
        totalNotesHit += 1;
    } else {
        // The pop-up comes before the combo grows, so it shows the combo as it stood before this
        // hit: the first hit shows 0 and the eleventh in a row shows 010.
        popUpScore(note);
        ++combo;
    }
    const int lane = note->noteData;
    if (isLane(lane)) boyfriend->playAnim(kSingPoses[static_cast<std::size_t>(lane)], true);
    if (!loadRep && !saveFlag("autoplay")) {
        playerStrums->forEach([lane](const std::shared_ptr<flx::Sprite>& strum) {
            if (strum->ID == lane) strum->animation.play("confirm", true);
        });
    }
    note->wasGoodHit = true;
    // Brings the voices back after updateNote muted them for a note that slipped by.
    if (vocals) vocals->setVolume(1);
    removeNote(note);
    updateAccuracy();
}


// Scores a tap note and builds its pop-ups. points feeds the accuracy on the timing curve, while
// the rating's fixed score feeds songScore, so the two can move differently.
void PlayState::popUpScore(const std::shared_ptr<Note>& note) {
    const double msOff = std::abs(note->strumTime - Conductor::songPosition);
    const double points = EtternaFunctions::wife3(msOff, timeScale());
    if (vocals) vocals->setVolume(1);

    // Never shown: it only anchors the rating's position.
    auto anchor = std::make_shared<flx::Text>(0, 0, 0, std::to_string(combo), 32);
    anchor->screenCenter();
    anchor->x = flx::G::width * 0.55;
    anchor->y -= 350;
    anchor->cameras = {camHUD.get()};

    totalNotesHit += points;
    const std::string& rating = note->rating;
    const int score = Rating::scoreOf(rating);
    // Must run before showComboDigits: a "shit" resets the combo, and the digits should already
    // show 0.
    scoreRating(rating);
    if (saveFlag("etternaMode")) {
        // The quotient grows without bound as the points near 0: the sum saturates instead of wrapping.
        const double sum = static_cast<double>(etternaModeScore) + flx::roundHalfUp(score / points);
        etternaModeScore = flx::truncInt(sum);
    }
    // Added as doubles and then converted, so the sum itself cannot overflow an int. Practice mode
    // leaves the score alone.
    if (!saveFlag("practicemode")) songScore = flx::truncInt(static_cast<double>(songScore) + score);

    const auto ratingSprite = makeRatingSprite(rating, anchor->x);
    const auto timing = makeTimingText(rating, msOff);
    recordOffset(flx::roundDecimal(msOff, 3));

    // Not added to the state: it lends the timing text its place and sideways drift, and the end
    // of its fade triggers the clean-up in fadeRating.
    auto comboSprite = std::make_shared<flx::Sprite>();
    comboSprite->loadGraphic(Paths::image("combo"));
    comboSprite->screenCenter();
    comboSprite->x = ratingSprite->x;
    comboSprite->y = ratingSprite->y + 100;
    comboSprite->acceleration.y = 600;
    comboSprite->velocity.y -= 150;

    timing->screenCenter();
    timing->x = comboSprite->x + 100;
    timing->y = ratingSprite->y + 100;
    // Falling at 600 against an upward start of 150, the text climbs for 150 / 600 = 0.25 s, about
    // 19 pixels, and then drops.
    timing->acceleration.y = 600;
    timing->velocity.y -= 150;
    comboSprite->velocity.x += flx::G::random.integer(1, 10);
    timing->velocity.x += comboSprite->velocity.x;
    add(ratingSprite);

    const double zoom = isPixelStage() ? daPixelZoom * 0.7 : 0.7;
    for (const auto& sprite : {ratingSprite, comboSprite}) {
        // Scaling uses the picture's unscaled width; updateHitbox in the next loop then brings the
        // sprite's box to the new size.
        sprite->setGraphicSize(flx::truncInt(sprite->width * zoom));
        if (!isPixelStage()) sprite->antialiasing = true;
    }
    for (flx::Sprite* sprite : {static_cast<flx::Sprite*>(timing.get()), comboSprite.get(), ratingSprite.get()}) {
        sprite->updateHitbox();
        sprite->cameras = {camHUD.get()};
    }

    // Called once the rating sprite has its final place, since the digits are laid out from it.
    anchor->setText(showComboDigits(*ratingSprite));
    fadeRating(ratingSprite, comboSprite, anchor);
}

void PlayState::scoreRating(const std::string& rating) {
    // A loss applies at any health. A gain may overshoot 2, and update() cuts it back on the next
    // frame.
    const double gain = Rating::healthOf(rating);
    // Gains apply only below full health (so health can end slightly above 2).
    if (gain < 0 || health < 2) health += gain;
    if (rating == "bad") {
        ++bads;
    } else if (rating == "good") {
        ++goods;
    } else if (rating == "sick") {
        ++sicks;
    } else {
        // Any other rating breaks the combo and counts both as a miss and as a "shit", although
        // the note was hit.
        combo = 0;
        ++misses;
        ++shits;
    }
}

std::shared_ptr<flx::Sprite> PlayState::makeRatingSprite(const std::string& rating, double anchorX) {
    auto sprite = std::make_shared<flx::Sprite>();
    sprite->loadGraphic(Paths::image(rating, "shared"));
    sprite->screenCenter();
    sprite->y -= 50;
    // On a 1280-pixel-wide screen the anchor sits at 704, which puts the rating at 579.
    sprite->x = anchorX - 125;
    // A position saved by the player replaces both default coordinates.
    if (saveFlag("changedHit")) {
        sprite->x = flx::Json::getNumber(flx::G::save.data(), "changedHitX");
        sprite->y = flx::Json::getNumber(flx::G::save.data(), "changedHitY");
    }
    sprite->acceleration.y = 550;
    sprite->velocity.y -= flx::G::random.integer(140, 175);
    sprite->velocity.x -= flx::G::random.integer(0, 10);
    return sprite;
}

std::shared_ptr<flx::Text> PlayState::makeTimingText(const std::string& rating, double msOff) {
    // Only one timing text is kept at a time: a new hit takes the old one out first.
    if (currentTimingShown) remove(currentTimingShown, true);
    currentTimingShown = std::make_shared<flx::Text>(0, 0, 0, "0ms");
    // Restarts the count of fade updates that decides in fadeRating when this text goes.
    timeShown = 0;
    std::uint32_t colour = 0xFF00FFFF; // "sick"
    if (rating == "good") colour = 0xFF008000;
    if (rating == "bad" || rating == "shit") colour = 0xFFFF0000;
    currentTimingShown->setColor(colour);
    currentTimingShown->setBorderStyle(flx::TextBorderStyle::OUTLINE, 0xFF000000, 1);
    currentTimingShown->setText(flx::toText(flx::roundDecimal(msOff, 3)) + "ms");
    currentTimingShown->setSize(20);
    if (currentTimingShown->alpha() != 1) currentTimingShown->setAlpha(1);
    add(currentTimingShown);
    return currentTimingShown;
}

void PlayState::recordOffset(double timing) {
    // Acts only in offset testing and skips timings under 0.03 ms.
    if (timing < 0.03 || !offsetTesting) return;
    for (int i = 0; i < 3 && !hits.empty(); ++i) hits.erase(hits.begin());
    for (int i = 0; i < 3 && !hits.empty(); ++i) hits.pop_back();
    hits.push_back(timing);
    double sum = 0;
    for (double hit : hits) sum += hit;
    offsetTest = flx::roundDecimal(sum / static_cast<double>(hits.size()), 2);
}

std::string PlayState::showComboDigits(const flx::Sprite& ratingSprite) {
    // Shown from a combo of 10, and at 0 (the first hit of a song, or after a "shit").
    const bool shown = combo >= 10 || combo == 0;
    // Builds the digits and returns them joined by commas, as in "0,4,2". Hidden digits are built,
    // faded and counted in the text too; only adding them to the state is skipped.
    std::string digitText;
    int position = 0;
    for (int digit : comboDigits(combo)) {
        auto number = std::make_shared<flx::Sprite>();
        number->loadGraphic(Paths::image("num" + std::to_string(digit)));
        number->screenCenter();
        // Digits stand 43 pixels apart: offsets from the rating are -50, -7 and 36.
        number->x = ratingSprite.x + 43 * position - 50;
        number->y = ratingSprite.y + 100;
        number->cameras = {camHUD.get()};
        if (isPixelStage()) {
            number->setGraphicSize(flx::truncInt(number->width * daPixelZoom));
        } else {
            number->antialiasing = true;
            number->setGraphicSize(flx::truncInt(number->width * 0.5));
        }
        number->updateHitbox();
        number->acceleration.y = flx::G::random.integer(200, 300);
        number->velocity.y -= flx::G::random.integer(140, 160);
        number->velocity.x = flx::G::random.floating(-5, 5);
        if (shown) add(number);
        // The digits wait two beats, 1.2 s at 600 ms per beat, then fade. The callback holds the
        // sprite, so it lives until it is discarded.
        fadeOut(number, Conductor::crochet * 0.002, {}, [this, number](flx::Tween&) { discardPopUp(number); });
        if (!digitText.empty()) digitText += ",";
        digitText += std::to_string(digit);
        ++position;
    }
    return digitText;
}

void PlayState::fadeRating(const std::shared_ptr<flx::Sprite>& ratingSprite,
                           const std::shared_ptr<flx::Sprite>& comboSprite, const std::shared_ptr<flx::Text>& anchor) {
    // One beat in seconds: 600 ms gives 0.6.
    const double delay = Conductor::crochet * 0.001;
    // The timing text has no tween of its own: each update of this fade takes 0.02 from its alpha.
    // timeShown counts those updates, not milliseconds.
    fadeOut(ratingSprite, delay, [this](flx::Tween&) {
        if (!currentTimingShown) return;
        currentTimingShown->setAlpha(currentTimingShown->alpha() - 0.02);
        ++timeShown;
    });
    // Runs with the same delay and length as the rating's fade, so one callback can clear up both.
    // The anchor and combo sprite never joined the state and are just destroyed; the rating did
    // and has to be taken out as well.
    fadeOut(comboSprite, delay, {}, [this, ratingSprite, comboSprite, anchor](flx::Tween&) {
        anchor->destroy();
        comboSprite->destroy();
        if (timeShown >= 20 && currentTimingShown) {
            remove(currentTimingShown, true);
            currentTimingShown = nullptr;
        }
        discardPopUp(ratingSprite);
    });
}

void PlayState::discardPopUp(const std::shared_ptr<flx::Sprite>& sprite) {
    // Taken out of the state too, so a long song does not leave a trail of dead members behind.
    remove(sprite, true);
    if (!sprite->destroyed()) sprite->destroy();
}

// --- Misses ---

void PlayState::noteMiss(int direction, const std::shared_ptr<Note>& daNote) {
    // A stunned singer, as after checkDeath, takes no further misses.
    if (boyfriend->stunned) return;
    health -= 0.04;
    // Has to read the combo before it is reset: the "sad" reaction needs a broken combo above 5.
    if (combo > 5 && gf && gf->animOffsets.contains("sad")) gf->playAnim("sad");
    combo = 0;
    ++misses;
    // A miss without a note is judged as infinitely far off.
    const double msOff = daNote ? std::abs(daNote->strumTime - Conductor::songPosition)
                                : std::numeric_limits<double>::infinity();
    totalNotesHit += EtternaFunctions::wife3(msOff, timeScale());
    if (!saveFlag("practicemode")) songScore -= 10;
    playMissSound();
    if (isLane(direction)) boyfriend->playAnim(std::string(kSingPoses[static_cast<std::size_t>(direction)]) + "miss", true);
    updateAccuracy();
    // checkDeath runs before the notes in a frame, so a miss from updateNote ends the song on the
    // next one.
    if (saveFlag("instantDeathMode")) health = 0;
}

void PlayState::playMissSound() {
    // The three sounds were opened before the count-in, so a miss never waits on the disk.
    if (missSounds.empty()) return;
    // The remainder keeps the index inside the list even if it holds fewer than three sounds.
    const auto& sound = missSounds[static_cast<std::size_t>(flx::G::random.integer(0, kMissSounds - 1)) % missSounds.size()];
    sound->setVolume(flx::G::random.floating(0.1, 0.2));
    sound->play(true);
}

// --- Accuracy ---

void PlayState::updateAccuracy() {
    // Judged on the accuracy before this judgement.
    fc = misses == 0 && accuracy >= 96;
    // Counted before the division, so the divisor is at least 1.
    ++totalPlayed;
    // 3.5 points from 4 judgements give 87.5. A negative total shows as 0, but totalNotesHit keeps
    // its debt and later hits must make it up.
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}

std::string PlayState::generateRanking() {
    return Ranking::text({.sicks = sicks, .goods = goods, .bads = bads, .shits = shits, .misses = misses}, accuracy);
}
