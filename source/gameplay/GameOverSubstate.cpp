#include "gameplay/GameOverSubstate.h"

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Camera.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"

namespace {

constexpr int kGameOverBpm = 100;
// The camera starts gliding onto the singer at this frame of its death.
constexpr int kGlideFrame = 12;
constexpr double kGlideLerp = 0.01;
constexpr double kRetryDelay = 0.7;
constexpr double kRetryFade = 2;

bool isPixelStage(const std::string& stage) { return stage == "school" || stage == "schoolEvil"; }

} // namespace

GameOverSubstate::GameOverSubstate(double x, double y) {
    std::string character = "bf";
    if (isPixelStage(PlayState::curStage)) {
        stageSuffix = "-pixel";
        character = "bf-pixel-dead";
    }
    Conductor::songPosition = 0;

    bf = std::make_shared<Boyfriend>(x, y, character);
    add(bf);

    const flx::Point middle = bf->getGraphicMidpoint();
    camFollow = std::make_shared<flx::Object>(middle.x, middle.y, 1, 1);
    add(camFollow);

    // The loop and the retry's jingle come later: read now, they start without waiting on the disk.
    for (const std::string& id : {Paths::music("gameOver" + stageSuffix), Paths::music("gameOverEnd" + stageSuffix)})
        flx::SoundCache::preload(id);
    flx::G::sound.play(Paths::sound("bwk_loss_sfx" + stageSuffix));
    Conductor::changeBPM(kGameOverBpm);

    // The singer was placed at its screen position: with the camera still it stays where it was.
    if (flx::G::camera) {
        flx::G::camera->scroll = {0, 0};
        flx::G::camera->target = nullptr;
    }
    bf->playAnim("firstDeath");
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);

    const Controls& input = controls();
    if (input.ACCEPT()) endBullshit();
    if (input.BACK()) leave();

    const flx::Animation* death = bf->animation.curAnim();
    const bool dying = death && death->name == "firstDeath";
    if (dying && death->curFrame() == kGlideFrame && flx::G::camera)
        flx::G::camera->follow(camFollow, flx::FollowStyle::LOCKON, kGlideLerp);
    if (dying && death->finished) flx::G::sound.playMusic(Paths::music("gameOver" + stageSuffix));

    const auto& music = flx::G::sound.music;
    if (music && music->playing()) Conductor::songPosition = music->time();
}

void GameOverSubstate::leave() {
    leaving_ = true;
    // The retry may be under way: its timer and fade must not restart the song from the menu.
    if (retryTimer_) retryTimer_->cancel();
    if (flx::G::camera) flx::G::camera->stopFade();
    if (flx::G::sound.music) flx::G::sound.music->stop();
    if (PlayState::isStoryMode) flx::G::switchState(flx::makeState<StoryMenuState>());
    else flx::G::switchState(flx::makeState<FreeplayState>());
    PlayState::loadRep = false;
}

void GameOverSubstate::endBullshit() {
    if (isEnding) return;
    isEnding = true;
    // The song's pictures decode during the jingle and the fade.
    PlayState::decodeAhead();
    bf->playAnim("deathConfirm", true);
    if (flx::G::sound.music) flx::G::sound.music->stop();
    flx::G::sound.play(Paths::music("gameOverEnd" + stageSuffix));
    std::weak_ptr<flx::Basic> self = weak_from_this();
    retryTimer_ = flx::Timer::create(kRetryDelay, [self](flx::Timer&) {
        if (auto over = std::dynamic_pointer_cast<GameOverSubstate>(self.lock())) over->startRetryFade();
    });
}

void GameOverSubstate::startRetryFade() {
    if (leaving_ || !flx::G::camera) return;
    std::weak_ptr<flx::Basic> self = weak_from_this();
    flx::G::camera->fade(0xFF000000, kRetryFade, false, [self] {
        auto over = std::dynamic_pointer_cast<GameOverSubstate>(self.lock());
        if (over && !over->leaving_) LoadingState::loadAndSwitchState(flx::makeState<PlayState>());
    });
}
