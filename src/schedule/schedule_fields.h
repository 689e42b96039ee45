// The input rules of the schedule fields: which characters they take, the
// test when the focus leaves them, and where the focus goes after a list closes.
#pragma once

#include <cstdint>
#include <limits>

#include "lang/running_texts.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo {

// The answer to a value outside its field's range, the same for every field.
inline constexpr const char* kInvalidTimeMessage = Chinese(RunningText::InvalidTime);

struct FieldRange {
    std::int32_t min;
    std::int32_t max;
};
inline constexpr FieldRange kHourRange{0, 23};
inline constexpr FieldRange kMinuteRange{0, 59};
// The count's list offers 1 to 60, but 0 and any larger value are accepted.
inline constexpr FieldRange kCountRange{0, std::numeric_limits<std::int32_t>::max()};

// Lets '0' to '9' through; any other character becomes the null character and
// is dropped (Backspace and the clipboard shortcuts' control codes included).
void KeepDigitsOnly(char32_t& key);
// For a list whose value changes only by picking an item.
void DropEveryKey(char32_t& key);

// Runs when the focus leaves field. An empty text passes: Start rejects it.
// A text that does not convert raises EConvertError and is left as it is. A
// value outside range is answered with kInvalidTimeMessage; the field is then
// emptied and takes the focus back from the control the user was moving to.
void TestOnLeaving(gui::TComboBox& field, FieldRange range);

// The next field after a drop-down closed takes the focus, but only while its
// window is showing.
void FocusWhileShowing(gui::TWinControl& next);

}  // namespace dormivo
