/*
 * Finds a control's choice by comparing its address with those of the three controls each choice
 * refers to.
 */
#include "storage/choices.h"

namespace dormivo {

const Choice* ChoiceShownBy(Choices choices, const void* place) {
    for (const Choice& choice : choices) {
        if (place == &choice.radio || place == &choice.mainItem || place == &choice.trayItem)
            return &choice;
    }
    return nullptr;
}

}  // namespace dormivo
