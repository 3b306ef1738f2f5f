#pragma once
// Decodes the originals of export drawings on worker threads, a few ahead of the drawing
// that needs them. A drawing is first learned: drawn while the prefetch only listens (every
// full-resolution picture asked for is noted, the thumbnail stands in for it and the frames
// compose nothing), then drawn for real, each picture being taken from the decodes already
// under way, in the order they were learned. Several drawings may be learned ahead of the
// one drawn (a batch learns the next items while it writes this one). Equal requests (the
// same file at the same size, one photograph in two frames) share one decode. At most kAhead
// decoded originals wait at once, so memory stays bounded whatever the number of frames or
// items. The prefetch belongs to the thread that draws (the main thread); the decoding
// threads only call ImageHelper, and what they throw ends as a decode the drawing does itself.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/Picture.h"

class OriginalsPrefetch final {
 public:
  static constexpr std::size_t kAhead = 4;  // decodes under way or waiting at once

  OriginalsPrefetch() = default;
  // Decodes not begun are abandoned; those under way finish before the prefetch goes.
  ~OriginalsPrefetch();
  OriginalsPrefetch(const OriginalsPrefetch&) = delete;
  OriginalsPrefetch& operator=(const OriginalsPrefetch&) = delete;

  // Runs the drawing while listening; its requests join the end of the queue and the first
  // ones begin to decode.
  void Learn(const std::function<void()>& draw);
  // Runs the drawing for real, its originals taken from the queue.
  plat::PicturePtr Draw(const std::function<plat::PicturePtr()>& draw);

  // ---- what Image::Picture and the frames ask of the prefetch drawing on their thread
  // While learning: notes the request and answers true (the caller draws a stand-in).
  static bool Listening(const std::string& path, double fraction);
  // True while a drawing is being learned: what it composes is thrown away.
  static bool IsListening();
  // While drawing: the decoded original for the next matching request, or none when the
  // prefetch does not have it (the caller decodes it itself). found tells which.
  static plat::PicturePtr Take(const std::string& path, double fraction, bool& found);

 private:
  struct Decode {
    plat::PicturePtr Picture;
    bool Failed = false;  // the worker could not decode: the caller tries itself
  };
  struct Request {
    std::string Path;
    double Fraction = 1;
    int Uses = 1;   // frames that asked for it
    int Taken = 0;  // uses served, by a decode or by the caller
    bool Launched = false;
    std::shared_future<Decode> Decoded;  // valid once launched
    Decode Kept;                         // taken once and kept for the uses still to come
    bool Done() const { return Taken >= Uses; }
  };
  enum class Mode { Idle, Learning, Drawing };
  class Active;  // makes a prefetch the one its thread's drawings ask

  void LaunchAhead();
  // The decode of the file at that fraction on a thread of its own; throws when no thread
  // can be had.
  std::shared_future<Decode> Launch(const std::string& path, double fraction);
  void DropDone();
  void Note(const std::string& path, double fraction);
  plat::PicturePtr Serve(const std::string& path, double fraction, bool& found);

  std::deque<Request> mRequests;  // in the order learned; launched ones first
  Mode mMode = Mode::Idle;
  // Seen by the workers: once set, a decode not yet begun is skipped.
  std::shared_ptr<std::atomic<bool>> mAbandoned = std::make_shared<std::atomic<bool>>(false);
};
