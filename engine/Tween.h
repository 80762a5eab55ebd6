#pragma once

// PLACEHOLDER interface, to be completed by the tween work (Tween::tween, eases, one-shot and
// ping-pong, start delay, onUpdate, onComplete).

namespace flx {

class TweenManager {
public:
    void update(double elapsed);
    void clear();
};

} // namespace flx
