// The branding view's commands: the switch between planner and designer, cancel and revert,
// the apply-to drop-down and its five commands, saving and pinning a style, taking over a
// chosen style, the look tools, undo and redo, and the picture to share.
//
// Every undo point here has the empty key, so each is a step of its own (apart from the
// history's 100 ms rule), and is taken before the model changes. The working copy is the
// undo subject only while the designer is open: the history saves an old subject in the
// background when it is replaced, and the copy carries the id of the look the pages hold.

#include <algorithm>

#include "branding/ImageStampraView.h"
#include "branding/LookColorBar.h"
#include "branding/NewLookText.h"
#include "branding/SMLogoOverlay.h"
#include "branding/SaveStyleEvent.h"
#include "branding/Stampra.h"
#include "branding/StyleSelectedEvent.h"
#include "canvas/ExportModeScope.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "database/SettingsManager.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "home/GenericPlannerPage.h"
#include "pages/StampraText.h"
#include "platform/MessageBox.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "shell/MainBar.h"
#include "shell/UserSave.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kApplyMenuWidth = 150;

std::shared_ptr<Stampra> CurrentStampra() {
  return std::dynamic_pointer_cast<Stampra>(ProjectManager::Instance()->CurrentStampra());
}

bool IsHorizontal(const CanvasContent& page) { return page.GetHeight() < page.GetWidth(); }

}  // namespace

// ---- modes

void ImageStampraView::TogglePlanner(bool forcePlanner) {
  CloseMenus();
  DesignCanvas()->DeselectAll();
  if (!Planner->Visible() || forcePlanner) {
    EnterPlannerMode();
  } else {
    EnterDesignerMode();
  }
  Invalidate();
}

void ImageStampraView::EnterPlannerMode() {
  Log("Switch To Planner");
  auto projects = ProjectManager::Instance();
  auto batch = CurrentStampra();
  // The look's undo points go; the look itself is never saved from here.
  if (projects->CurrentStampra() != History::Instance().Subject)
    History::Instance().Reset(projects->CurrentStampra(), false);
  projects->SetDisallowExport(false);
  projects->FlushProxies();
  Planner->SetStampra(batch);
  Planner->ResetView();
  Planner->SetVisible(true);
  PlannerMenu->SetVisible(true);
  ShowDesignerGroup(false);
  CloseZoneControl();
  // The picker works on the working copy of a designer that is now closed; left open, it
  // would cover the planner and give a logo to a look no page holds.
  if (auto picker = OpenLogoPicker()) picker->Close();
  FireSimpleEvent(kOpenImagesPanelEvent);
}

void ImageStampraView::EnterDesignerMode() {
  auto canvas = DesignCanvas();
  const CanvasContentPtr page = PageToDesign();
  if (!page) {
    auto batch = CurrentStampra();
    if (!batch || batch->Pages.empty()) plat::MessageBox::Alert(MainBar::NoImagesToStyleTxt());
    return;
  }
  if (page != canvas->Page()) SwitchCanvasToPage(page);
  Log("Switch To Vovovoda");
  auto projects = ProjectManager::Instance();
  projects->SetDisallowExport(true);
  projects->SetDisallowExportMessage(kDisallowExportText);
  CachedLook = page->Look();
  if (!CachedLook) CachedLook = PersistentObject::New<StampraLook>();
  // The batch, the subject until now, is saved in the background when it was edited.
  History::Instance().Reset(EditingLook, true);
  RevertButton(nullptr);
  Planner->SetVisible(false);
  PlannerMenu->SetVisible(false);
  ShowDesignerGroup(true);
  if (!page->Children.empty()) page->Children.front()->SetParentCanvas(canvas->PageLink());
  RemakeZoneControl(EditingLook);
  const bool several = Planner->SelectedPageCount() > 1;
  SetPageFilter(several ? PageFilterType::ShowSelected : PageFilterType::ShowAll);
  UpdateImageCountLabel();
  FireSimpleEvent(kOpenStylesPanelEvent);
}

CanvasContentPtr ImageStampraView::PageToDesign() {
  auto batch = CurrentStampra();
  auto inBatch = [&batch](const CanvasContentPtr& page) {
    return batch && page &&
           std::find(batch->Pages.begin(), batch->Pages.end(), page) != batch->Pages.end();
  };
  // Only a tile that is still selected names the page: an index left from before a rebuild
  // or a removal must not open the designer on a tile the user did not pick.
  const int index = Planner->SelectedPageIndex();
  if (index >= 0 && index < static_cast<int>(Planner->Pages.size())) {
    const auto& tile = Planner->Pages[static_cast<std::size_t>(index)];
    if (tile->Selected && inBatch(tile->Content)) return tile->Content;
  }
  auto canvas = DesignCanvas();
  // A page that has left the batch (removed, or replaced by an undo) never comes back.
  if (canvas->Page() && !inBatch(canvas->Page())) canvas->SetPage(nullptr);
  if (!canvas->Page() && !Planner->Pages.empty()) {
    const CanvasContentPtr& first = Planner->Pages.front()->Content;
    if (inBatch(first)) return first;
  }
  return canvas->Page();
}

void ImageStampraView::ShowDesignerGroup(bool shown) {
  Facebook->ShareButton()->SetVisible(shown);
  VovovodaMenu->SetVisible(shown);
  Canvas->SetVisible(shown);
  CanvasControls->SetVisible(shown);
  LeftButton->SetVisible(shown);
  RightButton->SetVisible(shown);
  FilterDropDown->SetVisible(shown);
  // The label shows again with its text, once the designer has counted the pages.
  if (!shown) ImageCountLabel->SetVisible(false);
}

std::shared_ptr<SMLogoOverlay> ImageStampraView::OpenLogoPicker() const {
  for (const auto& child : Children) {
    if (auto picker = std::dynamic_pointer_cast<SMLogoOverlay>(child)) return picker;
  }
  return nullptr;
}

void ImageStampraView::RemakeZoneControl(const StampraLookPtr& look) {
  CloseZoneControl();
  auto page = DesignCanvas()->Page();
  auto zone = page && !page->Children.empty()
                  ? std::dynamic_pointer_cast<DropZone>(page->Children.front())
                  : nullptr;
  if (!zone) return;
  DropZoneControls = std::make_shared<StampraDZControl>(zone, look);
  std::weak_ptr<ImageStampraView> view = Self();
  DropZoneControls->OnCanvasSizeChanged.Bind([view] {
    if (auto self = view.lock()) self->NeedCanvasResize();
  });
  Canvas->AddChild(DropZoneControls);
}

void ImageStampraView::CloseZoneControl() {
  if (!DropZoneControls) return;
  DropZoneControls->Close();
  DropZoneControls.reset();
}

void ImageStampraView::TogglePlannerButton(MiniMenuButton* button) {
  (void)button;
  TogglePlanner(false);
}

void ImageStampraView::CancelButton(MiniMenuButton* button) {
  (void)button;
  Log("Cancel Style Editing");
  TogglePlanner(false);
}

void ImageStampraView::RevertButton(MiniMenuButton* button) {
  (void)button;
  Log("Revert");
  History::Instance().TakeSnapshot("");
  CloseMenus();
  DesignCanvas()->DeselectAll();
  if (!CachedLook) return;
  EditingLook = CachedLook->DeepCopy();
  DesignCanvas()->SetLook(EditingLook);
  History::Instance().Subject = EditingLook;
  if (DropZoneControls) {
    DropZoneControls->SetHandledLook(EditingLook);
    DropZoneControls->SetDropDown(nullptr);
  }
  Invalidate();
}

void ImageStampraView::OpenDesignView(const EventObjectPtr& event) {
  (void)event;
  if (Planner->Visible()) TogglePlanner(false);
}

void ImageStampraView::PlannerPageDoubleclicked(std::int32_t index) {
  // A click selects a tile before its double click, so the selection names the page.
  (void)index;
  CenterCanvas();
  TogglePlanner(false);
}

void ImageStampraView::NeedCanvasResize() {
  DesignCanvas()->DeselectAll();
  CenterCanvas();
}

void ImageStampraView::CanvasClicked(int x, int y) {
  (void)x;
  (void)y;
  CloseMenus();
}

// ---- applying

void ImageStampraView::ApplyChangesButton(MiniMenuButton& button) {
  Log("Apply Changes Menu");
  if (ApplyMenu) {
    ApplyMenu->Close();
    ApplyMenu.reset();
    return;
  }
  CloseMenus();
  DesignCanvas()->DeselectAll();
  ApplyMenu = std::make_shared<SubMenuPanel>();
  ApplyMenu->SetTop(button.Height() + SubMenuPanel::kMenuGap);
  ApplyMenu->SetWidth(kApplyMenuWidth);
  ApplyMenu->SetLeft(button.Width() - kApplyMenuWidth);
  std::weak_ptr<ImageStampraView> view = Self();
  auto row = [&view](void (ImageStampraView::*command)(SubMenuButton*)) {
    return [view, command](SubMenuButton& pressed) {
      if (auto self = view.lock()) ((*self).*command)(&pressed);
    };
  };
  const auto shown = DesignCanvas()->Page();
  if (SelectedApplyOffered())
    ApplyMenu->AddButton(kApplyToSelected, row(&ImageStampraView::ApplyToSelected));
  ApplyMenu->AddButton(kApplyToAll, row(&ImageStampraView::ApplyToAll));
  if (shown && IsHorizontal(*shown)) {
    ApplyMenu->AddButton(kApplyToHorizontals, row(&ImageStampraView::ApplyToHorizontals));
  } else if (shown) {
    ApplyMenu->AddButton(kApplyToVerticals, row(&ImageStampraView::ApplyToVerticals));
  }
  ApplyMenu->AddButton(kApplyToThisImage, row(&ImageStampraView::ApplyToThisImage));
  ApplyMenu->ArrangeChildren();
  button.AddChild(ApplyMenu);
}

bool ImageStampraView::SelectedApplyOffered() const {
  return Planner->SelectedPageCount() >= 2 &&
         PageInFilter(DesignCanvas()->Page(), PageFilterType::ShowSelected);
}

template <typename Match>
void ImageStampraView::RunApply(const char* order, Match matches) {
  // The look object itself goes on the pages; the pages' earlier looks stay as they were.
  const StampraLookPtr look = EditingLook;
  if (!look) return;
  for (const char* step = order; *step; ++step) {
    switch (*step) {
      case 'S': SaveStyle(look, false); break;
      case 'N': look->NewId(); break;
      case 'P': TogglePlanner(false); break;
      case 'U': History::Instance().TakeSnapshot(""); break;
      case 'L':
        for (const auto& tile : Planner->Pages) {
          if (!tile->Content || !matches(*tile)) continue;
          tile->Content->SetLook(look);
          tile->Content->SetThumbnail(nullptr);
        }
        break;
      default: break;
    }
  }
}

void ImageStampraView::ApplyToAll(SubMenuButton* row) {
  (void)row;
  Log("Apply To All");
  RunApply("SNPUL", [](const GenericPlannerPage&) { return true; });
  Planner->DefaultHLook = EditingLook;
  Planner->DefaultVLook = EditingLook;
}

void ImageStampraView::ApplyToHorizontals(SubMenuButton* row) {
  (void)row;
  Log("Apply To Horizontals");
  RunApply("PUSNL", [](const GenericPlannerPage& tile) { return IsHorizontal(*tile.Content); });
  Planner->DefaultHLook = EditingLook;
}

void ImageStampraView::ApplyToVerticals(SubMenuButton* row) {
  (void)row;
  Log("Apply To Verticals");
  RunApply("PUSNL", [](const GenericPlannerPage& tile) { return !IsHorizontal(*tile.Content); });
  Planner->DefaultVLook = EditingLook;
}

void ImageStampraView::ApplyToSelected(SubMenuButton* row) {
  (void)row;
  Log("Apply To Selected");
  RunApply("PUSNL", [](const GenericPlannerPage& tile) { return tile.Selected; });
}

void ImageStampraView::ApplyToThisImage(SubMenuButton* row) {
  (void)row;
  Log("Apply To Single Image");
  // The canvas keeps its page across the switch to the planner.
  const CanvasContentPtr shown = DesignCanvas()->Page();
  RunApply("PUSNL", [&shown](const GenericPlannerPage& tile) { return tile.Content == shown; });
}

// ---- the designer's look at a quit or a switch

bool ImageStampraView::HasUnappliedEdits() const {
  if (!Planner || Planner->Visible() || !EditingLook || !CachedLook || !CurrentStampra())
    return false;
  return EditingLook->IsMeaningfullyDifferentFrom(*CachedLook);
}

std::string ImageStampraView::UnappliedEditsQuestion(Leaving leaving) const {
  switch (leaving) {
    case Leaving::Quit:
    case Leaving::SessionEnd: return kUnappliedAtQuitText;
    case Leaving::Switch: return kUnappliedAtSwitchText;
    case Leaving::Change: break;
  }
  return kUnappliedAtChangeText;
}

std::string ImageStampraView::ApplyCaption() const {
  return SelectedApplyOffered() ? kApplyToSelectedCaption : kApplyToThisImageCaption;
}

void ImageStampraView::ApplyEdits() {
  if (SelectedApplyOffered()) {
    ApplyToSelected(nullptr);
  } else {
    ApplyToThisImage(nullptr);
  }
}

void ImageStampraView::DiscardEdits() { CancelButton(nullptr); }

// ---- styles

void ImageStampraView::SaveStyle(const StampraLookPtr& look, bool pin) {
  if (!look) return;
  look->Name = pin ? kPinnedStyleName : kRecentStyleName;
  // An unsaved style is not offered among the saved ones.
  if (!UserSave::Run("The style",
                     [&look, pin] { SettingsManager::Instance()->SaveCustomLook(*look, pin); }))
    return;
  FireSimpleEvent(kOpenStylesPanelEvent);
  FireComplexEvent(std::make_shared<SaveStyleEvent>(
      look, pin ? SaveStyleEvent::kPinKey : SaveStyleEvent::kSaveKey));
}

void ImageStampraView::PinStyleButton(MiniMenuButton* button) {
  (void)button;
  Log("Pin Style");
  SaveStyle(EditingLook, true);
}

void ImageStampraView::OnStyleSelected(const EventObjectPtr& event) {
  auto chosen = EventObject::As<StyleSelectedEvent>(event);
  if (!chosen || !chosen->Look) return;
  Log("Style Selected");
  const bool designing = !Planner->Visible();
  // With the planner shown the batch stays the undo subject: no undo point, and the copy
  // keeps an id of its own, so nothing can ever store it over the look the pages hold.
  if (designing) History::Instance().TakeSnapshot("");
  LastLoadedLook = chosen->Look;
  StampraLookPtr copy = LastLoadedLook->DeepCopy();
  if (designing && EditingLook) {
    // The undo points of the working copy apply to the new copy as well.
    copy->Id = EditingLook->Id;
    for (const auto& text : copy->Text) text->LookId = copy->Id;
  }
  if (!chosen->Personal && EditingLook) copy->SetLogo(EditingLook->Logo());
  EditingLook = copy;
  if (!designing) return;
  History::Instance().Subject = copy;
  DesignCanvas()->SetLook(copy);
  // The styles browser stays usable beside an open logo picker: the logo chosen next
  // belongs to the look now under edit.
  if (auto picker = OpenLogoPicker()) picker->Look = copy;
  RemakeZoneControl(copy);
  DesignCanvas()->DeselectAll();
  Invalidate();
  CenterCanvas();
}

// ---- look tools

void ImageStampraView::ColorBarButton(MiniMenuButton* button) {
  (void)button;
  Log("Color Bar Button");
  if (!EditingLook) return;
  History::Instance().TakeSnapshot("");
  ToggleLookColorBar(*EditingLook);
  DesignCanvas()->DeselectAll();
  Invalidate();
}

void ImageStampraView::FileNameButton(MiniMenuButton* button) {
  (void)button;
  Log("File Name Button");
  if (!EditingLook) return;
  History::Instance().TakeSnapshot("");
  AddNewLookText(*EditingLook, StampraText::kFileNamePlaceholder);
  DesignCanvas()->DeselectAll();
  Invalidate();
}

void ImageStampraView::TextButton(MiniMenuButton* button) {
  (void)button;
  if (!EditingLook) return;
  History::Instance().TakeSnapshot("");
  AddNewLookText(*EditingLook, kNewLookTextWording);
  DesignCanvas()->DeselectAll();
  Invalidate();
}

void ImageStampraView::LogoButton(MiniMenuButton* button) {
  (void)button;
  Log("Logo Button");
  if (!EditingLook) return;
  History::Instance().TakeSnapshot("");
  AddChild(std::make_shared<SMLogoOverlay>(EditingLook));
  DesignCanvas()->DeselectAll();
  Invalidate();
}

// ---- undo and redo

void ImageStampraView::Undo(const EventObjectPtr& event) {
  (void)event;
  Log("Undo");
  History::Instance().Undo();
  AfterHistoryStep();
}

void ImageStampraView::Redo(const EventObjectPtr& event) {
  (void)event;
  Log("Redo");
  History::Instance().Redo();
  AfterHistoryStep();
}

void ImageStampraView::AfterHistoryStep() {
  Planner->SyncToProject(true);
  DesignCanvas()->DeselectAll();
  DesignCanvas()->ClearCaches();
  FireSimpleEvent(EventCode::UsedImagesChanged);
  Invalidate();
}

// ---- the share picture

plat::PicturePtr ImageStampraView::GetSpreadAsImage() {
  auto canvas = DesignCanvas();
  auto page = canvas->Page();
  if (!page) return nullptr;
  plat::PicturePtr picture;
  {
    ExportModeScope exporting(*canvas);
    picture = IsHorizontal(*page) ? canvas->RenderToImage(kShareSide, -1)
                                  : canvas->RenderToImage(-1, kShareSide);
  }
  // Rendering rescales the canvas.
  CenterCanvas();
  return picture;
}
