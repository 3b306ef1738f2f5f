/*
 * Works the cover panel the way a user does: segments are pressed, sizes typed, files picked
 * through prepared dialog answers, and OK or Cancel clicked. The outcome is read from the panel's
 * widgets, the recorded message boxes and the set-up panel behind it. The panel edits a copy of
 * the cover, and the set-up panel gets a result only when OK passes its checks. The byte helpers
 * at the top build picture files with false headers, so the pixel limit can be tested without
 * large files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "PGFormFixture.h"
#include "album/PGCoverPanel.h"
#include "common/TestSupport.h"
#include "foundation/Guid.h"
#include "platform/SpecialFolders.h"
#include "toolkit/FlatUISegmentedControl.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(file, std::ios::binary) << bytes;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. An empty input gives 0.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  // The unsigned type matters: where char is signed, a byte from 0x80 up would be widened with
  // ones and spoil the sum.
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0 minus the lowest bit is either all ones or zero, so the polynomial is mixed in only when
    // the bit that drops out is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites bytes in place with the highest byte first, so the length and all other offsets stay
// as they are. 20000 becomes 4E 20 at width 2 and 00 00 4E 20 at width 4. The string must already
// reach to the end of the field.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes[at + std::size_t(i)] = char((value >> (8 * (width - 1 - i))) & 0xFFu);
}

class PGCoverPanelTest : public PGFormFixture {
 protected:
  void SetUp() override {
    PGFormFixture::SetUp();
    mFiles = testsupport::FreshFolder("covers");
  }

  // The cover panel of a set-up panel that holds the spread, the cover and the template.
  std::shared_ptr<PGCoverPanel> OpenCover(const PrintSizePtr& spread, const PrintSizePtr& cover,
                                          const plat::PicturePtr& picture = nullptr,
                                          const std::string& fileName = "") {
    // Opened first, because the lines below fill the panel it provides. The cover panel receives
    // that panel on creation, so the picture and file name must be in place by then.
    OpenSetupPanel();
    mSetup->LabSize = spread;
    mSetup->CoverSize = cover;
    mSetup->CoverImage = picture;
    mSetup->CoverFileName = fileName;
    return Show(PGCoverPanel::Create(mSetup, spread, cover));
  }

  // A PNG picture of the size, written to the file.
  fs::path Png(const std::string& name, int width, int height) {
    auto picture = plat::Picture::Create(width, height);
    picture->Fill(plat::Color(0x336699u));
    const QByteArray png = picture->ToPng();
    // The conversion goes by length, so zero bytes inside the PNG are kept.
    WriteBytes(mFiles / name, png.toStdString());
    return mFiles / name;
  }

  // The template file is chosen in the open dialog.
  void ChooseTemplate(PGCoverPanel& panel, const fs::path& file) {
    // The answer has to be waiting before "Yes" is pressed, because the press itself opens the
    // dialog.
    mDialogs->ChooseNext(file);
    Choose(panel.TemplateChoice(), "Yes");
  }

  // What the panel shows, in one line: the two choices (pressed segment, enabled), the cover
  // fields and the template rows (texts, enabled).
  static std::string State(const PGCoverPanel& panel) {
    // The width field stands for its whole group here; the state of the height and DPI fields is
    // not shown separately.
    auto on = [](const FlatUIObjectPtr& w) { return w->Enabled() ? "(on)" : "(off)"; };
    auto text = [](const std::shared_ptr<FlatUITextField>& f) { return std::string(f->Text); };
    // A 12 x 12 cover without a template reads "cover=Yes tpl=No(on) fields=12|12|300(on)
    // image=||(off)".
    return "cover=" + Pressed(*panel.CoverChoice()) + " tpl=" + Pressed(*panel.TemplateChoice()) +
           on(panel.TemplateChoice()) + " fields=" + text(panel.WidthField()) + "|" +
           text(panel.HeightField()) + "|" + text(panel.DpiField()) + on(panel.WidthField()) +
           " image=" + text(panel.FileNameField()) + "|" + text(panel.ImageWidthField()) + "|" +
           text(panel.ImageHeightField()) + on(panel.ImageWidthField());
  }

  fs::path mFiles;
};

}  // namespace

// Each case opens a new panel. A held template blanks and disables the size fields, and without a
// cover the template choice is disabled even when a template is held.
TEST_F(PGCoverPanelTest, ThePanelOpensOnTheCoverAndTheTemplateTheSetUpPanelHolds) {
  const auto picture = plat::Picture::Create(60, 40);
  struct Case {
    const char* what;
    PrintSizePtr cover;
    plat::PicturePtr picture;
    const char* state;
  } cases[] = {
      {"a cover size", Size(12, 12), nullptr,
       "cover=Yes tpl=No(on) fields=12|12|300(on) image=||(off)"},
      {"no cover", nullptr, nullptr, "cover=No tpl=No(off) fields=||(off) image=||(off)"},
      {"a template without a cover", nullptr, picture,
       "cover=No tpl=Yes(off) fields=||(off) image=t.png|60|40(off)"},
      {"a cover and a template", Size(12, 12), picture,
       "cover=Yes tpl=Yes(on) fields=||(off) image=t.png|60|40(off)"},
  };
  for (const Case& c : cases) {
    // The file name is passed in all four cases; where there is no picture, the panel must not
    // show it.
    auto panel = OpenCover(Size(24, 12), c.cover, c.picture, "t.png");
    EXPECT_EQ(State(*panel), c.state) << c.what;
    EXPECT_EQ(panel->FeedbackLabel()->Text(), "") << c.what;
    if (c.cover) {
      // Another object with the same id: edits stay in the panel, and the cover that OK hands back
      // is still the same record.
      EXPECT_NE(panel->Cover(), c.cover) << "a copy";
      EXPECT_EQ(panel->Cover()->Id->GuidString(), c.cover->Id->GuidString());
    }
    mSetup->Close();
  }
}

// One panel goes through all the steps, so each expected state builds on the ones before it and
// the order of the table matters.
TEST_F(PGCoverPanelTest, TheTwoChoicesMoveBetweenNoCoverACoverSizeAndATemplate) {
  const fs::path png = Png("a.png", 60, 40);
  const fs::path damaged = testsupport::Photo("corrupted.jpg");
  auto panel = OpenCover(Size(24, 12), nullptr);
  using Step = std::function<void(PGCoverPanel&)>;
  // Each row holds an action and the state it must leave behind, in the form that State writes.
  struct Case {
    const char* what;
    Step step;
    const char* state;
  } steps[] = {
      {"cover Yes seeds the spread", [this](auto& p) { Choose(p.CoverChoice(), "Yes"); },
       "cover=Yes tpl=No(on) fields=24|12|300(on) image=||(off)"},
      {"a typed width", [this](auto& p) { Enter(p.WidthField(), "20"); },
       "cover=Yes tpl=No(on) fields=20|12|300(on) image=||(off)"},
      {"a template chosen", [&](auto& p) { ChooseTemplate(p, png); },
       "cover=Yes tpl=Yes(on) fields=||(off) image=a.png|60 pixels|40 pixels(off)"},
      {"the dialog cancelled keeps it",
       [this](auto& p) {
         // A cancelled dialog leaves the choice where it was: on the template if there is one,
         // otherwise on No.
         mDialogs->CancelNext();
         Choose(p.TemplateChoice(), "Yes");
       },
       "cover=Yes tpl=Yes(on) fields=||(off) image=a.png|60 pixels|40 pixels(off)"},
      {"a damaged file keeps it", [&](auto& p) { ChooseTemplate(p, damaged); },
       "cover=Yes tpl=Yes(on) fields=||(off) image=a.png|60 pixels|40 pixels(off)"},
      {"template No brings back the typed size",
       [this](auto& p) { Choose(p.TemplateChoice(), "No"); },
       "cover=Yes tpl=No(on) fields=20|12|300(on) image=||(off)"},
      {"the template again", [&](auto& p) { ChooseTemplate(p, png); },
       "cover=Yes tpl=Yes(on) fields=||(off) image=a.png|60 pixels|40 pixels(off)"},
      {"cover Yes again reseeds under the template",
       [this](auto& p) { Choose(p.CoverChoice(), "Yes"); },
       "cover=Yes tpl=Yes(on) fields=||(off) image=a.png|60 pixels|40 pixels(on)"},
      {"cover No drops cover and template", [this](auto& p) { Choose(p.CoverChoice(), "No"); },
       "cover=No tpl=No(off) fields=||(off) image=||(off)"},
      {"cover Yes starts without a template", [this](auto& p) { Choose(p.CoverChoice(), "Yes"); },
       "cover=Yes tpl=No(on) fields=24|12|300(on) image=||(off)"},
      {"the dialog cancelled without a template falls back to No",
       [this](auto& p) {
         mDialogs->CancelNext();
         Choose(p.TemplateChoice(), "Yes");
       },
       "cover=Yes tpl=No(on) fields=24|12|300(on) image=||(off)"},
  };
  for (const Case& c : steps) {
    c.step(*panel);
    EXPECT_EQ(State(*panel), c.state) << c.what;
  }
  // Only the damaged file brings up a message; the two cancelled dialogs pass in silence.
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(PGCoverPanel::TemplateUnreadableTxt()));
  EXPECT_FALSE(panel->Template());
  ASSERT_TRUE(panel->Cover());
  // The last change to Yes took the width from the spread again, so the typed 20 is gone.
  EXPECT_EQ(panel->Cover()->Width, 24);
  // Every template dialog offered JPEG and PNG pictures by a readable name, from Pictures.
  ASSERT_FALSE(mDialogs->OpenedDialogs().empty());
  for (const auto& opened : mDialogs->OpenedDialogs()) {
    EXPECT_EQ(opened.filter.name, "JPEG and PNG images");
    EXPECT_EQ(opened.initial, plat::SpecialFolders::PicturesOrHome());
  }
}

// Seeding must take over the unit together with the numbers, or 300 millimeters would turn into
// 300 inches and fail the size check.
TEST_F(PGCoverPanelTest, ACoverSeededFromTheSpreadKeepsTheSpreadsUnit) {
  auto panel = OpenCover(Size(300, 300, 300, "Millimeters"), nullptr);
  Choose(panel->CoverChoice(), "Yes");
  ASSERT_TRUE(panel->Cover());
  EXPECT_EQ(panel->Cover()->Units, "Millimeters");
  EXPECT_EQ(panel->Cover()->CompanyId->GuidString(), Guid::EmptyGuid());
  EXPECT_EQ(int(panel->Cover()->PrintType), 2);
  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_THAT(mBoxes->Texts(), IsEmpty());
  ASSERT_TRUE(mSetup->CoverSize);
  EXPECT_EQ(mSetup->CoverSize->Name, "Custom Cover 300 x 300");
  // 300 mm at 300 DPI are 300 / 25.4 x 300 = 3543.3 pixels, with the fraction dropped.
  EXPECT_EQ(mSetup->CoverSize->GetPixelWidth(), 3543);
}

TEST_F(PGCoverPanelTest, OkChecksTheCoverForOversizeThenForSidesAndDpiBelowOneThenForTheLimits) {
  // Passes closes the panel. Oversized and Refused keep it open with a message box and are told
  // apart by its text. TooSmall keeps it open with the feedback line alone.
  enum class Outcome { Passes, Oversized, TooSmall, Refused };
  // The single page is 150 inches wide, which makes 45000 pixels at 300 DPI, while the cover
  // itself would pass.
  auto withSingle = Size(12, 12, 300, "Inches", 150, 12);
  auto leftOver = Size(12, 12, 300, "Inches", 150, 12);
  // With single pages off, the same sides are ignored and the cover passes.
  leftOver->SingleFirstLast = false;
  // The limit is 30000 pixels a side: 12 x 2500 just reaches it and 12 x 2501 = 30012 exceeds it.
  // A cover of 1 x 10 passes and 1 x 11 does not. One inch at 5000 DPI is far below the pixel
  // limit, so its refusal comes from a later check.
  struct Case {
    const char* what;
    PrintSizePtr cover;
    Outcome outcome;
  } cases[] = {
      {"12 in at 2500 DPI is 30000 px", Size(12, 12, 2500), Outcome::Passes},
      {"12 in at 2501 DPI", Size(12, 12, 2501), Outcome::Oversized},
      {"300 in at 300 DPI", Size(300, 300), Outcome::Oversized},
      {"width 0.5 in", Size(0.5, 12), Outcome::TooSmall},
      {"width exactly 1", Size(1, 10), Outcome::Passes},
      {"1 x 11 in, out of proportion", Size(1, 11), Outcome::Refused},
      {"5000 DPI", Size(1, 1, 5000), Outcome::Refused},
      {"DPI 0", Size(12, 12, 0), Outcome::TooSmall},
      {"single sides while single pages are on", withSingle, Outcome::Oversized},
      {"single sides left over while off", leftOver, Outcome::Passes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The boxes of all cases pile up in one list, so each case counts from where it started.
    const std::size_t boxes = mBoxes->ShownBoxes().size();
    auto panel = OpenCover(Size(24, 12), c.cover);
    Click(panel->OkButton());
    EXPECT_EQ(IsOpen(*panel), c.outcome != Outcome::Passes);
    // A pass replaces the set-up panel's object with the edited copy, so finding the same pointer
    // means that nothing was handed over.
    EXPECT_EQ(mSetup->CoverSize == c.cover, c.outcome != Outcome::Passes) << "untouched";
    const bool box = c.outcome == Outcome::Oversized || c.outcome == Outcome::Refused;
    EXPECT_EQ(mBoxes->ShownBoxes().size(), boxes + (box ? 1 : 0));
    if (c.outcome == Outcome::Oversized) {
      EXPECT_EQ(mBoxes->Texts().back(), PGCoverPanel::OversizedCoverTxt());
    } else if (c.outcome == Outcome::Refused) {
      // Only the difference from the oversize message is checked, since the text depends on which
      // limit was broken.
      EXPECT_NE(mBoxes->Texts().back(), PGCoverPanel::OversizedCoverTxt());
    }
    EXPECT_EQ(panel->FeedbackLabel()->Text(),
              c.outcome == Outcome::TooSmall ? "Size is too small" : "");
    if (c.outcome == Outcome::Passes) {
      // The copy that was handed back keeps the id of the cover it started from.
      EXPECT_EQ(mSetup->CoverSize->Id->GuidString(), c.cover->Id->GuidString());
      EXPECT_EQ(mSetup->CoverSize->ColorSpace, "RGB");
    }
    mSetup->Close();
  }
}

// While typing, the feedback follows the side just entered: a height of 8 clears the line although
// the width is still 0.5.
TEST_F(PGCoverPanelTest, TypedSidesShowTheFeedbackAtOnce) {
  auto panel = OpenCover(Size(24, 12), Size(12, 12));
  Enter(panel->WidthField(), "0.5");
  EXPECT_EQ(panel->Cover()->Width, 0.5);
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "Size is too small");
  Enter(panel->HeightField(), "8");
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "");
  Enter(panel->DpiField(), "150");
  EXPECT_EQ(panel->Cover()->Dpi, 150);
  // OK looks at all the values again, so the narrow width brings the message back and the panel
  // stays open.
  Click(panel->OkButton());
  EXPECT_TRUE(IsOpen(*panel));
  EXPECT_EQ(panel->FeedbackLabel()->Text(), "Size is too small");
}

TEST_F(PGCoverPanelTest, OkHandsBackTheCoverTheTemplateAndItsNameOrNoneOfThem) {
  // A cover size, no template.
  auto cover = Size(12, 12);
  auto panel = OpenCover(Size(24, 12), cover);
  Click(panel->OkButton());
  ASSERT_TRUE(mSetup->CoverSize);
  EXPECT_NE(mSetup->CoverSize, cover);
  // OK builds the name from the two sides.
  EXPECT_EQ(mSetup->CoverSize->Name, "Custom Cover 12 x 12");
  EXPECT_EQ(mSetup->CoverSize->Id->GuidString(), cover->Id->GuidString());
  EXPECT_FALSE(mSetup->CoverImage);
  EXPECT_EQ(cover->Name, "") << "the set-up panel's object is never touched";

  // No cover at all: nothing is checked.
  panel = OpenCover(Size(24, 12), nullptr);
  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_FALSE(mSetup->CoverSize);
  EXPECT_FALSE(mSetup->CoverImage);
  EXPECT_EQ(mSetup->CoverFileName, "");

  // A template held without a cover size goes back as it came.
  const auto picture = plat::Picture::Create(60, 40);
  panel = OpenCover(Size(24, 12), nullptr, picture, "held.png");
  Click(panel->OkButton());
  // The very same picture object comes back; it is not made anew.
  EXPECT_EQ(mSetup->CoverImage, picture);
  EXPECT_EQ(mSetup->CoverFileName, "held.png");
  EXPECT_FALSE(mSetup->CoverSize);
}

TEST_F(PGCoverPanelTest, CancelLeavesTheSetUpPanelsCoverAsItWas) {
  const auto cover = Size(12, 12);
  const auto picture = plat::Picture::Create(60, 40);
  auto panel = OpenCover(Size(24, 12), cover, picture, "held.png");
  // No empties the cover and the template inside the panel, so Cancel has a real change to
  // discard.
  Choose(panel->CoverChoice(), "No");
  Click(panel->CancelButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_EQ(mSetup->CoverSize, cover);
  EXPECT_EQ(mSetup->CoverImage, picture);
  EXPECT_EQ(mSetup->CoverFileName, "held.png");
}

// Each refused file fails in its own way. A refusal shows one message box, leaves the panel
// without a template and puts the choice back to No.
TEST_F(PGCoverPanelTest, OnlyARegularJpegOrPngFileWithinThePixelCapBecomesTheTemplate) {
  // The name has a fitting ending, but a folder is no regular file.
  const fs::path folder = mFiles / "a folder.png";
  fs::create_directory(folder);
  const fs::path fifo = mFiles / "pipe.jpg";
  // Opening a pipe for reading waits until someone writes to it, so the kind of file must be
  // checked before it is opened, or this test would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteBytes(mFiles / "text.png", "this is no picture");
  // The PNG signature is right and what follows is not, so looking at the first bytes is not
  // enough to accept a file.
  WriteBytes(mFiles / "magic only.png", std::string("\x89PNG\r\n\x1A\n", 8) + "garbage");
  const std::string jpeg = ReadBytes(testsupport::Photo("BlueSquare.jpg"));
  // The first half keeps the header, so the missing rest is noticed only when the picture data is
  // read.
  WriteBytes(mFiles / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
  // Headers that ask for 20000 x 20000 pixels, with the rest of the file as it was.
  std::string hugeJpeg = jpeg;
  // The last frame header is the picture's own; those before it belong to the thumbnails.
  const std::size_t sof = hugeJpeg.rfind("\xFF\xC0");
  // Without a frame header the offsets below would point nowhere.
  ASSERT_NE(sof, std::string::npos);
  // After the marker come two bytes of length and one of precision, so the height starts at 5 and
  // the width at 7.
  PutBigEndian(hugeJpeg, sof + 5, 20000, 2);
  PutBigEndian(hugeJpeg, sof + 7, 20000, 2);
  WriteBytes(mFiles / "huge.jpg", hugeJpeg);
  std::string hugePng = ReadBytes(Png("small.png", 30, 20));
  // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16 and
  // the height at 20.
  PutBigEndian(hugePng, 16, 20000, 4);
  PutBigEndian(hugePng, 20, 20000, 4);
  // The checksum at 29 covers the type and the 13 data bytes, 17 in all from 12 on. It is worked
  // out again so that the file is refused for its size and not for a wrong checksum.
  PutBigEndian(hugePng, 29, Crc32(hugePng.substr(12, 17)), 4);
  WriteBytes(mFiles / "huge.png", hugePng);
  // A PNG under a JPEG name is still a PNG.
  fs::copy_file(mFiles / "small.png", mFiles / "png named.jpg");

  struct Case {
    fs::path file;
    int width;  // 0: refused
  } cases[] = {
      {testsupport::Photo("BlueSquare.jpg"), 360},
      {mFiles / "png named.jpg", 30},
      {folder, 0},
      {fifo, 0},
      {mFiles / "missing.png", 0},
      {mFiles / "text.png", 0},
      {mFiles / "magic only.png", 0},
      {mFiles / "cut.jpg", 0},
      {testsupport::Photo("corrupted.jpg"), 0},
      {mFiles / "huge.jpg", 0},
      {mFiles / "huge.png", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const std::size_t boxes = mBoxes->ShownBoxes().size();
    // A new panel for each file, so that no template from the case before can be mistaken for this
    // one.
    auto panel = OpenCover(Size(24, 12), Size(12, 12));
    ChooseTemplate(*panel, c.file);
    if (c.width > 0) {
      ASSERT_TRUE(panel->Template());
      EXPECT_EQ(panel->Template()->Width(), c.width);
      // The name is kept with its ending even where the ending does not match the contents.
      EXPECT_EQ(panel->TemplateFileName(), c.file.filename().string());
      EXPECT_EQ(mBoxes->ShownBoxes().size(), boxes);
    } else {
      EXPECT_FALSE(panel->Template());
      EXPECT_EQ(Pressed(*panel->TemplateChoice()), "No");
      EXPECT_EQ(mBoxes->ShownBoxes().size(), boxes + 1);
    }
    mSetup->Close();
  }
}

// Follows a JPEG all the way: chosen in the cover panel, handed to the set-up panel by OK, and
// written to the album by Save.
TEST_F(PGCoverPanelTest, ASavedTemplateIsStoredInTheAlbumAsPng) {
  auto panel = OpenCover(Size(24, 12), Size(12, 12));
  ChooseTemplate(*panel, testsupport::Photo("BlueSquare.jpg"));
  Click(panel->OkButton());
  Click(mSetup->SaveButton());
  const std::string stored = mAlbum->GetItemData("CoverImage", "").ToText();
  // Eleven Base64 characters carry 66 bits, which covers the 8 bytes of the PNG signature.
  EXPECT_TRUE(stored.starts_with("iVBORw0KGgo")) << "PNG in Base64";
  EXPECT_EQ(mAlbum->CoverFileName(), "BlueSquare.jpg");
  ASSERT_TRUE(mAlbum->CoverImage());
  // The picture that the album gives back has the size of the chosen photo, so storing it did not
  // scale it.
  EXPECT_EQ(mAlbum->CoverImage()->Width(), 360);
  EXPECT_EQ(mAlbum->CoverImage()->Height(), 216);
}
