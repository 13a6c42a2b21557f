// Reads the command line with getopt_long: only --help and --version mean anything, and
// without them the program starts exactly as it does with no arguments at all.
#include "Options.h"

#include <getopt.h>

#include <cstdio>

namespace {

const char kHelp[] =
    "Usage: quadrel [--help] [--version]\n"
    "A puzzle of square tiles with numbered edges: drag the tiles into the left grid so\n"
    "that wherever two tiles touch, their edges show the same digit.\n"
    "\n"
    "      --help     show this text and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Without an option the game opens its window; other arguments are ignored.\n"
    "The keys, the menus and the files: man 6 quadrel\n";

} // namespace

int AnswerOptions(int argc, char* argv[])
{
    enum
    {
        kHelpOption = 1,
        kVersionOption
    };
    static const option kOptions[] = {
        {"help", no_argument, nullptr, kHelpOption},
        {"version", no_argument, nullptr, kVersionOption},
        {nullptr, 0, nullptr, 0},
    };
    // Anything else, options included, stays unread as before: getopt says nothing of it.
    opterr = 0;
    int answer = 0;
    for (int choice; (choice = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
        if ((choice == kHelpOption || choice == kVersionOption) && answer == 0)
            answer = choice;
    }
    if (answer == 0)
        return -1;
    if (answer == kHelpOption)
        std::fputs(kHelp, stdout);
    else
        std::printf("Quadrel %s\n", QUADREL_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
