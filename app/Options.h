// The program's two command-line options, --help and --version; other arguments are ignored.
#pragma once

// Answers --help or --version on standard output: returns the exit status then, or -1 when
// neither was given and the game should open as usual.
int AnswerOptions(int argc, char* argv[]);
