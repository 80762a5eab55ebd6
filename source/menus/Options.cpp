/*
 * Builds the option rows and runs what accepting one does. A toggle entry is mostly data, a save
 * key and two row texts; the shared press() flips the key, calls the afterToggle() hook and then
 * refreshes the row text. Entries that act on the running program override that hook, where
 * value() already gives the new state. Fixed-text entries that open a screen override press()
 * instead, and its result tells the menu whether to rebuild the row.
 */
#include "menus/Options.h"

#include "menus/CreditsState.h"
#include "menus/GameplayCustomizeState.h"
#include "menus/LoadReplayState.h"
#include "shell/Controls.h"
#include "shell/KeyboardScheme.h"
#include "shell/Main.h"
#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/system/Json.h"

namespace {

// Entries that open a screen or change how play goes say so on the console first.
void traceSwitch() { FLX_TRACE("switch"); }

} // namespace

// The space that ends the label separates it from the state: "Accuracy " gives "Accuracy on" and
// "Accuracy off".
ToggleOption::Texts ToggleOption::onOff(std::string key, const std::string& label) {
    return {std::move(key), label + "on", label + "off"};
}

ToggleOption::ToggleOption(std::string description, Texts texts, bool tracesSwitch)
    : Option(std::move(description)), texts_(std::move(texts)), tracesSwitch_(tracesSwitch) {
    // texts_ must be set by now. During construction this virtual call reaches ToggleOption's own
    // updateDisplay(), so an override in a derived class would not be used for the first text.
    refreshDisplay();
}

bool ToggleOption::value() const { return flx::Json::getBool(flx::G::save.data(), texts_.key); }

bool ToggleOption::press() {
    if (tracesSwitch_) traceSwitch();
    // A key not yet saved reads as false, so the first press on "practicemode" stores true and the
    // row becomes "Practice Mode on".
    flx::G::save.data()[texts_.key] = !value();
    // Has to follow the flip, because the hooks read value() to learn the new state.
    afterToggle();
    refreshDisplay();
    return true;
}

std::string ToggleOption::updateDisplay() { return value() ? texts_.whenOn : texts_.whenOff; }

NamedValueOption::NamedValueOption(std::string description, std::string text)
    : Option(std::move(description)), text_(std::move(text)) {
    refreshDisplay();
}

DFJKOption::DFJKOption(std::shared_ptr<Controls> controls)
    : ToggleOption("", {"dfjk", "DFJK", "WASD"}), controls(std::move(controls)) {}

void DFJKOption::afterToggle() {
    // Without controls only the saved choice changes; with them the new layout applies at once,
    // Solo for on and Duo for off.
    if (controls) controls->setKeyboardScheme(value() ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);
}

PracticeMode::PracticeMode(std::string description)
    : ToggleOption(std::move(description), onOff("practicemode", "Practice Mode "), true) {}

InstantDeathMode::InstantDeathMode(std::string description)
    : ToggleOption(std::move(description), onOff("instantDeathMode", "Instant Death Mode "), true) {}

GhostNotesMode::GhostNotesMode(std::string description)
    : ToggleOption(std::move(description), onOff("ghostmode", "Ghost Notes "), true) {}

RandomMode::RandomMode(std::string description)
    : ToggleOption(std::move(description), onOff("randommode", "Random Mode "), true) {}

AutoplayMode::AutoplayMode(std::string description)
    : ToggleOption(std::move(description), onOff("autoplay", "Autplay Mode "), true) {}

FPSCapOption::FPSCapOption(std::string description) : NamedValueOption(std::move(description), "FPS Cap") {}

ScrollSpeedOption::ScrollSpeedOption(std::string description)
    : NamedValueOption(std::move(description), "Scroll Speed") {}

CustomizeGameplay::CustomizeGameplay(std::string description)
    : NamedValueOption(std::move(description), "Customize Gameplay") {}

bool CustomizeGameplay::press() {
    traceSwitch();
    flx::G::switchState(flx::makeState<GameplayCustomizeState>());
    // The row text is fixed and the menu is being left, so there is nothing to rebuild.
    return false;
}

AltZevMode::AltZevMode(std::string description)
    : ToggleOption(std::move(description), onOff("altzev", "Rivedovudar Zev "), true) {}

SongPositionOption::SongPositionOption(std::string description)
    : ToggleOption(std::move(description), onOff("songPosition", "Song Position ")) {}

DownscrollOption::DownscrollOption(std::string description)
    : ToggleOption(std::move(description), {"downscroll", "Downscroll", "Upscroll"}) {}

RainbowFPSOption::RainbowFPSOption(std::string description)
    : ToggleOption(std::move(description), onOff("fpsRain", "FPS Rainbow ")) {}

void RainbowFPSOption::afterToggle() { Main::changeFPSColor(0xFFFFFFFF); }

AccuracyOption::AccuracyOption(std::string description)
    : ToggleOption(std::move(description), onOff("accuracyDisplay", "Accuracy ")) {}

NPSDisplayOption::NPSDisplayOption(std::string description)
    : ToggleOption(std::move(description), onOff("npsDisplay", "NPS Display ")) {}

EtternaModeOption::EtternaModeOption(std::string description)
    : ToggleOption(std::move(description), onOff("etternaMode", "Etterna Mode ")) {}

FPSOption::FPSOption(std::string description) : ToggleOption(std::move(description), onOff("fps", "FPS Counter ")) {}

void FPSOption::afterToggle() { Main::toggleFPS(value()); }

ViewCredits::ViewCredits(std::string description) : NamedValueOption(std::move(description), "View Credits") {}

bool ViewCredits::press() {
    traceSwitch();
    flx::G::switchState(flx::makeState<CreditsState>());
    refreshDisplay();
    // True makes the menu replace the row, although its text comes out the same.
    return true;
}

ReplayOption::ReplayOption() : NamedValueOption("", "Load replays") {}

bool ReplayOption::press() {
    traceSwitch();
    flx::G::switchState(flx::makeState<LoadReplayState>());
    return false;
}
