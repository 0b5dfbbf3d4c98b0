/* Times what a pupil sees: from exec until a program's window is mapped and
 * drawn, and from a real button press (or a drag step) until the pixels of the
 * program's reaction have reached the X server.
 *
 *     reaction_timer PROGRAM [ARGS...]
 *
 * Runs PROGRAM on $DISPLAY (which should hold nothing else) and prints, once its
 * first window is mapped and fully drawn,
 *
 *     started pid=P map_ms=M drawn_ms=D peak_kib=K window=WxH+X+Y
 *
 * "drawn" is the last drawing into that window before it has been quiet for a
 * while, once every pixel of it has been drawn at least once. Then it reads
 * commands from standard input, one a line, and answers each with one line;
 * coordinates are relative to that window:
 *
 *     click X Y        press and release button 1, wait for the drawing it causes
 *     key NAME         press and release a key (an X keysym name), likewise
 *     hold X Y         press button 1 and keep it held, likewise
 *     press X Y        timed press (and a release after the reaction)
 *     release X Y      press, then a timed release: a push button acts on release
 *     drag X Y         timed pointer move with the button held
 *     settle           wait until nothing has been drawn for a while
 *
 * A timed command answers "first_ms=F last_ms=L region=WxH+X+Y rects=N
 * distinct=R,R...": the first and the last damage of the reaction, the bounding
 * box of everything it drew, relative to the window, the number of damage
 * rectangles and the distinct ones (WxH+X+Y, the first sixteen). At the end of the
 * input the program is ended.
 *
 * It waits 20 s for a window (REACTION_TIMER_GIVE_UP_S sets another time, for a
 * slow machine) and fails if the window is still drawing after three times that.
 *
 * Damage is watched on the root window, which reports drawing into every window
 * on the screen, so nothing drawn between the program's window being created and
 * this tool noticing it can be missed.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Quiet times: after a reaction, and after start-up (which may pause between
 * drawing the window and drawing a late part of it). */
static const double kReactionQuietMs = 100.0;
static const double kStartQuietMs = 500.0;
static double kGiveUpMs = 20000.0; /* REACTION_TIMER_GIVE_UP_S overrides it, for slow starts */
/* How long a reaction may take to show anything at all on a loaded machine. */
static const double kFirstDamageMs = 10000.0;

static Display* display;
static int damageEvent;
static Window root;
static pid_t child;
static struct { int x, y, width, height; } window;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void fail(const char* message) {
    fprintf(stderr, "reaction_timer: %s\n", message);
    if (child > 0) kill(child, SIGKILL);
    exit(2);
}

/* Waits up to timeoutMs for the next X event; returns 0 on timeout. */
static int nextEvent(XEvent* e, double timeoutMs) {
    const double end = nowMs() + timeoutMs;
    while (!XPending(display)) {
        const double left = end - nowMs();
        if (left <= 0) return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((left - (long)(left / 1000) * 1000) * 1000)};
        if (select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &tv) < 0 && errno != EINTR) fail("select failed");
    }
    XNextEvent(display, e);
    return 1;
}

/* The part of a root damage rectangle inside the program's window, in window
 * coordinates; 0 when it lies outside. */
static int inWindow(const XRectangle* r, int* x1, int* y1, int* x2, int* y2) {
    *x1 = r->x - window.x;
    *y1 = r->y - window.y;
    *x2 = *x1 + r->width;
    *y2 = *y1 + r->height;
    if (*x1 < 0) *x1 = 0;
    if (*y1 < 0) *y1 = 0;
    if (*x2 > window.width) *x2 = window.width;
    if (*y2 > window.height) *y2 = window.height;
    return *x1 < *x2 && *y1 < *y2;
}

enum { kKeptRects = 16 };

struct Rect {
    int x1, y1, x2, y2;
};

struct Reaction {
    double first, last; /* times of the first and last damage */
    struct Rect box;    /* bounding box in window coordinates */
    int rects;          /* damage rectangles received */
    struct Rect distinct[kKeptRects];
    int kept;
};

static void addDamage(struct Reaction* r, const XDamageNotifyEvent* damage, double at) {
    int x1, y1, x2, y2;
    if (!inWindow(&damage->area, &x1, &y1, &x2, &y2)) return;
    const struct Rect d = {x1, y1, x2, y2};
    if (r->rects == 0) {
        r->first = at;
        r->box = d;
    }
    r->last = at;
    ++r->rects;
    if (x1 < r->box.x1) r->box.x1 = x1;
    if (y1 < r->box.y1) r->box.y1 = y1;
    if (x2 > r->box.x2) r->box.x2 = x2;
    if (y2 > r->box.y2) r->box.y2 = y2;
    for (int i = 0; i < r->kept; ++i)
        if (!memcmp(&r->distinct[i], &d, sizeof d)) return;
    if (r->kept < kKeptRects) r->distinct[r->kept++] = d;
}

/* Collects damage in the window: waits up to firstMs for the first, then until
 * none has come for quietMs (or, with untilFirst, stops at the first). */
static struct Reaction collect(double firstMs, double quietMs, int untilFirst) {
    struct Reaction r = {0};
    const double start = nowMs();
    XEvent e;
    while (nowMs() - start < kGiveUpMs && nextEvent(&e, r.rects ? quietMs : firstMs)) {
        if (e.type != damageEvent + XDamageNotify) continue;
        addDamage(&r, (XDamageNotifyEvent*)&e, nowMs());
        if (untilFirst && r.rects) break;
    }
    return r;
}

/* Waits for the reaction to an untimed input, or until nothing is drawn. */
static void awaitReaction(void) { collect(kFirstDamageMs, kReactionQuietMs, 1); }
static void settle(void) { collect(kReactionQuietMs, kReactionQuietMs, 0); }

static void movePointer(int x, int y) {
    XTestFakeMotionEvent(display, -1, window.x + x, window.y + y, CurrentTime);
    XFlush(display);
}

static void button(int down) {
    XTestFakeButtonEvent(display, 1, down, CurrentTime);
    XFlush(display);
}

static void printReaction(const struct Reaction* r, double sent) {
    if (!r->rects) {
        printf("first_ms=none last_ms=none region=0x0+0+0 rects=0 distinct=none\n");
        return;
    }
    printf("first_ms=%.3f last_ms=%.3f region=%dx%d+%d+%d rects=%d distinct=", r->first - sent, r->last - sent,
           r->box.x2 - r->box.x1, r->box.y2 - r->box.y1, r->box.x1, r->box.y1, r->rects);
    for (int i = 0; i < r->kept; ++i) {
        const struct Rect* d = &r->distinct[i];
        printf("%s%dx%d+%d+%d", i ? "," : "", d->x2 - d->x1, d->y2 - d->y1, d->x1, d->y1);
    }
    printf("\n");
}

static long peakResidentKib(void) {
    char path[64], line[256];
    long kib = 0;
    snprintf(path, sizeof path, "/proc/%d/status", (int)child);
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld", &kib) == 1) break;
    fclose(f);
    return kib;
}

/* Starts the program and waits until its first window is mapped and drawn. */
static void start(char** argv) {
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
    XEvent e;
    while (XPending(display)) XNextEvent(display, &e); /* the screen's old contents */

    const double started = nowMs();
    child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    Window mapped = 0;
    double mapMs = 0;
    while (!mapped) {
        if (!nextEvent(&e, kGiveUpMs)) fail("the program mapped no window");
        if (e.type == MapNotify && e.xmap.event == root) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, e.xmap.window, &a) && a.width > 1 && a.height > 1) {
                mapped = e.xmap.window;
                mapMs = nowMs() - started;
                window.x = a.x, window.y = a.y, window.width = a.width, window.height = a.height;
            }
        }
    }
    /* Every pixel drawn at least once, then quiet. */
    unsigned char* covered = calloc((size_t)window.width * window.height, 1);
    long uncovered = (long)window.width * window.height;
    double drawnMs = 0;
    for (;;) {
        if (nowMs() - started > 3 * kGiveUpMs) fail("the window never stopped drawing");
        const double quiet = uncovered ? kGiveUpMs : kStartQuietMs;
        if (!nextEvent(&e, quiet)) break;
        if (e.type != damageEvent + XDamageNotify) continue;
        int x1, y1, x2, y2;
        if (!inWindow(&((XDamageNotifyEvent*)&e)->area, &x1, &y1, &x2, &y2)) continue;
        drawnMs = nowMs() - started;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                unsigned char* c = &covered[(size_t)y * window.width + x];
                if (!*c) *c = 1, --uncovered;
            }
    }
    free(covered);
    if (uncovered) fail("the window was never drawn whole");
    printf("started pid=%d map_ms=%.3f drawn_ms=%.3f peak_kib=%ld window=%dx%d+%d+%d\n", (int)child, mapMs, drawnMs,
           peakResidentKib(), window.width, window.height, window.x, window.y);
    fflush(stdout);
}

static void command(const char* line) {
    char verb[32], name[64];
    int x = 0, y = 0;
    const int n = sscanf(line, "%31s %d %d", verb, &x, &y);
    if (n < 1) return;
    if (!strcmp(verb, "click") && n == 3) {
        movePointer(x, y);
        button(1);
        button(0);
        awaitReaction();
        printf("ok\n");
    } else if (!strcmp(verb, "hold") && n == 3) {
        movePointer(x, y);
        button(1);
        awaitReaction();
        printf("ok\n");
    } else if (!strcmp(verb, "key") && sscanf(line, "%*s %63s", name) == 1) {
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
        if (!code) fail("unknown key");
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        awaitReaction();
        printf("ok\n");
    } else if (!strcmp(verb, "press") && n == 3) {
        movePointer(x, y);
        settle();
        const double sent = nowMs();
        button(1);
        const struct Reaction r = collect(kFirstDamageMs, kReactionQuietMs, 0);
        button(0);
        settle();
        printReaction(&r, sent);
    } else if (!strcmp(verb, "release") && n == 3) {
        movePointer(x, y);
        settle();
        button(1);
        settle();
        const double sent = nowMs();
        button(0);
        const struct Reaction r = collect(kFirstDamageMs, kReactionQuietMs, 0);
        printReaction(&r, sent);
    } else if (!strcmp(verb, "drag") && n == 3) {
        settle();
        const double sent = nowMs();
        movePointer(x, y);
        const struct Reaction r = collect(kFirstDamageMs, kReactionQuietMs, 0);
        printReaction(&r, sent);
    } else if (!strcmp(verb, "settle")) {
        settle();
        printf("ok\n");
    } else {
        fail("unknown command");
    }
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: reaction_timer PROGRAM [ARGS...]  (commands on standard input)\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) fail("cannot open the display");
    int errorBase, major, minor, eventBase;
    if (!XDamageQueryExtension(display, &damageEvent, &errorBase)) fail("the X server has no Damage extension");
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        fail("the X server has no XTEST extension");
    root = DefaultRootWindow(display);
    const char* giveUp = getenv("REACTION_TIMER_GIVE_UP_S");
    if (giveUp && atof(giveUp) > 0) kGiveUpMs = atof(giveUp) * 1000.0;
    start(argv + 1);
    char line[256];
    while (fgets(line, sizeof line, stdin)) command(line);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    return 0;
}
