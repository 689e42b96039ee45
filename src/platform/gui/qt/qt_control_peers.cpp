/*
 * Builds a Qt widget for each model control and keeps the two in step in both directions. Model
 * changes arrive as Apply calls and are written into the widget, with its signals blocked where
 * the write could come back as input. User input arrives through Qt signals and event filters and
 * goes to the model, which decides; check and radio widgets are then set from the model again.
 * Constructors create the widget, connect it, and call ApplyAll last, once the members the Apply
 * overrides use are set.
 */
#include "platform/gui/qt/qt_control_peers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/edit_commands.h"
#include "platform/gui/forms.h"
#include "platform/gui/qt/layout_scale.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/work_area_fit.h"

namespace dormivo::gui::qt {

namespace {
// A combo box that reports the closing of its list.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onCloseUp;
    void hidePopup() override {
        // Qt also calls this when the window is shown or hidden; only a list
        // that was open closes up.
        const bool wasOpen = view()->isVisible();
        QComboBox::hidePopup();
        // After the pick itself has been reported, as the platform orders them.
        if (wasOpen && onCloseUp) QTimer::singleShot(0, this, onCloseUp);
    }
};

// The model's key code of a key: letters are their capitals.
int ModelKey(int key) {
    // Relies on Qt numbering its letter keys in sequence: Key_C is Key_A + 2, so it gives 'A' + 2,
    // which is 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key == Qt::Key_Insert) return vkInsert;
    if (key == Qt::Key_Delete) return vkDelete;
    // Zero stands for a key with no code here; its chord is still looked up, with the modifiers
    // alone to go by.
    return 0;
}

// Carries over Shift, Alt and Ctrl and drops the other modifiers, such as the keypad flag, so they
// can't keep a chord from matching.
TShiftState ModelShift(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & Qt::ShiftModifier ? ssShift : 0) | (held & Qt::AltModifier ? ssAlt : 0) |
           (held & Qt::ControlModifier ? ssCtrl : 0);
}

// False for the two reasons Qt gives when it restores focus itself, after a window is activated or
// a popup closes. The rest count as the user's, including OtherFocusReason, which TakeFocus uses,
// so a focus move made by the program reaches the form by the same path.
bool IsUserFocus(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace

// The derived constructor creates the widget under its Qt parent, and that parent owns it: the
// peer keeps a plain pointer and does not delete it.
ControlPeer::ControlPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(ToQ(control.Name()));
    control_.SetPeer(this);
}

ControlPeer::~ControlPeer() {
    // Another peer may have taken this one's place on the control; only the control's current peer
    // may clear the link.
    if (control_.Peer() == this) control_.SetPeer(nullptr);
}

// Must be called from the derived constructor's body: during the base constructor, virtual calls
// would not reach overrides such as ApplyCaption. State outside this list (checked, items, date,
// image, status text) is applied by a separate call after it.
void ControlPeer::ApplyAll() {
    for (Property property :
         {Property::Bounds, Property::Visible, Property::Enabled, Property::Font, Property::Caption,
          Property::Hint, Property::AccessibleName})
        Changed(property);
}

void ControlPeer::ApplyBounds() {
    // The model keeps its bounds in 96-dpi units and is not changed by scaling. When the form
    // picks another layout dpi, it sends Bounds and Font again, and they are recomputed from the
    // model.
    widget_->setGeometry(ScaledGeometry(control_.Bounds(), LayoutDpiOf(widget_)));
}

void ControlPeer::ApplyVisible() { widget_->setVisible(control_.Visible()); }

void ControlPeer::ApplyEnabled() { widget_->setEnabled(control_.Enabled()); }

void ControlPeer::ApplyFont() {
    // A font set on the widget would override the one Qt hands down from the form's client area,
    // so a control that uses its parent's font is left alone.
    if (control_.ParentFont()) return;
    widget_->setFont(ScaledFont(control_.Font(), LayoutDpiOf(widget_)));
    // The desktop theme may draw text in another colour, so black is written into the palette for
    // both roles: WindowText, as labels use, and Text, as edit fields use.
    if (control_.Font().Color == clBlack) {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::black);
        widget_->setPalette(palette);
    }
}

void ControlPeer::ApplyHint() { widget_->setToolTip(ToQ(control_.Hint())); }

void ControlPeer::ApplyAccessibleName() {
    // Only windowed controls have an accessible name in the model; for the others the cast gives
    // null and nothing is set.
    if (const auto* named = dynamic_cast<const TWinControl*>(&control_))
        widget_->setAccessibleName(ToQ(named->AccessibleName()));
}

void ControlPeer::TakeFocus() {
    // A widget that has the focus keeps it without a second focus event, and a hidden one is
    // skipped, so the form must ask again once its window is shown.
    if (!widget_->hasFocus() && widget_->isVisible()) widget_->setFocus(Qt::OtherFocusReason);
}

// Measures what the content needs, by widget type. The specific button types are tested before
// QAbstractButton, which would match them too. The height given back is one line of the widget's
// font; the height in needed only helps to tell whether there is anything to measure.
TExtent ControlPeer::NeededExtent() {
    QSize needed;
    if (auto* label = qobject_cast<QLabel*>(widget_)) {
        if (!label->text().isEmpty()) needed = label->sizeHint();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        // The box's own size hint is kept from its first list; the widest
        // item of the list it shows now, in the style's frame and arrow.
        int widest = 0;
        for (int index = 0; index < combo->count(); ++index)
            widest =
                std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(index)));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        needed = combo->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(widest, combo->fontMetrics().height()), combo);
    } else if (auto* status = dynamic_cast<StatusTextFrame*>(widget_)) {
        // The frame's width less its text area is what surrounds the text. With a frame of 400, a
        // text area of 390 and a text of 120, the need is 120 + 10 = 130.
        if (!status->text().isEmpty())
            needed = QSize(status->fontMetrics().horizontalAdvance(status->text()) +
                               status->width() - status->TextRect().width(),
                           status->fontMetrics().height());
    } else if (auto* push = qobject_cast<QPushButton*>(widget_)) {
        // The text in the button's margin and frame, without the least
        // width some styles give every push button.
        QStyle* style = push->style();
        const int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        // TextShowMnemonic leaves the ampersand that marks the shortcut letter out of the width.
        // With a margin of 6 and a frame of 2, 6 + 2 * 2 = 10 is added each way.
        needed =
            push->fontMetrics().size(Qt::TextShowMnemonic, push->text()) + QSize(around, around);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget_)) {
        // The box, its spacing and the text: a day's one-character box is
        // narrow, and the style's hint adds room for a focus frame beyond
        // what is drawn.
        QStyle* style = check->style();
        needed = QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                           check->fontMetrics().horizontalAdvance(check->text().remove('&')),
                       check->fontMetrics().height());
    } else if (qobject_cast<QAbstractButton*>(widget_) ||
               qobject_cast<QAbstractSpinBox*>(widget_)) {
        needed = widget_->sizeHint();
    }
    // A QSize starts as -1 by -1, so an empty label, or a widget type with no branch above, ends
    // here with an empty extent.
    if (needed.isEmpty()) return {};
    // Converts back to design units: at a layout dpi of 72, a measured width of 91 is 91 * 96 / 72
    // = 121.3, and rounding up to 122 keeps the last pixel from being cut off.
    const double toDesign = double(kDesignDpi) / LayoutDpiOf(widget_);
    return {static_cast<int>(std::ceil(needed.width() * toDesign)),
            static_cast<int>(std::ceil(widget_->fontMetrics().height() * toDesign))};
}

// Asking for winId makes Qt create a native window for the widget if it has none yet.
std::uintptr_t ControlPeer::NativeHandle() { return static_cast<std::uintptr_t>(widget_->winId()); }

void ControlPeer::WatchFocus(QWidget* part) { part->installEventFilter(this); }

bool ControlPeer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* control = dynamic_cast<TWinControl*>(&control_);
        TForm* form = control_.ParentForm();
        if (control && form) {
            // Three cases: a move by the user or the program becomes the form's active control; a
            // restored focus is noted as the initial one if the form has none yet; otherwise the
            // form's own choice wins over Qt's.
            if (IsUserFocus(static_cast<QFocusEvent*>(event)->reason())) {
                form->FocusControl(control);
            } else if (!form->ActiveControl()) {
                form->NoteInitialFocus(control);
            } else if (form->ActiveControl() != control) {
                // Qt hands the focus back where it was before a popup or
                // another window; the form may have moved it on meanwhile.
                QTimer::singleShot(0, widget_, [form] {
                    // Read when the timer fires, not when it is set, so the latest active control
                    // gets the focus. The timer is tied to the widget and is dropped if the widget
                    // is destroyed first.
                    if (TWinControl* active = form->ActiveControl(); active && active->Peer())
                        active->Peer()->Perform(Action::SetFocus);
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

PanelPeer::PanelPeer(TPanel& panel, QWidget* parent) : ControlPeer(panel, new QFrame(parent)) {
    auto* frame = static_cast<QFrame*>(widget_);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ApplyAll();
}

LabelPeer::LabelPeer(TLabel& label, QWidget* parent)
    : ControlPeer(label, new QLabel(parent)), label_(static_cast<QLabel*>(widget_)) {
    // Otherwise Qt would guess the format, and a caption that looks like markup would be rendered
    // as rich text.
    label_->setTextFormat(Qt::PlainText);
    ApplyAll();
}

void LabelPeer::ApplyCaption() { label_->setText(ToQ(control_.Caption())); }

BevelPeer::BevelPeer(TBevel& bevel, QWidget* parent) : ControlPeer(bevel, new QFrame(parent)) {
    static_cast<QFrame*>(widget_)->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    ApplyAll();
}

ButtonPeer::ButtonPeer(TButton& button, QWidget* parent)
    : ControlPeer(button, new QPushButton(parent)), button_(static_cast<QPushButton*>(widget_)) {
    // In a dialog, Qt makes an auto-default button the default one while it has the focus; that is
    // turned off here.
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, [&button] { button.Click(); });
    WatchFocus(button_);
    ApplyAll();
}

void ButtonPeer::ApplyCaption() { button_->setText(ToQ(control_.Caption())); }

RadioButtonPeer::RadioButtonPeer(TRadioButton& radio, QWidget* parent)
    : ControlPeer(radio, new QRadioButton(parent)),
      radio_(radio),
      button_(static_cast<QRadioButton*>(widget_)) {
    // With Qt's exclusivity on, the checked button of a group refuses setChecked(false), and
    // ApplyChecked could not clear it when the model does.
    button_->setAutoExclusive(false);
    // Without exclusivity, Qt's click toggles the button, so clicking a checked one unchecks it on
    // screen; ApplyChecked then puts the model's state back.
    connect(button_, &QRadioButton::clicked, this, [this] {
        radio_.Click();
        ApplyChecked();
    });
    WatchFocus(button_);
    ApplyAll();
    ApplyChecked();
}

void RadioButtonPeer::ApplyCaption() { button_->setText(ToQ(control_.Caption())); }

void RadioButtonPeer::ApplyChecked() {
    const QSignalBlocker block(button_);
    button_->setChecked(radio_.Checked());
}

CheckBoxPeer::CheckBoxPeer(TCheckBox& check, QWidget* parent)
    : ControlPeer(check, new QCheckBox(parent)),
      check_(check),
      box_(static_cast<QCheckBox*>(widget_)) {
    // Qt has already flipped the box when clicked arrives. The model makes its own change in
    // Click, and ApplyChecked settles any difference in the model's favour.
    connect(box_, &QCheckBox::clicked, this, [this] {
        check_.Click();
        ApplyChecked();
    });
    WatchFocus(box_);
    ApplyAll();
    ApplyChecked();
}

void CheckBoxPeer::ApplyCaption() { box_->setText(ToQ(control_.Caption())); }

void CheckBoxPeer::ApplyChecked() {
    const QSignalBlocker block(box_);
    box_->setChecked(check_.Checked());
}

ComboBoxPeer::ComboBoxPeer(TComboBox& box, QWidget* parent)
    : ControlPeer(box, new ComboWidget(parent)),
      box_(box),
      combo_(static_cast<QComboBox*>(widget_)) {
    combo_->setEditable(true);
    // Otherwise Enter would add the typed text to Qt's list, whose indexes must match those of the
    // model's items.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes text by default, which would put in characters that never
    // went through KeyPress.
    combo_->setCompleter(nullptr);
    combo_->setMaxVisibleItems(12);
    QLineEdit* edit = combo_->lineEdit();
    // Dropped text would reach the edit without passing the key filter.
    edit->setAcceptDrops(false);
    static_cast<ComboWidget*>(combo_)->onCloseUp = [this] { box_.CloseUp(); };

    // textEdited is not emitted by setText, so text written by ApplyText does not come back as the
    // user's.
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { box_.UserChangedText(FromQ(text)); });
    connect(combo_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { box_.UserSelectedItem(index); });
    for (QWidget* part : {static_cast<QWidget*>(combo_), static_cast<QWidget*>(edit)}) {
        // The edit's standard menu, with its own Paste, is replaced by a request to the model.
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this,
                [this, part](const QPoint& position) { RequestContextMenu(part, position); });
        WatchFocus(part);
    }
    ApplyAll();
    ApplyItems();
}

void ComboBoxPeer::TakeFocus() {
    // Read before the base call moves the focus: if the box had it already, the user's caret and
    // selection stay as they are.
    const bool hadFocus = combo_->hasFocus();
    ControlPeer::TakeFocus();
    if (!hadFocus && combo_->isVisible()) combo_->lineEdit()->selectAll();
}

void ComboBoxPeer::ApplyItems() {
    {
        const QSignalBlocker blockCombo(combo_);
        // The list is rebuilt only when the model's items have changed, so a mere change of index
        // does not refill it.
        if (shownItems_ != box_.ItemsRevision()) {
            combo_->clear();
            for (const std::string& item : box_.Items()) combo_->addItem(ToQ(item));
            shownItems_ = box_.ItemsRevision();
        }
        // Set after the fill because Qt selects the first item added to an empty box. It also
        // overwrites the edit's text, so ApplyText must follow to bring back what the model holds.
        combo_->setCurrentIndex(box_.ItemIndex());
    }
    ApplyText();
}

void ComboBoxPeer::ApplyText() {
    QLineEdit* edit = combo_->lineEdit();
    const QString text = ToQ(box_.Text());
    // Setting the same text again would move the caret to the end and lose the selection, for
    // example when the model answers the user's own typing.
    if (edit->text() == text) return;
    const QSignalBlocker blockCombo(combo_);
    const QSignalBlocker blockEdit(edit);
    edit->setText(text);
}

void ComboBoxPeer::RequestContextMenu(QWidget* from, const QPoint& position) {
    const QPoint global = from->mapToGlobal(position);
    // The position is relative to the part clicked, while the model expects it relative to the
    // box. With the edit at (3, 2) in the box, a click at (10, 5) in the edit becomes (13, 7).
    const QPoint inBox = combo_->mapFromGlobal(global);
    box_.UserAskedContextMenu(TPoint{inBox.x(), inBox.y()}, TPoint{global.x(), global.y()});
}

bool ComboBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* edit = combo_->lineEdit();
    // The box hands its keys to its edit directly, so both are watched.
    const bool typing = watched == edit || watched == combo_;
    if (typing && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // An editing chord passes the filter once, as the command it gives;
        // the edit then does the command itself.
        if (const TEditCommand command = EditCommandOfChord(ModelKey(key->key()), ModelShift(*key));
            command != TEditCommand::ecNone)
            return !box_.EditCommand(command) || ControlPeer::eventFilter(watched, event);
        const QString text = key->text();
        // Keys without a character (arrows, Delete, Tab, Escape) keep their effect.
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape)
            return ControlPeer::eventFilter(watched, event);
        // Taken as a full code point, so a character Qt stores as a surrogate pair is filtered as
        // one. KeyPress gets the variable itself and may replace the character in it.
        char32_t character = text.toUcs4().value(0);
        const char32_t typed = character;
        if (!box_.KeyPress(character)) return true;
        // A replaced character is inserted here and the key event stopped, or the edit would type
        // the original as well. An unchanged one falls through, and the edit types it itself.
        if (character != typed) {
            edit->insert(QString::fromUcs4(&character, 1));
            return true;
        }
    } else if (typing && event->type() == QEvent::InputMethod) {
        // Text from an input method goes through the same filter, character by character.
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString commit = input->commitString();
        // An event without committed text only updates the composition in progress, so it goes on
        // to the edit to be drawn.
        if (!commit.isEmpty()) {
            QString accepted;
            // KeyPress may alter its copy, and the altered character is what is kept. If "12a" is
            // committed and the model refuses the letter, "12" is inserted.
            for (char32_t character : commit.toUcs4())
                if (box_.KeyPress(character)) accepted += QString::fromUcs4(&character, 1);
            // Inserting an empty string would still delete the selected text, so a commit refused
            // in full must not get that far.
            if (!accepted.isEmpty()) edit->insert(accepted);
            return true;
        }
    } else if (watched == edit && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        return true;  // no pasting of the selection past the filter
    }
    return ControlPeer::eventFilter(watched, event);
}

DatePickerPeer::DatePickerPeer(TDateTimePicker& picker, QWidget* parent)
    : ControlPeer(picker, new QDateEdit(parent)),
      picker_(picker),
      edit_(static_cast<QDateEdit*>(widget_)) {
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit_->setMinimumDate(QDate(1, 1, 1));
    connect(edit_, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { picker_.UserChangedDate(DateToDay(date)); });
    // No edit menu (undo, paste, step) on the date: it has no menu of its own.
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    WatchFocus(edit_);
    ApplyAll();
    ApplyDate();
}

void DatePickerPeer::ApplyDate() {
    // setDate emits dateChanged, which would report the model's own date back to it as the user's
    // change.
    const QSignalBlocker block(edit_);
    edit_->setDate(DayToDate(picker_.Date()));
}

void DatePickerPeer::WatchCalendar() {
    // calendarWidget builds the calendar on its first call and needs the calendar popup turned on,
    // as the constructor does. What shows and hides is the popup window around it, so that is what
    // is watched.
    calendarWindow_ = edit_->calendarWidget()->window();
    calendarWindow_->installEventFilter(this);
}

bool DatePickerPeer::eventFilter(QObject* watched, QEvent* event) {
    // The calendar is built when it may open (a click or a key on the edit,
    // seen here before the edit acts on it), not at start: building it looks
    // up its arrow icons in the icon themes, which slows the first frame.
    if (watched == edit_ && calendarWindow_ == nullptr &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyPress))
        WatchCalendar();
    // Only a calendar that was open closes up: a hide of the window hides
    // the popup's window too.
    if (watched == calendarWindow_) {
        if (event->type() == QEvent::Show) {
            calendarOpen_ = true;
        } else if (event->type() == QEvent::Hide && std::exchange(calendarOpen_, false)) {
            // The exchange clears the flag, so one opening gives at most one CloseUp. The model is
            // told from the event loop, once Qt has finished handling the hide.
            QTimer::singleShot(0, this, [this] { picker_.CloseUp(); });
        }
    }
    return ControlPeer::eventFilter(watched, event);
}

ImagePeer::ImagePeer(TImage& image, QWidget* parent)
    : ControlPeer(image, new QLabel(parent)), image_(image), label_(static_cast<QLabel*>(widget_)) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ApplyAll();
    ApplyImage();
}

// Called again whenever the image changes, so it also clears an icon shown before. Qt may return a
// smaller pixmap than the 32 by 32 asked for; the label then keeps it at its top left.
void ImagePeer::ApplyImage() {
    if (image_.ShowsApplicationIcon())
        label_->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    else
        label_->clear();
}

StatusBarPeer::StatusBarPeer(TStatusBar& bar, QWidget* parent)
    : ControlPeer(bar, new StatusTextFrame(parent)),
      bar_(bar),
      text_(static_cast<StatusTextFrame*>(widget_)) {
    ApplyAll();
    ApplyStatusText();
}

void StatusBarPeer::ApplyStatusText() { text_->setText(ToQ(bar_.SimpleText())); }

}  // namespace dormivo::gui::qt
