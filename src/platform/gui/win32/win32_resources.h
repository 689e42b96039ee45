// Resource identifiers shared by the resource script and the peers. Plain
// macros, so the resource compiler reads this file as well.
#pragma once

// The program's icon (16, 32 and 48 pixels, 32 bits).
#define DORMIVO_IDI_PROGRAM 1
