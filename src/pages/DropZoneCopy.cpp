// Copies of a drop zone for a working copy of its page. The layout picker copies every zone
// and frame of a page for each preview it shows, so these copy the stored fields directly
// instead of reading and writing each one through the registry, and leave everything that
// is not stored (pixel rectangle, caches, drag-time values, canvas) at a new zone's defaults.

#include "pages/DropZone.h"

DropZonePtr DropZone::CopySettings() const {
  // Made as every zone is, so the copy listens for redraws like any other.
  auto copy = PersistentObject::New<DropZone>(Id);
  copy->PageId = PageId;
  copy->Index = Index;
  copy->LeftPercent = LeftPercent;
  copy->TopPercent = TopPercent;
  copy->WidthPercent = WidthPercent;
  copy->HeightPercent = HeightPercent;
  copy->SetLoadedOpacity(LoadedOpacity());
  copy->AspectRatio = AspectRatio;
  copy->DynamicLineCount = DynamicLineCount;
  copy->LineCount = LineCount;
  copy->LineStyle = LineStyle;
  copy->Fill = Fill;
  copy->OuterBufferHorizontal = OuterBufferHorizontal;
  copy->OuterBufferVertical = OuterBufferVertical;
  copy->ImageSpacing = ImageSpacing;
  copy->KeylineColor = KeylineColor;
  copy->KeylineThickness = KeylineThickness;
  copy->DropShadowColor = DropShadowColor;
  copy->DropShadowDistance = DropShadowDistance;
  copy->DropShadowAmount = DropShadowAmount;
  copy->DropShadowDirection = DropShadowDirection;
  copy->DropShadowBlur = DropShadowBlur;
  copy->BackgroundColor = BackgroundColor;
  copy->RecolorType = RecolorType;
  // The line sizes go through their stored form, which keeps both lists one length and no
  // count below 0, as a zone read back from its row has them.
  copy->SetRowSizeString(RowSizeString());
  return copy;
}

DropZonePtr DropZone::CopyWithFrames() const {
  DropZonePtr copy = CopySettings();
  copy->ImageFrames.reserve(ImageFrames.size());
  for (const ImageFramePtr& frame : ImageFrames)
    if (frame) copy->ImageFrames.push_back(frame->CopyFor(copy));
  return copy;
}
