#include "engine/game/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Sprite.h"

namespace flx {

namespace {

// Ends the run on the step that reaches the duration, despite rounding in the summed step times.
constexpr double timeTolerance = 1e-9;

} // namespace

Transition::Transition(const TransitionData& data) : data_(data) {
    if (!G::cameras.list.empty()) cameras = {G::cameras.list.back().get()};
}

void Transition::start(bool covering) {
    covering_ = covering;
    running_ = true;
    finished_ = false;
    time_ = 0;
    buildSprite();
    placeSprite();
}

// The band is a one-pixel-wide gradient stretched across the region: solid over one region height,
// fading to transparent over the other. The soft edge leads when covering and trails when revealing.
void Transition::buildSprite() {
    if (sprite_) remove(sprite_, true);
    if (data_.direction.y == 0) {
        sprite_ = std::make_shared<Sprite>();
        sprite_->makeGraphic(1, 1, data_.color);
    } else {
        const int height = std::max(1, static_cast<int>(std::lround(data_.region.height)));
        const uint32_t clear = data_.color & 0x00FFFFFFu;
        const std::vector<uint32_t> colors = softBottom() ? std::vector<uint32_t>{data_.color, data_.color, clear}
                                                          : std::vector<uint32_t>{clear, data_.color, data_.color};
        sprite_ = Gradient::createGradientSprite(1, 2 * height, colors);
    }
    sprite_->origin = {0, 0};
    sprite_->scrollFactor = {0, 0};
    add(sprite_);
}

bool Transition::softBottom() const { return covering_ == (data_.direction.y > 0); }

double Transition::progress() const {
    if (data_.duration <= 0) return 1;
    return std::clamp(time_ / data_.duration, 0.0, 1.0);
}

// The band starts or ends clear of the region, on the side it comes from or goes to, and is
// "covered" when its solid half lies on the region.
double Transition::bandY(double at) const {
    const Rect& r = data_.region;
    const bool down = data_.direction.y > 0;
    const double above = r.y - 2 * r.height;
    const double below = r.y + r.height;
    const double covered = softBottom() ? r.y : r.y - r.height;
    const double from = covering_ ? (down ? above : below) : covered;
    const double to = covering_ ? covered : (down ? below : above);
    return from + (to - from) * at;
}

Rect Transition::band() const {
    const Rect& r = data_.region;
    if (data_.direction.y == 0) return r;
    return {r.x, bandY(progress()), r.width, 2 * r.height};
}

void Transition::update(double elapsed) {
    SubState::update(elapsed);
    if (!running_) return;
    time_ += elapsed;
    if (time_ + timeTolerance >= data_.duration) {
        time_ = data_.duration;
        running_ = false;
        finished_ = true;
    }
    placeSprite();
    if (finished_ && finishCallback) {
        const auto callback = finishCallback;  // the callback may replace this sub-state
        callback();
    }
}

void Transition::placeSprite() {
    if (!sprite_) return;
    const Rect b = band();
    sprite_->x = b.x;
    sprite_->y = b.y;
    sprite_->scale = {b.width, data_.direction.y == 0 ? b.height : 1.0};
    if (data_.direction.y == 0) sprite_->setAlpha(fadeAlpha());
}

} // namespace flx
