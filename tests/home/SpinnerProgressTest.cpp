#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "home/SpinnerBusyOverlay.h"
#include "home/SpinnerProgress.h"
#include "images/Image.h"
#include "projects/BusyOverlay.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SpinnerProgressTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    SpinnerProgress::SetBackdropRenderer(
        [this](const ProjectPreviewPtr& preview, int width, int height) {
          backdrops.push_back(preview->Name + " " + std::to_string(width) + "x" +
                              std::to_string(height));
          return plat::Picture::Create(width, height);
        });
  }
  void TearDown() override {
    SpinnerProgress::SetBackdropRenderer(nullptr);
    HomeFixture::TearDown();
  }

  // The overlays lying in the window now.
  std::vector<SpinnerProgressPtr> Overlays() const {
    std::vector<SpinnerProgressPtr> found;
    for (const auto& child : host->FlatUI->Children)
      if (auto overlay = std::dynamic_pointer_cast<SpinnerProgress>(child))
        found.push_back(overlay);
    return found;
  }

  std::vector<std::string> backdrops;  // every backdrop drawn: "name WxH"
};

}  // namespace

TEST_F(SpinnerProgressTest, WithAPreviewItCoversTheWholeWindowOnABackdropOfItsSize) {
  MakeProjects({"Wedding"});
  OpenBar();
  auto preview = Manager().ProjectMap().front().second;
  surface.ClearRecords();
  auto overlay = SpinnerProgress::Create(host->FlatUI, "Loading: Wedding", preview);

  EXPECT_EQ(overlay->Parent(), host->FlatUI);
  EXPECT_EQ(host->FlatUI->Children.back(), overlay);  // on top of the bar and its panel
  EXPECT_EQ(plat::Rect(overlay->Left(), overlay->Top(), overlay->Width(), overlay->Height()),
            plat::Rect(0, 0, 1200, 800));
  EXPECT_THAT(backdrops, ElementsAre("Wedding 1200x800"));
  ASSERT_TRUE(overlay->bg);
  EXPECT_EQ(overlay->bg->Width(), 1200);
  // Painted before the constructor returned, with the wheel 10 px left of the text.
  EXPECT_GE(surface.RefreshCount(), 1);
  EXPECT_EQ(overlay->WheelBox().Left, 600 - 150 - 42);
  EXPECT_EQ(overlay->WheelBox().Width, SpinnerProgress::kWheelSize);

  overlay->CloseNoFlicker();
  EXPECT_THAT(Overlays(), IsEmpty());
}

TEST_F(SpinnerProgressTest, WithoutAPreviewTheNavigationBarStaysUncovered) {
  OpenBar();
  auto overlay = SpinnerProgress::Create(host->FlatUI, "Saving: Trip", MainBar::kWidth);
  EXPECT_EQ(plat::Rect(overlay->Left(), overlay->Top(), overlay->Width(), overlay->Height()),
            plat::Rect(MainBar::kWidth, 0, 1200 - MainBar::kWidth, 800));
  EXPECT_EQ(overlay->bg, nullptr);
  EXPECT_THAT(backdrops, IsEmpty());
}

TEST_F(SpinnerProgressTest, ItFollowsTheWindowAndKeepsClicksFromWhatLiesBeneath) {
  MakeProjects({"Wedding"});
  OpenBar();
  auto overlay =
      SpinnerProgress::Create(host->FlatUI, "Loading: Wedding", Manager().ProjectMap()[0].second);
  auto panel = bar->OpenPanel();

  surface.Resize(1000, 700);
  surface.PaintPending();
  EXPECT_EQ(overlay->Width(), 1000);
  EXPECT_EQ(overlay->Height(), 700);
  EXPECT_EQ(overlay->WheelBox().Left, 500 - 150 - 42);
  EXPECT_EQ(overlay->bg->Width(), 1200);  // the backdrop keeps the size it was drawn at

  // A press on the add row of the panel beneath does not open another panel.
  surface.MouseDown(MainBar::kWidth + 100, 80);
  surface.MouseUp(MainBar::kWidth + 100, 80);
  EXPECT_EQ(bar->OpenPanel(), panel);
}

TEST_F(SpinnerProgressTest, TheProjectManagerCoversTheWindowWhileItLoadsAndSaves) {
  MakeProjects({"Alpha", "Beta"});
  OpenBar();
  auto root = host->FlatUI;
  BusyOverlay::Install(std::make_shared<SpinnerBusyOverlay>([root] { return root; }));
  auto alpha = std::dynamic_pointer_cast<Project>(Manager().ProjectMap()[1].second->Project);

  ASSERT_TRUE(Manager().LoadProject(alpha));
  Manager().SaveProject("Autosaving");
  Manager().SaveProject("Saving");
  // The saves show the backdrop the load drew: the project's map entry was made again, but
  // of the same project and sample.
  EXPECT_THAT(backdrops, ElementsAre("Alpha 1200x800"));
  EXPECT_THAT(Overlays(), IsEmpty());  // each is gone once its work ended
}

TEST_F(SpinnerProgressTest, ABackdropIsDrawnAgainOnlyForAnotherProjectSampleOrSize) {
  MakeProjects({"Alpha", "Beta"});
  OpenBar();
  auto alpha = Manager().ProjectMap()[1].second, beta = Manager().ProjectMap()[0].second;
  auto show = [&](const ProjectPreviewPtr& preview) {
    SpinnerProgress::Create(host->FlatUI, "Saving", preview)->CloseNoFlicker();
  };
  show(alpha);
  show(alpha);
  EXPECT_THAT(backdrops, ElementsAre("Alpha 1200x800"));
  show(beta);
  show(alpha);  // only the last one drawn is kept
  EXPECT_THAT(backdrops, ElementsAre("Alpha 1200x800", "Beta 1200x800", "Alpha 1200x800"));

  alpha->Images.push_back(PersistentObject::New<Image>());
  show(alpha);
  surface.Resize(1000, 700);
  show(alpha);
  EXPECT_THAT(backdrops, ElementsAre("Alpha 1200x800", "Beta 1200x800", "Alpha 1200x800",
                                     "Alpha 1200x800", "Alpha 1000x700"));
  // A preview of no stored project is drawn every time.
  auto unstored = std::make_shared<ProjectPreview>();
  unstored->Name = "New";
  show(unstored);
  show(unstored);
  EXPECT_EQ(backdrops.size(), 7u);
}

TEST_F(SpinnerProgressTest, WithoutAWindowNothingIsShown) {
  SpinnerBusyOverlay overlay([] { return FlatUIObjectPtr(); });
  overlay.Show("Saving: Alpha", nullptr);
  overlay.Close();
  overlay.Close();  // a close without a show does no harm
  EXPECT_THAT(backdrops, IsEmpty());
}
