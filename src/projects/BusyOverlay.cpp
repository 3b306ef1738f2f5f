/*
 * Keeps the one installed overlay; a Scope holds its own reference, so the overlay it showed is
 * the one it closes, even if Install replaced it meanwhile.
 */
#include "projects/BusyOverlay.h"

#include "foundation/ShownName.h"
namespace {
std::shared_ptr<BusyOverlay> gOverlay;  // main thread only
}

BusyOverlay::Scope::Scope(const std::string& text, const ProjectPreviewPtr& preview)
    : mOverlay(gOverlay) {
  if (mOverlay) mOverlay->Show(ShownName::Of(text), preview);
}

BusyOverlay::Scope::~Scope() {
  if (mOverlay) mOverlay->Close();
}

std::shared_ptr<BusyOverlay> BusyOverlay::Installed() { return gOverlay; }

void BusyOverlay::Install(std::shared_ptr<BusyOverlay> overlay) { gOverlay = std::move(overlay); }
