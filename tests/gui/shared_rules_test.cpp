// The rules both platforms' peers leave to the component model: editing
// chords and the key filter, the combo boxes' context menu, empty popups,
// the list items' revision, the announced tab sequence and which components
// a platform must be able to show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/peer_factory.h"
#include "support/fake_dialogs.h"
#include "support/fake_peer.h"

namespace dormivo::gui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the one-off requests a component makes of its peer.
class RequestPeer : public ComponentPeer {
public:
    // Attaches itself here and detaches in the destructor, so it must be declared after the
    // component it watches in order to be destroyed first.
    explicit RequestPeer(TComponent& component) : component_(component) { component.SetPeer(this); }
    ~RequestPeer() override { component_.SetPeer(nullptr); }
    std::vector<std::string> requests;
    void Changed(Property) override {}
    void Perform(Action action) override { requests.emplace_back(NameOf(action)); }

private:
    TComponent& component_;
};

class SharedRulesTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
};

// Modifiers must match exactly: Ctrl+V pastes, while Ctrl+Shift+V gives ecNone. The character
// belongs to the command and not to the key, so Shift+Delete yields 24 just as Ctrl+X does, X
// being the 24th letter.
TEST_F(SharedRulesTest, EditingChordsAndTheCharactersTheFilterSees) {
    struct Case {
        int key;
        TShiftState shift;
        TEditCommand command;
        char32_t character;
    };
    const Case cases[] = {
        {'X', ssCtrl, TEditCommand::ecCut, 24},
        {vkDelete, ssShift, TEditCommand::ecCut, 24},
        {'C', ssCtrl, TEditCommand::ecCopy, 3},
        {vkInsert, ssCtrl, TEditCommand::ecCopy, 3},
        {'V', ssCtrl, TEditCommand::ecPaste, 22},
        {vkInsert, ssShift, TEditCommand::ecPaste, 22},
        {'Z', ssCtrl, TEditCommand::ecUndo, 26},
        {'A', ssCtrl, TEditCommand::ecSelectAll, 1},
        // Plain keys and other modifiers type or do something else.
        {'V', 0, TEditCommand::ecNone, 0},
        {'V', ssCtrl | ssShift, TEditCommand::ecNone, 0},
        {'V', ssCtrl | ssAlt, TEditCommand::ecNone, 0},
        {vkInsert, 0, TEditCommand::ecNone, 0},
        {vkDelete, 0, TEditCommand::ecNone, 0},
        {vkDelete, ssCtrl, TEditCommand::ecNone, 0},
    };
    for (const Case& c : cases) {
        const TEditCommand command = EditCommandOfChord(c.key, c.shift);
        EXPECT_EQ(command, c.command) << c.key << " with " << c.shift;
        EXPECT_EQ(EditCommandCharacter(command), c.character) << c.key << " with " << c.shift;
    }
}

// EditCommand() returns whether the command may go ahead. OnKeyPress gets the character by
// reference and refuses it by setting 0: the 22 of a paste is zeroed and gives false, the 3 of a
// copy is left alone and gives true.
TEST_F(SharedRulesTest, AnEditingCommandPassesTheKeyFilterOnceAsItsCharacter) {
    TComboBox box(form, "C", &form);
    std::vector<char32_t> seen;
    box.OnKeyPress = [&](TObject*, char32_t& key) {
        // Recorded before the reset below, so the refused paste shows up as 22 and not as 0.
        seen.push_back(key);
        if (key == 22) key = 0;  // no pasting
    };
    EXPECT_FALSE(box.EditCommand(TEditCommand::ecPaste));
    EXPECT_TRUE(box.EditCommand(TEditCommand::ecCopy));
    EXPECT_TRUE(box.EditCommand(TEditCommand::ecNone));  // nothing to filter
    EXPECT_THAT(seen, ElementsAre(char32_t{22}, char32_t{3}));
}

TEST_F(SharedRulesTest, TheComboBoxContextMenuIsTheHandlersOrTheBoxsOwn) {
    TComboBox box(form, "C", &form);
    TPopupMenu menu(form, "M");
    // The menu needs a visible item that is no separator, since a popup with nothing to show does
    // not open and no request would reach the peer.
    TMenuItem item(form, "I", &menu.Items());
    item.SetCaption("x");
    RequestPeer popup(menu);

    box.UserAskedContextMenu({1, 2}, {100, 200});  // no menu of its own: nothing
    EXPECT_THAT(popup.requests, IsEmpty());

    box.SetPopupMenu(&menu);
    // The menu opens at the second point, (100, 200); the first one is what OnContextPopup is
    // handed.
    box.UserAskedContextMenu({1, 2}, {100, 200});
    EXPECT_THAT(popup.requests, ElementsAre("Popup"));
    EXPECT_EQ(menu.PopupPoint().X, 100);
    EXPECT_EQ(menu.PopupPoint().Y, 200);

    TPoint asked;
    // Setting handled keeps the box's own menu shut: the request count stays at 1 from the earlier
    // call, although the menu is still assigned.
    box.OnContextPopup = [&](TObject*, TPoint mousePos, bool& handled) {
        asked = mousePos;
        handled = true;
    };
    box.UserAskedContextMenu({-1, -1}, {100, 200});  // from the keyboard, taken
    EXPECT_EQ(popup.requests.size(), 1u);
    EXPECT_EQ(asked.X, -1);
}

TEST_F(SharedRulesTest, APopupWithNoVisibleItemDoesNotOpen) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> items;  // caption, visible
        bool opens;
    };
    const Case cases[] = {
        {"no items", {}, false},
        {"only separators", {{"-", true}, {"-", true}}, false},
        {"only hidden items", {{"a", false}, {"-", true}}, false},
        {"one visible item", {{"a", false}, {"b", true}}, true},
    };
    for (const Case& c : cases) {
        TPopupMenu menu(form, "M");
        // Held by pointer so that each item keeps its address while the vector grows. Declared
        // after the menu, the items are destroyed before it.
        std::vector<std::unique_ptr<TMenuItem>> items;
        for (const auto& [caption, visible] : c.items) {
            items.push_back(std::make_unique<TMenuItem>(form, caption, &menu.Items()));
            // A caption of "-" makes a separator, which is why the visible "-" in the third case
            // does not make up for the hidden "a".
            items.back()->SetCaption(caption);
            items.back()->SetVisible(visible);
        }
        // A new peer for each case starts with no requests, so the expected count is 1 or 0
        // whatever the cases before it did.
        RequestPeer peer(menu);
        menu.Popup({5, 5});
        EXPECT_EQ(peer.requests.size(), c.opens ? 1u : 0u) << c.name;
    }
}

TEST_F(SharedRulesTest, ReplacingItemsIsAChangeEvenWithTheSameCount) {
    TComboBox box(form, "C", &form);
    test::FakePeer peer(box);
    box.SetItems({"分钟", "小时"});
    const unsigned long first = box.ItemsRevision();
    box.SetItems({"minutes", "hours"});
    EXPECT_NE(box.ItemsRevision(), first);
    box.SetItemIndex(1);  // a pick by code keeps the list
    // Read after the pick, so the comparison below concerns the last SetItems() alone.
    const unsigned long second = box.ItemsRevision();
    box.SetItems({"minutes", "hours"});  // the same texts again still count
    EXPECT_NE(box.ItemsRevision(), second);
    // Three SetItems() calls give three notices; a pick that announced the list as well would make
    // four.
    EXPECT_EQ(std::count(peer.changed.begin(), peer.changed.end(), "Items"), 3);
}

TEST_F(SharedRulesTest, TheFormAnnouncesEachChangeOfTheTabSequence) {
    TPanel panel(form, "P", &form);
    TRadioButton a(form, "A", &panel), b(form, "B", &panel);
    TButton button(form, "Btn", &form);
    TLabel label(form, "L", &form);
    test::FakePeer peer(form);
    // Counts and then clears, so each call answers just for the steps since the previous one.
    auto announced = [&] {
        const auto n = std::count(peer.changed.begin(), peer.changed.end(), "TabSequence");
        peer.changed.clear();
        return n;
    };

    b.SetChecked(true);  // the group's stop moves to B
    EXPECT_EQ(announced(), 1);
    b.SetChecked(false);  // back to the first radio
    EXPECT_EQ(announced(), 1);
    b.SetChecked(false);  // no change
    EXPECT_EQ(announced(), 0);
    // The stop was already back at A, yet checking A is announced, so a notice does not prove that
    // the stop has moved.
    a.Click();
    EXPECT_EQ(announced(), 1);
    button.SetVisible(false);
    EXPECT_EQ(announced(), 1);
    button.SetTabStop(false);
    EXPECT_EQ(announced(), 1);
    panel.SetTabOrder(3);
    EXPECT_EQ(announced(), 1);
    // Nothing the sequence depends on.
    label.SetVisible(false);
    button.SetCaption("x");
    form.Show();
    EXPECT_EQ(announced(), 0);
}

// Makes a peer of each kind it knows, recording which.
class KindRecorder : public PeerFactory<ComponentPeer, int> {
public:
    std::vector<std::string> made;
    using PeerFactory::MakeComponentPeer;
    using PeerFactory::MakeControlPeer;

private:
    // The Make overloads all end here, so the list shows, in order, which overload the factory
    // chose for each component.
    std::unique_ptr<ComponentPeer> Record(const char* kind) {
        made.emplace_back(kind);
        return std::make_unique<RequestPeerStub>();
    }
    struct RequestPeerStub : ComponentPeer {
        void Changed(Property) override {}
    };
    // The int is the factory's second template argument, passed along with each control. The tests
    // give 0 and the overloads ignore it.
    std::unique_ptr<ComponentPeer> Make(TPanel&, int) override { return Record("panel"); }
    std::unique_ptr<ComponentPeer> Make(TLabel&, int) override { return Record("label"); }
    std::unique_ptr<ComponentPeer> Make(TBevel&, int) override { return Record("bevel"); }
    std::unique_ptr<ComponentPeer> Make(TImage&, int) override { return Record("image"); }
    std::unique_ptr<ComponentPeer> Make(TButton&, int) override { return Record("button"); }
    std::unique_ptr<ComponentPeer> Make(TRadioButton&, int) override { return Record("radio"); }
    std::unique_ptr<ComponentPeer> Make(TCheckBox&, int) override { return Record("check"); }
    std::unique_ptr<ComponentPeer> Make(TComboBox&, int) override { return Record("combo"); }
    std::unique_ptr<ComponentPeer> Make(TDateTimePicker&, int) override { return Record("date"); }
    std::unique_ptr<ComponentPeer> Make(TStatusBar&, int) override { return Record("status"); }
    // From here on the kinds are not controls: their overloads take no second argument and are
    // reached through MakeComponentPeer().
    std::unique_ptr<ComponentPeer> Make(TTimer&) override { return Record("timer"); }
    std::unique_ptr<ComponentPeer> Make(TTrayIcon&) override { return Record("tray"); }
    std::unique_ptr<ComponentPeer> Make(TPopupMenu&) override { return Record("popup"); }
};

// Kinds the platforms know nothing of.
class TGauge : public TWinControl {
public:
    using TWinControl::TWinControl;
};
// Derived from TComponent directly and so no control: it tests the refusal in MakeComponentPeer(),
// while TGauge tests the one in MakeControlPeer().
class TDataSource : public TComponent {
public:
    using TComponent::TComponent;
};

TEST_F(SharedRulesTest, APeerFactoryShowsEveryKnownKindAndRefusesAnUnknownOne) {
    KindRecorder factory;
    TPanel panel(form, "P", &form);
    TComboBox box(form, "C", &panel);
    TCheckBox check(form, "K", &panel);
    TTimer timer(form, "T");
    TMainMenu mainMenu(form, "MM");
    TMenuItem item(form, "I", &mainMenu.Items());
    TPopupMenu popup(form, "PM");
    // Controls() yields just the panel, the form's only direct child. The box and the check box
    // sit on the panel and are asked for one by one below; otherwise "combo" and "check" would be
    // recorded twice.
    for (TControl* control : form.Controls()) EXPECT_TRUE(factory.MakeControlPeer(*control, 0));
    EXPECT_TRUE(factory.MakeControlPeer(box, 0));
    EXPECT_TRUE(factory.MakeControlPeer(check, 0));
    // Goes through the controls again too, but they add no second entry: only the timer and the
    // popup menu are recorded by this loop.
    for (TComponent* component : form.Components()) factory.MakeComponentPeer(*component);
    // The controls, the menu bar and its items are shown elsewhere.
    EXPECT_THAT(factory.made, ElementsAre("panel", "combo", "check", "timer", "popup"));

    TGauge gauge(form, "Gauge1", &panel);
    EXPECT_THROW(factory.MakeControlPeer(gauge, 0), EComponentError);
    // Created after the loop over Components(), which would otherwise reach it and throw there.
    TDataSource source(form, "DataSource1");
    // Caught by hand because the message is checked too: it must name the component, so that
    // whoever reads the error can tell which one has no peer.
    try {
        factory.MakeComponentPeer(source);
        ADD_FAILURE() << "an unknown component was skipped";
    } catch (const EComponentError& error) {
        EXPECT_EQ(error.Message(), "No peer for the component DataSource1");
    }
}

}  // namespace
}  // namespace dormivo::gui
