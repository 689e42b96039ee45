// Which peer shows each component of a form. A platform names its peer for
// every kind of control and of component; a component of a kind it does not
// know is an error, never a component left without a window.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "platform/rtl/exceptions.h"

namespace dormivo::gui {

// A component the platform cannot show.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// ControlPeer is the platform's peer class for controls, Place where a
// control's window goes (its parent's widget or window).
template <class ControlPeer, class Place>
class PeerFactory {
public:
    virtual ~PeerFactory() = default;

    std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control, Place place) {
        if (auto* panel = dynamic_cast<TPanel*>(&control)) return Make(*panel, place);
        if (auto* label = dynamic_cast<TLabel*>(&control)) return Make(*label, place);
        if (auto* bevel = dynamic_cast<TBevel*>(&control)) return Make(*bevel, place);
        if (auto* image = dynamic_cast<TImage*>(&control)) return Make(*image, place);
        if (auto* button = dynamic_cast<TButton*>(&control)) return Make(*button, place);
        if (auto* radio = dynamic_cast<TRadioButton*>(&control)) return Make(*radio, place);
        if (auto* check = dynamic_cast<TCheckBox*>(&control)) return Make(*check, place);
        if (auto* box = dynamic_cast<TComboBox*>(&control)) return Make(*box, place);
        if (auto* picker = dynamic_cast<TDateTimePicker*>(&control)) return Make(*picker, place);
        if (auto* bar = dynamic_cast<TStatusBar*>(&control)) return Make(*bar, place);
        throw EComponentError("No window for the control " + control.Name());
    }

    // A form's component that is no control. Controls, the form's menu and
    // menu items are shown with their parent, their form or their menu and
    // get none here; null also where the platform keeps the peer itself.
    std::unique_ptr<ComponentPeer> MakeComponentPeer(TComponent& component) {
        if (auto* timer = dynamic_cast<TTimer*>(&component)) return Make(*timer);
        if (auto* tray = dynamic_cast<TTrayIcon*>(&component)) return Make(*tray);
        if (auto* popup = dynamic_cast<TPopupMenu*>(&component)) return Make(*popup);
        if (dynamic_cast<TControl*>(&component) || dynamic_cast<TMainMenu*>(&component) ||
            dynamic_cast<TMenuItem*>(&component))
            return nullptr;
        throw EComponentError("No peer for the component " + component.Name());
    }

    using Peers = std::vector<std::unique_ptr<ComponentPeer>>;

    // The peers of parent's controls and of theirs, depth first, each placed
    // in its parent's container; added to peers.
    void BuildControls(TWinControl& parent, Place place, Peers& peers) {
        for (TControl* control : parent.Controls()) {
            std::unique_ptr<ControlPeer> peer = MakeControlPeer(*control, place);
            const Place container = peer->Container();
            peers.push_back(std::move(peer));
            if (auto* children = dynamic_cast<TWinControl*>(control))
                BuildControls(*children, container, peers);
        }
    }

    // The peers of the form's components that are no controls.
    void BuildComponents(TForm& form, Peers& peers) {
        for (TComponent* component : form.Components())
            if (auto peer = MakeComponentPeer(*component)) peers.push_back(std::move(peer));
    }

protected:
    virtual std::unique_ptr<ControlPeer> Make(TPanel& panel, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TLabel& label, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TBevel& bevel, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TImage& image, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TButton& button, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TRadioButton& radio, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TCheckBox& check, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TComboBox& box, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TDateTimePicker& picker, Place place) = 0;
    virtual std::unique_ptr<ControlPeer> Make(TStatusBar& bar, Place place) = 0;
    virtual std::unique_ptr<ComponentPeer> Make(TTimer& timer) = 0;
    virtual std::unique_ptr<ComponentPeer> Make(TTrayIcon& tray) = 0;
    virtual std::unique_ptr<ComponentPeer> Make(TPopupMenu& menu) = 0;
};

}  // namespace dormivo::gui
