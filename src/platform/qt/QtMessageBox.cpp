#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace plat {

MessageBox::Answer QtMessageBox::Show(const std::string& text, Buttons buttons, Icon icon,
                                      const std::string& title) {
  QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  QString::fromStdString(title), QString::fromStdString(text),
                  buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                  QApplication::activeWindow());
  const int chosen = box.exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  return chosen == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace plat
