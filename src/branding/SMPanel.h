#pragma once
// The side panel that names a module's sub-project: a header, a label, one name field and
// Cancel and Save buttons, over a dark band at the top. Every keystroke in the field marks
// the name to be stored and gives it to the item at once, so that a save of the project
// while the panel is open (Ctrl+S, the autosave) stores the name it shows; while the field
// is blank (empty, or spaces only) the item has the name it had when the panel opened, so
// it is never stored without a name. Cancel unmarks it, gives the item back the name it
// had and closes, storing that name when the panel had given the item another (a save may
// have written that meanwhile); Save marks it, closes and has the navigation bar open its
// IMAGES panel. However the panel closes (Cancel, Save, or the bar
// opening another panel), a marked name is stored with the item, the open project's entry
// of the project map is rebuilt, and every bar button is turned off.
//
// Create makes the branding module's panel for the current branding batch; another module
// makes the same panel for its own item and texts through the protected constructor. The
// panel refers to its item and owns only its child widgets. Main thread only.

#include <memory>
#include <string>

#include "projects/ProjectItem.h"
#include "shell/ModulePanelBase.h"

class FlatUILabel;
class FlatUIPushButton;
class FlatUITextField;

class SMPanel : public ModulePanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // The captions that tell one module's name panel from another's.
  struct Texts {
    std::string header;  // the header at the top
    std::string name;    // the label above the name field
  };

  // ---- construction
  // The branding module's panel, for ProjectManager's current branding batch (may be none).
  static std::shared_ptr<SMPanel> Create();
  SMPanel(ConstructKey, ProjectItemPtr item, Texts texts);

  static std::string HeaderTxt();  // "Image Stampra"
  static std::string NameTxt();    // "Collection Name"

  // ---- for inspection
  const std::shared_ptr<FlatUILabel>& Header() const { return HeaderLbl; }
  const std::shared_ptr<FlatUILabel>& NameLabel() const { return NameLbl; }
  const std::shared_ptr<FlatUITextField>& NameField() const { return ProjectNameField; }
  const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return BtnCancel; }
  const std::shared_ptr<FlatUIPushButton>& SaveButton() const { return BtnOk; }

 protected:
  // Builds the children; called once, right after construction.
  void Constructor();
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void CancelClicked();
  void OkClicked();
  void ProjectNameChanged(const std::string& text);
  // Stores the item's name and rebuilds the project's entry of the project map.
  void StoreName();
  // Saves the item with its name, telling the user when that fails.
  void SaveItem();

  ProjectItemPtr mItem;                               // the sub-project named; may be null
  Texts mTexts;                                       // the header and label captions
  std::shared_ptr<FlatUIPushButton> BtnCancel;        // "Cancel"
  std::shared_ptr<FlatUIPushButton> BtnOk;            // "Save"
  std::shared_ptr<FlatUILabel> HeaderLbl;             // the header
  bool mSaveSettings = false;                         // store the name when the panel closes
  std::string mOpenedName;                            // the item's name before any edit
  bool mGaveOtherName = false;                        // the item was given another name
  std::shared_ptr<FlatUILabel> NameLbl;               // the label above the field
  std::shared_ptr<FlatUITextField> ProjectNameField;  // the name field
  bool mClosed = false;  // the closing work is done (the bar may close the panel again)
};
