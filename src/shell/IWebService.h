#pragma once
// What the shell asks of the web-service client, which lives in a layer above the shell
// and installs itself here at start-up. Until one is installed the application counts as
// offline: the health check fails, nothing is sent, nobody is signed in.
//
// IsOnline, SendUserLog, GetUserAd and DownloadS3 block the calling thread up to their
// time-outs (3, 30, 30 and 5 seconds); the application calls them from worker threads,
// so they must be safe to call from any thread. The rest is main thread only.

#include <QJsonObject>
#include <memory>
#include <optional>
#include <string>

#include "platform/Picture.h"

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
  // The targeted campaign of the user as the service's JSON item; nothing when the reply
  // is empty or an error (which the client logs). The caller passes the id, so the call
  // reads no settings on the worker thread that makes it.
  virtual std::optional<QJsonObject> GetUserAd(const std::string& userId) {
    (void)userId;
    return std::nullopt;
  }
  // The picture at the absolute address, fetched without the service's request headers;
  // null on any status but 200 or data that is no picture.
  virtual plat::PicturePtr DownloadS3(const std::string& url) {
    (void)url;
    return nullptr;
  }
  // The stored account's user id ("UserID" setting); empty when never written.
  virtual std::string UserId() { return {}; }
  virtual bool LoggedIn() { return false; }
  // Signs the account out and offers the log-in popup.
  virtual void LogOut() {}
  // The account's start-up step, once the main window stands and the databases are open:
  // may wait for the service's health check and show a popup.
  virtual void StartAccount() {}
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
