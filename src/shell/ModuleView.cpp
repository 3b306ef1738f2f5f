/*
 * Drives a module view from bus events once it has been opened. The isolate event decides
 * visibility, and the resize event reports how much width the navigation bar and its panels take.
 * Both place the view by that width, which is kept in mHitArea even while the view is hidden. The
 * other events are passed on to subclass hooks.
 */
#include "shell/ModuleView.h"

#include "foundation/Theme.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "foundation/events/NavPanelResizedEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "shell/BusListener.h"
#include "shell/ModuleManager.h"
#include "toolkit/FlatUIRoot.h"

ModuleView::ModuleView(GlobalDefs::EnumModuleView moduleType, const std::string& moduleId,
                       bool resizeOnNavMenuEvent)
    : ModuleId(moduleId), ModuleType(moduleType), ResizeOnNavMenuEvent(resizeOnNavMenuEvent) {}

void ModuleView::ListenOnce() {
  // The bus needs the view's shared owner, which exists only once construction is over;
  // a view is opened once, by the main window, before anything it listens for is sent.
  if (mListening) return;
  mListening = true;
  auto self = std::static_pointer_cast<ModuleView>(shared_from_this());
  ListenOnBus<&ModuleView::OnModuleIsolated>(self, EventCode::ModuleIsolate);
  ListenOnBus<&ModuleView::OnThemeLoaded>(self, EventCode::ThemeLoaded);
  ListenOnBus<&ModuleView::OnProjectLoaded>(self, EventCode::ProjectLoaded);
  ListenOnBus<&ModuleView::OnSubProjectLoaded>(self, EventCode::SubProjectLoaded);
  ListenOnBus<&ModuleView::OnNavPanelResized>(self, EventCode::NavPanelResized);
}

int ModuleView::HostWidth() const {
  auto host = ParentHostCanvas();
  return host ? host->Width() : 0;
}

void ModuleView::HandleOpen() {
  ListenOnce();
  // The parent's size wins; the host is asked only when there is no parent, and with neither the
  // size stays as it was.
  if (auto parent = Parent()) {
    SetWidth(parent->Width());
    SetHeight(parent->Height());
  } else if (auto host = ParentHostCanvas()) {
    SetWidth(host->Width());
    SetHeight(host->Height());
  }
  LockBottom = LockLeft = LockRight = LockTop = true;
  HandleOpenSecondary();
}

void ModuleView::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(GlobalDefs::Theme::WindowBg);
  g.FillRect(0, 0, Width(), Height());
  HandleViewPaint(g, areas);
}

void ModuleView::OnModuleIsolated(const EventObjectPtr& event) {
  auto isolate = EventObject::As<ModuleIsolateEvent>(event);
  if (!isolate) return;
  // Views of other modules hide and skip the activation hook; isolating the active module again
  // places its view anew and raises the hook again.
  if (isolate->ModuleType != ModuleType) {
    SetVisible(false);
    return;
  }
  SetLeft(mHitArea);
  // Reads back the left edge just set, so SetLeft must come first: a host 1200 wide and a hit area
  // of 250 leave 950.
  SetWidth(HostWidth() - Left());
  SetVisible(true);
  HandleViewActivated();
}

void ModuleView::OnThemeLoaded(const EventObjectPtr&) {
  HandleThemeLoaded();
  Invalidate();
}

void ModuleView::OnProjectLoaded(const EventObjectPtr&) { HandleProjectLoaded(); }

void ModuleView::OnSubProjectLoaded(const EventObjectPtr& event) {
  if (auto loaded = EventObject::As<SubProjectLoadedEvent>(event))
    HandleSubProjectLoaded(loaded->SubProjectType);
}

void ModuleView::OnNavPanelResized(const EventObjectPtr& event) {
  auto resized = EventObject::As<NavPanelResizedEvent>(event);
  if (!resized) return;
  // Every view keeps it, so the one isolated next starts beside the open panels.
  mHitArea = resized->MenuWidth;
  // A view that does not follow the panels, or is not active, takes up the new area only when it
  // is next isolated.
  if (!ResizeOnNavMenuEvent || ModuleManager::Instance().ActiveModule() != ModuleType) return;
  auto parent = Parent();
  const int width = (parent ? parent->Width() : HostWidth()) - resized->MenuWidth;
  // With no room left the view hides, e.g. 250 - 250 = 0; a later event that leaves room shows it
  // again.
  if (width <= 0) {
    SetVisible(false);
  } else {
    SetVisible(true);
    SetLeft(resized->MenuWidth);
    SetWidth(width);
  }
  Invalidate();
}
