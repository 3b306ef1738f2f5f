#pragma once
// A small window of its own, built from the desktop's stock controls rather than from the
// widget toolkit, that lists the outcome of a piece of work row by row. It is a view: it
// shows what its owner sets and hands painting and the button to the owner's handlers; the
// owner holds the logic. Windows come from the process's factory: the Qt one unless a test
// installed another (ResultsWindowFake). Main thread only.
//
// The window: 702 x 518 points, a plain box with a drop shadow, no title bar, no window
// buttons, not resizable, centred over its parent, background &h343A42. Over the owner's
// Paint (drawn first, from the top-left corner) lie, anchored left and top:
//  - a filled panel at (0, 78), 702 x 441: &h5A626D with a 1-point black border;
//  - the header text at (20, 93), 662 x 38: one line, white, left-aligned, transparent;
//  - the OK button at (592, 480), 99 x 28: the window's default button (Return presses it);
//  - the list at (11, 147), 681 x 326: a border and a heading row, fixed columns the user
//    cannot resize, a fixed row height, no grid lines, at most one selected row (none
//    needed), a vertical scroll bar only when needed and no horizontal one, the "System"
//    font, a focus ring.
// The keyboard order is the button, then the list.
//
// Not modal: ShowWithin returns at once and the window stays up until Close or the window
// system closes it; either way Closed is called once, after which the window is not shown
// again. The owner may release the window from Closed: a window is never destroyed while
// one of its own handlers runs, since the desktop controls go only once the event that
// closed them has been dispatched.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Picture.h"

namespace plat {

class DesktopWindow;
class Graphics;

class ResultsWindow {
 public:
  using Factory = std::function<std::unique_ptr<ResultsWindow>()>;
  enum class Border { None, ThinSolid };

  static constexpr int kWidth = 702;
  static constexpr int kHeight = 518;

  virtual ~ResultsWindow() = default;

  // A new hidden window from the installed factory.
  static std::unique_ptr<ResultsWindow> Create();
  // Installs the factory every later Create uses; empty brings back the Qt one.
  static void SetFactory(Factory factory);

  // ---- texts
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetHeaderText(const std::string& text) = 0;
  virtual void SetHeaderFont(const Font& font) = 0;
  virtual void SetButtonCaption(const std::string& caption) = 0;

  // ---- the list's columns and rows
  // One column per width, in points; the headings start empty.
  virtual void SetColumnWidths(const std::vector<int>& widths) = 0;
  virtual void SetHeading(int column, const std::string& heading) = 0;
  virtual void SetRowHeight(int height) = 0;
  // Appends a row with these cell texts (missing ones empty, extra ones dropped).
  virtual void AddRow(const std::vector<std::string>& cells) = 0;
  virtual int RowCount() const = 0;
  // Cell accessors take a row and column inside the list; others read empty, write nothing.
  virtual std::string CellText(int row, int column) const = 0;
  virtual void SetCellItalic(int row, int column, bool italic) = 0;
  virtual bool CellItalic(int row, int column) const = 0;
  // A picture the owner keeps with the cell; null when none.
  virtual void SetCellTag(int row, int column, PicturePtr tag) = 0;
  virtual PicturePtr CellTag(int row, int column) const = 0;
  // The lines drawn along the cell's top and bottom edges after its background; set from
  // CellBackgroundPaint, they hold for that paint.
  virtual void SetCellBorders(int row, int column, Border top, Border bottom) = 0;

  // ---- handlers the owner binds
  // Paints the window's background in window coordinates, under every control.
  std::function<void(Graphics& g)> Paint;
  // Paints one cell's background in cell coordinates (0, 0 is the cell's corner); true
  // means it painted, and the list then draws no background and no selection of its own.
  std::function<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
  // Before a cell's text is drawn at (x, y) of the cell, with g's fore colour the list's
  // text colour: the handler may change that colour; true means it drew the text itself.
  std::function<bool(Graphics& g, int row, int column, int x, int y)> CellTextPaint;
  std::function<void()> OkAction;
  std::function<void()> Closed;

  // ---- state
  // Shows the window centred over the parent (null: over the screen) and returns at once.
  virtual void ShowWithin(DesktopWindow* parent) = 0;
  virtual void Close() = 0;
  virtual bool IsVisible() const = 0;
};

}  // namespace plat
