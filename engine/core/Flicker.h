#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Basic.h"
#include "engine/core/Timer.h"

namespace flx {

// Blinks an object by toggling its visibility on a timer: int(duration / interval) ticks of
// `interval` seconds, the last one leaving the object at endVisibility. At most one flicker per
// object; it runs on G::timers and so ends with the state.
class Flicker : public std::enable_shared_from_this<Flicker> {
public:
    using Callback = std::function<void(Flicker&)>;

    // A running flicker of the same object restarts when forceRestart is set, else it keeps running
    // and is returned unchanged.
    static std::shared_ptr<Flicker> flicker(const std::shared_ptr<Basic>& object, double duration = 1,
                                            double interval = 0.04, bool endVisibility = true,
                                            bool forceRestart = true, Callback onComplete = {},
                                            Callback onProgress = {});
    static bool isFlickering(const Basic* object);
    static bool isFlickering(const std::shared_ptr<Basic>& object) { return isFlickering(object.get()); }
    // Ends the object's flicker and makes it visible; no callback runs.
    static void stopFlickering(const Basic* object);
    static void stopFlickering(const std::shared_ptr<Basic>& object) { stopFlickering(object.get()); }

    void stop();

    std::shared_ptr<Basic> object() const { return object_.lock(); }
    double duration() const { return duration_; }
    double interval() const { return interval_; }
    bool endVisibility() const { return endVisibility_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }

private:
    Flicker() = default;
    void begin();
    void tick(Timer& timer);
    void release();
    bool running() const;

    static std::map<const Basic*, std::shared_ptr<Flicker>>& registry();

    std::weak_ptr<Basic> object_;
    const Basic* key_ = nullptr;
    double duration_ = 1;
    double interval_ = 0.04;
    bool endVisibility_ = true;
    Callback onComplete_;
    Callback onProgress_;
    std::shared_ptr<Timer> timer_;
};

} // namespace flx
