/*
 * Mirrors a MenuItemBar as Qt menus. The constructor walks the model's tree once and makes an
 * action for each menu and item, recorded both by lower-cased name and against its model item.
 * From then on enabled states flow from the model to the actions through Refresh, while a
 * triggered action goes back to the model by name. Texts, shortcuts and visibility are read during
 * the build alone, so later changes to them in the model don't reach the bar.
 */
#include "platform/qt/QtMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <cctype>

#include "platform/NoCase.h"

namespace plat {

namespace {}  // namespace

QtMenuBar::QtMenuBar(MenuItemBar& model, QWidget* window)
    : QObject(window), mModel(model), mBar(new QMenuBar(window)) {
  for (const auto& menu : mModel.Root()->Children()) {
    QMenu* qmenu = mBar->addMenu(QString::fromStdString(menu->Text));
    mActions[LowerAscii(menu->Name)] = qmenu->menuAction();
    mItems[qmenu->menuAction()] = menu;
    qmenu->menuAction()->setVisible(menu->Visible);
    connect(qmenu, &QMenu::aboutToShow, this, &QtMenuBar::Refresh);
    for (const auto& child : menu->Children()) Build(qmenu, child);
  }
  // Filtering the application rather than the bar catches ShortcutOverride whichever widget has
  // the focus.
  qApp->installEventFilter(this);
  Refresh();
}

QtMenuBar::~QtMenuBar() {
  if (qApp) qApp->removeEventFilter(this);
}

void QtMenuBar::Build(QMenu* menu, const MenuItemPtr& item) {
  // A separator returns before the maps are filled, so ActionFor can't find it and Sync leaves it
  // alone.
  if (item->IsSeparator()) {
    menu->addSeparator()->setVisible(item->Visible);
    return;
  }
  QAction* action = nullptr;
  if (item->IsSubmenu()) {
    QMenu* sub = menu->addMenu(QString::fromStdString(item->Text));
    action = sub->menuAction();
    for (const auto& child : item->Children()) Build(sub, child);
  } else {
    action = menu->addAction(QString::fromStdString(item->Text));
    // NoRole stops Qt on macOS from moving an item into the application menu because of how its
    // text reads.
    action->setMenuRole(item->ItemKind() == MenuItem::Kind::Quit ? QAction::QuitRole
                                                                 : QAction::NoRole);
    if (!item->KeyboardShortcut.empty()) {
      action->setShortcut(QKeySequence(ShortcutText(item->KeyboardShortcut)));
      action->setShortcutContext(Qt::ApplicationShortcut);
    } else if (!item->ShownShortcut.empty()) {
      // The text after a tab stands in the menu's shortcut column and binds no key.
      action->setText(action->text() + '\t' +
                      QKeySequence(ShortcutText(item->ShownShortcut))
                          .toString(QKeySequence::NativeText));
    }
    // The lambda outlives this call, so it holds its own copy of the name.
    const std::string name = item->Name;
    connect(action, &QAction::triggered, this, [this, name] { mModel.Choose(name); });
  }
  action->setVisible(item->Visible);
  mActions[LowerAscii(item->Name)] = action;
  mItems[action] = item;
}

QAction* QtMenuBar::ActionFor(const std::string& name) const {
  auto it = mActions.find(LowerAscii(name));
  return it == mActions.end() ? nullptr : it->second;
}

void QtMenuBar::Refresh() {
  mModel.Prepare();
  Sync();
}

void QtMenuBar::Sync() {
  for (const auto& [action, item] : mItems) action->setEnabled(item->Enabled());
}

bool QtMenuBar::eventFilter(QObject* watched, QEvent* event) {
  // A key press is about to be matched against the shortcuts: bring the enabled states up
  // to date first, so a shortcut of a disabled item does nothing.
  if (event->type() == QEvent::ShortcutOverride) Refresh();
  return QObject::eventFilter(watched, event);
}

QString QtMenuBar::ShortcutText(const std::string& shortcut) {
  // Empty parts are kept, which lets a plus key survive: "Cmd++" splits into "Cmd" and two empty
  // parts and joins again as "Ctrl++".
  QStringList parts = QString::fromStdString(shortcut).split('+');
  for (QString& part : parts) {
    const QString key = part.trimmed().toLower();
    if (key == "cmd" || key == "command")
      part = "Ctrl";
    else if (key == "ctrl" || key == "control")
      part = "Meta";
    else if (key == "opt" || key == "option" || key == "alt")
      part = "Alt";
    else if (key == "shift")
      part = "Shift";
    else
      part = part.trimmed().toUpper();
  }
  return parts.join('+');
}

}  // namespace plat
