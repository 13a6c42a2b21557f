// The random game's test program: gtest's flags, then its own seed and number of actions.
#include "RandomGameOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the header's defaults for whichever flag is not given, so a run without flags repeats the
// same seed and length.
RandomGameOptions gRandomGameOptions;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken gtest's own flags out of argv and lowered argc, so it must
    // run before this loop rejects unknown ones.
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // The 19 counts the prefix with its equals sign, so arg + 19 starts at the number.
        if (std::strncmp(arg, "--random_game_seed=", 19) == 0) {
            gRandomGameOptions.seed = std::strtoull(arg + 19, nullptr, 10);
        } else if (std::strncmp(arg, "--random_game_actions=", 22) == 0) {
            gRandomGameOptions.actions = std::strtoll(arg + 22, nullptr, 10);
        } else {
            std::fprintf(stderr,
                         "unknown flag %s (--random_game_seed=N, --random_game_actions=N)\n", arg);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
