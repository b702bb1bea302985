/* Preloaded into the app by bench/startup_memory.py: prints the CLOCK_MONOTONIC time of the
 * first SDL_RenderPresent, so launch-to-first-picture is measured the same way for any build. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*) = NULL;
    static int presented = 0;
    if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (next) next(renderer);
    if (!presented) {
        struct timespec now;
        presented = 1;
        clock_gettime(CLOCK_MONOTONIC, &now);
        fprintf(stderr, "first-present %.6f\n", (double)now.tv_sec + (double)now.tv_nsec / 1e9);
        fflush(stderr);
    }
}
