#pragma once
// The navigation panel of the album export: a heading and, while the album module is
// active, four choices (Print, Proofer, Web, Splits). A choice closes the panel and runs
// the whole export: the checks and their messages, the folder (remembered in the setting
// "AlbumExportFolder"), the options window with its page range, the writer and the
// progress window set for the target, and after a Print or Splits export a closing message
// that names the colour profile used.
//
// The project's autosave is paused while the export writes and put back as it was found
// on every way out. Main thread only; an export nests the folder dialog, the options
// window and the progress window, and returns once all are closed.

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportSummary.h"
#include "shell/MenuImageItemLg.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUILabel.h"

class CanvasContent;
class JpgExporter;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;

class ExporterPanel : public NavPanelBase {
 public:
  // Everything the progress window is given for one export.
  struct ExportRequest {
    std::shared_ptr<JpgExporter> Writer;  // quality and profile already set
    std::filesystem::path Folder;         // receives every file
    std::vector<CanvasContentPtr> Pages;  // the selection, in export order
    bool HasCover = false;                // the album has a cover
    bool HasSingle = false;               // the album has single first and last pages
    bool SplitSpreads = false;            // Splits
    std::int32_t FixedHeight = -1;        // Web and Proofer: 1000
    bool ProoferAdjustments = false;      // Proofer
  };

  // ---- construction: the heading only; the rows come when the panel opens
  static std::shared_ptr<ExporterPanel> Create();
  ExporterPanel();

  // ---- texts
  static std::string HeaderTxt();
  static std::string NoPagesTxt();
  static std::string InvalidRangeTxt();
  static std::string DisclaimerTxt();
  static std::string TheTxt();
  static std::string AnUnknownTxt();

  // ---- the rules of an export, open to their tables
  // The index in the album's page list of the page that carries the printed page number;
  // not tested against the list.
  static std::int32_t IndexFromPage(std::int32_t page, bool hasCover, bool hasSingle);
  // The indexes named by a typed range ("1-3, 6,9-10"), in the order first named, each once
  // and each below pageCount. A piece whose parts are not all numbers yields nothing.
  static std::vector<std::int32_t> ReadPageRange(const std::string& text, bool hasCover,
                                                 bool hasSingle, std::size_t pageCount);
  // The message that stops an export over missing image files: at most six paths listed.
  static std::string MissingImagesText(const std::vector<std::string>& paths);
  // The closing message of a Print or Splits export, naming the profile when it has a name.
  static std::string DisclaimerText(const QByteArray& profile);

  // ---- for inspection
  const std::vector<std::shared_ptr<MenuImageItemLg>>& MenuItems() const { return mMenuItems; }
  const FlatUILabelPtr& Header() const { return HeaderLbl; }

  // ---- the export of one target: "" Print, "Proofer", "Web" or "Splits"
  void ExportJpg(const std::string& target);

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  // Shows the progress window over an album export run and returns, once it has closed,
  // what the run wrote.
  virtual ExportSummary RunExport(const ExportRequest& request);

 private:
  void DrawItems();
  // Where the folder dialog starts: the folder chosen before, the stored one if it still
  // exists, or the Pictures folder.
  std::filesystem::path ProposedFolder();

  FlatUILabelPtr HeaderLbl;                                  // the heading
  std::vector<std::shared_ptr<MenuImageItemLg>> mMenuItems;  // the choice rows shown
  std::filesystem::path prevExportFolder;  // proposed to, then chosen by, the user
};

using ExporterPanelPtr = std::shared_ptr<ExporterPanel>;
