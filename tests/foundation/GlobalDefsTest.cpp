/*
 * Pins the mappings and integer values that the rest of the program shares: which view a
 * sub-project opens in, how stored line styles and recolour choices are read, and the code each
 * event reports. The integers are written out as literals, so renumbering an enum fails here
 * instead of silently changing what stored data means. The event tests also check that a receiver
 * can get back the concrete type with the sender's own payload.
 */
#include <gtest/gtest.h>

#include "foundation/CanvasEnums.h"
#include "foundation/ModuleViews.h"
#include "foundation/Theme.h"
#include "foundation/events/CanvasSizeChangedEvent.h"
#include "foundation/events/ImageEditedEvent.h"
#include "foundation/events/ImageImportedEvent.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "foundation/events/NavPanelResizedEvent.h"
#include "foundation/events/ProjectLoadedEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "foundation/events/ThemeLoadedEvent.h"

namespace {

using namespace GlobalDefs;

TEST(GlobalDefs, SubProjectKindsShowInTheirViews) {
  EXPECT_EQ(ModuleViewFor(EnumSubProjects::Album), EnumModuleView::AlbumDesigner);
  EXPECT_EQ(ModuleViewFor(EnumSubProjects::Collage), EnumModuleView::Collage);
  EXPECT_EQ(ModuleViewFor(EnumSubProjects::Branding), EnumModuleView::Branding);
  EXPECT_EQ(ModuleViewFor(EnumSubProjects::CanvasPrint), EnumModuleView::Gallery);
  // A stored integer without a kind of its own falls back to the album view instead of failing.
  EXPECT_EQ(ModuleViewFor(static_cast<EnumSubProjects>(5)), EnumModuleView::AlbumDesigner);
}

// Only 1 means columns; every other integer tried, negative ones included, counts as rows.
TEST(GlobalDefs, StoredLineStyleOtherThanOneLaysOutRows) {
  for (int stored : {0, 2, -1, 7})
    EXPECT_FALSE(LaysOutInColumns(static_cast<EnumLineStyles>(stored))) << stored;
  EXPECT_TRUE(LaysOutInColumns(static_cast<EnumLineStyles>(1)));
}

// The first argument is the zone's setting, the second the frame's. None in the frame passes the
// zone's choice through, whereas OriginalColor is a real choice that switches the zone's sepia
// off.
TEST(GlobalDefs, FrameRecolourOverridesItsZone) {
  EXPECT_EQ(EffectiveRecolor(EnumRecolorType::Sepia15, EnumRecolorType::OriginalColor),
            EnumRecolorType::OriginalColor);
  EXPECT_FALSE(
      RecolorsPixels(EffectiveRecolor(EnumRecolorType::Sepia15, EnumRecolorType::OriginalColor)));
  EXPECT_EQ(EffectiveRecolor(EnumRecolorType::Sepia15, EnumRecolorType::None),
            EnumRecolorType::Sepia15);
  EXPECT_EQ(EffectiveRecolor(EnumRecolorType::Sepia15, EnumRecolorType::Greyscale2),
            EnumRecolorType::Greyscale2);
  EXPECT_FALSE(RecolorsPixels(EffectiveRecolor(EnumRecolorType::None, EnumRecolorType::None)));
}

TEST(GlobalDefs, StoredValuesNeverChange) {
  // These integers are in users' database files.
  EXPECT_EQ(int(EnumSubProjects::CanvasPrint), 6);
  EXPECT_EQ(int(EnumAspectRatio::ImageRatio), 2);
  EXPECT_EQ(int(EnumRecolorType::OriginalColor), 8);
  EXPECT_EQ(Theme::NavMainBg.Value(), 0x272C33u);
  // The value has no top byte, so its transparency is 0 and the colour is opaque.
  EXPECT_EQ(Theme::NavMainBg.Transparency(), 0);
}

TEST(TypedEvents, EachReportsItsIntegerCodeWhateverItsPayload) {
  // The payload must not influence the code: both canvas events report 9 although their views
  // differ, and a null project is accepted.
  const std::pair<EventObjectPtr, int> cases[] = {
      {std::make_shared<ImageImportedEvent>(std::make_shared<Guid>()), 1},
      {std::make_shared<ThemeLoadedEvent>(), 2},
      {std::make_shared<ModuleIsolateEvent>(EnumModuleView::Gallery), 3},
      {std::make_shared<ProjectLoadedEvent>(nullptr), 4},
      {std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::Branding), 6},
      {std::make_shared<NavPanelResizedEvent>(250), 8},
      {std::make_shared<CanvasSizeChangedEvent>(EnumModuleView::Collage), 9},
      {std::make_shared<CanvasSizeChangedEvent>(EnumModuleView::AlbumDesigner), 9},
      {std::make_shared<ImageEditedEvent>("/photos/a.jpg"), 10},
  };
  for (const auto& [event, code] : cases) {
    EXPECT_TRUE(event->EventType.IsCode()) << code;
    EXPECT_EQ(event->EventType, EventTypeValue(code));
    // An event type is either a code or a text, and the two never match: code 1 is not equal to
    // the text "1".
    EXPECT_FALSE(event->EventType == EventTypeValue(std::to_string(code)));
  }
  EXPECT_TRUE(ThemeLoadedEvent().EventType == EventCode::ThemeLoaded);
  EXPECT_FALSE(EventObject("Undo").EventType == EventCode::ThemeLoaded);
}

TEST(TypedEvents, PayloadIsSharedWithTheSender) {
  auto id = std::make_shared<Guid>();
  EventObjectPtr event = std::make_shared<ImageImportedEvent>(id);
  auto typed = EventObject::As<ImageImportedEvent>(event);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->ImageId, id);
  // Asking for the wrong event type yields null, so a handler can test the result instead of
  // catching an exception.
  EXPECT_FALSE(EventObject::As<ThemeLoadedEvent>(event));
}

}  // namespace
