/*
 * Gives the engine's shared settings their starting values and leaves the game, renderer and
 * camera pointers null.
 */
#include "engine/G.h"

namespace flx {

int G::width = 1280;
int G::height = 720;
double G::elapsed = 1.0 / 120.0;
double G::maxElapsed = 0.1;
bool G::fixedTimestep = true;
int G::updateFramerate = 120;
Rect G::worldBounds{-10, -10, 1300, 740};
Game* G::game = nullptr;
Renderer* G::renderer = nullptr;
Camera* G::camera = nullptr;

} // namespace flx
