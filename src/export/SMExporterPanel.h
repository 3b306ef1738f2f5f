#pragma once
// The side panel from which the branding module exports its batch: every page of the
// current branding batch is written once for every size queued here. A size is typed (long
// side in pixels and JPEG quality, both clamped) and queued with "+ Add to Batch Queue", or
// picked from the recently used sizes; a click on a queued size takes it out again.
//
// Export checks for missing source images, stamps and stores every queued size (a picked one
// updates its row, a typed one becomes a new row), needs a size and a page, asks for a
// folder, closes the panel, saves the project and runs the batch export window modally.
// The project's autosave is held off while the export runs and put back as it was found.
// The queue lives only in the panel. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportSizeList.h"
#include "projects/ProjectItem.h"
#include "shell/ModulePanelBase.h"

class FlatUIPushButton;

class SMExporterPanel : public ModulePanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr std::int32_t kMaxSize = 10'000;  // the longest side a typed size may have

  // ---- construction: the panel for ProjectManager's current branding batch (may be none)
  static std::shared_ptr<SMExporterPanel> Create();
  SMExporterPanel(ConstructKey, ProjectItemPtr item);

  // ---- texts, in the user's language
  static std::string HeaderTxt();
  static std::string MaxSizeTxt();
  static std::string QualityTxt();
  static std::string AddToBatchTxt();
  static std::string RecentTxt();
  static std::string RecentSubTxt();
  static std::string BatchExportTxt();
  static std::string BatchClearTxt();
  static std::string CancelTxt();
  static std::string ExportTxt();
  static std::string NeedSizesTxt();
  static std::string NeedImagesTxt();

  // ---- for inspection
  const std::shared_ptr<FlatUINumberField>& SizeField() const { return mSizeField; }
  const std::shared_ptr<FlatUINumberField>& QualityField() const { return mQualityField; }
  const FlatUILabelPtr& AddToBatchLabel() const { return mAddToBatchLbl; }
  const ExportSizeListPtr& RecentList() const { return mRecentList; }
  const ExportSizeListPtr& BatchList() const { return mBatchList; }
  const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelBtn; }
  const std::shared_ptr<FlatUIPushButton>& ExportButton() const { return mExportBtn; }

 protected:
  // Builds the children and fills the recent list; called once, right after construction.
  void Constructor();
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  bool AddToBatch();
  void RecentListClicked(const BatchExportSizePtr& size);
  void BatchListClicked(const BatchExportSizePtr& size);
  void CloseClicked();
  void ExportClicked();
  // Stamps and stores every queued size; the sizes in queue order, top first.
  std::vector<BatchExportSizePtr> StoreQueuedSizes();
  // From the chosen folder on: close, remember the folder, save, announce and run the window.
  void RunExport(const std::filesystem::path& folder, std::vector<CanvasContentPtr> pages,
                 std::vector<BatchExportSizePtr> sizes);

  FlatUILabelPtr mHeaderLbl;                         // "Export"
  std::shared_ptr<FlatUINumberField> mSizeField;     // long side in pixels
  std::shared_ptr<FlatUINumberField> mQualityField;  // JPEG quality in percent
  FlatUILabelPtr mAddToBatchLbl;                     // "+ Add to Batch Queue"
  ExportSizeListPtr mRecentList;                     // stored sizes, most recently used on top
  ExportSizeListPtr mBatchList;                      // the queue, last queued on top
  std::shared_ptr<FlatUIPushButton> mCancelBtn;      // "Cancel"
  std::shared_ptr<FlatUIPushButton> mExportBtn;      // "Export"
};
