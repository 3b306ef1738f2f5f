/*
 * Exports an album one page per timer tick, so control returns to the event loop between pages. A
 * tick renders the page at Iteration, adapts or splits it, writes it and raises UpdateUI; after
 * the last page the timer stops, the summary is logged and Finished is raised. Iteration also
 * decides when the placeholders are written and which half a single page takes. A page that fails
 * is reported and the run goes on. The pages and options have to be set before the first tick.
 */
#include "export/ExportTimer.h"

#include <QPainter>
#include <exception>

#include "canvas/ExportModeScope.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/FullResolutionScope.h"
#include "foundation/Debug.h"
#include "images/OriginalsPrefetch.h"
#include "images/UnreadableOriginals.h"
#include "pages/CanvasContent.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/LargeBuffers.h"
#include "projects/ProjectManager.h"

namespace {

constexpr const char* kSender = "ExportTimer";
constexpr int kPlaceholderDpi = 72;
constexpr int kPlaceholderHeightBase = 1000;  // placeholder widths are taken at this height
const plat::Color kProoferGrey = plat::Color::RGB(0x40, 0x40, 0x40);

constexpr const char* kCover = "AlbumCover";
constexpr const char* kSingle = "AlbumSingle";
constexpr const char* kDouble = "AlbumDouble";

// Three digits make the names sort in page order up to 999: "7" becomes "007" and "42" becomes
// "042", while "1234" stays as it is.
std::string Padded(const std::string& number) {
  if (number.size() == 1) return "00" + number;
  if (number.size() == 2) return "0" + number;
  return number;
}

plat::PicturePtr Grey(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  if (picture->IsNull()) return nullptr;
  picture->Fill(kProoferGrey);
  return picture;
}

// Copies the region of the source starting at sourceX, as wide as the target, onto the
// target at targetX.
void Blit(plat::Picture& target, int targetX, const plat::Picture& source, int sourceX, int width) {
  QPainter painter(&target.Image());
  // Source mode copies the pixels with their alpha instead of blending them, so nothing the target
  // held before shows through.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(targetX, 0, source.Image(), sourceX, 0, width, source.Height());
}

}  // namespace

ExportTimer::ExportTimer() : mTimer(plat::TimerService::Instance().CreateTimer()) {
  mTimer->Action = [this] { Event_Action(); };
}

ExportTimer::~ExportTimer() = default;

void ExportTimer::StartRepeating(int periodMs) { mTimer->Start(periodMs, true); }

bool ExportTimer::IsRunning() const { return mTimer->IsRunning(); }

void ExportTimer::Event_Action() { RunLogic(); }

std::string ExportTimer::CreateFileName(const std::string& first, const std::string& second) {
  if (second.empty()) return Padded(first) + ".jpg";
  return Padded(first) + "-" + Padded(second) + ".jpg";
}

// Gives the left page of the spread at an index. The offset depends on what comes before the first
// spread: with a cover only, index 1 is page 1; with a cover and a single, index 2 is page 2; with
// a single only, index 1 is page 2; with neither, index 0 is page 1.
std::int32_t ExportTimer::PageFromIndex(std::int32_t index) const {
  if (HasCover && !HasSingle) return 2 * index - 1;
  if (HasCover && HasSingle) return 2 * index - 2;
  if (HasSingle) return 2 * index;
  return 2 * index + 1;
}

std::int32_t ExportTimer::PageNumber(const CanvasContent& page) const {
  const std::int32_t i = page.PageIndex;
  // The cover and the opening single are settled first because the spread formula does not fit
  // them: with a cover and a single, index 1 would give 0 instead of 1. A closing single does use
  // the formula, as it sits where a left page would.
  if (HasCover && i == 0) return 0;
  if (HasCover && HasSingle && i == 1) return 1;
  if (!HasCover && HasSingle && i == 0) return 1;
  return PageFromIndex(i);
}

std::string ExportTimer::PageFileName(const CanvasContent& page) const {
  if (page.PageType == kCover) return "Cover.jpg";
  const std::int32_t n = PageNumber(page);
  if (page.PageType == kSingle) return CreateFileName(std::to_string(n), "");
  return CreateFileName(std::to_string(n), std::to_string(n + 1));
}

std::int32_t ExportTimer::PlaceholderWidth(const CanvasContent& page) {
  if (page.GetHeight() <= 0) return 0;
  // A 3000 x 2000 spread is 1500 wide at the base height, and half of that, 750, is one page. The
  // height check above keeps the division from meeting zero.
  double width = static_cast<double>(page.GetWidth()) / page.GetHeight() * kPlaceholderHeightBase;
  if (page.PageType == kDouble) width /= 2;
  return static_cast<std::int32_t>(width);
}

std::int32_t ExportTimer::ProoferWidth() const {
  std::int32_t width = 0;
  // The loop does not stop at the first match, so the last single or spread decides the width. The
  // result is 0 when the run holds neither.
  for (const auto& page : ExportPages) {
    if (page && (page->PageType == kSingle || page->PageType == kDouble))
      width = PlaceholderWidth(*page);
  }
  return width;
}

void ExportTimer::RunLogic() {
  const auto count = static_cast<std::int32_t>(ExportPages.size());
  // With no pages Advance(0) ends the run on the first tick, so Finished is raised for an empty
  // export too.
  if (count == 0) {
    Advance(0);
    return;
  }
  const CanvasContentPtr page = ExportPages[static_cast<std::size_t>(Iteration)];
  Notice notice = GuardedItem(kSender, "Page export", page ? PageFileName(*page) : std::string(),
                              [&] { return ExportPage(page); });
  // ExportPage returns a notice without a name when there is no Exporter, so the name is filled in
  // here.
  if (notice.Error && notice.FileName.empty() && page) notice.FileName = PageFileName(*page);
  // Raised before Advance, so listeners hear of the last page before Finished.
  RaiseUpdateUI(notice);
  Advance(count);
}

ExportTimer::Notice ExportTimer::ExportPage(const CanvasContentPtr& page) {
  // Only on the first tick, ahead of the first page. FixedHeight is the height of the grey
  // pictures, so without it there are none.
  if (Iteration == 0 && ProoferAdjustments && FixedHeight > 0) WritePlaceholders();
  Notice notice;
  if (!page || !Exporter) {
    notice.Error = true;
    return notice;
  }
  notice.FileName = PageFileName(*page);
  plat::PicturePtr picture;
  {
    // Stands around the whole rendering, and its names are read before the block ends. Only the
    // first of them goes into the outcome.
    UnreadableOriginals unreadable;
    picture = RenderFromOriginals([&] { return RenderPage(page); });
    if (!unreadable.Empty()) {
      // An empty frame where a photograph belongs is no page to hand to a lab.
      return FailPage(*page, ExportOutcome::Failed(ExportFailure::OriginalUnreadable,
                                                   unreadable.Names().front()));
    }
  }
  if (!picture || picture->IsNull()) {
    Debug::Error(kSender, "Nothing rendered for " + notice.FileName);
    return FailPage(
        *page, ExportOutcome::Failed(ExportFailure::NotWritten, "the page could not be drawn"));
  }
  if (FixedHeight > 0 && ProoferAdjustments) picture = AdaptForProofer(*page, picture);
  // The rendered page is handed over, so the writer converts it without a second buffer.
  if (SplitSpreads && page->PageType == kDouble) return WriteSplit(*page, std::move(picture));
  notice.Error = !Write(*Exporter, ExportFolder / notice.FileName, std::move(picture), page->DPI());
  return notice;
}

// Records a page that produced no picture to write. A spread that is to be split counts as two
// files, so both names enter the summary and its totals still count files: page 6 gives "006.jpg"
// and "007.jpg".
ExportTimer::Notice ExportTimer::FailPage(const CanvasContent& page, const ExportOutcome& outcome) {
  Notice notice;
  notice.FileName = PageFileName(page);
  notice.Error = true;
  if (SplitSpreads && page.PageType == kDouble) {
    const std::int32_t n = PageNumber(page);
    notice.FileName =
        CreateFileName(std::to_string(n), "") + " and " + CreateFileName(std::to_string(n + 1), "");
    mSummary.Add(CreateFileName(std::to_string(n), ""), outcome);
    mSummary.Add(CreateFileName(std::to_string(n + 1), ""), outcome);
  } else {
    mSummary.Add(notice.FileName, outcome);
  }
  Debug::Error(kSender, notice.FileName + " not written: " + outcome.ReasonText());
  return notice;
}

plat::PicturePtr ExportTimer::RenderFromOriginals(const std::function<plat::PicturePtr()>& render) {
  plat::PicturePtr picture;
  {
    OriginalsPrefetch prefetch;
    // The page is rendered twice: this first result is dropped and only lets the prefetch learn
    // what the page needs; the second is kept. The render function must therefore be repeatable.
    // The inner block destroys the prefetch before freed memory is given back.
    prefetch.Learn([&] { render(); });
    picture = prefetch.Draw(render);
  }
  // The originals decoded for the page are freed by now.
  plat::LargeBuffers::GiveBackFreed();
  return picture;
}

plat::PicturePtr ExportTimer::RenderPage(const CanvasContentPtr& page) {
  return RenderAlbumPage(page, FixedHeight);
}

plat::PicturePtr ExportTimer::RenderAlbumPage(const CanvasContentPtr& page,
                                              std::int32_t fixedHeight) {
  auto canvas = KorvoCanvas::Create();
  canvas->SetPage(page);
  // A height below 1 asks for the full-resolution export. Otherwise both scopes must last until
  // RenderToImage returns; declared after the canvas, they also end before it.
  if (fixedHeight < 1) return canvas->GetFullResolutionExport();
  ExportModeScope exportMode(*canvas);
  FullResolutionScope fullResolution;
  return canvas->RenderToImage(-1, fixedHeight);
}

void ExportTimer::WritePlaceholders() {
  if (!Exporter || ExportPages.empty() || !ExportPages.front()) return;
  if (!HasCover && !HasSingle) {
    // An album of spreads only: a grey page stands in for each side of the binding.
    if (auto grey = Grey(PlaceholderWidth(*ExportPages.front()), FixedHeight)) {
      // This call gets a copy of the pointer, so the picture is still held here and ExportPicture
      // does not convert it in place; the second file needs it unchanged. The next call hands it
      // over.
      Write(*Exporter, ExportFolder / "Cover.jpg", grey, kPlaceholderDpi);
      Write(*Exporter, ExportFolder / "BackCover.jpg", std::move(grey), kPlaceholderDpi);
    }
  } else if (HasCover) {
    // A run of covers only has no page width to copy: no back cover then.
    if (auto grey = Grey(ProoferWidth(), FixedHeight))
      Write(*Exporter, ExportFolder / "BackCover.jpg", std::move(grey), kPlaceholderDpi);
  }
}

plat::PicturePtr ExportTimer::AdaptForProofer(const CanvasContent& page, plat::PicturePtr picture) {
  if (page.PageType == kSingle && HasCover) {
    auto spread = Grey(picture->Width() * 2, picture->Height());
    // Without memory for the wider picture the page is written as it was rendered; the same holds
    // for the cover below.
    if (!spread) return picture;
    // The second page of the run goes on the right half, any other single on the left: a page 800
    // wide gets a spread of 1600 and starts at 800 or at 0.
    const int x = Iteration == 1 ? picture->Width() : 0;
    Blit(*spread, x, *picture, 0, picture->Width());
    return spread;
  }
  if (page.PageType == kCover) {
    const std::int32_t width = ProoferWidth();
    if (picture->Width() >= width) return picture;
    auto padded = Grey(width, picture->Height());
    if (!padded) return picture;
    // The grey strip goes on the left, so the cover keeps to the right edge: 700 wide in 750
    // starts at 50. A cover at least as wide as the pages was returned above.
    Blit(*padded, width - picture->Width(), *picture, 0, picture->Width());
    return padded;
  }
  return picture;
}

ExportTimer::Notice ExportTimer::WriteSplit(const CanvasContent& page, plat::PicturePtr picture) {
  // An odd width gives its last column to the right half, so no column is lost.
  const int leftWidth = picture->Width() / 2;
  // Taken as the remainder rather than a second half: 1501 columns split into 750 and 751.
  const int rightWidth = picture->Width() - leftWidth;
  const std::int32_t n = PageNumber(page);
  const std::string leftName = CreateFileName(std::to_string(n), "");
  const std::string rightName = CreateFileName(std::to_string(n + 1), "");
  Notice notice;
  notice.FileName = leftName + " and " + rightName;
  auto left = plat::Picture::Create(leftWidth, picture->Height());
  auto right = plat::Picture::Create(rightWidth, picture->Height());
  if (left->IsNull() || right->IsNull())
    return FailPage(page, ExportOutcome::Failed(ExportFailure::NotWritten, "out of memory"));
  Blit(*left, 0, *picture, 0, leftWidth);
  Blit(*right, 0, *picture, leftWidth, rightWidth);
  // Both halves are copies, so the whole spread is released before the encoding starts.
  picture.reset();
  const bool leftOk = Write(*Exporter, ExportFolder / leftName, std::move(left), page.DPI());
  // Each result has its own variable so that the right half is written even when the left one
  // failed; joining the calls with && would skip it.
  const bool rightOk = Write(*Exporter, ExportFolder / rightName, std::move(right), page.DPI());
  notice.Error = !(leftOk && rightOk);
  return notice;
}

bool ExportTimer::Write(IExporter& writer, const std::filesystem::path& file,
                        plat::PicturePtr picture, int dpi, const std::string& shown) {
  const plat::FolderItem target(file);
  // Starts as a failure, so an exception from the writer leaves it one; the handlers below add at
  // most the detail.
  ExportOutcome outcome = ExportOutcome::Failed(ExportFailure::NotWritten);
  try {
    outcome = writer.SaveFile(target, std::move(picture), dpi);
  } catch (const std::exception& e) {
    Debug::Error(kSender, file.string() + " could not be written: " + e.what());
    outcome.Detail = e.what();
  } catch (...) {
    Debug::Error(kSender, file.string() + " could not be written");
  }
  // The writer's success counts only if the file is there afterwards.
  if (outcome && !target.Exists()) {
    Debug::Error(kSender, file.string() + " is missing after it was written");
    outcome = ExportOutcome::Failed(ExportFailure::NotWritten, "the file is missing afterwards");
  }
  // Reached after success, failure and exception alike, so a call adds one entry, under the shown
  // name if one is given.
  mSummary.Add(shown.empty() ? file.filename().string() : shown, outcome);
  return static_cast<bool>(outcome);
}

void ExportTimer::RaiseUpdateUI(const Notice& notice) { UpdateUI.Raise(*this, notice); }

void ExportTimer::RaiseFinished() { Finished.Raise(*this); }

void ExportTimer::Advance(std::int32_t itemCount) {
  // With three pages Iteration goes from 0 to 1 to 2, and the call made at 2 ends the run.
  if (Iteration < itemCount - 1) {
    ++Iteration;
    return;
  }
  // Stopped first, so no further tick repeats the last page, and logged before Finished is raised.
  mTimer->Stop();
  mSummary.Log(kSender);
  RaiseFinished();
}
