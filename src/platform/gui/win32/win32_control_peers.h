// Peers of the plain controls: panels, labels, the bevel, the image,
// buttons, radio buttons and the status bar.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/std_ctrls.h"
#include "platform/gui/win32/win32_control_peer.h"

namespace dormivo::gui::win32 {

// A raised panel that holds controls and hands their notifications on.
class PanelPeer : public ControlPeer {
public:
    PanelPeer(PeerContext& context, TPanel& panel, HWND parent);

private:
    static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class LabelPeer : public ControlPeer {
public:
    LabelPeer(PeerContext& context, TLabel& label, HWND parent);

private:
    std::vector<std::wstring> ShownTexts() const override;
};

// A horizontal etched line through the middle of the bevel's bounds.
class BevelPeer : public ControlPeer {
public:
    BevelPeer(PeerContext& context, TBevel& bevel, HWND parent);

private:
    void ApplyBounds() override;
    void ApplyCaption() override {}
};

// Draws the program's icon at its natural size in the top left corner.
class ImagePeer : public ControlPeer {
public:
    ImagePeer(PeerContext& context, TImage& image, HWND parent);

private:
    void ApplyCaption() override {}
    void ApplyImage() override;
    static LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    TImage& image_;
};

// A push button; "&S" in the caption marks its access key Alt+S.
class ButtonPeer : public ControlPeer {
public:
    ButtonPeer(PeerContext& context, TButton& button, HWND parent);
    bool Command(WORD code) override;

private:
    std::vector<std::wstring> ShownTexts() const override;
    // Its edges and the space the system leaves inside them.
    int PartsAroundText() const override { return 16; }
    TButton& button_;
};

// The model keeps the group rule, so the button is not an automatic one:
// a click goes to the model and the button shows what the model decided.
// Which buttons are tab stops the form decides from the model's tab sequence.
class RadioButtonPeer : public ControlPeer {
public:
    RadioButtonPeer(PeerContext& context, TRadioButton& radio, HWND parent);
    bool Command(WORD code) override;

private:
    std::vector<std::wstring> ShownTexts() const override;
    int PartsAroundText() const override { return MarkAndSpace(); }
    void ApplyChecked() override;
    TRadioButton& radio_;
};

// Not an automatic check box either: the model toggles, the box shows it.
class CheckBoxPeer : public ControlPeer {
public:
    CheckBoxPeer(PeerContext& context, TCheckBox& check, HWND parent);
    bool Command(WORD code) override;

private:
    std::vector<std::wstring> ShownTexts() const override;
    int PartsAroundText() const override { return MarkAndSpace(); }
    void ApplyChecked() override;
    TCheckBox& check_;
};

// The status bar in simple mode: one text across the whole bar.
class StatusBarPeer : public ControlPeer {
public:
    StatusBarPeer(PeerContext& context, TStatusBar& bar, HWND parent);

private:
    void ApplyCaption() override {}
    void ApplyStatusPanel() override;
    void ApplyStatusText() override;
    std::vector<std::wstring> ShownTexts() const override;
    // Its edges and the margins inside them.
    int PartsAroundText() const override { return 8; }
    TStatusBar& bar_;
};

}  // namespace dormivo::gui::win32
