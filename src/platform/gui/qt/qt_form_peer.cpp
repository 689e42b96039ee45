#include "platform/gui/qt/qt_form_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/gui/application.h"
#include "platform/gui/qt/after_first_frame.h"
#include "platform/gui/qt/layout_scale.h"
#include "platform/gui/qt/qt_control_peers.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/qt_timer_peer.h"
#include "platform/gui/qt/qt_tray_peer.h"
#include "platform/gui/qt/x11_window_hints.h"
#include "platform/gui/work_area_fit.h"

namespace dormivo::gui::qt {

void FormWindow::closeEvent(QCloseEvent* event) { peer_.OnCloseRequest(event); }

void FormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) peer_.OnStateChange();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    peer_.OnMoved();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        peer_.form_.CancelKey())
        return;
    QMainWindow::keyPressEvent(event);
}

FormPeer::FormPeer(TForm& form, bool trayAvailable, AfterFirstFrame* firstFrame)
    : form_(form),
      trayAvailable_(trayAvailable),
      firstFrame_(firstFrame),
      window_(std::make_unique<FormWindow>(*this)) {
    window_->setObjectName(ToQ(form.Name()));
    client_ = new QWidget(window_.get());
    window_->setCentralWidget(client_);
    if (TMainMenu* menu = form.Menu()) menus_.BuildMenuBar(*menu, window_->menuBar());
    if (form.BorderStyle() != TFormBorderStyle::bsSizeable)
        window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (form.BorderStyle() == TFormBorderStyle::bsDialog)
        window_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
    else if (!form.MinMaxButtons())
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    client_->setFont(ScaledFont(form.Font(), kDesignDpi));
    BuildControls(form_, client_, peers_);
    BuildComponents(form_, peers_);
    ApplyClientSize();
    ApplyCaption();
    ApplyTabOrder();
    // Last: a form whose peers could not all be made keeps no peer.
    form_.SetPeer(this);
}

FormPeer::~FormPeer() {
    peers_.clear();
    if (form_.Peer() == this) form_.SetPeer(nullptr);
    window_->hide();
}

std::unique_ptr<ControlPeer> FormPeer::Make(TPanel& panel, QWidget* place) {
    return std::make_unique<PanelPeer>(panel, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TLabel& label, QWidget* place) {
    return std::make_unique<LabelPeer>(label, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TBevel& bevel, QWidget* place) {
    return std::make_unique<BevelPeer>(bevel, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TImage& image, QWidget* place) {
    return std::make_unique<ImagePeer>(image, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TButton& button, QWidget* place) {
    return std::make_unique<ButtonPeer>(button, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TRadioButton& radio, QWidget* place) {
    return std::make_unique<RadioButtonPeer>(radio, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TCheckBox& check, QWidget* place) {
    return std::make_unique<CheckBoxPeer>(check, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TComboBox& box, QWidget* place) {
    return std::make_unique<ComboBoxPeer>(box, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TDateTimePicker& picker, QWidget* place) {
    return std::make_unique<DatePickerPeer>(picker, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TStatusBar& bar, QWidget* place) {
    return std::make_unique<StatusBarPeer>(bar, place);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TTimer& timer) {
    return std::make_unique<TimerPeer>(timer);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TTrayIcon& tray) {
    return std::make_unique<TrayIconPeer>(tray, menus_, firstFrame_);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TPopupMenu& menu) {
    // The menu peers keep the popup's peer; one shared by forms is built once.
    if (!menu.Peer()) menus_.PopupFor(menu);
    return nullptr;
}

void FormPeer::ApplyCaption() { window_->setWindowTitle(ToQ(form_.ShownCaption())); }

void FormPeer::ApplyClientSize() {
    ShowClientSize();
    // A window already on its screen that changed its size (laid out for
    // another language) fits its work area again, where it is.
    if (!centered_ || fitting_) return;
    fitting_ = true;
    FitToWorkArea();
    PlaceInWorkArea(false);
    fitting_ = false;
}

void FormPeer::ShowClientSize() {
    const int dpi = LayoutDpiOf(window_.get());
    client_->setFixedSize(ScaleToDpi(form_.ClientWidth(), dpi),
                          ScaleToDpi(form_.ClientHeight(), dpi));
}

void FormPeer::ApplyFont() {
    client_->setFont(ScaledFont(form_.Font(), LayoutDpiOf(window_.get())));
}

namespace {
QScreen* ScreenOf(const QWidget& window) {
    if (QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

// The window's frame (borders and caption, drawn by the window manager), as
// far as the window manager has told it.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}
}  // namespace

void FormPeer::FitToWorkArea() {
    // Once more where the scale changed: the menu bar and frame are known
    // for certain only once the window is laid out at it.
    if (FitToWorkAreaOnce()) FitToWorkAreaOnce();
}

bool FormPeer::FitToWorkAreaOnce() {
    QScreen* screen = ScreenOf(*window_);
    if (!screen) return false;
    // The shared rule works in device pixels: Qt's pixels times the screen's
    // ratio (2 at QT_SCALE_FACTOR=2), 96 dpi times that as the monitor's.
    const qreal ratio = screen->devicePixelRatio();
    const auto device = [ratio](int length) {
        return static_cast<int>(std::lround(length * ratio));
    };
    const QRect available = screen->availableGeometry();
    const TScreenRect work{device(available.left()), device(available.top()),
                           device(available.left() + available.width()),
                           device(available.top() + available.height())};
    // The menu bar and the frame keep their size when the layout scales.
    window_->adjustSize();
    const QMargins frame = FrameOf(*window_);
    const int frameWidth = window_->width() - client_->width() + frame.left() + frame.right();
    const int frameHeight = window_->height() - client_->height() + frame.top() + frame.bottom();
    const int fitted = FittingDpi(form_.ClientWidth(), form_.ClientHeight(), device(frameWidth),
                                  device(frameHeight), work, device(kDesignDpi));
    const int dpi = std::min(kDesignDpi, static_cast<int>(fitted / ratio));
    fittedFrame_ = frame;
    if (dpi == LayoutDpiOf(window_.get())) return false;
    SetLayoutDpi(window_.get(), dpi);
    for (const auto& peer : peers_) {
        if (!dynamic_cast<ControlPeer*>(peer.get())) continue;
        peer->Changed(Property::Bounds);
        peer->Changed(Property::Font);
    }
    ApplyFont();
    ShowClientSize();
    window_->adjustSize();
    return true;
}

void FormPeer::PlaceInWorkArea(bool centre) {
    QScreen* screen = ScreenOf(*window_);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const TScreenRect work{available.left(), available.top(), available.left() + available.width(),
                           available.top() + available.height()};
    const QMargins frame = FrameOf(*window_);
    const int width = window_->width() + frame.left() + frame.right();
    const int height = window_->height() + frame.top() + frame.bottom();
    const QPoint at = window_->pos();  // the frame's top-left corner
    const TScreenRect place =
        centre ? CentredIn(width, height, work)
               : KeptInside({at.x(), at.y(), at.x() + width, at.y() + height}, work);
    if (QPoint(place.Left, place.Top) != at) window_->move(place.Left, place.Top);
}

void FormPeer::OnMoved() {
    // The window manager tells the frame once the window is mapped: the
    // first fit could only guess it, so it is done again with it.
    if (!centered_ || !window_->isVisible() || window_->isMinimized() || window_->isMaximized())
        return;
    const QMargins frame = FrameOf(*window_);
    if (frame == fittedFrame_) return;
    FitToWorkArea();
    PlaceInWorkArea(false);
}

void FormPeer::BringToFront() {
    if (!window_->isVisible() || window_->isMinimized()) return;
    window_->raise();
    window_->activateWindow();
}

void FormPeer::RunModal() {
    // The window came up modal (ShowOrHide): the main window stays disabled
    // until it is hidden again.
    QEventLoop loop;
    modalLoop_ = &loop;
    if (form_.Visible()) loop.exec();
    modalLoop_ = nullptr;
}

void FormPeer::ApplyTabOrder() {
    const std::vector<TWinControl*> sequence = form_.TabSequence();
    std::map<const TControl*, QWidget*> widgets;
    for (const auto& peer : peers_) {
        if (auto* control = dynamic_cast<ControlPeer*>(peer.get()))
            widgets[&control->Control()] = control->Widget();
    }
    for (const auto& [control, widget] : widgets) {
        if (dynamic_cast<const TRadioButton*>(control))
            widget->setFocusPolicy(std::find(sequence.begin(), sequence.end(), control) !=
                                           sequence.end()
                                       ? Qt::StrongFocus
                                       : Qt::ClickFocus);
    }
    QWidget* previous = nullptr;
    for (TWinControl* control : sequence) {
        QWidget* widget = widgets[control];
        if (!widget) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

std::uintptr_t FormPeer::NativeHandle() { return static_cast<std::uintptr_t>(window_->winId()); }

void FormPeer::ApplyModality() {
    if (!form_.Modal()) {
        window_->setWindowModality(Qt::NonModal);
        return;
    }
    // Modal for the main window only: the tray icon and its menu are windows
    // of their own and stay usable.
    FormWindow* owner = nullptr;
    for (TForm* form : form_.Application().Forms()) {
        if (form != &form_ && form->IsMainForm())
            if (auto* peer = dynamic_cast<FormPeer*>(form->Peer())) owner = &peer->Window();
    }
    if (!owner) {
        window_->setWindowModality(Qt::ApplicationModal);
        return;
    }
    window_->winId();
    owner->winId();
    window_->windowHandle()->setTransientParent(owner->windowHandle());
    window_->setWindowModality(Qt::WindowModal);
}

void FormPeer::ShowOrHide() {
    applyingState_ = true;
    if (form_.Visible()) {
        minimizedInsteadOfHidden_ = false;
        // Modality is taken into account when the window is shown.
        if (!window_->isVisible()) ApplyModality();
        if (!centered_) {
            // The first showing only; later ones keep the size and place.
            FitToWorkArea();
            if (form_.Position() == TPosition::poDesktopCenter) PlaceInWorkArea(true);
            centered_ = true;
        }
        if (form_.WindowState() == TWindowState::wsMinimized) {
            window_->showMinimized();
        } else {
            const bool appearing = !window_->isVisible();
            if (appearing) AskToMapInNormalState(*window_);
            if (window_->isMinimized())
                window_->showNormal();
            else
                window_->show();
            // Shown, its menu bar has its real height: the first fit is
            // checked with it.
            if (appearing && FitToWorkAreaOnce()) PlaceInWorkArea(false);
            if (appearing) TakeStartingFocus();
            if (appearing && firstFrame_ && form_.IsMainForm())
                firstFrame_->WaitFor(window_->windowHandle());
        }
    } else if (modalLoop_) {
        window_->hide();
        modalLoop_->quit();
    } else if (window_->isVisible()) {
        if (trayAvailable_ || !form_.IsMainForm()) {
            window_->hide();
        } else {
            // Without a tray icon to come back through, the window is
            // minimized instead, so it is never lost.
            minimizedInsteadOfHidden_ = true;
            window_->showMinimized();
        }
    }
    applyingState_ = false;
}

void FormPeer::TakeStartingFocus() {
    // Not Qt's first widget that takes the focus: the form's choice, which
    // Qt gives the focus once the window is active.
    if (TWinControl* control = form_.StartingFocus(); control && control->Peer())
        control->Peer()->Perform(Action::SetFocus);
}

void FormPeer::OnCloseRequest(QCloseEvent* event) {
    // Closes asked by the program itself (the end of the run) go through.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    if (!form_.SysCommand(kScClose)) form_.Close();
}

void FormPeer::OnStateChange() {
    if (applyingState_) return;
    const bool minimized = window_->isMinimized();
    if (minimized && form_.Visible() && form_.WindowState() != TWindowState::wsMinimized) {
        // Taken, the command hid the window. Its minimized state is left for
        // the next show to clear: clearing it now would map the hidden window
        // again (an unpainted frame that still takes clicks).
        if (!form_.SysCommand(kScMinimize)) form_.SetWindowState(TWindowState::wsMinimized);
    } else if (!minimized) {
        form_.SetWindowState(TWindowState::wsNormal);
        if (minimizedInsteadOfHidden_) form_.Show();
    }
}

}  // namespace dormivo::gui::qt
