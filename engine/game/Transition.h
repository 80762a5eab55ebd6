#pragma once

#include <functional>
#include <memory>

#include "engine/game/SubState.h"
#include "engine/game/TransitionData.h"

namespace flx {

class Sprite;

// A screen transition, open as a sub-state over the screen it hides or reveals. Covering, a band of
// solid colour with a soft leading edge moves across the region until the colour covers all of it;
// revealing, the covering band moves on out of the region, its soft edge trailing. The band moves
// linearly over the duration; with no direction the colour fades instead. finishCallback runs once,
// in the update that reaches the end.
class Transition : public SubState {
public:
    explicit Transition(const TransitionData& data);

    // Starts over: covering (an exit) or revealing (an entry).
    void start(bool covering);
    std::function<void()> finishCallback;

    void update(double elapsed) override;

    const TransitionData& data() const { return data_; }
    bool covering() const { return covering_; }
    bool finished() const { return finished_; }
    // 0 at the start, 1 at the end.
    double progress() const;
    // Where the band (solid part and soft edge, twice the region's height) is now.
    Rect band() const;
    // Opacity of the colour for a fade without direction.
    double fadeAlpha() const { return covering_ ? progress() : 1 - progress(); }

private:
    double bandY(double at) const;
    bool softBottom() const;
    void buildSprite();
    void placeSprite();

    TransitionData data_;
    bool covering_ = false;
    bool running_ = false;
    bool finished_ = false;
    double time_ = 0;
    std::shared_ptr<Sprite> sprite_;
};

} // namespace flx
