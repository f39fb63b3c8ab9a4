#include "support/desktop/server_screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

ServerScreenSaver::ServerScreenSaver() : display_(XOpenDisplay(nullptr)) {}

ServerScreenSaver::~ServerScreenSaver() {
    if (display_) XCloseDisplay(display_);
}

bool ServerScreenSaver::Answers() const {
    int eventBase = 0;
    int errorBase = 0;
    return display_ && XScreenSaverQueryExtension(display_, &eventBase, &errorBase);
}

void ServerScreenSaver::SetTimeout(int seconds) {
    XSetScreenSaver(display_, seconds, 0, DefaultBlanking, DefaultExposures);
    XSync(display_, False);
}

void ServerScreenSaver::Reset() {
    XResetScreenSaver(display_);
    XSync(display_, False);
}

bool ServerScreenSaver::IsOn() {
    XScreenSaverInfo info{};
    XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), &info);
    return info.state == ScreenSaverOn;
}
