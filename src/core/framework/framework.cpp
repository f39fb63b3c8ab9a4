#include "core/framework/framework.h"

namespace zapp {

AppResult Framework::InitDeviceObjects() {
    if (!GetDevice()) return AppResult::InvalidArgument;
    debugFont_.font.InitDeviceObjects(*GetDevice());
    return AgcD3DApplication::InitDeviceObjects();
}

AppResult Framework::RestoreDeviceObjects() {
    debugFont_.font.RestoreDeviceObjects();
    return AgcD3DApplication::RestoreDeviceObjects();
}

AppResult Framework::InvalidateDeviceObjects() {
    debugFont_.font.InvalidateDeviceObjects();
    return AgcD3DApplication::InvalidateDeviceObjects();
}

AppResult Framework::DeleteDeviceObjects() {
    debugFont_.font.DeleteDeviceObjects();
    return AgcD3DApplication::DeleteDeviceObjects();
}

}  // namespace zapp
