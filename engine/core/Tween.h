#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Basic.h"
#include "engine/core/Ease.h"

namespace flx {

class Camera;
class Tween;
using TweenCallback = std::function<void(Tween&)>;

enum class TweenType {
    OneShot,  // runs once, then leaves the manager
    Looping,  // starts over after every run, endlessly
    PingPong, // runs forth, then back, endlessly; every leg completes
};

struct TweenOptions {
    TweenType type = TweenType::OneShot;
    EaseFunction ease{};    // empty: linear
    double startDelay = 0;  // seconds before the first run
    double loopDelay = 0;   // seconds before every later run of a looping or ping-pong tween
    TweenCallback onUpdate{};   // each update after the delay, except the one that ends a run
    TweenCallback onComplete{}; // at the end of every run, once the manager has updated every tween
};

// One value a tween drives towards an absolute target: a plain field, or a getter/setter pair for
// values that must be set through code.
struct TweenProperty {
    TweenProperty(double* field, double target);
    TweenProperty(std::function<double()> get, std::function<void(double)> set, double target);

    double read() const;
    void write(double value) const;

    double* field = nullptr;
    std::function<double()> get;
    std::function<void(double)> set;
    double target = 0;
};

// Moves numeric values from their values at the start of the run to their targets over a duration.
// A tween whose owner has been destroyed or released stops silently, so a tween may outlive what it
// moves.
class Tween {
public:
    // Tweens properties of an owner; the owner is held weakly. The start values are read when the
    // start delay has elapsed.
    template <class T>
    static std::shared_ptr<Tween> tween(const std::shared_ptr<T>& owner, std::vector<TweenProperty> properties,
                                        double duration, TweenOptions options = {}) {
        auto t = std::shared_ptr<Tween>(new Tween(std::move(properties), duration, std::move(options)));
        t->ownerKey_ = owner.get();
        t->owner_ = std::weak_ptr<const void>(std::static_pointer_cast<const void>(owner));
        if constexpr (std::is_base_of_v<Basic, T>) t->basicOwner_ = std::weak_ptr<const Basic>(owner);
        t->hasOwner_ = true;
        return start(std::move(t));
    }

    // Tweens properties of a camera of G::cameras (zoom, scroll ...), held as long as the list holds
    // it; a camera not in the list gives no tween (nullptr).
    static std::shared_ptr<Tween> tween(Camera* camera, std::vector<TweenProperty> properties, double duration,
                                        TweenOptions options = {});

    // Tweens a number from `from` to `to` and hands every new value to `onValue`.
    static std::shared_ptr<Tween> num(double from, double to, double duration, TweenOptions options = {},
                                      std::function<void(double)> onValue = {});

    // Cancels every tween whose owner is `owner`.
    static void cancelTweensOf(const void* owner);
    template <class T>
    static void cancelTweensOf(const std::shared_ptr<T>& owner) {
        cancelTweensOf(static_cast<const void*>(owner.get()));
    }

    // Stops the tween at once; no further callback runs.
    void cancel();

    bool active = true; // false: paused, keeps its place in the manager
    TweenType type() const { return options_.type; }
    double duration() const { return duration_; }
    // The eased progress written in the last update (1 - eased for a backward ping-pong leg).
    double scale() const { return scale_; }
    bool finished() const { return finished_; }
    bool backward() const { return backward_; }
    // Number of completed runs (legs for ping-pong).
    int executions() const { return executions_; }
    // Whether the tween is still in the manager.
    bool running() const { return inManager_; }
    const void* owner() const { return ownerKey_; }

private:
    friend class TweenManager;

    Tween(std::vector<TweenProperty> properties, double duration, TweenOptions options);
    static std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);

    bool ownerGone() const;
    void captureStartValues();
    void writeValues();
    double currentDelay() const;
    // Advances the clock and the values; sets finished() on the update that ends a run.
    void step(double elapsed);
    // Completes a run: counts it, calls onComplete, then leaves the manager or starts the next run.
    void finish();

    std::vector<TweenProperty> properties_;
    std::vector<double> startValues_;
    bool startKnown_ = false;
    double duration_;
    TweenOptions options_;

    double secondsSinceStart_ = 0;
    double scale_ = 0;
    bool finished_ = false;
    bool backward_ = false;
    int executions_ = 0;
    bool inManager_ = false;

    bool hasOwner_ = false;
    const void* ownerKey_ = nullptr;
    std::weak_ptr<const void> owner_;
    std::weak_ptr<const Basic> basicOwner_;
};

// Updates every running tween once per engine step (before the state's update, also under
// sub-states); dropped at a state switch.
class TweenManager {
public:
    void add(std::shared_ptr<Tween> tween);
    void remove(Tween& tween);
    void update(double elapsed);
    // Drops every tween without calling back.
    void clear();
    void cancelTweensOf(const void* owner);
    std::size_t size() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

} // namespace flx
