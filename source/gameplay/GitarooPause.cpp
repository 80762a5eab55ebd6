/*
 * Builds a standalone pause screen and leaves it for either a new play state or the main menu. The
 * single flag replaySelect decides both which button looks highlighted and where Accept leads, so
 * changeThing updates the flag and both buttons together.
 */
#include "gameplay/GitarooPause.h"

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "gameplay/PlayState.h"
#include "menus/MainMenuState.h"
#include "shell/Paths.h"

namespace {

// Shows the plain (0) or highlighted (1) frame of a button.
void highlight(flx::Sprite& button, bool on) {
    if (flx::Animation* anim = button.animation.curAnim()) anim->setCurFrame(on ? 1 : 0);
}

} // namespace

void GitarooPause::create() {
    if (flx::G::sound.music) flx::G::sound.music->stop();

    add(std::make_shared<flx::Sprite>(0, 0, Paths::image("pauseAlt/pauseBG")));

    auto bf = std::make_shared<flx::Sprite>(0, 30);
    bf->setFrames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    bf->animation.addByPrefix("lol", "funnyThing", 13);
    bf->animation.play("lol");
    add(bf);
    bf->screenCenter(flx::Axes::X);

    replayButton = makeButton(flx::G::width * 0.28, flx::G::height * 0.7, "bluereplay", "yellowreplay");
    // Takes its height from the replay button, which must therefore be made first.
    cancelButton = makeButton(flx::G::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");

    // replaySelect starts out false, so this first flip selects replay and brings both pictures in
    // line with the flag. Both buttons must already exist, as they are dereferenced.
    changeThing();
    MusicBeatState::create();
}

std::shared_ptr<flx::Sprite> GitarooPause::makeButton(double x, double y, const std::string& plain,
                                                      const std::string& highlighted) {
    auto button = std::make_shared<flx::Sprite>(x, y);
    button->setFrames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    // Frame rate 0: the animation keeps whichever of its two frames is chosen.
    button->animation.addByPrefix("selected", plain, 0, false);
    // The order matters: highlight expects the plain picture at frame 0 and the highlighted one at
    // frame 1.
    button->animation.appendByPrefix("selected", highlighted);
    button->animation.play("selected");
    add(button);
    return button;
}

void GitarooPause::changeThing() {
    replaySelect = !replaySelect;
    highlight(*replayButton, replaySelect);
    highlight(*cancelButton, !replaySelect);
}

void GitarooPause::update(double elapsed) {
    const Controls& input = controls();
    // With two buttons, either direction is the same flip. It is handled before Accept, so
    // pressing both in one frame confirms the newly highlighted button.
    if (input.LEFT_P() || input.RIGHT_P()) changeThing();
    if (input.ACCEPT()) {
        if (replaySelect) flx::G::switchState(flx::makeState<PlayState>());
        else flx::G::switchState(flx::makeState<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}
