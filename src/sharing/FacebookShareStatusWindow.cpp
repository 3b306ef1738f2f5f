/*
 * Builds and paints the table of results for one post. Create makes the desktop window and binds
 * its handlers, Initialize turns each account or page with a result into a row, and Show puts the
 * window on screen. The paint handlers work from the rows alone: the status cell's text picks the
 * colours and the tag of column 0 holds the picture. The list behind shownWindows owns the window
 * from Show until Event_Closed, which passes that ownership to the event loop.
 */
#include "sharing/FacebookShareStatusWindow.h"

#include <algorithm>
#include <utility>

#include "platform/Desktop.h"
#include "platform/Graphics.h"
#include "platform/NoCase.h"
#include "shell/AppTexts.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"
#include "webservice/RoUserSocial.h"

namespace {

constexpr int kAvatarInset = 5;
constexpr int kAvatarSide = 60;
// Puts the smaller logo's right edge where an avatar's falls: 35 + 30 and 5 + 60 both give 65,
// inside the first column's 80.
constexpr int kLogoLeft = 35;
constexpr int kLogoSide = 30;

std::string text(const std::string& name, const std::string& english) {
  return AppTexts::Localized("FacebookShareStatusWindow." + name, english, {});
}

// Windows that are shown, each kept here until it closes. Never destroyed: a window still
// open when the process ends must not outlive the application object it was made with.
std::vector<std::shared_ptr<FacebookShareStatusWindow>>& shownWindows() {
  static auto* windows = new std::vector<std::shared_ptr<FacebookShareStatusWindow>>();
  return *windows;  // main thread only
}

void drawScaled(plat::Graphics& g, const plat::PicturePtr& picture, int x, int y, int side) {
  // The whole picture is scaled into a square, so one of 200 by 100 loses its proportions. Without
  // a usable picture the cell keeps just its background.
  if (!picture || picture->IsNull()) return;
  g.DrawPicture(picture, x, y, side, side, 0, 0, picture->Width(), picture->Height());
}

}  // namespace

// This text is also the mark by which the paint handlers know a failed row, so BuildRow and both
// handlers must take it from here. Success is marked by the fixed kSuccess instead.
std::string FacebookShareStatusWindow::FailedString() { return text("FailedString", "Failed"); }
std::string FacebookShareStatusWindow::Reason401String() {
  return text("Reason401String", "Authorization required.");
}
std::string FacebookShareStatusWindow::Reason404String() {
  return text("Reason404String", "Not found.");
}
std::string FacebookShareStatusWindow::ReasonSuccessString() {
  return text("ReasonSuccessString", "You are a rockstar.");
}
std::string FacebookShareStatusWindow::ReasonUnknownString() {
  return text("ReasonUnknownString", "Unknown.");
}

// ---- construction

FacebookShareStatusWindow::FacebookShareStatusWindow() : mWindow(plat::ResultsWindow::Create()) {}

FacebookShareStatusWindow::~FacebookShareStatusWindow() = default;

std::shared_ptr<FacebookShareStatusWindow> FacebookShareStatusWindow::Create() {
  std::shared_ptr<FacebookShareStatusWindow> window(new FacebookShareStatusWindow());
  window->Constructor();
  return window;
}

void FacebookShareStatusWindow::Constructor() {
  mWindow->SetTitle(kTitle);
  mWindow->SetHeaderText(kTitle);
  mWindow->SetHeaderFont(plat::Font("System"));
  mWindow->SetButtonCaption(kOkCaption);
  // The widths pair by index with kHeadings and with the four texts from BuildRow, so a new column
  // needs a change in all three, and kStatusColumn must still point at the status.
  mWindow->SetColumnWidths(std::vector<int>(std::begin(kColumnWidths), std::end(kColumnWidths)));
  mWindow->SetRowHeight(kRowHeight);
  // The window and its handlers go together, so the handlers may reach it directly.
  mWindow->OkAction = [this] { OkButton_Action(); };
  mWindow->CellBackgroundPaint = [this](plat::Graphics& g, int row, int column) {
    return ShareStatusList_CellBackgroundPaint(g, row, column);
  };
  mWindow->CellTextPaint = [this](plat::Graphics& g, int row, int column, int, int) {
    return ShareStatusList_CellTextPaint(g, row, column);
  };
  mWindow->Paint = [this](plat::Graphics& g) { Event_Paint(g); };
  mWindow->Closed = [this] { Event_Closed(); };
  // Called directly, so the headings are in place when Create returns. It also replaces the
  // "System" header font set above.
  Event_Open();
}

void FacebookShareStatusWindow::Event_Open() {
  mWindow->SetHeaderFont(plat::Font(kHeaderFont, kHeaderSize));
  for (int column = 0; column < static_cast<int>(std::size(kHeadings)); ++column)
    mWindow->SetHeading(column, kHeadings[column]);
}

// ---- content

void FacebookShareStatusWindow::Initialize(UsersFacebookPtr facebook,
                                           std::shared_ptr<ShareResults> results) {
  // Both are stored even when one is null; the table then stays empty. Rows are appended without
  // clearing earlier ones, so a second call would add to the first call's rows.
  Facebook = std::move(facebook);
  Results = std::move(results);
  if (!Facebook || !Results) return;
  for (const auto& account : Facebook->Accounts) {
    if (!account) continue;
    // An empty id would match a result that names no target at all.
    if (!account->ProviderUserId.empty()) {
      // Rows follow the order of the model, not of the reply. An account without a result gets no
      // row, but its pages are still looked up.
      if (auto result = Results->FindByPageId(account->ProviderUserId))
        AddRow(*account, *result, account->Avatar);
    }
    for (const auto& page : account->Pages) {
      if (!page || page->Id.empty()) continue;
      if (auto result = Results->FindByPageId(page->Id)) AddRow(*page, *result, nullptr);
    }
  }
}

void FacebookShareStatusWindow::AddRow(const RoSocial& target, const RoSocialShareResult& result,
                                       const plat::PicturePtr& avatar) {
  // The count before adding is the new row's index: with three rows present, the new one is row 3.
  const int row = mWindow->RowCount();
  mWindow->AddRow(BuildRow(target, result));
  mWindow->SetCellItalic(row, kStatusColumn, true);
  // The cell keeps the picture for the background painter; a null tag makes it draw the logo.
  mWindow->SetCellTag(row, 0, avatar);
}

std::vector<std::string> FacebookShareStatusWindow::BuildRow(
    const RoSocial& target, const RoSocialShareResult& result) const {
  // Failure with an unknown reason is the starting point, so a status such as 500 gives "Failed"
  // and "Unknown." in the English texts. Only exactly 200 counts as success.
  std::string status = FailedString();
  std::string reason = ReasonUnknownString();
  if (result.HttpStatus == 200) {
    status = kSuccess;
    reason = ReasonSuccessString();
  } else if (result.HttpStatus == 401) {
    reason = Reason401String();
  } else if (result.HttpStatus == 404) {
    reason = Reason404String();
  }
  // The first text is empty because that column shows a picture.
  return {"", target.GetName(), status, reason};
}

// ---- painting

bool FacebookShareStatusWindow::ShareStatusList_CellBackgroundPaint(plat::Graphics& g, int row,
                                                                    int column) {
  // Checked before any cell is read. For a row outside the table nothing is drawn, and true keeps
  // the list from drawing a background of its own.
  if (row < 0 || row >= mWindow->RowCount()) return true;
  mWindow->SetCellBorders(row, column, plat::ResultsWindow::Border::ThinSolid,
                          plat::ResultsWindow::Border::ThinSolid);
  // Read from the status column whichever cell is being painted, so the whole row gets one colour.
  const std::string status = mWindow->CellText(row, kStatusColumn);
  if (plat::SameNoCase(status, kSuccess)) {
    g.SetForeColor(kSuccessBack);
    g.FillRect(0, 0, g.Width(), g.Height());
  } else if (plat::SameNoCase(status, FailedString())) {
    g.SetForeColor(kFailedBack);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  // Drawn after the fill, which covers the whole cell and would otherwise hide the picture.
  if (column == 0) {
    if (plat::PicturePtr avatar = mWindow->CellTag(row, 0))
      drawScaled(g, avatar, kAvatarInset, kAvatarInset, kAvatarSide);
    else
      drawScaled(g, Pictures::FBfLogo(), kLogoLeft, kAvatarInset, kLogoSide);
  }
  // Painted in full, so the list draws no background, nor a selected row's highlight.
  return true;
}

bool FacebookShareStatusWindow::ShareStatusList_CellTextPaint(plat::Graphics& g, int row,
                                                              int column) {
  if (row < 0 || row >= mWindow->RowCount() || column != kStatusColumn) return false;
  const std::string status = mWindow->CellText(row, kStatusColumn);
  if (plat::SameNoCase(status, kSuccess))
    g.SetForeColor(kSuccessText);
  else if (plat::SameNoCase(status, FailedString()))
    g.SetForeColor(kFailedText);
  // Only the colour is chosen here; false leaves drawing the text to the list.
  return false;
}

void FacebookShareStatusWindow::Event_Paint(plat::Graphics& g) {
  // Our header band is drawn for the popups' width; stretched across this wider window it
  // reads as one band, as it does over every popup.
  plat::PicturePtr header = Pictures::PopupHeader();
  if (!header || header->IsNull()) return;
  // Only the width is stretched: a header of 400 by 50 in a window 680 wide is drawn at 680 by 50.
  g.DrawPicture(header, 0, 0, g.Width(), header->Height(), 0, 0, header->Width(), header->Height());
}

// ---- state

void FacebookShareStatusWindow::Show() {
  auto& windows = shownWindows();
  // A repeated Show must not add a second entry: Event_Closed removes just one, and the other
  // would keep the window alive for good.
  if (std::find(windows.begin(), windows.end(), shared_from_this()) == windows.end())
    windows.push_back(shared_from_this());
  MainFrame* frame = MainFrame::Existing();
  // Without a main window it is shown with no owner.
  mWindow->ShowWithin(frame ? &frame->Window() : nullptr);
}

void FacebookShareStatusWindow::Close() { mWindow->Close(); }

void FacebookShareStatusWindow::OkButton_Action() { Close(); }

void FacebookShareStatusWindow::Event_Closed() {
  auto& windows = shownWindows();
  auto found = std::find(windows.begin(), windows.end(), shared_from_this());
  // A window closed without having been shown has no entry, so there is nothing to release.
  if (found == windows.end()) return;
  // Let go once the handler that closed the window has returned.
  std::shared_ptr<FacebookShareStatusWindow> last = std::move(*found);
  windows.erase(found);
  // The task now holds the reference. The lambda is mutable because reset changes its captured
  // pointer; if nobody else holds the window, it is destroyed there.
  plat::Desktop::PostToMainThread([last = std::move(last)]() mutable { last.reset(); });
}
