#include "shell/NavPanelBase.h"

#include <string>
#include <typeinfo>

#include "foundation/Debug.h"
#include "foundation/Demangle.h"

void LogPanelOpening(const FlatUIObject& panel) {
  std::string name = Demangle(typeid(panel).name());
  // The class's own name, as the log names senders, without its namespaces.
  if (auto at = name.rfind("::"); at != std::string::npos) name.erase(0, at + 2);
  Debug::Info(name, "Opening Panel");
}

NavPanelBase::NavPanelBase(bool includeHitArea) : mIncludeHitArea(includeHitArea) {
  LockLeft = true;
  LockTop = true;
  LockBottom = true;
}

void NavPanelBase::HandleOpen() {
  LogPanelOpening(*this);
  SetWidth(kWidth);
  if (auto parent = Parent()) SetHeight(parent->Height());
  mHitAreaHost = HitAreaHost::Above(*this);
  if (mIncludeHitArea) AnnounceHitArea();
  HandlePanelOpen();
}

void NavPanelBase::HandleClosed() {
  // The panel has already left its parent, so the announced area no longer holds it.
  if (mIncludeHitArea) AnnounceHitArea();
}

void NavPanelBase::AnnounceHitArea() {
  if (auto host = mHitAreaHost.lock()) host->PanelsChanged();
}
