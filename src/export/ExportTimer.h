#pragma once
// The album export run: writes the chosen album pages into one folder as JPEG files, one
// page per tick of a repeating main-loop timer, and reports every page through UpdateUI and
// the end through Finished (see ExportWindowRun). Each tick renders its page on a fresh
// off-screen canvas, adapts the picture to the target (fixed height, splits, proofer) and
// hands it to the writer, whose answer decides the notice's "Error".
//
// A tick never lets a failure stop the run: a page that renders to nothing or whose tick
// throws is reported with "Error" and the next tick writes the next page, so Finished always
// comes. A timer serves one run. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportWindowRun.h"
#include "export/IExporter.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

class CanvasContent;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;

class ExportTimer : public ExportWindowRun {
 public:
  ExportTimer();
  ~ExportTimer() override;
  ExportTimer(const ExportTimer&) = delete;
  ExportTimer& operator=(const ExportTimer&) = delete;

  // ---- set by the owner before the first tick
  std::shared_ptr<IExporter> Exporter;        // the writer of every file of the run
  std::filesystem::path ExportFolder;         // receives every written file
  std::vector<CanvasContentPtr> ExportPages;  // written in this order, one per tick
  bool HasCover = false;                      // the album has a cover page
  bool HasSingle = false;                     // the album has single first and last pages

  // ---- ticks
  void StartRepeating(int periodMs) override;
  bool IsRunning() const;
  // The timer's action: one tick of work.
  void Event_Action();

  // ---- names, public for the tables that check them
  // Each number text padded with zeros to three digits; two numbers joined by "-"; ".jpg".
  static std::string CreateFileName(const std::string& first, const std::string& second);
  // The first printed page number of the album page at that position.
  std::int32_t PageFromIndex(std::int32_t index) const;
  // The printed number of a page, from its position in the album (never from the run).
  std::int32_t PageNumber(const CanvasContent& page) const;
  // "Cover.jpg", a single page's number, or a spread's two numbers.
  std::string PageFileName(const CanvasContent& page) const;
  // The width of the proofer's grey pictures: that of the last single page (whole) or spread
  // (halved) of the run at a height of 1000; 0 when the run has neither.
  std::int32_t ProoferWidth() const;
  // A page's width at a height of 1000, halved for a spread.
  static std::int32_t PlaceholderWidth(const CanvasContent& page);

  // The picture the render gives, with the originals it draws decoded on worker threads:
  // the render is first asked only which originals it needs and at what size (the page's
  // frames tell it without a drawing; a page with other content is drawn with its frames
  // composing nothing), then runs for real while they decode, a few ahead of the drawing.
  static plat::PicturePtr RenderFromOriginals(const std::function<plat::PicturePtr()>& render);
  // An album page's picture on a fresh off-screen canvas: full resolution, or `fixedHeight`
  // high. Null when nothing renders.
  static plat::PicturePtr RenderAlbumPage(const CanvasContentPtr& page, std::int32_t fixedHeight);

 protected:
  // ---- one tick; the batch run replaces it
  virtual void RunLogic();
  // The page's picture: full resolution, or FixedHeight high. Null when nothing renders.
  virtual plat::PicturePtr RenderPage(const CanvasContentPtr& page);

  // ---- shared by the runs
  // Raises the events when bound.
  void RaiseUpdateUI(const Notice& notice);
  void RaiseFinished();
  // Moves to the next of itemCount items, or stops the ticks and raises Finished after the
  // last one.
  void Advance(std::int32_t itemCount);
  // Writes through the writer, catching what it throws, and notes the file in the summary;
  // true when the writer reported the file written and it is there. A picture moved in is
  // the writer's to convert in place. The summary shows the file's own name unless shown
  // is given.
  bool Write(IExporter& writer, const std::filesystem::path& file, plat::PicturePtr picture,
             int dpi, const std::string& shown = {});

  std::int32_t Iteration = 0;  // the item the next tick writes

 private:
  // The tick's work for one page, reporting it; may throw.
  Notice ExportPage(const CanvasContentPtr& page);
  // The grey cover and back-cover pictures that come with the first page of a proofer run.
  void WritePlaceholders();
  // Proofer adaptations of a rendered picture.
  plat::PicturePtr AdaptForProofer(const CanvasContent& page, plat::PicturePtr picture);
  // Notes every file of the page as not written, for that reason.
  Notice FailPage(const CanvasContent& page, const ExportOutcome& outcome);
  // Writes a spread as two files; "Error" unless both are written.
  Notice WriteSplit(const CanvasContent& page, plat::PicturePtr picture);

  std::unique_ptr<plat::Timer> mTimer;  // the repeating main-loop timer
};
