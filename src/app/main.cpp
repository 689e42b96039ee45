// Placeholder entry until the window arrives: says what this build holds.
#include <cstdio>

int main() {
    std::puts(
        "Dormivo: this build holds the scheduling core, the power actions and their tests.\n"
        "The main window and the tray icon are not part of it yet.");
    return 0;
}
