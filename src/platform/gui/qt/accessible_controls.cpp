/*
 * Gives radio buttons and drop-down boxes their own accessibility interfaces in place of Qt's. The
 * installed factory is asked for an interface per object and answers for these two widget types
 * only. Each interface overrides name, state and actions and passes whatever it does not handle to
 * QAccessibleWidget. Nothing is cached: answers are read from the widget at the time of the
 * question.
 */
#include "platform/gui/qt/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace dormivo::gui::qt {

namespace {

class RadioAccessible : public QAccessibleWidget {
public:
    // The role is fixed here, so it does not depend on how the button is grouped with its
    // siblings.
    explicit RadioAccessible(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    // An accessible name set by the program wins; only without one does the caption serve, so
    // "&Daily" is read as "Daily".
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        if (!Button()->accessibleName().isEmpty()) return Button()->accessibleName();
        // As shown, without the mnemonic's marker.
        QString name = Button()->text();
        name.remove(QLatin1Char('&'));
        return name;
    }

    QAccessible::State state() const override {
        // Starts from the base state so that general flags such as focus and disabled are kept.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    // Every name added here needs its branch in doAction, which gets the same string back.
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // click() acts as a user's click does: the button's signals are sent, and a disabled button
    // ignores it.
    void doAction(const QString& action) override {
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a QRadioButton.
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The current text is reported as the value, apart from the name. Without a name set by the
    // program the base class chooses one.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Box()->currentText();
        if (kind == QAccessible::Name && !Box()->accessibleName().isEmpty())
            return Box()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.editable = Box()->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// The casts also match subclasses of the two widgets. Null tells Qt that this factory has no
// answer, so it looks further; a returned interface is owned by Qt from then on.
QAccessibleInterface* ControlsFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<QRadioButton*>(object)) return new RadioAccessible(button);
    if (auto* box = qobject_cast<QComboBox*>(object)) return new ComboAccessible(box);
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // A local static is initialized once, so further calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace dormivo::gui::qt
