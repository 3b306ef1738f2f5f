/*
 * Checks the menu model, the handlers that App binds to it and the Qt menu bar built over it. The
 * model tests look items up by name and drive them through Prepare, Choose and PressShortcut,
 * while the Qt tests act on the QActions of a QtMenuBar and watch the handlers of the model behind
 * it. Handlers and enabled states are set on a bar local to the test, except in the App test,
 * which has to read the shared MainMenuBar instance because App registers its handlers there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/MenuItemBar.h"
#include "platform/qt/QtMenuBar.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"

namespace {

// Takes direct children only, in their stored order, so one vector comparison checks names, order
// and count together. The item is dereferenced at once and must not be null.
std::vector<std::string> childNames(const plat::MenuItemPtr& item) {
  std::vector<std::string> names;
  for (const auto& child : item->Children()) names.push_back(child->Name);
  return names;
}

}  // namespace

TEST(MainMenuBar, HasTheFourMenusWithTheirItemsInOrder) {
  MainMenuBar bar;
  EXPECT_EQ(childNames(bar.Root()),
            (std::vector<std::string>{"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"}));
  EXPECT_EQ(childNames(bar.Find("FileMenu")),
            (std::vector<std::string>{"FileNewProject", "FileOpenRecent", "FileSaveProject",
                                      "FileImportProject", "FileExportProject", "UntitledSeparator",
                                      "FileQuit"}));
  EXPECT_EQ(childNames(bar.Find("EditImages")),
            (std::vector<std::string>{"EditAddImagesToProject", "EditAddAndUpdateImages",
                                      "EditReSyncImages", "EditExportImagesInAlbum",
                                      "EditExportListOfImagesInAlbum", "EditDeleteUnusedImages"}));
  // Separators count as children too, as UntitledSeparator does in the File menu above.
  EXPECT_EQ(childNames(bar.Find("HelpMenu")).size(), 9u);
}

TEST(MainMenuBar, ItemsCarryTheirCaptionsShortcutsAndVisibility) {
  struct Case {
    const char* name;
    const char* shown;
    const char* shortcut;
    bool visible;
  };
  // Name and caption are separate fields: FileSaveProject shows as "Save". Undo and Redo have an
  // empty shortcut in the model, which the tests of Cmd+z further down rely on.
  const Case cases[] = {
      {"FileSaveProject", "Save", "Cmd+s", true},
      {"FileQuit", "Quit", "Cmd+q", true},
      {"EditUndo", "Undo", "", true},
      {"EditRedo", "Redo", "", true},
      {"EditDeleteImage", "Delete Image", "", false},
      {"EditAddAndUpdateImages", "Add & Update Images", "", true},
      {"HelpCheckforupdates", "Check for Updates", "", true},
      {"ViewMenu", "View", "", true},
  };
  MainMenuBar bar;
  for (const auto& c : cases) {
    auto item = bar.Find(c.name);
    // ASSERT leaves the test here on a missing item, before the lines below dereference it.
    ASSERT_TRUE(item) << c.name;
    EXPECT_EQ(item->DisplayText(), c.shown) << c.name;
    EXPECT_EQ(item->KeyboardShortcut, c.shortcut) << c.name;
    EXPECT_EQ(item->Visible, c.visible) << c.name;
    EXPECT_TRUE(item->AutoEnable) << c.name;
  }
  EXPECT_EQ(bar.Find("FileQuit")->ItemKind(), plat::MenuItem::Kind::Quit);
  EXPECT_TRUE(bar.Find("UntitledSeperator10")->IsSeparator());
}

TEST(MainMenuBar, FindsItemsInSubmenusWithoutRegardToCase) {
  MainMenuBar bar;
  auto item = bar.Find("editsortbytime");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Name, "EditSortByTime");
  // Compares the items themselves, not their names: Find has to hand out the very object that the
  // submenu holds as its last child.
  EXPECT_EQ(bar.Find("EditSortThumbnails")->Children().back(), item);
  EXPECT_EQ(bar.Find("NoSuchItem"), nullptr);
  EXPECT_EQ(&MainMenuBar::Instance(), &MainMenuBar::Instance());
}

TEST(MenuItemBar, HandlersAreBoundByNameWithoutRegardToCase) {
  plat::MenuItemBar bar;
  auto menu = plat::MenuItem::Create();
  menu->Name = "HelpMenu";
  auto item = plat::MenuItem::Create();
  item->Name = "HelpCheckforupdates";
  menu->Append(item);
  bar.AppendMenu(menu);
  int runs = 0;
  // The item is spelled "HelpCheckforupdates" and the handler "HelpCheckforUpdates", so the
  // binding has to ignore the capital U. The handler's return value comes back as the result of
  // Choose.
  bar.AddMenuHandler("HelpCheckforUpdates", [&] {
    ++runs;
    return true;
  });
  EXPECT_TRUE(bar.Choose("HelpCheckforupdates"));
  EXPECT_EQ(runs, 1);
  // A later registration under another spelling replaces the first.
  bar.AddMenuHandler("HELPCHECKFORUPDATES", [] { return false; });
  EXPECT_EQ(bar.HandlerCount(), 1u);
  // The false comes from the second handler, and the unchanged count of runs shows that the first
  // is no longer called.
  EXPECT_FALSE(bar.Choose("HelpCheckforupdates"));
  EXPECT_EQ(runs, 1);
}

TEST(MenuItemBar, PreparingEnablesThenRunsTheEnablingStep) {
  MainMenuBar bar;
  // Disabled beforehand so that the step can only see it enabled if Prepare has switched it back
  // on first. An enabling step therefore needs only to disable items, and a state set by hand
  // before Prepare is lost.
  bar.Find("EditImages")->SetEnabled(false);
  bool stepSawEnabled = false;
  bar.EnableMenuItems = [&] {
    stepSawEnabled = bar.Find("EditImages")->Enabled();
    bar.Find("EditSortThumbnails")->SetEnabled(false);
  };
  bar.Prepare();
  EXPECT_TRUE(stepSawEnabled);
  EXPECT_FALSE(bar.Find("EditSortThumbnails")->Enabled());
  // An item of a disabled submenu keeps its own state but cannot be chosen.
  EXPECT_TRUE(bar.Find("EditSortByName")->Enabled());
  // Reachable takes the enclosing submenu into account, while Enabled reads only the item's own
  // flag.
  EXPECT_FALSE(bar.Reachable("EditSortByName"));
  int runs = 0;
  // Counts the run and returns true in one expression; the same idiom serves as the handler in the
  // tests below.
  bar.AddMenuHandler("EditSortByName", [&] { return ++runs > 0; });
  EXPECT_FALSE(bar.Choose("EditSortByName"));
  EXPECT_EQ(runs, 0);
}

TEST(MenuItemBar, ShortcutsChooseOnlyEnabledItems) {
  MainMenuBar bar;
  int saves = 0, quits = 0;
  bar.AddMenuHandler("FileSaveProject", [&] { return ++saves > 0; });
  bar.AddMenuHandler("FileQuit", [&] { return ++quits > 0; });
  EXPECT_TRUE(bar.PressShortcut("Cmd+s"));
  // Save and Quit are stored as "Cmd+s" and "Cmd+q", so the capital Q shows that shortcuts match
  // without regard to case.
  EXPECT_TRUE(bar.PressShortcut("Cmd+Q"));
  EXPECT_FALSE(bar.PressShortcut("Cmd+z"));  // Undo has no shortcut
  bar.EnableMenuItems = [&] { bar.Find("FileSaveProject")->SetEnabled(false); };
  // Nothing calls Prepare here, so PressShortcut itself has to run the enabling step before it
  // decides. The count of saves stays at 1 from the first press.
  EXPECT_FALSE(bar.PressShortcut("Cmd+s"));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(quits, 1);
}

TEST(App, BindsOneHandlerToEveryItemThatActs) {
  auto& bar = MainMenuBar::Instance();
  App app;
  app.AddMenuHandlers();
  // Counts what the shared bar holds, so a handler left there by another test under a further name
  // would upset it. Together with the 33 acting items below, each of which must have a handler, it
  // also rules out handlers bound to names that no item carries.
  EXPECT_EQ(bar.HandlerCount(), 33u);
  size_t actingItems = 0;
  bar.Root()->ForEachDescendant([&](const plat::MenuItemPtr& item) {
    // The name test leaves out the top-level menus, whatever IsSubmenu says of them.
    if (item->IsSeparator() || item->IsSubmenu() || item->Name.ends_with("Menu")) return;
    ++actingItems;
    EXPECT_TRUE(bar.HasHandler(item->Name)) << item->Name;
  });
  EXPECT_EQ(actingItems, 33u);
}

TEST(QtMenuBar, ShowsTheModelAndRefreshesEnablingBeforeMenusOpen) {
  MainMenuBar bar;
  int undos = 0;
  bar.AddMenuHandler("EditUndo", [&] { return ++undos > 0; });
  bool exportAllowed = false;
  bar.EnableMenuItems = [&] { bar.Find("FileExportProject")->SetEnabled(exportAllowed); };
  // Declared after the bar and so destroyed before it: the model outlives the window that shows
  // it.
  QMainWindow window;
  auto* menus = new plat::QtMenuBar(bar, &window);
  window.setMenuBar(menus->Bar());

  EXPECT_EQ(menus->Bar()->actions().size(), 4);
  EXPECT_FALSE(menus->ActionFor("EditDeleteImage")->isVisible());
  EXPECT_EQ(menus->ActionFor("FileSaveProject")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(menus->ActionFor("FileQuit")->menuRole(), QAction::QuitRole);
  // No menu has been opened yet, so the enabling step must already have run while the bar was
  // being built.
  EXPECT_FALSE(menus->ActionFor("FileExportProject")->isEnabled());

  exportAllowed = true;
  QMenu* fileMenu = menus->ActionFor("FileMenu")->menu();
  ASSERT_TRUE(fileMenu);
  // Emitting the signal stands in for opening the menu, without putting a popup on the screen.
  // Changing exportAllowed alone leaves the action as it was.
  emit fileMenu->aboutToShow();
  EXPECT_TRUE(menus->ActionFor("FileExportProject")->isEnabled());

  menus->ActionFor("EditUndo")->trigger();
  EXPECT_EQ(undos, 1);
}

TEST(QtMenuBar, UndoAndRedoShowTheirKeysAndLeaveThemToTheWindow) {
  MainMenuBar bar;
  int undos = 0;
  bar.AddMenuHandler("EditUndo", [&] { return ++undos > 0; });
  QMainWindow window;
  auto* menus = new plat::QtMenuBar(bar, &window);
  window.setMenuBar(menus->Bar());
  // Shown beside the caption as Save's key is, read from the menu's own columns.
  const std::pair<const char*, const char*> cases[] = {{"EditUndo", "Undo\tCtrl+Z"},
                                                       {"EditRedo", "Redo\tCtrl+Y"}};
  for (const auto& [name, text] : cases) {
    // Qt shows the text after a tab in the shortcut column without registering a key. The shortcut
    // property has to stay empty, or the action would take the key before the focused widget could
    // use it.
    EXPECT_EQ(menus->ActionFor(name)->text().toStdString(), text) << name;
    EXPECT_TRUE(menus->ActionFor(name)->shortcut().isEmpty()) << name;
  }
  EXPECT_EQ(menus->ActionFor("FileSaveProject")->text().toStdString(), "Save");

  // The key still reaches the focused widget (a text field undoes its own typing).
  auto* field = new QLineEdit(&window);
  window.setCentralWidget(field);
  window.show();
  window.activateWindow();
  // Key focus depends on an active window, so the test stops here if the platform does not
  // activate it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  QTest::keyClicks(field, "ab");
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undos, 0);
  // Asks only that the text has changed, as QLineEdit decides how much typing one undo takes back.
  EXPECT_NE(field->text().toStdString(), "ab") << "the field undid its typing";
  EXPECT_FALSE(bar.PressShortcut("Cmd+z"));
}

TEST(QtMenuBar, TranslatesShortcutTexts) {
  // Qt's names follow its macOS convention, where Ctrl means the Command key and Meta the Control
  // key. So "Cmd+s" becomes "Ctrl+S" but "Control+a" becomes "Meta+A", and the letter is put in
  // upper case.
  const std::pair<const char*, const char*> cases[] = {{"Cmd+s", "Ctrl+S"},
                                                       {"Cmd+q", "Ctrl+Q"},
                                                       {"Cmd+Shift+z", "Ctrl+Shift+Z"},
                                                       {"Option+x", "Alt+X"},
                                                       {"Control+a", "Meta+A"}};
  for (const auto& [given, qt] : cases)
    EXPECT_EQ(plat::QtMenuBar::ShortcutText(given).toStdString(), qt) << given;
}

// Qt passes over the shortcut of a disabled action, so a stale state would swallow the key. No
// menu is opened here, which means the refresh has to come from the key press itself.
TEST(QtMenuBar, ShortcutsRefreshEnablingBeforeTheyAreMatched) {
  MainMenuBar bar;
  int saves = 0;
  bar.AddMenuHandler("FileSaveProject", [&] { return ++saves > 0; });
  bool saveAllowed = false;
  bar.EnableMenuItems = [&] { bar.Find("FileSaveProject")->SetEnabled(saveAllowed); };
  QMainWindow window;
  auto* menus = new plat::QtMenuBar(bar, &window);
  window.setMenuBar(menus->Bar());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  saveAllowed = true;  // the action was disabled when the bar was built
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  saveAllowed = false;
  // The opposite case: the last press left the action enabled, and the handler must still not run.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
}
