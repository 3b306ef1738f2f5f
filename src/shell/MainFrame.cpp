#include "shell/MainFrame.h"

#include <stdexcept>

#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/ModuleManager.h"
#include "shell/ModuleViewPlaceholder.h"

namespace {

using GlobalDefs::EnumModuleView;

std::unique_ptr<MainFrame> gFrame;    // main thread only
bool gGoing = false;                  // ResetInstance is taking the window down
MainFrame::ViewFactory gViewFactory;  // the modules' views; empty: placeholders

constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;
constexpr int kMaximumSize = 32000;

// Bottom to top in the root widget.
constexpr EnumModuleView kViewOrder[] = {EnumModuleView::ProjectHome, EnumModuleView::AlbumDesigner,
                                         EnumModuleView::Collage, EnumModuleView::Branding,
                                         EnumModuleView::Gallery};

}  // namespace

MainFrame& MainFrame::Instance() {
  if (!gFrame) {
    // A window built now would outlive the application it belongs to.
    if (gGoing) throw std::logic_error("the main window was asked for while it goes");
    // Stored before it is built: widgets made during the construction ask for the window.
    gFrame.reset(new MainFrame());
    gFrame->Constructor();
  }
  return *gFrame;
}

MainFrame* MainFrame::Existing() { return gFrame.get(); }

void MainFrame::ResetInstance() {
  if (!gFrame) return;
  // Existing() is null from here on, which tells the popups' close handlers that the window
  // is going, so they ask nothing more of it; the popups close before anything of the
  // window goes.
  auto frame = std::move(gFrame);
  gGoing = true;
  frame->mWindow->OnClose = nullptr;
  frame->ClosePopupLayer();
  frame.reset();
  gGoing = false;
}

void MainFrame::SetViewFactory(ViewFactory factory) { gViewFactory = std::move(factory); }

MainFrame::MainFrame() : mWindow(plat::DesktopWindow::Create()) {
  mWindow->SetTitle(kTitle);
  mWindow->SetMinimumSize(kInitialWidth, kInitialHeight);
  mWindow->SetMaximumSize(kMaximumSize, kMaximumSize);
  mWindow->SetBackColor(kBackColor);
  mWindow->InstallMenuBar(MainMenuBar::Instance());
  mWindow->Resize(kInitialWidth, kInitialHeight);
  mWindow->Hide();
  mWindow->OnClose = [] {
    if (auto* app = App::Instance()) app->ShutDown();
  };
}

MainFrame::~MainFrame() {
  // Its popups were closed by ResetInstance, while the window was still whole.
  if (MainBar::Instance() == MainNavBar) MainBar::SetInstance(nullptr);
}

void MainFrame::AddModuleView(EnumModuleView type) {
  std::shared_ptr<ModuleView> view = gViewFactory ? gViewFactory(type) : nullptr;
  if (!view) view = ModuleViewPlaceholder::Create(type);
  FlatUI->AddChild(view);
  ModuleViews[type] = view;
}

void MainFrame::Constructor() {
  FlatUI = FlatUIRoot::Create(mWindow->Surface());
  MainNavBar = MainBar::Create();
  MainBar::SetInstance(MainNavBar);
  for (EnumModuleView type : kViewOrder) AddModuleView(type);
  FlatUI->AddChild(MainNavBar);
  ModuleManager::Instance().IsolateModule(EnumModuleView::ProjectHome);
  mWindow->EmbedSurface();
  mWindow->Maximize();
  mWindow->Show();
}

std::shared_ptr<ModuleView> MainFrame::GetModuleView(EnumModuleView type) const {
  return ModuleViews.at(type);
}

std::shared_ptr<ModuleView> MainFrame::ActiveModuleView() const {
  return GetModuleView(ModuleManager::Instance().ActiveModule());
}

void MainFrame::AddPopup(const KorvoPopupPtr& popup) {
  if (PopupLayer) {
    PopupLayer->ShowPanel(popup);
    return;
  }
  PopupLayer = KorvoPopupLayer::Create(popup);
  FlatUI->AddChild(PopupLayer);
}

void MainFrame::ClosePopupLayer() {
  if (!PopupLayer) return;
  auto layer = std::move(PopupLayer);
  PopupLayer.reset();
  layer->Close();
}
