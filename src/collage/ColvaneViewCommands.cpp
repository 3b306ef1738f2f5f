// The collage view's commands: the five tool-bar buttons, the layout alternatives' choice,
// a style chosen in the styles browser, undo and redo, and the picture to share.
//
// Every undo point here has the empty key, so each is a step of its own (apart from the
// history's 100 ms rule), and is taken before the look changes; the collage is the subject.
// The bus listeners of this view outlive the module (another view replaces them only when
// it is activated), so every command first checks that a collage page is on the canvas.

#include "branding/ImageStampraView.h"
#include "branding/LookColorBar.h"
#include "branding/NewLookText.h"
#include "branding/SMLogoOverlay.h"
#include "branding/SaveStyleEvent.h"
#include "branding/StyleSelectedEvent.h"
#include "canvas/ExportModeScope.h"
#include "collage/Collage.h"
#include "collage/ColvaneView.h"
#include "database/SettingsManager.h"
#include "foundation/EventCode.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "shell/UserSave.h"
#include "toolkit/WidgetEventBus.h"

namespace {}  // namespace

// ---- layouts

void ColvaneView::LayoutsBtnPressed(MiniMenuButton* button) {
  (void)button;
  Log("Layouts Button");
  if (!LayoutArray || !Page()) return;
  if (LayoutArray->Visible()) {
    LayoutArray->SetVisible(false);
    return;
  }
  LayoutArray->Reposition(0, 0, Width(), Height());
  LayoutArray->PagesInvalid = true;
  LayoutArray->RemakePages();
  LayoutArray->SetVisible(true);
  if (DropZoneControls) DropZoneControls->SetVisible(false);
}

void ColvaneView::OnLayoutSelected() {
  Log("Layout Selected");
  auto page = Page();
  if (page && DropZoneControls) {
    DropZoneControls->SetHandledDZ(page->DZ());
    DropZoneControls->RefreshButtons();
    DropZoneControls->SetVisible(true);
  }
  CenterCanvas();
}

// ---- styles

void ColvaneView::PinStyleButton(MiniMenuButton* button) {
  (void)button;
  Log("Style Pinned");
  auto page = Page();
  auto look = page ? page->Look() : nullptr;
  if (!look) return;
  mLastLoadedLook = look->DeepCopy();
  mLastLoadedLook->Name = kPinnedStyleName;
  // An unsaved style is not offered among the saved ones.
  if (!UserSave::Run("The style", [this] {
        SettingsManager::Instance()->SaveCustomLook(*mLastLoadedLook, true);
      }))
    return;
  FireSimpleEvent(ImageStampraView::kOpenStylesPanelEvent);
  FireComplexEvent(std::make_shared<SaveStyleEvent>(mLastLoadedLook, SaveStyleEvent::kPinKey));
}

void ColvaneView::ShowStyleControls(bool show) {
  if (show) {
    FireSimpleEvent(ImageStampraView::kOpenStylesPanelEvent);
  } else if (auto canvas = DesignCanvas()) {
    canvas->DeselectAll();
  }
}

void ColvaneView::OnStyleSelected(const EventObjectPtr& event) {
  auto chosen = EventObject::As<StyleSelectedEvent>(event);
  auto page = Page();
  if (!chosen || !chosen->Look || !page) return;
  Log("Style Selected");
  History::Instance().TakeSnapshot("");
  mLastLoadedLook = chosen->Look;
  auto current = page->Look();
  StampraLookPtr copy = chosen->Look->DeepCopy();
  // A default style dresses the collage but never takes the user's own logo away.
  if (!chosen->Personal && current) copy->SetLogo(current->Logo());
  page->SetLook(copy);
  // The styles browser stays usable beside an open logo picker.
  FollowPageLook();
  if (DropZoneControls) {
    DropZoneControls->SetHandledLook(copy);
  } else if (auto zone = page->DZ()) {
    DropZoneControls = std::make_shared<CollageDZControl>(zone, copy);
    std::weak_ptr<ColvaneView> view = Self();
    DropZoneControls->OnCanvasSizeChanged.Bind([view] {
      if (auto self = view.lock()) self->NeedCanvasResize();
    });
    Canvas->AddChild(DropZoneControls);
  }
  DesignCanvas()->DeselectAll();
  CenterCanvas();
}

// ---- look tools

void ColvaneView::LogoBtnPressed(MiniMenuButton* button) {
  (void)button;
  Log("Logo Button");
  auto page = Page();
  auto look = page ? page->Look() : nullptr;
  if (!look) return;
  ShowStyleControls(true);
  AddChild(std::make_shared<SMLogoOverlay>(look));
  DesignCanvas()->DeselectAll();
  Invalidate();
}

void ColvaneView::TextBtnPressed(MiniMenuButton* button) {
  (void)button;
  Log("Text Button");
  auto page = Page();
  auto look = page ? page->Look() : nullptr;
  if (!look) return;
  History::Instance().TakeSnapshot("");
  AddNewLookText(*look, kNewLookTextWording);
  DesignCanvas()->DeselectAll();
  Invalidate();
}

void ColvaneView::ColorBarBtnPressed(MiniMenuButton* button) {
  (void)button;
  Log("Color Bar Button");
  auto page = Page();
  auto look = page ? page->Look() : nullptr;
  if (!look) return;
  History::Instance().TakeSnapshot("");
  ShowStyleControls(true);
  ToggleLookColorBar(*look);
  DesignCanvas()->DeselectAll();
  Invalidate();
}

// ---- undo and redo

void ColvaneView::Undo(const EventObjectPtr& event) {
  (void)event;
  Log("Undo");
  if (!Page()) return;
  History::Instance().Undo();
  AfterHistoryStep();
}

void ColvaneView::Redo(const EventObjectPtr& event) {
  (void)event;
  Log("Redo");
  if (!Page()) return;
  History::Instance().Redo();
  AfterHistoryStep();
}

void ColvaneView::AfterHistoryStep() {
  auto canvas = DesignCanvas();
  // A step back or forth restores the collage's page as a new object: show that one.
  if (auto collage = CurrentCollage(); collage && canvas->Page() != collage->Page)
    canvas->SetPage(collage->Page);
  CloseAlternatives();
  FollowPageLook();
  canvas->ClearCaches();
  canvas->DeselectAll();
  if (HasImages()) {
    ShowCanvas();
  } else {
    HideCanvas();
  }
  CenterCanvas();
  FireSimpleEvent(EventCode::UsedImagesChanged);
  Invalidate();
}

// ---- the share picture

plat::PicturePtr ColvaneView::GetSpreadAsImage() {
  auto canvas = DesignCanvas();
  auto page = Page();
  if (!canvas || !page) return nullptr;
  plat::PicturePtr picture;
  {
    ExportModeScope exporting(*canvas);
    if (page->GetWidth() <= kShareSide && page->GetHeight() <= kShareSide) {
      picture = canvas->GetFullResolutionExport();
    } else if (page->GetHeight() < page->GetWidth()) {
      picture = canvas->RenderToImage(kShareSide, -1);
    } else {
      picture = canvas->RenderToImage(-1, kShareSide);
    }
  }
  // Rendering rescales the canvas.
  CenterCanvas();
  return picture;
}
