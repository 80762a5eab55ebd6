/*
 * Prepares a song for play: create() makes sure a chart is in SONG, builds the stage, cast, camera
 * and HUD from it, then starts the countdown. Later steps read what earlier ones leave behind:
 * buildStage sets curStage and the zoom, buildCast sets opponentKey and the cast positions, and
 * the HUD texts are placed from the health bar. decodeAhead uses the same lookups as the builders,
 * stageOf and opponentOf, so the pictures it requests match the ones loaded later. Sprites go to
 * the game camera by default, and putOnHud moves the HUD pieces to the second camera.
 */
#include "gameplay/PlayState.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"
#include "engine/core/Ease.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/graphics/Bar.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "engine/system/Json.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/Conductor.h"
#include "gameplay/DialogueBox.h"
#include "gameplay/HealthIcon.h"
#include "gameplay/Note.h"
#include "gameplay/Replay.h"
#include "gameplay/WiggleEffect.h"
#include "menus/MainMenuState.h"
#include "shell/CoolUtil.h"
#include "shell/Discord.h"
#include "shell/Main.h"
#include "shell/Paths.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// The rock and the platform the galaxy stage's cast stands on.
constexpr const char* kGalaxyProps[] = {"galaxy/rock", "galaxy/platform"};

// A background picture: inactive (nothing to update), antialiased, scaled by `scale` of its width
// with the height following.
std::shared_ptr<flx::Sprite> stageLayer(const std::string& image, double x, double y, double scale,
                                        double scroll) {
    auto layer = std::make_shared<flx::Sprite>(x, y);
    layer->loadGraphic(Paths::image(image));
    layer->antialiasing = true;
    // Width is known only once the graphic is loaded, so the scaling has to follow it. The result
    // is cut to whole pixels: 1001 wide at 1.1 gives 1101.
    if (scale != 1) layer->setGraphicSize(flx::truncInt(layer->width * scale));
    layer->scrollFactor = {scroll, scroll};
    layer->active = false;
    return layer;
}

// An endless 4 s bob of the object's y down to `depth` pixels above where it stands, and back.
template <class T>
void bob(const std::shared_ptr<T>& object, double depth) {
    // The target is worked out from y at the time of the call, so the object must already stand in
    // its final place.
    flx::TweenOptions options;
    options.type = flx::TweenType::PingPong;
    options.ease = flx::Ease::quadInOut;
    flx::Tween::tween(object, {flx::TweenProperty(&object->y, object->y - depth)}, 4, options);
}

std::string difficultyWord(int difficulty) {
    switch (difficulty) {
    case 0: return "Easy";
    case 1: return "Normal";
    case 2: return "Hard";
    default: return "";
    }
}

// The small presence picture of an opponent key.
std::string presenceIcon(const std::string& opponent) {
    if (opponent == "mom-car") return "mom";
    if (opponent == "monster-christmas") return "monster";
    if (opponent == "senpai-angry") return "senpai";
    return opponent;
}

// The text is created at createdSize, then setFormat applies `size`, which is the one that counts
// on screen. A scroll factor of 0 keeps it still while the camera moves.
std::shared_ptr<flx::Text> hudText(double x, double y, const std::string& text, int createdSize, int size,
                                   flx::TextAlign align) {
    auto field = std::make_shared<flx::Text>(x, y, 0, text, createdSize);
    field->setFormat(Paths::font("vcr.ttf"), size, kWhite, align, flx::TextBorderStyle::OUTLINE, kBlack);
    field->scrollFactor = {0, 0};
    return field;
}

} // namespace

PlayState::PlayState() : wiggleShit(std::make_shared<WiggleEffect>()) {}

bool PlayState::saved(const char* key) { return flx::Json::getBool(flx::G::save.data(), key); }


PlayState::~PlayState() = default;

// Both values are rounded to one decimal before comparing, so 0.96 and 1.04 both become 1.0 and
// match, while 1.04 and 1.06 become 1.0 and 1.1 and differ by about 0.1. The comparison is strict:
// a tolerance of 0 never matches.
bool PlayState::NearlyEquals(double value1, double value2, double unimportantDifference) {
    return std::abs(flx::roundDecimal(value1, 1) - flx::roundDecimal(value2, 1)) < unimportantDifference;
}

// Gives null for no chart, an index out of range or a section that is not an object, so callers
// must test the result. It points into the section list rather than copying it, and holds only
// while that list is unchanged.
const nlohmann::json* PlayState::sectionAt(int index) const {
    if (!SONG || index < 0) return nullptr;
    const nlohmann::json& sections = Song::arrayOf(*SONG, "notes");
    if (static_cast<std::size_t>(index) >= sections.size()) return nullptr;
    const nlohmann::json& section = sections[static_cast<std::size_t>(index)];
    return section.is_object() ? &section : nullptr;
}

// A saved speed of exactly 1 means "use the chart's speed", not a speed of 1. The test is written
// as !(option > 0) so that NaN fails it too, and isfinite catches infinity. Either source is
// rounded to two decimals, so 2.504 becomes 2.5.
double PlayState::noteSpeed() {
    const double option = flx::Json::getNumber(flx::G::save.data(), "scrollSpeed");
    // A record without a usable speed plays at the chart's, as the default of 1 does.
    if (option == 1 || !(option > 0) || !std::isfinite(option))
        return flx::roundDecimal(SONG ? Song::numberOf(*SONG, "speed", 1) : 1, 2);
    return flx::roundDecimal(option, 2);
}

void PlayState::create() {
    Conductor::safeFrames = saved("etternaMode") ? 5 : 10;
    if (flx::G::sound.music) flx::G::sound.music->stop();

    sicks = bads = shits = goods = misses = 0;
    repPresses = repReleases = 0;

    // Cameras come first because they set the default camera for the sprites created below.
    setUpCameras();
    // On failure loadChart has already asked for the menu. The base create() still runs, but no
    // stage, cast or HUD is built, and everything below may rely on SONG being set.
    if (!loadChart()) {
        MusicBeatState::create();
        return;
    }
    // The workers decode the stage, the cast and the HUD while the chart and the stage are set up.
    decodeAhead();
    setUpPresenceTexts();
    sendPresence(Presence::Playing);

    Conductor::mapBPMChanges(*SONG);
    Conductor::changeBPM(Song::intOf(*SONG, "bpm"));

    // Objects added first are drawn behind later ones, so the stage goes in before the cast and
    // the cast before the strum arrows. buildCast and addCast also need the curStage set here.
    buildStage();
    flx::Point camPos = buildCast();
    addCast();

    // Built for the dialogue of story songs; this build never shows it.
    dialogueBox = std::make_shared<DialogueBox>(false, dialogue);
    dialogueBox->scrollFactor = {0, 0};
    // The box belongs to this state, so a strong pointer in its callback would form a cycle and
    // keep both alive. With the weak one, a callback that fires after the state is gone does
    // nothing.
    std::weak_ptr<flx::Basic> self = weak_from_this();
    dialogueBox->finishThing = [self] {
        if (auto play = std::dynamic_pointer_cast<PlayState>(self.lock())) play->startCountdown();
    };

    Conductor::songPosition = -5000;

    // The strum line is not added to the state here; generateStaticArrows takes the arrows' y from
    // it. That is 50 from the top, or with downscroll 555 on a 720-pixel-high screen.
    strumLine = std::make_shared<flx::Sprite>(0, 50);
    strumLine->makeGraphic(flx::G::width, 10);
    strumLine->scrollFactor = {0, 0};
    if (saved("downscroll")) strumLine->y = flx::G::height - 165;

    strumLineNotes = std::make_shared<flx::TypedGroup<flx::Sprite>>();
    add(strumLineNotes);
    // Holds the side 1 arrows a second time, for lookup. Only strumLineNotes is added to the state
    // here, so those arrows are not drawn twice.
    playerStrums = std::make_shared<flx::TypedGroup<flx::Sprite>>();

    generateSong(Song::stringOf(*SONG, "song"));

    setUpCamera(camPos);
    flx::G::worldBounds = flx::Rect{0, 0, static_cast<double>(flx::G::width), static_cast<double>(flx::G::height)};
    // From here on the engine runs one update per drawn frame with the measured time.
    flx::G::fixedTimestep = false;

    buildHud();
    // Must follow buildHud, since replayTxt is used there without a null check when a replay is
    // loaded.
    putOnHud();

    loadJudgingAssets();
    loadCountdownAssets();
    startingSong = true;
    startCountdown();

    if (!loadRep) rep = std::make_shared<Replay>("na");

    MusicBeatState::create();
}

// The HUD camera is added second, so it draws over the game camera, and its transparent background
// lets the game show through. Only camGame is a default camera, so a sprite reaches the HUD only
// when its cameras are set explicitly.
void PlayState::setUpCameras() {
    camGame = std::make_shared<flx::Camera>();
    camHUD = std::make_shared<flx::Camera>();
    camHUD->bgColor = 0x00000000;
    flx::G::cameras.reset(camGame);
    flx::G::cameras.add(camHUD);
    flx::Camera::defaultCameras = {camGame.get()};
    persistentUpdate = true;
    persistentDraw = true;
}

// A chart already in SONG is used as it is; the tutorial is loaded only when there is none. Only
// ChartLoadError is turned into a return to the menu, and other exceptions pass through.
bool PlayState::loadChart() {
    if (SONG) return true;
    try {
        SONG = Song::loadFromJson("tutorial", "tutorial");
        return true;
    } catch (const ChartLoadError& error) {
        FLX_TRACE(std::string("chart load failed: ") + error.what());
        flx::G::switchState(flx::makeState<MainMenuState>());
        return false;
    }
}

void PlayState::setUpPresenceTexts() {
    storyDifficultyText = difficultyWord(storyDifficulty);
    // Uses the chart's own player2 key, so the alternative skin does not change the presence
    // picture. opponentKey is not set until buildCast runs.
    iconRPC = presenceIcon(Song::stringOf(*SONG, "player2"));
    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
}

// Depends only on the song name, so it can be asked before buildStage has set curStage. Names must
// match in full once lowercased: "Galaxy-X" finds the galaxy stage, and any name not listed gets
// the forest.
PlayState::Stage PlayState::stageOf(const std::string& songName) {
    const std::string song = CoolUtil::lowerCase(songName);
    if (song == "far-heaven-x" || song == "moon-high-x" || song == "space-duel-x")
        return {"daytime", 0.7, {{"forestday/bg", -1234, -930, 1.1, 0.9}}};
    if (song == "galaxy" || song == "galaxy-x")
        return {"galaxy", 0.7, {{song == "galaxy" ? "galaxy/space" : "galaxy/dayinspace", -984, -475, 0.75, 0.9}}};
    if (song == "tutorial") return {"simulation", 0.8, {{"tutorialbg", -1100, -750, 1, 1}}};
    return {"forest",
            0.7,
            {{"forest/chill_vibes_sky", -1234, -930, 1.1, 0.9},
             {"forest/chill_vibes_grass_and_trees", -1234, -930, 1.1, 0.9}}};
}

void PlayState::buildStage() {
    const Stage stage = stageOf(Song::stringOf(*SONG, "song"));
    defaultCamZoom = stage.zoom;
    curStage = stage.name;
    // Layers are listed back to front, so the forest sky lies behind the grass and trees.
    for (const StageLayer& layer : stage.layers)
        add(stageLayer(layer.image, layer.x, layer.y, layer.scale, layer.scroll));
}

// Any key containing "zev" is swapped when the option is on, not just an exact match. Code that
// shows the opponent should ask here or read opponentKey, not the chart's player2.
std::string PlayState::opponentOf(const nlohmann::json& song) {
    const std::string key = Song::stringOf(song, "player2");
    return key.find("zev") != std::string::npos && saved("altzev") ? "altzev" : key;
}

// When the opponent is "gf", placeOpponent puts that character on the dancer's own spot, so the
// dancer would be drawn twice in one place.
bool PlayState::dancerHidden(const nlohmann::json& song) {
    return stageOf(Song::stringOf(song, "song")).name == "simulation" || opponentOf(song) == "gf";
}

// True only if the dancer is hidden and neither the opponent nor the player draws from the same
// atlas. With "gf" as the opponent she is hidden, yet the atlas is on screen, so this gives false
// and the picture is decoded early as usual.
bool PlayState::dancerAtlasUnseen(const nlohmann::json& song) {
    if (!dancerHidden(song)) return false;
    const std::string atlas = Character::atlasImage("gf");
    return !atlas.empty() && atlas != Character::atlasImage(opponentOf(song)) &&
           atlas != Character::atlasImage(Song::stringOf(song, "player1"));
}

// The list has to follow what the builders load: a picture added to a stage or the HUD gains from
// the workers only if it is named here as well.
void PlayState::decodeAhead() {
    if (!SONG) return;
    const Stage stage = stageOf(Song::stringOf(*SONG, "song"));
    std::vector<std::string> images;
    for (const StageLayer& layer : stage.layers) images.push_back(Paths::image(layer.image));
    if (stage.name == "galaxy")
        for (const char* prop : kGalaxyProps) images.push_back(Paths::image(prop));
    if (!dancerAtlasUnseen(*SONG)) images.push_back(Character::atlasImage("gf"));
    for (const std::string& character : {opponentOf(*SONG), Song::stringOf(*SONG, "player1")})
        images.push_back(Character::atlasImage(character));
    for (const char* hud : {"NOTE_assets", "iconGrid", "healthBar"}) images.push_back(Paths::image(hud));
    // Judging images are used as full paths, like the atlas names, while the countdown names still
    // go through Paths::image.
    for (const std::string& image : judgingImages()) images.push_back(image);
    for (const std::string& image : countdownAssets(stage.name).images) images.push_back(Paths::image(image));
    for (const std::string& image : images)
        if (!image.empty()) flx::Graphic::decodeAhead(image);
}

// Returns the point the camera should start on. The dancer is made before the opponent is placed
// because placeOpponent may copy her position, so she exists even when hidden.
flx::Point PlayState::buildCast() {
    // A hidden dancer keeps her size and animations; her picture is read only if she is ever drawn.
    if (dancerAtlasUnseen(*SONG)) flx::Graphic::fromAssetWhenDrawn(Character::atlasImage("gf"));
    gf = std::make_shared<Character>(400, 130, "gf");
    if (curStage == "galaxy") {
        gf->scrollFactor = {0.85, 0.85};
        gf->setGraphicSize(flx::truncInt(gf->width * 0.8));
    } else {
        gf->scrollFactor = {0.95, 0.95};
    }

    // The alternative skin is a display option: it changes what is shown, never the chart record.
    opponentKey = opponentOf(*SONG);

    dad = std::make_shared<Character>(65, 100, opponentKey);
    // Taken before placeOpponent moves him, so moving the sprite does not shift the camera point;
    // placeOpponent adjusts that separately.
    flx::Point camPos = dad->getGraphicMidpoint();
    placeOpponent(camPos);

    if (dancerHidden(*SONG)) gf->visible = false;

    boyfriend = std::make_shared<Boyfriend>(850, 450, Song::stringOf(*SONG, "player1"));
    return camPos;
}

void PlayState::placeOpponent(flx::Point& camPos) {
    if (opponentKey == "bf-pixel") {
        camPos.x += 600;
        dad->y = 600;
    } else if (opponentKey == "altzev" || opponentKey == "zev") {
        camPos.x += 600;
        dad->y += 250;
        // Comes after the shift of 250, since the bob starts from the current y: standing at 350,
        // he swings up to 150 and back.
        bob(dad, 200);
    } else if (opponentKey == "gf") {
        dad->setPosition(gf->x, gf->y);
        if (isStoryMode) {
            camPos.x += 600;
            tweenCamIn();
        }
    }
}

void PlayState::addCast() {
    if (curStage != "galaxy") {
        add(gf);
        add(dad);
        add(boyfriend);
        return;
    }
    // The props are placed relative to the cast while it is at rest, so this must come before the
    // bobs start.
    auto rock = std::make_shared<flx::Sprite>(gf->x + 80, gf->y + 550);
    rock->loadGraphic(Paths::image(kGalaxyProps[0]));
    rock->antialiasing = true;
    rock->scrollFactor = {0.85, 0.85};
    rock->setGraphicSize(flx::truncInt(rock->width * 1.4));

    auto platform = std::make_shared<flx::Sprite>(boyfriend->x - 100, boyfriend->y + 200);
    platform->loadGraphic(Paths::image(kGalaxyProps[1]));
    platform->antialiasing = true;
    platform->scrollFactor = {1, 1};
    platform->setGraphicSize(flx::truncInt(platform->width));

    // The order sets the depth: each prop goes in just before the character standing on it, and
    // the opponent ends up in front of them all.
    add(rock);
    add(gf);
    add(platform);
    add(boyfriend);
    // A prop and its character share the same depth, 30 or 65, so they rise and fall together and
    // the feet stay on the surface.
    bob(rock, 30);
    bob(gf, 30);
    bob(platform, 65);
    bob(boyfriend, 65);
    add(dad);
}

void PlayState::setUpCamera(flx::Point camPos) {
    camFollow = std::make_shared<flx::Object>(0, 0, 1, 1);
    camFollow->setPosition(camPos.x, camPos.y);
    // A follow point left in prevCamFollow replaces the new one, and camPos is then ignored. It is
    // cleared so that it is handed over only once.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);

    // The measured rate can be 0 in the first frames; the camera clamps the lerp to [0, 1].
    const double lerp = 0.04 * 30 / std::max(Main::getFPS(), 1.0);
    flx::G::camera->follow(camFollow, flx::FollowStyle::LOCKON, lerp);
    flx::G::camera->zoom = defaultCamZoom;
    // Jumps straight to the point, so the song does not open with the camera gliding in from
    // elsewhere.
    flx::G::camera->focusOn(flx::Point{camFollow->x, camFollow->y});
}

void PlayState::buildSongPosition(double range) {
    const bool downscroll = saved("downscroll");
    songPosBG = std::make_shared<flx::Sprite>(0, 10);
    songPosBG->loadGraphic(Paths::image("healthBar"));
    if (downscroll) songPosBG->y = flx::G::height * 0.9 + 45;
    // Centre the frame before making the bar, whose x is taken from it. The bar sits 4 pixels
    // inside each edge, hence the 8 taken off width and height.
    songPosBG->screenCenter(flx::Axes::X);
    songPosBG->scrollFactor = {0, 0};
    add(songPosBG);

    songPosBar = std::make_shared<flx::Bar>(
        songPosBG->x + 4, songPosBG->y + 4, flx::FillDirection::LEFT_TO_RIGHT, flx::truncInt(songPosBG->width - 8),
        flx::truncInt(songPosBG->height - 8), [this] { return songPositionBar; }, 0, range);
    songPosBar->scrollFactor = {0, 0};
    songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
    add(songPosBar);

    songName = hudText(songPosBG->x + songPosBG->width / 2 - 20, songPosBG->y, Song::stringOf(*SONG, "song"), 16, 16,
                       flx::TextAlign::RIGHT);
    if (downscroll) songName->y -= 3;
    add(songName);
    // Set here because putOnHud does not cover the song name.
    songName->cameras = {camHUD.get()};
}

void PlayState::buildHud() {
    const bool downscroll = saved("downscroll");
    if (saved("songPosition")) buildSongPosition(90000);

    healthBarBG = std::make_shared<flx::Sprite>(0, flx::G::height * 0.9);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    if (downscroll) healthBarBG->y = 50;
    healthBarBG->screenCenter(flx::Axes::X);
    healthBarBG->scrollFactor = {0, 0};
    add(healthBarBG);

    // Health runs from 0 to 2 and fills from the right, so 1 fills half the bar and 1.5 three
    // quarters. The getter captures a bare `this`, so the bar must not be updated after the state
    // is gone.
    healthBar = std::make_shared<flx::Bar>(
        healthBarBG->x + 4, healthBarBG->y + 4, flx::FillDirection::RIGHT_TO_LEFT,
        flx::truncInt(healthBarBG->width - 8), flx::truncInt(healthBarBG->height - 8), [this] { return health; }, 0, 2);
    healthBar->scrollFactor = {0, 0};
    healthBar->createFilledBar(0xFFFF0000, 0xFF66FF33);
    add(healthBar);

    const int difficulty = storyDifficulty;
    const std::string difficultyName = difficulty == 2 ? "Hard" : difficulty == 1 ? "Normal" : "Easy";
    watermark = hudText(4, healthBarBG->y + 50,
                        Song::stringOf(*SONG, "song") + " " + difficultyName + " - v" + MainMenuState::gameVer + " - " +
                            (saved("etternaMode") ? "E.Mode" : "BWK"),
                        16, 16, flx::TextAlign::RIGHT);
    add(watermark);
    // Downscroll moves the health bar to the top, but the watermark goes to the bottom: y 693 on a
    // 720-pixel-high screen.
    if (downscroll) watermark->y = flx::G::height * 0.9 + 45;

    scoreTxt = hudText(flx::G::width / 2.0 - 235, healthBarBG->y + 50, "", 20, 16, flx::TextAlign::CENTER);
    if (!saved("accuracyDisplay")) scoreTxt->x = healthBarBG->x + healthBarBG->width / 2;
    if (offsetTesting) scoreTxt->x += 300;
    add(scoreTxt);

    // Built in every case but added, and later given the HUD camera, only when a replay is loaded.
    replayTxt = hudText(healthBarBG->x + healthBarBG->width / 2 - 75, healthBarBG->y + (downscroll ? 100 : -100),
                        "REPLAY", 20, 42, flx::TextAlign::RIGHT);
    if (loadRep) add(replayTxt);

    iconP1 = std::make_shared<HealthIcon>(Song::stringOf(*SONG, "player1"), true);
    // Centres the icon on the bar's top edge: with the bar at y 652, an icon 150 high sits at 577.
    iconP1->y = healthBar->y - iconP1->height / 2;
    add(iconP1);
    // Uses opponentKey rather than the chart's player2, so the icon matches the skin that
    // buildCast chose.
    iconP2 = std::make_shared<HealthIcon>(opponentKey, false);
    iconP2->y = healthBar->y - iconP2->height / 2;
    add(iconP2);
}

// A new HUD element must be listed here or given its camera itself, otherwise it stays on the game
// camera and moves and zooms with the stage. Null entries are skipped.
void PlayState::putOnHud() {
    const std::vector<flx::Camera*> hud{camHUD.get()};
    for (flx::Basic* element : std::initializer_list<flx::Basic*>{
             strumLineNotes.get(), notes.get(), healthBar.get(), healthBarBG.get(), iconP1.get(), iconP2.get(),
             scoreTxt.get(), watermark.get(), dialogueBox.get()})
        if (element) element->cameras = hud;
    if (saved("songPosition")) {
        if (songPosBG) songPosBG->cameras = hud;
        if (songPosBar) songPosBar->cameras = hud;
    }
    if (loadRep) replayTxt->cameras = hud;
}

// Adds four arrows for one side: 0 is the left half, 1 the right half and the player's. strumLine
// and both groups must exist before the call.
void PlayState::generateStaticArrows(int side) {
    for (int i = 0; i < 4; ++i) {
        auto arrow = Note::makeStrumArrow(i, strumLine->y);
        if (!isStoryMode) {
            // Raised by 10 first, so the tween's target of y + 10 is the arrow's proper place.
            // Starts are staggered at 0.5, 0.7, 0.9 and 1.1 s, and the last arrow settles after
            // 2.1 s. In story mode the arrows are simply there from the start.
            arrow->y -= 10;
            arrow->setAlpha(0);
            flx::Sprite* const raw = arrow.get();
            flx::TweenOptions slide;
            slide.ease = flx::Ease::circOut;
            slide.startDelay = 0.5 + 0.2 * i;
            flx::Tween::tween(arrow,
                              {flx::TweenProperty(&arrow->y, arrow->y + 10),
                               flx::TweenProperty([raw] { return raw->alpha(); }, [raw](double v) { raw->setAlpha(v); },
                                                  1)},
                              1, slide);
        }

        arrow->ID = i;
        if (side == 1) playerStrums->add(arrow);

        arrow->animation.play("static");
        arrow->x += 50;
        // On a 1280-pixel-wide screen side 1 moves 640 further right, 690 with the margin above.
        // The slide-in tween drives only y and alpha, so changing x after starting it does no
        // harm.
        arrow->x += flx::G::width / 2.0 * side;
        strumLineNotes->add(arrow);
    }
}
