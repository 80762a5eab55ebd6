#pragma once

#include <optional>
#include <string>

#include "shell/MusicBeatState.h"

// Tells the player that a newer version of the game exists. Accept opens the game's page (as often
// as asked, the screen stays), Back goes on to the main menu.
class OutdatedState : public MusicBeatState {
public:
    // The newest version text exactly as the version check received it; unset until then.
    static std::optional<std::string> needVer;

    static std::string noticeText();
    // Opens the web page a setting names; an unset page opens nothing (traced once per run).
    static void openConfiguredPage(const std::string& settingKey);

    void create() override;
    void update(double elapsed) override;
};
