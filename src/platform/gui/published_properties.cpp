// The property tables of the component classes. Each entry reaches the
// object through the class's own setter.
#include <cstdlib>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo::gui {

namespace {

using Kind = PropertyKind;

// The setter is a template argument, so each instantiation is an ordinary function whose address
// fits the table's SetString pointer. The cast to T is unchecked: a table may only be returned by
// classes that derive from the T its entries name.
template <typename T, void (T::*Setter)(const std::string&)>
void SetText(TObject& object, const std::string& value) {
    (static_cast<T&>(object).*Setter)(value);
}

// Fills the string accessor only; SetOrdinal and GetObject keep their null defaults. Being
// constexpr, it lets the tables below be built as constants.
constexpr PublishedProperty Text(std::string_view name, Kind kind,
                                 void (*setter)(TObject&, const std::string&)) {
    return {name, kind, setter};
}

constexpr PublishedProperty kControlCaptionHint[] = {
    Text("Caption", Kind::WideString, SetText<TControl, &TControl::SetCaption>),
    Text("Hint", Kind::WideString, SetText<TControl, &TControl::SetHint>),
};

// Controls whose hint is an 8-bit text and that have no caption.
constexpr PublishedProperty kControlLongHint[] = {
    Text("Hint", Kind::LongString, SetText<TControl, &TControl::SetHint>),
};

// A class hands out exactly one table, so an entry common to all controls, such as Caption, is
// repeated in each table that needs it. Font has no setter: a caller gets the font object through
// the third accessor and sets Name or Size on that.
constexpr PublishedProperty kForm[] = {
    Text("Caption", Kind::WideString, SetText<TControl, &TControl::SetCaption>),
    Text("Hint", Kind::WideString, SetText<TControl, &TControl::SetHint>),
    {"Font", Kind::Class, nullptr, nullptr,
     [](TObject& form) { return &static_cast<TForm&>(form).FontObject(); }},
};

constexpr PublishedProperty kComboBox[] = {
    Text("Hint", Kind::WideString, SetText<TControl, &TControl::SetHint>),
    Text("Text", Kind::WideString, SetText<TComboBox, &TComboBox::SetText>),
};

constexpr PublishedProperty kStatusBar[] = {
    Text("Hint", Kind::WideString, SetText<TControl, &TControl::SetHint>),
    Text("SimpleText", Kind::WideString, SetText<TStatusBar, &TStatusBar::SetSimpleText>),
};

// Menu items go through TMenuItem's own setters, since the cast to TControl used by the control
// tables would not fit them.
constexpr PublishedProperty kMenuItem[] = {
    Text("Caption", Kind::WideString, SetText<TMenuItem, &TMenuItem::SetCaption>),
    Text("Hint", Kind::WideString, SetText<TMenuItem, &TMenuItem::SetHint>),
};

constexpr PublishedProperty kTrayIcon[] = {
    Text("Hint", Kind::LongString, SetText<TTrayIcon, &TTrayIcon::SetHint>),
};

// The screen the sizes in points refer to.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    // Widened before multiplying, so the product of two ints cannot overflow.
    const long long product = static_cast<long long>(a) * b;
    // Rounds the magnitude and restores the sign afterwards, which makes halves go away from zero
    // on both sides. c must be positive. With 8 * 96 / 72: 768 + 36 = 804, divided by 72 gives 11;
    // for -8 the result is -11.
    const long long rounded = (std::llabs(product) + c / 2) / c;
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

// A control's font seen as an object: Name and Size (in points; the font
// keeps a height in pixels, negative for a character height).
class ControlFont final : public TObject {
public:
    // Holds a reference, not a copy, so the control must outlive this object; it does, as the
    // control itself keeps it (see FontObject).
    explicit ControlFont(TControl& control) : control_(control) {}
    PropertyTable Properties() const override;

private:
    static TControl& ControlOf(TObject& object) {
        return static_cast<ControlFont&>(object).control_;
    }
    // The font is copied, changed in one field and handed back whole, so the other attributes
    // survive and the change passes through SetFont like any other.
    static void SetName(TObject& object, const std::string& value) {
        TFont font = ControlOf(object).Font();
        font.Name = value;
        ControlOf(object).SetFont(font);
    }
    static void SetSize(TObject& object, int points) {
        TFont font = ControlOf(object).Font();
        // Negative because the points give a character height: 9 points become 9 * 96 / 72 = 12,
        // stored as -12.
        font.Height = -MulDiv(points, kPixelsPerInch, kPointsPerInch);
        ControlOf(object).SetFont(font);
    }

    // Position decides the accessor: the third value is the string setter, the fourth the ordinal
    // one, hence the null before SetSize.
    static constexpr PublishedProperty kTable[] = {
        {"Name", Kind::LongString, SetName},
        {"Size", Kind::Integer, nullptr, SetSize},
    };

    TControl& control_;
};

// The returned span only points at the table, which stays valid because the table is static.
PropertyTable ControlFont::Properties() const { return kTable; }

}  // namespace

// A class that does not override this publishes no properties. Overrides replace the result and do
// not add to it.
PropertyTable TObject::Properties() const { return {}; }

// Made on first request and kept, so later calls return the same object. The caller gets a
// reference and must not delete it or use it after the control is gone.
TObject& TControl::FontObject() {
    if (!fontObject_) fontObject_ = std::make_unique<ControlFont>(*this);
    return *fontObject_;
}

PropertyTable TForm::Properties() const { return kForm; }
// These kinds can share one table because its setters cast to TControl, their common base, and not
// to the concrete class.
PropertyTable TPanel::Properties() const { return kControlCaptionHint; }
PropertyTable TLabel::Properties() const { return kControlCaptionHint; }
PropertyTable TButton::Properties() const { return kControlCaptionHint; }
PropertyTable TRadioButton::Properties() const { return kControlCaptionHint; }
PropertyTable TCheckBox::Properties() const { return kControlCaptionHint; }
PropertyTable TComboBox::Properties() const { return kComboBox; }
PropertyTable TStatusBar::Properties() const { return kStatusBar; }
PropertyTable TDateTimePicker::Properties() const { return kControlLongHint; }
PropertyTable TBevel::Properties() const { return kControlLongHint; }
PropertyTable TImage::Properties() const { return kControlLongHint; }
PropertyTable TMenuItem::Properties() const { return kMenuItem; }
PropertyTable TTrayIcon::Properties() const { return kTrayIcon; }

}  // namespace dormivo::gui
