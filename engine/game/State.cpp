#include "engine/game/State.h"

#include "engine/game/Game.h"
#include "engine/game/SubState.h"

namespace flx {

bool State::switchTo(const std::shared_ptr<State>&) { return true; }

void State::openSubState(std::shared_ptr<SubState> subState) {
    requestSubStateReset_ = true;
    requestedSubState_ = std::move(subState);
}

// Takes out the open sub-state at the next change; a sub-state opened in the same step still
// replaces it.
void State::closeSubState() { requestSubStateReset_ = true; }

void State::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState_) update(elapsed);
    if (requestSubStateReset_) {
        requestSubStateReset_ = false;
        resetSubState();
    }
    // Held for the call: the sub-state may close itself and be replaced while it updates.
    if (const std::shared_ptr<SubState> sub = subState_) sub->tryUpdate(elapsed);
}

// Replaces the open sub-state by the requested one (or none). Input is reset when the new sub-state
// opens over a state that stops updating, so the press that opened it does not reach it.
void State::resetSubState() {
    if (subState_) {
        if (subState_->closeCallback) subState_->closeCallback();
        subState_->parent_ = nullptr;
        if (destroySubStates) subState_->destroy();
    }
    subState_ = std::move(requestedSubState_);
    requestedSubState_ = nullptr;
    if (!subState_) return;
    if (!persistentUpdate) Game::resetInput();
    subState_->parent_ = this;
    if (!subState_->created_) {
        subState_->created_ = true;
        subState_->create();
    }
    if (subState_->openCallback) subState_->openCallback();
}

void State::draw() {
    if (persistentDraw || !subState_) Group::draw();
    if (subState_) subState_->draw();
}

void State::destroy() {
    if (subState_) {
        subState_->parent_ = nullptr;
        subState_->destroy();
        subState_ = nullptr;
    }
    if (requestedSubState_ && !requestedSubState_->destroyed()) requestedSubState_->destroy();
    requestedSubState_ = nullptr;
    Group::destroy();
}

} // namespace flx
