/*
 * Checks the application's main window: the order and placing of its views, the popup layer,
 * teardown, and which part answers menu events. The window is a singleton built on the first
 * MainFrame::Instance call, so the point at which a test first calls Frame() matters; some tests
 * look at the menus or the event bus before there are views to listen. Modules are switched
 * through ModuleManager, and events are fired on the shared bus and checked at once, so the tests
 * rely on handlers having run when FireEvent returns.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "platform/qt/QtDesktopWindow.h"
#include "shell/BusListener.h"
#include "shell/CanvasModuleView.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/MenuEnabler.h"
#include "shell/ModuleManager.h"
#include "toolkit/KorvoPopup.h"

using GlobalDefs::EnumModuleView;

namespace {

class MainFrameTest : public ShellTest {
 protected:
  MainFrame& Frame() { return MainFrame::Instance(); }
  FlatUIObjectPtr Root() { return Frame().FlatUI->FlatUI; }
  // Menu commands travel as plain text events, so firing the text stands in for choosing the menu
  // item.
  static void Fire(const std::string& text) {
    AppServices::GetEventManager()->FireEvent(std::make_shared<EventObject>(text));
  }
};

// Counts the events of one text it hears while it lives.
class Probe : public std::enable_shared_from_this<Probe> {
 public:
  // A Probe must already be owned by a shared_ptr here: shared_from_this throws std::bad_weak_ptr
  // on an object that was not made that way.
  void Listen(const std::string& text) { ListenOnBus<&Probe::Heard>(shared_from_this(), text); }
  void Heard(const EventObjectPtr&) { ++heard; }
  int heard = 0;
};

}  // namespace

TEST_F(MainFrameTest, WindowHoldsTheViewsThenTheBarInTheirOrder) {
  auto& frame = Frame();
  // The cast is to a reference, so a window of another kind throws std::bad_cast and fails the
  // test instead of giving a null pointer.
  auto& window = dynamic_cast<plat::QtDesktopWindow&>(frame.Window());
  EXPECT_EQ(window.Window()->windowTitle().toStdString(), "Korvo Vovovoda");
  EXPECT_EQ(window.Window()->minimumSize(), QSize(800, 600));
  EXPECT_TRUE(window.Window()->windowState() & Qt::WindowMaximized);
  const auto& children = Root()->Children;
  ASSERT_EQ(children.size(), 6u);
  // Children 0 to 4 are the views in this order and child 5 is the navigation bar; a popup layer
  // is later appended after the bar.
  const EnumModuleView order[] = {EnumModuleView::ProjectHome, EnumModuleView::AlbumDesigner,
                                  EnumModuleView::Collage, EnumModuleView::Branding,
                                  EnumModuleView::Gallery};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(children[i], frame.GetModuleView(order[i])) << i;
  EXPECT_EQ(children[5], frame.MainNavBar);
  EXPECT_EQ(MainBar::Instance(), frame.MainNavBar);
  EXPECT_EQ(frame.GetModuleView(EnumModuleView::Gallery)->ModuleType, EnumModuleView::Gallery);
}

TEST_F(MainFrameTest, ResizingKeepsTheVisibleViewBesideTheBarToTheRightEdge) {
  auto& frame = Frame();
  auto& window = dynamic_cast<plat::QtDesktopWindow&>(frame.Window());
  // The window starts maximized, so that state is cleared first for the size asked for to take
  // hold.
  window.Window()->setWindowState(Qt::WindowNoState);
  window.Window()->resize(1100, 700);
  // Lets Qt deliver the events the resize caused before the sizes are read.
  QCoreApplication::processEvents();
  auto home = frame.GetModuleView(EnumModuleView::ProjectHome);
  EXPECT_EQ(Root()->Width(), 1100);
  EXPECT_EQ(Root()->Width(), frame.Window().ContentWidth());
  // At a width of 1100 the home view runs from 322 to 1100, so it is 778 wide.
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
  // The counter shows that putting a second popup on the layer closes the first one, and closes it
  // once.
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
  // Closing detaches the layer from the window's tree instead of hiding it, which leaves the bar
  // as the last child again.
  EXPECT_EQ(layer->Parent(), nullptr);
  EXPECT_EQ(Root()->Children.back(), frame.MainNavBar);
  frame.AddPopup(KorvoPopup::Create());
  EXPECT_NE(frame.PopupLayer, layer);
}

// The run's end takes the window down: its popup closes first, while the rest of the window
// (its navigation bar) still stands, its close handler learns that the window is going, and
// asking for the window then builds no new one.
TEST_F(MainFrameTest, TheWindowGoingClosesItsPopupAndIsNotBuiltAgain) {
  auto& frame = Frame();
  auto popup = KorvoPopup::Create();
  std::vector<std::string> seen;
  popup->OnClose.Bind([&] {
    seen.push_back(MainBar::Instance() ? "bar there" : "bar gone");
    seen.push_back(MainFrame::Existing() ? "window there" : "window going");
    try {
      MainFrame::Instance();
      seen.push_back("window built");
    } catch (const std::logic_error&) {
      seen.push_back("window refused");
    }
  });
  frame.AddPopup(popup);
  // The handler above runs inside this call, so what it captures by reference is still alive. The
  // reference frame must not be used after it, which is why the later checks go through the static
  // calls.
  MainFrame::ResetInstance();
  // The list also proves that the popup was closed at all: without a call of the handler it would
  // be empty.
  EXPECT_EQ(seen, (std::vector<std::string>{"bar there", "window going", "window refused"}));
  EXPECT_EQ(MainFrame::Existing(), nullptr);
  EXPECT_EQ(popup->Parent(), nullptr);
  MainFrame::Instance();
  EXPECT_NE(MainFrame::Existing(), nullptr) << "once it is gone, a window may be built again";
}

TEST_F(MainFrameTest, DimmedLayerTakesThePressesMeantForWhatLiesUnderIt) {
  auto& frame = Frame();
  frame.AddPopup(KorvoPopup::Create());
  // A press on the navigation bar's PROJECTS button under the layer opens nothing.
  auto panelBefore = frame.MainNavBar->OpenPanel();
  // The point lies on the PROJECTS button. A true result means that the press was taken, and the
  // unchanged panel shows that the button did not get it.
  EXPECT_TRUE(Root()->MouseDown(36, 36));
  Root()->MouseUp(36, 36);
  EXPECT_EQ(frame.MainNavBar->OpenPanel(), panelBefore);
  EXPECT_TRUE(frame.MainNavBar->MenuButtons().front()->Active());
}

TEST_F(MainFrameTest, ActiveModuleViewIsTheViewOfTheModuleIsolatedLast) {
  auto& frame = Frame();
  // The project home is active before any module has been isolated.
  EXPECT_EQ(frame.ActiveModuleView(), frame.GetModuleView(EnumModuleView::ProjectHome));
  ModuleManager::Instance().IsolateModule(EnumModuleView::Collage);
  EXPECT_EQ(frame.ActiveModuleView(), frame.GetModuleView(EnumModuleView::Collage));
  // The window holds no view for this value, so looking up the active view throws instead of
  // returning null.
  ModuleManager::Instance().IsolateModule(static_cast<EnumModuleView>(2));
  EXPECT_THROW(frame.ActiveModuleView(), std::out_of_range);
}

// The album designer serves Toggle Guides from the moment the window is built, before
// any album is shown, so the menu item is enabled from then on.
TEST_F(MainFrameTest, AlbumViewServesToggleGuidesFromTheStart) {
  auto& menus = MainMenuBar::Instance();
  // This must come before the first Frame() call, which builds the window and with it the album's
  // listener.
  MenuEnabler::Apply(menus);
  EXPECT_FALSE(menus.Find("ViewGuides")->Enabled());  // no window, nobody listens

  auto album = std::dynamic_pointer_cast<CanvasModuleView>(
      Frame().GetModuleView(EnumModuleView::AlbumDesigner));
  ASSERT_TRUE(album && album->Canvas);
  MenuEnabler::Apply(menus);
  EXPECT_TRUE(menus.Find("ViewGuides")->Enabled());

  // The starting value is read, not assumed: the first event must turn it over and the second must
  // bring it back.
  const bool shown = album->Canvas->ShowGuides;
  Fire(MenuCommands::kToggleGuidesEvent);
  EXPECT_EQ(album->Canvas->ShowGuides, !shown);
  Fire(MenuCommands::kToggleGuidesEvent);
  EXPECT_EQ(album->Canvas->ShowGuides, shown);
  // Only the album's canvas has guides to toggle.
  auto collage =
      std::dynamic_pointer_cast<CanvasModuleView>(Frame().GetModuleView(EnumModuleView::Collage));
  ASSERT_TRUE(collage && collage->Canvas);
  Fire(MenuCommands::kToggleGuidesEvent);
  // This rests on the collage's canvas starting with ShowGuides at true; the event just fired must
  // leave it so.
  EXPECT_EQ(collage->Canvas->ShowGuides, true);
}

// Undo and Redo belong to the active canvas module: becoming active replaces whoever
// listened before. The project home takes nothing over.
TEST_F(MainFrameTest, ActiveCanvasModuleTakesOverUndoAndRedo) {
  // Building the window alone must not claim Undo or Redo, as the checks right after it show.
  Frame();
  const std::string texts[] = {MenuCommands::kUndoEvent, MenuCommands::kRedoEvent};
  for (const auto& text : texts)
    EXPECT_FALSE(AppServices::GetEventManager()->CheckForHandlers(text)) << text;

  struct Case {
    EnumModuleView module;
    bool takesOver;
  };
  const Case cases[] = {{EnumModuleView::ProjectHome, false},
                        {EnumModuleView::Gallery, false},
                        {EnumModuleView::AlbumDesigner, true},
                        {EnumModuleView::Collage, true},
                        {EnumModuleView::Branding, true}};
  for (const auto& c : cases) {
    for (const auto& text : texts) {
      auto earlier = std::make_shared<Probe>();
      earlier->Listen(text);
      // The probe listens before the module is isolated, so it is the earlier listener. In the
      // second round of a case the module is active already, and isolating it again must still
      // push out the new probe.
      ModuleManager::Instance().IsolateModule(c.module);
      Fire(text);
      // A module that takes over leaves the probe at 0; the home and the gallery leave it
      // listening, so it hears the one event.
      EXPECT_EQ(earlier->heard, c.takesOver ? 0 : 1) << static_cast<int>(c.module) << " " << text;
      // Someone listens either way: the canvas module after a takeover, the probe itself
      // otherwise.
      EXPECT_TRUE(AppServices::GetEventManager()->CheckForHandlers(text));
    }
  }
}
