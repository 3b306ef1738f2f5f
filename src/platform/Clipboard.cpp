/*
 * Passes text and pictures between the application and Qt's clipboard, converting between UTF-8
 * and QString on the way. When board() yields null, reads give an empty result and writes do
 * nothing.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace plat {

namespace {

QClipboard* board() { return QGuiApplication::clipboard(); }

}  // namespace

bool Clipboard::HasText() {
  const QMimeData* mime = board() ? board()->mimeData() : nullptr;
  return mime && mime->hasText();
}

std::string Clipboard::Text() { return board() ? board()->text().toStdString() : std::string(); }

Clipboard::TextStart Clipboard::TextPrefix(std::size_t maxChars) {
  if (!board()) return {};
  const QString all = board()->text();
  qsizetype units = 0;
  // Counts characters but advances in UTF-16 units, so the cut never splits a surrogate pair: with
  // maxChars 2, "a" and an emoji take 3 units. A lone surrogate counts as one character.
  for (std::size_t chars = 0; chars < maxChars && units < all.size(); ++chars) {
    // A character outside the basic plane is a pair of UTF-16 units.
    const bool pair =
        all[units].isHighSurrogate() && units + 1 < all.size() && all[units + 1].isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return TextStart{all.left(units).toStdString(), units < all.size()};
}

void Clipboard::SetText(const std::string& text) {
  if (board()) board()->setText(QString::fromStdString(text));
}

bool Clipboard::HasPicture() {
  const QMimeData* mime = board() ? board()->mimeData() : nullptr;
  return mime && mime->hasImage();
}

PicturePtr Clipboard::GetPicture() {
  if (!HasPicture()) return nullptr;
  QImage image = board()->image();
  // An image can be announced and still arrive null, hence this second test.
  return image.isNull() ? nullptr : Picture::FromImage(std::move(image));
}

void Clipboard::SetPicture(const PicturePtr& picture) {
  if (board() && picture && !picture->IsNull()) board()->setImage(picture->Image());
}

}  // namespace plat
