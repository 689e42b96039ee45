/*
 * Ties each form to a native window, runs the message loop and ends the run when the Windows
 * session ends. Attach builds a form's peer and keeps the main form's window, which forms attached
 * later take as their owner. Run marks the application as running for as long as the loop lasts,
 * and EndSession, called back through the shared context, acts only within that span.
 */
#include "platform/gui/win32/win32_platform.h"

#include <ole2.h>

#include <cstdio>

#include "platform/gui/application.h"
#include "platform/gui/win32/win32_form_peer.h"
#include "platform/gui/win32/win32_message_loop.h"
#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

// S_FALSE, for a thread already initialized, counts as success too, and it also needs its matching
// OleUninitialize.
Win32Platform::ComApartment::ComApartment() : initialized(SUCCEEDED(OleInitialize(nullptr))) {}

Win32Platform::ComApartment::~ComApartment() {
    if (initialized) OleUninitialize();
}

Win32Platform::Win32Platform(HINSTANCE instance) : context_(instance), dialogs_(context_) {
    context_.OnEndSession = [this](bool closingApp) { EndSession(closingApp); };
}

Win32Platform::~Win32Platform() {
    // Unhooked first, so a session end that arrives while the forms' windows go cannot call into a
    // platform being destroyed.
    context_.OnEndSession = nullptr;
    forms_.clear();
}

void Win32Platform::Attach(TForm& form) {
    context_.SetApplication(&form.Application());
    form.Application().SetHandle(reinterpret_cast<std::uintptr_t>(context_.ApplicationWindow()));
    auto peer =
        std::make_unique<FormPeer>(context_, form, form.IsMainForm() ? nullptr : mainWindow_);
    if (form.IsMainForm()) mainWindow_ = peer->Window();
    forms_[&form] = std::move(peer);
}

void Win32Platform::Detach(TForm& form) {
    auto found = forms_.find(&form);
    if (found == forms_.end()) return;
    // Forgotten before the peer goes, so no later form is given a destroyed window as its owner.
    if (found->second->Window() == mainWindow_) mainWindow_ = nullptr;
    forms_.erase(found);
}

FormPeer* Win32Platform::PeerOf(TForm& form) {
    auto found = forms_.find(&form);
    return found == forms_.end() ? nullptr : found->second.get();
}

void Win32Platform::Run(TApplication& application, TForm& mainForm) {
    running_ = &application;
    SetWindowTextUtf8(context_.ApplicationWindow(), application.Title());
    application.OnTerminate = [] { PostQuitMessage(0); };
    if (!application.Terminated()) {
        if (mainForm.WindowState() != TWindowState::wsMinimized) mainForm.Show();
        while (!application.Terminated() && HandleNextMessage(false)) {
        }
    }
    application.OnTerminate = nullptr;
    running_ = nullptr;
}

void Win32Platform::EndSession(bool closingApp) {
    // The system may end the process as soon as WM_ENDSESSION returns, so
    // the program's end-of-run work is done here; the message loop then
    // ends as usual.
    if (!running_ || endingSession_) return;
    // Set before the callbacks: several windows can report the same session end, and the work must
    // run once.
    endingSession_ = true;
    if (closingApp && OnClosingForInstaller) OnClosingForInstaller();
    running_->Terminate(EndCause::Outside);
    if (OnEndOfRun) OnEndOfRun();
    std::fflush(nullptr);
}

}  // namespace dormivo::gui::win32
