#pragma once
// A web service for the campaign tests: answers as scripted and records what it was asked.
// The health check can be held until the test releases it, to show who waits for it.
// Safe from the worker thread that asks it while the test thread reads it.

#include <QJsonObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "shell/IWebService.h"

class FakeWebService final : public IWebService {
 public:
  // ---- the script (set before the service is asked)
  bool online = true;
  std::string userId;
  std::optional<QJsonObject> campaign;
  plat::PicturePtr picture;  // what every download gives; null: the download fails

  // Holds IsOnline until Release (or a long safety time-out, so a failing test ends).
  void Hold() {
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld = true;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mHeld = false;
    }
    mChanged.notify_all();
  }

  // ---- what was asked
  int HealthChecks() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mHealthChecks;
  }
  std::vector<std::string> AdsAskedFor() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mAdsAskedFor;
  }
  std::vector<std::string> Downloads() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mDownloads;
  }

  bool IsOnline() override {
    std::unique_lock<std::mutex> lock(mMutex);
    ++mHealthChecks;
    mChanged.wait_for(lock, std::chrono::seconds(20), [this] { return !mHeld; });
    return online;
  }
  std::optional<QJsonObject> GetUserAd(const std::string& id) override {
    std::lock_guard<std::mutex> lock(mMutex);
    mAdsAskedFor.push_back(id);
    return campaign;
  }
  plat::PicturePtr DownloadS3(const std::string& url) override {
    std::lock_guard<std::mutex> lock(mMutex);
    mDownloads.push_back(url);
    return picture;
  }
  std::string UserId() override { return userId; }

 private:
  mutable std::mutex mMutex;
  std::condition_variable mChanged;
  bool mHeld = false;
  int mHealthChecks = 0;
  std::vector<std::string> mAdsAskedFor;
  std::vector<std::string> mDownloads;
};
