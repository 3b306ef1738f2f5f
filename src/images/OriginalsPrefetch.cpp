#include "images/OriginalsPrefetch.h"

#include "images/ImageHelper.h"
#include "platform/FolderItem.h"
#include "platform/LargeBuffers.h"

namespace {
thread_local OriginalsPrefetch* tCurrent = nullptr;  // the prefetch of the thread's drawing
}  // namespace

class OriginalsPrefetch::Active final {
 public:
  Active(OriginalsPrefetch& prefetch, Mode mode) : mPrefetch(prefetch), mOuter(tCurrent) {
    mPrefetch.mMode = mode;
    tCurrent = &mPrefetch;
  }
  ~Active() {
    mPrefetch.mMode = Mode::Idle;
    tCurrent = mOuter;
  }
  Active(const Active&) = delete;
  Active& operator=(const Active&) = delete;

 private:
  OriginalsPrefetch& mPrefetch;
  OriginalsPrefetch* mOuter;  // the prefetch this one hides
};

OriginalsPrefetch::~OriginalsPrefetch() {
  mAbandoned->store(true);
  for (auto& request : mRequests)
    if (request.Decoded.valid()) request.Decoded.wait();
}

void OriginalsPrefetch::Learn(const std::function<void()>& draw) {
  {
    Active active(*this, Mode::Learning);
    draw();
  }
  LaunchAhead();
}

plat::PicturePtr OriginalsPrefetch::Draw(const std::function<plat::PicturePtr()>& draw) {
  Active active(*this, Mode::Drawing);
  return draw();
}

void OriginalsPrefetch::DropDone() {
  while (!mRequests.empty() && mRequests.front().Done()) mRequests.pop_front();
}

void OriginalsPrefetch::LaunchAhead() {
  DropDone();
  std::size_t waiting = 0;
  for (Request& request : mRequests) {
    if (request.Done()) continue;
    if (!request.Launched) {
      if (waiting >= kAhead) break;
      try {
        request.Decoded = Launch(request.Path, request.Fraction);
      } catch (...) {
        // No thread to be had: the drawing decodes what is not launched itself.
        return;
      }
      request.Launched = true;
    }
    ++waiting;
  }
}

std::shared_future<OriginalsPrefetch::Decode> OriginalsPrefetch::Launch(const std::string& path,
                                                                        double fraction) {
  return std::async(std::launch::async,
                    [path, f = fraction, abandoned = mAbandoned]() noexcept {
                      Decode decode;
                      if (abandoned->load()) return decode;
                      try {
                        decode.Picture =
                            ImageHelper::ImportPictureAtLeast(plat::FolderItem(path), f);
                        // The decode's own steps were freed into this worker's pool.
                        plat::LargeBuffers::GiveBackFreed();
                      } catch (...) {
                        decode.Picture.reset();
                        decode.Failed = true;
                      }
                      return decode;
                    })
      .share();
}

void OriginalsPrefetch::Note(const std::string& path, double fraction) {
  for (Request& request : mRequests) {
    if (request.Done() || request.Path != path || request.Fraction != fraction) continue;
    ++request.Uses;
    return;
  }
  Request request;
  request.Path = path;
  request.Fraction = fraction;
  mRequests.push_back(std::move(request));
}

plat::PicturePtr OriginalsPrefetch::Serve(const std::string& path, double fraction, bool& found) {
  for (Request& request : mRequests) {
    if (request.Done() || request.Path != path || request.Fraction < fraction) continue;
    ++request.Taken;
    if (!request.Launched) {
      // The caller decodes this use itself; a request with no use left is never launched.
      LaunchAhead();
      return nullptr;
    }
    Decode decode =
        request.Kept.Picture || request.Kept.Failed ? request.Kept : request.Decoded.get();
    request.Kept = request.Done() ? Decode() : decode;
    if (request.Done()) request.Decoded = {};
    found = !decode.Failed;
    // The frame drawn before this one has let its original go.
    plat::LargeBuffers::GiveBackFreed();
    LaunchAhead();
    return decode.Picture;
  }
  return nullptr;
}

bool OriginalsPrefetch::Listening(const std::string& path, double fraction) {
  if (!tCurrent || tCurrent->mMode != Mode::Learning) return false;
  tCurrent->Note(path, fraction);
  return true;
}

bool OriginalsPrefetch::IsListening() { return tCurrent && tCurrent->mMode == Mode::Learning; }

plat::PicturePtr OriginalsPrefetch::Take(const std::string& path, double fraction, bool& found) {
  found = false;
  if (!tCurrent || tCurrent->mMode != Mode::Drawing) return nullptr;
  return tCurrent->Serve(path, fraction, found);
}
