// Where the program finds its message catalogues, and starting them.
#pragma once

#include <string>

// The catalogue folder for the running program: the build folder's locale/ beside the program
// when it runs from there, else the installed locale folder relative to the program (so an
// install under any prefix, and the Debian package, find theirs), else the configured one.
std::string CatalogFolder();
// Takes the player's locale from the environment and binds the catalogues of CatalogFolder().
void StartLocalization();
