// The standard editing commands of a text field, the key chords that give
// them, and how the field's key filter sees them: a command counts as the
// control character its Ctrl chord types, whichever way it came (the chord,
// Shift+Insert, the platform's own clipboard message), so a filter that drops
// that character stops the command too.
#pragma once

namespace dormivo::gui {

enum class TEditCommand { ecNone, ecCut, ecCopy, ecPaste, ecUndo, ecSelectAll };

// Modifier keys held with a key.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;

// Key codes of the chords besides the letters, which are their capitals.
inline constexpr int vkInsert = 0x2D;
inline constexpr int vkDelete = 0x2E;

// Ctrl+X or Shift+Delete cut, Ctrl+C or Ctrl+Insert copy, Ctrl+V or
// Shift+Insert paste, Ctrl+Z undo, Ctrl+A select all; anything else is none.
TEditCommand EditCommandOfChord(int key, TShiftState shift);

// The character the command's Ctrl chord types (Ctrl+V types 22); 0 for none.
char32_t EditCommandCharacter(TEditCommand command);

}  // namespace dormivo::gui
