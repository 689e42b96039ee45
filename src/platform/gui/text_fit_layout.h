// A window laid out from its texts. The design places every control for the
// built-in texts; where a text needs more room than its control has there,
// the control grows, what follows it in its row moves along, and the window
// widens as far as its widest row needs. Where every text fits, the design
// stays exactly as it is. Both peers measure (ComponentPeer::NeededExtent);
// the rule is this one.
#pragma once

#include <map>
#include <vector>

#include "platform/gui/component.h"

namespace dormivo::gui {

class TForm;

// Controls of one parent side by side, left to right as designed.
struct TTextRow {
    std::vector<TControl*> Controls;
    // Kept at its distance from the window's right edge (a dialog's Close
    // button): it grows to the left.
    bool FromRight = false;
};

// Rows laid out together: the first AlignedColumns controls of each row
// keep their left edges in line across the rows (labels before boxes, a
// grid's columns).
struct TTextBlock {
    std::vector<TTextRow> Rows;
    int AlignedColumns = 0;
};

// Cells of equal size, filled row by row.
struct TGrid {
    int Columns = 1;
    int Left = 0;
    int Top = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int ColumnPitch = 0;
    int RowPitch = 0;
};

// Places the controls in the grid's cells, row by row, and returns them as
// a block whose columns line up.
TTextBlock PlaceInGrid(const std::vector<TControl*>& controls, const TGrid& grid);
// The bottom edge of a grid holding count controls (its top when empty).
int GridBottom(int count, const TGrid& grid);

class TTextFitLayout {
public:
    // Takes the design as it stands now: the form's client width and each
    // listed control's bounds. FullWidth controls span the window and
    // follow its width; one whose text needs more widens the window. The form and the controls must
    // outlive this.
    TTextFitLayout(TForm& form, std::vector<TTextBlock> blocks, std::vector<TControl*> fullWidth);

    // Lays the window out for the texts its controls show now.
    void Fit();

    // The most a row's margin at the window's edge keeps when it grows.
    static constexpr int kEdgeMargin = 20;

private:
    struct Placed {
        int Left;
        int Width;
    };
    // Each control's horizontal place for the texts it shows; the window's
    // client width those need.
    int PlaceRows(std::map<TControl*, Placed>& placed) const;
    // One measure and placing; true when the window's width changed.
    bool FitOnce();
    // Distance of a control's parent from the client area's left edge.
    int ParentOffset(const TControl& control) const;

    TForm& form_;
    std::vector<TTextBlock> blocks_;
    std::vector<TControl*> fullWidth_;
    std::map<const TControl*, TBounds> design_;
    // What each control's texts need, measured once per Fit.
    std::map<const TControl*, TExtent> needed_;
    int designWidth_;
};

}  // namespace dormivo::gui
