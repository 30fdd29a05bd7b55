/* A pointer for tests on a Wayland compositor that has no input devices
 * (headless sway): a virtual pointer through wlroots' virtual pointer
 * protocol, driven by lines on standard input, each answered with "ok" once
 * the compositor has taken it (or "error: ..." for a line it cannot run):
 *
 *   move X Y    the pointer to X, Y in the desktop's logical pixels
 *   press       the left button pressed
 *   release     the left button released
 *
 *   virtual-pointer WIDTH HEIGHT
 *
 * WIDTH and HEIGHT are the desktop's logical size (swaymsg -t get_outputs:
 * the output's rect). The pointer stays while the program runs: clients see
 * a seat with a pointer all along, not one that comes and goes per command. */
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct zwlr_virtual_pointer_manager_v1* g_manager;
static struct wl_seat* g_seat;

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g_manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !g_seat)
        g_seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {Global, GlobalRemove};

static uint32_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* A whole number from 0 to `limit`, or -1. */
static long Coordinate(const char* text, long limit) {
    char* end = NULL;
    const long value = strtol(text, &end, 10);
    return (end != text && *end == '\0' && value >= 0 && value <= limit) ? value : -1;
}

int main(int argc, char** argv) {
    const long width = argc == 3 ? Coordinate(argv[1], 1L << 20) : -1;
    const long height = argc == 3 ? Coordinate(argv[2], 1L << 20) : -1;
    if (width <= 0 || height <= 0) {
        fputs("usage: virtual-pointer WIDTH HEIGHT (the desktop's logical size)\n", stderr);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("virtual-pointer: no Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, NULL);
    wl_display_roundtrip(display);
    if (!g_manager) {
        fputs("virtual-pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n", stderr);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_manager, g_seat);
    if (wl_display_roundtrip(display) < 0) {
        fputs("virtual-pointer: the compositor made no pointer\n", stderr);
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    puts("ready");

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char* rest = NULL;
        const char* word = strtok_r(line, " \t\r\n", &rest);
        const char* x = strtok_r(NULL, " \t\r\n", &rest);
        const char* y = x ? strtok_r(NULL, " \t\r\n", &rest) : NULL;
        const int words = !word ? 0 : !x ? 1 : !y ? 2 : strtok_r(NULL, " \t\r\n", &rest) ? 4 : 3;
        if (words == 3 && strcmp(word, "move") == 0) {
            const long px = Coordinate(x, width);
            const long py = Coordinate(y, height);
            if (px < 0 || py < 0) {
                puts("error: move wants X and Y on the desktop");
                continue;
            }
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), (uint32_t)px, (uint32_t)py,
                                                    (uint32_t)width, (uint32_t)height);
        } else if (words == 1 && (strcmp(word, "press") == 0 || strcmp(word, "release") == 0)) {
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), BTN_LEFT,
                                           strcmp(word, "press") == 0
                                               ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            puts("error: the commands are move X Y, press and release");
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) {
            fputs("virtual-pointer: the connection to the compositor broke\n", stderr);
            return 1;
        }
        puts("ok");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(g_manager);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
