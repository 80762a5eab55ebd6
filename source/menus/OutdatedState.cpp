#include "menus/OutdatedState.h"

#include <algorithm>
#include <memory>
#include <set>

#include "menus/MainMenuState.h"
#include "menus/MenuLayout.h"
#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/system/Settings.h"
#include "engine/core/Trace.h"
#include "engine/system/Url.h"

std::optional<std::string> OutdatedState::needVer;

namespace {

// The fetched text as the notice shows it: control bytes (a NUL would end the line drawn there) are
// left out, line breaks are kept.
std::string shownVersion(std::string text) {
    std::erase_if(text, [](unsigned char c) { return (c < 0x20 && c != '\n') || c == 0x7f; });
    return text;
}

} // namespace

std::string OutdatedState::noticeText() {
    return "This version of Zev Weeks is OUTDATED!\n\n"
           "Press ENTER/RETURN to go to the Modhaven page.\n"
           "Press ESCAPE to ignore this message.\n\n"
           "Current Version is v" +
           MainMenuState::gameVer + ".\nNew Version is v" + shownVersion(needVer.value_or("null")) + ".";
}

void OutdatedState::openConfiguredPage(const std::string& settingKey) {
    const std::string page = flx::Settings::get(settingKey);
    if (!page.empty()) {
        flx::Url::openURL(page);
        return;
    }
    // Told once per run: the key is pressed again and again on this screen.
    static std::set<std::string> told;
    if (told.insert(settingKey).second) FLX_TRACE("no address configured in " + settingKey + "; nothing opens");
}

void OutdatedState::create() {
    MusicBeatState::create();

    add(MenuLayout::background("menuBG"));
    add(MenuLayout::centredText(noticeText()));
}

void OutdatedState::update(double elapsed) {
    if (controls().ACCEPT()) {
        flx::G::sound.play(Paths::sound("confirmMenu"));
        openConfiguredPage("gamePageUrl");
    }
    if (controls().BACK()) {
        flx::G::sound.play(Paths::sound("cancelMenu"));
        flx::G::switchState(flx::makeState<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}
