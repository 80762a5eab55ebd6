#pragma once

#include <memory>
#include <string>

#include "menus/Option.h"

class Controls;

// The options menu's entries. Most flip one Boolean of the save record; a few open another screen;
// two only name a number that the menu itself edits.

// Flips a Boolean save key (absent counts as false). Its row shows the label followed by "on" or
// "off", or one of two words of its own.
class ToggleOption : public Option {
public:
    bool press() override;
    std::string updateDisplay() override;

protected:
    struct Texts {
        std::string key;
        std::string whenOn;
        std::string whenOff;
    };
    // A label ending in a space, followed by "on" or "off".
    static Texts onOff(std::string key, const std::string& label);

    ToggleOption(std::string description, Texts texts, bool tracesSwitch = false);

    bool value() const;
    // Runs after the key has been flipped.
    virtual void afterToggle() {}

private:
    Texts texts_;
    bool tracesSwitch_;
};

// A row the menu recognises by its text; accepting it does nothing.
class NamedValueOption : public Option {
public:
    bool press() override { return false; }
    std::string updateDisplay() override { return text_; }

protected:
    NamedValueOption(std::string description, std::string text);

private:
    std::string text_;
};

// The keyboard layout of the lanes: D F J K when on, W A S D when off.
class DFJKOption : public ToggleOption {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls);
    std::shared_ptr<Controls> controls;

protected:
    void afterToggle() override;
};

class PracticeMode : public ToggleOption {
public:
    explicit PracticeMode(std::string description);
};

class InstantDeathMode : public ToggleOption {
public:
    explicit InstantDeathMode(std::string description);
};

class GhostNotesMode : public ToggleOption {
public:
    explicit GhostNotesMode(std::string description);
};

class RandomMode : public ToggleOption {
public:
    explicit RandomMode(std::string description);
};

class AutoplayMode : public ToggleOption {
public:
    explicit AutoplayMode(std::string description);
};

// The menu edits "fpsCap" while this row is highlighted.
class FPSCapOption : public NamedValueOption {
public:
    explicit FPSCapOption(std::string description);
};

// The menu edits "scrollSpeed" while this row is highlighted.
class ScrollSpeedOption : public NamedValueOption {
public:
    explicit ScrollSpeedOption(std::string description);
};

// Opens the judgement layout screen.
class CustomizeGameplay : public NamedValueOption {
public:
    explicit CustomizeGameplay(std::string description);
    bool press() override;
};

class AltZevMode : public ToggleOption {
public:
    explicit AltZevMode(std::string description);
};

class SongPositionOption : public ToggleOption {
public:
    explicit SongPositionOption(std::string description);
};

class DownscrollOption : public ToggleOption {
public:
    explicit DownscrollOption(std::string description);
};

// The frame-rate counter's colour cycle; either way the counter turns white at once.
class RainbowFPSOption : public ToggleOption {
public:
    explicit RainbowFPSOption(std::string description);

protected:
    void afterToggle() override;
};

class AccuracyOption : public ToggleOption {
public:
    explicit AccuracyOption(std::string description);
};

class NPSDisplayOption : public ToggleOption {
public:
    explicit NPSDisplayOption(std::string description);
};

class EtternaModeOption : public ToggleOption {
public:
    explicit EtternaModeOption(std::string description);
};

// Shows or hides the frame-rate counter.
class FPSOption : public ToggleOption {
public:
    explicit FPSOption(std::string description);

protected:
    void afterToggle() override;
};

// Opens the credits screen; its row is rebuilt.
class ViewCredits : public NamedValueOption {
public:
    explicit ViewCredits(std::string description);
    bool press() override;
};

// Opens the replay browser. No category lists it, so no row leads there.
class ReplayOption : public NamedValueOption {
public:
    ReplayOption();
    bool press() override;
};
