#pragma once
// One row of an ExportSizeList: the size's long edge, format and quality on one line, as
// wide as the list and kHeight pixels high, highlighted while the pointer is over it. The
// whole row is one click target, which the list binds through OnMouseDown. The text is made
// once when the row opens; later changes to the size do not change it. Main thread only.

#include <memory>
#include <string>

#include "database/BatchExportSize.h"
#include "toolkit/FlatUIObject.h"

class ExportSizeListEntry final : public FlatUIObject {
 public:
  static constexpr int kHeight = 20;
  static constexpr double kFontSize = 12;
  static constexpr const char* kFont = "Open Sans";

  // ---- construction
  ExportSizeListEntry() = default;

  // The row's text for a size: "2048px JPEG @ 85% Quality", "1200px JPEG @ Max Quality",
  // "800px PNG (Lossless)", and only "<size>px " for another format.
  static std::string TextFor(const BatchExportSize& size);

  BatchExportSizePtr Size;  // the size shown; set by the list before the row opens

 protected:
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleOpen() override;
};

using ExportSizeListEntryPtr = std::shared_ptr<ExportSizeListEntry>;
