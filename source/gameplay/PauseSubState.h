#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Group.h"
#include "engine/graphics/Text.h"
#include "shell/MusicBeatSubstate.h"

namespace flx {
class Sound;
}
class Alphabet;

// The pause overlay drawn over the still play screen: a darkened backdrop, the song and difficulty
// in the top right corner, a practice-mode warning while that mode is on, a quiet pause tune rising
// slowly, and four menu rows: resume, restart the song, toggle practice mode, leave to a menu.
class PauseSubState : public MusicBeatSubstate {
public:
    // The position of the player's singer; not used.
    PauseSubState(double x, double y);

    std::shared_ptr<flx::TypedGroup<Alphabet>> grpMenuShit;
    // The row texts; the action is chosen by the selected text.
    std::vector<std::string> menuItems{"Resume", "Restart Song", "Toggle Practice Mode", "Exit to menu"};
    int curSelected = 0;
    std::shared_ptr<flx::Sound> pauseMusic;
    // Present exactly while practice mode is on.
    std::shared_ptr<flx::Text> practiceWarning;

    // Moves the selection with wrap-around; the selected row is opaque, the others faded.
    void changeSelection(int step = 0);

    void update(double elapsed) override;
    void destroy() override;

private:
    void startPauseMusic();
    void addBackdrop();
    // The song title and difficulty texts, faded in from the top right corner.
    void addSongInfo();
    void addMenuRows();
    void addPracticeWarning();
    void acceptSelected();
    void togglePracticeMode();
    // The song again from its count-in; its pictures decode while the screen fades out.
    void restartSong();
    void exitToMenu();
};
