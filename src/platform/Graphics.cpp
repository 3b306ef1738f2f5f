#include "platform/Graphics.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cstdlib>

namespace plat {

struct Graphics::Surface {
  QPainter* painter = nullptr;      // the painter every copy draws through
  std::unique_ptr<QPainter> owned;  // the painter opened on a picture, if we opened it
  PicturePtr picture;               // keeps the picture alive while we paint on it
  double fontScale = 1.0;           // turns 72 dpi points into the device's points
  // The transform the painter came with: Qt may hand a widget a painter that is already
  // scaled and moved (a window painted through another window's painter, as while a modal
  // dialog runs). Every origin and clip is set on top of it, never in place of it.
  QTransform base;
  bool configured = false;          // origin and clip below are set on the painter
  bool plain = false;               // the painter runs without clip and transform
  Point origin;
  Rect clip;

  ~Surface() {
    if (owned) owned->end();
  }
};

namespace {

QRect toQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

double fontScaleFor(const QPaintDevice* device) {
  const int dpi = device ? device->logicalDpiY() : 72;
  return dpi > 0 ? 72.0 / dpi : 1.0;
}

QStringList splitLines(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s.split(QLatin1Char('\n'));
}

}  // namespace

Graphics::Graphics() = default;

Graphics::Graphics(QPainter& painter, int width, int height)
    : mSurface(std::make_shared<Surface>()),
      mClip{0, 0, std::max(0, width), std::max(0, height)},
      mWidth(std::max(0, width)),
      mHeight(std::max(0, height)) {
  mSurface->painter = &painter;
  mSurface->fontScale = fontScaleFor(painter.device());
  mSurface->base = painter.worldTransform();
  // A clip the caller set on the painter stays in force; it is in the coordinates of the
  // painter's own transform, which stays the base of ours.
  if (painter.hasClipping()) {
    const QRect c = painter.clipBoundingRect().toAlignedRect();
    mClip = mClip.Intersected(Rect{c.x(), c.y(), c.width(), c.height()});
  }
}

Graphics Graphics::ForPicture(const PicturePtr& picture) {
  if (!picture || picture->IsNull()) return Graphics();
  auto painter = std::make_unique<QPainter>(&picture->Image());
  Graphics g(*painter, picture->Width(), picture->Height());
  g.mSurface->owned = std::move(painter);
  g.mSurface->picture = picture;
  return g;
}

Graphics Graphics::Clipped(int x, int y, int w, int h) const {
  Graphics sub = *this;
  sub.mOrigin = Point{mOrigin.X + x, mOrigin.Y + y};
  sub.mWidth = std::max(0, w);
  sub.mHeight = std::max(0, h);
  sub.mClip = mClip.Intersected(Rect{sub.mOrigin.X, sub.mOrigin.Y, sub.mWidth, sub.mHeight});
  return sub;
}

Graphics Graphics::Restricted(int x, int y, int w, int h) const {
  Graphics sub = *this;
  sub.mClip = mClip.Intersected(Rect{mOrigin.X + x, mOrigin.Y + y, std::max(0, w), std::max(0, h)});
  return sub;
}

bool Graphics::Prepare() const {
  if (!mSurface || mClip.IsEmpty()) return false;
  Surface& s = *mSurface;
  if (!s.configured || !(s.origin == mOrigin) || !(s.clip == mClip)) {
    s.painter->setWorldTransform(s.base);
    s.painter->setClipRect(toQRect(mClip));
    s.painter->translate(mOrigin.X, mOrigin.Y);
    s.configured = true;
    s.plain = false;
    s.origin = mOrigin;
    s.clip = mClip;
  }
  return true;
}

void Graphics::FillDevice(int x, int y, int w, int h, const Color& c) {
  if (w <= 0 || h <= 0 || !mSurface) return;
  const Rect box = Rect{mOrigin.X + x, mOrigin.Y + y, w, h}.Intersected(mClip);
  if (box.IsEmpty()) return;
  Surface& s = *mSurface;
  if (!s.plain) {
    s.painter->setWorldTransform(s.base);
    s.painter->setClipping(false);
    s.plain = true;
    s.configured = false;
  }
  s.painter->fillRect(toQRect(box), c.ToQColor());
}

bool Graphics::PrepareShape() const {
  if (!Prepare()) return false;
  mSurface->painter->setRenderHint(QPainter::Antialiasing, mAntiAlias);
  return true;
}

void Graphics::FillRect(int x, int y, int w, int h) { FillDevice(x, y, w, h, mForeColor); }

void Graphics::DrawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Four bands that never overlap, so a translucent colour is blended once per pixel.
  const int top = std::min(mPenHeight, h);
  const int bottom = std::min(mPenHeight, h - top);
  const int middle = h - top - bottom;
  const int left = std::min(mPenWidth, w);
  const int right = std::min(mPenWidth, w - left);
  FillRect(x, y, w, top);
  FillRect(x, y + h - bottom, w, bottom);
  FillRect(x, y + top, left, middle);
  FillRect(x + w - right, y + top, right, middle);
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
  if (w <= 0 || h <= 0 || !PrepareShape()) return;
  QPainter& p = *mSurface->painter;
  p.setPen(Qt::NoPen);
  p.setBrush(mForeColor.ToQColor());
  p.drawRoundedRect(QRectF(x, y, w, h), arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
  if (w <= 0 || h <= 0 || !PrepareShape()) return;
  QPainter& p = *mSurface->painter;
  const double pen = std::max(mPenWidth, mPenHeight);
  p.setPen(QPen(mForeColor.ToQColor(), pen));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen), arcWidth / 2.0,
                    arcHeight / 2.0);
}

void Graphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || !PrepareShape()) return;
  QPainter& p = *mSurface->painter;
  p.setPen(Qt::NoPen);
  p.setBrush(mForeColor.ToQColor());
  p.drawEllipse(QRectF(x, y, w, h));
}

void Graphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || !PrepareShape()) return;
  QPainter& p = *mSurface->painter;
  const double pen = std::max(mPenWidth, mPenHeight);
  p.setPen(QPen(mForeColor.ToQColor(), pen));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // Straight lines are fills, so both end points are covered exactly and the pen size
  // grows right and down as the outline rules expect.
  if (y1 == y2) {
    FillRect(std::min(x1, x2), y1, std::abs(x2 - x1) + 1, mPenHeight);
    return;
  }
  if (x1 == x2) {
    FillRect(x1, std::min(y1, y2), mPenWidth, std::abs(y2 - y1) + 1);
    return;
  }
  if (!PrepareShape()) return;
  QPainter& p = *mSurface->painter;
  QPen pen(mForeColor.ToQColor(), std::max(mPenWidth, mPenHeight));
  pen.setCapStyle(Qt::SquareCap);  // reaches over both end pixels
  p.setPen(pen);
  const double half = std::max(mPenWidth, mPenHeight) / 2.0;
  p.drawLine(QPointF(x1 + half, y1 + half), QPointF(x2 + half, y2 + half));
}

void Graphics::ClearRect(int x, int y, int w, int h) {
  if (!mSurface) return;
  QPainter& p = *mSurface->painter;
  p.setCompositionMode(QPainter::CompositionMode_Source);
  FillDevice(x, y, w, h, Color::NotPainted());
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth) {
  if (text.empty() || !Prepare()) return;
  QPainter& p = *mSurface->painter;
  QFont font = mFont.ToQFont();
  if (mSurface->fontScale != 1.0) font.setPointSizeF(font.pointSizeF() * mSurface->fontScale);
  p.setFont(font);
  p.setPen(mForeColor.ToQColor());
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const double ascent = mFont.TextAscent();
  if (wrapWidth > 0) {
    QString s = QString::fromStdString(text);
    p.drawText(QRectF(x, y - ascent, wrapWidth, 1e7), Qt::TextWordWrap, s);
    return;
  }
  const double lineHeight = mFont.TextHeight();
  const QStringList lines = splitLines(text);
  for (int i = 0; i < lines.size(); ++i) p.drawText(QPointF(x, y + lineHeight * i), lines[i]);
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y) {
  if (!picture) return;
  DrawImage(*picture, x, y);
}

void Graphics::DrawImage(const Picture& picture, int x, int y) {
  if (picture.IsNull() || !Prepare()) return;
  mSurface->painter->drawImage(QPoint(x, y), picture.Image());
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight,
                           int srcX, int srcY, int srcWidth, int srcHeight) {
  if (!picture || picture->IsNull() || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 ||
      srcHeight <= 0 || !Prepare())
    return;
  QPainter& p = *mSurface->painter;
  p.setRenderHint(QPainter::SmoothPixmapTransform, mAntiAlias);
  p.drawImage(QRectF(x, y, destWidth, destHeight), picture->Image(),
              QRectF(srcX, srcY, srcWidth, srcHeight));
}

}  // namespace plat
