/*
 * Places controls in a grid and widens a window whose texts outgrow its design. The constructor
 * records the designed bounds; each Fit measures the controls, has PlaceRows work out lefts,
 * widths and the client width, and only then moves anything. Places are derived from the recorded
 * design and not from the last result, so repeated fits do not add up and shorter texts let the
 * window shrink back to its designed width.
 */
#include "platform/gui/text_fit_layout.h"

#include <algorithm>

#include "platform/gui/forms.h"

namespace dormivo::gui {

TTextBlock PlaceInGrid(const std::vector<TControl*>& controls, const TGrid& grid) {
    TTextBlock block;
    block.AlignedColumns = grid.Columns;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        // With 3 columns, index 5 lands in row 1, column 2. Columns must be at least 1, since it
        // divides here.
        const int row = static_cast<int>(index) / grid.Columns;
        const int column = static_cast<int>(index) % grid.Columns;
        controls[index]->SetBounds(grid.Left + column * grid.ColumnPitch,
                                   grid.Top + row * grid.RowPitch, grid.CellWidth, grid.CellHeight);
        // Column 0 comes first in each row, so back() below always has a row to add to.
        if (column == 0) block.Rows.emplace_back();
        block.Rows.back().Controls.push_back(controls[index]);
    }
    return block;
}

int GridBottom(int count, const TGrid& grid) {
    if (count <= 0) return grid.Top;
    // Rounds up, so a part-filled row counts: 7 controls in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + grid.Columns - 1) / grid.Columns;
    // The last row adds its cell height only, not the space that RowPitch leaves below a cell.
    return grid.Top + (rows - 1) * grid.RowPitch + grid.CellHeight;
}

TTextFitLayout::TTextFitLayout(TForm& form, std::vector<TTextBlock> blocks,
                               std::vector<TControl*> fullWidth)
    : form_(form),
      blocks_(std::move(blocks)),
      fullWidth_(std::move(fullWidth)),
      designWidth_(form.ClientWidth()) {
    // Each control in a block or in fullWidth_ gets an entry here; the at() calls on design_
    // further down rely on it.
    for (const TTextBlock& block : blocks_)
        for (const TTextRow& row : block.Rows)
            for (const TControl* control : row.Controls) design_[control] = control->Bounds();
    for (const TControl* control : fullWidth_) design_[control] = control->Bounds();
}

int TTextFitLayout::ParentOffset(const TControl& control) const {
    int offset = 0;
    for (const TControl* parent = control.Parent(); parent && parent != &form_;
         parent = parent->Parent()) {
        // A parent that is itself laid out counts with its designed left, as its present bounds
        // may come from an earlier pass.
        const auto found = design_.find(parent);
        offset += found != design_.end() ? found->second.Left : parent->Bounds().Left;
    }
    return offset;
}

int TTextFitLayout::PlaceRows(std::map<TControl*, Placed>& placed) const {
    // A control never gets narrower than designed, however short its text.
    const auto width = [&](TControl* control) {
        return std::max(design_.at(control).Width, needed_.at(control).Width);
    };
    const auto right = [&](const TControl* control) {
        const TBounds& b = design_.at(control);
        return b.Left + b.Width;
    };
    // The designed space between a row's control and the one before it.
    const auto gap = [&](const TTextRow& row, std::size_t index) {
        return design_.at(row.Controls[index]).Left - right(row.Controls[index - 1]);
    };

    int clientWidth = designWidth_;
    for (const TTextBlock& block : blocks_) {
        // Rows kept at the right edge are left out here: their place depends on the final client
        // width, which is known only after all blocks and full-width controls.
        std::size_t columns = 0;
        for (const TTextRow& row : block.Rows)
            if (!row.FromRight) columns = std::max(columns, row.Controls.size());
        std::vector<int> rowRight(block.Rows.size(), 0);
        for (std::size_t column = 0; column < columns; ++column) {
            std::vector<int> lefts(block.Rows.size(), 0);
            int lineUp = 0;
            // Two passes for each column: the first finds where each row's control would start and
            // the rightmost of these starts, the second places them. With labels grown to 80 and
            // 110 from left 0 and a gap of 10, the boxes would start at 90 and 120; in an aligned
            // column both start at 120.
            for (std::size_t r = 0; r < block.Rows.size(); ++r) {
                const TTextRow& row = block.Rows[r];
                if (row.FromRight || column >= row.Controls.size()) continue;
                lefts[r] =
                    column == 0 ? design_.at(row.Controls[0]).Left : rowRight[r] + gap(row, column);
                lineUp = std::max(lineUp, lefts[r]);
            }
            for (std::size_t r = 0; r < block.Rows.size(); ++r) {
                const TTextRow& row = block.Rows[r];
                if (row.FromRight || column >= row.Controls.size()) continue;
                TControl* control = row.Controls[column];
                const int left =
                    static_cast<int>(column) < block.AlignedColumns ? lineUp : lefts[r];
                placed[control] = {left, width(control)};
                // The next column starts from this edge, so growth pushes along everything that
                // follows in the row.
                rowRight[r] = left + placed[control].Width;
            }
        }
        for (std::size_t r = 0; r < block.Rows.size(); ++r) {
            const TTextRow& row = block.Rows[r];
            if (row.Controls.empty()) continue;
            const int offset = ParentOffset(*row.Controls.front());
            const int designMargin = designWidth_ - offset - right(row.Controls.back());
            if (!row.FromRight) {
                // A row that grows may use up its designed margin down to kEdgeMargin before the
                // window widens. In a window 400 wide, a row designed to end at 350 and grown to
                // 390 needs 390 + 20 = 410.
                clientWidth = std::max(clientWidth,
                                       offset + rowRight[r] + std::min(designMargin, kEdgeMargin));
                continue;
            }
            int span = width(row.Controls.front());
            for (std::size_t index = 1; index < row.Controls.size(); ++index)
                span += gap(row, index) + width(row.Controls[index]);
            // A right-kept row grows leftwards, so here the left margin may shrink to kEdgeMargin
            // while the right one stays as designed.
            const int leadingMargin = std::min(design_.at(row.Controls.front()).Left, kEdgeMargin);
            clientWidth = std::max(clientWidth, offset + leadingMargin + span + designMargin);
        }
    }

    // A control across the window (a status line) widens it for its text.
    for (const TControl* control : fullWidth_) {
        const TBounds& designed = design_.at(control);
        if (needed_.at(control).Width > designed.Width)
            clientWidth = std::max(clientWidth, designed.Left + needed_.at(control).Width);
    }

    // Rows kept at the right edge, now that the window's width is known.
    for (const TTextBlock& block : blocks_) {
        for (const TTextRow& row : block.Rows) {
            if (!row.FromRight || row.Controls.empty()) continue;
            // The last control's right edge moves by as much as the window widens: 390 in a 400
            // wide design becomes 420 at 430. A control grown to 100 then starts at 320, and the
            // one before it ends a designed gap further left.
            int edge = right(row.Controls.back()) + clientWidth - designWidth_;
            for (std::size_t index = row.Controls.size(); index-- > 0;) {
                TControl* control = row.Controls[index];
                placed[control] = {edge - width(control), width(control)};
                if (index > 0) edge = placed[control].Left - gap(row, index);
            }
        }
    }
    return clientWidth;
}

void TTextFitLayout::Fit() {
    // A window that changes its width may be shown at other dots per inch
    // (to fit its screen), where texts measure a little differently: it is
    // measured again until its width holds.
    for (int pass = 0; pass < 3; ++pass)
        if (!FitOnce()) return;
}

bool TTextFitLayout::FitOnce() {
    // Measured afresh on each pass, for the full-width controls too, before PlaceRows looks them
    // up.
    needed_.clear();
    for (const auto& [control, designed] : design_) needed_[control] = control->NeededExtent();
    std::map<TControl*, Placed> placed;
    const int clientWidth = PlaceRows(placed);
    for (const auto& [control, place] : placed) {
        const TBounds& designed = design_.at(control);
        const int height = std::max(designed.Height, needed_.at(control).Height);
        control->SetBounds(place.Left, designed.Top, place.Width, height);
    }
    // Never negative, because PlaceRows starts from designWidth_ and only raises it.
    const int wider = clientWidth - designWidth_;
    for (TControl* control : fullWidth_) {
        const TBounds& designed = design_.at(control);
        control->SetBounds(designed.Left, designed.Top, designed.Width + wider, designed.Height);
    }
    // Compared with the form's present width, not the designed one: an unchanged width ends the
    // loop in Fit.
    if (form_.ClientWidth() == clientWidth) return false;
    form_.SetClientSize(clientWidth, form_.ClientHeight());
    return true;
}

}  // namespace dormivo::gui
