#include "platform/gui/win32/win32_date_picker_peer.h"

#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

DatePickerPeer::DatePickerPeer(PeerContext& context, TDateTimePicker& picker, HWND parent)
    : ControlPeer(context, picker), picker_(picker) {
    Create(parent, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT | WS_TABSTOP);
    SendMessageW(window_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy-MM-dd"));
    WatchFocus(window_);
    ApplyAll();
    ApplyDate();
}

void DatePickerPeer::ApplyDate() {
    SYSTEMTIME time = DayToSystemTime(picker_.Date());
    ++updating_;
    SendMessageW(window_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    --updating_;
}

bool DatePickerPeer::Notify(const NMHDR& header, LRESULT& result) {
    result = 0;
    if (header.code == DTN_DATETIMECHANGE) {
        const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
        // The control also tells of steps that leave the day as it was.
        if (!updating_ && change.dwFlags == GDT_VALID) {
            const double day = SystemTimeToDay(change.st);
            if (day != picker_.Date()) picker_.UserChangedDate(day);
        }
        return true;
    }
    if (header.code == DTN_CLOSEUP) {
        // The focus may move from the handler: not while the calendar closes.
        context_.Post(this, [this] { picker_.CloseUp(); });
        return true;
    }
    return false;
}

}  // namespace dormivo::gui::win32
