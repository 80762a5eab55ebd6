/*
 * Runs timers from a shared manager in two phases: update() first advances the active timers, then
 * calls back those that completed a loop. start() enters a timer into the manager, and cancel() or
 * clear() takes it out; inManager_ records membership and is what running() reports.
 */
#include "engine/core/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"

namespace flx {

TimerManager G::timers;

std::shared_ptr<Timer> Timer::create(double time, TimerCallback onTick, int loops) {
    auto timer = std::make_shared<Timer>();
    timer->start(time, std::move(onTick), loops);
    return timer;
}

Timer& Timer::start(double t, TimerCallback callback, int loopCount) {
    // Requires the timer to be owned by a shared_ptr, else shared_from_this() throws. A timer
    // already in the manager keeps its place.
    G::timers.add(shared_from_this());
    active = true;
    finished = false;
    time = std::abs(t);
    loops = std::abs(loopCount);
    onTick = std::move(callback);
    counter_ = 0;
    elapsedLoops_ = 0;
    return *this;
}

Timer& Timer::reset(double newTime) {
    return start(newTime < 0 ? time : newTime, onTick, loops);
}

void Timer::cancel() {
    // The flags are set before remove(), which may drop the last reference to this timer.
    finished = true;
    active = false;
    if (inManager_) G::timers.remove(*this);
}

bool Timer::advance(double elapsed) {
    const int before = elapsedLoops_;
    counter_ += elapsed;
    if (time <= 0) {
        // A zero interval would loop forever within one update: count one loop per update
        // (all of them at once for a finite count).
        elapsedLoops_ = loops > 0 ? loops : elapsedLoops_ + 1;
        counter_ = 0;
        finished = loops > 0;
        return true;
    }
    // With time 0.5 and counter 0.25, an elapsed 1.0 covers two loops and leaves 0.25 for the
    // next. A finite count stops the loop at its last one.
    while (counter_ >= time && active && !finished) {
        counter_ -= time;
        ++elapsedLoops_;
        finished = loops > 0 && elapsedLoops_ >= loops;
    }
    return elapsedLoops_ != before;
}

void Timer::loopFinished() {
    // A finished timer leaves first, so the callback may start it again.
    if (finished) cancel();
    if (onTick) onTick(*this);
}

void TimerManager::add(std::shared_ptr<Timer> timer) {
    if (!timer || timer->inManager_) return;
    timer->inManager_ = true;
    timers_.push_back(std::move(timer));
}

void TimerManager::remove(Timer& timer) {
    timer.inManager_ = false;
    std::erase_if(timers_, [&](const std::shared_ptr<Timer>& t) { return t.get() == &timer; });
}

void TimerManager::update(double elapsed) {
    const auto snapshot = timers_;
    // Holding the looped timers here keeps them alive when a callback cancels them. A timer first
    // started by a callback begins counting in the next update.
    std::vector<std::shared_ptr<Timer>> looped;
    for (const auto& timer : snapshot) {
        if (!timer->inManager_ || !timer->active || timer->finished) continue;
        if (timer->advance(elapsed)) looped.push_back(timer);
    }
    for (const auto& timer : looped)
        if (timer->inManager_) timer->loopFinished(); // not when cancelled by an earlier callback
}

void TimerManager::clear() {
    for (auto& timer : timers_) {
        // Holders of a dropped timer learn of it through this flag; Flicker::isFlickering() uses
        // it to discard stale entries.
        timer->inManager_ = false;
        timer->active = false;
    }
    timers_.clear();
}

} // namespace flx
