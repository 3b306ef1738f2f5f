#pragma once
// A drawing context: a value object of {painter, origin, clip} plus the drawing state
// (colour, font, pen). Copies share the painter; each copy keeps its own origin, clip and
// state, and a sub-context made with Clipped() starts with a copy of its parent's state.
//
// Pixel rules:
//  - coordinates are whole pixels relative to the context's origin;
//  - FillRect covers exactly the w x h pixels of the box;
//  - DrawRect draws its outline inside the box (four fills, so a half-transparent colour
//    is blended once everywhere);
//  - DrawLine includes both end points;
//  - nothing is drawn outside the clip, which a sub-context can only narrow;
//  - a null picture, a null context and an empty box draw nothing and report nothing.
//
// Main thread only for contexts on the screen; a context on a picture may be used on the
// thread that owns the picture. The painter must outlive every context made on it.

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Picture.h"
#include "platform/Point.h"
#include "platform/Rect.h"

class QPainter;

namespace plat {

class Graphics {
 public:
  // A null context: every drawing call does nothing, measuring uses the default font.
  Graphics();
  // Draws through a painter owned by the caller; width and height are the drawable size.
  // A clip already set on the painter narrows the context's clip to its bounding box.
  Graphics(QPainter& painter, int width, int height);
  // Draws into a picture: the context keeps a painter open on it while any copy lives.
  // A null or empty picture gives a null context.
  static Graphics ForPicture(const PicturePtr& picture);

  bool IsNull() const { return !mSurface; }
  // Size of this context's box (its origin is at 0,0 of its own coordinates).
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Where this context's 0,0 lies on the device, and its clip there.
  Point Origin() const { return mOrigin; }
  Rect DeviceClip() const { return mClip; }

  // A sub-context for the box (x, y, w, h) of this one: its origin is the box's top-left,
  // and it draws nowhere outside the box nor outside this context's clip.
  Graphics Clipped(int x, int y, int w, int h) const;
  // The same context drawing only inside the box (x, y, w, h) of its own coordinates:
  // origin and size stay, the clip narrows.
  Graphics Restricted(int x, int y, int w, int h) const;

  // ---- drawing state
  Color ForeColor() const { return mForeColor; }
  void SetForeColor(Color c) { mForeColor = c; }
  const std::string& TextFont() const { return mFont.Name(); }
  void SetTextFont(const std::string& name) { mFont.SetName(name); }
  double TextSize() const { return mFont.Size(); }
  void SetTextSize(double size) { mFont.SetSize(size); }
  bool Bold() const { return mFont.Bold(); }
  void SetBold(bool b) { mFont.SetBold(b); }
  bool Italic() const { return mFont.Italic(); }
  void SetItalic(bool b) { mFont.SetItalic(b); }
  bool Underline() const { return mFont.Underline(); }
  void SetUnderline(bool b) { mFont.SetUnderline(b); }
  const Font& CurrentFont() const { return mFont; }
  void SetFont(const Font& font) { mFont = font; }
  // Thickness of outlines and lines, in pixels (at least 1).
  int PenWidth() const { return mPenWidth; }
  int PenHeight() const { return mPenHeight; }
  void SetPenWidth(int w) { mPenWidth = w < 1 ? 1 : w; }
  void SetPenHeight(int h) { mPenHeight = h < 1 ? 1 : h; }
  // Smooth edges for ovals, round rectangles, diagonal lines and scaled pictures.
  bool AntiAlias() const { return mAntiAlias; }
  void SetAntiAlias(bool on) { mAntiAlias = on; }

  // ---- shapes, in the fore colour
  void FillRect(int x, int y, int w, int h);
  void DrawRect(int x, int y, int w, int h);
  void FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void FillOval(int x, int y, int w, int h);
  void DrawOval(int x, int y, int w, int h);
  void DrawLine(int x1, int y1, int x2, int y2);
  // Makes the box fully transparent (a picture's pixels become &hFF000000-like clear).
  void ClearRect(int x, int y, int w, int h);

  // ---- text, in the current font and fore colour
  double TextHeight() const { return mFont.TextHeight(); }
  double TextAscent() const { return mFont.TextAscent(); }
  double StringWidth(const std::string& text) const { return mFont.StringWidth(text); }
  double StringHeight(const std::string& text, double wrapWidth) const {
    return mFont.StringHeight(text, wrapWidth);
  }
  // Draws text with the baseline of its first line at y. With wrapWidth > 0 the text wraps
  // at that width; otherwise only its own line breaks start new lines.
  void DrawString(const std::string& text, double x, double y, double wrapWidth = 0);

  // ---- pictures (alpha respected)
  void DrawPicture(const PicturePtr& picture, int x, int y);
  // Draws the source box of the picture scaled into the destination box.
  void DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight, int srcX,
                   int srcY, int srcWidth, int srcHeight);
  // Overload for pictures not held by pointer (the back buffer copy of the host).
  void DrawImage(const Picture& picture, int x, int y);

 private:
  struct Surface;
  // Points the shared painter at this context's origin and clip; false for a null context
  // or an empty clip, where nothing can be drawn.
  bool Prepare() const;
  bool PrepareShape() const;
  // Fills a box of this context's coordinates, cut to the clip by arithmetic: the painter
  // runs without clip or transform, which keeps trees of plain boxes cheap to draw.
  void FillDevice(int x, int y, int w, int h, const Color& c);

  std::shared_ptr<Surface> mSurface;  // the painter, shared by all copies; null: draws nothing
  Point mOrigin;                      // device position of this context's 0,0
  Rect mClip;                         // device clip of this context
  int mWidth = 0;                     // size of this context's box
  int mHeight = 0;
  Color mForeColor = Color(0);  // drawing colour, opaque black at first
  Font mFont;                   // text font, "System" at the default size at first
  int mPenWidth = 1;            // outline thickness, horizontal
  int mPenHeight = 1;           // outline thickness, vertical
  bool mAntiAlias = true;       // smooth edges
};

}  // namespace plat
