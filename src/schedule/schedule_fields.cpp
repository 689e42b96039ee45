/*
 * Filters the characters typed into the schedule fields, checks a number when its field is left,
 * and passes the focus on.
 */
#include "schedule/schedule_fields.h"

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/rtl/date_time.h"

namespace dormivo {

void KeepDigitsOnly(char32_t& key) {
    if (key < U'0' || key > U'9') key = 0;
}

void DropEveryKey(char32_t& key) { key = 0; }

void TestOnLeaving(gui::TComboBox& field, FieldRange range) {
    if (field.Text().empty()) return;
    const std::int32_t value = StrToInt(field.Text());
    if (value >= range.min && value <= range.max) return;
    field.Application().ShowMessage(Text(field.Application().Texts(), RunningText::InvalidTime));
    // Once emptied, the field can be left again without a second message, because the test returns
    // early on empty text.
    field.SetText("");
    field.SetFocus();
}

void FocusWhileShowing(gui::TWinControl& next) {
    const gui::TForm* form = next.ParentForm();
    if (form && form->Showing()) next.SetFocus();
}

}  // namespace dormivo
