#pragma once
// What the shell asks of the web-service client, which lives in a layer above the shell
// and installs itself here at start-up. Until one is installed the application counts as
// offline: the health check fails, nothing is sent, nobody is signed in.
//
// IsOnline and SendUserLog block the calling thread up to their time-outs (3 and 30
// seconds); the application calls IsOnline from a worker thread at start-up, so both
// must be safe to call from any thread. The rest is main thread only.

#include <memory>
#include <optional>
#include <string>

class IWebService {
 public:
  // The catalogue synchroniser: a background thread that pulls the print labs and print
  // sizes into the application database once started.
  class SyncManager {
   public:
    virtual ~SyncManager() = default;
    // Unless a sync runs already, arms its start timer and returns at once.
    virtual void StartSync() {}
    virtual bool Syncing() const { return false; }
  };

  virtual ~IWebService() = default;

  // The health check of the web service: true when it answers "ok". A failed, slow or
  // malformed answer counts as offline.
  virtual bool IsOnline() { return false; }
  // Posts a user-log record; the reply when the service gave one, else nothing (and the
  // failure is logged by the client).
  virtual std::optional<std::string> SendUserLog(const std::string& userId,
                                                 const std::string& version,
                                                 const std::string& category,
                                                 const std::string& data);
  // The stored account's user id ("UserID" setting); empty when never written.
  virtual std::string UserId() { return {}; }
  virtual bool LoggedIn() { return false; }
  // Signs the account out and closes a popup layer over the main window.
  virtual void LogOut() {}
  // A new, idle catalogue synchroniser.
  virtual std::shared_ptr<SyncManager> CreateSyncManager() {
    return std::make_shared<SyncManager>();
  }

  static IWebService& Instance() { return *Shared(); }
  // The installed client, kept alive by the caller (a worker thread holds it this way).
  static std::shared_ptr<IWebService> Shared();
  // Installs the client every later Instance() returns; null restores the offline one.
  static void SetInstance(std::shared_ptr<IWebService> service);
};
