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
  return image.isNull() ? nullptr : Picture::FromImage(std::move(image));
}

void Clipboard::SetPicture(const PicturePtr& picture) {
  if (board() && picture && !picture->IsNull()) board()->setImage(picture->Image());
}

}  // namespace plat
