/*
 * Loads one SVG through SDL_image at the requested width and height, reports its size and load
 * time on stderr, and saves the surface as a PNG.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
/* svgr IN.svg OUT.png W H : rasterise like the game does */
int main(int argc, char **argv) {
    if (argc < 5) { fprintf(stderr, "usage\n"); return 2; }
    SDL_RWops *rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) { fprintf(stderr, "open %s\n", argv[1]); return 1; }
    /* The clock starts after the file is open, so it covers reading, parsing and rasterising. */
    Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, atoi(argv[3]), atoi(argv[4]));
    Uint64 t1 = SDL_GetPerformanceCounter();
    if (!s) { fprintf(stderr, "load %s: %s\n", argv[1], IMG_GetError()); return 1; }
    fprintf(stderr, "%s %dx%d %.2f ms\n", argv[1], s->w, s->h, (t1 - t0) * 1000.0 / SDL_GetPerformanceFrequency());
    IMG_SavePNG(s, argv[2]);
    return 0;
}
