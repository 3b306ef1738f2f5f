// The accounts panel inside the post popup: its layout in the popup's frame, one row per
// account followed by its pages, rows switching their record's target flag and check mark,
// Refresh keeping what the user chose, Add Account sending the user to the browser, and the
// failures of both buttons shown and logged with the panel still usable.

#include <ostream>

#include "PostPopupHost.h"
#include "foundation/FException.h"
#include "toolkit/FlatUILabel.h"
#include "webservice/RoSocial.h"

namespace {

// Works the accounts panel through the popup that PostPopupHost provides: a test shapes
// mData->Listing, calls ShowAndLoad, clicks rows or buttons, then reads records, screen pixels,
// message texts or log lines. A listing changed after loading reaches the panel only through
// Refresh. Row state is checked on two sides, as the target flag in the record and as ink in the
// check box, so that data and picture cannot drift apart. InkIn counts against this colour, which
// must match the background the rows paint or blank areas would count as ink.
constexpr plat::Color kRowBack{0xF5F6F7u};

// Left and Top are layout positions, not places on the screen; InkIn needs AbsoluteLeft and
// AbsoluteTop for those.
plat::Rect BoxOf(const FlatUIObjectPtr& widget) {
  return {widget->Left(), widget->Top(), widget->Width(), widget->Height()};
}

class SocialAccountsPanelTest : public PostPopupHost {
 protected:
  SocialAccountsPanelPtr Panel() const { return mPopup->AccountsPanel(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : Rows()) names.push_back(row->Name);
    return names;
  }
  // Whether each row's record is a target, top to bottom.
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (const auto& row : Rows()) ticks.push_back(row->SocialAccount->IsTargetForSharing);
    return ticks;
  }
  // The pixels of a box of the row, on the screen, that are not the row's background.
  int InkIn(const SocialAccountDataTemplatePtr& row, const plat::Rect& box) {
    // Without this the screen would still show the row as it was before the last click.
    mSurface.PaintPending();
    int ink = 0;
    // The box is in the row's own coordinates, with Bottom and Right exclusive: {5, 5, 50, 50}
    // visits 2500 pixels, and a fully covered square gives exactly that count.
    for (int y = box.Top; y < box.Bottom(); ++y)
      for (int x = box.Left; x < box.Right(); ++x)
        ink +=
            mSurface.Screen()->Pixel(row->AbsoluteLeft() + x, row->AbsoluteTop() + y) != kRowBack;
    return ink;
  }
  static plat::Rect CheckBox(const SocialAccountDataTemplatePtr& row) {
    // Measured from the right edge, so it follows the row's width: in a row 248 wide the box
    // covers x 223 to 237 and leaves 10 points free.
    return {row->Width() - 25, 5, 15, 15};
  }
};

TEST_F(SocialAccountsPanelTest, FillsThePopupsFrame) {
  ShowAndLoad();
  EXPECT_EQ(BoxOf(Panel()->AccountsList()), (plat::Rect{20, 5, 260, 445}));
  // The two buttons touch at x 180 and end at 280, flush with the right edge of the list (20 +
  // 260). The list ends at y 450, which leaves a gap of 20 above them.
  EXPECT_EQ(BoxOf(Panel()->RefreshButton()), (plat::Rect{80, 470, 100, 36}));
  EXPECT_EQ(BoxOf(Panel()->AddAccountButton()), (plat::Rect{180, 470, 100, 36}));
  EXPECT_EQ(Panel()->AccountsList()->BackColor, plat::Color(0xE9EAEDu));
  EXPECT_EQ(Panel()->RefreshButton()->Text(), "Refresh");
  EXPECT_EQ(Panel()->AddAccountButton()->Text(), "Add Account");
  EXPECT_EQ(Panel()->RefreshButton()->ToolTip,
            "Reload the account list to display newly added accounts.");
  EXPECT_EQ(Panel()->AddAccountButton()->ToolTip,
            "Authorize another social account for use with Korvo Software");

  // at() throws when the list is empty, so a failed load ends the test here rather than reading
  // past the end.
  const auto row = Rows().at(0);
  EXPECT_EQ(row->Height(), 60);
  EXPECT_EQ(row->Width(), 260 - 4 * 3) << "stretched across the list";
  EXPECT_EQ(BoxOf(row->NameLabel), (plat::Rect{60, 5, 140, 45}));
  EXPECT_EQ(row->NameLabel->TextColor, plat::Color(0x565656u));
  EXPECT_TRUE(row->NameLabel->Multiline);
  EXPECT_EQ(row->ToolTip, "Ann Photo");
}

// The listing is a tree and rows is the same tree laid flat, top to bottom.
struct ListingCase {
  const char* name;
  std::vector<FakeFacebookDataAccess::Account> listing;
  std::vector<std::string> rows;
};

void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

class SocialAccountsPanelRows : public SocialAccountsPanelTest,
                                public testing::WithParamInterface<ListingCase> {};

TEST_P(SocialAccountsPanelRows, ShowEachAccountFollowedByItsPagesAllTicked) {
  // Has to be set before ShowAndLoad, which does the first load; later changes would wait for a
  // refresh.
  mData->Listing = GetParam().listing;
  ShowAndLoad();
  EXPECT_EQ(Names(), GetParam().rows);
  for (const auto& row : Rows()) {
    EXPECT_TRUE(row->IsItemSelected()) << row->Name;
    EXPECT_GT(InkIn(row, CheckBox(row)), 0) << "check mark of " << row->Name;
  }
}

// The case with two accounts shows the order: Ann's page One comes before Bo, so pages are not
// gathered at the end. Ann has false as her last value there and true elsewhere, and is expected
// to be ticked either way.
INSTANTIATE_TEST_SUITE_P(
    Listings, SocialAccountsPanelRows,
    testing::Values(
        ListingCase{"none", {}, {}},
        ListingCase{"one account", {{"a", "pa", "Ann", {}, true}}, {"Ann"}},
        ListingCase{"three pages",
                    {{"a", "pa", "Ann", {{"p1", "One"}, {"p2", "Two"}, {"p3", "Three"}}, true}},
                    {"Ann", "One", "Two", "Three"}},
        ListingCase{"two accounts",
                    {{"a", "pa", "Ann", {{"p1", "One"}}, false}, {"b", "pb", "Bo", {}, true}},
                    {"Ann", "One", "Bo"}}));

TEST_F(SocialAccountsPanelTest, AnAvatarOrElseTheLogoFurtherRight) {
  // The host's default listing gives four rows: Ann Photo, Ann's Weddings, Ann's Babies and Bo
  // Studio. The row indexes in the tests that keep this listing rely on that order.
  ShowAndLoad();
  const auto withAvatar = Rows().at(0);     // Ann Photo
  const auto page = Rows().at(1);           // Ann's Weddings
  const auto withoutAvatar = Rows().at(3);  // Bo Studio
  EXPECT_EQ(InkIn(withAvatar, {5, 5, 50, 50}), 50 * 50) << "the grey avatar fills its square";
  for (const auto& row : {page, withoutAvatar}) {
    EXPECT_GT(InkIn(row, {25, 5, 25, 25}), 0) << "the logo of " << row->Name;
    // This strip covers x 5 to 24 and stops where the logo's box begins at 25, so a logo drawn at
    // the avatar's place would leave ink in it.
    EXPECT_EQ(InkIn(row, {5, 5, 20, 50}), 0) << "nothing where an avatar would be";
  }
}

TEST_F(SocialAccountsPanelTest, AClickSwitchesTheRecordAndItsCheckMark) {
  ShowAndLoad();
  const auto row = Rows().at(2);
  Click(row);
  EXPECT_FALSE(row->SocialAccount->IsTargetForSharing);
  // Exactly no ink means that an unticked row draws no empty frame either.
  EXPECT_EQ(InkIn(row, CheckBox(row)), 0);
  // Only the clicked page changes; its account in row 0 and its sibling in row 1 keep their ticks.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, true}));
  Click(row);
  EXPECT_TRUE(row->SocialAccount->IsTargetForSharing);
  EXPECT_GT(InkIn(row, CheckBox(row)), 0);
}

TEST_F(SocialAccountsPanelTest, RefreshKeepsTheChoicesAndTicksOnlyWhatIsNew) {
  ShowAndLoad();
  Click(Rows().at(1));  // Ann's Weddings
  Click(Rows().at(3));  // Bo Studio
  // Changes what the service will answer next time. The new page takes row 3 and pushes Bo Studio
  // from row 3 to row 4.
  mData->Listing[0].Pages.push_back({"pg-13", "Ann's Pets"});
  mData->Listing.push_back({"acc-3", "pu-3", "Cy Lens", {}, false});
  Click(Panel()->RefreshButton());
  EXPECT_EQ(mData->Listings, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ann Photo", "Ann's Weddings", "Ann's Babies",
                                               "Ann's Pets", "Bo Studio", "Cy Lens"}));
  // Choices follow the record, not the position: Bo's false moves from index 3 to 4, Ann's
  // Weddings keeps its own at 1, and the newcomers at 3 and 5 start ticked.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, true, false, true}));
  EXPECT_EQ(InkIn(Rows().at(1), CheckBox(Rows().at(1))), 0);
  EXPECT_GT(InkIn(Rows().at(3), CheckBox(Rows().at(3))), 0);
  // The list's own rows start from the records, so the next click unticks a ticked one.
  Click(Rows().at(3));
  EXPECT_FALSE(Rows().at(3)->SocialAccount->IsTargetForSharing);
  EXPECT_TRUE(mMessages->Texts().empty());
}

TEST_F(SocialAccountsPanelTest, AddAccountSendsTheUserToTheBrowserAndLeavesTheList) {
  ShowAndLoad();
  Click(Panel()->AddAccountButton());
  EXPECT_EQ(mMessages->Texts(),
            std::vector<std::string>{
                "Please go to your Internet browser and login to the Facebook account that you "
                "wish to add, then click OK.\n\nAfter granting Korvo Software the required "
                "permissions for sharing to Facebook from within Korvo Vovovoda, press the "
                "'Refresh' button below the account list to show the account that was just "
                "authorized."});
  EXPECT_EQ(mData->AuthorizedUsers, std::vector<std::string>{kUserId});
  // Still the one load from opening the popup. Adding an account does not reload the list, which
  // is why the message tells the user to press Refresh.
  EXPECT_EQ(mData->Listings, 1);
  EXPECT_EQ(Rows().size(), 4u);
}

// A data access whose connect page cannot be opened.
class FailingAuthorize : public FakeFacebookDataAccess {
 public:
  void AuthorizeNewAccount(const std::string&) override { throw FException("no browser"); }
};

// refresh picks both the button to click and the fault to set up; the add case needs no set-up
// because FailingAuthorize throws by itself.
struct ButtonFailure {
  const char* name;
  bool refresh;
  std::string message;
};

void PrintTo(const ButtonFailure& c, std::ostream* os) { *os << c.name; }

class SocialAccountsPanelFailure : public SocialAccountsPanelTest,
                                   public testing::WithParamInterface<ButtonFailure> {};

TEST_P(SocialAccountsPanelFailure, IsShownAndLoggedAndThePanelStaysUsable) {
  const ButtonFailure& c = GetParam();
  auto failing = std::make_shared<FailingAuthorize>();
  failing->Listing = mData->Listing;
  mData = failing;
  // The model and the test must hold the same object: the panel reaches it through the model,
  // while the test steers it through mData. Both are replaced before the popup loads, with the
  // listing copied so that the four rows are still there.
  mModel->FacebookData = failing;
  ShowAndLoad();
  // Set after ShowAndLoad so that the first load succeeds and only the click on Refresh fails.
  if (c.refresh) mData->DuringListing = [] { throw FException("service gone"); };
  Click(c.refresh ? Panel()->RefreshButton() : Panel()->AddAccountButton());
  ASSERT_FALSE(mMessages->Texts().empty());
  // Only the last text is compared, since Add Account also has its instructions to show.
  EXPECT_EQ(mMessages->Texts().back(), c.message);
  bool logged = false;
  // Twenty characters of the message stop well before its line break, so the text fits in one log
  // line. Any matching line is enough.
  for (const auto& line : NewLogLines())
    logged |=
        line.find("ERROR: SocialAccountsPanel | " + c.message.substr(0, 20)) != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Open());

  // Takes the fault away before the second refresh; in the add case there was none to remove.
  mData->DuringListing = {};
  Click(Panel()->RefreshButton());
  EXPECT_EQ(Rows().size(), 4u) << "a later refresh works";
}

// The text after the line break is the exception's own message, so it must stay in step with the
// FException thrown in the test body and in FailingAuthorize.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SocialAccountsPanelFailure,
    testing::Values(ButtonFailure{"refresh", true,
                                  "An error occurred while refreshing the social accounts "
                                  "list.\nservice gone"},
                    ButtonFailure{"add", false,
                                  "An error occurred while adding a new social account.\nno "
                                  "browser"}));

}  // namespace
