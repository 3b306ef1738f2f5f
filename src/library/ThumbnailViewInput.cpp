// The grid's behaviour towards the user: selection, dragging out, hover texts, preview,
// file drops, the right-click menu and the commands behind it.

#include <cstdlib>

#include "canvas/PrivateDrag.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/Extensions.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/events/ImageEditedCompleteEvent.h"
#include "library/ImagePreviewWindow.h"
#include "library/ThumbnailView.h"
#include "persistence/PersistenceManager.h"
#include "platform/Dialogs.h"
#include "platform/HostSurface.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "projects/ProjectManager.h"
#include "shell/MainFrame.h"
#include "shell/UserSave.h"
#include "toolkit/DragAssistant.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr const char* kLineEnd = "\n";
constexpr const char* kSavingReason = "Saving";
constexpr const char* kDeleteFooter =
    "Your project will be saved before deleting the selected images";
constexpr const char* kInUseHeader =
    "Could not delete the following images because they are currently being used: ";
constexpr const char* kUncheckedHeader =
    "Could not check whether the following images are being used, so they were kept: ";

// Command and Control are taken alike, whatever the platform.
bool ToggleHeld(const plat::Modifiers& m) { return m.Command || m.Control; }

bool Ask(const std::string& question) { return plat::MessageBox::Confirm(question); }

plat::DesktopWindow* MainWindow() { return &MainFrame::Instance().Window(); }

// Whether the file at the path has another modification time than the one stored; a file
// without a time differs from a stored one.
bool ChangedSinceStored(const plat::FolderItem& file, const std::optional<Date>& stored) {
  const auto modified = file.ModificationDate();
  // With a time missing on either side there is nothing to compare. Both missing counts as
  // unchanged, just one missing as changed.
  if (!modified || !stored) return modified.has_value() != stored.has_value();
  // The test is for inequality, not for newer, so a file put back from an older copy counts as
  // changed too.
  return Date::FromLocalTime(*modified) != *stored;
}

// The header, a blank line and one file name a line; nothing when no image was kept.
std::string KeptImagesText(const char* header, const std::vector<ImagePtr>& kept) {
  // The empty result is how DeleteSelected knows there is nothing to report.
  if (kept.empty()) return {};
  std::string text = std::string(header) + kLineEnd + kLineEnd;
  for (const ImagePtr& image : kept) text += image->FileName() + kLineEnd;
  return text;
}

}  // namespace

// ---------------------------------------------------------------- selection

void ThumbnailView::DeselectAll() {
  for (const ThumbPtr& cell : Thumbs) cell->Selected = false;
}

// The images come in grid order, which is also the order of the file names in the alert of
// DeleteSelected.
std::vector<ImagePtr> ThumbnailView::GetSelectedImages() const {
  std::vector<ImagePtr> images;
  for (const ThumbPtr& cell : Thumbs)
    if (cell->Selected) images.push_back(cell->Image);
  return images;
}

// Keyed by file name, so two selected images of the same name share one entry and the later cell
// wins. Use GetSelectedImages where each image counts.
ThumbnailView::ImageMap ThumbnailView::GetSelectedImagesMap() const {
  ImageMap map;
  for (const ThumbPtr& cell : Thumbs)
    if (cell->Selected) map[cell->Image->FileName()] = cell->Image;
  return map;
}

int ThumbnailView::SelectedThumbCount() const {
  int count = 0;
  for (const ThumbPtr& cell : Thumbs) count += cell->Selected ? 1 : 0;
  return count;
}

// An index outside the grid leaves nothing selected and keeps the old FirstSelectedIndex.
// HandleMouseUp relies on this to clear the selection on a release over empty space.
void ThumbnailView::SelectOnly(int index) {
  DeselectAll();
  if (!ValidIndex(index)) return;
  Thumbs[static_cast<size_t>(index)]->Selected = true;
  FirstSelectedIndex = index;
}

// ---------------------------------------------------------------- mouse

bool ThumbnailView::HandleMouseDown(int x, int y) {
  // The press selects at once but puts off any deselection of the cell under it, because the same
  // press may be the start of a drag of the whole selection.
  const plat::Modifiers keys = plat::Keys::AsyncModifiers();
  const int i = GetIndexAtXY(x, y);
  ClickPoint = plat::Point{x, y};
  DeselectOnMouseUp = false;
  const bool hit = ValidIndex(i);
  // A plain press on a selected cell keeps the others selected. With cells 2, 3 and 4 selected, a
  // press on 3 keeps all three for a drag, and a release without a drag leaves only 3. A plain
  // press anywhere else clears the selection first.
  if (!keys.Shift && !ToggleHeld(keys)) {
    if (hit && Thumbs[static_cast<size_t>(i)]->Selected)
      DeselectOnMouseUp = true;
    else
      DeselectAll();
  }
  if (hit) {
    Thumb& cell = *Thumbs[static_cast<size_t>(i)];
    // A toggle press on a selected cell would take it out of the selection, but that too waits for
    // the release.
    if (ToggleHeld(keys) && cell.Selected)
      DeselectOnMouseUp = true;
    else
      cell.Selected = true;
    // The fixed end of a Shift range moves only when this press leaves a single cell selected.
    if (SelectedThumbCount() == 1) FirstSelectedIndex = i;
    // After a click on 2, a Shift click on 5 selects 2 to 5. A further Shift click on 3 adds 2 to
    // 3 and so changes nothing, as a Shift press never clears cells. The stored index is checked
    // again because the grid may have changed since it was set.
    if (keys.Shift && ValidIndex(FirstSelectedIndex)) {
      const int from = std::min(i, FirstSelectedIndex), to = std::max(i, FirstSelectedIndex);
      for (int k = from; k <= to; ++k) Thumbs[static_cast<size_t>(k)]->Selected = true;
    }
  }
  ClearThumbPages();
  return true;
}

void ThumbnailView::HandleMouseUp(int x, int y) {
  // Only a press that put off a deselection has work left here. StartDrag clears the flag, so a
  // drag leaves the selection as it was.
  if (!DeselectOnMouseUp) return;
  const int i = GetIndexAtXY(x, y);
  // The keys are read afresh, so the state at the release decides between removing one cell and
  // keeping only one.
  if (ToggleHeld(plat::Keys::AsyncModifiers())) {
    if (ValidIndex(i)) Thumbs[static_cast<size_t>(i)]->Selected = false;
  } else {
    SelectOnly(i);
  }
  ClearThumbPages();
  Invalidate();
}

void ThumbnailView::HandleMouseDrag(int x, int y) {
  // StartDrag resets ClickPoint, so one press gives at most one drag, however many move events
  // follow.
  if (!ClickPoint || SelectedThumbCount() == 0) return;
  // Moving beyond the threshold along one axis is enough. A move of exactly the threshold does not
  // start a drag.
  if (std::abs(x - ClickPoint->X) <= kDragThreshold &&
      std::abs(y - ClickPoint->Y) <= kDragThreshold)
    return;
  StartDrag(x, y);
}

void ThumbnailView::StartDrag(int x, int y) {
  const int n = SelectedThumbCount();
  // Both are cleared before the drag runs, so that later move events do not start a second one and
  // a release does not reduce the selection.
  ClickPoint.reset();
  DeselectOnMouseUp = false;
  plat::DragItem item;
  item.DropLeft = x + AbsoluteLeft();
  item.DropTop = y + AbsoluteTop();
  // Only this process's views take the drag; the images wait in the project manager for as
  // long as the drag runs and no longer, so a later foreign drop finds nothing stale.
  PrivateDrag::Mark(item, PrivateDrag::Kind::Images);
  // This must stay a reference: it fills, and after the drag empties, the project manager's own
  // list rather than a copy.
  auto& dragged = ProjectManager::Instance()->DraggedImages;
  dragged = GetSelectedImages();
  item.SetDragPicture(DragAssistant::MakeDragCountPic(n));
  auto host = ParentHostCanvas();
  // Without a host or its surface no drag runs, but the list is still emptied below.
  if (host && host->HasSurface()) host->Canvas1().RunDrag(item);
  dragged.clear();
  SyncImages();
}

void ThumbnailView::HandleMouseMove(int x, int y) { UpdateToolTip(GetIndexAtXY(x, y)); }

// Existence is tested before currency, so a missing file gets the missing warning and not the
// out-of-date one. An index outside the grid clears the text, so no tip of the last cell stays
// behind.
void ThumbnailView::UpdateToolTip(int index) {
  if (!ValidIndex(index)) {
    ToolTip.clear();
    return;
  }
  Image& image = *Thumbs[static_cast<size_t>(index)]->Image;
  const std::string name = image.FileName() + kLineEnd;
  if (image.FileExists() && image.FileCurrent()) {
    ToolTip = name + kPrimaryToolTip;
    return;
  }
  // A warning shows at once rather than after the usual rest.
  if (auto host = ParentHostCanvas()) host->ResetToolTipTime(0);
  ToolTip = name + (image.FileExists() ? kFileOutOfDateTooltip : kMissingFileTooltip);
}

void ThumbnailView::HandleDoubleClick(int x, int y) {
  const int i = GetIndexAtXY(x, y);
  if (!ValidIndex(i)) return;
  Image& image = *Thumbs[static_cast<size_t>(i)]->Image;
  ShowPreview(image.ProxyPicture(), image.FileName());
}

void ThumbnailView::ShowPreview(const plat::PicturePtr& picture, const std::string& title) {
  ImagePreviewWindow::ShowOverMainWindow(picture, title);
}

// ---------------------------------------------------------------- drops and imports

bool ThumbnailView::HandleDragEnter(int, int, plat::DragItem& item, int) {
  return item.HasFiles();
}

bool ThumbnailView::HandleDragOver(int, int, plat::DragItem& item, int) {
  return item.HasFiles();
}

bool ThumbnailView::HandleDropObject(plat::DragItem& item, int) {
  if (item.HasFiles()) RunImportOfDrop(item);
  return false;
}

void ThumbnailView::RunImportOfDrop(const plat::DragItem& item) { ImportDrop(item); }

void ThumbnailView::ImportDrop(const plat::DragItem& item) {
  ImportWindow window(item, GlobalDefs::EnumImportBehaviorType::AddNewOnly);
  window.ShowModalWithin(MainWindow());
  window.Close();
}

void ThumbnailView::RunImport(const std::vector<plat::FolderItemPtr>& files,
                              GlobalDefs::EnumImportBehaviorType behavior,
                              ImportWindow::Matching matching,
                              const std::vector<ImagePtr>& nameCandidates) {
  ImportWindow window(files, behavior, matching);
  // An empty list sets no restriction. UpdateSelected passes one because it matches by path, not
  // by name.
  if (!nameCandidates.empty()) window.MatchNamesAmong(nameCandidates);
  window.ShowModalWithin(MainWindow());
  window.Close();
}

// ---------------------------------------------------------------- contextual menu

bool ThumbnailView::HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) {
  const int i = GetIndexAtXY(x, y);
  // Claimed even over empty space, so no menu of an enclosing widget opens.
  if (!ValidIndex(i)) return true;
  // A right click inside the selection keeps it, so the menu speaks for all selected images. On an
  // unselected cell the selection first becomes that cell alone, and the count below is taken
  // after that.
  if (SelectedThumbCount() == 0 || !Thumbs[static_cast<size_t>(i)]->Selected) {
    SelectOnly(i);
    ClearThumbPages();
  }
  // HandleContextualMenuAction compares these texts literally, so a changed wording must be
  // changed there as well. Replacing is offered for a single image only.
  const std::vector<const char*> items =
      SelectedThumbCount() == 1
          ? std::vector<const char*>{"Edit Image", "Update Image", "Re-Sync Image", "Replace Image",
                                     "Delete Image"}
          : std::vector<const char*>{"Edit Images", "Update Images", "Re-Sync Images",
                                     "Delete Images"};
  for (const char* text : items) base.Append(text);
  return true;
}

// The text of the item chooses the command. Commands on several images ask first, while for a
// single image only deletion does.
bool ThumbnailView::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  const std::string n = std::to_string(SelectedThumbCount());
  const std::string& item = hitItem.Text;
  const std::string deleteTail = std::string(kLineEnd) + kLineEnd + kDeleteFooter;
  if (item == "Delete Images") {
    if (Ask("Delete " + n + " Selected Images" + deleteTail)) DeleteSelected();
  } else if (item == "Edit Images") {
    if (Ask("Edit " + n + " Images in External Editor")) EditSelected();
  } else if (item == "Update Images") {
    if (Ask("Update " + n + " Images")) UpdateSelected();
  } else if (item == "Re-Sync Images") {
    if (Ask("Re-Sync " + n + " Images")) ResyncSelected();
  } else if (item == "Delete Image") {
    if (Ask("Delete " + n + " Selected Image" + deleteTail)) DeleteSelected();
  } else if (item == "Edit Image") {
    EditSelected();
  } else if (item == "Update Image") {
    UpdateSelected();
  } else if (item == "Re-Sync Image") {
    ResyncSelected();
  } else if (item == "Replace Image") {
    ReplaceImage();
  }
  ClearThumbPages();
  return false;
}

// ---------------------------------------------------------------- commands

void ThumbnailView::DeleteSelected() {
  auto projects = ProjectManager::Instance();
  // The count below reads the frames stored in the project database, so they are saved first;
  // unsaved, a frame placed since the last save would leave its image looking free.
  if (!UserSave::SaveProject(kSavingReason)) return;
  std::vector<ImagePtr> freeImages, usedImages, uncheckedImages;
  // Each image goes to exactly one list: a count of 0 makes it free, a count of 2 used, and no
  // count at all unchecked. Only free ones are deleted.
  for (const ImagePtr& image : GetSelectedImages()) {
    const std::optional<std::int32_t> uses = PersistenceManager::Instance().Count(
        "ImageFrame", "ImageId", Variant(image->Id->GuidString()), DatabaseKind::Project);
    // A count that could not be made says nothing: a stored frame may still show the image.
    if (!uses)
      uncheckedImages.push_back(image);
    else
      (*uses < 1 ? freeImages : usedImages).push_back(image);
  }
  // The lambda borrows the local variables by reference, so it must have run before this method
  // returns.
  UserSave::Run("The project " + projects->ProjectName(), [&projects, &freeImages] {
    for (const ImagePtr& image : freeImages) projects->DeleteImage(*image->Id);
  });
  // The grid's list is rebuilt only when there was something to delete; otherwise the alert is the
  // only effect.
  if (!freeImages.empty()) {
    ImageListInvalid = true;
    Invalidate();
  }
  const std::string inUse = KeptImagesText(kInUseHeader, usedImages);
  const std::string unchecked = KeptImagesText(kUncheckedHeader, uncheckedImages);
  if (inUse.empty() && unchecked.empty()) return;
  // Each text already ends its last line, so one more line end puts a blank line between the two
  // lists.
  const char* between = !inUse.empty() && !unchecked.empty() ? kLineEnd : "";
  plat::MessageBox::Alert(inUse + between + unchecked);
}

void ThumbnailView::EditSelected() {
  for (const ImagePtr& image : GetSelectedImages()) image->OpenEdit();
}

// Only images whose file can be reached and has another time than the stored one are imported
// again. The rest are passed over silently, and with none left no import window opens.
void ThumbnailView::UpdateSelected() {
  std::vector<plat::FolderItemPtr> changed;
  for (const ImagePtr& image : GetSelectedImages()) {
    const std::string path = image->FolderPath();
    if (!Extensions::CheckPath(path)) continue;
    auto file = plat::FolderItem::FromNativePath(path);
    if (!file || !file->Exists()) continue;
    if (ChangedSinceStored(*file, image->LastModified())) changed.push_back(file);
  }
  if (changed.empty()) return;
  RunImport(changed, GlobalDefs::EnumImportBehaviorType::UpdateExistingOnly,
            ImportWindow::Matching::ByPath, {});
}

void ThumbnailView::ResyncSelected() {
  auto chosen = plat::Dialogs::Instance().SelectFolder("", plat::SpecialFolders::PicturesOrHome());
  if (!chosen) return;
  // Only the names matter here; they filter the folder. The images themselves go to the import as
  // a list, which keeps those sharing a name apart.
  const ImageMap wanted = GetSelectedImagesMap();
  const plat::FolderItem item(*chosen);
  std::vector<plat::FolderItemPtr> files;
  // A folder gives those of its children that bear the name of a selected image, without
  // descending into subfolders here. The list is built from the last child to the first.
  if (item.IsFolder()) {
    const std::vector<plat::FolderItemPtr> children = item.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (wanted.count((*it)->Name())) files.push_back(*it);
  } else {
    // A single chosen file is passed on whatever its name; the matching in the import decides what
    // becomes of it.
    files.push_back(std::make_shared<plat::FolderItem>(*chosen));
  }
  // Only the selected images may take a file by its name: the project may hold another
  // image of the same name from another card.
  RunImport(files, GlobalDefs::EnumImportBehaviorType::UpdateExistingOnly,
            ImportWindow::Matching::ByNameAsking, GetSelectedImages());
}

void ThumbnailView::ReplaceImage() {
  auto chosen = plat::Dialogs::Instance().OpenFile("", KorvoFileTypes::JpegFilter(),
                                                   plat::SpecialFolders::PicturesOrHome());
  if (!chosen) return;
  // The selection is read after the dialog has closed, and anything but exactly one image ends the
  // command. The chosen file then updates that same image object, so no second image is made here.
  const std::vector<ImagePtr> selected = GetSelectedImages();
  if (selected.size() != 1) return;
  selected.front()->UpdateFromFile(plat::FolderItem(*chosen));
  // Queued whatever the import gave: the grid and the canvas redraw when it arrives.
  AppServices::GetEventManager()->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
}
