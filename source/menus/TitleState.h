#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/Alphabet.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/system/Http.h"
#include "engine/graphics/Sprite.h"

// The first screen. Every visit runs the late start-up (replay folder, controls, presence, save
// record, scores); the first visit of a run then plays a beat-timed intro of lettering on black over
// the menu music before revealing the title screen, later visits show the title screen at once.
// Confirm flashes, and two seconds later the version check picks the update notice or the main menu.
class TitleState : public MusicBeatState {
public:
    // The intro has played in this run.
    static bool initialized;
    // Trust and limits of the version check (tests point it at their own server).
    static flx::Http::Options versionCheckOptions;

    // The three names shown at beat 4, and the four of the hidden credit text.
    static const std::vector<std::string> introNames;
    static const std::vector<std::string> creditNames;

    std::shared_ptr<flx::Sprite> blackScreen;
    // Drawn over the title screen until the intro ends: the black backdrop and the intro lines.
    std::shared_ptr<flx::Group> credGroup;
    // The intro lines shown now, in order; never drawn itself.
    std::shared_ptr<flx::TypedGroup<Alphabet>> textGroup;
    std::shared_ptr<Alphabet> credTextShit;
    std::vector<std::string> curWacky;
    std::shared_ptr<flx::Sprite> logoBl;
    std::shared_ptr<flx::Sprite> titleText;
    // Confirm was accepted; the version check is pending.
    bool transitioning = false;
    // The title screen is showing.
    bool skippedIntro = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    void startIntro();
    // The intro text file: one entry per line, each split at "--"; nothing is trimmed.
    static std::vector<std::vector<std::string>> getIntroTextShit();
    static std::vector<std::vector<std::string>> splitIntroText(const std::string& text);
    void createCoolText(const std::vector<std::string>& lines);
    void addMoreText(const std::string& text);
    void deleteCoolText();
    void skipIntro();

    // The version check's outcomes (run on the main thread).
    void onVersionData(const std::string& body);
    void onVersionError(const std::string& message);

    // Puts the first week back in the unlock list of an old save: four entries, the first unlocked.
    static void fixWeekUnlocks(std::vector<bool>& weeks);
    // Creates "assets/replays" under the working folder when missing; a failure is traced only.
    static void makeReplayFolder();

private:
    static void startPresence();
    static void setDefaultTransitions();
    void lateStartUp();
    void addTitleScreen();
    void addIntroLine(const std::string& text, std::size_t index);
    void confirm();
    void checkVersion();
    bool confirmPressed() const;
};
