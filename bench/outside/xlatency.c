/* xlatency: how long a running X11 program takes from one key to its painted
 * result, measured from outside as a user sees it.
 *
 *   xlatency [options] PID
 *
 * The window is the first mapped top-level window of PID (_NET_WM_PID, or the
 * largest mapped child of the root where the program sets no such property).
 * Every round: the reset keys, the window left to settle; the prefix keys,
 * settled; then the timed key through XTEST. The figure of a round is the time
 * from that key to the last XDamage event on the window before the window and
 * the process stay quiet for --settle ms; the process's CPU for it beside.
 *
 *   --reset "KEYS"    keys that bring the program back to the round's start
 *   --prefix "KEYS"   keys before the timed one (e.g. "F5 9 9 9")
 *   --key KEY         the timed key (e.g. Return)
 *   --rounds N        rounds (default 9); the median, minimum and maximum are printed
 *   --settle MS       quiet time that ends a measurement (default 300)
 *   --gap MS          pause between keys of reset and prefix (default 30)
 *   -v                every damage event on stderr, timed from the key
 *
 * KEYS: blank-separated X key names with optional modifiers: "ctrl+Home",
 * "alt+r", "F5", "9", "Return".
 *
 * Build: cc -O2 -o xlatency xlatency.c -lX11 -lXdamage -lXtst
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static double cpu_ms(int pid)
{
    char path[64], buf[2048];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return -1;
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0)
        return -1;
    buf[n] = 0;
    char *p = strrchr(buf, ')');
    if (!p)
        return -1;
    unsigned long ut = 0, st = 0;
    /* fields after the command: state(3) ... utime(14) stime(15) */
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2)
        return -1;
    return (ut + st) * 1000.0 / sysconf(_SC_CLK_TCK);
}

static int verbose = 0;
static double verbose_t0 = 0;

static int x_error(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

static long window_pid(Display *d, Window w)
{
    Atom pid_atom = XInternAtom(d, "_NET_WM_PID", True);
    if (pid_atom == None)
        return -1;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data && items == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

static Window find_window(Display *d, int pid)
{
    Window root = DefaultRootWindow(d), parent, *children = NULL;
    unsigned int count = 0;
    Window best = None;
    long best_area = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return None;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.override_redirect)
            continue;
        const long owner = window_pid(d, children[i]);
        if (owner >= 0 && owner != pid)
            continue;
        const long area = (long)a.width * a.height + (owner == pid ? 1L << 40 : 0);
        if (area > best_area) {
            best_area = area;
            best = children[i];
        }
    }
    if (children)
        XFree(children);
    return best;
}

static void send_key(Display *d, const char *chord)
{
    char copy[128];
    snprintf(copy, sizeof copy, "%s", chord);
    KeyCode mods[4];
    int nmods = 0;
    char *name = copy, *plus;
    while ((plus = strchr(name, '+')) && plus[1]) {
        *plus = 0;
        const char *m = !strcasecmp(name, "ctrl") ? "Control_L" : !strcasecmp(name, "alt") ? "Alt_L"
                      : !strcasecmp(name, "shift") ? "Shift_L" : name;
        if (nmods < 4)
            mods[nmods++] = XKeysymToKeycode(d, XStringToKeysym(m));
        name = plus + 1;
    }
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (!code) {
        fprintf(stderr, "xlatency: no key for \"%s\"\n", chord);
        exit(2);
    }
    for (int i = 0; i < nmods; ++i)
        XTestFakeKeyEvent(d, mods[i], True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    for (int i = nmods - 1; i >= 0; --i)
        XTestFakeKeyEvent(d, mods[i], False, CurrentTime);
    XFlush(d);
}

/* Waits until neither damage nor CPU has been seen for settle ms; returns the
 * time of the last damage event (or -1 when there was none). */
static double wait_quiet(Display *d, int damage_base, int pid, double settle)
{
    double last_damage = -1, last_activity = now_ms();
    double cpu = cpu_ms(pid);
    const int fd = ConnectionNumber(d);
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damage_base + XDamageNotify) {
                XDamageNotifyEvent *de = (XDamageNotifyEvent *)&e;
                XDamageSubtract(d, de->damage, None, None);
                last_damage = last_activity = now_ms();
                if (verbose)
                    fprintf(stderr, "xlatency: damage %dx%d+%d+%d at %.2f ms\n", de->area.width, de->area.height,
                            de->area.x, de->area.y, last_damage - verbose_t0);
            }
        }
        const double c = cpu_ms(pid);
        if (c < 0)
            return last_damage; /* the program is gone */
        if (c != cpu) {
            cpu = c;
            last_activity = now_ms();
        }
        const double left = last_activity + settle - now_ms();
        if (left <= 0)
            return last_damage;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, left < 10 ? (int)left + 1 : 10);
    }
}

static void send_keys(Display *d, int damage_base, int pid, const char *keys, int gap, double settle)
{
    char copy[1024];
    snprintf(copy, sizeof copy, "%s", keys ? keys : "");
    for (char *k = strtok(copy, " "); k; k = strtok(NULL, " ")) {
        send_key(d, k);
        usleep(gap * 1000);
    }
    wait_quiet(d, damage_base, pid, settle);
}

static int by_value(const void *a, const void *b)
{
    const double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv)
{
    const char *reset = NULL, *prefix = NULL, *key = NULL;
    int rounds = 9, gap = 30, pid = 0;
    double settle = 300;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && !strcmp(argv[i], "--reset")) reset = argv[++i];
        else if (i + 1 < argc && !strcmp(argv[i], "--prefix")) prefix = argv[++i];
        else if (i + 1 < argc && !strcmp(argv[i], "--key")) key = argv[++i];
        else if (i + 1 < argc && !strcmp(argv[i], "--rounds")) rounds = atoi(argv[++i]);
        else if (i + 1 < argc && !strcmp(argv[i], "--settle")) settle = atof(argv[++i]);
        else if (i + 1 < argc && !strcmp(argv[i], "--gap")) gap = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-v")) verbose = 1;
        else pid = atoi(argv[i]);
    }
    if (!pid || !key || rounds < 1 || rounds > 1000) {
        fprintf(stderr, "usage: xlatency [--reset KEYS] [--prefix KEYS] --key KEY [--rounds N] [--settle MS] PID\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xlatency: no display\n");
        return 2;
    }
    XSetErrorHandler(x_error);
    int damage_base, damage_error, xtest_event, xtest_error, major, minor;
    if (!XDamageQueryExtension(d, &damage_base, &damage_error)
        || !XTestQueryExtension(d, &xtest_event, &xtest_error, &major, &minor)) {
        fprintf(stderr, "xlatency: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    Window w = None;
    for (int i = 0; i < 200 && w == None; ++i) {
        w = find_window(d, pid);
        if (w == None)
            usleep(50000);
    }
    if (w == None) {
        fprintf(stderr, "xlatency: no window of process %d\n", pid);
        return 1;
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XDamageCreate(d, w, XDamageReportNonEmpty);
    XFlush(d);
    wait_quiet(d, damage_base, pid, settle);
    double *wall = calloc((size_t)rounds, sizeof *wall), *cpu = calloc((size_t)rounds, sizeof *cpu);
    int missed = 0, done = 0;
    for (int r = 0; r < rounds; ++r) {
        send_keys(d, damage_base, pid, reset, gap, settle);
        send_keys(d, damage_base, pid, prefix, gap, settle);
        const double c0 = cpu_ms(pid), t0 = now_ms();
        verbose_t0 = t0;
        if (verbose)
            fprintf(stderr, "xlatency: key sent at %.2f ms of the monotonic clock\n", t0);
        send_key(d, key);
        const double last = wait_quiet(d, damage_base, pid, settle);
        if (last < 0) {
            ++missed;
            continue;
        }
        wall[done] = last - t0;
        cpu[done] = cpu_ms(pid) - c0;
        printf("round %d: %.2f ms painted, %.0f ms CPU\n", r + 1, wall[done], cpu[done]);
        ++done;
    }
    if (!done) {
        fprintf(stderr, "xlatency: the key never changed the window\n");
        return 1;
    }
    qsort(wall, (size_t)done, sizeof *wall, by_value);
    qsort(cpu, (size_t)done, sizeof *cpu, by_value);
    printf("painted_ms median=%.2f min=%.2f max=%.2f n=%d missed=%d\n", wall[done / 2], wall[0], wall[done - 1], done,
           missed);
    printf("cpu_ms median=%.0f\n", cpu[done / 2]);
    free(wall);
    free(cpu);
    XCloseDisplay(d);
    return 0;
}
