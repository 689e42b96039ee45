/*
 * Translates key chords into edit commands, and edit commands into the control characters that
 * stand for them. The second step sees only the command, so different chords for one command end
 * in the same character.
 */
#include "platform/gui/edit_commands.h"

namespace dormivo::gui {

TEditCommand EditCommandOfChord(int key, TShiftState shift) {
    // The whole shift state must match, so Ctrl+Shift+C is no command. Letters are expected as
    // capitals.
    if (shift == ssCtrl) {
        switch (key) {
            case 'X':
                return TEditCommand::ecCut;
            case 'C':
            case vkInsert:
                return TEditCommand::ecCopy;
            case 'V':
                return TEditCommand::ecPaste;
            case 'Z':
                return TEditCommand::ecUndo;
            case 'A':
                return TEditCommand::ecSelectAll;
            default:
                return TEditCommand::ecNone;
        }
    }
    if (shift == ssShift && key == vkDelete) return TEditCommand::ecCut;
    if (shift == ssShift && key == vkInsert) return TEditCommand::ecPaste;
    return TEditCommand::ecNone;
}

char32_t EditCommandCharacter(TEditCommand command) {
    // Each value is the letter's place in the alphabet: C is 3, and Ctrl+Insert also gives 3
    // through ecCopy.
    switch (command) {
        case TEditCommand::ecCut:
            return 24;  // Ctrl+X
        case TEditCommand::ecCopy:
            return 3;  // Ctrl+C
        case TEditCommand::ecPaste:
            return 22;  // Ctrl+V
        case TEditCommand::ecUndo:
            return 26;  // Ctrl+Z
        case TEditCommand::ecSelectAll:
            return 1;  // Ctrl+A
        case TEditCommand::ecNone:
            break;
    }
    return 0;
}

}  // namespace dormivo::gui
