/*
 * Runs a scripted conversation on top of a song's scene. The constructor picks music, box art and
 * portraits by the lower-cased song name, and a song without box art stops after the backdrop.
 * From then on update drives everything: the opening animation ends, the first line starts, and
 * key presses step through dialogueList until one line is left. The ending then runs on two
 * timers, one fading the pieces and a later one calling finishThing and killing the group.
 */
#include "gameplay/DialogueBox.h"

#include <cmath>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Text.h"
#include "engine/graphics/TypeText.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "menus/Alphabet.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

// Scales a pixel-art sprite up by the pixel zoom, a little under full size.
void zoomPixelArt(flx::Sprite& sprite) {
    // Works from the sprite's current width, so the frames have to be set before this is called.
    sprite.setGraphicSize(std::floor(sprite.width * PlayState::daPixelZoom * 0.9));
}

constexpr double kBackdropAlpha = 0.7;
constexpr int kFadeSteps = 5;

} // namespace

DialogueBox::DialogueBox(bool, std::vector<std::string> lines) : flx::SpriteGroup(0, 0) {
    // Without a loaded song the name is empty, which matches no style, so no conversation is
    // built.
    song_ = PlayState::SONG ? CoolUtil::lowerCase(Song::stringOf(*PlayState::SONG, "song")) : std::string();
    startMusic();
    buildBackdrop();
    // Created for every song, because update reads the box's animation without a null check.
    box = std::make_shared<flx::Sprite>(-20, 45);
    const bool conversation = buildBox();
    dialogueList = std::move(lines);
    if (conversation) buildConversation();
}

void DialogueBox::startMusic() {
    const char* track = song_ == "senpai" ? "Lunchbox" : song_ == "thorns" ? "LunchboxScary" : nullptr;
    // "roses" and songs without a conversation have no track here, so whatever music is playing is
    // left alone.
    if (!track) return;
    const auto music = flx::G::sound.playMusic(Paths::music(track), 0);
    if (!music) return;
    if (!music->playing()) music->play();
    music->fadeIn(1, 0, 0.8);  // replaces a running fade
}

void DialogueBox::buildBackdrop() {
    bgFade = std::make_shared<flx::Sprite>(-200, -200);
    bgFade->makeGraphic(static_cast<int>(std::floor(flx::G::width * 1.3)),
                        static_cast<int>(std::floor(flx::G::height * 1.3)), 0xFFB3DFD8);
    bgFade->scrollFactor = {0, 0};
    bgFade->setAlpha(0);
    add(bgFade);
    // The timer holds its own reference to the sprite and never touches this object, so it can
    // outlive the dialogue box.
    const auto backdrop = bgFade;
    flx::Timer::create(0.83, [backdrop](flx::Timer&) {
        // Five steps of 0.14, one every 0.83 s, reach 0.7 after about 4.2 s. The minimum keeps
        // rounding from passing that limit.
        backdrop->setAlpha(std::min(backdrop->alpha() + kBackdropAlpha / kFadeSteps, kBackdropAlpha));
    }, kFadeSteps);
}

bool DialogueBox::buildBox() {
    struct Style {
        const char* song;
        const char* atlas;
        const char* prefix;
        int normalFrame;
    };
    // normalFrame is the single frame of the opening animation that the box rests on once it is
    // open.
    static const Style styles[] = {
        {"senpai", "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 4},
        {"roses", "weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 4},
        {"thorns", "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 11},
    };
    for (const Style& style : styles) {
        if (song_ != style.song) continue;
        if (song_ == "roses") flx::G::sound.play(Paths::sound("ANGRY_TEXT_BOX"));
        box->setFrames(Paths::getSparrowAtlas(style.atlas));
        box->animation.addByPrefix("normalOpen", style.prefix, 24, false);
        box->animation.addByIndices("normal", style.prefix, {style.normalFrame}, "", 24);
        if (song_ == "thorns") {
            auto face = std::make_shared<flx::Sprite>(320, 170);
            face->loadGraphic(Paths::image("weeb/spiritFaceForward"));
            face->setGraphicSize(std::floor(face->width * 6));
            add(face);
        }
        return true;
    }
    return false;
}

// Portraits start hidden. showPortrait reveals one and plays "enter" when its speaker first talks.
std::shared_ptr<flx::Sprite> DialogueBox::makePortrait(double x, const std::string& atlas, const std::string& prefix) {
    auto portrait = std::make_shared<flx::Sprite>(x, 40);
    portrait->setFrames(Paths::getSparrowAtlas(atlas));
    portrait->animation.addByPrefix("enter", prefix, 24, false);
    zoomPixelArt(*portrait);
    portrait->updateHitbox();
    portrait->scrollFactor = {0, 0};
    add(portrait);
    portrait->visible = false;
    return portrait;
}

void DialogueBox::buildConversation() {
    portraitLeft = makePortrait(-20, "weeb/senpaiPortrait", "Senpai Portrait Enter");
    portraitRight = makePortrait(0, "weeb/bfPortrait", "Boyfriend portrait enter");

    box->animation.play("normalOpen");
    zoomPixelArt(*box);
    // The hitbox is refreshed after scaling and before centring, so that the centring uses the
    // enlarged size.
    box->updateHitbox();
    add(box);
    box->screenCenter(flx::Axes::X);
    portraitLeft->screenCenter(flx::Axes::X);

    handSelect = std::make_shared<flx::Sprite>(flx::G::width * 0.9, flx::G::height * 0.9);
    handSelect->loadGraphic(Paths::image("weeb/pixelUI/hand_textbox"));
    add(handSelect);

    const double textWidth = std::floor(flx::G::width * 0.6);
    dropText = std::make_shared<flx::Text>(242, 502, textWidth, "", 32);
    dropText->setFont("Pixel Arial 11 Bold");
    dropText->setColor(0xFFD89494);
    add(dropText);

    swagDialogue = std::make_shared<flx::TypeText>(240, 500, textWidth, "", 32);
    swagDialogue->setFont("Pixel Arial 11 Bold");
    swagDialogue->setColor(0xFF3F2021);
    const auto typing = flx::G::sound.load(Paths::sound("pixelText"), 0.6);
    // The callback owns the loaded sound, and the check covers a sound that could not be loaded.
    swagDialogue->sounds = {[typing] {
        if (typing) typing->play(true);
    }};
    add(swagDialogue);

    dialogue = std::make_shared<Alphabet>(0, 80, "", false, true);
}

void DialogueBox::update(double elapsed) {
    // Repeated each frame because showPortrait makes this portrait visible again whenever a "dad"
    // line starts.
    if (song_ == "roses" && portraitLeft) portraitLeft->visible = false;
    if (song_ == "thorns" && portraitLeft && swagDialogue && dropText) {
        portraitLeft->setColor(0xFF000000);
        swagDialogue->setColor(0xFFFFFFFF);
        dropText->setColor(0xFF000000);
    }
    // Copied every frame, so the shadow grows along with the typed text.
    if (dropText && swagDialogue) dropText->setText(swagDialogue->text());

    // Switching to "normal" makes this condition false again, so the opening is handled once.
    // Without frames there is no current animation, and the conversation never starts.
    if (box->animation.curAnim() && box->animation.name() == "normalOpen" && box->animation.finished()) {
        box->animation.play("normal");
        dialogueOpened = true;
    }
    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }
    // Keys are ignored until the first line has started, so the opening animation can't be
    // skipped.
    if (flx::G::keys.anyJustPressed() && dialogueStarted) nextLine();

    flx::SpriteGroup::update(elapsed);
}

// The current line stays at the front of the list while it is shown. With three lines, the first
// two presses bring up lines two and three, and the third press starts the ending. Later presses
// still click, but isEnding keeps the ending from starting twice.
void DialogueBox::nextLine() {
    if (dialogue) remove(std::static_pointer_cast<flx::Sprite>(dialogue), true);
    flx::G::sound.play(Paths::sound("clickText"), 0.8);
    // The last line (or none left at all) ends the conversation.
    if (dialogueList.size() < 2) {
        if (!isEnding) startEnding();
        return;
    }
    dialogueList.erase(dialogueList.begin());
    startDialogue();
}

void DialogueBox::startEnding() {
    isEnding = true;
    if ((song_ == "senpai" || song_ == "thorns") && flx::G::sound.music) {
        flx::G::sound.music->fadeOut(2.2, 0);  // replaces a running fade
    }
    // Local copies let the fade timer keep the sprites alive without going through this object.
    const auto boxSprite = box, backdrop = bgFade, left = portraitLeft, right = portraitRight;
    const auto typed = swagDialogue;
    const auto shadow = dropText;
    flx::Timer::create(0.2, [=](flx::Timer&) {
        boxSprite->setAlpha(boxSprite->alpha() - 1.0 / kFadeSteps);
        // Each piece loses a fifth of its own full alpha per step: 0.14 for the backdrop, 0.2 for
        // the box. All of them are gone after five steps, one second in.
        backdrop->setAlpha(backdrop->alpha() - kBackdropAlpha / kFadeSteps);
        if (left) left->visible = false;
        if (right) right->visible = false;
        if (typed) typed->setAlpha(typed->alpha() - 1.0 / kFadeSteps);
        if (shadow && typed) shadow->setAlpha(typed->alpha());
    }, kFadeSteps);

    // The group may be destroyed before the timer fires. The weak pointer is tested before any
    // member is used, since the captured this does not keep the object alive.
    const std::weak_ptr<flx::Basic> self = weak_from_this();
    flx::Timer::create(1.2, [this, self](flx::Timer&) {
        if (self.expired()) return;
        if (finishThing) finishThing();
        kill();
    });
}

void DialogueBox::startDialogue() {
    // Has to come first: it strips the speaker prefix from the line about to be typed and sets
    // curCharacter, which picks the portrait below. Any other speaker leaves both portraits as
    // they are.
    cleanDialog();
    if (dialogueList.empty() || !swagDialogue) return;
    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(0.04, true);
    if (curCharacter == "bf") showPortrait(*portraitRight, *portraitLeft);
    else if (curCharacter == "dad") showPortrait(*portraitLeft, *portraitRight);
}

void DialogueBox::showPortrait(flx::Sprite& shown, flx::Sprite& hidden) {
    hidden.visible = false;
    // A speaker with several lines in a row stays on screen without replaying the entrance.
    if (shown.visible) return;
    shown.visible = true;
    shown.animation.play("enter");
}

// Rewrites the front line in place, so it must run once per line; a second run would search the
// spoken text itself for colons.
void DialogueBox::cleanDialog() {
    if (dialogueList.empty()) return;
    std::string& line = dialogueList.front();
    const auto first = line.find(':');
    if (first == std::string::npos) {
        // A line without a speaker shows as it is.
        curCharacter.clear();
        line = std::string(CoolUtil::trim(line));
        return;
    }
    const auto second = line.find(':', first + 1);
    curCharacter = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // The 2 counts both colons and relies on the line starting with one. For ":bf:Hello" the
    // colons are at 0 and 3, the speaker is "bf" and the text starts at 4. Colons further on stay
    // in the text, and ":bf" alone gives an empty line.
    const std::size_t textStart = curCharacter.size() + 2;
    line = textStart < line.size() ? std::string(CoolUtil::trim(line.substr(textStart))) : std::string();
}
