/*
 * Keeps one time stamp per drawn frame for a second and shows their number through a camera of the
 * counter's own.
 */
#include "engine/game/FpsCounter.h"

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Text.h"

namespace flx {

FpsCounter::FpsCounter(double x, double y, uint32_t argb)
    : color_(argb), text_(std::make_shared<Text>(x, y, 0, "FPS: 0", 12)), screen_(std::make_shared<Camera>()) {
    text_->setColor(argb);
    screen_->bgColor = 0;
    text_->cameras = {screen_.get()};
}

FpsCounter::~FpsCounter() = default;

void FpsCounter::frameDrawn(std::int64_t nowMs) {
    // Time must not run backwards, as only the oldest stamps are checked: at 1500 ms a stamp of
    // 500 goes and 501 stays.
    stamps_.push_back(nowMs);
    while (!stamps_.empty() && stamps_.front() <= nowMs - 1000) stamps_.pop_front();
}

void FpsCounter::setColor(uint32_t argb) {
    color_ = argb;
    text_->setColor(argb);
}

void FpsCounter::draw() {
    // Counted before the early return, so the figure is right as soon as a hidden counter
    // reappears.
    frameDrawn(G::game ? G::game->ticks() : 0);
    if (!visible || !G::renderer) return;
    std::string label = "FPS: " + std::to_string(currentFPS());
    if (label != text_->text()) text_->setText(label);
    screen_->beginDraw(*G::renderer);
    text_->draw();
}

} // namespace flx
