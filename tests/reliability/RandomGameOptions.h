// The random game's command-line flags: --random_game_seed=N and --random_game_actions=N.
#pragma once

#include <cstdint>

struct RandomGameOptions
{
    uint64_t seed = 20240601;
    int64_t actions = 3000;
};

// Filled by the test program's main before the tests run.
extern RandomGameOptions gRandomGameOptions;
