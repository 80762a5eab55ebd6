/*
 * Holds a state switch back until a covering transition has run, and opens a revealing one on
 * creation. A switch request goes from switchTo() through transitionToState() to transitionOut();
 * the transition's finishCallback leads to finishTransOut(), whose onExit_ asks for the switch
 * again.
 */
#include "engine/game/TransitionableState.h"

#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/game/Game.h"
#include "engine/game/Transition.h"

namespace flx {

std::shared_ptr<TransitionData> TransitionableState::defaultTransIn;
std::shared_ptr<TransitionData> TransitionableState::defaultTransOut;
bool TransitionableState::skipNextTransIn = false;
bool TransitionableState::skipNextTransOut = false;

// Null cannot turn a transition off while a default is set; a TransitionData of type None does.
TransitionableState::TransitionableState(std::shared_ptr<TransitionData> in, std::shared_ptr<TransitionData> out)
    : transIn(in ? std::move(in) : defaultTransIn), transOut(out ? std::move(out) : defaultTransOut) {}

void TransitionableState::create() {
    State::create();
    transitionIn();
}

std::uint64_t TransitionableState::currentStep() { return G::game ? G::game->stepCount() : 0; }

// The first request starts the exit and is held back; the switch is asked for again when the exit
// has ended, and that request goes through. A request made in the same step replaces the target.
bool TransitionableState::switchTo(const std::shared_ptr<State>& next) {
    if (!hasTransOut()) return true;
    if (!exiting_) {
        transitionToState(next);
    } else if (!transOutFinished_ && currentStep() == exitStep_) {
        exitTarget_ = next;
    }
    return transOutFinished_;
}

void TransitionableState::transitionToState(const std::shared_ptr<State>& next) {
    exiting_ = true;
    exitTarget_ = next;
    exitStep_ = currentStep();
    transitionOut([this] { G::switchState(exitTarget_); });
    // Finishing here sets transOutFinished_ before switchTo() returns, so the first request
    // already gets true.
    if (skipNextTransOut) {
        skipNextTransOut = false;
        finishTransOut();
    }
}

void TransitionableState::transitionIn() {
    if (!hasTransIn()) return;
    if (skipNextTransIn) {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    auto transition = std::make_shared<Transition>(*transIn);
    openSubState(transition);
    transition->finishCallback = [this] { finishTransIn(); };
    transition->start(false);
}

void TransitionableState::transitionOut(std::function<void()> onExit) {
    onExit_ = std::move(onExit);
    if (!hasTransOut()) {
        if (onExit_) onExit_();
        return;
    }
    auto transition = std::make_shared<Transition>(*transOut);
    openSubState(transition);
    // Set only after the exit is open, because openSubState() would otherwise refuse the exit
    // itself.
    exitShowing_ = true;
    transition->finishCallback = [this] { finishTransOut(); };
    transition->start(true);
}

void TransitionableState::openSubState(std::shared_ptr<SubState> subState) {
    if (exitShowing_ && !transOutFinished_) {
        FLX_TRACE("the screen is leaving: nothing opens over its exit");
        return;
    }
    State::openSubState(std::move(subState));
}

void TransitionableState::finishTransIn() { closeSubState(); }

void TransitionableState::finishTransOut() {
    // Must precede onExit_: the repeated request passes switchTo() only once this is set.
    transOutFinished_ = true;
    // An exit played without a switch is taken down again; one that leads to a switch keeps
    // covering the screen.
    if (!exiting_) closeSubState();
    if (onExit_) onExit_();
}

} // namespace flx
