/*
 * Moves numeric properties from a start value to a target over time, through a pointer or a getter
 * and setter pair. TweenManager::update() steps the active tweens, which write their values and
 * may call onUpdate, and then finishes those that reached their end. finish() calls onComplete and
 * either removes a one-shot tween or sets up the next run. As with timers, inManager_ marks
 * membership and is checked again after callbacks that could cancel a tween.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"

namespace flx {

TweenManager G::tweens;

TweenProperty::TweenProperty(double* f, double t) : field(f), target(t) {}

TweenProperty::TweenProperty(std::function<double()> g, std::function<void(double)> s, double t)
    : get(std::move(g)), set(std::move(s)), target(t) {}

double TweenProperty::read() const {
    if (field) return *field;
    return get ? get() : 0;
}

void TweenProperty::write(double value) const {
    if (field)
        *field = value;
    else if (set)
        set(value);
}

Tween::Tween(std::vector<TweenProperty> properties, double duration, TweenOptions options)
    : properties_(std::move(properties)), duration_(duration), options_(std::move(options)) {}

std::shared_ptr<Tween> Tween::start(std::shared_ptr<Tween> tween) {
    G::tweens.add(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::tween(Camera* camera, std::vector<TweenProperty> properties, double duration,
                                    TweenOptions options) {
    // Looks up the shared_ptr that owns this camera; a camera not in the list gets no tween and
    // the result is nullptr.
    for (const auto& held : G::cameras.list)
        if (held.get() == camera) return tween(held, std::move(properties), duration, std::move(options));
    return nullptr;
}

std::shared_ptr<Tween> Tween::num(double from, double to, double duration, TweenOptions options,
                                  std::function<void(double)> onValue) {
    std::vector<TweenProperty> value;
    value.emplace_back(std::function<double()>{}, std::move(onValue), to);
    auto t = std::shared_ptr<Tween>(new Tween(std::move(value), duration, std::move(options)));
    // The property has no getter, so the start value is supplied here and startKnown_ keeps step()
    // from reading 0 over it.
    t->startValues_ = {from};
    t->startKnown_ = true;
    return start(std::move(t));
}

void Tween::cancelTweensOf(const void* owner) { G::tweens.cancelTweensOf(owner); }

void Tween::cancel() {
    if (inManager_) G::tweens.remove(*this);
}

bool Tween::ownerGone() const {
    if (!hasOwner_) return false;
    // An owner counts as gone when it is freed, or when it is a Basic that was destroyed but is
    // still referenced.
    if (owner_.expired()) return true;
    const auto basic = basicOwner_.lock();
    return basic && basic->destroyed();
}

void Tween::captureStartValues() {
    startValues_.clear();
    for (const auto& p : properties_) startValues_.push_back(p.read());
    startKnown_ = true;
}

void Tween::writeValues() {
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        const double from = startValues_[i];
        // From 10 to 30 at scale 0.25 writes 15. An ease that returns values outside 0 to 1 goes
        // past the ends.
        properties_[i].write(from + (properties_[i].target - from) * scale_);
    }
}

double Tween::currentDelay() const { return executions_ > 0 ? options_.loopDelay : options_.startDelay; }

void Tween::step(double elapsed) {
    if (ownerGone()) {
        cancel();
        return;
    }
    secondsSinceStart_ += elapsed;
    const double delay = currentDelay();
    if (secondsSinceStart_ < delay) return;
    // Read when the delay is over rather than at creation, so changes made to the property during
    // the delay count as its start.
    if (!startKnown_) captureStartValues();

    const bool ends = secondsSinceStart_ >= duration_ + delay;
    if (ends) {
        scale_ = 1;
    } else {
        // With delay 0.5 and duration 2, 1.0 s gives t = 0.25. A zero duration takes the branch
        // above, so it never divides here.
        const double t = std::max(secondsSinceStart_ - delay, 0.0) / duration_;
        scale_ = options_.ease ? options_.ease(t) : t;
    }
    // A backward run ends at scale 0, which writes the start values.
    if (backward_) scale_ = 1 - scale_;
    writeValues();

    if (ends)
        finished_ = true;
    else if (options_.onUpdate)
        options_.onUpdate(*this);
}

void Tween::finish() {
    // Taken before executions_ grows, since currentDelay() then switches from startDelay to
    // loopDelay. Delay 0.5, duration 1 and 1.75 s passed leave an overshoot of 0.25.
    const double overshoot = secondsSinceStart_ - currentDelay() - duration_;
    ++executions_;
    if (options_.onComplete) options_.onComplete(*this);
    if (!inManager_) return; // cancelled from its own callback

    if (options_.type == TweenType::OneShot) {
        cancel();
        return;
    }
    // Left set, it would finish the tween again on the next update. startKnown_ stays true, so
    // later runs reuse the first start values.
    finished_ = false;
    if (options_.type == TweenType::PingPong) backward_ = !backward_;
    // The next run starts where this one overshot its end.
    const double carried = duration_ > 0 ? std::fmod(std::max(overshoot, 0.0), duration_) : 0;
    secondsSinceStart_ = options_.loopDelay + carried;
}

void TweenManager::add(std::shared_ptr<Tween> tween) {
    if (!tween || tween->inManager_) return;
    tween->inManager_ = true;
    tweens_.push_back(std::move(tween));
}

void TweenManager::remove(Tween& tween) {
    // Cleared before the erase, which may free the tween if the manager held the last reference.
    tween.inManager_ = false;
    std::erase_if(tweens_, [&](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
}

void TweenManager::update(double elapsed) {
    // Tweens started during this update first move in the next one.
    const auto snapshot = tweens_;
    // Completion waits until the stepping pass is over, so onComplete sees the values of the other
    // stepped tweens already written for this update.
    std::vector<std::shared_ptr<Tween>> ended;
    for (const auto& tween : snapshot) {
        if (!tween->inManager_ || !tween->active) continue;
        tween->step(elapsed);
        if (tween->finished_ && tween->inManager_) ended.push_back(tween);
    }
    for (const auto& tween : ended)
        if (tween->inManager_) tween->finish();
}

void TweenManager::clear() {
    for (auto& tween : tweens_) tween->inManager_ = false;
    tweens_.clear();
}

void TweenManager::cancelTweensOf(const void* owner) {
    if (!owner) return;
    // remove() erases from tweens_, so the walk needs its own copy.
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot)
        if (tween->ownerKey_ == owner) remove(*tween);
}

} // namespace flx
