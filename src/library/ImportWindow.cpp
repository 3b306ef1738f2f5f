#include "library/ImportWindow.h"

struct ImportWindow::State {};

ImportWindow::ImportWindow(std::vector<plat::FolderItemPtr> files, Behavior behavior,
                           Matching matching)
    : mState(std::make_unique<State>()) {
  (void)files;
  (void)behavior;
  (void)matching;
}

ImportWindow::ImportWindow(const plat::FolderItem& item, Behavior behavior, Matching matching)
    : ImportWindow(std::vector<plat::FolderItemPtr>{}, behavior, matching) {
  (void)item;
}

ImportWindow::ImportWindow(const plat::DragItem& drag, Behavior behavior)
    : ImportWindow(std::vector<plat::FolderItemPtr>{}, behavior) {
  (void)drag;
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::ShowModalWithin(plat::DesktopWindow* parent) { (void)parent; }

void ImportWindow::Close() {}
