/*
 * Checks how the custom size panel builds a print size from typed numbers, a unit and a
 * single-page choice, and when that size is passed back to the album's set-up panel. A panel test
 * opens the set-up panel through the fixture, shows the custom panel as its child, then types and
 * clicks on the fake window. Results are read from the panel's working copy, the set-up panel's
 * LabSize, the feedback label and the recorded message boxes. Edits reach the working copy first;
 * OK tests that copy and hands it over, while Cancel leaves LabSize as it was. SizeNumberText has
 * a test of its own that needs no panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "PGFormFixture.h"
#include "album/PGCustomPanel.h"
#include "album/SizeNumberText.h"
#include "foundation/Guid.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/FlatUISegmentedControl.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PGCustomPanelTest : public PGFormFixture {
 protected:
  // The set-up panel has to be open first, because Create takes mSetup and Show places the new
  // panel by mSetup's width and height. A null size selects the one-argument Create, which starts
  // a new size.
  std::shared_ptr<PGCustomPanel> OpenCustom(const PrintSizePtr& size = nullptr) {
    OpenSetupPanel();
    return Show(size ? PGCustomPanel::Create(mSetup, size, nullptr)
                     : PGCustomPanel::Create(mSetup));
  }
  // The unit is chosen in the open list of rows, as a user picks it.
  void ChooseUnit(PGCustomPanel& panel, const std::string& row) {
    const auto& units = panel.Units();
    Click(units);
    // The place of the text in List is used as the index into the popup rows, so the row counts
    // are compared before indexing. The rows are read after the first click, which opens the list.
    const auto at = std::find(units->List.begin(), units->List.end(), row);
    ASSERT_NE(at, units->List.end()) << row;
    ASSERT_EQ(units->PopupRows().size(), units->List.size());
    Click(units->PopupRows()[std::size_t(at - units->List.begin())]);
  }
  static std::string TextOf(const std::shared_ptr<FlatUITextField>& field) { return field->Text; }
};

}  // namespace

TEST(SizeNumberTextTest, LengthsTakeTheirShortestFormWithSevenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {10, "10"},   {30.48, "30.48"},     {300 / 25.4, "11.81102"}, {0.125, "0.125"}, {-0.0, "0"},
      {0.5, "0.5"}, {1234567, "1234567"}, {2.0 / 3, "0.6666667"},   {30000, "30000"},
  };
  // 300 / 25.4 is 11.8110236..., which seven significant digits cut to 11.81102, and 2 / 3 rounds
  // up to 0.6666667. Negative zero must lose its sign, or a field would show "-0".
  for (const Case& c : cases) EXPECT_EQ(SizeNumberText::Length(c.value), c.text) << c.value;
  EXPECT_EQ(SizeNumberText::Whole(300), "300");
  EXPECT_EQ(SizeNumberText::Whole(-5), "-5");
}

TEST_F(PGCustomPanelTest, ANewSizeStartsAtTenByFiveInchesAndOkHandsItOverNamedAndInRgb) {
  auto panel = OpenCustom();
  EXPECT_EQ(TextOf(panel->WidthField()), "10");
  EXPECT_EQ(TextOf(panel->HeightField()), "5");
  EXPECT_EQ(TextOf(panel->DpiField()), "300");
  EXPECT_EQ(panel->Units()->ListIndex(), 0);
  EXPECT_EQ(Pressed(*panel->SingleChoice()), "No");
  EXPECT_EQ(TextOf(panel->SingleWidthField()), "");
  EXPECT_FALSE(panel->SingleWidthField()->Enabled());
  EXPECT_FALSE(panel->SingleHeightField()->Enabled());
  // The empty id in CompanyId marks a size that belongs to no lab in the catalogue.
  EXPECT_EQ(panel->Size()->CompanyId->GuidString(), Guid::EmptyGuid());

  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  ASSERT_TRUE(mSetup->LabSize);
  EXPECT_EQ(mSetup->LabSize->Name, "Custom 10 x 5");
  EXPECT_EQ(mSetup->LabSize->ColorSpace, "RGB");
  // The ids are compared by their text, so the check holds whether LabSize is the panel's own
  // object or a copy of it.
  EXPECT_EQ(mSetup->LabSize->Id->GuidString(), panel->Size()->Id->GuidString());
  ASSERT_TRUE(mSetup->Lab);
  EXPECT_EQ(mSetup->Lab->Name, "Custom");
  EXPECT_THAT(mBoxes->Texts(), IsEmpty());
}

TEST_F(PGCustomPanelTest, ALabsSizeBecomesACustomSizeWhenThePanelOpensAndTheCopyKeepsItsNewId) {
  auto labSize = Size(12, 6);
  const std::string labId = labSize->Id->GuidString();
  // A lab id and a cached copy are put on the size beforehand, so the checks after opening can
  // show that both are taken away.
  labSize->CompanyId = std::make_shared<Guid>();
  labSize->CachedCopy = labSize->Clone(false);
  labSize->Name = "Lab 12 x 6";

  auto panel = OpenCustom(labSize);
  // Opening changes the object that was passed in: it gets a new id, the empty company id and no
  // cached copy. The panel's copy carries the same new id, so a caller that needs its size
  // untouched has to pass a clone.
  EXPECT_NE(labSize->Id->GuidString(), labId);
  EXPECT_EQ(labSize->CompanyId->GuidString(), Guid::EmptyGuid());
  EXPECT_FALSE(labSize->CachedCopy);
  EXPECT_NE(panel->Size(), labSize);
  EXPECT_EQ(panel->Size()->Id->GuidString(), labSize->Id->GuidString());

  // Edits go into the copy only.
  Enter(panel->WidthField(), "20");
  EXPECT_EQ(panel->Size()->Width, 20);
  EXPECT_EQ(labSize->Width, 12);
}

TEST_F(PGCustomPanelTest, OkTestsForOversizeFirstThenForSidesAndDpiBelowOneThenForTheLimits) {
  // Oversized, TooFine and OutOfProportion are told by a message box and leave the feedback label
  // empty. TooSmall is told by the label alone, without a box.
  enum class Outcome { Passes, Oversized, TooSmall, TooFine, OutOfProportion };
  // The cases sit on both sides of the limits. 120 in at 300 DPI is 36000 px, above 30000, and
  // reports oversize although its height is 0, so that test comes first. 2540 mm is 100 in or
  // 30000 px and passes, while 2541 mm comes to about 30012 px. Sides of 30000 x 3000 px are
  // exactly 10 to 1 and pass; 30000 x 2999 px is just beyond that and fails. 1 mm at 1 DPI is
  // about 0.04 px, hence too small.
  struct Case {
    const char* what;
    PrintSizePtr size;
    Outcome outcome;
  } cases[] = {
      {"120 in at 300 DPI, height 0", Size(120, 0), Outcome::Oversized},
      {"100 in at 300 DPI is 30000 px", Size(100, 10), Outcome::Passes},
      {"30000 px", Size(30000, 3000, 300, "Pixels"), Outcome::Passes},
      {"30001 px", Size(30001, 500, 300, "Pixels"), Outcome::Oversized},
      {"30001 px high", Size(500, 30001, 300, "pixels"), Outcome::Oversized},
      {"2540 mm at 300 DPI", Size(2540, 300, 300, "Millimeters"), Outcome::Passes},
      {"2541 mm at 300 DPI", Size(2541, 300, 300, "MM"), Outcome::Oversized},
      {"a side far beyond 32-bit pixels", Size(1e12, 5), Outcome::Oversized},
      {"width 0", Size(0, 5), Outcome::TooSmall},
      {"height 0.5", Size(10, 0.5), Outcome::TooSmall},
      {"width exactly 1", Size(1, 1), Outcome::Passes},
      {"DPI 0", Size(10, 5, 0), Outcome::TooSmall},
      {"DPI 0 in pixels", Size(1000, 500, 0, "Pixels"), Outcome::TooSmall},
      {"single 150 in on", Size(20, 10, 300, "Inches", 150, 10), Outcome::Oversized},
      {"single width 0.5 on", Size(20, 10, 300, "Inches", 0.5, 10), Outcome::TooSmall},
      {"an unknown unit takes the fallback sides", Size(5, 5, 300, "Furlongs"), Outcome::Passes},
      {"1 mm at 1 DPI is under a pixel", Size(10, 1, 1, "MM"), Outcome::TooSmall},
      {"4800 DPI", Size(2, 1, 4800), Outcome::Passes},
      {"4801 DPI", Size(2, 1, 4801), Outcome::TooFine},
      {"10 x 30000 px", Size(10, 30000, 300, "Pixels"), Outcome::OutOfProportion},
      {"30000 x 2999 px", Size(30000, 2999, 300, "Pixels"), Outcome::OutOfProportion},
      {"single pages 1 x 11 in", Size(20, 10, 300, "Inches", 1, 11), Outcome::OutOfProportion},
  };
  // A single size left over from pages that were single before does not count while
  // single pages are off.
  auto leftOver = Size(20, 10, 300, "Inches", 150, 10);
  // Giving single sides turns single pages on, so the flag is cleared afterwards. With it on, 150
  // in at 300 DPI would be 45000 px and oversized.
  leftOver->SingleFirstLast = false;

  auto check = [&](const std::string& what, const PrintSizePtr& size, Outcome outcome) {
    SCOPED_TRACE(what);
    // The fake keeps the boxes of earlier cases, so a case compares against the count taken before
    // its own click.
    const std::size_t boxes = mBoxes->ShownBoxes().size();
    auto panel = OpenCustom(size);
    Click(panel->OkButton());
    // LabSize being set proves nothing, since the set-up panel already holds the album's size when
    // it opens. The id must match the panel's copy and the name must have the "Custom " start that
    // OK gives it.
    const bool handed = mSetup->LabSize &&
                        mSetup->LabSize->Id->GuidString() == panel->Size()->Id->GuidString() &&
                        mSetup->LabSize->Name.starts_with("Custom ");
    switch (outcome) {
      case Outcome::Passes:
        EXPECT_FALSE(IsOpen(*panel));
        EXPECT_TRUE(handed);
        EXPECT_EQ(mBoxes->ShownBoxes().size(), boxes);
        break;
      case Outcome::Oversized:
        EXPECT_TRUE(IsOpen(*panel));
        EXPECT_FALSE(handed);
        // The count is asserted before back() is read, because back() on an empty list is
        // undefined. A failed assertion leaves the lambda, not the whole test.
        ASSERT_EQ(mBoxes->ShownBoxes().size(), boxes + 1);
        EXPECT_EQ(mBoxes->Texts().back(), PGCustomPanel::OversizedAlbumTxt());
        EXPECT_EQ(panel->FeedbackLabel()->Text(), "");
        break;
      case Outcome::TooSmall:
        EXPECT_TRUE(IsOpen(*panel));
        EXPECT_FALSE(handed);
        EXPECT_EQ(mBoxes->ShownBoxes().size(), boxes);
        EXPECT_EQ(panel->FeedbackLabel()->Text(), "Size is too small");
        break;
      case Outcome::TooFine:
      case Outcome::OutOfProportion:
        EXPECT_TRUE(IsOpen(*panel));
        EXPECT_FALSE(handed);
        ASSERT_EQ(mBoxes->ShownBoxes().size(), boxes + 1);
        EXPECT_EQ(mBoxes->Texts().back(), outcome == Outcome::TooFine
                                              ? PGCustomPanel::DpiTooHighTxt()
                                              : PGCustomPanel::OutOfProportionTxt());
        EXPECT_EQ(panel->FeedbackLabel()->Text(), "");
        break;
    }
    // OpenCustom adds another set-up panel to the window for the next case, so this one is closed
    // first.
    mSetup->Close();
  };
  for (const Case& c : cases) check(c.what, c.size, c.outcome);
  check("single 150 in left over while off", leftOver, Outcome::Passes);
}

TEST_F(PGCustomPanelTest, TheFeedbackFollowsTheFieldEditedLastWhileOkChecksEverySide) {
  auto panel = OpenCustom();
  Enter(panel->WidthField(), "0");
  EXPECT_EQ(panel->Size()->Width, 0);
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "Size is too small");
  // The width is still 0 here, yet a good height clears the message: an edit judges the field just
  // edited. The click on OK looks at the sides together and brings the message back.
  Enter(panel->HeightField(), "7");
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "");

  Click(panel->OkButton());
  EXPECT_TRUE(IsOpen(*panel));
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "Size is too small");

  Enter(panel->WidthField(), "14.5");
  Enter(panel->DpiField(), "254.9");
  EXPECT_EQ(panel->Size()->Dpi, 254);  // the fraction is dropped
  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_EQ(mSetup->LabSize->Name, "Custom 14.5 x 7");
  EXPECT_EQ(mSetup->LabSize->Dpi, 254);
}

TEST_F(PGCustomPanelTest, AnExtremeDpiIsHeldAtTheEndOfItsRangeAndFailsAsOversized) {
  auto panel = OpenCustom();
  // Twenty nines do not fit in 32 bits, so the value stops at 2147483647. That is also far above
  // 4800 DPI, yet the single box is the oversize one, which shows that pixels are tested before
  // the DPI limit.
  Enter(panel->DpiField(), "99999999999999999999");
  EXPECT_EQ(panel->Size()->Dpi, std::numeric_limits<std::int32_t>::max());
  Click(panel->OkButton());
  EXPECT_TRUE(IsOpen(*panel));
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(PGCustomPanel::OversizedAlbumTxt()));
}

TEST_F(PGCustomPanelTest, ChoosingAUnitReadsTheNumbersInItWithoutConvertingThem) {
  auto panel = OpenCustom();
  Enter(panel->WidthField(), "12");
  ChooseUnit(*panel, "Pixels");
  EXPECT_EQ(panel->Units()->ListIndex(), 2);
  EXPECT_EQ(TextOf(panel->WidthField()), "12");
  EXPECT_EQ(panel->Size()->Units, "Pixels");
  // The typed 12 is now 12 pixels. A conversion from inches at 300 DPI would have given 3600.
  EXPECT_EQ(panel->Size()->GetPixelWidth(), 12);
}

TEST_F(PGCustomPanelTest, TheStartingUnitSelectsItsRowAndAnUnknownOneSelectsNoneAndStays) {
  // Unit names match without regard to case, and "MM" and "Millimeters" share row 1. Row -1 means
  // that no row is selected; the size still keeps its unit text exactly as it was given.
  struct Case {
    const char* units;
    int row;
  } cases[] = {{"inches", 0}, {"MM", 1}, {"Millimeters", 1}, {"PIXELS", 2}, {"Points", -1}};
  for (const Case& c : cases) {
    auto panel = OpenCustom(Size(10, 5, 300, c.units));
    EXPECT_EQ(panel->Units()->ListIndex(), c.row) << c.units;
    EXPECT_EQ(panel->Size()->Units, c.units);
    mSetup->Close();
  }
}

TEST_F(PGCustomPanelTest, YesDerivesTheSinglePageFromTheSpreadEachTimeAndNoKeepsIt) {
  auto panel = OpenCustom(Size(24, 12));
  // The single page takes half the width of the spread and its full height, so 24 x 12 gives 12 x
  // 12.
  Choose(panel->SingleChoice(), "Yes");
  EXPECT_TRUE(panel->Size()->SingleFirstLast);
  EXPECT_EQ(TextOf(panel->SingleWidthField()), "12");
  EXPECT_EQ(TextOf(panel->SingleHeightField()), "12");
  EXPECT_TRUE(panel->SingleWidthField()->Enabled());

  Enter(panel->SingleWidthField(), "11");
  EXPECT_EQ(panel->Size()->SingleWidth, 11);
  Choose(panel->SingleChoice(), "Yes");  // again: the typed single size is replaced
  EXPECT_EQ(panel->Size()->SingleWidth, 12);

  // No blanks and disables the fields but leaves the numbers in the size, so SingleWidth stays 12
  // with the flag off. Code that reads the single sides must look at SingleFirstLast first.
  Choose(panel->SingleChoice(), "No");
  EXPECT_FALSE(panel->Size()->SingleFirstLast);
  EXPECT_EQ(TextOf(panel->SingleWidthField()), "");
  EXPECT_FALSE(panel->SingleHeightField()->Enabled());
  EXPECT_EQ(panel->Size()->SingleWidth, 12);
  EXPECT_EQ(Pressed(*panel->SingleChoice()), "No");
}

TEST_F(PGCustomPanelTest, CancelHandsNothingBackAndSavingTheSetUpAfterItKeepsOnlyTheName) {
  OpenSetupPanel();
  const PrintSizePtr before = mSetup->LabSize;
  // The stored text is kept as a string of its own, to be compared after both panels have closed.
  const std::string sizeJson = std::string(mAlbum->GetItemData("PrintSize", "").ToText());
  Enter(mSetup->NameField(), "Wedding");
  Type("\r");
  auto panel = Show(PGCustomPanel::Create(mSetup, mSetup->LabSize, mSetup->CoverSize));
  Enter(panel->WidthField(), "30");
  Click(panel->CancelButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_EQ(mSetup->LabSize, before);
  EXPECT_EQ(mSetup->LabSize->Width, 10);

  // A custom size handed over, then the set-up cancelled: the album keeps only the name.
  panel = Show(PGCustomPanel::Create(mSetup, mSetup->LabSize, mSetup->CoverSize));
  Enter(panel->WidthField(), "30");
  Click(panel->OkButton());
  EXPECT_EQ(mSetup->LabSize->Width, 30);
  // OK has changed the set-up panel's LabSize to 30, but the album still holds 10. Cancelling the
  // set-up must drop that size and keep the name typed earlier.
  Click(mSetup->CancelButton());
  EXPECT_EQ(mAlbum->Name, "Wedding");
  EXPECT_EQ(mAlbum->GetPrintSize()->Width, 10);
  EXPECT_EQ(std::string(mAlbum->GetItemData("PrintSize", "").ToText()), sizeJson);
}
