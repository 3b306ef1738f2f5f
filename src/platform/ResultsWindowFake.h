#pragma once
// Results windows for tests: the window keeps what its owner set, and a test paints a
// cell through the owner's handlers onto a picture, presses OK or closes the window as
// the window system would. Install() makes every later ResultsWindow::Create return one of
// these; Last() is the most recent one still alive.

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/ResultsWindow.h"

namespace plat {

class ResultsWindowFake final : public ResultsWindow {
 public:
  struct Cell {
    std::string text;
    bool italic = false;
    PicturePtr tag;
    Border top = Border::None;
    Border bottom = Border::None;
  };
  // One cell as the list would draw it.
  struct PaintedCell {
    PicturePtr background;       // the cell's box, white where the handler left it
    bool ownBackground = false;  // the handler painted the background
    Color textColor;             // the colour the text is drawn in
    bool ownText = false;        // the handler drew the text itself
    Border top = Border::None;
    Border bottom = Border::None;
  };

  ResultsWindowFake();
  ~ResultsWindowFake() override;

  static void Install();
  static void Uninstall();
  static ResultsWindowFake* Last();

  void SetTitle(const std::string& title) override { Title = title; }
  void SetHeaderText(const std::string& text) override { HeaderText = text; }
  void SetHeaderFont(const Font& font) override { HeaderFont = font; }
  void SetButtonCaption(const std::string& caption) override { ButtonCaption = caption; }
  void SetColumnWidths(const std::vector<int>& widths) override;
  void SetHeading(int column, const std::string& heading) override;
  void SetRowHeight(int height) override { RowHeight = height; }
  void AddRow(const std::vector<std::string>& cells) override;
  int RowCount() const override { return static_cast<int>(Rows.size()); }
  std::string CellText(int row, int column) const override;
  void SetCellItalic(int row, int column, bool italic) override;
  bool CellItalic(int row, int column) const override;
  void SetCellTag(int row, int column, PicturePtr tag) override;
  PicturePtr CellTag(int row, int column) const override;
  void SetCellBorders(int row, int column, Border top, Border bottom) override;
  void ShowWithin(DesktopWindow* parent) override;
  void Close() override;
  bool IsVisible() const override { return mVisible; }

  // ---- the user and the list, as the window would see them
  // Paints the cell (also a row beyond the last, as the list does for its empty part)
  // through the owner's handlers, with the list's black text colour to start from.
  PaintedCell PaintCell(int row, int column);
  // The window's own background as the owner's Paint leaves it.
  PicturePtr PaintWindow();
  void PressOk();

  std::string Title;
  std::string HeaderText;
  Font HeaderFont;
  std::string ButtonCaption;
  std::vector<int> ColumnWidths;
  std::vector<std::string> Headings;
  int RowHeight = 0;
  std::vector<std::vector<Cell>> Rows;  // what the list holds, row by row
  int ShowCount = 0;                    // shows so far
  DesktopWindow* Parent = nullptr;      // the window it was last shown over

 private:
  Cell* At(int row, int column);
  const Cell* At(int row, int column) const;

  bool mVisible = false;  // between show and close
  bool mClosed = false;   // closed once; never shown again
};

}  // namespace plat
