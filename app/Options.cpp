// Reads the command line with getopt_long: only --help and --version mean anything, and
// without them the program starts exactly as it does with no arguments at all.
#include "Options.h"

#include <Catalog.h>

#include <getopt.h>

#include <cstdio>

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
    if (answer == kHelpOption) {
        std::fputs("Usage: quadrel [--help] [--version]\n", stdout);
        // TRANSLATORS: quadrel --help, below the usage line; keep the lines under 80 columns.
        std::fputs(_("A puzzle of square tiles with numbered edges: drag the tiles into the left "
                     "grid\nso that wherever two tiles touch, their edges show the same digit.\n"),
                   stdout);
        // TRANSLATORS: quadrel --help, what the option --help does.
        std::printf("\n      --help     %s\n", _("show this text and exit"));
        // TRANSLATORS: quadrel --help, what the option --version does.
        std::printf("      --version  %s\n\n", _("show the version and exit"));
        // TRANSLATORS: quadrel --help, its last lines; "man 6 quadrel" is a command.
        std::fputs(_("Without an option the game opens its window; other arguments are ignored.\n"
                     "The keys, the menus and the files: man 6 quadrel\n"),
                   stdout);
    } else {
        std::printf("Quadrel %s\n", QUADREL_VERSION);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
