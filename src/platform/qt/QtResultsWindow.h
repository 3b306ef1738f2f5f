#pragma once
// The results window over a frameless QDialog shown without modality: a panel, a label, a
// push button and a QTableWidget whose cells a delegate paints through the owner's
// handlers. Escape does nothing (the window has no cancel); the window system's close
// request closes it as Close does.

#include <QPointer>
#include <vector>

#include "platform/ResultsWindow.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace plat {

class QtResultsWindow final : public ResultsWindow {
 public:
  QtResultsWindow();
  ~QtResultsWindow() override;

  void SetTitle(const std::string& title) override;
  void SetHeaderText(const std::string& text) override;
  void SetHeaderFont(const Font& font) override;
  void SetButtonCaption(const std::string& caption) override;
  void SetColumnWidths(const std::vector<int>& widths) override;
  void SetHeading(int column, const std::string& heading) override;
  void SetRowHeight(int height) override;
  void AddRow(const std::vector<std::string>& cells) override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  void SetCellItalic(int row, int column, bool italic) override;
  bool CellItalic(int row, int column) const override;
  void SetCellTag(int row, int column, PicturePtr tag) override;
  PicturePtr CellTag(int row, int column) const override;
  void SetCellBorders(int row, int column, Border top, Border bottom) override;
  void ShowWithin(DesktopWindow* parent) override;
  void Close() override;
  bool IsVisible() const override;

 private:
  class Frame;
  class Panel;
  class CellPainter;
  friend class Frame;
  friend class CellPainter;

  struct Cell {
    bool italic = false;
    PicturePtr tag;
    Border top = Border::None;
    Border bottom = Border::None;
  };

  Cell* At(int row, int column);
  const Cell* At(int row, int column) const;
  // The window has gone, by Close or by the window system: tells the owner once.
  void Ended();

  QPointer<Frame> mDialog;                // the window; deleted later, once no handler runs
  QLabel* mHeader = nullptr;              // owned by the window, like the controls below
  QPushButton* mOk = nullptr;             // the default button
  QTableWidget* mList = nullptr;          // the rows
  std::vector<std::vector<Cell>> mCells;  // the owner's cell state beside the texts
  int mColumns = 0;                       // columns of the list
  bool mClosed = false;                   // closed once; never shown again
};

}  // namespace plat
