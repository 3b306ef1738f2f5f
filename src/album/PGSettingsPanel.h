#pragma once
// The side panel of the album's page settings: page buffer, safe zone, cut line, image
// spacing, stroke width and colour, and background colour. The main bar makes a new one
// for its SETTINGS button while the album module is active.
//
// The settings are item data of the album, in fixed units whatever the album's unit:
//   "PageBuffer", "ImageSpacing"  pixels at the print resolution (a double)
//   "MarginLine", "TrimLine"      inches (a double)
//   "KeyLineWidth"                a fraction, shown multiplied by 1000
//   "KeyLineColor", "BackgroundColor"  colours
// The panel shows the lengths in the unit of the album's print size (pixels, millimetres or
// inches) at its DPI (300 when the DPI is not above 0). With a unit it does not know, the
// four length fields are disabled and keep what is stored.
//
// It edits a working copy of every item-data entry of the album; a setting the album has no
// row for starts from the value the album uses without one, so OK without an edit changes
// no page. OK writes the copy back and saves the album's item-data rows in one transaction,
// then has the album's pages drawn anew. No undo snapshot is taken. When the rows cannot be
// saved the user is told so, the album keeps the new values in memory and the panel stays
// open.
//
// As the album's name in its set-up panel, each value edited is also written to the album
// at once (its pages drawn anew for a colour at once, for a number once its edit ends:
// Return, Tab or leaving the field), so that a save while the panel is open (Ctrl+S, a
// quit, a switch of item or project, the autosave) stores what the panel shows. Cancel, or
// any other close but OK, puts back the settings the album had when the panel opened (or
// at its last OK) and writes nothing of its own. Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "projects/ProjectItem.h"
#include "projects/ProjectItemData.h"
#include "shell/ModulePanelBase.h"
#include "toolkit/FlatUIColorPicker.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"

class PGSettingsPanel final : public ModulePanelBase {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  using NumberFieldPtr = std::shared_ptr<FlatUINumberField>;

  // ---- construction
  // The panel of the current album; an album must be current.
  static std::shared_ptr<PGSettingsPanel> Create();
  explicit PGSettingsPanel(ConstructKey);

  // ---- texts
  static std::string HeaderTxt();
  static std::string PageBufferTxt();
  static std::string MarginLineTxt();
  static std::string TrimLineTxt();
  static std::string ImageSpacingTxt();
  static std::string KeylineTxt();
  static std::string BackgroundColorTxt();
  static std::string CancelTxt();
  static std::string OkTxt();
  // What a failed save names: "The album settings".
  static std::string SavedWhat();

  // ---- the display unit
  // "Pixels", "Millimeters", "Inches", or empty for a unit of the print size it does not know.
  std::string GetUnits() const;
  // Fills the fields, the unit label and the colour pickers from the working copy.
  virtual void ApplyUnits();

  // ---- for inspection
  // The working copy's value of the setting (no case); null when there is none.
  Variant WorkingValue(const std::string& name) const;
  const FlatUILabelPtr& UnitsLabel() const { return UnitsLbl; }
  const NumberFieldPtr& PageBufferField() const { return PageBuffer; }
  const NumberFieldPtr& MarginLineField() const { return MarginLine; }
  const NumberFieldPtr& TrimLineField() const { return TrimLine; }
  const NumberFieldPtr& ImageSpacingField() const { return ImageSpacing; }
  const NumberFieldPtr& KeyLineWidthField() const { return KeyLineWidth; }
  const FlatUIColorPickerPtr& KeyLineColorPicker() const { return KeyLineColor; }
  const FlatUIColorPickerPtr& BackgroundColorPicker() const { return BackgroundColor; }
  const FlatUIPushButtonPtr& CancelButton() const { return BtnCancel; }
  const FlatUIPushButtonPtr& OkButton() const { return BtnOk; }

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;

 private:
  // What a length field shows and stores: pixels at the DPI or inches.
  enum class Stored { Pixels, Inches };

  void Constructor();
  void AddControls();
  NumberFieldPtr AddField(int top, int left, int width, void (PGSettingsPanel::*handler)(double));
  FlatUIColorPickerPtr AddPicker(int left, int top, void (PGSettingsPanel::*handler)(plat::Color));
  // The resolution lengths are converted at.
  double Resolution() const;
  ProjectItemDataPtr Entry(const std::string& name) const;
  void AddMissingEntries();
  void FillLength(const NumberFieldPtr& field, const std::string& name, Stored stored);
  void StoreLength(const std::string& name, Stored stored, double shown);
  void SaveItemData();
  void RedrawAlbum();
  // The edited setting of the working copy, written to the album at once; the caller has
  // the pages drawn anew (a number field once its edit ends).
  void Keep(const std::string& name);
  // The settings the album uses as they stand (the working copy), for PutBack.
  void NoteAlbumSettings();
  // The settings the panel wrote to the album since the note get their noted values back.
  void PutBack();

  // ---- handlers
  void PageBufferChanged(double value);
  void MarginLineChanged(double value);
  void TrimLineChanged(double value);
  void ImageSpacingChanged(double value);
  void KeyLineWidthChanged(double value);
  void KeyLineColorChanged(plat::Color color);
  void BackgroundColorChanged(plat::Color color);
  void OkPressed();
  void CancelPressed();

  ProjectItemPtr mAlbum;                       // the album whose settings these are
  std::vector<ProjectItemDataPtr> mAlbumData;  // the working copy, one entry per name
  // The settings' values by name as noted last, for PutBack.
  std::vector<std::pair<std::string, Variant>> mNoted;
  std::vector<std::string> mKeptNames;  // the settings written to the album since the note

  FlatUILabelPtr HeaderLbl;
  FlatUILabelPtr UnitsLbl;
  NumberFieldPtr PageBuffer;
  FlatUILabelPtr PageBufferLbl;
  NumberFieldPtr MarginLine;
  FlatUILabelPtr MarginLineLbl;
  NumberFieldPtr TrimLine;
  FlatUILabelPtr TrimLineLbl;
  NumberFieldPtr ImageSpacing;
  FlatUILabelPtr ImageSpacingLbl;
  FlatUILabelPtr KeylineLbl;
  FlatUIColorPickerPtr KeyLineColor;
  NumberFieldPtr KeyLineWidth;
  FlatUIColorPickerPtr BackgroundColor;
  FlatUILabelPtr BackgroundColorLbl;
  FlatUIPushButtonPtr BtnCancel;
  FlatUIPushButtonPtr BtnOk;
};
