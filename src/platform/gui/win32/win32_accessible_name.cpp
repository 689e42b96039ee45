/*
 * Creates the accessibility property service for one call and overrides or clears a window's name
 * through it; if the service cannot be created, nothing changes.
 */
#include "platform/gui/win32/win32_accessible_name.h"

#include <oleacc.h>

namespace dormivo::gui::win32 {

void SetAccessibleName(HWND window, const std::wstring& name) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    MSAAPROPID property = PROPID_ACC_NAME;
    if (name.empty())
        services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    else
        services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
    // Gives back the reference CoCreateInstance returned, after either branch.
    services->Release();
}

}  // namespace dormivo::gui::win32
