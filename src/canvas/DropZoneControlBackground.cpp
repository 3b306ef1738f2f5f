// The zone control's background drop-down: the zone's or the look's background rows and
// the edits they make.

#include "canvas/DropZoneControl.h"

void DropZoneControl::BackColorButton(MiniMenuButton&) {}
void DropZoneControl::BackColorChanged(FlatUIObject&, plat::Color) {}
void DropZoneControl::BackHSpacingChanged(BackgroundMenuItem&, double) {}
void DropZoneControl::BackSpacingChanged(StampraBGMenuItem&, double) {}
void DropZoneControl::BackVSpacingChanged(BackgroundMenuItem&, double) {}
void DropZoneControl::ExtensionDirectionChanged(StampraExtensionMenuItem&, StampraLook::Extension) {
}
void DropZoneControl::ExtensionSizeChanged(StampraExtensionMenuItem&, double) {}
