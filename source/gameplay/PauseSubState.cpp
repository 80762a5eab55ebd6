/*
 * Builds the pause overlay, moves its selection and carries out the chosen row. The constructor
 * starts the tune, then adds the backdrop, texts and rows in that order, so the backdrop lies
 * behind the rest. Each frame, update raises the tune's volume, runs the base update and then
 * handles input. Practice mode lives in the save record and is read from there each time, while
 * the way out goes through PlayState's statics.
 */
#include "gameplay/PauseSubState.h"

#include <cmath>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Ease.h"
#include "engine/core/Tween.h"
#include "engine/graphics/Sprite.h"
#include "engine/system/Json.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsMenu.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

constexpr double kMusicTopVolume = 0.5;
// From silence to the top volume of 0.5 this takes 50 seconds.
constexpr double kMusicRise = 0.01;  // volume per second
constexpr int kInfoSize = 32;
constexpr double kInfoMargin = 20;
constexpr double kFadeIn = 0.4;

std::shared_ptr<flx::Text> makeInfoText(double y, const std::string& text, uint32_t color = 0xFFFFFFFF) {
    auto info = std::make_shared<flx::Text>(kInfoMargin, y, 0, text, kInfoSize);
    info->scrollFactor = {0, 0};
    info->setFormat(Paths::font("vcr.ttf"), kInfoSize, color);
    // Refreshed after the font is set, because addSongInfo aligns the text by its width.
    info->updateHitbox();
    return info;
}

// The accessors hold a bare pointer and do not keep the sprite alive, so it must outlive the tween
// that uses them.
flx::TweenProperty alphaOf(const std::shared_ptr<flx::Sprite>& sprite, double target) {
    flx::Sprite* raw = sprite.get();
    return {[raw] { return raw->alpha(); }, [raw](double value) { raw->setAlpha(value); }, target};
}

flx::TweenOptions easedAfter(double delay) {
    flx::TweenOptions options;
    options.ease = flx::Ease::quartInOut;
    options.startDelay = delay;
    return options;
}

bool practiceModeOn() { return flx::Json::getBool(flx::G::save.data(), "practicemode"); }

} // namespace

PauseSubState::PauseSubState(double, double) {
    startPauseMusic();
    addBackdrop();
    addSongInfo();
    addMenuRows();
    // A step of 0 moves nothing but gives the rows their first offsets and fading, so the rows
    // must exist by now.
    changeSelection(0);
    // In play the last camera is the HUD's: the overlay stays put whatever the stage camera does.
    if (!flx::G::cameras.list.empty()) cameras = {flx::G::cameras.list.back().get()};
}

void PauseSubState::startPauseMusic() {
    pauseMusic = flx::G::sound.load(Paths::music("breakfast"), 0, true);
    // The tune starts at a random point in its first half: a length of 90001 ms gives 0 to 45000.
    // The clamp below keeps the range from ending under 0.
    const int halfLength = static_cast<int>(std::floor(pauseMusic->length() / 2));
    pauseMusic->play(false, flx::G::random.integer(0, std::max(halfLength, 0)));
}

void PauseSubState::addBackdrop() {
    auto bg = std::make_shared<flx::Sprite>();
    bg->makeGraphic(flx::G::width, flx::G::height, 0xFF000000);
    bg->setAlpha(0);
    bg->scrollFactor = {0, 0};
    add(bg);
    flx::Tween::tween(bg, {alphaOf(bg, 0.6)}, kFadeIn, easedAfter(0));
}

void PauseSubState::addSongInfo() {
    const std::string title = PlayState::SONG ? Song::stringOf(*PlayState::SONG, "song") : std::string();
    auto songTitle = makeInfoText(15, title);
    add(songTitle);
    auto difficulty = makeInfoText(15 + kInfoSize, CoolUtil::difficultyString(PlayState::storyDifficulty));
    add(difficulty);
    // The warning is left out of the loop below, so it stays at the left margin and shows at once
    // instead of fading in.
    if (practiceModeOn()) addPracticeWarning();

    for (const auto& info : {songTitle, difficulty}) {
        info->setAlpha(0);
        // Right-aligns the text: on a screen 1280 wide, a text of 300 starts at 960 and ends 20
        // short of the edge.
        info->x = flx::G::width - (info->width + kInfoMargin);
    }
    flx::Text* titleRaw = songTitle.get();
    flx::Tween::tween(songTitle, {alphaOf(songTitle, 1), flx::TweenProperty(&titleRaw->y, 20)}, kFadeIn,
                      easedAfter(0.3));
    flx::Text* difficultyRaw = difficulty.get();
    // The target is worked out now, before the tween moves the text: it slides from 47 to 52,
    // starting 0.2 seconds after the title.
    flx::Tween::tween(difficulty, {alphaOf(difficulty, 1), flx::TweenProperty(&difficultyRaw->y, difficulty->y + 5)},
                      kFadeIn, easedAfter(0.5));
}

void PauseSubState::addPracticeWarning() {
    practiceWarning = makeInfoText(15 + 2 * kInfoSize, "PRACTICE MODE ENABLED!", 0xFFFFFF00);
    add(practiceWarning);
}

void PauseSubState::addMenuRows() {
    grpMenuShit = std::make_shared<flx::TypedGroup<Alphabet>>();
    add(grpMenuShit);
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        auto row = std::make_shared<Alphabet>(0, 30 + 70 * static_cast<double>(i), menuItems[i], true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpMenuShit->add(row);
    }
}

// Wraps to the opposite end, so with four rows -1 from row 0 gives 3 and +1 from row 3 gives 0. A
// larger step past an end also lands on the first or last row, not on a remainder.
void PauseSubState::changeSelection(int step) {
    curSelected += step;
    const int count = static_cast<int>(menuItems.size());
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    int index = 0;
    for (const auto& row : grpMenuShit->members) {
        if (!row) continue;
        // Each row holds its distance from the selection: with row 1 selected the four get -1, 0,
        // 1 and 2. Empty slots are skipped without being counted.
        row->targetY = index - curSelected;
        row->setAlpha(row->targetY == 0 ? 1 : 0.6);
        ++index;
    }
}

void PauseSubState::update(double elapsed) {
    if (pauseMusic && pauseMusic->volume() < kMusicTopVolume)
        pauseMusic->setVolume(pauseMusic->volume() + kMusicRise * elapsed);

    MusicBeatSubstate::update(elapsed);

    // All three keys are read before any is acted on. Accept comes last, so it applies to the row
    // reached in this frame, and nothing here runs after an action that closes the overlay or
    // leaves the screen.
    const Controls& input = controls();
    const bool up = input.UP_P();
    const bool down = input.DOWN_P();
    const bool accept = input.ACCEPT();
    if (up) changeSelection(-1);
    if (down) changeSelection(1);
    if (accept) acceptSelected();
}

void PauseSubState::acceptSelected() {
    // The texts below must match menuItems exactly; a row with any other text does nothing when
    // accepted.
    const std::string& chosen = menuItems[static_cast<std::size_t>(curSelected)];
    if (chosen == "Resume") close();
    else if (chosen == "Restart Song") restartSong();
    else if (chosen == "Toggle Practice Mode") togglePracticeMode();
    else if (chosen == "Exit to menu") exitToMenu();
}

void PauseSubState::togglePracticeMode() {
    const bool on = !practiceModeOn();
    flx::G::save.data()["practicemode"] = on;
    // Written at once (off the frame): a crash or a killed window must not lose the setting.
    flx::G::save.flushSoon();
    if (on) {
        addPracticeWarning();
    } else if (practiceWarning) {
        // Taken out of the group before it is destroyed, so the group no longer holds a destroyed
        // text. The cleared pointer marks the warning as absent.
        remove(practiceWarning);
        practiceWarning->destroy();
        practiceWarning = nullptr;
    }
}

void PauseSubState::restartSong() {
    PlayState::decodeAhead();
    flx::G::resetState();
}

void PauseSubState::exitToMenu() {
    // This static outlives the play state, so it is cleared here to keep a replay from carrying
    // over into the next song.
    PlayState::loadRep = false;
    if (PlayState::offsetTesting) {
        // Cleared before the switch, so that a later exit leads to the main menu again.
        PlayState::offsetTesting = false;
        flx::G::switchState(flx::makeState<OptionsMenu>());
    } else {
        flx::G::switchState(flx::makeState<MainMenuState>());
    }
}

void PauseSubState::destroy() {
    // The tune was never added to this group, so it is ended here by hand.
    if (pauseMusic) pauseMusic->destroy();
    MusicBeatSubstate::destroy();
}
