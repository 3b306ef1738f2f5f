#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "ShellFixture.h"
#include "platform/qt/QtDesktopWindow.h"
#include "shell/MainFrame.h"
#include "toolkit/KorvoPopup.h"

using GlobalDefs::EnumModuleView;

namespace {

class MainFrameTest : public ShellTest {
 protected:
  MainFrame& Frame() { return MainFrame::Instance(); }
  FlatUIObjectPtr Root() { return Frame().FlatUI->FlatUI; }
};

}  // namespace

TEST_F(MainFrameTest, WindowHoldsTheViewsThenTheBarInTheirOrder) {
  auto& frame = Frame();
  auto& window = dynamic_cast<plat::QtDesktopWindow&>(frame.Window());
  EXPECT_EQ(window.Window()->windowTitle().toStdString(), "Korvo Vovovoda");
  EXPECT_EQ(window.Window()->minimumSize(), QSize(800, 600));
  EXPECT_TRUE(window.Window()->windowState() & Qt::WindowMaximized);
  const auto& children = Root()->Children;
  ASSERT_EQ(children.size(), 6u);
  const EnumModuleView order[] = {EnumModuleView::ProjectHome, EnumModuleView::AlbumDesigner,
                                  EnumModuleView::Collage, EnumModuleView::Branding, EnumModuleView::Gallery};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(children[i], frame.GetModuleView(order[i])) << i;
  EXPECT_EQ(children[5], frame.MainNavBar);
  EXPECT_EQ(MainBar::Instance(), frame.MainNavBar);
  EXPECT_EQ(frame.GetModuleView(EnumModuleView::Gallery)->ModuleType, EnumModuleView::Gallery);
}

TEST_F(MainFrameTest, ResizingKeepsTheVisibleViewBesideTheBarToTheRightEdge) {
  auto& frame = Frame();
  auto& window = dynamic_cast<plat::QtDesktopWindow&>(frame.Window());
  window.Window()->setWindowState(Qt::WindowNoState);
  window.Window()->resize(1100, 700);
  QCoreApplication::processEvents();
  auto home = frame.GetModuleView(EnumModuleView::ProjectHome);
  EXPECT_EQ(Root()->Width(), 1100);
  EXPECT_EQ(Root()->Width(), frame.Window().ContentWidth());
  EXPECT_EQ(home->Left(), 322);
  EXPECT_EQ(home->Right(), Root()->Width());
  EXPECT_EQ(home->Bottom(), Root()->Height());
  EXPECT_EQ(frame.MainNavBar->Height(), Root()->Height());
}

TEST_F(MainFrameTest, PopupsShareOneDimmedLayerUntilItCloses) {
  auto& frame = Frame();
  frame.ClosePopupLayer();  // nothing to close
  EXPECT_EQ(frame.PopupLayer, nullptr);

  auto first = KorvoPopup::Create();
  int firstCloses = 0;
  first->OnClose.Bind([&] { ++firstCloses; });
  frame.AddPopup(first);
  auto layer = frame.PopupLayer;
  ASSERT_TRUE(layer);
  EXPECT_EQ(Root()->Children.back(), layer);
  EXPECT_EQ(layer->Width(), Root()->Width());
  EXPECT_EQ(layer->BackColor, plat::Color(0x40000000u));

  auto second = KorvoPopup::Create();
  frame.AddPopup(second);
  EXPECT_EQ(frame.PopupLayer, layer);
  EXPECT_EQ(firstCloses, 1);
  EXPECT_EQ(layer->CurrentPanel(), second);
  EXPECT_EQ(second->Parent(), layer);

  frame.ClosePopupLayer();
  EXPECT_EQ(frame.PopupLayer, nullptr);
  EXPECT_EQ(layer->Parent(), nullptr);
  EXPECT_EQ(Root()->Children.back(), frame.MainNavBar);
  frame.AddPopup(KorvoPopup::Create());
  EXPECT_NE(frame.PopupLayer, layer);
}

TEST_F(MainFrameTest, DimmedLayerTakesThePressesMeantForWhatLiesUnderIt) {
  auto& frame = Frame();
  frame.AddPopup(KorvoPopup::Create());
  // A press on the navigation bar's PROJECTS button under the layer opens nothing.
  auto panelBefore = frame.MainNavBar->OpenPanel();
  EXPECT_TRUE(Root()->MouseDown(36, 36));
  Root()->MouseUp(36, 36);
  EXPECT_EQ(frame.MainNavBar->OpenPanel(), panelBefore);
  EXPECT_TRUE(frame.MainNavBar->MenuButtons().front()->Active());
}
