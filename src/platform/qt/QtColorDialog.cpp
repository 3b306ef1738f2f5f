/*
 * Asks for a colour and writes it back only when the user picked one.
 */
#include "platform/qt/QtColorDialog.h"

#include <QApplication>
#include <QColorDialog>

namespace plat {

bool QtColorDialog::Select(Color& color, const std::string& prompt) {
  const QColor chosen =
      QColorDialog::getColor(color.WithTransparency(0).ToQColor(), QApplication::activeWindow(),
                             QString::fromStdString(prompt));
  if (!chosen.isValid()) return false;  // cancelled
  // Rebuilt from red, green and blue alone, so any transparency the old colour had is dropped.
  color = Color::RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

}  // namespace plat
