// Personal styles and saved logos in a real application database: looks saved and listed
// with their texts, which database each object then belongs to, when a save reuses a saved
// style, the order of the lists, and damaged rows.

#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "pages/PageClasses.h"
#include "pages/StampraLogo.h"
#include "pages/StampraLook.h"
#include "persistence/SqlConnection.h"

namespace dbtest {
namespace {

// Holds both singletons for the length of a test and reads or alters the same database behind them
// with plain SQL. That lets a test compare what the settings manager reports with the stored rows,
// or spoil a row and load it again.
class CustomLooksTest : public DatabaseTest {
 protected:
  void SetUp() override {
    // The base class has to go first: it moves HOME to a new folder and drops the singletons, so
    // the Instance() call below makes the application database that Q and Run then open by path.
    DatabaseTest::SetUp();
    PageClasses::Register();
    mManager = DatabaseManager::Instance();
    mSettings = SettingsManager::Instance();
  }
  void TearDown() override {
    // Lets go of this reference before the base class resets the singleton, so that it does not
    // keep the old manager alive through the reset.
    mManager.reset();
    DatabaseTest::TearDown();
  }

  // Gives the first column of each row as text, with a database NULL shown as the word NULL. A
  // query that fails throws.
  std::vector<std::string> Q(const std::string& sql) {
    return Strings(AppDbFile(), DatabaseKeys::AppKey(), sql);
  }
  void Run(const std::string& sql) { Exec(AppDbFile(), DatabaseKeys::AppKey(), sql); }
  // An aggregate without GROUP BY gives exactly one row, so element 0 exists for an empty table
  // too. The table name goes into the SQL unquoted and must be a plain identifier.
  int Rows(const std::string& table) { return std::stoi(Q("SELECT count(*) FROM " + table)[0]); }

  // Builds the look in memory only, with two texts, a bar and a logo; nothing reaches the database
  // until a test saves it. The first text is the one that callers can word differently.
  static StampraLookPtr Look(const std::string& name, const std::string& words = "(FILENAME)") {
    auto look = PersistentObject::New<StampraLook>();
    look->Name = name;
    look->ShowBar = true;
    for (const std::string& line : {words, std::string("by Studio")}) {
      auto text = PersistentObject::New<StampraText>();
      // A text belongs to its look through this id, so a saved copy needs texts that carry the id
      // of the copy, not of the look it was made from.
      text->LookId = look->Id;
      text->SetRawText(line);
      text->SetFont("Arial");
      look->Text.push_back(text);
    }
    auto logo = plat::Picture::Create(8, 4);
    logo->Fill(plat::Color(0x6000C0FFu));
    look->SetLogo(logo);
    return look;
  }

  // Saves a copy as a style and gives back the one saved style.
  StampraLookPtr SaveOne(const StampraLook& look, bool pin) {
    // The new style is found by listing all of them, so the database must hold no other style when
    // this is called.
    mSettings->SaveCustomLook(look, pin);
    auto saved = mSettings->GetCustomLooks();
    EXPECT_EQ(saved.size(), 1u);
    // An empty list gives null instead of an access past its end; callers stop on it with
    // ASSERT_TRUE.
    return saved.empty() ? nullptr : saved[0];
  }

  DatabaseManagerPtr mManager;
  SettingsManagerPtr mSettings;
};

TEST_F(CustomLooksTest, AStyleIsAnUnpinnedCopyListedWithItsTextsInTheApplicationDatabase) {
  StampraLookPtr look = Look("Studio");
  // The look is pinned but saved with pin false: the argument decides whether the style is pinned,
  // not the flag on the look passed in.
  look->Pinned = true;
  const std::string id = look->Id->GuidString();
  StampraLookPtr saved = SaveOne(*look, false);
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->Id->GuidString(), id);
  EXPECT_FALSE(saved->Pinned);
  EXPECT_TRUE(saved->LastUsed);
  EXPECT_EQ(saved->Name, "Studio");
  EXPECT_FALSE(saved->ProjectDb);
  ASSERT_EQ(saved->Text.size(), 2u);
  EXPECT_EQ(saved->Text[0]->RawText(), "(FILENAME)");
  EXPECT_EQ(saved->Text[1]->RawText(), "by Studio");
  for (const StampraTextPtr& text : saved->Text) {
    EXPECT_FALSE(text->ProjectDb);
    EXPECT_EQ(text->LookId->GuidString(), saved->Id->GuidString());
  }
  // Id, pin and last use differ between the two by now, so none of these counts as a meaningful
  // difference.
  EXPECT_FALSE(saved->IsMeaningfullyDifferentFrom(*look));
  // The look passed in is neither changed nor stored.
  EXPECT_EQ(look->Id->GuidString(), id);
  EXPECT_TRUE(look->Pinned);
  EXPECT_FALSE(look->LastUsed);
  EXPECT_EQ(Rows("StampraLook"), 1);
  EXPECT_EQ(Rows("StampraText"), 2);
}

TEST_F(CustomLooksTest, SavingToTheApplicationDatabaseGivesEveryObjectBackItsDatabase) {
  // A look of a project page: its row goes to the application database, and the look
  // and its texts stay the project's, so its next save writes into the project again.
  StampraLookPtr fromProject = Look("Project");
  fromProject->SaveToAppDb();
  EXPECT_TRUE(fromProject->ProjectDb);
  for (const StampraTextPtr& text : fromProject->Text) EXPECT_TRUE(text->ProjectDb);
  EXPECT_EQ(Rows("StampraLook"), 1);

  // A personal style read back stays the application database's, and updates its row.
  StampraLookPtr style = mSettings->GetCustomLooks().at(0);
  style->Name = "Renamed";
  // Saved twice on purpose: if the first save lost the mark of the application database or the id,
  // the second would add rows, and the checks below expect one look and two texts.
  style->SaveToAppDb();
  style->SaveToAppDb();
  EXPECT_FALSE(style->ProjectDb);
  for (const StampraTextPtr& text : style->Text) EXPECT_FALSE(text->ProjectDb);
  EXPECT_EQ(Q("SELECT Name FROM StampraLook"), std::vector<std::string>{"Renamed"});
  EXPECT_EQ(Rows("StampraText"), 2);
}

TEST_F(CustomLooksTest, AListedStyleKeepsItsStoredLogoUntilGivenAnother) {
  mSettings->SaveCustomLook(*Look("Studio"), false);
  // Comparing the stored bytes as hex is stricter than comparing pixels: a logo that was decoded
  // and encoded again into other bytes would fail as well.
  const std::vector<std::string> stored = Q("SELECT hex(Logo) FROM StampraLook");
  StampraLookPtr style = mSettings->GetCustomLooks().at(0);
  style->Name = "Renamed";
  style->SaveToAppDb();
  EXPECT_EQ(Q("SELECT hex(Logo) FROM StampraLook"), stored);

  auto other = plat::Picture::Create(5, 5);
  other->Fill(plat::Color(0x00FF0000u));
  style->SetLogo(other);
  style->SaveToAppDb();
  StampraLookPtr read = mSettings->GetCustomLooks().at(0);
  EXPECT_EQ(read->Logo()->Width(), 5);
  EXPECT_EQ(read->Logo()->Pixel(2, 2), plat::Color(0x00FF0000u));
}

TEST_F(CustomLooksTest, ASaveReusesTheSavedStyleThatLooksTheSame) {
  // A fixed time far in the past. Saved styles are set back to it, so a refreshed LastUsed is
  // plainly later however fast the test runs.
  const Date old(2020, 1, 2, 3, 4, 5);
  // Each case saves a look with savedPinned, changes a copy of it and saves that with pin. One
  // style afterwards means the first was reused, two that the change made another style.
  const struct {
    const char* what;
    bool savedPinned;
    std::function<void(StampraLook&)> change;  // of the look saved second
    bool pin;
    int styles;           // afterwards
    bool reusedIsPinned;  // when reused
  } cases[] = {
      {"the same look", false, [](StampraLook&) {}, false, 1, false},
      {"another name", false, [](StampraLook& l) { l.Name = "Other"; }, false, 1, false},
      {"pinning an equal unpinned style", false, [](StampraLook&) {}, true, 1, true},
      {"an equal pinned style stays pinned", true, [](StampraLook&) {}, false, 1, true},
      {"other logo pixels", false,
       [](StampraLook& l) { l.Logo()->SetPixel(0, 0, plat::Color(0x00000000u)); }, false, 2, false},
      {"wording in another letter case", false,
       [](StampraLook& l) { l.Text[0]->SetRawText("(filename)"); }, false, 2, false},
      {"a font in another letter case", false, [](StampraLook& l) { l.Text[1]->SetFont("ARIAL"); },
       false, 2, false},
      {"another bar", false, [](StampraLook& l) { l.BarSize = 0.2; }, false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Run("DELETE FROM StampraLook");
    // Deleting a look by SQL removes only its own row. Texts left from the last case would spoil
    // the count of two at the end of the loop.
    Run("DELETE FROM StampraText");
    StampraLookPtr first = Look("Studio");
    StampraLookPtr saved = SaveOne(*first, c.savedPinned);
    ASSERT_TRUE(saved);
    const std::string savedId = saved->Id->GuidString();
    Run("UPDATE StampraLook SET LastUsed = '" + old.SqlDateTime() + "'");

    StampraLookPtr second = first->DeepCopy();
    c.change(*second);
    mSettings->SaveCustomLook(*second, c.pin);
    EXPECT_EQ(Rows("StampraLook"), c.styles);
    // With two styles there is no reused one to examine, and the checks below assume that the only
    // entry in the list is it.
    if (c.styles != 1) continue;
    StampraLookPtr reused = mSettings->GetCustomLooks().at(0);
    EXPECT_EQ(reused->Id->GuidString(), savedId);
    // In the case with another name the second look is called Other, yet the stored name stays: a
    // name neither sets styles apart nor is taken over on reuse.
    EXPECT_EQ(reused->Name, "Studio");
    // A save can pin a style but not unpin it: unpinned saved with pin true ends pinned, and
    // pinned saved with pin false stays pinned.
    EXPECT_EQ(reused->Pinned, c.reusedIsPinned);
    ASSERT_TRUE(reused->LastUsed);
    // Comparing as text is enough because the format runs from year to second with leading zeros,
    // so text order is time order.
    EXPECT_GT(reused->LastUsed->SqlDateTime(), old.SqlDateTime());
    EXPECT_EQ(Rows("StampraText"), 2);
  }
}

TEST_F(CustomLooksTest, StylesAreListedUnpinnedFirstThenByLastUse) {
  for (const char* name : {"pinned", "recent", "never", "older"}) {
    StampraLookPtr look = Look(name);
    // The names alone would not keep these apart and the saves would all reuse one style. The row
    // count grows with each save, so BarY becomes 0, 0.01, 0.02 and 0.03.
    look->BarY = Rows("StampraLook") * 0.01;  // each its own style
    mSettings->SaveCustomLook(*look, std::string(name) == "pinned");
  }
  // Dates are written by SQL since the four saves follow each other too closely to give a
  // dependable order.
  Run("UPDATE StampraLook SET LastUsed = '2024-05-01 10:00:00' WHERE Name = 'recent'");
  Run("UPDATE StampraLook SET LastUsed = '2023-05-01 10:00:00' WHERE Name = 'older'");
  Run("UPDATE StampraLook SET LastUsed = NULL WHERE Name = 'never'");
  std::vector<std::string> names;
  for (const StampraLookPtr& look : mSettings->GetCustomLooks()) names.push_back(look->Name);
  // Among the unpinned the date ascends and a missing one comes first, so the style used last
  // stands nearest to the pinned one.
  EXPECT_EQ(names, (std::vector<std::string>{"never", "older", "recent", "pinned"}));
}

TEST_F(CustomLooksTest, LogosAreListedNewestFirstAndNeverUsedLast) {
  for (const char* when : {"2023-01-01 00:00:00", "", "2024-01-01 00:00:00"}) {
    auto logo = StampraLogo::Create();
    // The logo without a date keeps LastUsed unset and is the one expected as none. It is saved
    // between the two others, so the order of saving cannot pass for the expected order.
    if (*when) logo->LastUsed = Date::FromSqlText(when);
    logo->Pic = plat::Picture::Create(3, 2);
    logo->Save();
  }
  EXPECT_EQ(Rows("Logo"), 3);
  std::vector<std::string> order;
  for (const StampraLogoPtr& logo : mSettings->GetLogos()) {
    order.push_back(logo->LastUsed ? logo->LastUsed->SqlDateTime() : "none");
    EXPECT_FALSE(logo->ProjectDb);
    ASSERT_TRUE(logo->Pic);
    EXPECT_EQ(logo->Pic->Width(), 3);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"2024-01-01 00:00:00", "2023-01-01 00:00:00", "none"}));
}

TEST_F(CustomLooksTest, DamagedStylesAndLogosLoadWithDefaults) {
  mSettings->SaveCustomLook(*Look("Studio"), false);
  auto logo = StampraLogo::Create();
  logo->Pic = plat::Picture::Create(3, 2);
  logo->Save();
  // Four bytes that are no picture, an enum number out of range, a negative distance, and text in
  // a number column, which SQLite keeps as text when it cannot convert it.
  Run("UPDATE StampraLook SET Logo = x'00010203', RecolorType = 99, Spacing = -1, "
      "LogoY = 'NaN'");
  Run("UPDATE StampraText SET Corner = 40");
  Run("UPDATE Logo SET Pic = x'00010203'");

  std::vector<StampraLookPtr> looks;
  ASSERT_NO_THROW(looks = mSettings->GetCustomLooks());
  ASSERT_EQ(looks.size(), 1u);
  // The two kinds of damaged picture load differently: a style still has a logo, while a saved
  // logo comes back in the list with no picture, as checked at the end.
  EXPECT_TRUE(looks[0]->Logo());
  EXPECT_EQ(looks[0]->RecolorType, GlobalDefs::EnumRecolorType::OriginalColor);
  EXPECT_EQ(looks[0]->Spacing, 0);
  EXPECT_EQ(looks[0]->LogoY(), 0);
  EXPECT_EQ(looks[0]->Text.at(0)->Corner, 0);
  auto logos = mSettings->GetLogos();
  ASSERT_EQ(logos.size(), 1u);
  EXPECT_FALSE(logos[0]->Pic);
}

}  // namespace
}  // namespace dbtest
