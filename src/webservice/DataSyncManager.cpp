#include "webservice/DataSyncManager.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QJsonArray>
#include <QThread>

#include "database/CatalogueSizeQueries.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventManager.h"
#include "persistence/PersistenceManager.h"
#include "platform/Threads.h"
#include "platform/Timer.h"
#include "webservice/DataSyncEvent.h"

namespace {

constexpr const char* kSender = "DataSyncManager";

// Clears the flag on every way out of the run, an exception's too, so a failed run never
// leaves later starts refused.
class FlagGuard {
 public:
  explicit FlagGuard(std::atomic<bool>& flag) : mFlag(flag) { mFlag.store(true); }
  ~FlagGuard() { mFlag.store(false); }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  std::atomic<bool>& mFlag;  // the flag set for the guard's life
};

// The sync must never slow the user interface: on Linux a nice value given to a thread id
// applies to that thread alone. When it cannot be lowered the run is the same, only not
// as polite, so the result is not looked at.
void lowerThreadPriority() {
  constexpr int kLowNice = 10;
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowNice);
}

// The elements of a reply array as records, in reply order. An element that is not an
// object, or that a record cannot hold, is logged (never with its content) and skipped.
template <class Record>
std::vector<std::shared_ptr<Record>> readRecords(const QJsonValue& reply, const char* what) {
  std::vector<std::shared_ptr<Record>> records;
  if (!reply.isArray()) return records;
  const QJsonArray elements = reply.toArray();
  records.reserve(static_cast<size_t>(elements.size()));
  for (const QJsonValue& element : elements) {
    if (!element.isObject()) {
      Debug::Error(kSender, std::string("Skipped a ") + what + " that is not a JSON object");
      continue;
    }
    auto record = std::make_shared<Record>();
    try {
      record->FromJSON(element.toObject());
      records.push_back(std::move(record));
    } catch (const std::exception& e) {
      Debug::Error(kSender, std::string("Skipped a ") + what + " that cannot be read: " + e.what());
    }
    AppServices::Yield();
  }
  return records;
}

std::optional<Date> storedDate(const char* key) {
  const Variant value = SettingsManager::Instance()->GetPreference(key);
  if (value.IsNull()) return std::nullopt;
  return value.ToDate();
}

}  // namespace

DataSyncManager::DataSyncManager() : mTimer(plat::TimerService::Instance().CreateTimer()) {
  mTimer->Action = [this] { StartDelay(); };
}

DataSyncManager::~DataSyncManager() {
  mStop.store(true);
  mTimer.reset();
  // A request under way ends at once instead of holding the application's exit for as
  // long as a slow service takes.
  if (mThread) mThread->requestInterruption();
  Join();
}

void DataSyncManager::StartSync() {
  if (mSyncing.load() || mThreadBusy.load()) return;
  mTimer->Start(kStartDelayMs, false);
}

void DataSyncManager::Join() {
  if (!mThread) return;
  mThread->wait();
  // QThread::wait orders the thread's end before this under Qt's own lock, which the
  // thread checker cannot see; the thread marks the hand-over as its last step.
  plat::Threads::HandOverReceived(this);
}

void DataSyncManager::StartDelay() {
  // A start that armed the timer while the thread was being started finds it busy.
  if (mThreadBusy.exchange(true)) return;
  Join();  // the last run's thread has ended: returns at once
  // The destructor joins the thread, so the thread never outlives the object it runs on.
  mThread.reset(QThread::create([this] {
    plat::Threads::SetCurrentName(kSender);
    lowerThreadPriority();
    try {
      Event_Run();
    } catch (const std::exception& e) {
      Debug::Error(kSender, std::string("The catalogue sync stopped: ") + e.what());
    } catch (...) {
      Debug::Error(kSender, "The catalogue sync stopped on an unknown error");
    }
    mThreadBusy.store(false);
    plat::Threads::HandOverSent(this);  // the run's writes, for Join
  }));
  mThread->start(QThread::LowPriority);
}

// ---- one run

void DataSyncManager::Event_Run() {
  const FlagGuard syncing(mSyncing);
  SyncCompanies();
  if (Stopping()) return;
  SyncPrintSizes();
}

void DataSyncManager::SyncCompanies() {
  const std::optional<Date> since = CompaniesLastUpdated();
  const Date started;
  PartResult result;
  for (const auto& lab : GetCompanyUpdates(since, result)) {
    if (Stopping()) return;
    const CompanyPtr company = CatalogueRecords::ToCompany(*lab);
    if (!company) {
      Debug::Error(kSender, "Skipped a print lab whose id or dates are not valid");
    } else if (!StoreCompany(company)) {
      result.mComplete = false;
    }
    AppServices::Yield();
  }
  Post(DataSyncEvent::DataTypeEnum::Companies);
  if (result.mComplete) SetCompaniesLastUpdated(started);
}

void DataSyncManager::SyncPrintSizes() {
  const std::vector<CompanyPtr> labs = SettingsManager::Instance()->GetPrintCompanies();
  const Date since = PrintSizesLastUpdated();
  const Date started;
  PartResult result;
  for (const CompanyPtr& lab : labs) {
    if (Stopping()) return;
    for (const auto& [product, sizeRecord] : GetPrintSizeUpdates(*lab->Id, since, result)) {
      if (Stopping()) return;
      const PrintSizePtr size = CatalogueRecords::ToPrintSize(*product, *sizeRecord);
      if (!size) {
        Debug::Error(kSender, "Skipped a print size whose ids or date are not valid");
      } else if (!size->FitsLimits()) {
        // A resolution of 0 (a record without one) or a page no output can hold would reach
        // every album made with the size.
        Debug::Error(kSender, "Skipped a print size whose numbers are out of range");
      } else if (!StorePrintSize(size)) {
        result.mComplete = false;
      }
      AppServices::Yield();
    }
    AppServices::Yield();
  }
  Post(DataSyncEvent::DataTypeEnum::PrintSizes);
  if (result.mComplete) SetPrintSizesLastUpdated(started);
}

std::vector<std::shared_ptr<RoUser>> DataSyncManager::GetCompanyUpdates(
    const std::optional<Date>& since, PartResult& result) {
  const std::optional<QJsonValue> reply =
      since ? mClient.GetCompaniesNewerThan(*since) : mClient.GetAllCompanies();
  if (!reply) {
    result.mComplete = false;  // the request logged its failure
    return {};
  }
  return readRecords<RoUser>(*reply, "print lab");
}

std::vector<CatalogueRecords::Pair> DataSyncManager::GetPrintSizeUpdates(const Guid& companyId,
                                                                         const Date& since,
                                                                         PartResult& result) {
  const std::optional<QJsonValue> products = mClient.GetProductsByOwnerNewerThan(companyId, since);
  if (Stopping()) return {};
  // Asked for even when the products failed, as every lab's sizes are asked for.
  const std::optional<QJsonValue> sizes = mClient.GetProductSizeByOwnerNewerThan(companyId, since);
  if (!products || !sizes) {
    result.mComplete = false;
    return {};
  }
  return CatalogueRecords::PairProducts(readRecords<RoProduct>(*products, "product"),
                                        readRecords<RoProductInfo>(*sizes, "product size"));
}

// ---- rows

bool DataSyncManager::StoreCompany(const CompanyPtr& company) {
  try {
    return company->Save();
  } catch (const std::exception& e) {
    Debug::Error(kSender, std::string("A print lab could not be stored: ") + e.what());
    return false;
  }
}

bool DataSyncManager::StorePrintSize(const PrintSizePtr& size) {
  PersistenceManager& pm = PersistenceManager::Instance();
  try {
    // The check and the write share one transaction, so the row cannot change between.
    const SqlConnectionPtr db = pm.BeginTransaction(*size);
    try {
      if (CatalogueSizeQueries::IsUsersOwnSize(*db, *size->Id)) {
        pm.AbortTransaction(*size, db);
        Debug::Info(kSender, "Kept a print size the user entered under an id the service sent");
        return true;
      }
      pm.Upsert(*size, db);
    } catch (...) {
      pm.AbortTransaction(*size, db);
      throw;
    }
    return pm.EndTransaction(*size, db);
  } catch (const std::exception& e) {
    Debug::Error(kSender, std::string("A print size could not be stored: ") + e.what());
    return false;
  }
}

// ---- settings and events

std::optional<Date> DataSyncManager::CompaniesLastUpdated() {
  return storedDate(SettingsManager::kCompaniesLastUpdated);
}

void DataSyncManager::SetCompaniesLastUpdated(const Date& when) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kCompaniesLastUpdated, Variant(when));
}

Date DataSyncManager::PrintSizesLastUpdated() {
  const std::optional<Date> stored = storedDate(SettingsManager::kPrintSizesLastUpdated);
  const Date since = stored.value_or(Date());
  if (stored && !CatalogueSizeQueries::HasSizeWithoutLab().value_or(false)) return since;
  return Date(1970, since.Month(), since.Day(), since.Hour(), since.Minute(), since.Second());
}

void DataSyncManager::SetPrintSizesLastUpdated(const Date& when) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kPrintSizesLastUpdated,
                                             Variant(when));
}

void DataSyncManager::Post(DataSyncEvent::DataTypeEnum step) {
  AppServices::GetEventManager()->FireAsync(std::make_shared<DataSyncEvent>(step));
}
