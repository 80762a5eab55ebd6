/*
 * Lets a sub-state ask its parent to close it, provided it is still the one installed there.
 */
#include "engine/game/SubState.h"

namespace flx {

void SubState::close() {
    if (parent_ && parent_->subState().get() == this) parent_->closeSubState();
}

} // namespace flx
