// The Win32 platform: native windows for the forms, message boxes, the
// message loop, and the orderly end of the program when the Windows session
// ends.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/gui/platform.h"
#include "platform/gui/win32/win32_dialogs.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class FormPeer;

class Win32Platform : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance = GetModuleHandleW(nullptr));
    ~Win32Platform() override;

    DialogService& Dialogs() override { return dialogs_; }
    // The main form gets a window of its own with the taskbar button; other
    // forms stay above it.
    void Attach(TForm& form) override;
    void Detach(TForm& form) override;
    void Run(TApplication& application, TForm& mainForm) override;

    FormPeer* PeerOf(TForm& form);
    PeerContext& Context() { return context_; }

    // Runs first when an installer ends the program (WM_ENDSESSION with
    // ENDSESSION_CLOSEAPP), while the windows still exist.
    std::function<void()> OnClosingForInstaller;

private:
    // COM on the GUI thread for the whole run, before any peer and after
    // the last: the names screen readers read are set through it.
    struct ComApartment {
        ComApartment();
        ~ComApartment();
        ComApartment(const ComApartment&) = delete;
        ComApartment& operator=(const ComApartment&) = delete;
        bool initialized;
    };

    void EndSession(bool closingApp);

    ComApartment com_;
    PeerContext context_;
    Win32Dialogs dialogs_;
    std::map<TForm*, std::unique_ptr<FormPeer>> forms_;
    HWND mainWindow_ = nullptr;
    TApplication* running_ = nullptr;
    bool endingSession_ = false;
};

}  // namespace dormivo::gui::win32
