#pragma once
// Every class-wide state of the game and the engine back to its value at program start, so one process can build
// game after game (tests, benchmarks). Call it once the engine is shut down: the shutdown still logs and reads it.
void ResetGameStateForTests();
