/*
 * Runs the main menu: a column of entries, a camera that follows the selected one, and a confirm
 * in two stages. create() builds the layers from back to front, and update() raises the music
 * volume and reads the keys until selectedSomethin is set. On Accept, confirmSelection() starts
 * the flicker and the early decoding, and the end of the chosen entry's flicker calls
 * openSelected(), which switches screens by name. curSelected, a sprite's ID and the index into
 * optionShit are the same number, so the three must stay in step.
 */
#include "menus/MainMenuState.h"

#include <algorithm>

#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "shell/Discord.h"
#include "menus/MenuLayout.h"
#include "menus/OptionsMenu.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "menus/TitleState.h"
#include "engine/core/Ease.h"
#include "engine/core/Flicker.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/graphics/Graphic.h"

std::string MainMenuState::gameVer = "1.2";
std::string MainMenuState::nightly = "";

namespace {

constexpr uint32_t kMagentaTint = 0xFFFD719B;
constexpr double kMusicTargetVolume = 0.8;
constexpr double kMusicFadeRate = 0.5;  // volume per second
const char* const kBackground = "menuBG";
const char* const kFlashBackground = "menuDesat";
const char* const kItemsAtlas = "BWK_main_menu_assets";

} // namespace

// A cap of 60 gives 0.6 and a cap of 120 gives 0.3: smaller steps at a higher rate keep the
// camera's speed about the same. A cap of 0 counts as 1 and gives 36.
double MainMenuState::followLerpFor(double fpsCap) {
    // A damaged record can hold 0 (or nothing) for the cap; the camera clamps the result to [0, 1].
    return 0.6 * 60 / std::max(fpsCap, 1.0);
}

std::shared_ptr<flx::Sprite> MainMenuState::makeBackground(const std::string& image) {
    auto bg = MenuLayout::background(image, -80);
    // A tenth of the camera's vertical travel: the picture drifts slightly behind the still entries.
    bg->scrollFactor = {0, 0.1};
    return bg;
}

// Uses the same name constants as create() and addItems(), so what is decoded early is what the
// screen shows.
void MainMenuState::decodeAhead() {
    for (const char* picture : {kBackground, kFlashBackground, kItemsAtlas}) flx::Graphic::decodeAhead(Paths::image(picture));
}

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);

    // Music that is already playing is left alone, so coming back from another menu does not
    // restart the song.
    if (!flx::G::sound.music || !flx::G::sound.music->playing())
        flx::G::sound.playMusic(Paths::music("freakyMenu"));

    persistentUpdate = true;
    persistentDraw = true;

    add(makeBackground(kBackground));

    camFollow = std::make_shared<flx::Object>(0, 0, 1, 1);
    add(camFollow);

    // Added after the plain background and before the entries, so while visible it covers the
    // first and stays behind the second. It is hidden until confirmSelection() flickers it.
    magenta = makeBackground(kFlashBackground);
    magenta->visible = false;
    magenta->setColor(kMagentaTint);
    add(magenta);

    menuItems = std::make_shared<flx::TypedGroup<flx::Sprite>>();
    add(menuItems);
    addItems();

    // The cap is read once here, so a changed setting takes effect on the next visit.
    flx::G::camera->follow(camFollow, flx::FollowStyle::LOCKON,
                           followLerpFor(flx::Json::getNumber(flx::G::save.data(), "fpsCap")));

    versionShit = std::make_shared<flx::Text>(5, flx::G::height - 18, 0, "v" + gameVer + " - Zev Weeks", 12);
    versionShit->scrollFactor = {0, 0};
    versionShit->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, flx::TextAlign::LEFT, flx::TextBorderStyle::OUTLINE,
                           0xFF000000);
    add(versionShit);

    // The layout chosen in the options is bound again on every visit.
    if (PlayerSettings::player1) {
        const bool dfjk = flx::Json::getBool(flx::G::save.data(), "dfjk");
        PlayerSettings::player1->controls->setKeyboardScheme(dfjk ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true),
                                                             true);
    }

    // A step of 0 marks the first entry and puts the follow point on it. It needs camFollow and
    // the filled menuItems.
    changeItem();

    MusicBeatState::create();
}

void MainMenuState::addItems() {
    const auto atlas = Paths::getSparrowAtlas(kItemsAtlas);
    for (std::size_t i = 0; i < optionShit.size(); ++i) {
        // Four entries stand at y 60, 220, 380 and 540.
        auto item = std::make_shared<flx::Sprite>(0, 60 + static_cast<double>(i) * 160);
        item->setFrames(atlas);
        // The entry name is the stem of the frame names, as in "story mode basic" and "story mode
        // white", so a renamed entry needs matching frames in the atlas.
        item->animation.addByPrefix("idle", optionShit[i] + " basic", 24);
        item->animation.addByPrefix("selected", optionShit[i] + " white", 24);
        item->animation.play("idle");
        item->ID = static_cast<int>(i);
        item->screenCenter(flx::Axes::X);
        menuItems->add(item);
        item->scrollFactor = {0, 0};
        item->antialiasing = true;
    }
}

void MainMenuState::changeItem(int step) {
    curSelected += step;
    const int count = static_cast<int>(menuItems->length());
    // With four entries, 4 wraps to 0 and -1 wraps to 3.
    if (curSelected >= count) curSelected = 0;
    if (curSelected < 0) curSelected = count - 1;

    menuItems->forEach([this](const std::shared_ptr<flx::Sprite>& item) {
        // Every entry goes back to idle first, so the one left behind loses its highlight without
        // being remembered.
        item->animation.play("idle");
        if (item->ID == curSelected) {
            item->animation.play("selected");
            const flx::Point mid = item->getGraphicMidpoint();
            camFollow->setPosition(mid.x, mid.y);
        }
        // The two animations can have frames of different sizes, so the hit box is fitted again
        // after the switch.
        item->updateHitbox();
    });
}

void MainMenuState::update(double elapsed) {
    const auto& music = flx::G::sound.music;
    // Adds 0.5 per second, so silence reaches 0.8 in about 1.6 seconds. The last step may pass the
    // target slightly, and then the rise stops.
    if (music && music->volume() < kMusicTargetVolume) music->setVolume(music->volume() + kMusicFadeRate * flx::G::elapsed);

    if (!selectedSomethin) {
        Controls& input = controls();
        if (input.UP_P()) {
            flx::G::sound.play(Paths::sound("scrollMenu"));
            changeItem(-1);
        }
        if (input.DOWN_P()) {
            flx::G::sound.play(Paths::sound("scrollMenu"));
            changeItem(1);
        }
        if (input.BACK()) goBackToTitle();
        if (input.ACCEPT()) confirmSelection();
    }

    MusicBeatState::update(elapsed);

    // Centred again each frame after the base update, because an entry's width can change with its
    // animation.
    menuItems->forEach([](const std::shared_ptr<flx::Sprite>& item) { item->screenCenter(flx::Axes::X); });
}

void MainMenuState::confirmSelection() {
    // Set first, and nothing here resets it: update() reads no more keys, so a second Accept
    // cannot start another flicker and screen switch.
    selectedSomethin = true;
    flx::G::sound.play(Paths::sound("confirmMenu"));
    // Flashes for 1.1 seconds, switching every 0.15, and ends hidden. The chosen entry's own
    // flicker lasts 1 second, so its screen opens just before this ends.
    flx::Flicker::flicker(magenta, 1.1, 0.15, false);
    decodeAheadFor(flx::itemAt(optionShit, curSelected));

    menuItems->forEach([this](const std::shared_ptr<flx::Sprite>& item) {
        if (item->ID != curSelected) {
            flx::Sprite* const raw = item.get();
            flx::TweenOptions fade;
            fade.ease = flx::Ease::quadOut;
            fade.onComplete = [raw](flx::Tween&) { raw->kill(); };
            // Alpha is reached through a getter and a setter, so the tween gets a pair of
            // functions instead of a field's address. It runs to 0 in 1.3 seconds, then the entry
            // is killed.
            flx::Tween::tween(item,
                              {flx::TweenProperty([raw] { return raw->alpha(); },
                                                  [raw](double value) { raw->setAlpha(value); }, 0)},
                              1.3, fade);
            return;
        }
        const std::string name = flx::itemAt(optionShit, item->ID);
        // The callback holds the menu weakly: if the menu is gone when the flicker ends, lock()
        // gives null and nothing opens. The name is captured by value because this loop has ended
        // by then.
        std::weak_ptr<flx::Basic> self = weak_from_this();
        flx::Flicker::flicker(item, 1, 0.06, false, false, [self, name](flx::Flicker&) {
            if (auto menu = std::dynamic_pointer_cast<MainMenuState>(self.lock())) menu->openSelected(name);
        });
    });
}

// An entry without a branch, such as "credits", simply decodes nothing ahead.
void MainMenuState::decodeAheadFor(const std::string& name) {
    if (name == "story mode") StoryMenuState::decodeAhead();
    else if (name == "freeplay") FreeplayState::decodeAhead();
    else if (name == "options") OptionsMenu::decodeAhead();
}

// A new entry in optionShit needs a branch here too: an unmatched name opens nothing, while the
// input stays locked.
void MainMenuState::openSelected(const std::string& name) {
    if (name == "story mode") openStoryMenu();
    else if (name == "freeplay") openFreeplay();
    else if (name == "credits") openCredits();
    else if (name == "options") openOptions();
}

void MainMenuState::goBackToTitle() { flx::G::switchState(flx::makeState<TitleState>()); }

void MainMenuState::openStoryMenu() {
    flx::G::switchState(flx::makeState<StoryMenuState>());
    FLX_TRACE("Story Menu Selected");
}

void MainMenuState::openFreeplay() {
    flx::G::switchState(flx::makeState<FreeplayState>());
    FLX_TRACE("Freeplay Menu Selected");
}

void MainMenuState::openCredits() { flx::G::switchState(flx::makeState<CreditsState>()); }

void MainMenuState::openOptions() { flx::G::switchState(flx::makeState<OptionsMenu>()); }
