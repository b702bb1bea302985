/* Start-up probe for scripts/bench-vs-peer: starts one program on an X display and measures
 * when its first drawn content appears, then its memory and idle CPU, on its whole process tree.
 * Leaves out everything about which program or how many runs: the script decides that.
 *
 * Usage: bench-vs-peer-probe [options] -- PROGRAM ARGS...
 *   -t SECONDS  give up waiting for first content after this long (default 30)
 *   -m SECONDS  when to take memory, the screenshot and the first CPU reading (default 10)
 *   -e SECONDS  when to take the second CPU reading (default 20)
 *   -f          stop once content covers half the screen (no memory or CPU figures)
 *   -x PID      also report the CPU of this process (the X server) over the same window
 *   -o PREFIX   write PREFIX-first.ppm (the frame that counted as first content),
 *               PREFIX-full.ppm (the first that covered half the screen) and
 *               PREFIX-shot.ppm (the screen at the memory reading)
 *   -l FILE     the program's standard output and error go here (default /dev/null)
 * The display is $DISPLAY. One line of key=value figures goes to standard output.
 *
 * First content: the root window is captured before the program starts (Xvfb -br: all black).
 * Nothing is captured until some window of the program is mapped (MapNotify on the root), so
 * the probe costs nothing while the program loads. From then the whole screen is captured
 * through MIT-SHM about every 2 ms; a frame counts once it has more than MIN_COLOURS distinct
 * colours and differs from the first capture in at least MIN_CHANGED of its pixels, both
 * counted on every second pixel of every second row. A window cleared to one colour, or black,
 * does not count; a loading bar along one edge does. Capturing goes on until such a frame also
 * differs in at least MIN_FULL of its pixels (full_ms: a picture over half the screen), at
 * the latest until the memory reading. Each time is taken when the capture that showed it
 * returns, so it is late by at most one capture period (2 ms plus the capture itself).
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MIN_COLOURS = 4, MAX_TREE = 512 };
static const double MIN_CHANGED = 0.02, MIN_FULL = 0.5;
static const long POLL_NS = 2 * 1000 * 1000;

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void SleepUntil(double when) {
    double left = when - Now();
    if (left <= 0) return;
    struct timespec ts = {(time_t)left, (long)((left - (double)(time_t)left) * 1e9)};
    nanosleep(&ts, NULL);
}

/* ---- the process tree, from /proc ---- */

static int ReadFile(const char* path, char* buf, size_t size) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t n = read(fd, buf, size - 1);
    close(fd);
    if (n < 0) return -1;
    buf[n] = '\0';
    return (int)n;
}

/* Parent pid and CPU ticks (own and of reaped children, so a helper process that ended between
 * two readings still counts) from /proc/PID/stat. The command name may hold spaces and ')'. */
static int ReadStat(int pid, int* ppid, unsigned long long* ticks) {
    char path[64], buf[2048];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    if (ReadFile(path, buf, sizeof buf) < 0) return -1;
    char* p = strrchr(buf, ')');
    if (!p) return -1;
    char state;
    int parent;
    unsigned long long f[17];
    /* After ")": state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime
     * stime cutime cstime. */
    if (sscanf(p + 1, " %c %d %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu",
               &state, &parent, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8],
               &f[9], &f[10], &f[11], &f[12]) != 15)
        return -1;
    *ppid = parent;
    *ticks = f[9] + f[10] + f[11] + f[12];
    return 0;
}

static long ReadStatusKb(int pid, const char* file, const char* key) {
    char path[64], buf[8192];
    snprintf(path, sizeof path, "/proc/%d/%s", pid, file);
    if (ReadFile(path, buf, sizeof buf) < 0) return 0;
    size_t len = strlen(key);
    for (char* line = buf; line && *line; line = strchr(line, '\n') ? strchr(line, '\n') + 1 : NULL) {
        if (strncmp(line, key, len) == 0 && line[len] == ':') return strtol(line + len + 1, NULL, 10);
    }
    return 0;
}

typedef struct {
    int count;
    int pids[MAX_TREE];
} Tree;

/* Every live process below and including root. */
static void CollectTree(int root, Tree* tree) {
    static int pids[32768], parents[32768];
    int n = 0;
    DIR* dir = opendir("/proc");
    if (dir) {
        struct dirent* e;
        while ((e = readdir(dir)) && n < 32768) {
            if (!isdigit((unsigned char)e->d_name[0])) continue;
            int pid = atoi(e->d_name);
            unsigned long long ticks;
            if (ReadStat(pid, &parents[n], &ticks) == 0) pids[n++] = pid;
        }
        closedir(dir);
    }
    tree->count = 0;
    tree->pids[tree->count++] = root;
    for (int i = 0; i < tree->count; ++i) {
        for (int j = 0; j < n && tree->count < MAX_TREE; ++j) {
            if (parents[j] == tree->pids[i]) tree->pids[tree->count++] = pids[j];
        }
    }
}

static unsigned long long TreeTicks(const Tree* tree) {
    unsigned long long sum = 0;
    for (int i = 0; i < tree->count; ++i) {
        int ppid;
        unsigned long long ticks;
        if (ReadStat(tree->pids[i], &ppid, &ticks) == 0) sum += ticks;
    }
    return sum;
}

static unsigned long long ProcessTicks(int pid) {
    int ppid;
    unsigned long long ticks = 0;
    if (pid > 0 && ReadStat(pid, &ppid, &ticks) != 0) return 0;
    return ticks;
}

/* Nanoseconds on a CPU of the threads of PID, those whose name starts with PREFIX into SOUND
 * and the others into REST, from /proc/PID/task/TID/schedstat: finer than clock ticks, which a
 * still screen's few milliseconds a second would round away. */
static void ThreadNs(int pid, const char* prefix, unsigned long long* sound,
                     unsigned long long* rest) {
    char path[320], buf[256];
    *sound = *rest = 0;
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* dir = opendir(path);
    if (!dir) return;
    struct dirent* e;
    while ((e = readdir(dir))) {
        if (!isdigit((unsigned char)e->d_name[0])) continue;
        snprintf(path, sizeof path, "/proc/%d/task/%s/comm", pid, e->d_name);
        if (ReadFile(path, buf, sizeof buf) < 0) continue;
        int isSound = strncmp(buf, prefix, strlen(prefix)) == 0;
        snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        if (ReadFile(path, buf, sizeof buf) < 0) continue;
        *(isSound ? sound : rest) += strtoull(buf, NULL, 10);
    }
    closedir(dir);
}

/* SDL names its sound threads so. */
#define SOUND_THREADS "SDLAudio"

/* ---- the screen ---- */

typedef struct {
    Display* dpy;
    Window root;
    int width, height;
    XImage* image;
    XShmSegmentInfo shm;
    int useShm;
} Capturer;

static int OpenScreen(Capturer* s) {
    memset(s, 0, sizeof *s);
    s->dpy = XOpenDisplay(NULL);
    if (!s->dpy) return -1;
    int scr = DefaultScreen(s->dpy);
    s->root = RootWindow(s->dpy, scr);
    s->width = DisplayWidth(s->dpy, scr);
    s->height = DisplayHeight(s->dpy, scr);
    Visual* visual = DefaultVisual(s->dpy, scr);
    int depth = DefaultDepth(s->dpy, scr);
    if (XShmQueryExtension(s->dpy)) {
        s->image = XShmCreateImage(s->dpy, visual, (unsigned)depth, ZPixmap, NULL, &s->shm,
                                   (unsigned)s->width, (unsigned)s->height);
        if (s->image) {
            s->shm.shmid = shmget(IPC_PRIVATE, (size_t)s->image->bytes_per_line * s->height,
                                  IPC_CREAT | 0600);
            s->shm.shmaddr = s->image->data = shmat(s->shm.shmid, NULL, 0);
            s->shm.readOnly = False;
            /* Marked for removal at once: it goes away with the probe, however that ends. */
            shmctl(s->shm.shmid, IPC_RMID, NULL);
            if (s->shm.shmaddr != (char*)-1 && XShmAttach(s->dpy, &s->shm)) {
                XSync(s->dpy, False);
                s->useShm = 1;
            }
        }
    }
    XSelectInput(s->dpy, s->root, SubstructureNotifyMask);
    return 0;
}

static int Capture(Capturer* s) {
    if (s->useShm) return XShmGetImage(s->dpy, s->root, s->image, 0, 0, AllPlanes) ? 0 : -1;
    if (s->image) XDestroyImage(s->image);
    s->image = XGetImage(s->dpy, s->root, 0, 0, (unsigned)s->width, (unsigned)s->height,
                         AllPlanes, ZPixmap);
    return s->image ? 0 : -1;
}

/* Every second pixel of every second row, as 0xRRGGBB (the probe runs on 24-bit screens). */
static size_t Sample(const Capturer* s, unsigned* out) {
    size_t n = 0;
    const XImage* im = s->image;
    for (int y = 0; y < s->height; y += 2) {
        if (im->bits_per_pixel == 32) {
            const unsigned* row = (const unsigned*)(im->data + (size_t)y * (size_t)im->bytes_per_line);
            for (int x = 0; x < s->width; x += 2) out[n++] = row[x] & 0xffffffu;
        } else {
            for (int x = 0; x < s->width; x += 2)
                out[n++] = (unsigned)XGetPixel(s->image, x, y) & 0xffffffu;
        }
    }
    return n;
}

static int CountColours(const unsigned* px, size_t n, int stopAbove) {
    unsigned seen[64];
    int count = 0;
    for (size_t i = 0; i < n && count <= stopAbove; ++i) {
        int known = 0;
        for (int k = 0; k < count; ++k) {
            if (seen[k] == px[i]) { known = 1; break; }
        }
        if (!known) seen[count++] = px[i];
    }
    return count;
}

static int WritePpm(const Capturer* s, const char* path) {
    FILE* f = fopen(path, "wb");
    if (!f) return -1;
    fprintf(f, "P6\n%d %d\n255\n", s->width, s->height);
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            unsigned long p = XGetPixel(s->image, x, y);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, f);
        }
    }
    return fclose(f);
}

/* ---- the program ---- */

static pid_t child = -1;
static int childReaped = 0;

static int ChildRunning(void) {
    if (child <= 0 || childReaped) return 0;
    int status;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child) childReaped = 1;
    return r == 0;
}

static void KillAll(const Tree* tree, int sig) {
    if (!childReaped) kill(-child, sig);
    for (int i = 0; i < tree->count; ++i) {
        if (tree->pids[i] != getpid()) kill(tree->pids[i], sig);
    }
}

static void EndTree(void) {
    if (child <= 0) return;
    Tree tree;
    CollectTree(child, &tree);
    KillAll(&tree, SIGTERM);
    double deadline = Now() + 2.0;
    while (Now() < deadline && ChildRunning()) SleepUntil(Now() + 0.02);
    /* A program that asks before quitting (Tux Paint does) is not waited for any longer. */
    KillAll(&tree, SIGKILL);
    /* As subreaper the probe inherits whatever the program left orphaned: end and reap it all,
     * so nothing is left behind as a process or a zombie. */
    deadline = Now() + 5.0;
    for (;;) {
        int status;
        while (waitpid(-1, &status, WNOHANG) > 0) {}
        CollectTree(getpid(), &tree);
        if (tree.count <= 1 || Now() > deadline) break;
        KillAll(&tree, SIGKILL);
        SleepUntil(Now() + 0.02);
    }
    childReaped = 1;
}

/* Stopped from outside (the script's trap): the program goes too, and is reaped. */
static void OnSignal(int sig) {
    if (child > 0 && !childReaped) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
    }
    while (waitpid(-1, NULL, 0) > 0) {}
    _exit(128 + sig);
}

static pid_t Launch(char** argv, const char* log) {
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        int out = open(log ? log : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (out >= 0) { dup2(out, 1); dup2(out, 2); }
        if (in >= 0) dup2(in, 0);
        execvp(argv[0], argv);
        int e = errno;
        if (write(errPipe[1], &e, sizeof e) < 0) {}
        _exit(127);
    }
    close(errPipe[1]);
    if (pid < 0) { close(errPipe[0]); return -1; }
    setpgid(pid, pid);
    int e = 0;
    ssize_t n = read(errPipe[0], &e, sizeof e);
    close(errPipe[0]);
    if (n == (ssize_t)sizeof e) {
        waitpid(pid, NULL, 0);
        fprintf(stderr, "bench-vs-peer-probe: cannot start %s: %s\n", argv[0], strerror(e));
        return -1;
    }
    return pid;
}

int main(int argc, char** argv) {
    double timeout = 30, memAt = 10, endAt = 20;
    int firstOnly = 0, serverPid = 0;
    const char* prefix = NULL;
    const char* log = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "+t:m:e:fx:o:l:")) != -1) {
        switch (opt) {
        case 't': timeout = atof(optarg); break;
        case 'm': memAt = atof(optarg); break;
        case 'e': endAt = atof(optarg); break;
        case 'f': firstOnly = 1; break;
        case 'x': serverPid = atoi(optarg); break;
        case 'o': prefix = optarg; break;
        case 'l': log = optarg; break;
        default: return 2;
        }
    }
    if (optind >= argc || timeout <= 0 || memAt <= 0 || endAt <= memAt) {
        fprintf(stderr, "usage: bench-vs-peer-probe [-t S] [-m S] [-e S] [-f] [-x PID] [-o PREFIX] "
                        "[-l FILE] -- PROGRAM ARGS...\n");
        return 2;
    }

    Capturer screen;
    if (OpenScreen(&screen) != 0 || Capture(&screen) != 0) {
        fprintf(stderr, "bench-vs-peer-probe: cannot open or read the display %s\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
        return 1;
    }
    size_t samples = (size_t)((screen.width + 1) / 2) * (size_t)((screen.height + 1) / 2);
    unsigned* first = malloc(samples * sizeof *first);
    unsigned* now = malloc(samples * sizeof *now);
    if (!first || !now) return 1;
    Sample(&screen, first);

    prctl(PR_SET_CHILD_SUBREAPER, 1);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    signal(SIGHUP, OnSignal);

    double start = Now();
    child = Launch(argv + optind, log);
    if (child < 0) return 1;

    /* Wait for a window to be mapped, then capture until the screen shows content, and then
     * until that content covers most of it. */
    double firstMs = -1, fullMs = -1;
    int colours = 0, mapped = 0;
    double changed = 0;
    size_t frameBytes = (size_t)screen.image->bytes_per_line * (size_t)screen.height;
    char* firstFrame = malloc(frameBytes);
    char* fullFrame = malloc(frameBytes);
    if (!firstFrame || !fullFrame) return 1;
    double limit = firstOnly || timeout < memAt ? timeout : memAt;
    while (Now() - start < limit && ChildRunning() && fullMs < 0) {
        while (!mapped && XPending(screen.dpy)) {
            XEvent ev;
            XNextEvent(screen.dpy, &ev);
            if (ev.type == MapNotify) mapped = 1;
        }
        if (!mapped) {
            SleepUntil(Now() + POLL_NS / 1e9);
            continue;
        }
        if (Capture(&screen) != 0) break;
        double at = Now();
        size_t n = Sample(&screen, now);
        size_t diff = 0;
        for (size_t i = 0; i < n; ++i) diff += now[i] != first[i];
        double c = (double)diff / (double)n;
        int k = CountColours(now, n, MIN_COLOURS);
        if (k > MIN_COLOURS && c >= MIN_CHANGED && firstMs < 0) {
            firstMs = (at - start) * 1000.0;
            colours = k;
            changed = c;
            memcpy(firstFrame, screen.image->data, frameBytes);
        }
        if (k > MIN_COLOURS && c >= MIN_FULL) {
            fullMs = (at - start) * 1000.0;
            memcpy(fullFrame, screen.image->data, frameBytes);
        }
        SleepUntil(Now() + POLL_NS / 1e9);
    }
    if (prefix) {
        /* Written now, not when seen, so that writing does not slow the capture loop. */
        char path[4096];
        char* live = screen.image->data;
        if (firstMs >= 0) {
            screen.image->data = firstFrame;
            snprintf(path, sizeof path, "%s-first.ppm", prefix);
            WritePpm(&screen, path);
        }
        if (fullMs >= 0) {
            screen.image->data = fullFrame;
            snprintf(path, sizeof path, "%s-full.ppm", prefix);
            WritePpm(&screen, path);
        }
        screen.image->data = live;
    }

    long rssKb = 0, pssKb = 0;
    int procs = 0;
    double cpuPct = -1, serverPct = -1, soundPct = -1, restPct = -1;
    int alive = ChildRunning();
    if (firstMs >= 0 && !firstOnly && alive) {
        SleepUntil(start + memAt);
        alive = ChildRunning();
        if (alive) {
            Tree tree;
            CollectTree(child, &tree);
            unsigned long long t0 = TreeTicks(&tree), s0 = ProcessTicks(serverPid);
            unsigned long long sound0, rest0;
            ThreadNs(child, SOUND_THREADS, &sound0, &rest0);
            double w0 = Now();
            procs = tree.count;
            for (int i = 0; i < tree.count; ++i) {
                rssKb += ReadStatusKb(tree.pids[i], "status", "VmRSS");
                pssKb += ReadStatusKb(tree.pids[i], "smaps_rollup", "Pss");
            }
            if (prefix && Capture(&screen) == 0) {
                char path[4096];
                snprintf(path, sizeof path, "%s-shot.ppm", prefix);
                WritePpm(&screen, path);
            }
            SleepUntil(start + endAt);
            alive = ChildRunning();
            if (alive) {
                /* Processes started after the first reading count from zero. */
                CollectTree(child, &tree);
                unsigned long long t1 = TreeTicks(&tree), s1 = ProcessTicks(serverPid);
                unsigned long long sound1, rest1;
                ThreadNs(child, SOUND_THREADS, &sound1, &rest1);
                double wall = Now() - w0;
                /* Threads that ended meanwhile drop out of the later sum: never below zero. */
                soundPct = (double)(sound1 > sound0 ? sound1 - sound0 : 0) / 1e9 / wall * 100.0;
                restPct = (double)(rest1 > rest0 ? rest1 - rest0 : 0) / 1e9 / wall * 100.0;
                double hz = (double)sysconf(_SC_CLK_TCK);
                cpuPct = (double)(t1 > t0 ? t1 - t0 : 0) / hz / wall * 100.0;
                if (serverPid > 0) serverPct = (double)(s1 > s0 ? s1 - s0 : 0) / hz / wall * 100.0;
            }
        }
    }
    EndTree();

    printf("first_ms=%.1f full_ms=%.1f colours=%d%s changed=%.3f rss_kb=%ld pss_kb=%ld procs=%d cpu_pct=%.2f "
           "server_cpu_pct=%.2f sound_cpu_pct=%.3f rest_cpu_pct=%.3f alive=%d shm=%d\n",
           firstMs, fullMs, colours, colours > MIN_COLOURS ? "+" : "", changed, rssKb, pssKb, procs,
           cpuPct, serverPct, soundPct, restPct, alive, screen.useShm);
    XCloseDisplay(screen.dpy);
    return firstMs >= 0 ? 0 : 3;
}
