/*
 * Stands in for the desktop window in tests: the setters store into plain members, and painting
 * runs the owner's handlers on pictures instead of a screen. A window goes from hidden to visible
 * to closed, and closed is final. The cell accessors go through At, which turns a position outside
 * the list into null, so reads come back empty and writes do nothing.
 */
#include "platform/ResultsWindowFake.h"

#include "platform/Graphics.h"

namespace plat {

namespace {

ResultsWindowFake* gLast = nullptr;  // main thread only
constexpr Color kListBack{0xFFFFFFu};
constexpr Color kListText{0x000000u};

}  // namespace

ResultsWindowFake::ResultsWindowFake() { gLast = this; }

ResultsWindowFake::~ResultsWindowFake() {
  // Only the newest window clears the pointer, so destroying an older one leaves Last on the
  // newer.
  if (gLast == this) gLast = nullptr;
}

void ResultsWindowFake::Install() {
  ResultsWindow::SetFactory([] { return std::make_unique<ResultsWindowFake>(); });
}

void ResultsWindowFake::Uninstall() { ResultsWindow::SetFactory({}); }

ResultsWindowFake* ResultsWindowFake::Last() { return gLast; }

void ResultsWindowFake::SetColumnWidths(const std::vector<int>& widths) {
  ColumnWidths = widths;
  // New widths clear the headings, and rows already added are cut or padded with empty cells, so
  // each keeps one cell per column.
  Headings.assign(widths.size(), {});
  for (auto& row : Rows) row.resize(widths.size());
}

void ResultsWindowFake::SetHeading(int column, const std::string& heading) {
  if (column >= 0 && column < static_cast<int>(Headings.size())) Headings[column] = heading;
}

void ResultsWindowFake::AddRow(const std::vector<std::string>& cells) {
  // The row is sized by the columns, not by the texts: with three columns and two texts the third
  // cell stays empty. Rows added before any widths are set have no cells.
  std::vector<Cell> row(ColumnWidths.size());
  for (size_t i = 0; i < row.size() && i < cells.size(); ++i) row[i].text = cells[i];
  Rows.push_back(std::move(row));
}

ResultsWindowFake::Cell* ResultsWindowFake::At(int row, int column) {
  // The row is checked first because the column check indexes Rows with it.
  if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(Rows[row].size()))
    return nullptr;
  return &Rows[row][column];
}

const ResultsWindowFake::Cell* ResultsWindowFake::At(int row, int column) const {
  return const_cast<ResultsWindowFake*>(this)->At(row, column);
}

std::string ResultsWindowFake::CellText(int row, int column) const {
  const Cell* cell = At(row, column);
  return cell ? cell->text : std::string();
}

void ResultsWindowFake::SetCellItalic(int row, int column, bool italic) {
  if (Cell* cell = At(row, column)) cell->italic = italic;
}

bool ResultsWindowFake::CellItalic(int row, int column) const {
  const Cell* cell = At(row, column);
  return cell && cell->italic;
}

void ResultsWindowFake::SetCellTag(int row, int column, PicturePtr tag) {
  if (Cell* cell = At(row, column)) cell->tag = std::move(tag);
}

PicturePtr ResultsWindowFake::CellTag(int row, int column) const {
  const Cell* cell = At(row, column);
  return cell ? cell->tag : nullptr;
}

void ResultsWindowFake::SetCellBorders(int row, int column, Border top, Border bottom) {
  if (Cell* cell = At(row, column)) {
    cell->top = top;
    cell->bottom = bottom;
  }
}

void ResultsWindowFake::ShowWithin(DesktopWindow* parent) {
  if (mClosed) return;
  ++ShowCount;
  Parent = parent;
  mVisible = true;
}

void ResultsWindowFake::Close() {
  if (mClosed) return;
  // Marked closed before the handler runs, so a Close made from inside Closed returns at once.
  mClosed = true;
  mVisible = false;
  if (auto closed = Closed) closed();  // a copy: the owner may release the window
}

ResultsWindowFake::PaintedCell ResultsWindowFake::PaintCell(int row, int column) {
  PaintedCell painted;
  // A column outside the list gets width 0.
  const int width =
      column >= 0 && column < static_cast<int>(ColumnWidths.size()) ? ColumnWidths[column] : 0;
  painted.background = Picture::Create(width, RowHeight);
  if (!painted.background->IsNull()) painted.background->Fill(kListBack);
  Graphics g = Graphics::ForPicture(painted.background);
  if (CellBackgroundPaint) painted.ownBackground = CellBackgroundPaint(g, row, column);
  // Read after the background handler, which may have just set the borders through SetCellBorders;
  // a row beyond the last keeps None.
  if (const Cell* cell = At(row, column)) {
    painted.top = cell->top;
    painted.bottom = cell->bottom;
  }
  // Set again here because the background handler drew with the same context and may have left
  // another colour.
  g.SetForeColor(kListText);
  if (CellTextPaint) painted.ownText = CellTextPaint(g, row, column, 4, RowHeight / 2);
  painted.textColor = g.ForeColor();
  return painted;
}

PicturePtr ResultsWindowFake::PaintWindow() {
  PicturePtr window = Picture::Create(kWidth, kHeight);
  Graphics g = Graphics::ForPicture(window);
  if (Paint) Paint(g);
  return window;
}

void ResultsWindowFake::PressOk() {
  // Pressing does not close the window by itself; that is left to OkAction.
  if (mVisible && OkAction) OkAction();
}

}  // namespace plat
