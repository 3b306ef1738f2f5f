/*
 * Builds the application around the album's set-up panel: a project store with one album, an empty
 * catalogue, a fake window and a main bar that can make the panel. OpenSetupPanel goes through the
 * bar, so mSetup is whatever panel the bar holds after the click path it stands for. The catalogue
 * helpers save records to the application database, while the Stored methods read the project file
 * with SQL, past the objects in memory. The bar, its panel factory and the project manager are
 * reached through static setters, so TearDown has to clear them before the next test.
 */
#include "PGPanelFixture.h"

#include "AlbumFixture.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/SqlTestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "persistence/DatabaseSession.h"
#include "shell/IProjectManager.h"
#include "toolkit/FlatUILabel.h"

void PGPanelFixture::SetUp() {
  testsupport::ResetProjectStore();
  const testsupport::FakeServices fakes = testsupport::InstallFakeServices();
  mClock = fakes.clock;
  mBoxes = fakes.boxes;
  mDialogs = fakes.dialogs;
  testsupport::OpenProjectStore();
  IProjectManager::SetInstance(ProjectManager::Instance());
  // This needs the open store, because it connects to the application database, and it comes
  // before the album and the bar so that they meet an empty catalogue.
  ClearCatalogue();
  MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
    return panelClass == "PGPanel" ? PGPanel::Create() : nullptr;
  });
  ProjectManager& manager = *ProjectManager::Instance();
  ASSERT_TRUE(manager.AddProject("Trip"));
  manager.AddSubProject(GlobalDefs::EnumSubProjects::Album);
  mAlbum = std::dynamic_pointer_cast<Album>(manager.CurrentAlbum());
  ASSERT_TRUE(mAlbum);
  mHost = FlatUIRoot::Create(mSurface);
  mSurface.Open();
  mBar = MainBar::Create();
  MainBar::SetInstance(mBar);
  mHost->FlatUI->AddChild(mBar);
}

void PGPanelFixture::TearDown() {
  // The panels leave the window before the album, the bar and the store are released. The check
  // covers a SetUp that stopped at an assertion before mHost was made.
  if (mHost) mHost->FlatUI->ClearChildren();
  mSetup.reset();
  mAlbum.reset();
  mBar.reset();
  MainBar::SetInstance(nullptr);
  MainBar::SetPanelFactory(nullptr);
  IProjectManager::SetInstance(nullptr);
  testsupport::CloseProjectStore();
  testsupport::RemoveFakeServices();
}

// ---- the catalogue

void PGPanelFixture::ClearCatalogue() {
  // The application database outlives a test; the template's labs go too.
  DatabaseManagerPtr manager = DatabaseManager::Instance();
  // The session is given the database's lock together with its path, and both statements run
  // within this one connection.
  DatabaseSession session(manager->AppDbLock(), manager->AppDataDb());
  ASSERT_TRUE(session.Connect());
  ASSERT_TRUE(session->Execute("DELETE FROM PrintSizes"));
  ASSERT_TRUE(session->Execute("DELETE FROM Company"));
}

CompanyPtr PGPanelFixture::AddLab(const std::string& name, bool active) {
  // A fresh id keeps labs with the same name apart, and AddLabSize links its sizes by that id.
  auto lab = Company::Create(std::make_shared<Guid>());
  lab->Name = name;
  lab->Active = active;
  lab->Save();
  return lab;
}

PrintSizePtr PGPanelFixture::AddLabSize(const CompanyPtr& lab, const std::string& name, bool direct,
                                        bool active) {
  auto size = PrintSize::Create();
  // The flag must be cleared before Save, so that the size goes to the application database with
  // the labs and not to the project's.
  size->ProjectDb = false;
  size->CompanyId = lab->Id;
  size->Name = name;
  size->Direct = direct;
  size->Active = active;
  size->Width = 12;
  size->Height = 8;
  size->Save();
  return size;
}

PrintSizePtr PGPanelFixture::Size(double width, double height, std::int32_t dpi,
                                  const std::string& units, double singleWidth,
                                  double singleHeight) {
  return MakeSize(width, height, dpi, units, singleWidth, singleHeight);
}

// ---- the panels

std::shared_ptr<PGPanel> PGPanelFixture::OpenSetupPanel() {
  mBar->OpenSubPanel("ALBUM");
  // The cast gives null when the bar holds a panel of another class, so a test can assert on the
  // result before using it.
  mSetup = std::dynamic_pointer_cast<PGPanel>(mBar->OpenPanel());
  return mSetup;
}

std::string PGPanelFixture::Caption(const FlatUIObject& row) {
  // The first child that is a label supplies the text; a row without a label gives the empty
  // string.
  for (const auto& child : row.Children)
    if (auto label = std::dynamic_pointer_cast<FlatUILabel>(child)) return label->Text();
  return "";
}

// ---- input

void PGPanelFixture::Click(const FlatUIObjectPtr& widget, int x, int y) {
  const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
  mSurface.MouseMove(hx, hy);
  mSurface.MouseDown(hx, hy);
  mSurface.MouseUp(hx, hy);
}

void PGPanelFixture::Wheel(const FlatUIObjectPtr& widget, int deltaY) {
  const int hx = widget->AbsoluteLeft() + 5, hy = widget->AbsoluteTop() + 5;
  // The pointer is moved over the widget first, as a user's would be before turning the wheel.
  mSurface.MouseMove(hx, hy);
  mSurface.MouseWheel(hx, hy, 0, deltaY);
}

void PGPanelFixture::Type(const std::string& keys) {
  for (char c : keys) mSurface.KeyDown(std::string(1, c));
}

// ---- what the project file holds

std::filesystem::path PGPanelFixture::ProjectFile() const {
  return ProjectManager::Instance()->ProjectDbFile();
}

std::vector<std::string> PGPanelFixture::StoredItemData(const std::string& name) const {
  // The result has one string for each matching row, so comparing it with a one-element list also
  // catches a setting stored twice.
  return testsupport::ColumnOf(ProjectFile(), DatabaseKeys::ProjectKey(),
                               "SELECT Value FROM ProjectItemData WHERE ItemId = '" +
                                   mAlbum->Id->GuidString() + "' AND Name = '" + name + "'");
}

std::vector<std::string> PGPanelFixture::StoredAlbumColumn(const std::string& column) const {
  return testsupport::ColumnOf(
      ProjectFile(), DatabaseKeys::ProjectKey(),
      "SELECT " + column + " FROM ProjectItem WHERE Id = '" + mAlbum->Id->GuidString() + "'");
}
