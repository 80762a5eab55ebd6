#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"
#include "shell/MusicBeatState.h"

// The rare pause screen that replaces the song entirely: a picture and two buttons, replay (the
// same song from the start) and cancel (the main menu). Left and Right move the highlight.
class GitarooPause : public MusicBeatState {
public:
    std::shared_ptr<flx::Sprite> replayButton;
    std::shared_ptr<flx::Sprite> cancelButton;
    // True while the replay button is highlighted.
    bool replaySelect = false;

    void create() override;
    void update(double elapsed) override;

    // Moves the highlight to the other button.
    void changeThing();

private:
    // A button whose one animation holds the plain frame, then the highlighted one.
    std::shared_ptr<flx::Sprite> makeButton(double x, double y, const std::string& plain,
                                            const std::string& highlighted);
};
