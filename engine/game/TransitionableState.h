#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game/State.h"
#include "engine/game/TransitionData.h"

namespace flx {

// A state with an entry and an exit transition, both shown as sub-states. The entry opens when the
// state's create() runs; a switch away first plays the exit, and only when it has ended does the
// switch go ahead. Of several requests made in the engine step that started the exit the last one
// counts, as without a transition; requests in later steps, while the exit plays, are ignored.
class TransitionableState : public State {
public:
    // Read by every state constructed later; null means no transition.
    static std::shared_ptr<TransitionData> defaultTransIn;
    static std::shared_ptr<TransitionData> defaultTransOut;
    // One-shot: the next entry (or exit) is skipped; an exit skipped this way switches at once.
    static bool skipNextTransIn;
    static bool skipNextTransOut;

    // Null transitions take the defaults as they are now.
    explicit TransitionableState(std::shared_ptr<TransitionData> transIn = nullptr,
                                 std::shared_ptr<TransitionData> transOut = nullptr);

    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;

    // Subclasses call this from their own create() where the entry should start.
    void create() override;
    bool switchTo(const std::shared_ptr<State>& next) override;
    // While the exit plays nothing else opens over the screen: replacing the exit would cancel the
    // switch it leads to and leave the screen stuck.
    void openSubState(std::shared_ptr<SubState> subState) override;

    void transitionIn();
    // Plays the exit transition, then calls onExit (at once without one).
    void transitionOut(std::function<void()> onExit = {});
    bool hasTransIn() const { return transIn && transIn->type != TransitionType::None; }
    bool hasTransOut() const { return transOut && transOut->type != TransitionType::None; }
    bool exiting() const { return exiting_; }
    bool transOutFinished() const { return transOutFinished_; }

protected:
    virtual void finishTransIn();
    virtual void finishTransOut();

private:
    void transitionToState(const std::shared_ptr<State>& next);
    static std::uint64_t currentStep();

    bool exiting_ = false;
    std::shared_ptr<State> exitTarget_;
    std::uint64_t exitStep_ = 0;
    bool transOutFinished_ = false;
    bool exitShowing_ = false;
    std::function<void()> onExit_;
};

} // namespace flx
