#pragma once

// What a player can ask for, independent of the key or button that triggers it. The lanes come
// first, in the order up, left, right, down.
enum class Control { UP = 0, LEFT = 1, RIGHT = 2, DOWN = 3, RESET = 4, ACCEPT = 5, BACK = 6, PAUSE = 7, CHEAT = 8 };
