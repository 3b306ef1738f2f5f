#pragma once
// The album set-up panel as the navigation bar opens it, on a real project store: a
// project with one album as the current album, the bar on a fake window making the set-up
// panel for ALBUM (placeholders for the other panels), print labs and sizes stored in the
// application database through the records, and input by mouse as a user gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "album/Album.h"
#include "album/PGPanel.h"
#include "album/PGSubPanel.h"
#include "database/Company.h"
#include "database/PrintSize.h"
#include "platform/DialogsFake.h"
#include "platform/FakeHostSurface.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

class PGPanelFixture : public ::testing::Test {
 public:
  using RowTops = std::vector<std::pair<std::string, int>>;

  void SetUp() override;
  void TearDown() override;

  // ---- the catalogue
  // Every test starts from an empty catalogue and lists only its own labs and sizes.
  static void ClearCatalogue();
  static CompanyPtr AddLab(const std::string& name, bool active = true);
  static PrintSizePtr AddLabSize(const CompanyPtr& lab, const std::string& name,
                                 bool direct = false, bool active = true);
  // A size in memory: in the unit, at the DPI, with single pages when a single side is given.
  static PrintSizePtr Size(double width, double height, std::int32_t dpi = 300,
                           const std::string& units = "Inches", double singleWidth = 0,
                           double singleHeight = 0);

  // ---- the panels
  // The bar opens its ALBUM entry on the current album.
  std::shared_ptr<PGPanel> OpenSetupPanel();
  // The second panel of the set-up panel as that class; null when another is open.
  template <class Panel>
  std::shared_ptr<Panel> Second() const {
    return mSetup ? std::dynamic_pointer_cast<Panel>(mSetup->SubPanel()) : nullptr;
  }
  // The caption and top of every row of a row list, in order.
  template <class Row>
  static RowTops Rows(const std::vector<std::shared_ptr<Row>>& rows) {
    RowTops out;
    for (const auto& row : rows) out.emplace_back(Caption(*row), row->Top());
    return out;
  }
  static std::string Caption(const FlatUIObject& row);
  // The row of the set-up panel (or of a list) showing the caption; null when none does.
  template <class Row>
  static std::shared_ptr<Row> RowNamed(const std::vector<std::shared_ptr<Row>>& rows,
                                       const std::string& caption) {
    for (const auto& row : rows)
      if (Caption(*row) == caption) return row;
    return nullptr;
  }
  static bool IsOpen(const FlatUIObject& panel) { return panel.Parent() != nullptr; }

  // ---- input
  void Click(const FlatUIObjectPtr& widget, int x = 5, int y = 5);
  void Wheel(const FlatUIObjectPtr& widget, int deltaY);
  void Type(const std::string& keys);

  // ---- what the project file holds
  std::filesystem::path ProjectFile() const;
  // The stored values of the album's named setting (one per row).
  std::vector<std::string> StoredItemData(const std::string& name) const;
  std::vector<std::string> StoredAlbumColumn(const std::string& column) const;

  AlbumPtr mAlbum;
  std::shared_ptr<PGPanel> mSetup;
  MainBarPtr mBar;
  std::shared_ptr<plat::MessageBoxFake> mBoxes;
  std::shared_ptr<plat::DialogsFake> mDialogs;

 private:
  plat::FakeHostSurface mSurface{1400, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<plat::ManualTimerService> mClock;
};
