#pragma once
// The navigation panel in which a project is started: the user types a name, and while the
// name is usable and new a drop area shows; dropping photographs or a folder on it, or
// clicking it and choosing a folder, creates the project under that name and imports the
// JPEG files among the items into it.
//
// Names are taken without their surrounding blanks (ProjectManager::CleanName), so a name
// of blanks alone is refused like any other unusable name. Once a project is made the drop
// area goes away under the name just taken (without calling the new project a clash), so a
// second drop cannot ask for a second project of that name; the next edit runs the check
// again, and the project manager refuses a taken name as well.
//
// The import itself belongs to the image library; it is reached through the runner below.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DragItem.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"

class AddProjectPanel : public NavPanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // What the name check makes of the typed text.
  enum class NameState {
    Empty,    // nothing typed: no message, no drop area
    Invalid,  // blank, or a character other than ASCII letters, digits, '-', '_', ' '
    Taken,    // a project of the map has the name (case ignored), or its file exists
    Ready,    // usable and new: the drop area shows
    Created,  // the project of this name was just made: no message, no drop area
  };

  // Imports the items into the project just created, with the add-new behaviour, modally.
  // Folders among the items and files that are no JPEG are skipped. True when the import
  // was cancelled before it began (the image limit refused the list).
  using ImportRunner = std::function<bool(const std::vector<std::filesystem::path>& items)>;

  // ---- construction
  // The panel with its fixed children; they need the panel's own shared pointer.
  static std::shared_ptr<AddProjectPanel> Create();
  explicit AddProjectPanel(ConstructKey) : NavPanelBase(true) {}
  // The image library installs the import window here; empty hands the items to the
  // project manager's import hook and counts the import as never cancelled.
  static void SetImportRunner(ImportRunner runner);

  // ---- texts
  static std::string DragTxt();
  static std::string ErrorInvalidTxt();
  static std::string ErrorTxt();
  static std::string NameTxt();

  // ---- the name
  static NameState CheckName(const std::string& text);
  // The name field's text. Writing it is a plain assignment: the check does not run.
  std::string ProjectName() const;
  void SetProjectName(const std::string& name);

  // ---- for inspection
  NameState State() const { return mState; }
  const FlatUITextFieldPtr& NameField() const { return ProjectNameField; }
  const FlatUIObjectPtr& DropArea() const { return DragPanel; }
  const FlatUILabelPtr& ErrorLabel() const { return ProjectNameError; }
  const FlatUILabelPtr& DropCaption() const { return LblDrag; }
  const std::shared_ptr<FlatUIImageButton>& DropPicture() const { return DragImage; }

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandlePanelOpen() override;

 private:
  void AddChildren();
  void AddDropArea();
  void ProjectNameChange(const std::string& text);
  void ShowState(NameState state);
  bool DragPanelDropObject(const plat::DragItem& item);
  bool DragPanelMouseDown();
  void ImportImages(const std::vector<std::filesystem::path>& items);

  std::shared_ptr<FlatUIImageButton> DragImage;  // the picture in the middle of the drop area
  FlatUIObjectPtr DragPanel;                     // the drop area
  FlatUILabelPtr HeaderLbl;                      // the title
  FlatUILabelPtr LblDrag;                        // the drop area's caption
  FlatUILabelPtr NameLbl;                        // the name field's caption
  FlatUILabelPtr ProjectNameError;               // the message under the name field
  FlatUITextFieldPtr ProjectNameField;           // the name field
  NameState mState = NameState::Empty;           // what the last check found
};

using AddProjectPanelPtr = std::shared_ptr<AddProjectPanel>;
