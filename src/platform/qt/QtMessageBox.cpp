#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace plat {

namespace {

// A window with an empty title gets the executable's name from the desktop in its place;
// a blank keeps the title bar of an untitled box empty.
QString shownTitle(const std::string& title) {
  return title.empty() ? QStringLiteral(" ") : QString::fromStdString(title);
}

}  // namespace

MessageBox::Answer QtMessageBox::Show(const std::string& text, Buttons buttons, Icon icon,
                                      const std::string& title) {
  QMessageBox box(
      icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, shownTitle(title),
      QString::fromStdString(text),
      buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
      QApplication::activeWindow());
  const int chosen = box.exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  return chosen == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace plat
