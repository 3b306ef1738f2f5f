#include "images/OriginalsPrefetch.h"

#include "images/ImageHelper.h"
#include "platform/FolderItem.h"
#include "platform/LargeBuffers.h"

namespace {
thread_local OriginalsPrefetch* tCurrent = nullptr;  // innermost scope of the thread
}  // namespace

OriginalsPrefetch::OriginalsPrefetch() : mOuter(tCurrent) { tCurrent = this; }

OriginalsPrefetch::~OriginalsPrefetch() {
  tCurrent = mOuter;
  // Decodes still under way finish before their requests go.
  for (auto& request : mRequests)
    if (request.Decoded.valid()) request.Decoded.wait();
}

void OriginalsPrefetch::Start() {
  mStarted = true;
  LaunchAhead();
}

void OriginalsPrefetch::LaunchAhead() {
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < mNext; ++i)
    if (!mRequests[i].Taken) ++waiting;
  for (; mNext < mRequests.size() && waiting < kAhead; ++mNext, ++waiting) {
    Request& request = mRequests[mNext];
    request.Decoded = std::async(std::launch::async, [path = request.Path, f = request.Fraction] {
      plat::PicturePtr picture = ImageHelper::ImportPictureAtLeast(plat::FolderItem(path), f);
      // The decode's own steps were freed into this worker's pool.
      plat::LargeBuffers::GiveBackFreed();
      return picture;
    });
  }
}

bool OriginalsPrefetch::Listening(const std::string& path, double fraction) {
  if (!tCurrent || tCurrent->mStarted) return false;
  Request request;
  request.Path = path;
  request.Fraction = fraction;
  tCurrent->mRequests.push_back(std::move(request));
  return true;
}

plat::PicturePtr OriginalsPrefetch::Take(const std::string& path, double fraction, bool& found) {
  found = false;
  if (!tCurrent || !tCurrent->mStarted) return nullptr;
  OriginalsPrefetch& scope = *tCurrent;
  for (std::size_t i = 0; i < scope.mRequests.size(); ++i) {
    Request& request = scope.mRequests[i];
    if (request.Taken || request.Path != path || request.Fraction < fraction) continue;
    if (i >= scope.mNext) break;  // not launched yet: the caller decodes it now
    request.Taken = true;
    found = true;
    plat::PicturePtr picture = request.Decoded.get();
    // The frame drawn before this one has let its original go.
    plat::LargeBuffers::GiveBackFreed();
    scope.LaunchAhead();
    return picture;
  }
  return nullptr;
}
