// The look record in memory: its defaults, copies, comparison, new ids, computed fields and
// the caches its setters drop, and the processed wording of its texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/PageClasses.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "shell/Pictures.h"

namespace {

// Makes the resource folder known before a test creates a look, since a new look copies the sample
// logo. The setting is static, so TearDown empties it for whatever test runs next.
class StampraLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageClasses::Register();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }
  void TearDown() override { plat::Desktop::SetResourcesFolder({}); }

  // Appends a text that is linked to the look and has a size and a place away from the defaults.
  // Every text gets the same numbers, so two of them differ just by wording and font unless a test
  // changes more.
  static StampraTextPtr AddText(StampraLook& look, const std::string& words,
                                const std::string& font = "Arial") {
    auto text = PersistentObject::New<StampraText>();
    text->LookId = look.Id;
    text->SetRawText(words);
    text->SetFont(font);
    text->SetLineHeightPercent(0.1);
    text->XPercent = 0.2;
    text->YPercent = 0.3;
    look.Text.push_back(text);
    return text;
  }

  // A look with a little of everything set away from its defaults.
  static StampraLookPtr Styled() {
    // The bar colour carries an alpha of 0x40, so a later change to 0x41 alters the transparency
    // alone. The two texts differ in wording and font, which lets a swap of them be noticed.
    auto look = PersistentObject::New<StampraLook>();
    look->Name = "Studio";
    look->BarColor = plat::Color(0x40112233u);
    look->ShowBar = true;
    look->ShowLogo = true;
    look->SetLogoSize(0.25);
    look->SetLogoX(0.05);
    look->RecolorType = GlobalDefs::EnumRecolorType::Sepia15;
    AddText(*look, "(FILENAME)");
    AddText(*look, "by Studio", "Open Sans");
    return look;
  }
};

// Two looks are made, because ids and logos must differ between them and one object could not show
// that.
TEST_F(StampraLookTest, ANewLookHasItsDefaultsAndACopyOfTheSampleLogo) {
  auto look = PersistentObject::New<StampraLook>();
  auto other = PersistentObject::New<StampraLook>();
  ASSERT_TRUE(look->Id);
  EXPECT_NE(look->Id->GuidString(), other->Id->GuidString());
  EXPECT_TRUE(look->ProjectDb);
  // The top byte is the alpha, so the new bar is white but fully transparent.
  EXPECT_EQ(look->BarColor, plat::Color(0x00FFFFFFu));
  EXPECT_EQ(look->BackgroundColor, plat::Color(0x00000000u));
  EXPECT_EQ(look->BarCorner, StampraLook::AnchorCorner::BottomLeft);
  EXPECT_EQ(look->BarSize, 0.1);
  EXPECT_EQ(look->BarY, 0.05);
  EXPECT_EQ(look->ExtensionSide, StampraLook::Extension::Bottom);
  EXPECT_EQ(look->ExtensionAmount, 0);
  EXPECT_EQ(look->ImageSpacing, 0.003);
  EXPECT_EQ(look->KeylineColor, plat::Color(0x00000000u));
  EXPECT_EQ(look->KeylineThickness, 0);
  EXPECT_EQ(look->RecolorType, GlobalDefs::EnumRecolorType::OriginalColor);
  EXPECT_EQ(look->LogoAnchorType(), StampraLook::AnchorType::ColorBar);
  EXPECT_EQ(look->LogoCorner(), StampraLook::AnchorCorner::BottomLeft);
  EXPECT_EQ(look->LogoSize(), 0.1);
  EXPECT_EQ(look->LogoX(), 0);
  EXPECT_EQ(look->LogoY(), 0);
  EXPECT_EQ(look->LogoOpacity, 1.0);
  EXPECT_FALSE(look->ShowBar);
  EXPECT_FALSE(look->ShowLogo);
  EXPECT_TRUE(look->Text.empty());
  const plat::PicturePtr sample = Pictures::SampleLogo();
  ASSERT_TRUE(sample);
  ASSERT_TRUE(look->Logo());
  // These compare pointers. Each look owns its picture, so painting on one look's logo changes
  // neither the sample nor another look.
  EXPECT_NE(look->Logo(), sample);
  EXPECT_NE(look->Logo(), other->Logo());
  EXPECT_EQ(look->Logo()->Width(), sample->Width());
  EXPECT_EQ(look->Logo()->Height(), sample->Height());
  // A pixel well inside the picture is compared as well, since equal sizes alone would also fit an
  // empty picture.
  EXPECT_EQ(look->Logo()->Pixel(150, 60), sample->Pixel(150, 60));
}

TEST_F(StampraLookTest, ANewTextHasItsDefaults) {
  auto text = PersistentObject::New<StampraText>();
  EXPECT_EQ(text->AnchorType, 1);
  EXPECT_EQ(text->Corner, 0);
  EXPECT_EQ(text->Opacity, 1.0);
  EXPECT_EQ(text->Rotation(), 0.0);
  EXPECT_EQ(text->LineHeightPercent(), 0.0);
  EXPECT_EQ(text->XPercent, 0.0);
  EXPECT_EQ(text->YPercent, 0.0);
  EXPECT_EQ(text->Font(), "");
  EXPECT_FALSE(text->Bold());
  EXPECT_FALSE(text->Italic());
  EXPECT_EQ(text->TextColor(), plat::Color(0x00000000u));
  // A new text belongs to no look; whoever adds it to one has to set this link.
  EXPECT_FALSE(text->LookId);
  // The quotation marks belong to the wording: 13 characters between them and the two marks make
  // 15.
  EXPECT_EQ(text->RawText(), "\"Image: %NAME%\"");
  EXPECT_EQ(text->RawText().size(), 15u);
}

TEST_F(StampraLookTest, ACopyIsIndependentUnderNewIds) {
  StampraLookPtr look = Styled();
  // The fields are moved off their defaults first, as otherwise a value that was copied could not
  // be told from one that was reset.
  look->Index = 5;
  look->Pinned = true;
  look->LastUsed = Date(2024, 5, 6, 7, 8, 9);
  look->ProjectItemId = std::make_shared<Guid>();
  look->LogoCache = plat::Picture::Create(4, 4);
  look->Text[0]->Cache = plat::Picture::Create(4, 4);
  look->Text[0]->Index = 3;
  look->Text[1]->SetBold(true);
  look->Text[1]->Opacity = 0.5;
  look->Text[1]->Corner = 8;

  // A copy carries over what describes the look, including its pin, last use and parent. Its
  // identity, its index and its rendered caches start afresh, for the texts as well.
  StampraLookPtr copy = look->DeepCopy();
  EXPECT_NE(copy->Id->GuidString(), look->Id->GuidString());
  EXPECT_EQ(copy->Index, 0);
  EXPECT_EQ(copy->Name, "Studio");
  EXPECT_TRUE(copy->Pinned);
  EXPECT_EQ(copy->LastUsed, look->LastUsed);
  // Compares the pointers, so the parent's id object itself is shared between the original and the
  // copy.
  EXPECT_EQ(copy->ProjectItemId, look->ProjectItemId);
  EXPECT_TRUE(copy->ProjectDb);
  EXPECT_FALSE(copy->CachedCopy);
  EXPECT_FALSE(copy->LogoCache);
  EXPECT_FALSE(copy->IsMeaningfullyDifferentFrom(*look));
  ASSERT_EQ(copy->Text.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(copy->Text[i]->Id->GuidString(), look->Text[i]->Id->GuidString());
    // The texts must point to the copy's new id; with the old one they would still count as texts
    // of the original look.
    EXPECT_EQ(copy->Text[i]->LookId->GuidString(), copy->Id->GuidString());
    EXPECT_EQ(copy->Text[i]->RawText(), look->Text[i]->RawText());
    EXPECT_EQ(copy->Text[i]->Index, 0);
    EXPECT_FALSE(copy->Text[i]->Cache);
  }
  EXPECT_TRUE(copy->Text[1]->Bold());
  EXPECT_EQ(copy->Text[1]->Opacity, 0.5);
  EXPECT_EQ(copy->Text[1]->Corner, 8);

  // The copy's pixel is read before the original is painted on. If both looks shared one picture,
  // the red would show up in the copy too.
  const plat::Color before = copy->Logo()->Pixel(0, 0);
  look->Logo()->SetPixel(0, 0, plat::Color(0x00FF0000u));
  EXPECT_EQ(copy->Logo()->Pixel(0, 0), before);
  EXPECT_NE(copy->Logo(), look->Logo());
}

TEST_F(StampraLookTest, WhatMakesTwoLooksMeaningfullyDifferent) {
  using Change = std::function<void(StampraLook&)>;
  // What counts is what shows in the result. Name, pin, last use, index, parent and ids are
  // bookkeeping and do not. Pixels are compared by value, so another picture with equal pixels is
  // no difference, while swapped texts are one, as the lists are compared place by place.
  const struct {
    const char* what;
    Change change;
    bool different;
  } cases[] = {
      {"nothing", [](StampraLook&) {}, false},
      {"name", [](StampraLook& l) { l.Name = "Other"; }, false},
      {"pin", [](StampraLook& l) { l.Pinned = true; }, false},
      {"last use", [](StampraLook& l) { l.LastUsed = Date(2020, 1, 1, 0, 0, 0); }, false},
      {"index", [](StampraLook& l) { l.Index = 7; }, false},
      {"parent", [](StampraLook& l) { l.ProjectItemId = std::make_shared<Guid>(); }, false},
      {"text ids", [](StampraLook& l) { l.Text[0]->Id = std::make_shared<Guid>(); }, false},
      {"text look ids", [](StampraLook& l) { l.Text[0]->LookId = nullptr; }, false},
      {"the same pixels in another picture", [](StampraLook& l) { l.SetLogo(l.Logo()->Copy()); },
       false},
      {"logo opacity 0.99", [](StampraLook& l) { l.LogoOpacity = 0.99; }, true},
      {"one logo pixel", [](StampraLook& l) { l.Logo()->SetPixel(1, 1, plat::Color(0x00FF00FFu)); },
       true},
      {"a logo of another size", [](StampraLook& l) { l.SetLogo(plat::Picture::Create(3, 3)); },
       true},
      {"bar transparency only", [](StampraLook& l) { l.SetBarColorAlpha(0x41); }, true},
      {"bar corner", [](StampraLook& l) { l.BarCorner = StampraLook::AnchorCorner::TopLeft; },
       true},
      {"extension side", [](StampraLook& l) { l.ExtensionSide = StampraLook::Extension::Top; },
       true},
      {"recolour", [](StampraLook& l) { l.RecolorType = GlobalDefs::EnumRecolorType::None; }, true},
      {"keyline colour", [](StampraLook& l) { l.KeylineColor = plat::Color(0x00000001u); }, true},
      {"image spacing", [](StampraLook& l) { l.ImageSpacing = 0.0031; }, true},
      {"logo anchor",
       [](StampraLook& l) { l.SetLogoAnchorType(StampraLook::AnchorType::Extension); }, true},
      {"logo y", [](StampraLook& l) { l.SetLogoY(0.01); }, true},
      {"font letter case", [](StampraLook& l) { l.Text[0]->SetFont("arial"); }, true},
      {"wording letter case", [](StampraLook& l) { l.Text[1]->SetRawText("BY Studio"); }, true},
      {"text opacity", [](StampraLook& l) { l.Text[1]->Opacity = 0.9; }, true},
      {"text corner", [](StampraLook& l) { l.Text[1]->Corner = 3; }, true},
      {"texts swapped", [](StampraLook& l) { std::swap(l.Text[0], l.Text[1]); }, true},
      {"a third text", [](StampraLook& l) { AddText(l, "(FILENAME)"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new pair, so no change carries over into the next. DeepCopy gives an
    // equal look, which the case named "nothing" confirms.
    StampraLookPtr look = Styled();
    StampraLookPtr other = look->DeepCopy();
    c.change(*other);
    EXPECT_EQ(look->IsMeaningfullyDifferentFrom(*other), c.different);
    // Asked from both sides, since a comparison that walked just its own list of texts could miss
    // an extra text in the other look.
    EXPECT_EQ(other->IsMeaningfullyDifferentFrom(*look), c.different);
  }
}

// The look gets a new id and its texts' links follow it, while the texts keep their own ids.
// Without the update they would go on naming a look id that no longer exists here.
TEST_F(StampraLookTest, NewIdRenamesTheLookAndItsTextsLinks) {
  StampraLookPtr look = Styled();
  // The ids are kept as strings, so the comparison still holds the old value whatever NewId does
  // to the Guid object.
  const std::string oldId = look->Id->GuidString();
  const std::string firstText = look->Text[0]->Id->GuidString();
  look->NewId();
  EXPECT_NE(look->Id->GuidString(), oldId);
  for (const StampraTextPtr& text : look->Text)
    EXPECT_EQ(text->LookId->GuidString(), look->Id->GuidString());
  EXPECT_EQ(look->Text[0]->Id->GuidString(), firstText);
}

// The colour is one number with the alpha in its top byte, and each setter must leave the other
// part alone. Alpha 255 turns 0x00123456 into 0xFF123456, and the new colour 0x00ABCDEF then gives
// 0xFFABCDEF, keeping the FF.
TEST_F(StampraLookTest, BarTransparencyAndColourAreWrittenApart) {
  auto look = PersistentObject::New<StampraLook>();
  look->BarColor = plat::Color(0x00123456u);
  look->SetBarColorAlpha(255);
  EXPECT_EQ(look->BarColor, plat::Color(0xFF123456u));
  EXPECT_EQ(look->BarColorAlpha(), 255);
  // The colour is handed out with its alpha byte at zero, even though the bar is opaque at this
  // point.
  EXPECT_EQ(look->BarColorRGB(), plat::Color(0x00123456u));
  look->SetBarColorRGB(plat::Color(0x00ABCDEFu));
  EXPECT_EQ(look->BarColor, plat::Color(0xFFABCDEFu));
}

// Moving the logo keeps its rendering, while a new size, corner or rotation drops it. A setter
// added later has to be put in one of these two groups.
TEST_F(StampraLookTest, OnlyTheLogosShapeSettersDropItsCache) {
  auto look = PersistentObject::New<StampraLook>();
  const struct {
    const char* what;
    std::function<void(StampraLook&)> change;
    bool drops;
  } cases[] = {
      {"x", [](StampraLook& l) { l.SetLogoX(0.3); }, false},
      {"y", [](StampraLook& l) { l.SetLogoY(0.3); }, false},
      {"anchor", [](StampraLook& l) { l.SetLogoAnchorType(StampraLook::AnchorType::ImageArea); },
       false},
      {"size", [](StampraLook& l) { l.SetLogoSize(0.2); }, true},
      {"corner", [](StampraLook& l) { l.SetLogoCorner(StampraLook::AnchorCorner::Centre); }, true},
      {"rotation", [](StampraLook& l) { l.SetLogoRotation(12); }, true},
      {"invalidate", [](StampraLook& l) { l.Invalidate(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One look serves all the cases, so the cache is filled anew each time; otherwise a case could
    // pass on the emptiness left by the one before.
    look->LogoCache = plat::Picture::Create(2, 2);
    c.change(*look);
    EXPECT_EQ(look->LogoCache == nullptr, c.drops);
  }
}

// The look keeps a copy, so the caller may go on changing its own picture. Null is ignored and the
// earlier 5 x 4 logo stays, so Logo() still returns a picture afterwards.
TEST_F(StampraLookTest, SettingALogoKeepsACopyAndNoneIsRefused) {
  auto look = PersistentObject::New<StampraLook>();
  auto picture = plat::Picture::Create(5, 4);
  look->SetLogo(picture);
  EXPECT_NE(look->Logo(), picture);
  EXPECT_EQ(look->Logo()->Width(), 5);
  look->SetLogo(nullptr);
  ASSERT_TRUE(look->Logo());
  EXPECT_EQ(look->Logo()->Width(), 5);
}

// The setters drop the rendering without comparing values, so even setting bold to what it already
// is clears it. Place, anchor and opacity are plain fields, which cannot clear anything when
// written, so the cached picture must not depend on them.
TEST_F(StampraLookTest, TheAppearanceSettersDropATextsRenderingAndThePlaceOnesKeepIt) {
  auto look = PersistentObject::New<StampraLook>();
  StampraTextPtr text = AddText(*look, "caption");
  const struct {
    const char* what;
    std::function<void(StampraText&)> change;
    bool drops;
  } cases[] = {
      {"bold to its own value", [](StampraText& t) { t.SetBold(t.Bold()); }, true},
      {"font", [](StampraText& t) { t.SetFont("Open Sans"); }, true},
      {"italic", [](StampraText& t) { t.SetItalic(true); }, true},
      {"line height", [](StampraText& t) { t.SetLineHeightPercent(0.2); }, true},
      {"wording", [](StampraText& t) { t.SetRawText("other"); }, true},
      {"rotation", [](StampraText& t) { t.SetRotation(5); }, true},
      {"colour", [](StampraText& t) { t.SetTextColor(plat::Color(0x00FF0000u)); }, true},
      {"x", [](StampraText& t) { t.XPercent = 0.5; }, false},
      {"corner", [](StampraText& t) { t.Corner = 4; }, false},
      {"anchor", [](StampraText& t) { t.AnchorType = 2; }, false},
      {"opacity", [](StampraText& t) { t.Opacity = 0.5; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled before each change, because the previous case may have dropped it.
    text->Cache = plat::Picture::Create(2, 2);
    c.change(*text);
    EXPECT_EQ(text->Cache == nullptr, c.drops);
  }
  // Invalidate on the look reaches its texts too, so one call clears every rendering the look
  // holds.
  text->Cache = plat::Picture::Create(2, 2);
  look->Invalidate();
  EXPECT_FALSE(text->Cache);
}

TEST_F(StampraLookTest, DumpListsTheLookAndItsTexts) {
  StampraLookPtr look = Styled();
  std::ostringstream out;
  // The searches look for a label, a colon and the value. Finding the second text's wording shows
  // that the dump goes on past the look's own fields and the first text.
  look->Dump(out);
  EXPECT_NE(out.str().find("Name: Studio"), std::string::npos);
  EXPECT_NE(out.str().find("RawText: by Studio"), std::string::npos);
}

// ---------------------------------------------------------------- processed wording

class ProcessedTextTest : public StampraLookTest {
 protected:
  void TearDown() override {
    // PageLinks is one shared instance, so a lookup left by a test would still answer in later
    // ones. It is cleared here even for tests that never set it.
    PageLinks::Instance().mFindImage = nullptr;
    StampraLookTest::TearDown();
  }

  // A page of one zone whose frames show images of the given file names.
  static CanvasContentPtr Page(const std::vector<std::string>& names) {
    // However many names are given, they all become frames of a single zone, so the number of
    // names alone decides whether the page shows one image.
    auto page = PersistentObject::New<CanvasContent>();
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
    for (const std::string& name : names) {
      auto image = PersistentObject::New<Image>();
      image->SetFileName(name);
      auto frame = PersistentObject::New<ImageFrame>();
      // The frame holds the image itself here, in contrast to a frame that knows no more than an
      // id and has to look its image up.
      frame->SetImage(image);
      zone->ImageFrames.push_back(frame);
    }
    page->Children = {zone};
    return page;
  }
};

// The placeholder is replaced in either letter case. The name runs up to the first dot, so
// a.b.c.jpg gives a, README stays whole and .hidden.jpg gives nothing. When there is no single
// image to name, the placeholder is removed and the words around it stay.
TEST_F(ProcessedTextTest, ThePlaceholderBecomesTheNameOfThePagesOneImage) {
  auto text = PersistentObject::New<StampraText>();
  text->SetRawText("(FILENAME) - (filename)");
  CanvasContentPtr withText = Page({"beach.jpg"});
  // The zone still shows exactly one image, but a second child on the page is enough to leave the
  // name out.
  withText->Children.push_back(PersistentObject::New<CanvasText>());
  const struct {
    const char* what;
    CanvasContentPtr page;
    std::string expected;
  } cases[] = {
      {"one image", Page({"beach.jpg"}), "beach - beach"},
      {"two frames", Page({"beach.jpg", "dune.jpg"}), " - "},
      {"a zone and a free text", withText, " - "},
      {"several dots", Page({"a.b.c.jpg"}), "a - a"},
      {"no dot", Page({"README"}), "README - README"},
      {"a leading dot", Page({".hidden.jpg"}), " - "},
      {"no page", nullptr, " - "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case passes a null page, which has to be accepted and treated like a page without a
    // single image.
    EXPECT_EQ(text->GetProcessedText(c.page.get()), c.expected);
  }
}

// The frame carries an image id but no image, so a name could come from nowhere but a lookup, and
// that finds nothing. The placeholder must then vanish without an error.
TEST_F(ProcessedTextTest, AFrameWhoseImageLeftTheProjectGivesNoName) {
  auto text = PersistentObject::New<StampraText>();
  text->SetRawText("Shot (FILENAME)");
  auto page = PersistentObject::New<CanvasContent>();
  auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
  auto frame = PersistentObject::New<ImageFrame>();
  frame->ImageId = std::make_shared<Guid>();
  zone->ImageFrames.push_back(frame);
  page->Children = {zone};
  // Answers every id with null, as for an image that is gone. It has to be in place before the
  // text is processed, and TearDown removes it.
  PageLinks::Instance().mFindImage = [](const GuidPtr&) { return PersistentObjectPtr(); };
  // The space before the placeholder stays, as the rest of the wording is not trimmed.
  EXPECT_EQ(text->GetProcessedText(page.get()), "Shot ");
}

}  // namespace
