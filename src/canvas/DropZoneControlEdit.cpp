// The zone control's edit drop-down: layout and style rows and the edits they make.

#include "canvas/DropZoneControl.h"

void DropZoneControl::Edit(MiniMenuButton&) {}
void DropZoneControl::LineCountChanged(LineCountMenuItem&, int) {}
void DropZoneControl::LineCountLockChanged(LineCountMenuItem&, bool) {}
void DropZoneControl::LineTypeChanged(LineTypeMenuItem&, const std::string&) {}
void DropZoneControl::ShadowBlurChanged(ShadowMenuItem&, double) {}
void DropZoneControl::ShadowColorChanged(ShadowMenuItem&, plat::Color) {}
void DropZoneControl::ShadowDirectionChanged(ShadowMenuItem&, double) {}
void DropZoneControl::ShadowDistanceChanged(ShadowMenuItem&, double) {}
void DropZoneControl::ShadowOpacityChanged(ShadowMenuItem&, double) {}
void DropZoneControl::SpacingChanged(SpacingMenuItem&, double) {}
void DropZoneControl::StrokeColorChanged(StrokeMenuItem&, plat::Color) {}
void DropZoneControl::StrokeWeightChanged(StrokeMenuItem&, double) {}
