/*
 * Plays the cutscene animation while two timers run, one for the sound cue and one that starts the
 * song at the end. The end timer, Accept and Back share the finished flag, so the first of them
 * shuts out the others. Accept does not switch at once: a further timer waits a second, and the
 * state keeps updating meanwhile.
 */
#include "gameplay/ZevIntroState.h"

#include "engine/G.h"
#include "engine/core/Timer.h"
#include "gameplay/PlayState.h"
#include "menus/MainMenuState.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"

namespace {

constexpr double kCueAt = 1.3;
constexpr double kLength = 11;
constexpr double kSkipDelay = 1;

void handOverToSong() {
    PlayState::decodeAhead();
    LoadingState::loadAndSwitchState(flx::makeState<PlayState>(), true);
}

} // namespace

void ZevIntroState::create() {
    MusicBeatState::create();
    addVideo();
    addInstructions();

    flx::Timer::create(kCueAt, [](flx::Timer&) { flx::G::sound.play(Paths::sound("zevIncoming")); });
    // The timer may outlast this state, so it holds a weak handle: once the state is gone, lock()
    // gives null and no song starts.
    std::weak_ptr<flx::Basic> self = weak_from_this();
    flx::Timer::create(kLength, [self](flx::Timer&) {
        if (auto intro = std::dynamic_pointer_cast<ZevIntroState>(self.lock())) intro->startSong();
    });
}

void ZevIntroState::addVideo() {
    video = std::make_shared<flx::Sprite>(0, 0);
    video->setFrames(Paths::getSparrowAtlas("ZevIntro"));
    video->animation.addByPrefix("play", "Timeline 1_", 24, false);
    video->antialiasing = true;
    video->animation.play("play");
    add(video);
}

void ZevIntroState::addInstructions() {
    instructions = std::make_shared<flx::Text>(5, flx::G::height - 24, 0,
                                               "Press enter to skip. Press escape to go back.", 12);
    instructions->scrollFactor = {0, 0};
    instructions->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, flx::TextAlign::LEFT, flx::TextBorderStyle::OUTLINE,
                            0xFF000000);
    add(instructions);
}

// The cutscene ran to its end.
void ZevIntroState::startSong() {
    // The end timer is not cancelled by skip or goBack, so it can still fire during the skip
    // delay.
    if (finished) return;
    finished = true;
    handOverToSong();
}

void ZevIntroState::skip() {
    finished = true;
    leftState = true;
    // The song's pictures decode during the delay.
    PlayState::decodeAhead();
    // Captures nothing from the state, so unlike the end timer it needs no handle to it.
    flx::Timer::create(kSkipDelay, [](flx::Timer&) { handOverToSong(); });
    flx::G::sound.play(Paths::sound("confirmMenu"));
}

void ZevIntroState::goBack() {
    finished = true;
    flx::G::sound.play(Paths::sound("cancelMenu"));
    leftState = true;
    flx::G::switchState(flx::makeState<MainMenuState>());
}

void ZevIntroState::update(double elapsed) {
    const Controls& input = controls();
    if (input.ACCEPT() && !finished) skip();
    // Tests the flag again after skip may have set it, so both keys in one frame count as Accept.
    if (input.BACK() && !finished) goBack();
    MusicBeatState::update(elapsed);
}
