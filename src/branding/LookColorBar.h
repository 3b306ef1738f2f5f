#pragma once
// The colour-bar tool of the branding and collage views. A look whose bar colour was never
// painted gains an opaque bar and shows it; any other look shows or hides its bar. The
// caller takes the undo snapshot first.

#include "pages/StampraLook.h"

void ToggleLookColorBar(StampraLook& look);
