/*
 * Sets up a project with one album, a fake window and fake services, and turns clicks and typed
 * text into mouse and key events on that window. SetUp resets the store and installs the fakes
 * before it opens the store, then makes the album current and opens the window. TearDown goes the
 * other way, from the widgets to the store and the fakes. Tests call OpenSetupPanel before Show,
 * since Show reads mSetup.
 */
#include "PGFormFixture.h"

#include "AlbumFixture.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "platform/Keys.h"
#include "shell/IProjectManager.h"
#include "toolkit/FlatUISegmentedControl.h"

void PGFormFixture::SetUp() {
  testsupport::ResetProjectStore();
  const testsupport::FakeServices fakes = testsupport::InstallFakeServices();
  mClock = fakes.clock;
  mBoxes = fakes.boxes;
  mDialogs = fakes.dialogs;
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
  // The widgets leave the window while the album, store and fakes still exist. mHost is null when
  // an assertion ended SetUp early, because TearDown runs even then.
  if (mHost) mHost->FlatUI->ClearChildren();
  mSetup.reset();
  mAlbum.reset();
  IProjectManager::SetInstance(nullptr);
  testsupport::CloseProjectStore();
  testsupport::RemoveFakeServices();
}

PrintSizePtr PGFormFixture::Size(double width, double height, std::int32_t dpi,
                                 const std::string& units, double singleWidth,
                                 double singleHeight) {
  return MakeSize(width, height, dpi, units, singleWidth, singleHeight);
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
  // The length is taken before typing, as Text shrinks with the backspaces. Pressing Right that
  // many times brings the caret to the end from wherever the click put it; "300" takes three
  // Rights and three Backspaces.
  const std::size_t length = field->Text.size();
  Type(std::string(length, plat::KeyCode::Right));
  Type(std::string(length, plat::KeyCode::Backspace));
  Type(text);
}

void PGFormFixture::Choose(const std::shared_ptr<FlatUISegmentedControl>& choice,
                           const std::string& caption) {
  for (const auto& segment : choice->Items)
    if (segment->Text() == caption) return Click(segment);
  // A caption that matches no segment fails the test here, instead of passing as a click that did
  // nothing.
  ADD_FAILURE() << "no segment " << caption;
}

std::string PGFormFixture::Pressed(const FlatUISegmentedControl& choice) {
  for (const auto& segment : choice.Items)
    if (segment->Depressed) return segment->Text();
  return "";
}
