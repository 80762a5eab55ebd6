/*
 * Runs the volume tray as a small cycle: show() starts the countdown, update() slides the panel
 * down and later up, and draw() places the pieces from the current height and sound state. A key
 * during the slide up reverses it from where the panel is.
 */
#include "engine/game/SoundTray.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"

namespace flx {

namespace {

constexpr double kSlideDownSpeed = SoundTray::kHeight * 8.0;  // pixels per second: in within 1/8 s
constexpr double kSlideUpSpeed = SoundTray::kHeight * 4.0;    // out within 1/4 s
constexpr int kBarWidth = 12;
constexpr int kBarGap = 4;
constexpr int kBarsBottom = 48;  // within the panel
constexpr double kDimAlpha = 0.35;

} // namespace

SoundTray::SoundTray() = default;
SoundTray::~SoundTray() = default;

int SoundTray::litBars() {
    if (G::sound.muted()) return 0;
    // Halves round up: a volume of 0.25 gives 2.5 and lights three bars.
    return std::clamp(static_cast<int>(std::lround(G::sound.volume() * kBars)), 0, kBars);
}

const char* SoundTray::label() { return G::sound.muted() ? "MUTED" : "VOLUME"; }

void SoundTray::show() {
    G::sound.play(kBeep);
    timeLeft_ = kShowSeconds;
    visible_ = true;
}

void SoundTray::update(double elapsed) {
    if (!visible_) return;
    if (timeLeft_ > 0) {
        timeLeft_ -= elapsed;
        // The countdown runs during the slide too: at 544 pixels per second the panel needs 1/8 s
        // of its one second to come down. The minimum stops it at the screen edge.
        y_ = std::min(0.0, y_ + elapsed * kSlideDownSpeed);
        return;
    }
    y_ -= elapsed * kSlideUpSpeed;
    if (y_ > -kHeight) return;
    y_ = -kHeight;
    visible_ = false;
    // Reached once per showing, since a hidden tray returns at the top of update().
    G::sound.saveSettings(G::save);
}

void SoundTray::build() {
    screen_ = std::make_shared<Camera>();
    screen_->bgColor = 0;
    panel_ = std::make_shared<Sprite>();
    panel_->makeGraphic(kWidth, kHeight, 0xFF000000);
    panel_->setAlpha(0.6);
    panel_->cameras = {screen_.get()};
    for (int i = 0; i < kBars; ++i) {
        bars_[i] = std::make_shared<Sprite>();
        bars_[i]->makeGraphic(kBarWidth, 6 + 4 * i, 0xFFFFFFFF);
        bars_[i]->cameras = {screen_.get()};
    }
    text_ = std::make_shared<Text>(0, 0, kWidth, label(), 14);
    text_->setAlignment(TextAlign::CENTER);
    text_->cameras = {screen_.get()};
}

void SoundTray::layout() {
    const double left = std::floor((G::width - kWidth) / 2.0);
    const double top = std::round(y_);
    panel_->setPosition(left, top);
    // The ten bars and nine gaps take 156 of the 200 pixels, which leaves 22 on either side.
    const int barsLeft = (kWidth - (kBars * kBarWidth + (kBars - 1) * kBarGap)) / 2;
    const int lit = litBars();
    for (int i = 0; i < kBars; ++i) {
        // Subtracting each bar's height lines up their lower ends; the tallest, 42 pixels, starts
        // 6 below the panel's top.
        bars_[i]->setPosition(left + barsLeft + i * (kBarWidth + kBarGap), top + kBarsBottom - bars_[i]->height);
        bars_[i]->setAlpha(i < lit ? 1 : kDimAlpha);
    }
    if (text_->text() != label()) text_->setText(label());
    text_->setPosition(left, top + kBarsBottom + 2);
}

void SoundTray::draw() {
    if (!visible_ || !G::renderer) return;
    // The camera doubles as the built flag, so the pieces are made at the first visible draw and
    // then reused.
    if (!screen_) build();
    layout();
    screen_->beginDraw(*G::renderer);
    panel_->draw();
    for (const auto& bar : bars_) bar->draw();
    text_->draw();
}

} // namespace flx
