#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Group.h"
#include "engine/core/Point.h"
#include "gameplay/Song.h"
#include "shell/MusicBeatState.h"

namespace flx {
class Bar;
class Camera;
class Graphic;
class Object;
class Sound;
class Sprite;
class SubState;
class Text;
class Timer;
} // namespace flx

class Boyfriend;
class Character;
class DialogueBox;
class HealthIcon;
class Note;
class Replay;
struct ReplayKeyEvent;
class WiggleEffect;

// The screen on which one song is played: the stage and its three characters on the world camera,
// the strum arrows, notes, health bar, icons and texts on a transparent HUD camera, the count-in,
// the song's audio, input judging, scoring and the song's end.
//
// The menus set the statics (chart, story run, difficulty, replay) and switch to a new PlayState;
// a story run switches to a new one for each song of its week.
class PlayState : public MusicBeatState {
public:
    // --- Set before the state is created, or handed from one play state to the next ---
    static inline ChartSong SONG;
    // "daytime", "galaxy", "simulation" or "forest", chosen by create from the song.
    static inline std::string curStage;
    static inline bool isStoryMode = false;
    static inline int storyWeek = 0;
    // Songs of the week still to play, the current one first.
    static inline std::vector<std::string> storyPlaylist;
    static inline int storyDifficulty = 1;  // 0 easy, 1 normal, 2 hard
    static inline int campaignScore = 0;
    static inline double daPixelZoom = 6;
    static inline bool loadRep = false;
    static inline std::shared_ptr<Replay> rep;
    static inline int repPresses = 0;
    static inline int repReleases = 0;
    // Nothing in the game starts an offset test; the flag is only ever cleared.
    static inline bool offsetTesting = false;
    // The camera target carried from one story song to the next.
    static inline std::shared_ptr<flx::Object> prevCamFollow;
    static inline int sicks = 0;
    static inline int goods = 0;
    static inline int bads = 0;
    static inline int shits = 0;
    static inline int misses = 0;
    static inline std::shared_ptr<flx::Sprite> songPosBG;
    static inline std::shared_ptr<flx::Bar> songPosBar;
    // A player's note scrolling past the strum line counts as a miss.
    static inline bool theFunne = true;
    static inline int weekSong = 0;
    static inline std::array<bool, 4> noteBools{false, false, false, false};
    static inline double songRate = 1.5;
    static inline double timeCurrently = 0;
    static inline double timeCurrentlyR = 0;

    PlayState();
    ~PlayState() override;

    // --- Presence texts ---
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;

    // --- Audio ---
    std::shared_ptr<flx::Sound> vocals;
    std::shared_ptr<flx::Sound> secondaryVocals;
    double songLength = 0;  // ms of the instrumental

    // --- Cast ---
    std::shared_ptr<Character> dad;
    std::shared_ptr<Character> gf;
    std::shared_ptr<Boyfriend> boyfriend;
    // The opponent's key as shown: the chart's, or "altzev" for a "zev" opponent with that option on.
    // The chart record itself is never rewritten.
    std::string opponentKey;

    // --- Notes and strums ---
    std::shared_ptr<flx::TypedGroup<Note>> notes;
    // Notes not yet on screen, by ascending time; the first one enters when it is due.
    std::deque<std::shared_ptr<Note>> unspawnNotes;
    std::shared_ptr<flx::Sprite> strumLine;  // never drawn; its y is the strum row
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> strumLineNotes;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> playerStrums;

    // --- Cameras ---
    std::shared_ptr<flx::Object> camFollow;
    bool camZooming = false;
    double defaultCamZoom = 1.05;
    std::shared_ptr<flx::Camera> camGame;
    std::shared_ptr<flx::Camera> camHUD;

    // --- Song progress ---
    std::string curSong;
    int gfSpeed = 1;
    bool generatedMusic = false;
    bool startingSong = false;
    double health = 1;  // 0 to 2

    // --- Judging results ---
    int combo = 0;
    int songScore = 0;
    int etternaModeScore = 0;
    double accuracy = 0;
    double totalNotesHit = 0;
    int totalPlayed = 0;
    bool fc = true;
    int nps = 0;
    int currentFrames = 0;
    // Times (ms, hitClockMs) of the recent hits, for the notes-per-second count.
    std::vector<double> notesHitArray;
    int mashing = 0;
    std::vector<double> hits;
    double offsetTest = 0;
    int timeShown = 0;
    std::shared_ptr<flx::Text> currentTimingShown;
    bool upHold = false;
    bool downHold = false;
    bool rightHold = false;
    bool leftHold = false;

    // --- HUD ---
    std::shared_ptr<flx::Sprite> healthBarBG;
    std::shared_ptr<flx::Bar> healthBar;
    double songPositionBar = 0;
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    std::shared_ptr<flx::Text> scoreTxt;
    std::shared_ptr<flx::Text> replayTxt;
    std::shared_ptr<flx::Text> songName;
    std::shared_ptr<flx::Text> watermark;

    // --- Flow ---
    bool paused = false;
    bool startedCountdown = false;
    bool canPause = true;
    bool inCutscene = false;
    std::shared_ptr<flx::Timer> startTimer;
    std::vector<std::string> dialogue{"blah blah blah", "coolswag"};
    std::shared_ptr<WiggleEffect> wiggleShit;
    // Made with the two dialogue lines and never added.
    std::shared_ptr<DialogueBox> dialogueBox;
    bool talking = true;
    // Cleared each frame; nothing reads it.
    bool perfectMode = false;
    // Counts the ticks of one count-in.
    int countdownTick = 0;

    // --- Set-up ---
    void create() override;
    // Starts decoding the pictures of SONG's stage, cast, HUD, judging and count-in on the picture
    // workers (nothing without a chart). Every screen that chooses a song asks as it is chosen, so
    // they decode during its exit; create asks too, for what is not asked for yet.
    static void decodeAhead();
    // The four strum arrows of one side: 0 the opponent's, 1 the player's.
    void generateStaticArrows(int side);
    // Whether the two values, each rounded to one decimal, differ by less than the tolerance.
    static bool NearlyEquals(double value1, double value2, double unimportantDifference = 10);

    // --- Count-in and song ---
    void startCountdown();
    // Builds the audio objects and every note of the chart (the argument is not read).
    void generateSong(const std::string& dataPath);
    static int sortByShit(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b);
    void startSong();
    void resyncVocals();
    void tweenCamIn();

    // --- Frame loop ---
    void update(double elapsed) override;
    void stepHit() override;
    void beatHit() override;
    void openSubState(std::shared_ptr<flx::SubState> subState) override;
    void closeSubState() override;

    // --- Song end ---
    void endSong();

    // --- Judging (the judging source fills these) ---
    // Just-pressed, just-released or held flags of the four lanes: left, down, up, right.
    using LaneFlags = std::array<bool, 4>;
    void keyShit();
    // The number of notes that can be hit now; a single one counts as 2 (the note is not read).
    int getKeyPresses(const std::shared_ptr<Note>& note = nullptr) const;
    // Accepts or refuses a press of the lanes in controlArray for one hittable note.
    void noteCheck(const LaneFlags& controlArray, const std::shared_ptr<Note>& note);
    void goodNoteHit(const std::shared_ptr<Note>& note, bool resetMashViolation = true);
    // Scores a hit that is not a sustain piece and shows its rating, timing and combo.
    void popUpScore(const std::shared_ptr<Note>& note);
    void noteMiss(int direction = 1, const std::shared_ptr<Note>& daNote = nullptr);
    void updateAccuracy();
    // The rank text shown in the score line and the presence.
    std::string generateRanking();
    // Opens every picture and sound judging shows or plays, so that no frame of the song waits on
    // the disk. Called by create before the count-in.
    void loadJudgingAssets();
    // The asset ids of the pictures judging shows: the ratings, the combo word and the digits.
    static std::vector<std::string> judgingImages();
    // The digits the combo shows: one per decimal digit, two-digit combos with a leading 0.
    static std::vector<int> comboDigits(int combo);

    // Milliseconds on the clock the notes-per-second count measures hits with.
    static double hitClockMs();

    // What the chat presence says about the song.
    enum class Presence { Playing, PlayingTimed, Resumed, ResumedEarly, Paused, GameOver, Editor };
    void sendPresence(Presence row);

    // Key SEVEN: leaves the song for the chart editor.
    void openChartEditor();

    // The section of this index of the chart's "notes", or null for one outside the chart.
    const nlohmann::json* sectionAt(int index) const;
    // The note speed: the saved scroll speed, or the chart's when the saved one is 1, both rounded to
    // two decimals. Held trails are stretched by it too, so their pieces meet at any speed.
    static double noteSpeed();

    // Hold pieces a whole chart may build (besides the 12000 of one note). Real charts ask for a few
    // thousand at most; a damaged or hostile one asking for more has its longest holds cut.
    static constexpr int maxChartHoldPieces = 24000;
    // The pieces each hold gets when the holds together ask for `wanted`: all of them within the
    // budget, otherwise each at most the largest share that keeps the sum within it (the shortest
    // holds stay whole), what that leaves going a piece each to the first holds cut.
    static std::vector<int> fitHoldPieces(const std::vector<int>& wanted, int budget = maxChartHoldPieces);
    // Whether the instrumental could not be played (no audio for the title, a refused title): the
    // clock then runs on its own and the song ends one section after its last note's end.
    bool withoutInstrumental() const { return withoutInstrumental_; }

private:
    // A true/false option of the save record.
    static bool saved(const char* key);

    // A stage: its name, the camera's zoom and its background layers, by song.
    struct StageLayer {
        std::string image;
        double x = 0;
        double y = 0;
        double scale = 1;
        double scroll = 1;
    };
    struct Stage {
        std::string name;
        double zoom = 1.05;
        std::vector<StageLayer> layers;
    };
    static Stage stageOf(const std::string& song);
    // The opponent's key as shown for a chart (see opponentKey).
    static std::string opponentOf(const nlohmann::json& song);
    // Whether the dancer stays hidden the whole song: on the simulation stage, and when she sings.
    static bool dancerHidden(const nlohmann::json& song);
    // Whether, besides, no one else wears her atlas, so that its picture is never drawn.
    static bool dancerAtlasUnseen(const nlohmann::json& song);

    // Set-up pieces, in the order create runs them.
    void setUpPresenceTexts();
    void setUpCameras();
    // The chart set by the menus, else the tutorial's; false when none could be read (the state then
    // returns to the main menu).
    bool loadChart();
    void buildStage();
    // The cast and the point the camera starts on.
    flx::Point buildCast();
    void placeOpponent(flx::Point& camPos);
    void addCast();
    void setUpCamera(flx::Point camPos);
    void buildHud();
    void buildSongPosition(double range);
    void putOnHud();

    // Frame-loop pieces.
    void countNotesPerSecond();
    void updateScoreText();
    void pauseGame();
    void toggleOldIcon();
    void updateIcons();
    void showIconFaces();
    void advanceClock(double elapsed);
    void followSection();
    void easeZoom();
    void checkDeath();
    void spawnNotes();
    void updateNotes();
    void updateNote(const std::shared_ptr<Note>& note);
    void opponentHit(const std::shared_ptr<Note>& note);
    void removeNote(const std::shared_ptr<Note>& note);
    // The section of the current step, rounding down (the count-in's steps find none).
    int flooredSection() const;
    void openPauseMenu();
    void advanceWiggle();
    void countdownTickRun();
    // The count-in's three pictures (names) and four sounds (ids) on a stage (the current one).
    struct CountdownAssets {
        std::array<std::string, 3> images;
        std::array<std::string, 4> sounds;
    };
    static CountdownAssets countdownAssets(const std::string& stage = curStage);
    // Opens the count-in's pictures and sounds before it starts. Called by create.
    void loadCountdownAssets();
    void showCountdownImage(const std::string& image);
    void openGameOver();
    // Save options read once per frame by the note walk.
    struct NoteOptions {
        bool downscroll = false;
        bool ghostmode = false;
        bool autoplay = false;
        double speed = 1;
    };
    NoteOptions noteOptions_;
    // In downscroll, how far below its time point a trail's end cap is drawn so that it joins the
    // piece (or head) before it, as it does in upscroll; 0 for every other note.
    double holdEndJoin(const Note& note) const;
    // The song's own end without an instrumental: endSong once the clock has passed songLength.
    void endWithoutInstrumental();
    // The step length (ms) the hold pieces were spaced with.
    double holdStepMs_ = 0;
    // The latest end (time plus built hold) of the chart's notes, ms.
    double lastNoteEndMs_ = 0;
    bool withoutInstrumental_ = false;
    bool endedWithoutInstrumental_ = false;

    // Judging pieces.
    void recordKeys(const LaneFlags& pressed, const LaneFlags& released);
    void playBackKeys(LaneFlags& pressed, LaneFlags& released);
    void judgePresses(const LaneFlags& pressed);
    void judgeCandidate(const LaneFlags& pressed, const std::shared_ptr<Note>& note);
    // The replay's press after the cursor, when it has a time.
    const ReplayKeyEvent* nextPress() const;
    bool nextPressNear(double strumTime, double tolerance) const;
    std::vector<std::shared_ptr<Note>> hittableNotes() const;
    void holdSustains(const LaneFlags& held);
    void returnToIdle(const LaneFlags& held);
    void animateStrums(const LaneFlags& pressed, const LaneFlags& released);
    void scoreRating(const std::string& rating);
    std::shared_ptr<flx::Sprite> makeRatingSprite(const std::string& rating, double anchorX);
    std::shared_ptr<flx::Text> makeTimingText(const std::string& rating, double msOff);
    void recordOffset(double timing);
    std::string showComboDigits(const flx::Sprite& ratingSprite);
    void fadeRating(const std::shared_ptr<flx::Sprite>& ratingSprite, const std::shared_ptr<flx::Sprite>& comboSprite,
                    const std::shared_ptr<flx::Text>& anchor);
    void discardPopUp(const std::shared_ptr<flx::Sprite>& sprite);
    void playMissSound();

    // Held from loadJudgingAssets and loadCountdownAssets on, so the pictures stay cached and the
    // sounds open.
    std::vector<std::shared_ptr<flx::Graphic>> heldGraphics;
    std::vector<std::shared_ptr<flx::Sound>> missSounds;

    // Song-end pieces.
    void nextStorySong();
    void finishWeek();
    void playMenuMusic();
};
