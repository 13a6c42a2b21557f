// The start-up and memory peer: opens an SDL2 window of the given size through the window
// surface (framebuffer acceleration off, as the game's backend does), fills it, presents one
// frame, keeps it on screen briefly so that it can be seen, and exits.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s width height [x y [hold-ms]]\n", argv[0]);
        return 2;
    }
    int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    int x = argc > 4 ? std::atoi(argv[3]) : 0, y = argc > 4 ? std::atoi(argv[4]) : 0;
    int holdMs = argc > 5 ? std::atoi(argv[5]) : 500;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", x, y, width, height, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    // The tile base grey: the colour the launcher waits for.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 224, 224, 224));
    SDL_UpdateWindowSurface(window);
    // Events are pumped while the frame is held, as any real program does.
    Uint32 until = SDL_GetTicks() + Uint32(holdMs);
    while (SDL_GetTicks() < until) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_Delay(5);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
