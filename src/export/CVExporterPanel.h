#pragma once
// The side panel that exports the open collage as one JPEG file of a chosen width: a width,
// a quality, the recently used export sizes (a click copies a size's two numbers into the
// fields) and Cancel and Export.
//
// Export checks for missing source images and for images in the collage, refuses a missing
// width, a width above kHugeWidth and a width whose picture would pass the imaging layer's
// pixel cap, asks before a width above kLargeWidth, stores the size (updating the row of an
// equal listed size), asks for a folder, closes the panel, saves the project, records the
// look as a personal style and renders and writes the file in one step; a message box
// reports the writer's result. The file is named after the collage, reduced to one safe
// file-name component, inside the chosen folder. The project's autosave is held off while
// the file is written and put back as it was found. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportSizeList.h"
#include "projects/ProjectItem.h"
#include "shell/ModulePanelBase.h"

class FlatUIPushButton;

class CVExporterPanel : public ModulePanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr std::int32_t kLargeWidth = 4000;  // wider asks first
  static constexpr std::int32_t kHugeWidth = 15000;  // wider is refused

  // ---- construction: the panel for ProjectManager's current collage (may be none)
  static std::shared_ptr<CVExporterPanel> Create();
  CVExporterPanel(ConstructKey, ProjectItemPtr item);

  // ---- texts, in the user's language
  static std::string HeaderTxt();
  static std::string MaxSizeTxt();
  static std::string QualityTxt();
  static std::string RecentTxt();
  static std::string CancelTxt();
  static std::string ExportTxt();
  static std::string NoImagesTxt();
  static std::string NoMaxSizeTxt();
  static std::string HugeMaxSizeTxt();
  static std::string LargeMaxSizeTxt();
  static std::string SuccessTxt();
  static std::string FailureTxt();

  // The file the collage is written to: its name as one safe file-name component
  // ("Collage" when nothing is left of it) with ".jpg", cut to fit the file system.
  static std::string FileName(const std::string& collageName);

  // ---- for inspection
  const std::shared_ptr<FlatUINumberField>& SizeField() const { return mSizeField; }
  const std::shared_ptr<FlatUINumberField>& QualityField() const { return mQualityField; }
  const ExportSizeListPtr& RecentList() const { return mRecentList; }
  const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelBtn; }
  const std::shared_ptr<FlatUIPushButton>& ExportButton() const { return mExportBtn; }

 protected:
  // Builds the children and fills the recent list; called once, right after construction.
  void Constructor();
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void CloseClicked();
  void ExportClicked();
  void RecentListClicked(const BatchExportSizePtr& size);
  // The width checks; false when the export stops (the message is shown).
  bool AcceptWidth(const CanvasContentPtr& page, std::int32_t width);
  // A new size from the fields, with the id of an equal listed size when there is one.
  BatchExportSizePtr SizeFromFields(std::int32_t width) const;
  void DoExport(const std::filesystem::path& folder, const CanvasContentPtr& page,
                const BatchExportSize& size);

  std::shared_ptr<FlatUINumberField> mSizeField;     // the width in pixels
  std::shared_ptr<FlatUINumberField> mQualityField;  // the JPEG quality
  ExportSizeListPtr mRecentList;                     // stored sizes, most recently used on top
  std::shared_ptr<FlatUIPushButton> mCancelBtn;      // "Cancel"
  std::shared_ptr<FlatUIPushButton> mExportBtn;      // "Export"
};
