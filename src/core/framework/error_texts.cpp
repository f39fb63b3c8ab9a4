#include "core/framework/result.h"

namespace {

const char* TextOf(AppResult result) {
    switch (result) {
        case AppResult::NoCompatibleDevices: return "Could not find any compatible Direct3D\ndevices.";
        case AppResult::DeviceStillInUse:
            return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
        case AppResult::ResetFailed: return "Could not reset the Direct3D device.";
        case AppResult::NullReferenceDevice:
            return "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but your\n"
                   "computer only has a reduced-functionality reference device\n"
                   "installed.  Install the DirectX SDK to get the full\nreference device.\n";
        case AppResult::MediaNotFound: return "Could not load required media.";
        case AppResult::OutOfMemory: return "Not enough memory.";
        case AppResult::OutOfVideoMemory: return "Not enough video memory.";
        case AppResult::DriverInternalError: return "A serious problem occured inside the display driver.";
        default: return "Generic application error. Enable\ndebug output for detailed information.";
    }
}

}  // namespace

std::string ErrorText(AppResult result, ErrorKind kind) {
    std::string text = TextOf(result);
    if (kind == ErrorKind::MustExit) text += "\n\nThis sample will now exit.";
    if (kind == ErrorKind::SwitchedToReference) {
        text +=
            "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
            "Direct3D feature set, but runs very slowly.";
    }
    return text;
}
