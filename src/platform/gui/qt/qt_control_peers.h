// Qt widgets that show the model's controls and report user input back.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/qt/status_text_frame.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo::gui::qt {

// The common part: geometry, visibility, enabled state, font, and focus
// changes made by the user reported to the form.
class ControlPeer : public QObject, public ControlPeerCalls {
public:
    ControlPeer(TControl& control, QWidget* widget);
    ~ControlPeer() override;

    QWidget* Widget() const { return widget_; }
    TControl& Control() const { return control_; }
    // Where child controls go (the widget itself for containers).
    virtual QWidget* Container() const { return widget_; }

    std::uintptr_t NativeHandle() override;
    // Measured at the window's layout dots per inch, given in 96-dpi pixels.
    TExtent NeededExtent() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reports focus arriving in the widget (or one of its parts).
    void WatchFocus(QWidget* part);
    void ApplyAll();
    void ApplyBounds() override;
    void ApplyVisible() override;
    void ApplyEnabled() override;
    void ApplyFont() override;
    void ApplyHint() override;
    void ApplyAccessibleName() override;
    void TakeFocus() override;

    TControl& control_;
    QWidget* widget_;
};

class PanelPeer : public ControlPeer {
public:
    PanelPeer(TPanel& panel, QWidget* parent);
};

class LabelPeer : public ControlPeer {
public:
    LabelPeer(TLabel& label, QWidget* parent);

private:
    void ApplyCaption() override;
    QLabel* label_;
};

class BevelPeer : public ControlPeer {
public:
    BevelPeer(TBevel& bevel, QWidget* parent);
};

class ButtonPeer : public ControlPeer {
public:
    ButtonPeer(TButton& button, QWidget* parent);

private:
    void ApplyCaption() override;
    QPushButton* button_;
};

// The model keeps the group rule, so Qt's own exclusivity is off; after a
// click the widget shows what the model decided.
class RadioButtonPeer : public ControlPeer {
public:
    RadioButtonPeer(TRadioButton& radio, QWidget* parent);

private:
    void ApplyCaption() override;
    void ApplyChecked() override;
    TRadioButton& radio_;
    QRadioButton* button_;
};

// A click toggles the model, and the widget shows what the model holds.
class CheckBoxPeer : public ControlPeer {
public:
    CheckBoxPeer(TCheckBox& check, QWidget* parent);

private:
    void ApplyCaption() override;
    void ApplyChecked() override;
    TCheckBox& check_;
    QCheckBox* box_;
};

class ComboBoxPeer : public ControlPeer {
public:
    ComboBoxPeer(TComboBox& box, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyItems() override;
    void ApplyText() override;
    // Focus moved in by the program selects the text, so typing replaces it.
    void TakeFocus() override;
    void RequestContextMenu(QWidget* from, const QPoint& position);
    TComboBox& box_;
    QComboBox* combo_;
    // The revision of the model's items the list shows.
    unsigned long shownItems_ = 0;
};

class DatePickerPeer : public ControlPeer {
public:
    DatePickerPeer(TDateTimePicker& picker, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyDate() override;
    void WatchCalendar();
    TDateTimePicker& picker_;
    QDateEdit* edit_;
    // The calendar popup's window, once it is built.
    QWidget* calendarWindow_ = nullptr;
    bool calendarOpen_ = false;
};

// The program's icon at the image's size.
class ImagePeer : public ControlPeer {
public:
    ImagePeer(TImage& image, QWidget* parent);

private:
    void ApplyImage() override;
    TImage& image_;
    QLabel* label_;
};

class StatusBarPeer : public ControlPeer {
public:
    StatusBarPeer(TStatusBar& bar, QWidget* parent);

private:
    // The frame shows one text, in simple mode or not.
    void ApplyStatusPanel() override { ApplyStatusText(); }
    void ApplyStatusText() override;
    TStatusBar& bar_;
    StatusTextFrame* text_;
};

}  // namespace dormivo::gui::qt
