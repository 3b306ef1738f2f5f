#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {

namespace {

// A window with an empty title gets the executable's name from the desktop in its place;
// a blank keeps the title bar of an untitled box empty.
QString shownTitle(const std::string& title) {
  return title.empty() ? QStringLiteral(" ") : QString::fromStdString(title);
}

QMessageBox::StandardButtons standardButtons(MessageBox::Buttons buttons) {
  switch (buttons) {
    case MessageBox::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::Buttons::Ok: break;
  }
  return QMessageBox::Ok;
}

// Texts carry what the user named (projects, files): markup in them is shown as written,
// never read as rich text, which would also fold the message's line feeds into blanks.
void showPlain(QMessageBox& box) { box.setTextFormat(Qt::PlainText); }

}  // namespace

MessageBox::Answer QtMessageBox::Show(const std::string& text, Buttons buttons, Icon icon,
                                      const std::string& title) {
  QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  shownTitle(title), QString::fromStdString(text), standardButtons(buttons),
                  QApplication::activeWindow());
  showPlain(box);
  const int chosen = box.exec();
  switch (buttons) {
    case Buttons::OkCancel: return chosen == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo: return chosen == QMessageBox::Yes ? Answer::Yes : Answer::No;
    case Buttons::Ok: break;
  }
  return Answer::Ok;
}

MessageBox::Answer QtMessageBox::ShowAction(const std::string& text,
                                            const std::string& actionCaption) {
  QMessageBox box(QMessageBox::NoIcon, shownTitle(""), QString::fromStdString(text),
                  QMessageBox::Cancel, QApplication::activeWindow());
  showPlain(box);
  QPushButton* action =
      box.addButton(QString::fromStdString(actionCaption), QMessageBox::AcceptRole);
  box.setDefaultButton(action);
  box.exec();
  return box.clickedButton() == action ? Answer::Ok : Answer::Cancel;
}

MessageBox::Answer QtMessageBox::ShowChoice(const std::string& text,
                                            const std::string& firstCaption,
                                            const std::string& secondCaption) {
  QMessageBox box(QMessageBox::NoIcon, shownTitle(""), QString::fromStdString(text),
                  QMessageBox::Cancel, QApplication::activeWindow());
  showPlain(box);
  QPushButton* first = box.addButton(QString::fromStdString(firstCaption), QMessageBox::AcceptRole);
  QPushButton* second =
      box.addButton(QString::fromStdString(secondCaption), QMessageBox::DestructiveRole);
  box.setDefaultButton(first);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() == first) return Answer::Yes;
  if (box.clickedButton() == second) return Answer::No;
  return Answer::Cancel;
}

}  // namespace plat
