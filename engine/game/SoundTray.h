#pragma once

#include <array>
#include <memory>

namespace flx {

class Camera;
class Sprite;
class Text;

// The volume tray: a small panel that slides down from the top edge when a volume key is used,
// shows the level as ten bars (all dimmed, with "MUTED", while muted), beeps, and slides back up
// a second after the last key. The record reaches the disk when the tray has gone: "volume" and
// "mute" are already in it from the key, so a quit while it shows keeps them too.
class SoundTray {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 68;
    static constexpr int kBars = 10;
    // Seconds the tray stays down after the last volume key.
    static constexpr double kShowSeconds = 1;
    static constexpr const char* kBeep = "engine/sounds/beep.ogg";

    SoundTray();
    ~SoundTray();
    SoundTray(const SoundTray&) = delete;
    SoundTray& operator=(const SoundTray&) = delete;

    // A volume key acted: beep, (re)start the second and slide down.
    void show();
    // Slides the panel; once it is back above the screen it hides and flushes the save record.
    void update(double elapsed);
    // Over the game, when visible.
    void draw();

    bool visible() const { return visible_; }
    // Top edge in game pixels: -kHeight when up, 0 when fully down.
    double y() const { return y_; }
    // Bars shown bright for the current volume and mute state (0 while muted).
    static int litBars();
    // The label under the bars: "VOLUME" or "MUTED".
    static const char* label();

private:
    void build();
    void layout();

    bool visible_ = false;
    double y_ = -kHeight;
    double timeLeft_ = 0;
    std::shared_ptr<Camera> screen_;
    std::shared_ptr<Sprite> panel_;
    std::array<std::shared_ptr<Sprite>, kBars> bars_;
    std::shared_ptr<Text> text_;
};

} // namespace flx
