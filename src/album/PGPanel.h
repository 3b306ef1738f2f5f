#pragma once
// The album module's set-up panel: the current album's name, its print size (a lab's size,
// a custom size or the size of any album of the projects) and its optional cover. The
// navigation bar opens it for its ALBUM entry, at the bar's right edge.
//
// Three action rows open one second panel at a time to the right of this one: the list of
// labs, the custom-size panel or the list of previous sizes; once a lab or a size is chosen
// further rows change the album size and the cover. The second panel reports back through
// SetLab, SetLabSize, SetCustom and SetCover and closes itself.
//
// The choices stay in the panel until "Save": closing after it writes the size and the
// cover to the album in one save, moves the project to the front of the project map and
// fires the canvas-size-changed event (type 9) for the album module. The name alone is
// written to the album at once, whether or not the panel is saved. Closing runs its work
// once, however often the panel is closed (the bar closes it again after "Save").
//
// The panel keeps its own copies of the sizes it is given (the album's, a list's, the
// custom panel's), so that editing them never changes an object of the album, of the
// catalogue or of another album. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "database/Company.h"
#include "database/PrintSize.h"
#include "platform/Picture.h"
#include "shell/MenuTextItem.h"
#include "shell/ModulePanelBase.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUITextField.h"

class Album;

class PGPanel final : public ModulePanelBase {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kRowsTop = 172;
  static constexpr int kHeaderHeight = 72;
  static constexpr const char* kCustomLabName = "Custom";

  // ---- construction
  // On the project manager's current album (none: a panel without an album).
  static std::shared_ptr<PGPanel> Create();
  static std::shared_ptr<PGPanel> Create(const std::shared_ptr<Album>& album);
  PGPanel(ConstructKey, const std::shared_ptr<Album>& album);

  // ---- texts
  static std::string HeaderTxt();
  static std::string NameTxt();
  static std::string SizeTxt();

  // ---- the choices, read and written by the second panels
  std::string CoverFileName;    // the cover template's file name
  plat::PicturePtr CoverImage;  // the cover template picture; null for none
  PrintSizePtr CoverSize;       // null: no cover
  CompanyPtr Lab;               // null: no lab; the "Custom" pseudo-lab for a custom size
  PrintSizePtr LabSize;         // null from the choice of a lab until one of its sizes

  // Each redraws the rows. A lab other than the one held opens the list of its sizes.
  virtual void SetCover(const PrintSizePtr& size);
  virtual void SetCustom(const PrintSizePtr& size);
  virtual void SetLab(const CompanyPtr& lab);
  // A size outside the picture limits is not taken.
  virtual void SetLabSize(const PrintSizePtr& size);

  // ---- for inspection
  const std::vector<std::shared_ptr<MenuTextItem>>& MenuItems() const { return mMenuItems; }
  const FlatUIObjectPtr& SubPanel() const { return mSubPanel; }
  const FlatUILabelPtr& LabLabel() const { return LabLbl; }
  const std::shared_ptr<FlatUITextField>& NameField() const { return ProjectNameField; }
  const FlatUIPushButtonPtr& CancelButton() const { return BtnCancel; }
  const FlatUIPushButtonPtr& SaveButton() const { return BtnOk; }

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // What a row does when clicked; summary rows do nothing.
  enum class RowAction { SelectLab, CustomSize, PreviousSizes, ChangeAlbumSize, ChangeCoverSize };

  void Constructor();
  // The lab a size belongs to: the one held when it is that lab, else the catalogue's (none
  // when the catalogue lacks it); the "Custom" pseudo-lab for a named size with the empty
  // lab id; none for a size without a lab id and for an unnamed one with the empty id.
  CompanyPtr LabOf(const PrintSize& size) const;

  // ---- rows
  void DrawItems();
  int DrawSizeData(int y);
  int DrawCoverData(int y);
  int AddActionRow(const std::string& text, RowAction action, int y);
  int AddSummaryRow(const std::string& text, int y);
  void CloseRows();

  // ---- second panels
  void OnClick(MenuTextItem& row);
  FlatUIObjectPtr MakeSubPanel(RowAction action);
  FlatUIObjectPtr MakeCustomPanel();
  std::shared_ptr<PGPanel> Self();

  // ---- handlers
  void OkClicked();
  void CancelClicked();
  void ProjectNameChanged(const std::string& text);
  void SaveChoices();

  std::shared_ptr<Album> mAlbum;  // CurrentItem as the album it is

  FlatUILabelPtr HeaderLbl;
  FlatUILabelPtr NameLbl;
  std::shared_ptr<FlatUITextField> ProjectNameField;
  FlatUILabelPtr CompanyLbl;
  FlatUILabelPtr LabLbl;
  FlatUIPushButtonPtr BtnCancel;
  FlatUIPushButtonPtr BtnOk;

  std::vector<std::shared_ptr<MenuTextItem>> mMenuItems;  // the rows shown now
  bool mSaveSettings = false;                             // "Save" was pressed
  bool mClosed = false;                                   // the closing work has run
  FlatUIObjectPtr mSubPanel;                              // the second panel open now, or null
};

using PGPanelPtr = std::shared_ptr<PGPanel>;
