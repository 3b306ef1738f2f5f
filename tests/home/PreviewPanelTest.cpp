#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ItemPanelsFixture.h"
#include "common/DamagedPng.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "foundation/ShownName.h"
#include "home/SpinnerProgress.h"
#include "images/Image.h"
#include "persistence/SqlConnection.h"

using GlobalDefs::EnumSubProjects;

namespace {

constexpr plat::Color kRed{0xD02020u};

// An image record in memory whose thumbnail is one colour.
ImagePtr SolidImage(int width, int height, plat::Color color) {
  auto image = PersistentObject::New<Image>();
  auto picture = plat::Picture::Create(width, height);
  picture->Fill(color);
  image->SetThumb(picture);
  image->SetOriginalWidth(width);
  image->SetOriginalHeight(height);
  image->SetFileName("solid.jpg");
  return image;
}

SqlValue Blob(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  return SqlValue(SqlBlob(data, data + bytes.size()));
}

// Near enough for colours that went through blending.
bool Near(plat::Color a, plat::Color b) {
  auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
  return close(a.Red(), b.Red()) && close(a.Green(), b.Green()) && close(a.Blue(), b.Blue());
}

class PreviewPanelTest : public ItemPanelsFixture {
 protected:
  // A project with an album and, in its map entry, the given images.
  ProjectPreviewPtr Pictured(const std::string& name, const std::vector<ImagePtr>& images) {
    MakeProjects({name});
    AddItems(name, {EnumSubProjects::Album});
    auto preview = PreviewNamed(name);
    for (const auto& image : images) preview->Images.push_back(image);
    return preview;
  }
  std::shared_ptr<PreviewPanel> OpenPreview(const std::string& name) {
    auto items = OpenItemsPanel(name);
    return items ? std::dynamic_pointer_cast<PreviewPanel>(Projects()->mPreviewPanel) : nullptr;
  }
  plat::Color ScreenPixel(int x, int y) const { return surface.Screen()->Pixel(x, y); }
  // Stores an image of one colour in the open project, the way an import leaves its row:
  // sizes, thumbnail and proxy.
  void StoreSolidImage(int width, int height, plat::Color color, const std::string& fileName) {
    auto picture = plat::Picture::Create(width, height);
    picture->Fill(color);
    auto image = Image::FromPicture(picture, fileName, "/photos/" + fileName, std::nullopt);
    ASSERT_TRUE(image->Save()) << fileName;
  }
  // What a new start of the program knows: the project map is read again from the files
  // and no project is open.
  void Restart() {
    ProjectManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::Instance()->SetProjectDataFolder(Folder());
    IProjectManager::SetInstance(ProjectManager::Instance());
    // The files read, as they are a moment after the start.
    Manager().ProjectMap();
  }
  // Whether some pixel of the panel's page, on the screen, is near the colour.
  bool PageShows(const PreviewPanel& panel, plat::Color color) const {
    const int left = panel.AbsoluteLeft() + PreviewPanel::kMargin;
    const int bottom = panel.Height() - PreviewPanel::kMargin - PreviewPanel::kBandHeight;
    for (int y = PreviewPanel::kMargin; y < bottom; y += 5)
      for (int x = left; x < panel.AbsoluteLeft() + panel.Width() - PreviewPanel::kMargin; x += 5)
        if (Near(ScreenPixel(x, y), color)) return true;
    return false;
  }
};

}  // namespace

TEST_F(PreviewPanelTest, ItLiesRightOfTheItemsPanelAndReachesTheWindowsRightEdge) {
  Pictured("Trip", {SolidImage(300, 200, kRed)});
  auto panel = OpenPreview("Trip");
  ASSERT_TRUE(panel);
  auto items = Projects()->mSubPanel;
  EXPECT_EQ(panel->Parent(), items);
  EXPECT_EQ(panel->Left(), items->Width());
  EXPECT_EQ(panel->AbsoluteLeft(), MainBar::kWidth + 2 * NavPanelBase::kWidth);
  EXPECT_EQ(panel->Width(), 1200 - panel->AbsoluteLeft());
  EXPECT_EQ(panel->Height(), 800);
  EXPECT_EQ(panel->BackColor, PreviewPanel::kPageColor);
  EXPECT_EQ(panel->Owner(), Projects());
  EXPECT_EQ(bar->HitArea(), 1200);

  // A lower window resizes it and it stretches anew; a wider one alone does not resize it.
  surface.Resize(1200, 600);
  EXPECT_EQ(panel->Height(), 600);
  EXPECT_EQ(panel->Width(), 1200 - panel->AbsoluteLeft());
  surface.Resize(1500, 600);
  EXPECT_EQ(panel->Width(), 1200 - panel->AbsoluteLeft());
  surface.Resize(1500, 700);
  EXPECT_EQ(panel->Width(), 1500 - panel->AbsoluteLeft());

  // Another project's preview replaces it.
  Pictured("Other", {SolidImage(300, 200, kRed)});
  auto other = OpenPreview("Other");
  ASSERT_TRUE(other);
  EXPECT_NE(other, panel);
  EXPECT_EQ(panel->Parent(), nullptr);
}

TEST_F(PreviewPanelTest, TheImagesFillAWhitePageInsideTheMargins) {
  struct Case {
    int width, height;  // the panel
    int dw, dh;         // the margins asked for
  } cases[] = {{628, 800, 20, 20}, {1200, 800, 0, 0}, {300, 301, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto preview = std::make_shared<ProjectPreview>();
    preview->Name = "Trip";
    preview->Images = {SolidImage(300, 200, kRed)};
    PreviewPanel panel(preview, false);
    panel.Reposition(0, 0, c.width, c.height);
    auto picture = panel.DrawPreview(c.dw, c.dh);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), c.width - c.dw);
    EXPECT_EQ(picture->Height(), c.height - c.dh);
    EXPECT_TRUE(Near(picture->Pixel(picture->Width() / 2, picture->Height() / 2), kRed));

    preview->Images.clear();
    auto empty = panel.DrawPreview(c.dw, c.dh);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Pixel(empty->Width() / 2, empty->Height() / 2), PreviewPanel::kPageColor);
  }
}

TEST_F(PreviewPanelTest, SeveralImagesShareThePage) {
  auto preview = std::make_shared<ProjectPreview>();
  const plat::Color colors[] = {plat::Color{0xD02020u}, plat::Color{0x20D020u},
                                plat::Color{0x2020D0u}};
  for (auto color : colors) preview->Images.push_back(SolidImage(300, 200, color));
  PreviewPanel panel(preview, false);
  panel.Reposition(0, 0, 900, 600);
  auto picture = panel.DrawPreview(0, 0);
  ASSERT_TRUE(picture);
  // Every image shows somewhere on the page.
  for (auto color : colors) {
    bool found = false;
    for (int y = 0; y < picture->Height() && !found; y += 10)
      for (int x = 0; x < picture->Width() && !found; x += 10)
        found = Near(picture->Pixel(x, y), color);
    EXPECT_TRUE(found) << std::hex << color.Value();
  }
}

TEST_F(PreviewPanelTest, ThePaintFramesThePictureAndDarkensTheNameBand) {
  Pictured("Trip", {});
  PreviewNamed("Trip")->Images.push_back(SolidImage(300, 200, kRed));
  auto panel = OpenPreview("Trip");
  ASSERT_TRUE(panel);
  // Without images the page stays white, so the band's colour can be told exactly.
  panel->Preview()->Images.clear();
  surface.PaintAreas({});
  const int left = panel->AbsoluteLeft(), W = panel->Width(), H = panel->Height();
  const plat::Color white{0xFFFFFFu};
  // &h323232 at transparency 50 over white.
  const plat::Color band = plat::Color::RGB(90, 90, 90);
  EXPECT_EQ(ScreenPixel(left + 5, 5), white);
  EXPECT_EQ(ScreenPixel(left + W / 2, H / 2), white);
  EXPECT_EQ(ScreenPixel(left + 5, H - 50), white);  // the margin beside the band
  EXPECT_EQ(ScreenPixel(left + W - 5, H - 50), white);
  EXPECT_TRUE(Near(ScreenPixel(left + 15, H - 60), band));
  EXPECT_TRUE(Near(ScreenPixel(left + W - 15, H - 15), band));
  EXPECT_EQ(ScreenPixel(left + W / 2, H - 5), white);
  EXPECT_EQ(ScreenPixel(left + W / 2, H - 115), white);
  // The name is written in white in the band, from x = 30.
  int lit = 0;
  for (int y = H - 110; y < H - 10; ++y)
    for (int x = 10; x < 30; ++x) lit += ScreenPixel(left + x, y) == white;
  EXPECT_EQ(lit, 0);
  for (int y = H - 110; y < H - 10; ++y)
    for (int x = 30; x < 200; ++x) lit += ScreenPixel(left + x, y) == white;
  EXPECT_GT(lit, 50);
}

// A name longer than the band is cut before the band's right inset and ends in an ellipsis,
// as a label's text would: without it the letters ran on to the panel's edge.
TEST_F(PreviewPanelTest, ANameLongerThanTheBandEndsInAnEllipsisInsideTheBand) {
  const std::string name =
      "Wedding of Anna and Tom at the Lighthouse on the Island with all the Family and Friends";
  Pictured(name, {SolidImage(300, 200, kRed)});
  auto panel = OpenPreview(name);
  ASSERT_TRUE(panel);
  panel->Preview()->Images.clear();  // a white page: only the name is white in the band
  surface.PaintAreas({});
  const int left = panel->AbsoluteLeft(), W = panel->Width(), H = panel->Height();
  const plat::Color white{0xFFFFFFu};
  auto litIn = [&](int from, int to) {
    int lit = 0;
    for (int y = H - 110; y < H - 10; ++y)
      for (int x = from; x < to; ++x) lit += ScreenPixel(left + x, y) == white;
    return lit;
  };
  ASSERT_LT(W, 2000);  // the name must not fit the band
  EXPECT_EQ(litIn(W - PreviewPanel::kNameLeft, W - PreviewPanel::kMargin), 0);
  // It is cut, not left out: the text runs on up to the inset.
  EXPECT_GT(litIn(W - PreviewPanel::kNameLeft - 60, W - PreviewPanel::kNameLeft), 0);
}

// The band's tooltip gives a name it cuts whole; over the page, or for a name that fits, the
// panel has no tooltip.
TEST_F(PreviewPanelTest, ThePointerOverTheBandOfACutNameShowsTheWholeName) {
  const std::string longName =
      "Wedding of Anna and Tom at the Lighthouse on the Island with all the Family and Friends";
  for (const std::string& name : {longName, std::string("Trip")}) {
    SCOPED_TRACE(name);
    Pictured(name, {SolidImage(300, 200, kRed)});
    auto panel = OpenPreview(name);
    ASSERT_TRUE(panel);
    surface.PaintAreas({});
    const int x = panel->AbsoluteLeft() + 100, H = panel->Height();
    surface.MouseMove(x, H - PreviewPanel::kMargin - PreviewPanel::kBandHeight / 2);
    EXPECT_EQ(panel->ToolTip, name == longName ? longName : std::string());
    surface.MouseMove(x, H / 3);
    EXPECT_EQ(panel->ToolTip, "");
  }
}

// A name of tens of kilobytes would make a tooltip that covers the screen: it gives the
// name's start only.
TEST_F(PreviewPanelTest, TheTooltipOfAVeryLongNameGivesItsStart) {
  const std::string name = "Wedding " + std::string(50 * 1024, 'w');
  Pictured(name, {SolidImage(300, 200, kRed)});
  auto panel = OpenPreview(name);
  ASSERT_TRUE(panel);
  surface.PaintAreas({});
  surface.MouseMove(panel->AbsoluteLeft() + 100,
                    panel->Height() - PreviewPanel::kMargin - PreviewPanel::kBandHeight / 2);
  EXPECT_EQ(panel->ToolTip, ShownName::Of(name));
  EXPECT_LT(panel->ToolTip.size(), 1024u);
}

// A project's map entry holds records of its own file, read with some columns only; the
// preview lays them out whether no project is open (the first click after a start) or
// another one is, and never writes to either file.
TEST_F(PreviewPanelTest, AStoredProjectIsPreviewedFromItsOwnFileWhateverIsOpen) {
  const plat::Color kBlue{0x2020D0u};
  MakeProjects({"Trip", "Home"});
  Open("Trip");
  StoreSolidImage(60, 40, kRed, "red.jpg");
  StoreSolidImage(40, 60, kBlue, "blue.jpg");
  Manager().AddSubProject(EnumSubProjects::Album);
  Manager().UnloadProject();
  struct Case {
    const char* open;  // the project open when the preview is shown, if any
  } cases[] = {{""}, {"Home"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("open: ") + c.open);
    Restart();
    if (*c.open) Open(c.open);
    const std::string tripBefore = testsupport::ReadFile(FileOf("Trip"));
    const std::string homeBefore = testsupport::ReadFile(FileOf("Home"));

    auto panel = OpenPreview("Trip");
    ASSERT_TRUE(panel);
    surface.PaintAreas({});
    EXPECT_TRUE(PageShows(*panel, kRed));
    EXPECT_TRUE(PageShows(*panel, kBlue));
    // Each image keeps the proportions its row holds.
    ASSERT_EQ(panel->Preview()->Images.size(), 2u);
    auto red = std::dynamic_pointer_cast<Image>(panel->Preview()->Images[0]);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->OriginalWidth(), 60);
    EXPECT_EQ(red->OriginalHeight(), 40);

    Projects()->Close();
    if (*c.open) Manager().UnloadProject();
    EXPECT_EQ(testsupport::ReadFile(FileOf("Trip")), tripBefore);
    EXPECT_EQ(testsupport::ReadFile(FileOf("Home")), homeBefore);
  }
}

// On the home no project is open: a stored thumbnail that is not a picture, or is a PNG
// that claims a huge size or does not decode, shows as a placeholder of the image's shape,
// beside the images that read well, and nothing stops.
TEST_F(PreviewPanelTest, AStoredThumbnailThatIsNotAPictureShowsAsAPlaceholder) {
  const plat::Color kPlaceholder{ProjectPreview::kPlaceholderColor};
  MakeProjects({"Trip"});
  Open("Trip");
  StoreSolidImage(60, 40, kRed, "red.jpg");
  StoreSolidImage(60, 40, kRed, "damaged.jpg");
  Manager().AddSubProject(EnumSubProjects::Album);
  Manager().UnloadProject();
  struct Case {
    const char* what;
    SqlValue thumb;
  } cases[] = {
      {"random bytes", SqlValue(SqlBlob{0x13, 0xF7, 0x00, 0x9C, 0x42, 0xE1, 0x7B, 0x05})},
      {"text", SqlValue("not a picture at all")},
      {"an empty blob", SqlValue(SqlBlob{})},
      {"nothing", SqlValue(nullptr)},
      {"a PNG that does not decode", Blob(testsupport::UndecodablePng(525, 350))},
      {"a PNG claiming 14000 x 14000", Blob(testsupport::UndecodablePng(14'000, 14'000))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SqlConnection db(FileOf("Trip"), DatabaseKeys::ProjectKey());
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.Execute("UPDATE Images SET Thumb = ? WHERE FileName = 'damaged.jpg'",
                             {c.thumb}));
      db.Close();
    }
    Restart();
    ASSERT_FALSE(Manager().HasProject());
    auto panel = OpenPreview("Trip");
    ASSERT_TRUE(panel);
    surface.PaintAreas({});
    EXPECT_TRUE(PageShows(*panel, kRed));
    EXPECT_TRUE(PageShows(*panel, kPlaceholder));
    Projects()->Close();
  }
}

// A home of many projects holds the pictures of the few previews shown last; a preview
// shown again reads its pictures back from its file.
TEST_F(PreviewPanelTest, OnlyTheLastPreviewsShownKeepTheirPictures) {
  const plat::Color kBlue{0x2020D0u};
  std::vector<std::string> names;
  for (int i = 0; i < ProjectPreview::kPicturesKept + 3; ++i)
    names.push_back("Trip " + std::to_string(i));
  MakeProjects(names);
  for (size_t i = 0; i < names.size(); ++i) {
    Open(names[i]);
    StoreSolidImage(60, 40, i == 0 ? kBlue : kRed, "photo.jpg");
    Manager().AddSubProject(EnumSubProjects::Album);
    Manager().UnloadProject();
  }
  Restart();
  auto holding = [&] {
    int n = 0;
    for (const auto& [id, preview] : Manager().ProjectMap())
      for (const auto& image : preview->Images)
        n += std::dynamic_pointer_cast<Image>(image)->HasThumb();
    return n;
  };
  EXPECT_EQ(holding(), 0);
  for (const std::string& name : names) {
    ASSERT_TRUE(OpenPreview(name)) << name;
    surface.PaintAreas({});
    EXPECT_LE(holding(), ProjectPreview::kPicturesKept);
  }
  EXPECT_FALSE(PreviewNamed(names[0])->HasPictures());
  auto panel = OpenPreview(names[0]);
  ASSERT_TRUE(panel);
  surface.PaintAreas({});
  EXPECT_TRUE(PageShows(*panel, kBlue));
}

TEST_F(PreviewPanelTest, TheBackdropIsThePreviewAtExactlyTheGivenSize) {
  auto preview = std::make_shared<ProjectPreview>();
  auto image = SolidImage(300, 200, kRed);
  preview->Images = {image};
  auto backdrop = PreviewPanel::Backdrop(preview, 1280, 720);
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->Width(), 1280);
  EXPECT_EQ(backdrop->Height(), 720);
  EXPECT_TRUE(Near(backdrop->Pixel(640, 360), kRed));
  EXPECT_EQ(PreviewPanel::Backdrop(preview, 0, 720), nullptr);
}

TEST_F(PreviewPanelTest, TheBackdropFormInATreeCoversTheWholeHost) {
  OpenBar();
  auto preview = std::make_shared<ProjectPreview>();
  auto panel = std::make_shared<PreviewPanel>(preview, false);
  panel->Reposition(300, 0, 0, 0);
  host->FlatUI->AddChild(panel);
  EXPECT_EQ(panel->Width(), 1200);
  EXPECT_EQ(panel->Height(), 800);
  EXPECT_EQ(panel->Owner(), nullptr);
}

TEST_F(PreviewPanelTest, ClosingReleasesTheProxiesThatDrawingLoaded) {
  auto image = SolidImage(300, 200, kRed);
  Pictured("Trip", {image});
  auto panel = OpenPreview("Trip");
  ASSERT_TRUE(panel);
  image->SetProxy(plat::Picture::Create(30, 20));
  ASSERT_TRUE(image->Proxy());
  Projects()->Close();
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(image->Proxy(), nullptr);
}

// The backdrop behind a save's spinner: each frame is larger than its image's thumbnail, and
// the project is open, so a proxy could be read for each; the thumbnail is drawn instead.
TEST_F(PreviewPanelTest, TheBackdropOfTheOpenProjectDrawsThumbnailsAndReadsNoProxy) {
  // As the application links them: an image of the open project reads its stored proxy.
  ProjectManager::LinkImages();
  struct Unlink {
    ~Unlink() { Image::SetProjectLink({}); }
  } unlink;
  MakeProjects({"Trip"});
  Open("Trip");
  auto red = plat::Picture::Create(900, 600);
  red->Fill(kRed);
  auto stored = Image::FromPicture(red, "red.jpg", "/photos/red.jpg", std::nullopt);
  // Its stored proxy of another colour than its thumbnail: the backdrop shows which it read
  // (drawing lets a proxy it read go again, so the record cannot tell).
  auto blue = plat::Picture::Create(900, 600);
  blue->Fill(plat::Color(0x2020D0u));
  stored->SetProxy(blue);
  ASSERT_TRUE(stored->Save());
  auto preview = PreviewNamed("Trip");
  preview->UpdateImages();
  ASSERT_EQ(preview->Images.size(), 1u);
  auto image = std::dynamic_pointer_cast<Image>(preview->Images[0]);
  ASSERT_TRUE(image);

  auto backdrop = PreviewPanel::Backdrop(preview, 1200, 800);
  ASSERT_TRUE(backdrop);
  EXPECT_TRUE(Near(backdrop->Pixel(600, 400), kRed));
  EXPECT_EQ(image->Proxy(), nullptr);
}

TEST_F(PreviewPanelTest, TheBusySpinnerShowsTheProjectsPreviewBehindItsMessage) {
  OpenBar();
  auto preview = std::make_shared<ProjectPreview>();
  preview->Images = {SolidImage(300, 200, kRed)};
  auto spinner = SpinnerProgress::Create(host->FlatUI, "Loading: Trip", preview);
  ASSERT_TRUE(spinner->bg);
  EXPECT_EQ(spinner->bg->Width(), 1200);
  EXPECT_EQ(spinner->bg->Height(), 800);
  EXPECT_TRUE(Near(spinner->bg->Pixel(600, 400), kRed));
  spinner->CloseNoFlicker();
}
