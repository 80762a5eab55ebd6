/*
 * Defines G::timers, whose update and clear have empty bodies.
 */
#include "engine/Timer.h"

#include "engine/G.h"

namespace flx {

TimerManager G::timers;

void TimerManager::update(double) {}
void TimerManager::clear() {}

} // namespace flx
