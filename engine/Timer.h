#pragma once

// PLACEHOLDER interface, to be completed by the timer work (Timer: start, loops, active, interval
// changed from the callback, one callback per update).

namespace flx {

class TimerManager {
public:
    void update(double elapsed);
    void clear();
};

} // namespace flx
