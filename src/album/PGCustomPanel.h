#pragma once
// The side panel in which an album's spread size is typed by hand: width, height and DPI of
// one double-page spread, the unit they are read in, and optional single first and last
// pages with their size. The album set-up panel opens it at its right edge as its child.
//
// The panel edits a copy of the size it starts from; on OK a size that passes the tests
// (no pixel side above 30000, no side and no DPI below 1) is named "Custom <w> x <h>" and
// handed to the set-up panel's SetCustom; Cancel hands nothing back. It writes nothing to
// any database. A lab's size is made a custom size in place when the panel opens (new id,
// the empty lab id, no stored row), so the set-up panel must give it a size of its own.
//
// Of the set-up panel it uses SetCustom(PrintSizePtr) only. Main thread only.

#include <memory>
#include <string>

#include "album/PGForm.h"
#include "database/PrintSize.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUISegmentedControl.h"

class PGPanel;

class PGCustomPanel final : public PGForm {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // ---- construction
  // A new custom size: 10 x 5 inches at 300 DPI, no single pages.
  static std::shared_ptr<PGCustomPanel> Create(const std::shared_ptr<PGPanel>& parent);
  // Starts from the size (turned into a custom size in place when it is a lab's); the cover
  // size is accepted and not read.
  static std::shared_ptr<PGCustomPanel> Create(const std::shared_ptr<PGPanel>& parent,
                                               const PrintSizePtr& size,
                                               const PrintSizePtr& coverSize);
  PGCustomPanel(ConstructKey, const std::shared_ptr<PGPanel>& parent);

  // ---- texts
  static std::string HeaderTxt();
  static std::string SpreadSizeTxt();
  static std::string UnitsTxt();
  static std::string WidthTxt();
  static std::string HeightTxt();
  static std::string DpiTxt();
  static std::string SingleFirstLastTxt();
  static std::string CancelTxt();
  static std::string OKTxt();
  static std::string OversizedAlbumTxt();

  // ---- for inspection
  const PrintSizePtr& Size() const { return mSize; }
  const FlatUIPopupMenuPtr& Units() const { return AlbumUnits; }
  const NumberFieldPtr& WidthField() const { return SpreadWidth; }
  const NumberFieldPtr& HeightField() const { return SpreadHeight; }
  const NumberFieldPtr& DpiField() const { return SpreadDPI; }
  const FlatUISegmentedControlPtr& SingleChoice() const { return SingleFirstCheckbox; }
  const NumberFieldPtr& SingleWidthField() const { return SingleWidth; }
  const NumberFieldPtr& SingleHeightField() const { return SingleHeight; }
  const FlatUIPushButtonPtr& CancelButton() const { return BtnCancel; }
  const FlatUIPushButtonPtr& OkButton() const { return BtnOk; }

 private:
  void Constructor(const PrintSizePtr& size);
  void AddSpreadRows();
  void AddSingleRows();
  void AddButtons();
  void SelectUnitRow();
  void ShowSingleFields(bool on);

  // ---- handlers
  void AlbumUnitsChanged(const std::string& text);
  void SpreadWidthChanged(double value);
  void SpreadHeightChanged(double value);
  void SpreadDpiChanged(double value);
  void SingleFirstChanged(const std::string& text);
  void SingleWidthChanged(double value);
  void SingleHeightChanged(double value);
  void CancelPressed();
  void OkPressed();

  std::weak_ptr<PGPanel> mParent;  // the set-up panel; it owns this panel
  PrintSizePtr mSize;              // the working copy; every edit goes in at once

  FlatUILabelPtr HeaderLbl;
  FlatUILabelPtr SpreadSizeLbl;
  FlatUILabelPtr AlbumUnitsLbl;
  FlatUIPopupMenuPtr AlbumUnits;
  FlatUILabelPtr SpreadWidthLbl;
  NumberFieldPtr SpreadWidth;
  FlatUILabelPtr SpreadHeightLbl;
  NumberFieldPtr SpreadHeight;
  FlatUILabelPtr SpreadDpiLbl;
  NumberFieldPtr SpreadDPI;
  FlatUILabelPtr SingleFirstLbl;
  FlatUISegmentedControlPtr SingleFirstCheckbox;
  FlatUILabelPtr SingleWidthLbl;
  NumberFieldPtr SingleWidth;
  FlatUILabelPtr SingleHeightLbl;
  NumberFieldPtr SingleHeight;
  FlatUIPushButtonPtr BtnCancel;
  FlatUIPushButtonPtr BtnOk;
};
