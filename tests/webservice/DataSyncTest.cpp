// Catalogue sync runs against the tests' HTTPS server: what each run asks for, the rows it
// writes, when its last-updated settings move, what it refuses and leaves alone, and the
// events it queues.

#include <atomic>
#include <chrono>
#include <thread>

#include "DataSyncFixture.h"
#include "database/CatalogueSizeQueries.h"

using testnet::ScriptedReply;
using Step = DataSyncEvent::DataTypeEnum;

namespace synctest {
namespace {

// Runs the catalogue sync from start to end against a scripted HTTPS server and judges it by what
// it leaves behind: the queries the server recorded, the database rows, the two last-updated
// settings, the log and the queued events. Replies, settings and rows have to be in place before
// the run starts. The settings move separately for labs and for sizes, so tests store kEarlier in
// both and see which one got later. The parameterised suites derive from DataSyncTest and share
// its helpers; the pairing test at the end works on records in memory and needs no server.
const Date kEarlier(2024, 3, 9, 17, 45, 12);

class DataSyncTest : public DataSyncFixture {
 protected:
  // A request that was not made gives a text no expected query matches, so the comparison fails
  // with a readable message instead of reading past the end.
  std::string queryOf(const std::string& path, size_t index = 0) const {
    const auto requests = mServer.RequestsTo(path);
    return index < requests.size() ? requests[index].Query : "(no request)";
  }
  // Both parts start from the same moment, so one comparison with that moment tells whether a
  // part's setting moved.
  void storeBothSettings(const Date& when) {
    SettingsManager::Instance()->SetPreference(SettingsManager::kCompaniesLastUpdated,
                                               Variant(when));
    SettingsManager::Instance()->SetPreference(SettingsManager::kPrintSizesLastUpdated,
                                               Variant(when));
  }
  // The fixed 12 x 12 differs from the sizes the replies carry, so a row the sync has overwritten
  // can be told from one it left alone.
  void insertSize(const std::string& id, const std::string& company, const std::string& name) {
    Sql("INSERT INTO PrintSizes (Id, CompanyId, Name, Width, Height, Dpi, Units) "
        "VALUES (?, ?, ?, 12, 12, 300, 'Inches')",
        {SqlValue(id), SqlValue(company), SqlValue(name)});
  }
};

TEST_F(DataSyncTest, FirstRunAsksForEverythingAndStoresEveryColumn) {
  ScriptCatalogue({Lab(kLab, "Renaissance")}, {Product(kProductA, "8x8 Album")},
                  {SizeRecord(kProductA, 16.0)});
  // Taken before the run: the stored times may not lie before it.
  const Date before;
  RunSync();

  EXPECT_EQ(queryOf("/users/query"), "userType=PARTNER");
  // No stored time: the sizes changed since the same moment of 1970, i.e. all of them.
  const Date now;
  // Keeps only the first ten characters, the date, and adds the encoded space that follows it: a
  // run on 9 March looks for 1970-03-09%20. The time of day is left out because the clock has
  // moved on since the run read it.
  const std::string since1970 =
      Date(1970, now.Month(), now.Day()).SqlDateTime().substr(0, 10) + "%20";
  EXPECT_NE(queryOf("/product/query").find("vendorId=" + kLab + "&lastModified=" + since1970),
            std::string::npos)
      << queryOf("/product/query");
  EXPECT_NE(queryOf("/productSize/query").find("&lastModified=" + since1970), std::string::npos);

  const CompanyPtr lab = SettingsManager::Instance()->GetPrintCompany(Guid(kLab));
  // The later checks dereference the lab, so a missing one has to end the test here.
  ASSERT_TRUE(lab && lab->Id && !lab->Id->IsEmpty());
  EXPECT_EQ(lab->Name, "Renaissance");
  EXPECT_TRUE(lab->Active);
  EXPECT_TRUE(lab->Direct);
  EXPECT_EQ(lab->LastModified, CatalogueRecords::FromUnixMs(kModifiedMs));
  // 86,400,000 ms is one day. The two dates differ, so mixing them up would show.
  EXPECT_EQ(lab->CreatedDate, CatalogueRecords::FromUnixMs(kModifiedMs - 86'400'000));

  // The row is found under the product's id: the name and the lab come from the product, the
  // measurements from the size record with the same id.
  const PrintSizePtr size = SettingsManager::Instance()->GetPrintSize(Guid(kProductA));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Name, "8x8 Album");
  EXPECT_EQ(size->CompanyId->GuidString(), kLab);
  // 16 is the width handed to SizeRecord above. It differs from the height, so swapped sides would
  // be noticed.
  EXPECT_DOUBLE_EQ(size->Width, 16.0);
  EXPECT_DOUBLE_EQ(size->Height, 8.0);
  EXPECT_EQ(size->Dpi, 254);
  EXPECT_DOUBLE_EQ(size->InnerBleed, 0.125);
  EXPECT_DOUBLE_EQ(size->OuterBleed, 0.25);
  EXPECT_EQ(size->ColorSpace, "sRGB");
  EXPECT_EQ(size->PrintType, GlobalDefs::EnumPrintType::Spread);
  EXPECT_TRUE(size->SingleFirstLast);
  EXPECT_DOUBLE_EQ(size->SingleWidth, 8.0);
  EXPECT_EQ(size->MinPages, 10);
  EXPECT_EQ(size->MaxPages, 80);
  EXPECT_EQ(size->ThumbUrl, "https://cdn.example.com/t.png");
  EXPECT_EQ(size->FileUrl, "https://cdn.example.com/f.zip");
  EXPECT_TRUE(size->Active);
  EXPECT_FALSE(size->Direct);
  EXPECT_EQ(size->LastModified, CatalogueRecords::FromUnixMs(kModifiedMs));

  // Both settings hold a time from before the parts' requests, not from the future.
  for (const char* key :
       {SettingsManager::kCompaniesLastUpdated, SettingsManager::kPrintSizesLastUpdated}) {
    const auto stored = Setting(key);
    ASSERT_TRUE(stored) << key;
    EXPECT_LE(before.TotalSeconds(), stored->TotalSeconds()) << key;
    EXPECT_LE(stored->TotalSeconds(), Date().TotalSeconds()) << key;
  }
  EXPECT_FALSE(mSync->Syncing());
}

TEST_F(DataSyncTest, LaterRunAsksForChangesSinceTheStoredTimesAndUpdatesRowsInPlace) {
  // kEarlier appears in the queries below as 2024-03-09%2017:45:12: the space is encoded, the
  // colons are not.
  storeBothSettings(kEarlier);
  insertSize(kProductA, kLab, "Old name");
  Sql("INSERT INTO Company (Id, Name, Active) VALUES (?, 'Old lab', 1)", {SqlValue(kLab)});
  // The service may spell the stored ids in another case: still the same rows.
  ScriptCatalogue({Lab(plat::LowerAscii(kLab), "Renaissance")},
                  {Product(plat::LowerAscii(kProductA), "New name"), Product(kProductB, "Added")},
                  {SizeRecord(kProductA, 10.0), SizeRecord(kProductB, 20.0)});
  RunSync();

  // The first run, without a stored time, sent userType alone; the stored time is what adds
  // lastModified.
  EXPECT_EQ(queryOf("/users/query"), "userType=PARTNER&lastModified=2024-03-09%2017:45:12");
  EXPECT_NE(queryOf("/product/query").find("&lastModified=2024-03-09%2017:45:12"),
            std::string::npos);
  EXPECT_NE(queryOf("/productSize/query").find("&lastModified=2024-03-09%2017:45:12"),
            std::string::npos);
  // The whole column is compared: a second row inserted under the lower-case id would show up as
  // an extra name.
  EXPECT_EQ(Column("SELECT Name FROM Company"), std::vector<std::string>{"Renaissance"});
  EXPECT_EQ(Column("SELECT Name FROM PrintSizes ORDER BY Name"),
            (std::vector<std::string>{"Added", "New name"}));
  EXPECT_GT(Setting(SettingsManager::kCompaniesLastUpdated), kEarlier);
  EXPECT_GT(Setting(SettingsManager::kPrintSizesLastUpdated), kEarlier);
}

// While a size without a lab is stored, every run asks for the whole size catalogue;
// sizes the user entered ("Custom ...", any case) do not count.
struct WholeCatalogueCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters and digits.
  const char* name;
  // Not read when sizeName is empty, as no row is inserted then.
  const char* companyId;
  // Empty means that no size is stored before the run.
  const char* sizeName;
  // Whether the request has to reach back to 1970 instead of to the stored time.
  bool since1970;
};
// GoogleTest finds this by the argument's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const WholeCatalogueCase& c, std::ostream* os) { *os << c.name; }

class DataSyncWholeCatalogue : public DataSyncTest,
                               public testing::WithParamInterface<WholeCatalogueCase> {};

TEST_P(DataSyncWholeCatalogue, AsksForEverySizeOnlyWhileALablessCatalogueSizeIsStored) {
  storeBothSettings(kEarlier);
  // The scripted lab reply is empty, so this stored lab is what makes the run ask for sizes at
  // all; without a lab no size request goes out.
  Sql("INSERT INTO Company (Id, Name, Active) VALUES (?, 'Lab', 1)", {SqlValue(kLab)});
  // Looks at the first character: an empty name ends at once and nothing is inserted.
  if (*GetParam().sizeName) insertSize(kProductB, GetParam().companyId, GetParam().sizeName);
  ScriptCatalogue({}, {}, {});
  RunSync();
  // Only the year differs: 2024-03-09 17:45:12 becomes 1970-03-09 17:45:12, with month, day and
  // time kept.
  const std::string expected = GetParam().since1970 ? "lastModified=1970-03-09%2017:45:12"
                                                    : "lastModified=2024-03-09%2017:45:12";
  EXPECT_NE(queryOf("/product/query").find(expected), std::string::npos)
      << queryOf("/product/query");
}

// Customized has no space after Custom and so counts as a catalogue size, while custom 8x8 shows
// that case does not matter. The size with a lab keeps the stored time even though its name has no
// such prefix.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataSyncWholeCatalogue,
    testing::Values(
        WholeCatalogueCase{"None", "", "", false},
        WholeCatalogueCase{"LablessCatalogueSize", Guid::kEmptyGuid, "8x8 Lost", true},
        WholeCatalogueCase{"UsersOwnSize", Guid::kEmptyGuid, "Custom 8x8", false},
        WholeCatalogueCase{"UsersOwnSizeLowerCase", Guid::kEmptyGuid, "custom 8x8", false},
        WholeCatalogueCase{"CustomWithoutSpace", Guid::kEmptyGuid, "Customized", true},
        WholeCatalogueCase{"SizeOfALab", "7306B69F-5308-4479-985A-D6A89950E013", "8x8", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A part whose request fails keeps its setting, so the next run asks again for what this
// one missed; the other part and both events go on.
struct FailureCase {
  const char* name;
  // The address whose catalogue reply is replaced by the one below; the others keep answering
  // normally.
  const char* path;
  ScriptedReply reply;
  // Whether the companies setting has to end up later than kEarlier.
  bool labsMove;
  // The same for the print sizes setting, which depends on the product requests as well as the
  // size requests.
  bool sizesMove;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DataSyncFailure : public DataSyncTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DataSyncFailure, OnlyAPartWhoseRequestsAllSucceededMovesItsSetting) {
  storeBothSettings(kEarlier);
  // With the lab request failing, this stored lab still gives the size part something to ask for.
  // When the request succeeds there is a second lab too, so the last check compares the two
  // request counts with each other and not with a fixed number.
  Sql("INSERT INTO Company (Id, Name, Active) VALUES (?, 'Lab', 1)", {SqlValue(kLab)});
  ScriptCatalogue({Lab(kOtherLab, "Second lab")}, {Product(kProductA, "8x8")},
                  {SizeRecord(kProductA, 16)});
  // Has to come after ScriptCatalogue, whose reply for this path it replaces.
  mServer.Script(GetParam().path, GetParam().reply);
  RunSync();
  // The events wait in the bus until its tick; without this step the journal would still be empty.
  DeliverEvents();

  // Compares the outcome with the expected flag, so one line covers both the setting that has to
  // move and the one that has to stay.
  EXPECT_EQ(Setting(SettingsManager::kCompaniesLastUpdated) > kEarlier, GetParam().labsMove);
  EXPECT_EQ(Setting(SettingsManager::kPrintSizesLastUpdated) > kEarlier, GetParam().sizesMove);
  // Both events come in every case, failed parts included. The sizes' event arrives first because
  // the bus hands out the newest first.
  EXPECT_EQ(*mJournal, (std::vector<Step>{Step::PrintSizes, Step::Companies}));
  // The sizes are asked for even when the products failed.
  EXPECT_EQ(mServer.RequestsTo("/productSize/query").size(),
            mServer.RequestsTo("/product/query").size());
}

// LabsStatus500 carries a valid empty list and LabsError has status 200, so neither a good body
// nor a good status is enough alone. NothingFails scripts a path the sync does not use and shows
// that both settings move when nothing is disturbed.
INSTANTIATE_TEST_SUITE_P(
    Replies, DataSyncFailure,
    testing::Values(
        FailureCase{"LabsStatus500", "/users/query", {500, {}, "[]"}, false, true},
        FailureCase{"LabsDropped", "/users/query", Dropped(), false, true},
        // The first request of the thread has its time-out as much as any later one.
        FailureCase{"LabsTimedOut", "/users/query", Late("[]"), false, true},
        FailureCase{"LabsError", "/users/query", {200, {}, R"({"error":"x"})"}, false, true},
        FailureCase{"ProductsTimedOut", "/product/query", Late("[]"), true, false},
        FailureCase{"SizesHtml", "/productSize/query", {200, {}, "<html>busy</html>"}, true, false},
        FailureCase{"NothingFails", "/unused", {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSyncTest, TheStoredTimeIsTheOneBeforeThePartsFirstRequest) {
  // The time-out has to be longer than the 2100 ms delay; otherwise the slow reply would count as
  // a failure and the setting would not be stored.
  RestConnector::SetTimeoutForTests(std::chrono::milliseconds(5000));
  ScriptedReply slow = Json({Lab(kLab, "Renaissance")});
  // A little over the two seconds checked below, so that a time taken after the reply falls
  // outside the limit.
  slow.Delay = std::chrono::milliseconds(2100);
  mServer.Script("/users/query", slow);
  mServer.Script("/product/query", Json({}));
  mServer.Script("/productSize/query", Json({}));
  const Date before;
  RunSync();
  const auto stored = Setting(SettingsManager::kCompaniesLastUpdated);
  ASSERT_TRUE(stored);
  // The reply came more than two seconds after the request went out.
  EXPECT_LT(stored->TotalSeconds(), before.TotalSeconds() + 2);
}

TEST_F(DataSyncTest, RecordsThatCannotBeReadOrCarryNoCatalogueIdAreSkipped) {
  // The id is well formed, so the date alone has to get this lab refused.
  QJsonObject tooLate = Lab("0f8fad5b-d9cb-469f-a165-70867728950e", "Far future");
  // As milliseconds since 1970 this lies some 290,000 years ahead. It is a plain JSON number, so
  // reading succeeds and the date has to be checked separately.
  tooLate["lastModified"] = 9.2e15;
  QJsonObject unreadable = Lab("1f8fad5b-d9cb-469f-a165-70867728950e", "Unreadable");
  // A text where a Boolean belongs makes the record unreadable as a whole.
  unreadable["active"] = "maybe";
  // The good lab stands last, so the refusals before it must not end the loop. The refused
  // products have size records with matching ids, so it is their own id or lab that drops them and
  // not a missing partner.
  ScriptCatalogue({42, Lab("", "No id"), Lab("12345", "Short"), Lab(Guid::kEmptyGuid, "Empty"),
                   Lab(kLab + "' OR '1'='1", "Injected"),
                   Lab("7306B69F_5308-4479-985A-D6A89950E01", "Underscore"),
                   Lab("7306B69F-5308-4479-985A-D6A89950E01!", "Symbol"), tooLate, unreadable,
                   Lab(kLab, "Good lab")},
                  {Product(kProductA, "Good size"), Product(kProductB, "No lab", ""),
                   Product("not-an-id", "Bad id"),
                   Product("9f8fad5b-d9cb-469f-a165-70867728950e", "Empty lab", Guid::kEmptyGuid)},
                  {SizeRecord(kProductA, 10), SizeRecord(kProductB, 2), SizeRecord("not-an-id", 3),
                   SizeRecord("9f8fad5b-d9cb-469f-a165-70867728950e", 4), "not an object"});
  RunSync();

  // The exact list proves both halves: the good record arrived and nothing else did.
  EXPECT_EQ(Column("SELECT Name FROM Company"), std::vector<std::string>{"Good lab"});
  EXPECT_EQ(Column("SELECT Name FROM PrintSizes"), std::vector<std::string>{"Good size"});
  EXPECT_NE(newLog().find("Skipped a print lab that is not a JSON object"), std::string::npos);
  EXPECT_NE(newLog().find("Skipped a print lab whose id or dates are not valid"),
            std::string::npos);
  EXPECT_NE(newLog().find("Skipped a print size whose ids or date are not valid"),
            std::string::npos);
  EXPECT_EQ(newLog().find("Injected"), std::string::npos) << "records are never logged";
  // A refused record is not a failed request: the settings move on.
  EXPECT_TRUE(Setting(SettingsManager::kCompaniesLastUpdated));
  EXPECT_TRUE(Setting(SettingsManager::kPrintSizesLastUpdated));
}

// Why a range check must come before narrowing: 4294967596 is 4294967296 + 300, so cut to 32 bits
// it would pass as an ordinary 300 dpi.
TEST_F(DataSyncTest, SizesWhoseNumbersAreOutOfRangeAreSkippedAndLoggedWithoutTheirContent) {
  // One product per size record, named after what is wrong with it.
  struct Case {
    // Also the product's name, so a size that slips through names its own fault in the failed
    // comparison.
    const char* name;
    // The field of an otherwise good size record that is replaced or left out.
    const char* key;
    QJsonValue value;  // undefined: the key is left out
  } cases[] = {
      {"No dpi", "dpi", QJsonValue(QJsonValue::Undefined)},
      {"Dpi 0", "dpi", 0},
      {"Negative dpi", "dpi", -300},
      {"Dpi past 32 bits", "dpi", 4294967596.0},
      {"Fractional dpi", "dpi", 300.5},
      {"Huge dpi", "dpi", 1e300},
      {"Dpi past the limit", "dpi", 100000},
      {"Huge width", "width", 1e300},
      {"Sliver", "height", 0.01},
      {"Fractional page count", "maxPages", 80.5},
  };
  QJsonArray products{Product(kProductA, "Good size")};
  QJsonArray sizes{SizeRecord(kProductA, 16)};
  int n = 0;
  for (const Case& c : cases) {
    // The prefix has 35 characters and one digit makes it a 36-character id. That holds for the
    // ten cases, 0 to 9; an eleventh would get two digits, and its id would no longer have the
    // right length.
    const std::string id = "00000000-0000-4000-8000-00000000000" + std::to_string(n++);
    products.append(Product(id, c.name));
    QJsonObject size = SizeRecord(id, 16);
    // Removing the key first leaves it out for the undefined value; the other values put it back
    // with the bad number.
    size.remove(c.key);
    if (!c.value.isUndefined()) size.insert(c.key, c.value);
    sizes.append(size);
  }
  ScriptCatalogue({Lab(kLab, "Lab")}, products, sizes);
  RunSync();

  EXPECT_EQ(Column("SELECT Name FROM PrintSizes"), std::vector<std::string>{"Good size"});
  const std::string log = newLog();
  EXPECT_NE(log.find("Skipped a print size whose numbers are out of range"), std::string::npos);
  // Some values already fail while the record is read, others only in the range check, so both
  // messages have to appear.
  EXPECT_NE(log.find("Skipped a product size that cannot be read"), std::string::npos);
  // Holds pieces of the numbers and of the product names, as neither may be copied into the log.
  for (const char* content : {"4294967596", "300.5", "1e+300", "Huge", "Sliver"})
    EXPECT_EQ(log.find(content), std::string::npos) << content;
  EXPECT_TRUE(Setting(SettingsManager::kPrintSizesLastUpdated));
}

TEST_F(DataSyncTest, ASizeTheUserEnteredIsNeverReplacedButALablessOneIsMended) {
  // Mixed case on purpose: the service sends this id in lower case below, and it still has to be
  // recognised as the user's row.
  const std::string users = "cU5tOm00-aaaa-bbbb-cccc-000000000001";
  // Has letters beyond F, yet the row is updated under it: an id need not be strictly hexadecimal.
  const std::string lost = "L0sT0000-aaaa-bbbb-cccc-000000000002";
  // The Custom prefix marks the size as the user's; the next row lacks both the prefix and a lab
  // and may be repaired.
  insertSize(users, Guid::kEmptyGuid, "Custom 12x12");
  insertSize(lost, Guid::kEmptyGuid, "12x12 Lost");
  Sql("INSERT INTO Company (Id, Name, Active) VALUES (?, 'Lab', 1)", {SqlValue(kLab)});
  ScriptCatalogue({}, {Product(plat::LowerAscii(users), "Service 12x12"), Product(lost, "12x12")},
                  {SizeRecord(users, 30), SizeRecord(lost, 30)});
  RunSync();

  // Name, width and company are all as inserted; the service's 30 would show in the middle.
  EXPECT_EQ(Column("SELECT Name || '/' || Width || '/' || CompanyId FROM PrintSizes WHERE Id = '" +
                   users + "'"),
            std::vector<std::string>{"Custom 12x12/12.0/" + std::string(Guid::kEmptyGuid)});
  // The repaired row takes the product's name and its lab, which is what ends the requests for the
  // whole catalogue.
  EXPECT_EQ(Column("SELECT Name || '/' || CompanyId FROM PrintSizes WHERE Id = '" + lost + "'"),
            std::vector<std::string>{"12x12/" + kLab});
  // A row added under the other spelling of an id would make this three.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM PrintSizes"), std::vector<std::string>{"2"});
}

TEST_F(DataSyncTest, AnInactiveLabIsStoredAsSuchAndItsSizesAreNotAskedFor) {
  ScriptCatalogue({Lab(kLab, "Closed", false), Lab(kOtherLab, "Open")}, {}, {});
  RunSync();
  EXPECT_EQ(Column("SELECT Name || '/' || Active FROM Company ORDER BY Name"),
            (std::vector<std::string>{"Closed/0", "Open/1"}));
  // Two labs are stored and one is active, so a single request goes out.
  ASSERT_EQ(mServer.RequestsTo("/product/query").size(), 1u);
  EXPECT_NE(queryOf("/product/query").find("vendorId=" + kOtherLab), std::string::npos);
}

TEST_F(DataSyncTest, BothEventsArriveEvenWhenNothingChangedNewestFirst) {
  ScriptCatalogue({}, {}, {});
  RunSync();
  EXPECT_TRUE(mJournal->empty()) << "events wait for the bus's tick on the main thread";
  DeliverEvents();
  // The companies' event is queued first and comes out last.
  EXPECT_EQ(*mJournal, (std::vector<Step>{Step::PrintSizes, Step::Companies}));
  EXPECT_TRUE(mServer.RequestsTo("/product/query").empty()) << "no lab, no size request";
  // With no request made for sizes none has failed, so the setting moves all the same.
  EXPECT_TRUE(Setting(SettingsManager::kPrintSizesLastUpdated));
}

TEST_F(DataSyncTest, TheMainThreadNeverWaitsForTheDatabaseWhileAReplyIsDelayed) {
  // Longer than the 1500 ms delay below, so the request stays open and does not time out while the
  // test looks on.
  RestConnector::SetTimeoutForTests(std::chrono::milliseconds(5000));
  ScriptCatalogue({Lab(kLab, "Lab")}, {}, {});
  ScriptedReply slow = Json({Product(kProductA, "8x8")});
  slow.Delay = std::chrono::milliseconds(1500);
  mServer.Script("/product/query", slow);

  mSync->StartSync();
  // StartSync only schedules the run; it begins when the clock has moved on by the start delay.
  mClock->Advance(DataSyncManager::kStartDelayMs);
  // Waits for the worker thread in steps of 5 ms, up to 2000 of them, so a run that never asks
  // fails the test after about ten seconds instead of hanging it.
  for (int waited = 0; mServer.RequestsTo("/product/query").empty() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(mServer.RequestsTo("/product/query").empty()) << "the run never asked for sizes";
  EXPECT_TRUE(mSync->Syncing());
  // The lab is written and the size request waits: the lock is free for the main thread,
  // which reads the catalogue meanwhile.
  SimpleLock& lock = DatabaseManager::Instance()->AppDbLock();
  // Twenty tries 20 ms apart take about 400 ms, well inside the 1500 ms for which the reply is
  // held back.
  bool alwaysFree = true;
  for (int i = 0; i < 20; ++i) {
    // Trying instead of entering keeps this thread from waiting for the very lock it is testing.
    if (lock.TryEnter())
      lock.Leave();
    else
      alwaysFree = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(alwaysFree);
  // The lab can be read although the run has not ended, so its row was stored before the size
  // request went out.
  EXPECT_EQ(SettingsManager::Instance()->GetPrintCompanies().size(), 1u);

  // A start while the run is under way is ignored.
  mSync->StartSync();
  // Moves the clock past the delay again, so a second run would begin here if the start had been
  // accepted.
  mClock->Advance(DataSyncManager::kStartDelayMs);
  mSync->Join();
  EXPECT_FALSE(mSync->Syncing());
  EXPECT_EQ(mServer.RequestsTo("/users/query").size(), 1u);

  // Once it has ended, a start runs again.
  mServer.Script("/product/query", Json({}));
  RunSync();
  // The server has counted since the beginning of the test: one request from the first run and one
  // from this.
  EXPECT_EQ(mServer.RequestsTo("/users/query").size(), 2u);
}

TEST_F(DataSyncTest, GoingAwayCutsTheRequestUnderWayShort) {
  // The application's exit must not wait for a slow service.
  RestConnector::SetTimeoutForTests(std::chrono::milliseconds(10000));
  ScriptedReply slow = Json({Lab(kLab, "Lab")});
  // Shorter than the time-out, so the request can end early only by being cancelled.
  slow.Delay = std::chrono::milliseconds(3000);
  mServer.Script("/users/query", slow);
  mSync->StartSync();
  mClock->Advance(DataSyncManager::kStartDelayMs);
  // The manager may go only once the request is really under way; otherwise there would be nothing
  // to cut short.
  for (int waited = 0; mServer.RequestsTo("/users/query").empty() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(mServer.RequestsTo("/users/query").empty()) << "the run never asked for labs";
  // Destroys the manager while its worker still waits for the reply.
  mSync.reset();
  // The reason in the message tells the cancelled request from one that timed out.
  EXPECT_NE(newLog().find("Unable to retrieve full company list: cancelled"), std::string::npos);
  EXPECT_TRUE(SettingsManager::Instance()->GetPrintCompanies().empty());
  EXPECT_FALSE(Setting(SettingsManager::kCompaniesLastUpdated));
}

TEST_F(DataSyncTest, AnErrorInsideARunEndsItAndALaterStartRunsAgain) {
  // A lab row that cannot be read back makes the lab list raise in the middle of the run.
  // (A date that is no date reads as none: the Boolean is what cannot be read.)
  Sql("INSERT INTO Company (Id, Name, Active, Direct) VALUES (?, 'Broken', 1, 'garbage')",
      {SqlValue(kLab)});
  ScriptCatalogue({}, {}, {});
  RunSync();
  // The flag has to be cleared on the error path too, because a start is ignored while it is set.
  EXPECT_FALSE(mSync->Syncing());
  EXPECT_NE(newLog().find("The catalogue sync stopped"), std::string::npos);
  EXPECT_FALSE(Setting(SettingsManager::kPrintSizesLastUpdated));

  // Takes away the row that raised, so the second run can reach its end.
  Sql("DELETE FROM Company");
  RunSync();
  // The first run had already asked for the labs before it stopped.
  EXPECT_EQ(mServer.RequestsTo("/users/query").size(), 2u);
  EXPECT_TRUE(Setting(SettingsManager::kPrintSizesLastUpdated));
}

// Products meet their size records by id without regard to case, the first record in
// reply order winning; a product without a record is dropped.
TEST(CatalogueRecordsPairing, EachProductTakesTheFirstSizeRecordOfItsId) {
  auto product = [](const std::string& id) {
    auto p = std::make_shared<RoProduct>();
    p->Id = id;
    return p;
  };
  auto size = [](const std::string& productId, double width) {
    auto s = std::make_shared<RoProductInfo>();
    s->ProductId = productId;
    s->Width = width;
    return s;
  };
  // BBBB meets bbbb with width 1. Both aaaa and AAAA meet AaAa with width 2, which comes before
  // aaaa with width 3. The product cccc has no record and the record dddd has no product, so
  // neither gives a pair.
  const auto pairs = CatalogueRecords::PairProducts(
      {product("aaaa"), product("BBBB"), product("cccc"), product("AAAA"), product("")},
      {size("bbbb", 1), size("AaAa", 2), size("aaaa", 3), size("dddd", 4), size("", 5)});
  ASSERT_EQ(pairs.size(), 3u);
  // The pairs keep the order of the products, not that of the size records.
  EXPECT_EQ(pairs[0].first->Id, "aaaa");
  EXPECT_EQ(pairs[0].second->Width, 2);
  EXPECT_EQ(pairs[1].first->Id, "BBBB");
  EXPECT_EQ(pairs[1].second->Width, 1);
  EXPECT_EQ(pairs[2].first->Id, "AAAA");
  EXPECT_EQ(pairs[2].second->Width, 2) << "one record serves two products of one id";
}

}  // namespace
}  // namespace synctest
