/*
 * Defines G::sound, whose three methods have empty bodies, so calling them changes nothing.
 */
#include "engine/SoundFrontEnd.h"

#include "engine/G.h"

namespace flx {

SoundFrontEnd G::sound;

void SoundFrontEnd::update(double) {}
void SoundFrontEnd::advanceVirtualDevice(double) {}
void SoundFrontEnd::destroySounds() {}

} // namespace flx
