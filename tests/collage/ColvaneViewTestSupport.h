#pragma once
// The collage view in a headless window on the fake host (1000 x 700 unless a test asks for
// another size), over a collage loaded in a fresh project manager, with the scripted
// message boxes, a fresh event bus, the application database for personal styles and the
// history on a clock moved by hand. The view is opened as the main window opens it (added
// to the root widget) and activated as the module switch activates it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/PrivateDrag.h"
#include "collage/Collage.h"
#include "collage/ColvaneView.h"
#include "common/FakeServices.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/PageLinks.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/DragItem.h"
#include "platform/FakeHostSurface.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

// Records which of the given bus keys were fired, in order.
class BusKeys final : public FlatUIObject {
 public:
  void Listen(std::vector<std::string> keys) {
    auto self = std::static_pointer_cast<BusKeys>(shared_from_this());
    for (const auto& key : keys) {
      AddEventListener(
          *this, key,
          EventDelegate([self, key](const EventObjectPtr&) { self->Seen.push_back(key); }, nullptr),
          false);
    }
  }
  std::vector<std::string> Seen;
};

class ColvaneViewTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(1000, 700); }

  void Start(int width, int height) {
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    SettingsManager::ResetInstance();
    DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    mFakes = testsupport::InstallFakeServices();
    ProjectRecords::Register();
    Collage::Register();
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      auto it = mImages.find(id->GuidString());
      return it == mImages.end() ? nullptr : it->second;
    };
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    MiniMenuBase::SetFactory(
        [](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
    // The history outlives the tests: start well after the last snapshot it took.
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    History::Instance().SetClock([this] { return mMicros; });
    mCollage = PersistentObject::New<Collage>();
    ProjectManager::Instance()->SetCurrentCollage(mCollage);
    mSurface = std::make_unique<plat::FakeHostSurface>(width, height);
    mHost = FlatUIRoot::Create(*mSurface);
    mSurface->Open();
    mView = std::make_shared<ColvaneView>();
    mHost->FlatUI->AddChild(mView);
    mBus = std::make_shared<BusKeys>();
    mHost->FlatUI->AddChild(mBus);
    mBus->Listen({ColvaneView::kOpenImagesPanelEvent, "SMOpenStylesPanel", "PinStyleEvent"});
  }

  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mView.reset();
    mBus.reset();
    mHost.reset();
    History::Instance().Reset(nullptr, false);
    History::Instance().FinishBackgroundSaves();
    History::Instance().SetClock({});
    MiniMenuBase::SetFactory({});
    plat::Desktop::SetResourcesFolder({});
    PageLinks::Instance().mFindImage = nullptr;
    ProjectManager::ResetInstance();
    testsupport::RemoveFakeServices();
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile({});
  }

  // An image whose grey proxy is in memory, so drawing reads no database.
  ImagePtr Photo(int width, int height) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    image->SetFolderPath("/photos");
    image->SetFileName("photo.jpg");
    auto proxy = plat::Picture::Create(width / 10, height / 10);
    proxy->Fill(plat::Color{0x00808080u});
    image->SetProxy(proxy);
    mImages[image->Id->GuidString()] = image;
    return image;
  }
  // n images, every third one portrait.
  std::vector<ImagePtr> Photos(int n) {
    std::vector<ImagePtr> images;
    for (int i = 0; i < n; ++i)
      images.push_back(i % 3 == 1 ? Photo(2000, 3000) : Photo(3000, 2000));
    return images;
  }
  // The zone as the first drop makes it, holding a frame per image.
  DropZonePtr AddZone(const std::vector<ImagePtr>& images) {
    auto zone = DropZone::Create(0, 0, 1, 1, mCollage->Page->Id);
    zone->LineStyle = 0;
    for (const auto& image : images) zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
    mCollage->Page->SetDZ(zone);
    return zone;
  }

  void Activate() {
    FireComplexEvent(std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::Collage));
  }
  // Dragged images carried over the prompt in the view's middle and dropped there, as the
  // window delivers them: the drop comes only after the drag was accepted over the point.
  void DropOnView(const std::vector<ImagePtr>& images) {
    ProjectManager::Instance()->DraggedImages = images;
    plat::DragItem drag;
    PrivateDrag::Mark(drag, PrivateDrag::Kind::Images);
    const int x = mView->AbsoluteLeft() + mView->Width() / 2;
    const int y = mView->AbsoluteTop() + mView->Height() / 2;
    ASSERT_TRUE(mSurface->DragOver(x, y, drag));
    mSurface->Drop(x, y, drag);
  }
  void Press(std::size_t tool) {
    dynamic_cast<MiniMenuButton&>(*mView->CanvasTools()->Children.at(tool)).OnAction.Raise();
  }
  void Advance(int ms) { mMicros += std::int64_t{ms} * 1000; }
  StampraLookPtr Look() const { return mCollage->Page->Look(); }
  DropZonePtr Zone() const { return mCollage->Page->DZ(); }

  testsupport::FakeServices mFakes;
  std::unique_ptr<plat::FakeHostSurface> mSurface;
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<ColvaneView> mView;
  std::shared_ptr<BusKeys> mBus;
  CollagePtr mCollage;
  std::map<std::string, ImagePtr> mImages;
  std::int64_t mMicros = 0;
};
