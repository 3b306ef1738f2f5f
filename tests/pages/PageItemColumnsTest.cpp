// The rows a page, a text and an image frame write: every column carries the object's value.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/ImageFrame.h"
#include "pages/PageClasses.h"
#include "persistence/DatabaseRecord.h"

namespace {

// Collects what an object would write, without a database. The values are copied into a map
// because the record ends with this function, and so that tests can look columns up by name.
std::map<std::string, SqlValue> rowOf(const PersistentObject& object) {
  DatabaseRecord row;
  object.ToRecord(row);
  return {row.Values().begin(), row.Values().end()};
}

// Reads the stored text back into a colour, so the tests do not depend on how the text is written.
// A missing column or unreadable text is recorded as a failure and the function still returns a
// colour, so the caller's other checks run too.
plat::Color colourIn(const std::map<std::string, SqlValue>& row, const std::string& column) {
  plat::Color read;
  EXPECT_TRUE(row.count(column)) << column;
  // Without this guard at() would throw on a missing column and end the test early.
  if (row.count(column)) {
    EXPECT_TRUE(plat::Color::FromText(row.at(column).AsText(), read)) << column;
  }
  return read;
}

TEST(PageItemColumnsTest, APageRowCarriesItsKindAndBackground) {
  // Each test registers the classes itself, so it can also be run alone.
  PageClasses::Register();
  CanvasContent page;
  page.Id = std::make_shared<Guid>();
  page.ProjectItemId = std::make_shared<Guid>();
  page.PageIndex = 4;
  page.PageType = "AlbumDouble";
  page.SetBackgroundColor(plat::Color(0x00102030u));
  auto row = rowOf(page);
  EXPECT_EQ("AlbumDouble", row.at("PageType").AsText());
  EXPECT_EQ(plat::Color(0x00102030u), colourIn(row, "BackgroundColor"));
  EXPECT_DOUBLE_EQ(4, row.at("PageIndex").AsDouble());
  // The test never sets a size; 100 by 100 is what a new page starts with.
  EXPECT_DOUBLE_EQ(100, row.at("Width").AsDouble());
  EXPECT_DOUBLE_EQ(100, row.at("Height").AsDouble());
  EXPECT_EQ(page.ProjectItemId->GuidString(), row.at("ProjectItem").AsText());
}

TEST(PageItemColumnsTest, ATextRowCarriesItsWordingStyleAndPlace) {
  PageClasses::Register();
  auto text = CanvasText::ForPage(std::make_shared<Guid>());
  text->Index = 2;
  // The line break is part of the wording and has to reach the column unchanged.
  text->Text = "Two\nlines";
  text->TextFont = "Serif";
  text->TextColor = plat::Color(0x00AA5500u);
  text->Bold = true;
  text->Rotation = -1.5;
  text->WidthPercent = 0.375;
  text->X = 0.25;
  text->Y = 0.75;
  auto row = rowOf(*text);
  // Flags are stored as numbers, 1 for true and 0 for false, so they fit in the same list as the
  // measures. Italic is left unset to show that false is written too, not left out.
  const std::pair<const char*, double> numbers[] = {
      {"ItemIndex", 2},        {"Bold", 1}, {"Italic", 0}, {"Rotation", -1.5},
      {"WidthPercent", 0.375}, {"X", 0.25}, {"Y", 0.75}};
  for (const auto& [column, want] : numbers) {
    ASSERT_TRUE(row.count(column)) << column;
    EXPECT_DOUBLE_EQ(want, row.at(column).AsDouble()) << column;
  }
  EXPECT_EQ("Two\nlines", row.at("Text").AsText());
  EXPECT_EQ("Serif", row.at("TextFont").AsText());
  EXPECT_EQ(plat::Color(0x00AA5500u), colourIn(row, "TextColor"));
  EXPECT_EQ(text->PageId->GuidString(), row.at("PageId").AsText());
}

TEST(PageItemColumnsTest, AFrameRowCarriesItsLook) {
  PageClasses::Register();
  auto frame = PersistentObject::New<ImageFrame>();
  frame->DropzoneId = std::make_shared<Guid>();
  frame->ImageId = std::make_shared<Guid>();
  frame->Index = 3;
  frame->CenterX = 0.25;
  frame->CenterY = 0.625;
  frame->Scale = 1.5;
  frame->Opacity = 0.5;
  frame->Tilt = -12;
  frame->FlipHorizontally = true;
  frame->RecolorType = 5;
  frame->LastAspectRatio = 1.5;
  auto row = rowOf(*frame);
  // Two columns are not named like their members: Index is written as FrameIndex and
  // FlipHorizontally as FlipHorizontal.
  const std::pair<const char*, double> numbers[] = {
      {"FrameIndex", 3},     {"CenterX", 0.25},  {"CenterY", 0.625},
      {"Scale", 1.5},        {"Opacity", 0.5},   {"Tilt", -12},
      {"FlipHorizontal", 1}, {"RecolorType", 5}, {"LastAspectRatio", 1.5}};
  for (const auto& [column, want] : numbers) {
    // ASSERT stops here with the column's name before at() could throw without one.
    ASSERT_TRUE(row.count(column)) << column;
    EXPECT_DOUBLE_EQ(want, row.at(column).AsDouble()) << column;
  }
  EXPECT_EQ(frame->DropzoneId->GuidString(), row.at("DropzoneId").AsText());
  EXPECT_EQ(frame->ImageId->GuidString(), row.at("ImageId").AsText());
}

}  // namespace
