// Built when neither Qt nor Windows is available (DORMIVO_WITH_QT=OFF on
// Linux, used for quick test builds): there is no window to show.
#include <cstdio>

int main() {
    std::fputs(
        "This build of Dormivo has no window toolkit. Configure with -DDORMIVO_WITH_QT=ON "
        "(the default on Linux) to build the program.\n",
        stderr);
    return 1;
}
