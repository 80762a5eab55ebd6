/*
 * Defines G::tweens, whose update and clear have empty bodies.
 */
#include "engine/Tween.h"

#include "engine/G.h"

namespace flx {

TweenManager G::tweens;

void TweenManager::update(double) {}
void TweenManager::clear() {}

} // namespace flx
