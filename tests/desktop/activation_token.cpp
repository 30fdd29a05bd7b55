// Asks the Wayland compositor for an activation token and prints it, as a
// launcher does before it starts a program (which finds the token in
// XDG_ACTIVATION_TOKEN). The token names no surface or input event of its
// own: a launcher's token, not a window's.
//
//   activation-token [APP_ID]
#include "xdg-activation-v1-client-protocol.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <wayland-client.h>

namespace {
xdg_activation_v1* g_activation = nullptr;
std::string g_token;
bool g_done = false;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        g_activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

void Done(void*, xdg_activation_token_v1*, const char* token) {
    g_token = token;
    g_done = true;
}
const xdg_activation_token_v1_listener kTokenListener = {Done};
} // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("activation-token: no Wayland display\n", stderr);
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (!g_activation) {
        std::fputs("activation-token: the compositor offers no xdg_activation_v1\n", stderr);
        return 1;
    }
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(g_activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, nullptr);
    if (argc > 1)
        xdg_activation_token_v1_set_app_id(token, argv[1]);
    xdg_activation_token_v1_commit(token);
    while (!g_done && wl_display_dispatch(display) != -1) {
    }
    if (!g_done) {
        std::fputs("activation-token: the compositor sent no token\n", stderr);
        return 1;
    }
    std::printf("%s\n", g_token.c_str());
    xdg_activation_token_v1_destroy(token);
    wl_display_disconnect(display);
    return 0;
}
