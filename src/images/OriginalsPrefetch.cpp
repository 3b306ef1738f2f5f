#include "images/OriginalsPrefetch.h"

#include <algorithm>
#include <chrono>

#include "images/ImageHelper.h"
#include "platform/FolderItem.h"
#include "platform/LargeBuffers.h"

namespace {
thread_local OriginalsPrefetch* tCurrent = nullptr;  // the prefetch of the thread's drawing

template <typename Future>
bool Ended(const Future& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

class OriginalsPrefetch::Active final {
 public:
  Active(OriginalsPrefetch& prefetch, Mode mode, Drawing drawing)
      : mPrefetch(prefetch), mOuter(tCurrent) {
    mPrefetch.mMode = mode;
    mPrefetch.mDrawing = drawing;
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
  for (auto& decode : mSetAside) decode.wait();
}

void OriginalsPrefetch::Learn(const std::function<void()>& draw, Drawing drawing) {
  try {
    Active active(*this, Mode::Learning, drawing);
    draw();
  } catch (...) {
    // A drawing that cannot be learned gets no read-ahead; it decodes what it draws itself.
    Release(drawing);
    throw;
  }
  LaunchAhead();
}

plat::PicturePtr OriginalsPrefetch::Draw(const std::function<plat::PicturePtr()>& draw,
                                         Drawing drawing) {
  // However the drawing ends, its decodes leave the slots to the drawings after it.
  class Releasing final {
   public:
    Releasing(OriginalsPrefetch& prefetch, Drawing drawing)
        : mPrefetch(prefetch), mDrawing(drawing) {}
    ~Releasing() {
      try {
        mPrefetch.Release(mDrawing);
      } catch (...) {
        // Only memory can run short here; the requests then go with the prefetch.
      }
    }
    Releasing(const Releasing&) = delete;
    Releasing& operator=(const Releasing&) = delete;

   private:
    OriginalsPrefetch& mPrefetch;
    Drawing mDrawing;
  } releasing(*this, drawing);
  Active active(*this, Mode::Drawing, drawing);
  return draw();
}

void OriginalsPrefetch::Release(Drawing drawing) {
  for (Request& request : mRequests) std::erase(request.Users, drawing);
  LaunchAhead();
}

std::vector<OriginalsPrefetch::Wanted> OriginalsPrefetch::Queued() const {
  std::vector<Wanted> queued;
  for (const Request& request : mRequests)
    if (!request.Done())
      queued.push_back({request.Path, request.Fraction, static_cast<int>(request.Users.size())});
  return queued;
}

void OriginalsPrefetch::DropDone() {
  std::erase_if(mSetAside, [](const auto& decode) { return Ended(decode); });
  for (Request& request : mRequests) {
    if (!request.Done() || !request.Decoded.valid()) continue;
    request.Dropped->store(true);
    if (!Ended(request.Decoded)) mSetAside.push_back(std::move(request.Decoded));
    request.Decoded = {};
  }
  std::erase_if(mRequests, [](const Request& request) { return request.Done(); });
}

void OriginalsPrefetch::LaunchAhead() {
  DropDone();
  // Decodes set aside still hold their memory until they end: they count toward the bound,
  // or drawings released one after another would start decodes without end.
  std::size_t waiting = mSetAside.size();
  for (Request& request : mRequests) {
    if (!request.Launched) {
      if (waiting >= kAhead) break;
      try {
        request.Decoded = Launch(request);
      } catch (...) {
        // No thread to be had: the drawing decodes what is not launched itself.
        return;
      }
      request.Launched = true;
    }
    ++waiting;
  }
}

std::shared_future<OriginalsPrefetch::Decode> OriginalsPrefetch::Launch(const Request& request) {
  return std::async(std::launch::async,
                    [path = request.Path, f = request.Fraction, abandoned = mAbandoned,
                     dropped = request.Dropped]() noexcept {
                      Decode decode;
                      if (abandoned->load() || dropped->load()) return decode;
                      try {
                        decode.Picture =
                            ImageHelper::ImportPictureAtLeast(plat::FolderItem(path), f);
                        // Nobody wants it any more: it is not held until the queue looks.
                        if (dropped->load()) decode.Picture.reset();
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
    request.Users.push_back(mDrawing);
    return;
  }
  Request request;
  request.Path = path;
  request.Fraction = fraction;
  request.Users.push_back(mDrawing);
  mRequests.push_back(std::move(request));
}

std::size_t OriginalsPrefetch::UnderWay() const {
  std::size_t count = 0;
  for (const auto& decode : mSetAside)
    if (!Ended(decode)) ++count;
  for (const Request& request : mRequests)
    if (request.Launched && request.Decoded.valid()) ++count;
  return count;
}

bool OriginalsPrefetch::WaitsBehindSetAside(const std::string& path, double fraction) const {
  if (mSetAside.empty()) return false;
  for (const Request& request : mRequests) {
    if (request.Path != path || request.Fraction < fraction) continue;
    if (std::find(request.Users.begin(), request.Users.end(), mDrawing) == request.Users.end())
      continue;
    return !request.Launched;
  }
  return false;
}

plat::PicturePtr OriginalsPrefetch::Serve(const std::string& path, double fraction, bool& found) {
  if (WaitsBehindSetAside(path, fraction)) {
    // Only decodes nobody wants any more keep it from starting: they end soon, no later
    // than a decode of its own here would, and waiting for them keeps the memory bound.
    for (const auto& decode : mSetAside) decode.wait();
    LaunchAhead();
  }
  for (Request& request : mRequests) {
    if (request.Path != path || request.Fraction < fraction) continue;
    const auto use = std::find(request.Users.begin(), request.Users.end(), mDrawing);
    if (use == request.Users.end()) continue;
    request.Users.erase(use);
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
  ++mMissed;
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
