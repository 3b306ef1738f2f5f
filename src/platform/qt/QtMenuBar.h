#pragma once
// Shows a MenuItemBar as a QMenuBar: one QAction per item, QMenus for menus and submenus.
// The model stays the truth: the actions' enabled states are copied from it after the
// menus are prepared, which happens when a menu of the bar is about to open and when a
// key press is about to be matched against the shortcuts (the application's
// ShortcutOverride). A triggered action chooses its item in the model.
//
// The QMenuBar belongs to the window it is given to; this object must not outlive the
// model. Main thread only.

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <map>
#include <string>

#include "platform/MenuItemBar.h"

class QAction;
class QMenu;
class QWidget;

namespace plat {

class QtMenuBar final : public QObject {
  Q_OBJECT

 public:
  QtMenuBar(MenuItemBar& model, QWidget* window);
  ~QtMenuBar() override;

  // The bar to install in the window (QMainWindow::setMenuBar takes it).
  QMenuBar* Bar() const { return mBar; }
  // The action of the named item; null when none (separators have none of their own).
  QAction* ActionFor(const std::string& name) const;
  // Prepares the model and copies its enabled states onto the actions.
  void Refresh();

  // "Cmd+s" as a Qt key sequence text ("Ctrl+S"): Command is Ctrl, Control is Meta,
  // Option is Alt.
  static QString ShortcutText(const std::string& shortcut);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(QMenu* menu, const MenuItemPtr& item);
  void Sync();

  MenuItemBar& mModel;                       // the menus as the program sees them
  QPointer<QMenuBar> mBar;                   // owned by the window once installed
  std::map<std::string, QAction*> mActions;  // by the item's name in lower case
  std::map<QAction*, MenuItemPtr> mItems;    // the model item of each action
};

}  // namespace plat
