// The date picker: the common control's date field with a calendar that
// drops down, showing the date as yyyy-MM-dd.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/win32/win32_control_peer.h"

namespace dormivo::gui::win32 {

class DatePickerPeer : public ControlPeer {
public:
    DatePickerPeer(PeerContext& context, TDateTimePicker& picker, HWND parent);
    bool Notify(const NMHDR& header, LRESULT& result) override;

private:
    void ApplyCaption() override {}
    void ApplyDate() override;

    TDateTimePicker& picker_;
    int updating_ = 0;
};

}  // namespace dormivo::gui::win32
