// The status window of a finished post: which accounts and pages get a row and what each
// row says, how the rows are painted, and how the window goes; and what the user hears
// when the post gave no results at all.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ShareOutcomeFixture.h"
#include "sharing/FacebookShareStatusWindow.h"
#include "sharing/ShareOutcome.h"
#include "sharing/ShareResults.h"
#include "sharing/UsersFacebook.h"

using plat::ResultsWindowFake;

namespace {

// Feeds made-up accounts and results to the status window and compares what a fake results window
// recorded with literal expectations. Small spec structs are turned by model() and results() into
// the account tree and the reply list; Open() passes both to ShareOutcome::Show and hands back the
// window that ResultsWindowFake::Last() finds. The parameterised suite checks which rows appear
// and what they say, while the single tests check the fixed settings, the painting, the closing
// and the message box. Last() can be null, so a test asserts the pointer before it reads from it.
struct PageSpec {
  std::string id;
  std::string name;
};
struct AccountSpec {
  std::string providerUserId;
  std::string name;
  std::vector<PageSpec> pages;
};
// pageId is compared with an account's ProviderUserId as well as with a page's Id: {"fb-anna",
// 200} is about the account itself, {"p-studio", 401} about one of its pages.
struct ResultSpec {
  std::string pageId;
  int status;
};
// The three written columns of a table row. The defaulted comparison lets a whole table be checked
// with one EXPECT_EQ, order included.
struct Row {
  std::string name;
  std::string status;
  std::string reason;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row;
// without it a failed comparison would print raw bytes instead of the cells.
void PrintTo(const Row& r, std::ostream* os) {
  *os << "{" << r.name << ", " << r.status << ", " << r.reason << "}";
}

// Fills Accounts by hand instead of calling Initialize, which is why a null data access will do. A
// test that refreshes or posts needs a model built over a real or fake data access instead.
UsersFacebookPtr model(const std::vector<AccountSpec>& specs) {
  auto facebook = std::make_shared<UsersFacebook>("user-1", nullptr);
  int n = 0;
  for (const AccountSpec& spec : specs) {
    auto account = std::make_shared<RoUserSocial>();
    // Id and ProviderUserId differ on purpose of the lookup: results are matched by
    // ProviderUserId, so a window searching by "social-1" would find nothing and the row cases
    // would fail.
    account->Id = "social-" + std::to_string(++n);
    account->ProviderUserId = spec.providerUserId;
    account->DisplayName = spec.name;
    for (const PageSpec& p : spec.pages) {
      auto page = std::make_shared<RoUserSocialPage>();
      page->Id = p.id;
      page->Name = p.name;
      page->ParentSocialAccount = account->Id;
      account->Pages.push_back(page);
    }
    facebook->Accounts.push_back(account);
  }
  return facebook;
}

// Keeps the order and any duplicates of the specs. The case with two results for one id depends on
// that, because the earlier one decides.
IFacebookDataAccess::Results results(const std::vector<ResultSpec>& specs) {
  IFacebookDataAccess::Results list;
  for (const ResultSpec& spec : specs) {
    auto r = std::make_shared<RoSocialShareResult>();
    r->PageId = spec.pageId;
    r->HttpStatus = spec.status;
    list.push_back(r);
  }
  return list;
}

std::vector<Row> rowsOf(const ResultsWindowFake& window) {
  std::vector<Row> rows;
  // Column 0 is skipped because it carries a picture rather than text. The indexes are unchecked,
  // so a recorded row must have four cells.
  for (const auto& cells : window.Rows)
    rows.push_back({cells[1].text, cells[2].text, cells[3].text});
  return rows;
}

class StatusWindowTest : public ShareOutcomeFixture {
 protected:
  // A window made, filled and shown as the post worker does it.
  ResultsWindowFake* Open(const UsersFacebookPtr& facebook,
                          const IFacebookDataAccess::Results& list) {
    ShareOutcome::Show(facebook, list);
    // The pointer does not own the window. It is good only while the window is open, as Last()
    // gives null once the window has let go of itself.
    return ResultsWindowFake::Last();
  }
};

struct RowsCase {
  const char* name;
  std::vector<AccountSpec> accounts;
  std::vector<ResultSpec> results;
  std::vector<Row> rows;
};

// The case names are sentences with spaces, which GoogleTest does not accept as test names. The
// suite therefore keeps its numbered names, and the sentence appears as the printed parameter.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class StatusRows : public StatusWindowTest, public testing::WithParamInterface<RowsCase> {};

TEST_P(StatusRows, OneRowPerTargetWithAResult) {
  ResultsWindowFake* opened = Open(model(GetParam().accounts), results(GetParam().results));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  EXPECT_EQ(rowsOf(window), GetParam().rows);
  // Runs over the rows that are really there, so an empty table passes this loop untested and
  // relies on the comparison above.
  for (int row = 0; row < window.RowCount(); ++row) {
    EXPECT_EQ(window.CellText(row, 0), "") << "the avatar column is painted, not written";
    EXPECT_TRUE(window.CellItalic(row, 2)) << "status in italics, row " << row;
    EXPECT_FALSE(window.CellItalic(row, 1)) << row;
    EXPECT_FALSE(window.CellItalic(row, 3)) << row;
  }
}

// Used by most cases. The expected tables list the account first and then its pages in the order
// given here, so swapping the two pages would change the expected rows.
const AccountSpec kAnna{
    "fb-anna", "Anna Lind", {{"p-studio", "Lind Studio"}, {"p-prints", "Lind Prints"}}};

// A status of 200 gives Success, 401 and 404 have reasons of their own, and 500 falls through to
// "Unknown.". With fb-anna sent as 401, then FB-ANNA as 200 and fb-anna as 200, the three count as
// one id and the first wins, so the row says Failed.
INSTANTIATE_TEST_SUITE_P(
    Results, StatusRows,
    testing::Values(
        RowsCase{"every status",
                 {kAnna, {"fb-ben", "Ben Ode", {}}},
                 {{"fb-anna", 200}, {"p-studio", 401}, {"p-prints", 404}, {"fb-ben", 500}},
                 {{"Anna Lind", "Success", "You are a rockstar."},
                  {"Lind Studio", "Failed", "Authorization required."},
                  {"Lind Prints", "Failed", "Not found."},
                  {"Ben Ode", "Failed", "Unknown."}}},
        RowsCase{"rows follow the accounts, not the reply",
                 {kAnna},
                 {{"p-prints", 200}, {"p-studio", 200}, {"fb-anna", 200}},
                 {{"Anna Lind", "Success", "You are a rockstar."},
                  {"Lind Studio", "Success", "You are a rockstar."},
                  {"Lind Prints", "Success", "You are a rockstar."}}},
        RowsCase{"a page without a result has no row; its account and sibling keep theirs",
                 {kAnna},
                 {{"fb-anna", 200}, {"p-prints", 200}},
                 {{"Anna Lind", "Success", "You are a rockstar."},
                  {"Lind Prints", "Success", "You are a rockstar."}}},
        RowsCase{"pages are listed when their account has no result",
                 {kAnna},
                 {{"p-studio", 404}},
                 {{"Lind Studio", "Failed", "Not found."}}},
        RowsCase{"the first of two results with one id decides",
                 {kAnna},
                 {{"fb-anna", 401}, {"FB-ANNA", 200}, {"fb-anna", 200}},
                 {{"Anna Lind", "Failed", "Authorization required."}}},
        RowsCase{"ids match without letter case",
                 {kAnna},
                 {{"P-Studio", 200}},
                 {{"Lind Studio", "Success", "You are a rockstar."}}},
        RowsCase{"results for nobody offered give an empty list",
                 {kAnna},
                 {{"fb-someone-else", 200}},
                 {}},
        RowsCase{"an empty id matches no result, not even one without an id",
                 {{"", "No Provider Id", {{"", "No Page Id"}, {"p-ok", "Page Ok"}}}},
                 {{"", 200}, {"p-ok", 200}},
                 {{"Page Ok", "Success", "You are a rockstar."}}}));

TEST_F(StatusWindowTest, OpensWithItsHeadingsColumnsAndTitle) {
  ResultsWindowFake* opened = Open(model({kAnna}), results({{"fb-anna", 200}}));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  EXPECT_EQ(window.ShowCount, 1);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_EQ(window.Title, "Facebook Share Status");
  EXPECT_EQ(window.HeaderText, "Facebook Share Status");
  EXPECT_EQ(window.HeaderFont, plat::Font("Open Sans", 24));
  EXPECT_EQ(window.ButtonCaption, "OK");
  // Widths and headings pair up by position, so a new column needs an entry in both lists.
  // Together the widths come to 680.
  EXPECT_EQ(window.ColumnWidths, (std::vector<int>{80, 250, 100, 250}));
  EXPECT_EQ(window.Headings,
            (std::vector<std::string>{"Avatar", "Account Name", "Status", "Reason"}));
  // The pixel checks of the painting tests are built on this height: a picture 50 high with a
  // margin of 5 above and below makes 60.
  EXPECT_EQ(window.RowHeight, 60);
}

TEST_F(StatusWindowTest, PaintsSuccessGreyAndFailureRedWithTheirTextColours) {
  // Status 200 makes row 0 the success and 500 makes row 1 the failure; Lind Prints has no result
  // and so adds no third row.
  ResultsWindowFake* opened = Open(model({kAnna}), results({{"fb-anna", 200}, {"p-studio", 500}}));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  ASSERT_EQ(window.RowCount(), 2);
  struct Expect {
    int row;
    plat::Color back;
    plat::Color status;
  };
  for (const Expect& e : {Expect{0, plat::Color(0xE9EAEDu), plat::Color(0x005C16u)},
                          Expect{1, plat::Color(0xF1DCDCu), plat::Color(0xC91616u)}}) {
    // Column 0 is left out because a picture covers part of its background; the avatar test checks
    // it.
    for (int column : {1, 2, 3}) {
      const auto cell = window.PaintCell(e.row, column);
      EXPECT_TRUE(cell.ownBackground) << "no selection highlight over a row";
      // Samples x at 10, 20 and 30 and y at 30, halfway down the 60-point row and so well clear of
      // the thin borders at its top and bottom.
      EXPECT_EQ(cell.background->Pixel(column * 10, 30), e.back) << e.row << "/" << column;
      EXPECT_EQ(cell.top, plat::ResultsWindow::Border::ThinSolid);
      EXPECT_EQ(cell.bottom, plat::ResultsWindow::Border::ThinSolid);
      EXPECT_FALSE(cell.ownText) << "the list draws the text";
      // Only the Status column takes the colour of the outcome. Name and reason stay black on a
      // red row as on a grey one.
      EXPECT_EQ(cell.textColor, column == 2 ? e.status : plat::Color(0x000000u))
          << e.row << "/" << column;
    }
  }
}

TEST_F(StatusWindowTest, AnAccountShowsItsPictureAndOthersTheLogo) {
  UsersFacebookPtr facebook = model({kAnna, {"fb-ben", "Ben Ode", {}}});
  // A green picture whose bottom tenth is red: the red shows that nothing is cut off.
  plat::PicturePtr avatar = plat::Picture::Create(120, 120);
  avatar->Fill(plat::Color(0x20A040u));
  // Rows 108 to 119 of 120 shrink to the last 5 of 50, which puts the red strip at about y 50 to
  // 54 in the cell. The check at (30, 53) lands in it and would find green if the picture were
  // cropped instead of scaled.
  for (int y = 108; y < 120; ++y)
    for (int x = 0; x < 120; ++x) avatar->SetPixel(x, y, plat::Color(0xD02020u));
  // Only Anna gets a picture. Ben stays without one, which makes row 2 the account that falls back
  // to the logo.
  facebook->Accounts[0]->Avatar = avatar;
  ResultsWindowFake* opened =
      Open(facebook, results({{"fb-anna", 200}, {"p-studio", 200}, {"fb-ben", 200}}));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  ASSERT_EQ(window.RowCount(), 3);
  // Compares pointers: the cell carries the account's own picture object, not a scaled copy.
  EXPECT_EQ(window.CellTag(0, 0), avatar);
  EXPECT_EQ(window.CellTag(1, 0), nullptr) << "pages have no picture";
  EXPECT_EQ(window.CellTag(2, 0), nullptr) << "an account without one";

  const auto account = window.PaintCell(0, 0);
  // The picture fills the square from (5, 5), 50 wide, inside the 60-point row.
  EXPECT_EQ(account.background->Pixel(6, 6), plat::Color(0x20A040u));
  // The square covers 5 to 54 on both axes, so 53 is just inside it, while 57 and 58 are past its
  // far edges and 2 is in the left margin.
  EXPECT_EQ(account.background->Pixel(53, 30), plat::Color(0x20A040u)) << "50 wide from 5";
  EXPECT_EQ(account.background->Pixel(30, 53), plat::Color(0xD02020u)) << "its bottom edge";
  EXPECT_EQ(account.background->Pixel(30, 57), plat::Color(0xE9EAEDu)) << "the row below it";
  EXPECT_EQ(account.background->Pixel(2, 30), plat::Color(0xE9EAEDu));
  EXPECT_EQ(account.background->Pixel(58, 30), plat::Color(0xE9EAEDu));

  for (int row : {1, 2}) {
    const auto logo = window.PaintCell(row, 0);
    // The logo's square from (35, 15), 30 wide, centred in the row: the blue of its
    // corner, the row's grey beside, above and below it.
    const plat::Color inside = logo.background->Pixel(38, 30);
    // Asks for a clearly blue pixel rather than an exact value, so slight blending when the logo
    // is scaled does not break the test.
    EXPECT_GT(inside.Blue(), inside.Red() + 100) << "row " << row;
    // The logo covers x 35 to 64 and y 15 to 44. The four points lie above, below, left and right
    // of that square, so a logo drawn too large or in the avatar's place would hit at least one of
    // them.
    EXPECT_EQ(logo.background->Pixel(50, 10), plat::Color(0xE9EAEDu)) << row;
    EXPECT_EQ(logo.background->Pixel(50, 50), plat::Color(0xE9EAEDu)) << row;
    EXPECT_EQ(logo.background->Pixel(20, 30), plat::Color(0xE9EAEDu)) << row;
    EXPECT_EQ(logo.background->Pixel(70, 30), plat::Color(0xE9EAEDu)) << row;
  }
}

TEST_F(StatusWindowTest, CellsBelowTheLastRowStayEmpty) {
  ResultsWindowFake* opened = Open(model({kAnna}), results({{"fb-anna", 200}}));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  // These are the two columns that depend on a row's data when there is one, the picture and the
  // coloured status, so they show whether painting copes with a row that does not exist. The table
  // has one row, which makes index 1 the first empty one.
  for (int column : {0, 2}) {
    const auto cell = window.PaintCell(1, column);
    EXPECT_TRUE(cell.ownBackground);
    EXPECT_EQ(cell.background->Pixel(40, 30), plat::Color(0xFFFFFFu)) << column;
    EXPECT_EQ(cell.textColor, plat::Color(0x000000u)) << column;
  }
}

TEST_F(StatusWindowTest, TheHeaderBandLiesAcrossTheTopOfTheWindow) {
  ResultsWindowFake* opened = Open(model({kAnna}), results({{"fb-anna", 200}}));
  ASSERT_NE(opened, nullptr) << "no status window";
  ResultsWindowFake& window = *opened;
  plat::PicturePtr painted = window.PaintWindow();
  for (int x : {10, 350, 690}) {
    // A transparency of 0 is opaque and 255 is untouched. The three points spread from left to
    // right show that the band runs across the window and does not stop at the title.
    EXPECT_EQ(painted->Pixel(x, 40).Transparency(), 0) << x;
    EXPECT_NE(painted->Pixel(x, 40), plat::Color(0xFFFFFFu)) << x;
  }
  EXPECT_EQ(painted->Pixel(350, 120).Transparency(), 255) << "nothing below the band";
}

TEST_F(StatusWindowTest, OkClosesTheWindowWhichThenLetsGoOfItself) {
  // Watches the window without keeping it alive; a shared pointer here would make the last check
  // fail whatever the window did.
  std::weak_ptr<FacebookShareStatusWindow> kept;
  {
    auto window = FacebookShareStatusWindow::Create();
    // Built directly instead of through Open(), because the weak pointer has to be taken from the
    // window's own shared pointer. That pointer ends with this block, leaving the shown window to
    // hold itself.
    window->Initialize(model({kAnna}), std::make_shared<ShareResults>(results({{"fb-anna", 200}})));
    window->Show();
    kept = window;
  }
  // Runs whatever is queued first, so a window that released itself too early is caught by the
  // next check.
  QCoreApplication::processEvents();
  ASSERT_FALSE(kept.expired()) << "a shown window keeps itself";
  ResultsWindowFake* shown = ResultsWindowFake::Last();
  ASSERT_NE(shown, nullptr);
  shown->PressOk();
  EXPECT_FALSE(shown->IsVisible());
  // The window is hidden at once, but its release is looked for only after the event loop has run.
  // That allows it to be put off until the button's handler has returned.
  QCoreApplication::processEvents();
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr);
}

TEST_F(StatusWindowTest, APostWithoutResultsIsToldInAMessageBox) {
  // The empty list is what leads to the message box; the accounts are there and would have had
  // rows to fill.
  ShareOutcome::Show(model({kAnna}), {});
  EXPECT_EQ(mBoxes->Texts(), (std::vector<std::string>{
                                 "Could not verify Facebook sharing status.  An error may have "
                                 "occurred."}));
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr) << "no status window";
}

TEST_F(StatusWindowTest, APostWithResultsTellsNothingElse) {
  // One result that fits nobody is enough to open the window, here with no rows. The choice
  // between window and message box depends on whether the list is empty, not on whether a row
  // comes of it.
  ResultsWindowFake* window = Open(model({kAnna}), results({{"nobody", 200}}));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(mBoxes->Texts().empty());
  EXPECT_EQ(window->RowCount(), 0);
}

}  // namespace
