/*
 * Builds a chart into notes and drives the song from count-in to end. generateSong fills
 * unspawnNotes in time order; startCountdown sets the clock five beats before zero, and
 * advanceClock calls startSong when it reaches zero. Each frame, update moves the clock, then
 * camera, death check, spawning, note movement and finally input, all reading
 * Conductor::songPosition. stepHit pulls that clock back to the instrumental when they drift
 * apart. The paused flag ties the sub-states in: it must be set before one opens, so that the
 * music and count-in stop and later resume.
 */
#include "gameplay/PlayState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/G.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Ease.h"
#include "engine/core/Numbers.h"
#include "engine/core/Timer.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/game/SubState.h"
#include "engine/graphics/Bar.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Json.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/Conductor.h"
#include "gameplay/GameOverSubstate.h"
#include "gameplay/GitarooPause.h"
#include "gameplay/HealthIcon.h"
#include "gameplay/Note.h"
#include "gameplay/PauseSubState.h"
#include "gameplay/WiggleEffect.h"
#include "shell/Discord.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

// A chart entry longer than this many steps of hold is cut there: a damaged chart could otherwise ask
// for more pieces than memory holds (at 150 ms per step this is still over half an hour).
constexpr int kMaxSustainPieces = 12000;
// Notes join the moving group this long before their time; until then they wait in unspawnNotes.
constexpr double kSpawnAheadMs = 1500;
constexpr double kResyncThresholdMs = 20;
// At speed 1 a note covers 450 pixels per second.
constexpr double kScrollPixelsPerMs = 0.45;
constexpr double kIconSize = 150;

// The hold pieces one chart entry asks for: one per whole step of its sustain, at most 12000.
int wantedHoldPieces(double sustain) {
    // A 500 ms hold with 150 ms steps gives 3 pieces; the remaining 50 ms add none. Negative
    // sustains give 0.
    return std::clamp(flx::truncInt(std::floor(sustain / Conductor::stepCrochet)), 0, kMaxSustainPieces);
}

// The hold pieces of every note entry of the chart, in chart order, within the chart's budget; one
// trace line when holds are cut.
std::vector<int> chartHoldPieces(const nlohmann::json& song) {
    // One number per array entry, in chart order. generateSong reads the list by position, so both
    // loops must skip exactly the same entries.
    std::vector<int> wanted;
    // Wider than int, since many long holds can add up past its range.
    long long asked = 0;
    for (const nlohmann::json& section : Song::arrayOf(song, "notes"))
        for (const nlohmann::json& entry : Song::arrayOf(section, "sectionNotes"))
            if (entry.is_array()) {
                wanted.push_back(wantedHoldPieces(Song::numberAt(entry, 2)));
                asked += wanted.back();
            }
    std::vector<int> fitted = PlayState::fitHoldPieces(wanted);
    if (asked > PlayState::maxChartHoldPieces) {
        const int share = fitted.empty() ? 0 : *std::max_element(fitted.begin(), fitted.end());
        FLX_TRACE("the chart's holds ask for " + std::to_string(asked) + " pieces, more than the " +
                  std::to_string(PlayState::maxChartHoldPieces) + " a chart may build: each hold is cut to at most " +
                  std::to_string(share) + " pieces");
    }
    return fitted;
}

// Null for a lane outside 0 to 3, which lets opponentHit skip the animation.
const std::string* laneEntry(const std::array<std::string, 4>& table, int lane) {
    return lane >= 0 && lane < 4 ? &table[static_cast<std::size_t>(lane)] : nullptr;
}

// The count-in pictures by stage; a stage without an entry uses "default".
const std::map<std::string, std::array<std::string, 3>>& countdownImages() {
    static const std::map<std::string, std::array<std::string, 3>> images{{"default", {"ready", "set", "go"}}};
    return images;
}

} // namespace

double PlayState::hitClockMs() {
    using namespace std::chrono;
    // Real time from a steady clock, unrelated to the song position; only differences between two
    // readings mean anything.
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- Building the song ---

void PlayState::generateSong(const std::string&) {
    // The tempo has to be set first: the step length derived from it decides how many pieces each
    // hold gets.
    Conductor::changeBPM(Song::intOf(*SONG, "bpm"));
    curSong = Song::stringOf(*SONG, "song");
    // The song's three tracks play from memory: while the song runs nothing waits on the disk.
    for (const std::string& track : {Paths::inst(curSong), Paths::voices(curSong), Paths::secVoices(curSong)})
        if (!track.empty()) flx::SoundCache::preload(track);

    if (Song::boolOf(*SONG, "needsVoices")) {
        vocals = flx::G::sound.load(Paths::voices(curSong));
    } else {
        // A song without voices gets an empty sound, so the later play, pause and volume calls
        // need no null check.
        vocals = std::make_shared<flx::Sound>();
        flx::G::sound.list.add(vocals);
    }
    secondaryVocals = flx::G::sound.load(Paths::secVoices(curSong));

    notes = std::make_shared<flx::TypedGroup<Note>>();
    add(notes);

    const bool randomLanes = saved("randommode");
    const double halfWidth = flx::G::width / 2.0;
    // Keeps the step length the holds are built with. beatHit may change the tempo mid-song, while
    // the pieces keep their spacing, which holdEndJoin relies on.
    holdStepMs_ = Conductor::stepCrochet;
    // Worked out for the whole chart up front, because the budget is shared among all holds.
    const std::vector<int> holdPieces = chartHoldPieces(*SONG);
    std::size_t entryIndex = 0;
    lastNoteEndMs_ = 0;
    for (const nlohmann::json& section : Song::arrayOf(*SONG, "notes")) {
        const bool mustHitSection = Song::boolOf(section, "mustHitSection");
        for (const nlohmann::json& entry : Song::arrayOf(section, "sectionNotes")) {
            // Only [time, lane, sustain] lists are notes (the editor skips the rest too).
            if (!entry.is_array()) continue;
            const double time = Song::numberAt(entry, 0);
            const double lane = Song::numberAt(entry, 1);
            const double sustain = Song::numberAt(entry, 2);

            // Lane 6 becomes direction 2. A random direction is drawn once per entry, so a head
            // and its hold pieces stay on one lane.
            const int direction = randomLanes ? flx::G::random.child().integer(0, 3) : flx::truncInt(std::fmod(lane, 4));
            // Lanes 4..7 belong to the other side of the section; a random direction keeps the side.
            const bool playerSide = lane > 3 ? !mustHitSection : mustHitSection;

            const std::shared_ptr<Note> previous = unspawnNotes.empty() ? nullptr : unspawnNotes.back();
            auto head = std::make_shared<Note>(time, direction, previous);
            head->sustainLength = sustain;
            head->scrollFactor = {0, 0};
            unspawnNotes.push_back(head);

            // Advances once per array entry, in step with chartHoldPieces.
            const int pieces = holdPieces[entryIndex++];
            const bool cut = pieces < wantedHoldPieces(sustain);
            // A shortened hold ends with its last piece: from 1000 ms, two pieces of 150 ms end at
            // 1300. Otherwise the charted sustain counts, with negatives as 0.
            const double end = time + (cut ? Conductor::stepCrochet * pieces : std::max(sustain, 0.0));
            // startSong needs this to set an end when there is no instrumental.
            lastNoteEndMs_ = std::max(lastNoteEndMs_, end);
            for (int k = 0; k < pieces; ++k) {
                // Pieces follow the head by one step each: for a head at 1000 and 150 ms steps, at
                // 1150, 1300 and so on. Each gets the note before it, the head or the previous
                // piece, as its predecessor.
                auto piece = std::make_shared<Note>(time + Conductor::stepCrochet * k + Conductor::stepCrochet,
                                                    direction, unspawnNotes.back(), true);
                piece->scrollFactor = {0, 0};
                unspawnNotes.push_back(piece);
                piece->mustPress = playerSide;
                // Notes the player must hit move to the right half of the screen.
                if (piece->mustPress) piece->x += halfWidth;
            }

            head->mustPress = playerSide;
            if (head->mustPress) head->x += halfWidth;
        }
    }

    // spawnNotes looks only at the front, so the list must be in time order even if the chart's
    // sections are not. Equal times keep their chart order.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) { return sortByShit(a, b) < 0; });
    generatedMusic = true;
}

std::vector<int> PlayState::fitHoldPieces(const std::vector<int>& wanted, int budget) {
    // Shortens the longest holds first, by one common cap. For wanted 5, 1, 4 and a budget of 6, a
    // cap of 2 uses 5 and a cap of 3 uses 7, so the cap is 2. The spare piece goes to the first
    // cut hold, giving 3, 1, 2.
    long long total = 0;
    for (int w : wanted) total += w;
    if (total <= budget) return wanted;
    // The largest share per hold whose sum stays within the budget (the sum grows with the share).
    int low = 0;
    // wantedHoldPieces never returns more than this, so no larger cap needs trying.
    int high = kMaxSustainPieces;
    const auto sumAt = [&wanted](int share) {
        long long sum = 0;
        for (int w : wanted) sum += std::min(w, share);
        return sum;
    };
    while (low < high) {
        // Rounded up on purpose: with low 2 and high 3, rounding down would try 2 again and the
        // loop would never end.
        const int mid = low + (high - low + 1) / 2;
        if (sumAt(mid) <= budget) low = mid;
        else high = mid - 1;
    }
    // What that share leaves of the budget goes, a piece each, to the first holds it cut.
    long long left = budget - sumAt(low);
    std::vector<int> fitted(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        fitted[i] = std::min(wanted[i], low);
        // left is smaller than the number of cut holds, or a cap one higher would have fitted, so
        // one extra piece each is enough.
        if (wanted[i] > low && left > 0) {
            ++fitted[i];
            --left;
        }
    }
    return fitted;
}

int PlayState::sortByShit(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    return flx::Sort::byValues(flx::Sort::ASCENDING, a->strumTime, b->strumTime);
}

// --- Count-in ---

void PlayState::startCountdown() {
    inCutscene = false;
    generateStaticArrows(0);
    generateStaticArrows(1);
    talking = false;
    startedCountdown = true;
    // Five beats before zero, matching the timer's five ticks; at 600 ms per beat the clock starts
    // at -3000.
    Conductor::songPosition = -5 * Conductor::crochet;

    countdownTick = 0;
    // The timer callback holds the state weakly, so a tick after the state is gone does nothing.
    std::weak_ptr<flx::Basic> self = weak_from_this();
    startTimer = flx::Timer::create(
        Conductor::crochet / 1000,
        [self](flx::Timer&) {
            if (auto play = std::dynamic_pointer_cast<PlayState>(self.lock())) play->countdownTickRun();
        },
        5);
}

PlayState::CountdownAssets PlayState::countdownAssets(const std::string& stage) {
    const auto& table = countdownImages();
    const auto own = table.find(stage);
    const auto& images = own != table.end() ? own->second : table.at("default");
    // A stage with its own picture row also switches to the "-pixel" sounds, so adding a row to
    // the table changes both.
    const std::string suffix = own != table.end() ? "-pixel" : "";
    CountdownAssets assets;
    assets.images = images;
    static const std::array<const char*, 4> sounds{"intro3", "intro2", "intro1", "introGo"};
    for (std::size_t i = 0; i < sounds.size(); ++i) assets.sounds[i] = Paths::sound(sounds[i] + suffix);
    return assets;
}

void PlayState::loadCountdownAssets() {
    // Asks the same function as the ticks do, so what is loaded early is what the count-in uses.
    const CountdownAssets assets = countdownAssets();
    for (const std::string& image : assets.images) heldGraphics.push_back(flx::Graphic::fromAsset(Paths::image(image)));
    for (const std::string& sound : assets.sounds) flx::SoundCache::preload(sound);
}

void PlayState::countdownTickRun() {
    dad->dance();
    gf->dance();
    boyfriend->playAnim("idle");

    const CountdownAssets assets = countdownAssets();
    // Tick 0 plays "intro3" without a picture; ticks 1 to 3 pair "ready", "set" and "go" with
    // "intro2", "intro1" and "introGo". The fifth tick only moves the characters.
    if (countdownTick >= 1 && countdownTick <= 3) showCountdownImage(assets.images[static_cast<std::size_t>(countdownTick - 1)]);
    if (countdownTick >= 0 && countdownTick <= 3) flx::G::sound.play(assets.sounds[static_cast<std::size_t>(countdownTick)], 0.6);
    ++countdownTick;
}

void PlayState::showCountdownImage(const std::string& image) {
    auto sprite = std::make_shared<flx::Sprite>();
    sprite->loadGraphic(Paths::image(image));
    sprite->scrollFactor = {0, 0};
    if (image == "ready") sprite->updateHitbox();
    if (curStage.starts_with("school")) sprite->setGraphicSize(flx::truncInt(sprite->width * daPixelZoom));
    if (image == "go") sprite->updateHitbox();
    // Centred after any scaling, then lowered by 100 pixels.
    sprite->screenCenter();
    add(sprite);
    sprite->y += 100;

    std::weak_ptr<flx::Basic> self = weak_from_this();
    flx::Sprite* const raw = sprite.get();
    flx::TweenOptions fade;
    fade.ease = flx::Ease::cubeInOut;
    // The callback owns the sprite but holds the state weakly, so the sprite is destroyed even if
    // the state has gone.
    fade.onComplete = [self, sprite](flx::Tween&) {
        if (auto play = std::dynamic_pointer_cast<PlayState>(self.lock())) play->remove(sprite, true);
        sprite->destroy();
    };
    // The target for y is its present value, so the picture stays put while its alpha falls to 0
    // over one beat.
    flx::Tween::tween(sprite,
                      {flx::TweenProperty(&sprite->y, sprite->y),
                       flx::TweenProperty([raw] { return raw->alpha(); }, [raw](double v) { raw->setAlpha(v); }, 0)},
                      Conductor::crochet / 1000, fade);
}

// --- The song ---

void PlayState::startSong() {
    // From here on advanceClock no longer waits for zero, so the song starts once.
    startingSong = false;
    // A pause asked for in this very frame holds the instrumental at its start rather than leaving
    // the menu's track as the song's music, which would never end the song.
    flx::G::sound.playMusic(Paths::inst(Song::stringOf(*SONG, "song")), 1, false);

    const auto& music = flx::G::sound.music;
    std::weak_ptr<flx::Basic> self = weak_from_this();
    if (music) {
        // The end of the instrumental ends the song; the weak reference covers a state that has
        // gone by then.
        music->onComplete = [self] {
            if (auto play = std::dynamic_pointer_cast<PlayState>(self.lock())) play->endSong();
        };
    }
    vocals->play();
    secondaryVocals->play();
    if (paused) {
        if (music) music->pause();
        vocals->pause();
        secondaryVocals->pause();
    }
    songLength = music ? music->length() : 0;
    // Without an instrumental nothing could end the song or carry its clock: the clock runs on
    // alone and the song ends one section after its last note.
    withoutInstrumental_ = !music || music->empty();
    if (withoutInstrumental_) {
        // Sixteen steps make a section: with 150 ms steps the song ends 2400 ms after its last
        // note.
        songLength = lastNoteEndMs_ + holdStepMs_ * 16;
        const std::string id = music ? music->assetId() : "";
        FLX_TRACE("no instrumental for \"" + curSong + "\" (" + (id.empty() ? "a name the asset paths refuse" : id) +
                  "): the song keeps its own time and ends at " + flx::toText(songLength) + " ms");
    }

    // The bar is rebuilt only now because the song's length was not settled before.
    if (saved("songPosition")) {
        remove(songPosBG);
        remove(songPosBar);
        remove(songName);
        buildSongPosition(songLength - 1000);
        songPosBar->numDivisions = 1000;
        songPosBG->cameras = {camHUD.get()};
        songPosBar->cameras = {camHUD.get()};
    }
    sendPresence(Presence::Playing);
}

void PlayState::resyncVocals() {
    // Stops the voices, takes the time from the instrumental and restarts everything from that one
    // position. Without an instrumental the clock itself is the reference.
    vocals->pause();
    secondaryVocals->pause();
    const auto& music = flx::G::sound.music;
    if (music && !withoutInstrumental_) {
        music->play();
        Conductor::songPosition = music->time();
    }
    vocals->setTime(Conductor::songPosition);
    secondaryVocals->setTime(Conductor::songPosition);
    vocals->play();
    secondaryVocals->play();
    sendPresence(Presence::Playing);
}

void PlayState::tweenCamIn() {
    flx::TweenOptions options;
    options.ease = flx::Ease::elasticInOut;
    flx::Camera* const camera = flx::G::camera;
    // Zooms over four steps, converted from milliseconds to seconds.
    flx::Tween::tween(camera, {flx::TweenProperty(&camera->zoom, 1.3)}, Conductor::stepCrochet * 4 / 1000, options);
}

// --- The frame loop ---

void PlayState::update(double elapsed) {
    perfectMode = false;
    // Without a chart and generated notes only the base class runs; what follows reads both.
    if (!SONG || !generatedMusic) {
        MusicBeatState::update(elapsed);
        return;
    }

    countNotesPerSecond();
    if (flx::G::keys.justPressed(flx::KeyCode::NINE)) toggleOldIcon();

    MusicBeatState::update(elapsed);

    updateScoreText();
    // Pausing waits for the count-in to begin and for canPause.
    if (flx::G::keys.justPressed(flx::KeyCode::ENTER) && startedCountdown && canPause) pauseGame();
    if (flx::G::keys.justPressed(flx::KeyCode::SEVEN)) openChartEditor();

    updateIcons();
    if (health > 2) health = 2;
    showIconFaces();

    // The clock moves before anything that reads it, so notes are placed for this frame. Notes run
    // before keys, so one that has already gone past is missed before a press can reach it.
    advanceClock(elapsed);
    if (withoutInstrumental_) endWithoutInstrumental();
    followSection();
    easeZoom();
    checkDeath();
    spawnNotes();
    if (generatedMusic) updateNotes();
    if (!inCutscene) keyShit();
}

void PlayState::countNotesPerSecond() {
    const nlohmann::json& record = flx::G::save.data();
    const bool capSet = record.is_object() && record.contains("fpsCap") && !record["fpsCap"].is_null();
    // The count is refreshed only when the frame counter reaches the saved cap, about once a
    // second while the game runs at that rate. Without a cap it is never refreshed.
    if (capSet && currentFrames == flx::Json::getNumber(record, "fpsCap")) {
        const double now = hitClockMs();
        // Keeps two seconds of hits; halving their number gives a rate per second, so 15 hits show
        // as 7.
        std::erase_if(notesHitArray, [now](double stamp) { return now - stamp > 2000; });
        nps = static_cast<int>(notesHitArray.size() / 2);
        currentFrames = 0;
    } else {
        ++currentFrames;
    }
}

void PlayState::toggleOldIcon() {
    if (iconP1->animation.name() == "bf-old") {
        iconP1->animation.play(iconP1->ownKey());
    } else {
        iconP1->animation.play("bf-old");
    }
}

void PlayState::updateScoreText() {
    std::string line;
    const std::string npsText = saved("npsDisplay") ? "NPS: " + std::to_string(nps) + " | " : "";
    // The offset test replaces the whole line, whatever the display settings say.
    if (offsetTesting) {
        line = "Suggested Offset: " + flx::toText(offsetTest);
    } else if (saved("accuracyDisplay")) {
        const std::string points = saved("etternaMode") ? std::to_string(std::max(etternaModeScore, 0)) + " (" +
                                                               std::to_string(songScore) + ")"
                                                         : std::to_string(songScore);
        line = npsText + "Score:" + points + " | Combo Breaks:" + std::to_string(misses) +
               " | Accuracy:" + flx::toText(flx::roundDecimal(accuracy, 2)) + "% | " + generateRanking();
    } else {
        line = npsText + "Score:" + std::to_string(songScore);
    }
    // Runs every frame, so the text is set only when it has changed.
    if (scoreTxt->text() != line) scoreTxt->setText(line);
}

void PlayState::pauseGame() {
    // The song stops updating but is still drawn beneath the menu. paused must be true before the
    // menu opens, because openSubState checks it to stop the music.
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    openPauseMenu();
}

void PlayState::updateIcons() {
    // Half of the extra width goes each frame: 180 becomes 165, 157, then 153. updateHitbox stores
    // the new width for the next round.
    for (const auto& icon : {iconP1, iconP2}) {
        // Eases back to 150 px after the beat's bump.
        icon->setGraphicSize(flx::truncInt(kIconSize + (icon->width - kIconSize) * 0.5));
        icon->updateHitbox();
    }
    // Turns the bar's percentage into the meeting point of the two icons, measured from its left.
    // Each icon reaches 26 pixels across that point, so they overlap by 52.
    const double shown = (100 - healthBar->percent()) * 0.01;
    iconP1->x = healthBar->x + healthBar->width * shown - 26;
    iconP2->x = healthBar->x + healthBar->width * shown - (iconP2->width - 26);
}

void PlayState::showIconFaces() {
    // Stored as a whole number, so a fraction is dropped: 80.9 counts as 80 and does not yet show
    // the opponent losing.
    const int percent = healthBar->percent();
    const auto showFace = [](HealthIcon& icon, bool losing) {
        if (flx::Animation* anim = icon.animation.curAnim()) anim->setCurFrame(losing ? 1 : 0);
    };
    showFace(*iconP1, percent < 20);
    showFace(*iconP2, percent > 80);
}

void PlayState::advanceClock(double) {
    if (startingSong) {
        // Before the count-in begins the clock stands still.
        if (!startedCountdown) return;
        // Uses the engine's frame time, in seconds, rather than the parameter, and counts in
        // milliseconds.
        Conductor::songPosition += flx::G::elapsed * 1000;
        if (Conductor::songPosition >= 0) startSong();
        return;
    }
    Conductor::songPosition += flx::G::elapsed * 1000;
    songPositionBar = Conductor::songPosition;
}

void PlayState::endWithoutInstrumental() {
    // The flag makes the ending happen once, although the clock stays past the end on later
    // frames.
    if (startingSong || endedWithoutInstrumental_ || Conductor::songPosition < songLength) return;
    endedWithoutInstrumental_ = true;
    endSong();
}

void PlayState::followSection() {
    // Toward zero, so the count-in's first negative steps already follow section 0.
    const nlohmann::json* section = sectionAt(curStep / 16);
    if (!generatedMusic || !section) return;

    if (!Song::boolOf(*section, "mustHitSection")) {
        const flx::Point mid = dad->getMidpoint();
        // The camera target is left alone while its x already fits, which also keeps the special
        // heights set below.
        if (camFollow->x == mid.x + 150) return;
        camFollow->setPosition(mid.x + 150, mid.y - 100);
        if (dad->curCharacter == "bf-pixel") camFollow->y = boyfriend->getMidpoint().y - 100;
        if (dad->curCharacter == "altzev" || dad->curCharacter == "zev") camFollow->y = 500;
        return;
    }
    const flx::Point mid = boyfriend->getMidpoint();
    if (camFollow->x != mid.x - 100) camFollow->setPosition(mid.x - 100, mid.y - 100);
}

void PlayState::easeZoom() {
    if (!camZooming) return;
    flx::Camera* const world = flx::G::camera;
    // Keeps 95% of the distance from the resting zoom each frame: 0.03 too much becomes 0.0285.
    // The HUD camera rests at 1.
    world->zoom = defaultCamZoom + (world->zoom - defaultCamZoom) * 0.95;
    camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;
}

void PlayState::checkDeath() {
    // The paused test keeps the game-over screen from opening a second time.
    if (health > 0 || saved("practicemode") || paused) return;
    // Blocks further presses and misses in the judging code.
    boyfriend->stunned = true;
    persistentUpdate = false;
    persistentDraw = false;
    // Set before openGameOver, since openSubState acts only on a paused song. That call announces
    // the paused status, so the game-over status is sent after it to be the one that remains.
    paused = true;
    vocals->stop();
    if (flx::G::sound.music) flx::G::sound.music->stop();
    secondaryVocals->stop();
    openGameOver();
    sendPresence(Presence::GameOver);
}

void PlayState::spawnNotes() {
    // Only the first waiting note is looked at, so the waiting list costs nothing per frame.
    if (unspawnNotes.empty() || unspawnNotes.front()->strumTime - Conductor::songPosition >= kSpawnAheadMs) return;
    // At most one note joins per frame, taken from the front of the time-ordered list.
    notes->add(unspawnNotes.front());
    unspawnNotes.pop_front();
}

void PlayState::updateNotes() {
    // The settings are read once per frame here and shared by all notes in updateNote.
    noteOptions_.downscroll = saved("downscroll");
    noteOptions_.ghostmode = saved("ghostmode");
    noteOptions_.autoplay = saved("autoplay");
    noteOptions_.speed = noteSpeed();
    notes->forEachAlive([this](const std::shared_ptr<Note>& note) { updateNote(note); });
}

void PlayState::updateNote(const std::shared_ptr<Note>& note) {
    const double height = flx::G::height;
    const bool downscroll = noteOptions_.downscroll;
    if (noteOptions_.ghostmode) {
        // On a 720-pixel-high screen the border lies near 411: notes fade once they cross it on
        // their way to the strums.
        const bool fading = downscroll ? note->y > height / 1.75 : note->y < height / 1.75;
        if (fading) {
            Note* const raw = note.get();
            flx::Tween::tween(note, {flx::TweenProperty([raw] { return raw->alpha(); },
                                                        [raw](double v) { raw->setAlpha(v); }, 0)},
                              0.1);
        } else {
            note->setAlpha(1);
        }
    } else {
        const bool below = note->y > height;
        note->active = !below;
        note->visible = !below;
    }

    // opponentHit destroys the note, so nothing below may touch it.
    if (!note->mustPress && note->wasGoodHit) {
        opponentHit(note);
        return;
    }

    // At 1100 ms a note due at 1000 has gone 100 * 0.45 * 2 = 90 pixels past the line at speed 2.
    // Before its time the value is negative, which places it on the approaching side.
    const double travel = (Conductor::songPosition - note->strumTime) * kScrollPixelsPerMs * noteOptions_.speed;
    note->y = downscroll ? strumLine->y + travel : strumLine->y - travel;
    // Judged where its time puts it; only drawn joined to its trail.
    const double judgedY = note->y;
    note->y += holdEndJoin(*note);

    if (noteOptions_.autoplay) {
        // Autoplay hits a note on the first frame at or after its time. The return below skips the
        // miss test.
        if (note->mustPress && Conductor::songPosition >= note->strumTime) {
            goodNoteHit(note);
            boyfriend->holdTimer = 0;
        }
        return;
    }

    // Downscroll allows 106 pixels past the line, about 236 ms at speed 1. Upscroll waits until
    // the note has fully left the top of the screen.
    const bool passed = downscroll ? judgedY >= strumLine->y + 106 : judgedY < -note->height;
    if (!note->mustPress || !passed) return;
    // A hold piece that was already hit leaves without a penalty.
    if (!(note->isSustainNote && note->wasGoodHit)) {
        // With theFunne set, noteMiss takes another 0.04, so a passed note costs 0.115 in all.
        health -= 0.075;
        // The voices stay silent until the next hit turns them up again.
        vocals->setVolume(0);
        if (theFunne) noteMiss(note->noteData, note);
    }
    note->active = false;
    note->visible = false;
    removeNote(note);
}

double PlayState::holdEndJoin(const Note& note) const {
    // Only the end cap of a downscroll hold is moved. With 150 ms steps, speed 2 and a cap 40
    // pixels high, the shift is 135 - 40 = 95 pixels down.
    if (!noteOptions_.downscroll || !note.isSustainNote || !note.animation.name().ends_with("holdend")) return 0;
    // Trails grow upward in downscroll: the piece before the cap, one hold step earlier, reaches up
    // to its own time point, so the cap's bottom edge goes there.
    return holdStepMs_ * kScrollPixelsPerMs * noteOptions_.speed - note.height;
}

void PlayState::opponentHit(const std::shared_ptr<Note>& note) {
    // The opponent's first hit switches on the camera's beat zoom, except in "Tutorial".
    if (Song::stringOf(*SONG, "song") != "Tutorial") camZooming = true;

    static const std::array<std::string, 4> sing{"singLEFT", "singDOWN", "singUP", "singRIGHT"};
    if (const std::string* anim = laneEntry(sing, note->noteData)) {
        const nlohmann::json* section = sectionAt(flooredSection());
        // A section marked altAnim uses the "-alt" version of the pose.
        const bool alt = section && Song::boolOf(*section, "altAnim");
        dad->playAnim(*anim + (alt ? "-alt" : ""), true);
    }
    dad->holdTimer = 0;
    if (Song::boolOf(*SONG, "needsVoices")) {
        vocals->setVolume(1);
        secondaryVocals->setVolume(1);
    }
    removeNote(note);
}

// Rounds down, not toward zero: step -1 lies in section -1 here, whereas followSection's integer
// division gives 0.
int PlayState::flooredSection() const { return static_cast<int>(std::floor(curStep / 16.0)); }

void PlayState::removeNote(const std::shared_ptr<Note>& note) {
    // Takes the note out of play, then out of the group, then destroys it. judgePresses may pass a
    // note that is already gone, so destroy is guarded.
    note->kill();
    notes->remove(note, true);
    if (!note->destroyed()) note->destroy();
}

// --- Steps and beats ---

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    const auto& music = flx::G::sound.music;
    if (!music) return;
    if (!withoutInstrumental_) {
        // More than 20 ms of drift between clock and instrumental brings a resync; smaller gaps
        // are left, so the sound is not restarted at every step.
        if (std::abs(music->time() - Conductor::songPosition) > kResyncThresholdMs) resyncVocals();
        // Skipped without an instrumental, where startSong worked out the length itself.
        songLength = music->length();
    }
    sendPresence(Presence::PlayingTimed);
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    if (generatedMusic) notes->sort(flx::Sort::byY, flx::Sort::DESCENDING);

    if (const nlohmann::json* section = sectionAt(flooredSection())) {
        // The new tempo changes beat and step lengths from here on, but not the spacing of holds
        // already built.
        if (Song::boolOf(*section, "changeBPM")) Conductor::changeBPM(Song::intOf(*section, "bpm"));
        // The opponent dances only in the player's sections, so its own singing is not
        // interrupted.
        if (Song::boolOf(*section, "mustHitSection")) dad->dance();
    }

    advanceWiggle();

    flx::Camera* const world = flx::G::camera;
    // Beats 168 to 199 of this song bump the zoom on every beat. Where the beat also divides by 4,
    // the block below adds a second bump if the zoom is still under 1.35.
    if (CoolUtil::lowerCase(curSong) == "milf" && curBeat >= 168 && curBeat < 200 && camZooming && world->zoom < 1.35) {
        world->zoom += 0.015;
        camHUD->zoom += 0.03;
    }
    if (camZooming && world->zoom < 1.35 && curBeat % 4 == 0) {
        world->zoom += 0.015;
        camHUD->zoom += 0.03;
    }

    for (const auto& icon : {iconP1, iconP2}) {
        // Widens the icons by 30 pixels; updateIcons eases them back over the next frames.
        icon->setGraphicSize(flx::truncInt(icon->width + 30));
        icon->updateHitbox();
    }

    // The first test also prevents a division by zero in the remainder.
    if (gfSpeed > 0 && curBeat % gfSpeed == 0) gf->dance();
    // A singing pose is left for returnToIdle to end.
    if (!boyfriend->animation.name().starts_with("sing")) boyfriend->playAnim("idle");
}

// --- Sub-states ---

void PlayState::openSubState(std::shared_ptr<flx::SubState> subState) {
    // Sub-states opened without paused set leave the music and the count-in running.
    if (paused) {
        if (const auto& music = flx::G::sound.music) {
            music->pause();
            vocals->pause();
            secondaryVocals->pause();
        }
        sendPresence(Presence::Paused);
        // Holds a running count-in; closeSubState sets it going again.
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() {
    if (paused) {
        // During the count-in the song's track is not playing yet, so there is nothing to line up.
        if (flx::G::sound.music && !startingSong) resyncVocals();
        // Read before the timer resumes; it also decides which presence row is sent, since only a
        // started song has a remaining time to show.
        const bool countingIn = startTimer && !startTimer->finished;
        if (countingIn) startTimer->active = true;
        paused = false;
        sendPresence(countingIn ? Presence::ResumedEarly : Presence::Resumed);
    }
    MusicBeatState::closeSubState();
}

// --- Presence ---

void PlayState::sendPresence(Presence row) {
    if (!SONG) return;
    const std::string song = Song::stringOf(*SONG, "song");
    const std::string rank = generateRanking();
    const std::string songLine = song + " (" + storyDifficultyText + ") " + rank;
    const std::string stats = "Acc: " + flx::toText(flx::roundDecimal(accuracy, 2)) +
                              "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses);
    const std::string details = detailsText + " " + songLine;
    // In milliseconds; only the timed rows, sent at each step and on resuming, pass it on.
    const double remaining = songLength - Conductor::songPosition;
    switch (row) {
    case Presence::Playing: DiscordClient::changePresence(details, "\n" + stats, iconRPC); break;
    case Presence::PlayingTimed: DiscordClient::changePresence(details, stats, iconRPC, true, remaining); break;
    case Presence::Resumed: DiscordClient::changePresence(details, "\n" + stats, iconRPC, true, remaining); break;
    case Presence::ResumedEarly: DiscordClient::changePresence(detailsText, songLine, iconRPC); break;
    case Presence::Paused: DiscordClient::changePresence("PAUSED on " + songLine, stats, iconRPC); break;
    case Presence::GameOver: DiscordClient::changePresence("GAME OVER -- " + songLine, "\n" + stats, iconRPC); break;
    case Presence::Editor: DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true); break;
    }
}

// --- Screens opened over the song ---

// The pause menu opens over the song at the player's singer's screen position; once in a
// thousand times the rare pause screen replaces the song instead.
void PlayState::openPauseMenu() {
    if (flx::G::random.floating(0, 100) < 0.1) {
        // Replaces the state without opening a sub-state, so the pausing in openSubState does not
        // run on this path.
        flx::G::switchState(flx::makeState<GitarooPause>());
        return;
    }
    const flx::Point at = boyfriend->getScreenPosition();
    openSubState(std::make_shared<PauseSubState>(at.x, at.y));
}

void PlayState::openGameOver() {
    const flx::Point at = boyfriend->getScreenPosition();
    openSubState(std::make_shared<GameOverSubstate>(at.x, at.y));
}

// The wave effect follows the beat; nothing draws with it.
void PlayState::advanceWiggle() { wiggleShit->update(Conductor::crochet); }
