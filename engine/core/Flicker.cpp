/*
 * Blinks objects by flipping their visible flag from a repeating timer. A static map keyed by the
 * object's address owns the running flickers; the timer callback holds just a weak reference, so a
 * flicker that leaves the map dies once no caller keeps it. flicker() registers and starts one,
 * tick() does the toggling, and release() unregisters it on completion, on stop or when the object
 * is gone.
 */
#include "engine/core/Flicker.h"

#include <algorithm>

#include "engine/G.h"
#include "engine/core/Numbers.h"

namespace flx {

std::map<const Basic*, std::shared_ptr<Flicker>>& Flicker::registry() {
    static std::map<const Basic*, std::shared_ptr<Flicker>> flickers;
    return flickers;
}

std::shared_ptr<Flicker> Flicker::flicker(const std::shared_ptr<Basic>& object, double duration, double interval,
                                          bool endVisibility, bool forceRestart, Callback onComplete,
                                          Callback onProgress) {
    if (!object) return nullptr;
    if (isFlickering(object.get())) {
        if (!forceRestart) return registry()[object.get()];
        // Stopping shows the object first, so the new run starts from visible, and the old
        // callbacks do not run.
        stopFlickering(object.get());
    }
    auto f = std::shared_ptr<Flicker>(new Flicker());
    f->object_ = object;
    // The raw address stays usable as a map key after object_ has expired, which release() relies
    // on.
    f->key_ = object.get();
    f->duration_ = duration;
    f->interval_ = interval > 0 ? interval : G::elapsed;
    f->endVisibility_ = endVisibility;
    f->onComplete_ = std::move(onComplete);
    f->onProgress_ = std::move(onProgress);
    registry()[f->key_] = f;
    f->begin();
    return f;
}

bool Flicker::isFlickering(const Basic* object) {
    auto& flickers = registry();
    const auto found = flickers.find(object);
    if (found == flickers.end()) return false;
    if (found->second->running()) return true;
    flickers.erase(found); // its timer was dropped with the previous state
    return false;
}

void Flicker::stopFlickering(const Basic* object) {
    const auto found = registry().find(object);
    if (found != registry().end()) found->second->stop();
}

void Flicker::begin() {
    // At least one tick: a duration shorter than the interval would otherwise blink forever.
    const int ticks = std::max(truncInt(duration_ / interval_), 1);
    timer_ = Timer::create(
        interval_,
        [weak = weak_from_this()](Timer& t) {
            // Holding it keeps this flicker alive through callbacks that stop or restart it.
            if (const auto self = weak.lock()) self->tick(t);
        },
        ticks);
}

bool Flicker::running() const { return timer_ && timer_->running(); }

void Flicker::tick(Timer& timer) {
    const auto target = object_.lock();
    if (!target || target->destroyed()) {
        timer.cancel();
        release();
        return;
    }
    target->visible = !target->visible;
    if (onProgress_) onProgress_(*this);
    if (timer.loops > 0 && timer.loopsLeft() == 0) {
        // Overrides the toggle above, so the final state does not depend on whether the tick count
        // was odd or even.
        target->visible = endVisibility_;
        if (onComplete_) onComplete_(*this);
        if (timer_.get() == &timer) release();
    }
}

void Flicker::stop() {
    if (timer_) timer_->cancel();
    if (const auto target = object_.lock()) target->visible = true;
    release();
}

void Flicker::release() {
    auto& flickers = registry();
    const auto found = flickers.find(key_);
    // onComplete may already have registered a new flicker under this key; the identity check
    // leaves that one in place.
    if (found != flickers.end() && found->second.get() == this) flickers.erase(found);
}

} // namespace flx
