#pragma once
// The line a look gains from the text tools of the branding and collage views: black Arial,
// anchored to the image area's top-left corner at a fifth of the way across and down, a
// tenth of the image high, appended after the look's other lines (so it is drawn on top).
// The caller takes the undo snapshot first.

#include <string>

#include "pages/StampraLook.h"

// The wording of a line made with the plain text tool.
inline constexpr const char* kNewLookTextWording = "Text";

void AddNewLookText(StampraLook& look, const std::string& wording);
