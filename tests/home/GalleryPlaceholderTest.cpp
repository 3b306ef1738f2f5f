/*
 * Checks the gallery module's view and side panel by their geometry, painted pixels and saving.
 * The fixture puts the view and the navigation bar into one window, makes a gallery item current
 * and replaces the project manager interface with a recorder. Opening the panel through the bar
 * and closing it again then shows what is drawn where, and which item is handed over for saving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HomeFixture.h"
#include "foundation/Theme.h"
#include "home/WVPanel.h"
#include "home/WallviaView.h"
#include "projects/ProjectItem.h"
#include "shell/ModuleManager.h"
#include "toolkit/FlatUILabel.h"

using GlobalDefs::EnumModuleView;
namespace Theme = GlobalDefs::Theme;

namespace {

// Records which items the panels hand over for saving.
class SaveRecorder final : public IProjectManager {
 public:
  // Keeps a shared pointer for each call in call order, so a test can check both the number of
  // saves and the identity of the item.
  void SaveCurrentItem(const std::shared_ptr<void>& item) override { saved.push_back(item); }
  std::vector<std::shared_ptr<void>> saved;
};

// The gallery view in the window below the navigation bar, with a gallery item loaded and
// the gallery module isolated while no panel is open.
class GalleryTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    host = FlatUIRoot::Create(surface);
    surface.Open();
    view = std::make_shared<WallviaView>();
    host->FlatUI->AddChild(view);
    bar = MainBar::Create();
    MainBar::SetInstance(bar);
    host->FlatUI->AddChild(bar);
    bar->CloseSubPanels();
    item = std::make_shared<CanvasPrint>();
    // The item has to be current before a panel is opened, because the saving test expects the
    // panel to hand over the item from that moment.
    Manager().SetCurrentPrint(item);
    // Installed after CloseSubPanels, so a save caused by that call would not be counted by the
    // tests.
    IProjectManager::SetInstance(recorder);
    ModuleManager::Instance().IsolateModule(EnumModuleView::Gallery);
  }

  std::shared_ptr<WVPanel> OpenGalleryPanel() {
    bar->OpenSubPanel("GALLERY");
    return OpenPanel<WVPanel>();
  }

  std::shared_ptr<WallviaView> view;
  std::shared_ptr<ProjectItem> item;
  std::shared_ptr<SaveRecorder> recorder = std::make_shared<SaveRecorder>();
};

}  // namespace

TEST_F(GalleryTest, ViewIsAnEmptyAreaThatAnOpenPanelCoversInsteadOfPushing) {
  EXPECT_EQ(view->ModuleType, EnumModuleView::Gallery);
  ASSERT_TRUE(view->Visible());
  EXPECT_EQ(view->Left(), MainBar::kWidth);
  EXPECT_EQ(view->Width(), surface.Width() - MainBar::kWidth);

  auto panel = OpenGalleryPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(view->Left(), MainBar::kWidth);  // it stays where it is
  EXPECT_EQ(panel->AbsoluteLeft(), MainBar::kWidth);

  surface.PaintAreas({});
  const auto& screen = surface.Screen();
  // Five pixels right of the panel, where the view's own background must still show.
  const int beyondPanel = MainBar::kWidth + WVPanel::kWidth + 5;
  EXPECT_EQ(screen->Pixel(beyondPanel, 400), Theme::WindowBg);
  EXPECT_EQ(screen->Pixel(surface.Width() - 1, surface.Height() - 1), Theme::WindowBg);
  EXPECT_EQ(screen->Pixel(MainBar::kWidth + 5, 5), Theme::NavMainBg);
  EXPECT_EQ(screen->Pixel(MainBar::kWidth + 5, 400), Theme::NavSubProjItemIdleBg);
  // Row 71 is the last of the title band and row 72 the first below it, so this pair fixes the
  // border to the pixel, here in the panel's last column.
  EXPECT_EQ(screen->Pixel(MainBar::kWidth + WVPanel::kWidth - 1, 71), Theme::NavMainBg);
  EXPECT_EQ(screen->Pixel(MainBar::kWidth + WVPanel::kWidth - 1, 72), Theme::NavSubProjItemIdleBg);
}

TEST_F(GalleryTest, PanelShowsOnlyItsTitleInDefaultBlack) {
  auto panel = OpenGalleryPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Width(), WVPanel::kWidth);
  EXPECT_EQ(panel->Height(), bar->Height());
  // Asserted rather than expected, since front() below needs a child to exist.
  ASSERT_EQ(panel->Children.size(), 1u);
  auto title = std::dynamic_pointer_cast<FlatUILabel>(panel->Children.front());
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Text(), "Wallvia");
  EXPECT_EQ(title->TextColor, plat::Color{0x000000u});
  EXPECT_EQ((std::vector<int>{title->Left(), title->Top(), title->Width(), title->Height()}),
            (std::vector<int>{10, 21, 190, 41}));
}

TEST_F(GalleryTest, ClosingThePanelSavesTheGalleryItemItWasOpenedFor) {
  ASSERT_TRUE(OpenGalleryPanel());
  // With two different items, the saved one tells whether the panel kept its item from the opening
  // or asked for the current one on closing.
  Manager().SetCurrentPrint(std::make_shared<CanvasPrint>());  // loaded after the opening
  bar->CloseSubPanels();
  ASSERT_EQ(recorder->saved.size(), 1u);
  EXPECT_EQ(recorder->saved.front(), std::static_pointer_cast<void>(item));
}
