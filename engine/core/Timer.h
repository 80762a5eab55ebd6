#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace flx {

class Timer;
using TimerCallback = std::function<void(Timer&)>;

// Counts down an interval a number of times and calls back after every update in which at least one
// loop elapsed (once per update, however many loops it covered). Runs on G::timers: before the
// state's update, also under sub-states, and dropped at a state switch.
//
//     auto countdown = std::make_shared<Timer>();
//     countdown->start(0.5, [](Timer& t) { ... }, 5);
//     Timer::create(1.0, [](Timer&) { ... });   // fire and forget
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // A new timer, started at once.
    static std::shared_ptr<Timer> create(double time, TimerCallback onTick = {}, int loops = 1);

    // (Re)starts the timer: `time` seconds per loop, `loops` loops (0 = endless).
    Timer& start(double time = 1, TimerCallback onTick = {}, int loops = 1);
    // Starts over with the same callback and loops; a negative time keeps the current interval.
    Timer& reset(double newTime = -1);
    // Stops the timer and takes it out of the manager; its callback no longer runs.
    void cancel();

    double time = 0;   // seconds per loop; may be changed from the callback for the next loop
    int loops = 1;     // 0 = endless
    bool active = false; // false: frozen (paused), keeps its place
    bool finished = false;
    TimerCallback onTick;

    int elapsedLoops() const { return elapsedLoops_; }
    int loopsLeft() const { return loops - elapsedLoops_; }
    double elapsedTime() const { return counter_; }
    double timeLeft() const { return time - counter_; }
    // Fraction of the current loop that has elapsed.
    double progress() const { return time > 0 ? counter_ / time : 0; }
    bool running() const { return inManager_; }

    // Adds the elapsed time and counts the loops it covers; true when at least one loop elapsed.
    bool advance(double elapsed);

private:
    friend class TimerManager;
    void loopFinished();

    double counter_ = 0;
    int elapsedLoops_ = 0;
    bool inManager_ = false;
};

class TimerManager {
public:
    void add(std::shared_ptr<Timer> timer);
    void remove(Timer& timer);
    // Advances every active timer, then calls back those that completed a loop.
    void update(double elapsed);
    // Drops every timer without calling back.
    void clear();
    std::size_t size() const { return timers_.size(); }

private:
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace flx
