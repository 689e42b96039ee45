#include "platform/gui/qt/qt_form_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <map>

#include "platform/gui/application.h"
#include "platform/gui/qt/qt_control_peers.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/qt_timer_peer.h"
#include "platform/gui/qt/qt_tray_peer.h"
#include "platform/gui/qt/x11_window_hints.h"

namespace dormivo::gui::qt {

void FormWindow::closeEvent(QCloseEvent* event) { peer_.OnCloseRequest(event); }

void FormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) peer_.OnStateChange();
}

FormPeer::FormPeer(TForm& form, bool trayAvailable)
    : form_(form), trayAvailable_(trayAvailable), window_(std::make_unique<FormWindow>(*this)) {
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
    form_.SetPeer(this);
    client_->setFont(ToQFont(form.Font()));
    BuildControls(form_, client_);
    BuildComponents();
    Changed("ClientSize");
    Changed("Caption");
    ApplyTabOrder();
    // The sequence changes with the checked radios: it is applied afresh
    // before each Tab press reaches the window.
    qApp->installEventFilter(this);
}

FormPeer::~FormPeer() {
    qApp->removeEventFilter(this);
    peers_.clear();
    if (form_.Peer() == this) form_.SetPeer(nullptr);
    window_->hide();
}

void FormPeer::BuildControls(TWinControl& parent, QWidget* into) {
    for (TControl* control : parent.Controls()) {
        std::unique_ptr<ControlPeer> peer;
        if (auto* panel = dynamic_cast<TPanel*>(control))
            peer = std::make_unique<PanelPeer>(*panel, into);
        else if (auto* label = dynamic_cast<TLabel*>(control))
            peer = std::make_unique<LabelPeer>(*label, into);
        else if (auto* bevel = dynamic_cast<TBevel*>(control))
            peer = std::make_unique<BevelPeer>(*bevel, into);
        else if (auto* button = dynamic_cast<TButton*>(control))
            peer = std::make_unique<ButtonPeer>(*button, into);
        else if (auto* radio = dynamic_cast<TRadioButton*>(control))
            peer = std::make_unique<RadioButtonPeer>(*radio, into);
        else if (auto* box = dynamic_cast<TComboBox*>(control))
            peer = std::make_unique<ComboBoxPeer>(*box, into, menus_);
        else if (auto* picker = dynamic_cast<TDateTimePicker*>(control))
            peer = std::make_unique<DatePickerPeer>(*picker, into);
        else if (auto* bar = dynamic_cast<TStatusBar*>(control))
            peer = std::make_unique<StatusBarPeer>(*bar, into);
        else if (auto* image = dynamic_cast<TImage*>(control))
            peer = std::make_unique<ImagePeer>(*image, into);
        if (!peer) continue;
        QWidget* container = peer->Container();
        peers_.push_back(std::move(peer));
        if (auto* children = dynamic_cast<TWinControl*>(control))
            BuildControls(*children, container);
    }
}

void FormPeer::BuildComponents() {
    for (TComponent* component : form_.Components()) {
        if (auto* timer = dynamic_cast<TTimer*>(component))
            peers_.push_back(std::make_unique<TimerPeer>(*timer));
        else if (auto* tray = dynamic_cast<TTrayIcon*>(component))
            peers_.push_back(std::make_unique<TrayIconPeer>(*tray, menus_));
        else if (auto* popup = dynamic_cast<TPopupMenu*>(component); popup && !popup->Peer())
            menus_.BuildPopup(*popup);
    }
}

void FormPeer::Changed(std::string_view property) {
    if (property == "Caption") {
        window_->setWindowTitle(ToQ(form_.Caption()));
    } else if (property == "ClientSize") {
        client_->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
    } else if (property == "Visible" || property == "WindowState") {
        ShowOrHide();
    } else if (property == "Font") {
        client_->setFont(ToQFont(form_.Font()));
    }
}

void FormPeer::Perform(std::string_view action) {
    if (action == "ShowModal") {
        RunModal();
    } else if (action == "BringToFront" && window_->isVisible() && !window_->isMinimized()) {
        window_->raise();
        window_->activateWindow();
    }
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

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && widget &&
            widget->window() == window_.get())
            ApplyTabOrder();
    }
    return QObject::eventFilter(watched, event);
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
        if (!centered_ && form_.Position() == TPosition::poDesktopCenter) {
            window_->adjustSize();
            if (QScreen* screen = QGuiApplication::primaryScreen())
                window_->move(screen->availableGeometry().center() - window_->rect().center());
            centered_ = true;
        }
        if (form_.WindowState() == TWindowState::wsMinimized) {
            window_->showMinimized();
        } else {
            if (!window_->isVisible()) AskToMapInNormalState(*window_);
            if (window_->isMinimized())
                window_->showNormal();
            else
                window_->show();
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
