// Properties by name: which of the translated names each component class
// publishes, setting through the table (peers hear of it), the kinds
// refused by each operation, and the form's font object.
#include "lang/property_access.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "support/fake_dialogs.h"
#include "support/fake_peer.h"

namespace dormivo {
namespace {

using ::testing::Contains;

// The members are built in this order and destroyed in reverse, and the order is needed: form
// takes app, the components take form, and panel must exist before the controls that name it as
// parent, as mainMenu must before item is placed under its Items().
class PropertyAccessTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    gui::TForm form{app, "F"};
    gui::TPanel panel{form, "Panel", &form};
    gui::TLabel label{form, "Label", &panel};
    gui::TRadioButton radio{form, "Radio", &panel};
    gui::TButton button{form, "Button", &panel};
    gui::TComboBox combo{form, "Combo", &panel};
    gui::TStatusBar bar{form, "Bar", &form};
    gui::TDateTimePicker picker{form, "Picker", &panel};
    gui::TBevel bevel{form, "Bevel", &panel};
    gui::TImage image{form, "Image", &form};
    gui::TTrayIcon tray{form, "Tray"};
    gui::TTimer timer{form, "Timer"};
    gui::TMainMenu mainMenu{form, "MainMenu"};
    gui::TPopupMenu popup{form, "Popup"};
    gui::TMenuItem item{form, "Item", &mainMenu.Items()};
};

TEST_F(PropertyAccessTest, EachClassPublishesItsTranslatedNamesOnly) {
    struct Case {
        gui::TObject* object;
        const char* published;  // of Caption, Hint, Title, Text, Filter, SimpleText
    };
    // The expected words stand in the order of the name list in the loop below, which joins them
    // in that order. For combo it finds Hint first, then Text, giving "Hint Text"; "Text Hint"
    // would fail. An empty string means that none of the six names is published.
    const Case cases[] = {
        {&form, "Caption Hint"},
        {&panel, "Caption Hint"},
        {&label, "Caption Hint"},
        {&radio, "Caption Hint"},
        {&button, "Caption Hint"},
        {&item, "Caption Hint"},
        {&combo, "Hint Text"},
        {&bar, "Hint SimpleText"},
        {&picker, "Hint"},
        {&bevel, "Hint"},
        {&image, "Hint"},
        {&tray, "Hint"},
        {&timer, ""},
        {&mainMenu, ""},
        {&popup, ""},
    };
    for (const Case& c : cases) {
        std::string published;
        for (const char* name : {"Caption", "Hint", "Title", "Text", "Filter", "SimpleText"}) {
            if (HasProperty(*c.object, name))
                published += published.empty() ? name : " " + std::string(name);
        }
        EXPECT_EQ(published, c.published);
    }
    // A label has a font too, set by SetFont in a later test, but the table publishes Font for the
    // form and not for the label.
    EXPECT_TRUE(HasProperty(form, "Font"));
    EXPECT_FALSE(HasProperty(label, "Font"));
}

TEST_F(PropertyAccessTest, StringPropertiesAreSetThroughTheirSettersWhateverTheLetterCase) {
    struct Case {
        gui::TComponent* component;
        const char* name;
        std::function<std::string()> read;
    };
    const Case cases[] = {
        {&form, "CAPTION", [&] { return form.Caption(); }},
        {&label, "caption", [&] { return label.Caption(); }},
        {&button, "hInT", [&] { return button.Hint(); }},
        {&combo, "text", [&] { return combo.Text(); }},
        {&bar, "simpletext", [&] { return bar.SimpleText(); }},
        {&picker, "Hint", [&] { return picker.Hint(); }},  // an 8-bit text
        {&item, "Caption", [&] { return item.Caption(); }},
        {&tray, "hint", [&] { return tray.Hint(); }},  // an 8-bit text
    };
    for (const Case& c : cases) {
        // The peer is made before the set and anew for each case, so the count of one below covers
        // this set alone: a setter that told its peer twice, or not at all, would fail.
        test::FakePeer peer(*c.component);
        EXPECT_TRUE(SetStringProperty(*c.component, c.name, "Français 日本語"));
        EXPECT_EQ(c.read(), "Français 日本語") << c.component->Name() << "." << c.name;
        EXPECT_EQ(peer.changed.size(), 1u) << c.component->Name() << "." << c.name;
    }
}

TEST_F(PropertyAccessTest, EachOperationRefusesOtherKindsAndUnknownNames) {
    label.SetCaption("before");
    EXPECT_FALSE(SetStringProperty(label, "Title", "x"));
    // The bevel has a Caption() getter, read below, yet does not publish the name, so the table
    // refuses it.
    EXPECT_FALSE(SetStringProperty(bevel, "Caption", "x"));
    EXPECT_FALSE(SetStringProperty(form, "Font", "x"));
    EXPECT_FALSE(SetOrdinalProperty(label, "Caption", 1));
    EXPECT_EQ(GetObjectProperty(label, "Caption"), nullptr);
    EXPECT_EQ(GetObjectProperty(label, "Nothing"), nullptr);
    EXPECT_EQ(label.Caption(), "before");
    EXPECT_EQ(bevel.Caption(), "");

    gui::TObject* font = GetObjectProperty(form, "Font");
    ASSERT_NE(font, nullptr);
    // In the font object Name is a string and Size an ordinal; here each is set as the other kind
    // and refused, and the form's font stays at its default.
    EXPECT_FALSE(SetStringProperty(*font, "Size", "9"));
    EXPECT_FALSE(SetOrdinalProperty(*font, "Name", 9));
    EXPECT_EQ(form.Font(), gui::TFont{});
}

TEST_F(PropertyAccessTest, FontObjectSetsTheFormsFontWhichControlsWithoutTheirOwnFollow) {
    gui::TFont own{"Tahoma", -13, true, gui::clBlack};
    label.SetFont(own);
    test::FakePeer peer(form);

    gui::TObject* font = GetObjectProperty(form, "font");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(SetStringProperty(*font, "name", "Courier"));
    EXPECT_TRUE(SetOrdinalProperty(*font, "SIZE", 9));

    EXPECT_EQ(form.Font().Name, "Courier");
    EXPECT_EQ(form.Font().Height, -12);  // 9 points at 96 dpi
    EXPECT_THAT(peer.changed, Contains("Font"));
    // Button and panel have no font of their own, so the button shows the form's; the label was
    // given one before the change and keeps it.
    EXPECT_EQ(button.ShownFont(), form.Font());
    EXPECT_EQ(label.ShownFont(), own);

    // 8 points give 8 * 96 / 72 = 10.67 pixels, rounded to 11; 9 points give exactly 12 and would
    // not show the rounding.
    SetOrdinalProperty(*font, "Size", 8);
    EXPECT_EQ(form.Font().Height, -11);
}

}  // namespace
}  // namespace dormivo
