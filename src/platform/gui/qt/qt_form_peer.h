// A top-level window for a model form, with the peers of everything the form
// owns. Title-bar minimize and close go to the form as system commands.
#pragma once

#include <QEventLoop>
#include <QMainWindow>
#include <QMargins>
#include <memory>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/peer_factory.h"
#include "platform/gui/qt/qt_control_peers.h"
#include "platform/gui/qt/qt_menu_peers.h"

namespace dormivo::gui::qt {

class AfterFirstFrame;
class FormPeer;

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(FormPeer& peer) : peer_(peer) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape that no control took: the form's Cancel button, if any.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    FormPeer& peer_;
};

class FormPeer : public QObject, public FormPeerCalls, private PeerFactory<ControlPeer, QWidget*> {
public:
    // trayAvailable: whether hiding can rely on a tray icon to come back;
    // firstFrame: what waits for the main window's first frame (null: nothing
    // waits).
    FormPeer(TForm& form, bool trayAvailable, AfterFirstFrame* firstFrame = nullptr);
    ~FormPeer() override;

    std::uintptr_t NativeHandle() override;

    FormWindow& Window() { return *window_; }

private:
    friend class FormWindow;
    void ApplyCaption() override;
    void ApplyClientSize() override;
    void ShowOrHide() override;
    void ApplyFont() override;
    // Tab visits the form's tab sequence; radios outside it take clicks only.
    void ApplyTabOrder() override;
    void RunModal() override;
    void BringToFront() override;
    void ApplyModality();
    // A window coming up: the focus goes where the form says it starts.
    void TakeStartingFocus();
    void OnCloseRequest(QCloseEvent* event);
    void OnStateChange();
    // Scales the layout down where the window would not fit its screen's
    // work area at the screen's scale.
    void FitToWorkArea();
    // One fit; true when it changed the layout's scale.
    bool FitToWorkAreaOnce();
    // The client area at the layout's dots per inch.
    void ShowClientSize();
    // Centres the window in the work area, or moves it (not its size) inside.
    void PlaceInWorkArea(bool centre);
    // A move: the window manager may now have told the frame's size.
    void OnMoved();

    std::unique_ptr<ControlPeer> Make(TPanel& panel, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TLabel& label, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TBevel& bevel, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TImage& image, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TButton& button, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TRadioButton& radio, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TCheckBox& check, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TComboBox& box, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TDateTimePicker& picker, QWidget* place) override;
    std::unique_ptr<ControlPeer> Make(TStatusBar& bar, QWidget* place) override;
    std::unique_ptr<ComponentPeer> Make(TTimer& timer) override;
    std::unique_ptr<ComponentPeer> Make(TTrayIcon& tray) override;
    std::unique_ptr<ComponentPeer> Make(TPopupMenu& menu) override;

    TForm& form_;
    bool trayAvailable_;
    AfterFirstFrame* firstFrame_;
    std::unique_ptr<FormWindow> window_;
    QWidget* client_ = nullptr;
    MenuPeers menus_;
    std::vector<std::unique_ptr<ComponentPeer>> peers_;
    bool centered_ = false;
    // Fitting to the work area after a change of the client size.
    bool fitting_ = false;
    QMargins fittedFrame_;
    bool minimizedInsteadOfHidden_ = false;
    bool applyingState_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace dormivo::gui::qt
