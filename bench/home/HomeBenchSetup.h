#pragma once
// The project home of the home benchmarks (header only): the project store in the
// benchmark's temporary home, started on the generated application database, with manual
// timers and the home's panels made by the navigation bar; and the home's window on a
// headless surface.

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "album/Album.h"
#include "common/BenchProjectStore.h"
#include "database/DatabaseManager.h"
#include "home/HomePanels.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

namespace benchsupport {

inline void InstallHome(const std::shared_ptr<plat::ManualTimerService>& clock) {
  namespace fs = std::filesystem;
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::ResetInstance();
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                   "ApplicationDb.ksa");
  OpenProjectFolder();
  Album::Register();
  plat::TimerService::SetInstance(clock);
  BusyOverlay::Install(nullptr);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_BINARY_DIR) / "bin" / "resources");
  HomePanels::Install();
  MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
    return HomePanels::Create(panelClass);
  });
}

// A project manager made afresh and installed as the shell's, as at a start.
inline std::shared_ptr<ProjectManager> FreshProjectManager() {
  ProjectManager::ResetInstance();
  auto manager = ProjectManager::Instance();
  IProjectManager::SetInstance(manager);
  return manager;
}

// A photograph-like picture: a gradient, so its PNG thumbnail is not trivially small.
inline plat::PicturePtr GradientPicture(int width, int height, int seed) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] =
          qRgb((x * 255 / width + seed * 17) % 256, (y * 255 / height) % 256, (x + y + seed) % 256);
  }
  return plat::Picture::FromImage(image);
}

// The window of the home: the headless surface when made, the navigation bar on it when
// asked (timed apart by the callers), and all of it taken down again at the end.
class HomeWindow {
 public:
  HomeWindow() = default;
  HomeWindow(int width, int height) : mSurface(width, height) {}
  HomeWindow(const HomeWindow&) = delete;
  HomeWindow& operator=(const HomeWindow&) = delete;
  ~HomeWindow() {
    if (mHost) mHost->FlatUI->ClearChildren();
    mBar.reset();
    MainBar::SetInstance(nullptr);
  }

  // The root on the surface, the surface opened and the navigation bar added, which opens
  // its first panel.
  MainBar& OpenBar() {
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mBar = MainBar::Create();
    MainBar::SetInstance(mBar);
    mHost->FlatUI->AddChild(mBar);
    return *mBar;
  }
  plat::FakeHostSurface& Surface() { return mSurface; }
  // The window's root widget, once the bar was opened.
  FlatUIObjectPtr Root() const { return mHost ? mHost->FlatUI : nullptr; }

 private:
  plat::FakeHostSurface mSurface{1600, 1000};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<MainBar> mBar;
};

}  // namespace benchsupport
