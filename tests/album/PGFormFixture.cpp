#include "PGFormFixture.h"

#include "common/ProjectStoreSupport.h"
#include "foundation/AppServices.h"
#include "platform/Keys.h"
#include "shell/IProjectManager.h"
#include "toolkit/FlatUISegmentedControl.h"

void PGFormFixture::SetUp() {
  testsupport::ResetProjectStore();
  mClock = std::make_shared<plat::ManualTimerService>();
  plat::TimerService::SetInstance(mClock);
  AppServices::SetEventManager(nullptr);
  mBoxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(mBoxes);
  mDialogs = std::make_shared<plat::DialogsFake>();
  plat::Dialogs::SetInstance(mDialogs);
  mProjects = testsupport::OpenProjectStore();
  IProjectManager::SetInstance(ProjectManager::Instance());
  ProjectManager& manager = *ProjectManager::Instance();
  ASSERT_TRUE(manager.AddProject("Panels"));
  manager.AddSubProject(GlobalDefs::EnumSubProjects::Album);
  mAlbum = std::dynamic_pointer_cast<Album>(manager.CurrentAlbum());
  ASSERT_TRUE(mAlbum);
  mHost = FlatUIRoot::Create(mSurface);
  mSurface.Open();
}

void PGFormFixture::TearDown() {
  if (mHost) mHost->FlatUI->ClearChildren();
  mSetup.reset();
  mAlbum.reset();
  IProjectManager::SetInstance(nullptr);
  testsupport::CloseProjectStore();
  plat::Dialogs::SetInstance(nullptr);
  plat::MessageBox::SetInstance(nullptr);
  plat::TimerService::SetInstance(nullptr);
  AppServices::SetEventManager(nullptr);
}

PrintSizePtr PGFormFixture::Size(double width, double height, std::int32_t dpi,
                                 const std::string& units, double singleWidth,
                                 double singleHeight) {
  auto size = PrintSize::Create();
  size->Width = width;
  size->Height = height;
  size->Dpi = dpi;
  size->Units = units;
  size->SingleWidth = singleWidth;
  size->SingleHeight = singleHeight;
  size->SingleFirstLast = singleWidth > 0;
  return size;
}

std::shared_ptr<PGPanel> PGFormFixture::OpenSetupPanel() {
  mSetup = PGPanel::Create(mAlbum);
  mHost->FlatUI->AddChild(mSetup);
  return mSetup;
}

void PGFormFixture::Click(const FlatUIObjectPtr& widget, int x, int y) {
  const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
  mSurface.MouseMove(hx, hy);
  mSurface.MouseDown(hx, hy);
  mSurface.MouseUp(hx, hy);
  // A text field ignores presses shortly after one; a user's next click comes later.
  mClock->Advance(1000);
}

void PGFormFixture::Type(const std::string& keys) {
  for (char c : keys) mSurface.KeyDown(std::string(1, c));
}

void PGFormFixture::Enter(const std::shared_ptr<FlatUITextField>& field, const std::string& text) {
  Click(field);
  const std::size_t length = field->Text.size();
  Type(std::string(length, plat::KeyCode::Right));
  Type(std::string(length, plat::KeyCode::Backspace));
  Type(text);
}

void PGFormFixture::Choose(const std::shared_ptr<FlatUISegmentedControl>& choice,
                           const std::string& caption) {
  for (const auto& segment : choice->Items)
    if (segment->Text() == caption) return Click(segment);
  ADD_FAILURE() << "no segment " << caption;
}

std::string PGFormFixture::Pressed(const FlatUISegmentedControl& choice) {
  for (const auto& segment : choice.Items)
    if (segment->Depressed) return segment->Text();
  return "";
}
