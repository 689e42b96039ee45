// A window laid out from its texts: the design where they fit, else each
// control grown, what follows it moved and the window widened as far as
// needed, from the design again at every fit.
#include "platform/gui/text_fit_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/std_ctrls.h"
#include "support/fake_dialogs.h"

namespace dormivo::gui {
namespace {

// A peer that "measures" what the test says each control needs.
class MeasuringPeer : public ComponentPeer {
public:
    MeasuringPeer(TControl& control, TExtent& needed) : control_(control), needed_(needed) {
        control.SetPeer(this);
    }
    ~MeasuringPeer() override { control_.SetPeer(nullptr); }
    TExtent NeededExtent() override { return needed_; }

private:
    TControl& control_;
    TExtent& needed_;
};

// A 200-wide window: a label column before two fields, a row of a box
// and its label, and a Close button kept at the right edge.
class TextFitLayoutTest : public ::testing::Test {
protected:
    TextFitLayoutTest() {
        form.SetClientSize(200, 120);
        panel.SetBounds(0, 0, 200, 100);
        first.SetBounds(10, 10, 40, 16);
        firstField.SetBounds(52, 8, 100, 21);
        second.SetBounds(10, 40, 40, 16);
        secondField.SetBounds(52, 38, 50, 21);
        secondUnit.SetBounds(106, 42, 20, 16);
        close.SetBounds(120, 70, 75, 25);
        bar.SetBounds(0, 100, 200, 20);
        for (TControl* control : Measured())
            peers.push_back(std::make_unique<MeasuringPeer>(*control, needed[control]));
    }
    std::vector<TControl*> Measured() {
        return {&first, &firstField, &second, &secondField, &secondUnit, &close};
    }
    TTextFitLayout Layout() {
        return TTextFitLayout(
            form,
            {{.Rows = {{{&first, &firstField}}, {{&second, &secondField, &secondUnit}}},
              .AlignedColumns = 2},
             {.Rows = {{.Controls = {&close}, .FromRight = true}}}},
            {&panel, &bar});
    }

    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    TPanel panel{form, "P", &form};
    TLabel first{form, "First", &panel};
    TComboBox firstField{form, "FirstField", &panel};
    TLabel second{form, "Second", &panel};
    TComboBox secondField{form, "SecondField", &panel};
    TLabel secondUnit{form, "SecondUnit", &panel};
    TButton close{form, "Close", &panel};
    TStatusBar bar{form, "Bar", &form};
    std::map<TControl*, TExtent> needed;
    std::vector<std::unique_ptr<MeasuringPeer>> peers;
};

TEST_F(TextFitLayoutTest, TextsThatFitKeepTheDesignExactly) {
    std::map<TControl*, TBounds> design;
    for (TControl* control : Measured()) {
        needed[control] = {control->Bounds().Width - 1, control->Bounds().Height};
        design[control] = control->Bounds();
    }
    TTextFitLayout layout = Layout();
    layout.Fit();
    for (TControl* control : Measured())
        EXPECT_EQ(control->Bounds(), design[control]) << control->Name();
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(bar.Bounds(), (TBounds{0, 100, 200, 20}));
}

TEST_F(TextFitLayoutTest, ALongerTextGrowsItsControlAndMovesWhatFollowsItAndItsColumn) {
    TTextFitLayout layout = Layout();
    struct Case {
        const char* what;
        TControl* grown;
        int width;
        // Expected lefts of the fields and of the unit, and the window's width.
        int fieldsLeft, unitLeft, clientWidth;
    } cases[] = {
        // 60 wide: the label column is 20 wider, so are both rows; the
        // first row then ends at 172 + its margin (48, kept to 20).
        {"a label", &second, 60, 72, 126, 200},
        {"a label past the edge", &first, 120, 132, 186, 252},
        // Only the second row's unit follows its box; the first field keeps its place.
        {"a box", &secondField, 90, 52, 146, 200},
        {"the row's last control", &secondUnit, 100, 52, 106, 226},
    };
    for (const Case& c : cases) {
        for (TControl* control : Measured()) needed[control] = {};
        needed[c.grown] = {c.width, 16};
        layout.Fit();
        EXPECT_EQ(c.grown->Bounds().Width, c.width) << c.what;
        EXPECT_EQ(firstField.Bounds().Left, c.fieldsLeft) << c.what;
        EXPECT_EQ(secondField.Bounds().Left, c.fieldsLeft) << c.what;
        EXPECT_EQ(secondUnit.Bounds().Left, c.unitLeft) << c.what;
        EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.what;
        // The panel and the bar span the window; the Close button keeps its
        // distance from the right edge.
        EXPECT_EQ(panel.Bounds().Width, c.clientWidth) << c.what;
        EXPECT_EQ(bar.Bounds().Width, c.clientWidth) << c.what;
        EXPECT_EQ(close.Bounds().Left + close.Bounds().Width, c.clientWidth - 5) << c.what;
        // Tops never move.
        EXPECT_EQ(secondUnit.Bounds().Top, 42) << c.what;
    }
}

TEST_F(TextFitLayoutTest, AButtonKeptAtTheRightGrowsLeftAndWidensTheWindowOnlyWhenItMust) {
    TTextFitLayout layout = Layout();
    needed[&close] = {150, 14};
    layout.Fit();
    EXPECT_EQ(close.Bounds(), (TBounds{45, 70, 150, 25}));
    EXPECT_EQ(form.ClientWidth(), 200);
    needed[&close] = {190, 14};
    layout.Fit();
    // 20 at its left (the most a grown row keeps), 190, 5 at its right.
    EXPECT_EQ(form.ClientWidth(), 215);
    EXPECT_EQ(close.Bounds(), (TBounds{20, 70, 190, 25}));
}

TEST_F(TextFitLayoutTest, AStatusLineAcrossTheWindowWidensItForItsText) {
    TExtent barNeeds{230, 14};
    MeasuringPeer barPeer(bar, barNeeds);
    TTextFitLayout layout = Layout();
    layout.Fit();
    EXPECT_EQ(form.ClientWidth(), 230);
    EXPECT_EQ(bar.Bounds(), (TBounds{0, 100, 230, 20}));
    EXPECT_EQ(panel.Bounds().Width, 230);
    barNeeds = {150, 14};
    layout.Fit();
    EXPECT_EQ(form.ClientWidth(), 200);
}

TEST_F(TextFitLayoutTest, ShorterTextsAgainBringTheDesignBack) {
    TTextFitLayout layout = Layout();
    needed[&first] = {90, 20};
    layout.Fit();
    EXPECT_EQ(first.Bounds(), (TBounds{10, 10, 90, 20}));
    needed[&first] = {};
    layout.Fit();
    EXPECT_EQ(first.Bounds(), (TBounds{10, 10, 40, 16}));
    EXPECT_EQ(firstField.Bounds(), (TBounds{52, 8, 100, 21}));
    EXPECT_EQ(form.ClientWidth(), 200);
}

TEST(TextFitGrid, ControlsFillTheGridRowByRowAndItsBottomFollowsTheirCount) {
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    std::vector<std::unique_ptr<TRadioButton>> radios;
    std::vector<TControl*> controls;
    for (int index = 0; index < 7; ++index) {
        radios.push_back(std::make_unique<TRadioButton>(form, "R" + std::to_string(index), &form));
        controls.push_back(radios.back().get());
    }
    const TGrid grid{.Columns = 2,
                     .Left = 34,
                     .Top = 18,
                     .CellWidth = 110,
                     .CellHeight = 20,
                     .ColumnPitch = 116,
                     .RowPitch = 36};
    const TTextBlock block = PlaceInGrid(controls, grid);
    ASSERT_EQ(block.Rows.size(), 4u);
    EXPECT_EQ(block.AlignedColumns, 2);
    EXPECT_EQ(block.Rows[3].Controls.size(), 1u);
    EXPECT_EQ(radios[5]->Bounds(), (TBounds{150, 90, 110, 20}));
    EXPECT_EQ(radios[6]->Bounds(), (TBounds{34, 126, 110, 20}));
    EXPECT_EQ(GridBottom(6, grid), 110);
    EXPECT_EQ(GridBottom(7, grid), 146);
    EXPECT_EQ(GridBottom(0, grid), 18);
}

}  // namespace
}  // namespace dormivo::gui
