#pragma once
// The side panel in which an album's cover is chosen: no cover, a cover size (width,
// height, DPI, in the spread's unit) or a cover template picture opened from a JPEG or PNG
// file. The album set-up panel opens it at its right edge as its child.
//
// The panel edits a copy of the cover size and a template picture of its own. On OK a
// cover size that passes the size tests is named "Custom Cover <w> x <h>"; the picture and
// its file name go to the set-up panel's CoverImage and CoverFileName, and the cover size
// (null for no cover) to its SetCover. Cancel hands nothing back; the panel stores nothing.
//
// A template is read only from a regular file, its pixel count checked before it is
// decoded; a file that does not decode shows an error and keeps the picture held before.
//
// Of the set-up panel it uses CoverImage (plat::PicturePtr) and CoverFileName (text), read
// when built and written on OK, and SetCover(PrintSizePtr). Main thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "album/PGForm.h"
#include "database/PrintSize.h"
#include "platform/Picture.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUISegmentedControl.h"
#include "toolkit/FlatUITextField.h"

class PGPanel;

class PGCoverPanel final : public PGForm {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // ---- construction
  // size: the album's spread size (never null); coverSize: its cover size, null for none.
  static std::shared_ptr<PGCoverPanel> Create(const std::shared_ptr<PGPanel>& parent,
                                              const PrintSizePtr& size,
                                              const PrintSizePtr& coverSize);
  PGCoverPanel(ConstructKey, const std::shared_ptr<PGPanel>& parent);

  // ---- texts
  static std::string HeaderTxt();
  static std::string CoverTxt();
  static std::string WidthTxt();
  static std::string HeightTxt();
  static std::string DpiTxt();
  static std::string TemplateTxt();
  static std::string FileTxt();
  static std::string CancelTxt();
  static std::string OKTxt();
  static std::string OpenCoverTemplateTxt();
  static std::string OversizedCoverTxt();
  static std::string TemplateUnreadableTxt();

  // ---- for inspection
  const PrintSizePtr& Cover() const { return mCover; }
  const plat::PicturePtr& Template() const { return CoverImg; }
  const std::string& TemplateFileName() const { return CoverFileName; }
  const FlatUISegmentedControlPtr& CoverChoice() const { return CoverCheckbox; }
  const FlatUISegmentedControlPtr& TemplateChoice() const { return CoverImgCheckbox; }
  const NumberFieldPtr& WidthField() const { return CoverWidth; }
  const NumberFieldPtr& HeightField() const { return CoverHeight; }
  const NumberFieldPtr& DpiField() const { return CoverDPI; }
  const FlatUITextFieldPtr& FileNameField() const { return ImageFileName; }
  const NumberFieldPtr& ImageWidthField() const { return ImageWidth; }
  const NumberFieldPtr& ImageHeightField() const { return ImageHeight; }
  const FlatUIPushButtonPtr& CancelButton() const { return BtnCancel; }
  const FlatUIPushButtonPtr& OkButton() const { return BtnOk; }

 private:
  void Constructor(const PrintSizePtr& size, const PrintSizePtr& coverSize);
  void AddCoverRows();
  void AddTemplateRows();
  void AddButtons();
  void ShowCoverFields();
  void HideCoverFields();
  void ShowTemplateRows(const std::string& unitSuffix, bool enabled);
  void HideTemplateRows();
  // Opens the chosen file as the template; false (after telling the user) when it is not a
  // regular JPEG or PNG file that decodes within the pixel cap.
  bool OpenTemplate(const std::filesystem::path& file);

  // ---- handlers
  void CoverTypeChanged(const std::string& text);
  void CoverImgChanged(const std::string& text);
  void CoverWidthChanged(double value);
  void CoverHeightChanged(double value);
  void CoverDpiChanged(double value);
  void CancelPressed();
  void OkPressed();

  std::weak_ptr<PGPanel> mParent;  // the set-up panel; it owns this panel
  PrintSizePtr mSize;              // the spread size; read only, it seeds a new cover
  PrintSizePtr mCover;             // the cover being edited; null while there is no cover
  plat::PicturePtr CoverImg;       // the template picture; null when none
  std::string CoverFileName;       // the template's file name; empty when none

  FlatUILabelPtr HeaderLbl;
  FlatUILabelPtr CoverLbl;
  FlatUISegmentedControlPtr CoverCheckbox;
  FlatUILabelPtr CoverWidthLbl;
  NumberFieldPtr CoverWidth;
  FlatUILabelPtr CoverHeightLbl;
  NumberFieldPtr CoverHeight;
  FlatUILabelPtr CoverDpiLbl;
  NumberFieldPtr CoverDPI;
  FlatUILabelPtr CoverImgLbl;
  FlatUISegmentedControlPtr CoverImgCheckbox;
  FlatUILabelPtr ImageFileNameLbl;
  FlatUITextFieldPtr ImageFileName;
  FlatUILabelPtr ImageWidthLbl;
  NumberFieldPtr ImageWidth;
  FlatUILabelPtr ImageHeightLbl;
  NumberFieldPtr ImageHeight;
  FlatUIPushButtonPtr BtnCancel;
  FlatUIPushButtonPtr BtnOk;
};
