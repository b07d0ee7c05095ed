// Whether a window manager looks after the game's window: on X11 one announces itself on the
// root window; Wayland always has a compositor. Without one, nobody honours a full-screen
// request, so the window is made full screen by hand (see window.cpp).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/window.h"

int window_manager_present() {
    if (!platform_state.window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(platform_state.window, &info)) return 1;
    if (info.subsystem != SDL_SYSWM_X11) return 1;
    Display* d = info.info.x11.display;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    int present = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
}
