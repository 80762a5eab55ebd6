/*
 * Starts the game up, plays the beat-timed intro and hands over to the next screen. A one-second
 * timer set in create calls startIntro, which puts the title screen under a black group; beatHit
 * writes and clears lines in that group until skipIntro removes it. The confirm button leads to
 * skipIntro before that point and to confirm after it; from there a two-second timer and an HTTP
 * request end in onVersionData or onVersionError, which switch the state. A null credGroup means
 * the intro has not started, and the static initialized tells the first visit from later ones.
 */
#include "menus/TitleState.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "gameplay/Conductor.h"
#include "shell/CoolUtil.h"
#include "shell/Discord.h"
#include "gameplay/Highscore.h"
#include "menus/MainMenuState.h"
#include "shell/OrvelEngineData.h"
#include "menus/OutdatedState.h"
#include "menus/OutdatedSubState.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "menus/StoryMenuState.h"
#include "engine/system/Assets.h"
#include "engine/core/Ease.h"
#include "engine/system/ExitEvent.h"
#include "engine/G.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/graphics/Graphic.h"
#include "engine/system/Settings.h"
#include "engine/audio/Sound.h"
#include "engine/core/Timer.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionableState.h"
#include "engine/core/Tween.h"

bool TitleState::initialized = false;
flx::Http::Options TitleState::versionCheckOptions;

const std::vector<std::string> TitleState::introNames{"Tally Mornin", "Quill Barrow", "Juno Vesper"};
const std::vector<std::string> TitleState::creditNames{"Tally Mornin", "Quill Barrow", "Juno Vesper",
                                                       "Pim Ashgrove"};

namespace {

// Where the version check hands over.
std::shared_ptr<flx::State> mainMenu() { return flx::makeState<MainMenuState>(); }
std::shared_ptr<flx::State> updateNotice() { return flx::makeState<OutdatedState>(); }

// A 32 x 32 white diamond, the tile of the screen transitions; kept for the whole run.
std::shared_ptr<flx::Graphic> diamondTile() {
    static std::shared_ptr<flx::Graphic> tile = [] {
        constexpr int size = 32;
        auto graphic = flx::Graphic::blank(size, size);
        // The centre lies between two pixels, at 15.5, which keeps the shape symmetric: row 0
        // passes only x 15 and 16 (0.5 + 15.5 = 16), while row 15 passes all 32 (15.5 + 0.5 = 16).
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (std::abs(x - 15.5) + std::abs(y - 15.5) <= size / 2.0) graphic->setPixel(x, y, 0xFFFFFFFF);
        graphic->persist = true;
        return graphic;
    }();
    return tile;
}

// The result has at least one part: an empty text gives one empty string, and a separator at the
// very end gives an empty last part. The separator must not be empty, because find would then
// match at start each time and the loop would never advance.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

// A tween of an alpha that goes through the setter, so groups pass it on to their glyphs.
flx::TweenProperty alphaOf(const std::shared_ptr<flx::Sprite>& sprite, double target) {
    // Both functions hold this bare pointer, so the sprite has to live for as long as the tween
    // uses the property.
    flx::Sprite* s = sprite.get();
    return {[s] { return s->alpha(); }, [s](double value) { s->setAlpha(value); }, target};
}

std::shared_ptr<flx::Sprite> fullScreenPicture(const std::string& image) {
    auto picture = std::make_shared<flx::Sprite>(0, 0);
    picture->loadGraphic(Paths::image(image));
    picture->antialiasing = true;
    picture->setGraphicSize(1280, 720);
    picture->updateHitbox();
    return picture;
}

} // namespace

void TitleState::create() {
    lateStartUp();
    // The intro and the title screen come a second in; their pictures are decoded meanwhile.
    for (const char* picture : {"title/bg", "title/zev", "logoBumpin", "titleEnter"})
        flx::Graphic::decodeAhead(Paths::image(picture));
    AlphaCharacter::decodeAhead();
    // The timer can fire after the state has been left, so it holds a weak pointer and also checks
    // destroyed() before touching the title.
    std::weak_ptr<flx::Basic> weak = weak_from_this();
    flx::Timer::create(1, [weak](flx::Timer&) {
        if (auto self = weak.lock(); self && !self->destroyed()) {
            auto* title = static_cast<TitleState*>(self.get());
            // A confirm during the first second has already started the intro through skipIntro; a
            // second start would add the title screen and its groups twice.
            if (!title->credGroup) title->startIntro();
        }
    });
}

void TitleState::lateStartUp() {
    makeReplayFolder();
    PlayerSettings::init();
    startPresence();
    curWacky = flx::G::random.getObject(getIntroTextShit());
    MusicBeatState::create();
    // The record has to be bound before the volume, the engine data and the scores below are read
    // from it.
    flx::G::save.bind("zev-limited", "tuk");
    // The volume keys write into this record, so this is where a volume set in an earlier run is.
    flx::G::sound.loadSettings(flx::G::save);
    OrvelEngineData::initSave();
    Highscore::load();
    // Records from older versions carry "weekUnlocked"; its content is never read.
    const auto& data = flx::G::save.data();
    if (data.contains("weekUnlocked") && !data["weekUnlocked"].is_null()) fixWeekUnlocks(StoryMenuState::weekUnlocked);
}

void TitleState::makeReplayFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error) / "assets/replays";
    // A missing folder is not an error for exists, which clears the code in that case, so the
    // creation below runs. It is skipped only when the working folder itself or the lookup failed.
    if (!error && std::filesystem::exists(folder, error)) return;
    if (!error) std::filesystem::create_directories(folder, error);
    // Replays are optional: without the folder the game still starts, and the browser shows none.
    if (error) FLX_TRACE("could not create replay folder: " + error.message());
}

void TitleState::startPresence() {
    // Presence itself starts once per run; later visits only report it.
    DiscordClient::initialize();
    // The title can be visited several times in a run; without this flag each visit would add one
    // more shutdown call to the exit.
    static bool exitHandlerAdded = false;
    if (exitHandlerAdded) return;
    exitHandlerAdded = true;
    flx::ExitEvent::add([](int) { DiscordClient::shutdown(); });
}

// The insertion comes first, so front() is valid even for an empty list. A list of three, [true,
// false, false], becomes [true, true, false, false]; on the next call it has four entries and
// keeps its length.
void TitleState::fixWeekUnlocks(std::vector<bool>& weeks) {
    if (weeks.size() < 4) weeks.insert(weeks.begin(), true);
    if (!weeks.front()) weeks.front() = true;
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
    return splitIntroText(flx::Assets::getText(Paths::txt("introText")));
}

// "a--b\nc" gives {{"a", "b"}, {"c"}}. A newline at the end of the text adds an entry that holds
// one empty string, and a carriage return stays part of its line.
std::vector<std::vector<std::string>> TitleState::splitIntroText(const std::string& text) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& line : split(text, "\n")) entries.push_back(split(line, "--"));
    return entries;
}

void TitleState::setDefaultTransitions() {
    const flx::TransitionTileData tile{diamondTile(), 32, 32};
    // Reaches past the screen on all sides: at 1280 x 720 it spans x from -200 to 1592 and y from
    // -200 to 808.
    const auto region = [] {
        return flx::Rect{-200, -200, flx::G::width * 1.4, flx::G::height * 1.4};
    };
    flx::TransitionableState::defaultTransIn = std::make_shared<flx::TransitionData>(
        flx::TransitionType::Fade, 0xFF000000, 1.0, flx::Point{0, -1}, tile, region());
    flx::TransitionableState::defaultTransOut = std::make_shared<flx::TransitionData>(
        flx::TransitionType::Fade, 0xFF000000, 0.7, flx::Point{0, 1}, tile, region());
}

void TitleState::startIntro() {
    if (!initialized) {
        setDefaultTransitions();
        // The defaults are set while this state already exists, so it takes them over by hand.
        transIn = flx::TransitionableState::defaultTransIn;
        transOut = flx::TransitionableState::defaultTransOut;
        flx::G::sound.playMusic(Paths::music("freakyMenu"), 1);
    }
    // At 100 beats a minute a beat lasts 0.6 s, so beat 4, with the first lines, falls 2.4 s into
    // the music and beat 20, which ends the intro, 12 s into it.
    Conductor::changeBPM(100);
    persistentUpdate = true;

    // Added before credGroup, so that the black backdrop and the intro lines are drawn over it.
    addTitleScreen();

    credGroup = std::make_shared<flx::Group>();
    add(credGroup);
    textGroup = std::make_shared<flx::TypedGroup<Alphabet>>();

    blackScreen = std::make_shared<flx::Sprite>();
    blackScreen->makeGraphic(flx::G::width, flx::G::height, 0xFF000000);
    credGroup->add(blackScreen);

    credTextShit = std::make_shared<Alphabet>(0, 0, join(creditNames, "\n"), true);
    credTextShit->screenCenter();
    credTextShit->visible = false;
    Alphabet* credits = credTextShit.get();
    flx::Tween::tween(credTextShit,
                      {{[credits] { return credits->y; }, [credits](double v) { credits->setY(v); }, credits->y + 20}},
                      2.9, {.type = flx::TweenType::PingPong, .ease = flx::Ease::quadInOut});

    flx::G::mouse.visible = false;

    // This has to stay below the assignment of credGroup: skipIntro calls startIntro when the
    // group is null, and the two would otherwise call each other without end.
    if (initialized) {
        skipIntro();
    } else {
        initialized = true;
    }
}

void TitleState::addTitleScreen() {
    add(fullScreenPicture("title/bg"));

    auto zev = fullScreenPicture("title/zev");
    add(zev);
    // Drifts from y 0 up to -50 and back, over and over; the background added before it stays
    // still.
    flx::Tween::tween(zev, {{&zev->y, -50}}, 2.5, {.type = flx::TweenType::PingPong, .ease = flx::Ease::quadInOut});

    logoBl = std::make_shared<flx::Sprite>(-150, -100);
    logoBl->setFrames(Paths::getSparrowAtlas("logoBumpin"));
    logoBl->antialiasing = true;
    logoBl->animation.addByPrefix("bump", "logo bumpin", 24);
    logoBl->animation.play("bump");
    logoBl->updateHitbox();
    add(logoBl);

    titleText = std::make_shared<flx::Sprite>(100, flx::G::height * 0.8);
    titleText->setFrames(Paths::getSparrowAtlas("titleEnter"));
    titleText->animation.addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation.addByPrefix("press", "ENTER PRESSED", 24);
    titleText->antialiasing = true;
    titleText->animation.play("idle");
    titleText->updateHitbox();
    add(titleText);
}

void TitleState::addIntroLine(const std::string& text, std::size_t index) {
    auto line = std::make_shared<Alphabet>(0, 0, text, true, false);
    line->screenCenter(flx::Axes::X);
    // Rows are 60 pixels apart from y 200 down: index 0 lands at 200, index 1 at 260, index 2 at
    // 320.
    line->setY(line->y + static_cast<double>(index) * 60 + 200);
    // The line goes into two groups: credGroup puts it on the screen, textGroup counts the rows in
    // use.
    credGroup->add(line);
    textGroup->add(line);
    line->setAlpha(0);
    flx::Tween::tween(line, {alphaOf(line, 1)}, 0.15);
}

void TitleState::createCoolText(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) addIntroLine(lines[i], i);
}

// The number of lines present is the index of the next free row, so after the three names of beat
// 4 "present" gets index 3 and y 380.
void TitleState::addMoreText(const std::string& text) { addIntroLine(text, textGroup->length()); }

void TitleState::deleteCoolText() {
    // A copy, so that the loop does not depend on the group staying unchanged while it runs.
    const auto lines = textGroup->members;
    for (const auto& line : lines) {
        if (!line) continue;
        flx::Tween::tween(line, {alphaOf(line, 0)}, 0.15);
        std::weak_ptr<flx::TypedGroup<Alphabet>> text = textGroup;
        std::weak_ptr<flx::Group> cred = credGroup;
        std::weak_ptr<Alphabet> weakLine = line;
        // Removal waits until the 0.15 s fade is over. The next lines come two beats (1.2 s) after
        // a clearing, by which time textGroup is empty and rows count from the top again. The weak
        // pointers let the timer fire harmlessly when the line or a group is already gone.
        flx::Timer::create(0.15, [text, cred, weakLine](flx::Timer&) {
            const auto l = weakLine.lock();
            if (!l) return;
            if (auto t = text.lock()) t->remove(l, true);
            if (auto c = cred.lock()) c->remove(l, true);
        });
    }
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    if (logoBl) logoBl->animation.play("bump");
    // Beats can arrive before startIntro has made the groups that the lines need. After a skip the
    // group still exists but is no longer part of the state, so lines added by later beats are not
    // shown.
    if (!credGroup) return;

    // An intro entry without "--" has only part 0; the missing second part becomes an empty line
    // instead of a read past the end.
    const auto part = [this](std::size_t i) { return i < curWacky.size() ? curWacky[i] : std::string(); };
    switch (curBeat) {
    case 4: createCoolText(introNames); break;
    case 6: addMoreText("present"); break;
    case 8: deleteCoolText(); break;
    case 10: createCoolText({part(0)}); break;
    case 12: addMoreText(part(1)); break;
    case 14: deleteCoolText(); break;
    case 16: createCoolText({"Zev"}); break;
    case 17: addMoreText("Full"); break;
    case 18: addMoreText("Week"); break;
    case 20: skipIntro(); break;
    default: break;
    }
}

void TitleState::skipIntro() {
    if (skippedIntro) return;
    // A confirm in the second before the intro starts: the title screen comes up at once, and the
    // intro, which would otherwise be added over it later, never shows.
    if (!credGroup) startIntro();
    if (skippedIntro) return; // a later visit's start-up has skipped it already
    flx::G::camera->flash(0xFFFFFFFF, 4);
    // Only taken out of the state: the member keeps its value, which stops the timer from create
    // starting the intro again.
    remove(credGroup);
    skippedIntro = true;
}

bool TitleState::confirmPressed() const {
    if (flx::G::keys.justPressed(flx::KeyCode::ENTER)) return true;
    const auto gamepad = flx::G::gamepads.lastActive();
    return gamepad && gamepad->justPressed(flx::Gamepad::START);
}

void TitleState::update(double elapsed) {
    if (flx::G::sound.music) Conductor::songPosition = flx::G::sound.music->time();
    if (flx::G::keys.justPressed(flx::KeyCode::F)) flx::G::setFullscreen(!flx::G::fullscreen());

    // Read once, and the order of the two checks matters: skipIntro sets skippedIntro, so with the
    // checks swapped a single press would both end the intro and confirm the title screen.
    const bool pressedEnter = confirmPressed();
    if (pressedEnter && !transitioning && skippedIntro) confirm();
    if (pressedEnter && !skippedIntro) skipIntro();

    MusicBeatState::update(elapsed);
}

void TitleState::confirm() {
    // The web portal's medals would be sent here; nothing logs in to the portal in this game.
    titleText->animation.play("press");
    flx::G::camera->flash(0xFFFFFFFF, 1);
    flx::G::sound.play(Paths::sound("confirmMenu"), 0.7);
    // Blocks further confirms, each of which would start its own timer and version check.
    transitioning = true;
    // The main menu most likely follows the version check: its pictures are decoded meanwhile.
    MainMenuState::decodeAhead();
    std::weak_ptr<flx::Basic> weak = weak_from_this();
    flx::Timer::create(2, [weak](flx::Timer&) {
        if (auto self = weak.lock(); self && !self->destroyed()) static_cast<TitleState*>(self.get())->checkVersion();
    });
}

void TitleState::checkVersion() {
    const std::string url = flx::Settings::get("versionCheckUrl");
    if (url.empty()) {
        onVersionError("no version URL");
        return;
    }
    // The answer is waited for on a worker; the title keeps running until it arrives.
    std::weak_ptr<flx::Basic> weak = weak_from_this();
    // Wraps a handler so that it runs only while this title still exists; an answer that arrives
    // after the state is gone is dropped.
    const auto withTitle = [weak](auto handle) {
        return [weak, handle](const std::string& text) {
            if (auto self = weak.lock(); self && !self->destroyed()) handle(*static_cast<TitleState*>(self.get()), text);
        };
    };
    flx::Http::request(
        url, withTitle([](TitleState& title, const std::string& body) { title.onVersionData(body); }),
        withTitle([](TitleState& title, const std::string& message) { title.onVersionError(message); }),
        versionCheckOptions);
}

void TitleState::onVersionData(const std::string& body) {
    const std::string version(CoolUtil::trim(body));
    // The answer only has to occur somewhere in gameVer: "1.2" is found in "1.2.3" and an empty
    // answer is found at position 0, so both lead to the main menu. The notice also needs
    // leftState unset and an empty nightly.
    if (MainMenuState::gameVer.find(version) == std::string::npos && !OutdatedSubState::leftState &&
        MainMenuState::nightly.empty()) {
        FLX_TRACE("outdated lmao! " + version + " != " + MainMenuState::gameVer);
        OutdatedState::needVer = body;
        flx::G::switchState(updateNotice());
    } else {
        flx::G::switchState(mainMenu());
    }
}

// Also the way out when no URL is set, so a failed or absent check still reaches the main menu.
void TitleState::onVersionError(const std::string& message) {
    FLX_TRACE("error: " + message);
    flx::G::switchState(mainMenu());
}
