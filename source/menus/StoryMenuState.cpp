/*
 * Runs the story menu, where the player picks a week and a difficulty and starts the week's first
 * song. create() lays out the rows, locks, characters and difficulty selector; changeWeek() and
 * changeDifficulty() move the selection and set intendedScore, which update() approaches on
 * screen. selectWeek() passes the choice to PlayState through its static fields, loads the first
 * chart and starts a timer that ends in startWeek(). The flags movedBack and selectedWeek block
 * further movement once the player is leaving or a week is starting.
 */
#include "menus/StoryMenuState.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "gameplay/ZevIntroState.h"
#include "menus/MainMenuState.h"
#include "shell/CoolUtil.h"
#include "shell/Discord.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/core/Ease.h"
#include "engine/core/Numbers.h"
#include "engine/core/Timer.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Graphic.h"

// Static, so it outlives the screen; addWeekRows() rewrites the entries for weeks 1 and 2 from the
// save record on each visit.
std::vector<bool> StoryMenuState::weekUnlocked = {true, false, false};

namespace {

constexpr int kBarHeight = 56;
constexpr int kBandHeight = 400;
constexpr uint32_t kTrackListColor = 0xFFE55777;
// How far the difficulty name drops, from above the arrows to below them.
constexpr double kDifficultyDrop = 15;
constexpr double kDifficultyDropSeconds = 0.07;
constexpr double kHandOverSeconds = 1;
const char* const kInterfaceAtlas = "campaign_menu_UI_assets";

// The save keys that open weeks 1 and 2.
const char* unlockKey(int week) { return week == 1 ? "finishedTutorial" : week == 2 ? "finishedWeek1" : nullptr; }

} // namespace

// Example: "Tutorial" gives "tutorial-easy" at 0, "tutorial" at 1 and "tutorial-hard" at 2.
std::string StoryMenuState::chartName(const std::string& song, int difficulty) {
    const char* suffix = difficulty == 0 ? "-easy" : difficulty == 2 ? "-hard" : "";
    return CoolUtil::lowerCase(song) + suffix;
}

// Accepts a Boolean or a number, so both true and 1 count as set. A missing key, a null, a text or
// a record that is not an object counts as not set.
bool StoryMenuState::progressFlag(const std::string& key) {
    const auto& data = flx::G::save.data();
    if (!data.is_object()) return false;
    const auto value = data.find(key);
    if (value == data.end()) return false;
    if (value->is_boolean()) return value->get<bool>();
    return value->is_number() && flx::truncInt(value->get<double>()) != 0;
}

// A week without an entry in the list counts as locked.
bool StoryMenuState::selectedWeekUnlocked() const { return flx::itemAt(weekUnlocked, curWeek, false); }

void StoryMenuState::decodeAhead() {
    flx::Graphic::decodeAhead(Paths::image(kInterfaceAtlas));
    MenuCharacter::decodeAhead();
    // The same bound as in addWeekRows(), so only pictures of weeks that get a row are decoded.
    const auto rows = std::min(weekUnlocked.size(), weekData.size());
    for (std::size_t week = 0; week < rows; ++week) MenuItem::decodeAhead(static_cast<int>(week));
}

void StoryMenuState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);

    transIn = flx::TransitionableState::defaultTransIn;
    transOut = flx::TransitionableState::defaultTransOut;

    // Restarts the menu music only if a music object exists and has stopped; music that is still
    // playing carries on without a break.
    if (flx::G::sound.music && !flx::G::sound.music->playing()) flx::G::sound.playMusic(Paths::music("freakyMenu"));

    persistentUpdate = true;
    persistentDraw = true;

    scoreText = std::make_shared<flx::Text>(10, 10, 0, "SCORE: 49324858", 36);
    scoreText->setFormat("VCR OSD Mono", 32);

    txtWeekTitle = std::make_shared<flx::Text>(flx::G::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("VCR OSD Mono", 32, 0xFFFFFFFF, flx::TextAlign::RIGHT);
    txtWeekTitle->setAlpha(0.7);

    // The track list takes its face from a rank text that is never shown.
    const std::string trackFont = Paths::font("vcr.ttf");

    // Created early because the rows are placed below it, but added only after them so that it
    // draws over rows scrolling up behind it.
    auto band = flx::Gradient::createGradientSprite(
        flx::G::width, kBandHeight, flx::Color::gradient(0xFF00FFFF, 0xFF7EFBFF, 20, flx::Ease::quadIn));
    band->setPosition(0, kBarHeight);

    grpWeekText = std::make_shared<flx::TypedGroup<MenuItem>>();
    add(grpWeekText);
    auto blackBar = std::make_shared<flx::Sprite>();
    blackBar->makeGraphic(flx::G::width, kBarHeight, 0xFF000000);
    // Added after the week rows, so it covers those that move into the top 56 px.
    add(blackBar);
    grpWeekCharacters = std::make_shared<flx::TypedGroup<MenuCharacter>>();
    grpLocks = std::make_shared<flx::TypedGroup<flx::Sprite>>();
    add(grpLocks);
    FLX_TRACE("Line 70");

    // The band starts at y 56 and is 400 high, so the first row is at 56 + 400 + 10 = 466.
    addWeekRows(band->y + band->height + 10);

    grpWeekCharacters->add(std::make_shared<MenuCharacter>(0, 100, 0.5, false));
    // This must stay at index 1, because selectWeek() plays "bfConfirm" on that slot. updateText()
    // also fills the slots by position.
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(450, 25, 0.9, true));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(850, 100, 0.5, true));

    difficultySelectors = std::make_shared<flx::Group>();
    add(difficultySelectors);
    // Needs the rows from addWeekRows(), since the arrows are placed beside the first one.
    addDifficultySelector();

    add(band);
    add(grpWeekCharacters);

    // x of the band + its height + 100: y 500.
    txtTracklist = std::make_shared<flx::Text>(flx::G::width * 0.05, band->x + band->height + 100, 500, "Tracks", 32);
    txtTracklist->setAlignment(flx::TextAlign::CENTER);
    txtTracklist->setFont(trackFont);
    txtTracklist->setColor(kTrackListColor);
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    // Runs once the character slots and the track list exist, as it writes to both.
    updateText();
    FLX_TRACE("Line 165");
    MusicBeatState::create();
}

void StoryMenuState::addWeekRows(double firstRowY) {
    // Only weeks of the table get a row: an unlock entry beyond it (left by old records) has no
    // picture and could never be selected.
    const int rows = std::min(static_cast<int>(weekUnlocked.size()), weekCount());
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<MenuItem>(0, firstRowY, i);
        // Each row is one row height plus 20 px below the last: with rows 100 px high, row 2 sits
        // 240 px below row 0.
        row->setY(row->y + (row->height + 20) * i);
        row->targetY = i;
        grpWeekText->add(row);
        row->screenCenter(flx::Axes::X);
        row->week->antialiasing = true;

        FLX_TRACE("Checking week " + std::to_string(i) + "...");
        // Week 0 has no key, so it gets no lock here and its unlock entry is left alone.
        if (const char* key = unlockKey(i)) {
            if (progressFlag(key)) {
                weekUnlocked[i] = true;
            } else {
                addLock(*row, i);
                FLX_TRACE("Week " + std::to_string(i) + " locked.");
                weekUnlocked[i] = false;
            }
        }
    }
}

void StoryMenuState::addLock(const MenuItem& row, int week) {
    // Only x is final here; update() copies the row's y every frame so that the lock follows the
    // scrolling list.
    auto lock = std::make_shared<flx::Sprite>(row.x + row.width + 10, 0);
    lock->setFrames(Paths::getSparrowAtlas(kInterfaceAtlas));
    lock->animation.addByPrefix("lock", "lock");
    lock->animation.play("lock");
    // The link back to the row: update() uses this ID as an index into grpWeekText.
    lock->ID = week;
    lock->antialiasing = true;
    grpLocks->add(lock);
}

void StoryMenuState::addDifficultySelector() {
    const auto ui = Paths::getSparrowAtlas(kInterfaceAtlas);
    // Requires at least one week row; front() on an empty list is undefined.
    const MenuItem& first = *grpWeekText->members.front();

    leftArrow = std::make_shared<flx::Sprite>(first.x + first.width + 10, first.y + 10);
    leftArrow->setFrames(ui);
    leftArrow->animation.addByPrefix("idle", "arrow left");
    leftArrow->animation.addByPrefix("press", "arrow push left");
    leftArrow->animation.play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = std::make_shared<flx::Sprite>(leftArrow->x + 130, leftArrow->y);
    sprDifficulty->setFrames(ui);
    sprDifficulty->animation.addByPrefix("easy", "EASY");
    sprDifficulty->animation.addByPrefix("normal", "NORMAL");
    sprDifficulty->animation.addByPrefix("hard", "HARD");
    sprDifficulty->animation.play("easy");
    // Reads leftArrow and sprDifficulty, so both must exist. It also replaces the "easy" picture
    // with the current difficulty's.
    changeDifficulty();
    difficultySelectors->add(sprDifficulty);

    // Placed once, from the width the difficulty name has now; later changes of difficulty do not
    // move it.
    rightArrow = std::make_shared<flx::Sprite>(sprDifficulty->x + sprDifficulty->width + 50, leftArrow->y);
    rightArrow->setFrames(ui);
    rightArrow->animation.addByPrefix("idle", "arrow right");
    rightArrow->animation.addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation.play("idle");
    difficultySelectors->add(rightArrow);
}

void StoryMenuState::update(double elapsed) {
    // Closes half of the remaining gap each frame, rounded down: from 0 towards 1000 it shows 500,
    // 750, 875, 937.
    lerpScore = flx::truncInt(std::floor(lerpScore + (intendedScore - lerpScore) * 0.5));
    scoreText->setText("WEEK SCORE:" + std::to_string(lerpScore));

    txtWeekTitle->setText(CoolUtil::upperCase(flx::itemAt(weekNames, curWeek)));
    // Recomputed after the text is set, since the width depends on it; this keeps the title 10 px
    // from the right edge.
    txtWeekTitle->x = flx::G::width - (txtWeekTitle->width + 10);

    difficultySelectors->visible = selectedWeekUnlocked();

    grpLocks->forEach([this](const std::shared_ptr<flx::Sprite>& lock) {
        if (auto* row = flx::findAt(grpWeekText->members, lock->ID); row && *row) lock->y = (*row)->y;
    });

    if (!movedBack) {
        Controls& input = controls();
        // Once a week is starting, the selection must not move: startWeek() reads curWeek again
        // when the timer fires.
        if (!selectedWeek) {
            if (input.UP_P()) changeWeek(-1);
            if (input.DOWN_P()) changeWeek(1);
            rightArrow->animation.play(input.RIGHT() ? "press" : "idle");
            leftArrow->animation.play(input.LEFT() ? "press" : "idle");
            if (input.RIGHT_P()) changeDifficulty(1);
            if (input.LEFT_P()) changeDifficulty(-1);
        }
        if (input.ACCEPT()) selectWeek();
    }

    // Checked after Accept, so if both keys arrive in one frame and the week starts, Back is
    // ignored.
    if (controls().BACK() && !movedBack && !selectedWeek) {
        flx::G::sound.play(Paths::sound("cancelMenu"));
        movedBack = true;
        flx::G::switchState(flx::makeState<MainMenuState>());
    }

    MusicBeatState::update(elapsed);
}

void StoryMenuState::changeWeek(int step) {
    FLX_TRACE("Current Week is " + std::to_string(curWeek));
    curWeek += step;
    // Wraps at both ends: with three weeks, 2 + 1 goes to 0 and 0 - 1 goes to 2.
    if (curWeek >= weekCount()) curWeek = 0;
    if (curWeek < 0) curWeek = weekCount() - 1;

    const bool unlocked = selectedWeekUnlocked();
    for (std::size_t n = 0; n < grpWeekText->members.size(); ++n) {
        MenuItem& row = *grpWeekText->members[n];
        row.targetY = static_cast<double>(n) - curWeek;
        // A locked week stays dimmed at 0.6 even while it is selected.
        row.setAlpha(row.targetY == 0 && unlocked ? 1 : 0.6);
    }

    flx::G::sound.play(Paths::sound("scrollMenu"));
    updateText();
}

void StoryMenuState::changeDifficulty(int step) {
    curDifficulty += step;
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;

    // Both tables are indexed by curDifficulty in the order chartName() uses: 0 easy, 1 normal, 2
    // hard.
    static const char* const names[] = {"easy", "normal", "hard"};
    static const double offsets[] = {20, 70, 20};
    sprDifficulty->animation.play(names[curDifficulty]);
    sprDifficulty->offset.x = offsets[curDifficulty];

    // The name restarts invisible and 15 px above the arrow, then the tween moves it 30 px down to
    // 15 px below while fading it in.
    sprDifficulty->setAlpha(0);
    sprDifficulty->y = leftArrow->y - kDifficultyDrop;
    // Scores are kept per week and difficulty, so a change of either has to fetch the target
    // again; updateText() does it for the week.
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);

    // The tween works through this plain pointer, so the sprite has to stay alive until the tween
    // ends.
    flx::Sprite* const name = sprDifficulty.get();
    flx::Tween::tween(sprDifficulty,
                      {flx::TweenProperty(&name->y, leftArrow->y + kDifficultyDrop),
                       flx::TweenProperty([name] { return name->alpha(); }, [name](double a) { name->setAlpha(a); },
                                          1)},
                      kDifficultyDropSeconds);
}

void StoryMenuState::updateText() {
    const auto characters = flx::itemAt(weekCharacters, curWeek);
    // Each slot takes the entry with its own index from the week's character list.
    for (std::size_t k = 0; k < grpWeekCharacters->members.size(); ++k)
        grpWeekCharacters->members[k]->setCharacter(flx::itemAt(characters, static_cast<long long>(k)));

    std::string tracks = "Tracks\n";
    for (const std::string& song : flx::itemAt(weekData, curWeek)) tracks += "\n" + song;
    FLX_TRACE(CoolUtil::upperCase(tracks));
    txtTracklist->setText(CoolUtil::upperCase(tracks));
    // The width changes with the track names, so the text is centred again each time and then
    // moved left by 35% of the screen, 448 px on a screen 1280 wide.
    txtTracklist->screenCenter(flx::Axes::X);
    txtTracklist->x -= flx::G::width * 0.35;

    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}

void StoryMenuState::selectWeek() {
    // A locked week stops here, before any shared state has been changed.
    if (!selectedWeekUnlocked()) return;

    Paths::setCurrentLevel("week" + std::to_string(curWeek));
    // Sound, flash and pose belong to the first accept only; a retry after a failed chart load
    // goes on without them.
    if (!stopspamming) {
        flx::G::sound.play(Paths::sound("confirmMenu"));
        if (auto* row = flx::findAt(grpWeekText->members, curWeek)) (*row)->startFlashing();
        grpWeekCharacters->members.at(1)->animation.play("bfConfirm");
        stopspamming = true;
    }

    // PlayState receives the week through static fields, so they are filled in before startWeek()
    // creates that screen. They keep these values if the chart fails to load.
    PlayState::storyPlaylist = weekData[curWeek];
    PlayState::isStoryMode = true;
    selectedWeek = true;

    PlayState::storyDifficulty = curDifficulty;
    PlayState::storyWeek = curWeek;
    PlayState::campaignScore = 0;

    if (!loadFirstChart()) {
        // Nothing to play: the menu stays usable (the row keeps flashing).
        selectedWeek = false;
        return;
    }
    // The first song's pictures decode while the row flashes (a week with an intro asks when the
    // intro hands over: asked now, they would be dropped at the switch after the intro's).
    if (!opensWithIntro()) PlayState::decodeAhead();
    // Leaves one second for the confirm sound and the flashing row before the screen changes.
    flx::Timer::create(kHandOverSeconds, [this](flx::Timer&) { startWeek(); });
}

bool StoryMenuState::loadFirstChart() {
    // Needs a week with at least one song, since front() on an empty list is undefined.
    const std::string& first = weekData[curWeek].front();
    const std::string chart = chartName(first, curDifficulty);
    try {
        // The chart name carries the difficulty suffix while the second argument is the plain
        // lower-case song name, for example "tutorial-hard" with "tutorial".
        PlayState::SONG = Song::loadFromJson(chart, CoolUtil::lowerCase(first));
    } catch (const ChartLoadError& error) {
        FLX_TRACE("chart load failed: " + chart + ": " + error.what());
        return false;
    }
    return true;
}

// Week 1 opens with its intro cutscene, which then starts the first song itself.
bool StoryMenuState::opensWithIntro() const { return curWeek == 1; }

void StoryMenuState::startWeek() {
    // Week 1 goes to the intro, the others straight to play; the answer matches the one in
    // selectWeek() because curWeek cannot change in between.
    if (opensWithIntro()) LoadingState::loadAndSwitchState(flx::makeState<ZevIntroState>(), true);
    else LoadingState::loadAndSwitchState(flx::makeState<PlayState>(), true);
}
