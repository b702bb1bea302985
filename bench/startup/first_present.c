/* Preloaded into the app by bench/startup_memory.py: prints the CLOCK_MONOTONIC time of the
 * first picture in the window, so launch-to-first-picture is measured the same way for any
 * build: the first SDL_RenderPresent, or the first SDL_UpdateWindowSurface of builds that show
 * their first picture before the GPU renderer is up. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

static void Shown(void) {
    static int shown = 0;
    if (shown) return;
    struct timespec now;
    shown = 1;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "first-present %.6f\n", (double)now.tv_sec + (double)now.tv_nsec / 1e9);
    fflush(stderr);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*) = NULL;
    if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (next) next(renderer);
    Shown();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*next)(SDL_Window*) = NULL;
    if (!next) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int status = next ? next(window) : -1;
    if (status == 0) Shown();
    return status;
}
