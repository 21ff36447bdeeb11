/*
 * Hands the whole program to runGame() and returns its exit code.
 */
#include "game/states/Startup.h"

int main() { return game::runGame(); }
