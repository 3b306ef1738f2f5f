#pragma once
// The catalogue synchroniser: a background thread that pulls the print labs, then every
// active lab's print sizes, from the web service into the application database. A row
// whose id is stored already is updated, any other is inserted; nothing is deleted.
// After each of the two parts a DataSyncEvent is queued on the event bus, whether or not
// anything changed.
//
// A part's last-updated setting ("CompaniesLastUpdated", "PrintSizesLastUpdated") moves
// only when every request of the part succeeded and every row of it was stored, and then
// to the time just before its first request, so nothing changed during a run or lost by
// a failure is skipped by the next one. A record that cannot be read, or whose ids are not
// catalogue ids, is logged and skipped. A size the user entered ("Custom ..." with no lab)
// is never replaced by one from the service.
//
// Threads: construct, StartSync and destroy on the main thread (the start timer runs
// there). The run holds the application database's lock "AppDb" only for one settings
// read or write, one query or one row's transaction, never across a request, so the main
// thread waits at most for one such step. Listeners hear the events on the main thread.
// Destroying the object asks a run under way to stop, cuts its request short, and waits
// for it.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "persistence/Date.h"
#include "shell/IWebService.h"
#include "webservice/CatalogueRecords.h"
#include "webservice/DataSyncEvent.h"
#include "webservice/RestConnector.h"

class QThread;
namespace plat {
class Timer;
}

class DataSyncManager final : public IWebService::SyncManager {
 public:
  // The delay between StartSync and the run, on the main loop.
  static constexpr int kStartDelayMs = 10;

  DataSyncManager();
  ~DataSyncManager() override;
  DataSyncManager(const DataSyncManager&) = delete;
  DataSyncManager& operator=(const DataSyncManager&) = delete;

  // Arms the start timer unless a run is armed or under way; returns at once.
  void StartSync() override;
  // True from the first to the last step of a run.
  bool Syncing() const override { return mSyncing.load(); }
  // Waits until the run under way, if any, has ended (main thread).
  void Join();

  // One run on the calling thread (the thread body; tests call it directly too).
  void Event_Run();

 private:
  // Whether a part fetched and stored everything it was sent.
  struct PartResult {
    bool mComplete = true;
  };

  // The start timer's action: starts the thread unless one still runs.
  void StartDelay();
  void SyncCompanies();
  void SyncPrintSizes();

  std::vector<std::shared_ptr<RoUser>> GetCompanyUpdates(const std::optional<Date>& since,
                                                         PartResult& result);
  std::vector<CatalogueRecords::Pair> GetPrintSizeUpdates(const Guid& companyId, const Date& since,
                                                          PartResult& result);
  // One row in its own transaction; false (logged) when it was not stored. A size the
  // user entered is left as it is and counts as stored.
  static bool StoreCompany(const CompanyPtr& company);
  static bool StorePrintSize(const PrintSizePtr& size);

  static std::optional<Date> CompaniesLastUpdated();
  static void SetCompaniesLastUpdated(const Date& when);
  // The stored time, or now in 1970 without one; moved to 1970 while a size without a lab
  // is stored, so the whole size catalogue is asked for. Never none.
  static Date PrintSizesLastUpdated();
  static void SetPrintSizesLastUpdated(const Date& when);

  static void Post(DataSyncEvent::DataTypeEnum step);
  bool Stopping() const { return mStop.load(); }

  RestConnector mClient;                // the service's requests; holds no state
  std::unique_ptr<plat::Timer> mTimer;  // fires once to start a run: StartDelay
  // The last run's thread: a Qt one, so the requests' time-outs hold from its first request.
  std::unique_ptr<QThread> mThread;
  std::atomic<bool> mSyncing{false};     // a run is between its first and last step
  std::atomic<bool> mThreadBusy{false};  // the thread was started and has not ended
  std::atomic<bool> mStop{false};        // the object is going: end after this step
};
