/*
 * Copies Qt's font family names, in Qt's order, into UTF-8 strings, afresh each call.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace plat::Fonts {

std::vector<std::string> Families() {
  std::vector<std::string> out;
  for (const QString& family : QFontDatabase::families()) out.push_back(family.toStdString());
  return out;
}

}  // namespace plat::Fonts
