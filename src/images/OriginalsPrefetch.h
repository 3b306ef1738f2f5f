#pragma once
// Decodes the originals of export drawings on worker threads, a few ahead of the drawing
// that needs them. A drawing is first learned: its frames tell every full-resolution
// picture they would ask for (they are handed none and compose nothing), then
// it is drawn for real, each picture being taken from the decodes already under way, in the
// order they were learned. Several drawings may be learned ahead of the one drawn (a batch
// learns the next items while it writes this one); each is known by the number its caller
// gives it. Equal requests (the same file at the same size, one photograph in two frames)
// share one decode. At most kAhead decoded originals wait at once, so memory stays bounded
// whatever the number of frames or items. What a drawing leaves untaken (it failed, or
// asked less than it was learned to) goes when that drawing ends, so it holds no slot for
// the drawings after it. The prefetch belongs to the thread that draws (the main thread);
// the decoding threads only call ImageHelper, and what they throw ends as a decode the
// drawing does itself.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"

class OriginalsPrefetch final {
 public:
  static constexpr std::size_t kAhead = 4;  // decodes under way or waiting at once
  using Drawing = std::int64_t;             // the caller's number for one drawing

  // A picture that learned drawings still wait for.
  struct Wanted {
    std::string Path;
    double Fraction = 1;
    int Uses = 0;  // frames still to take it
    bool operator==(const Wanted&) const = default;
  };

  OriginalsPrefetch() = default;
  // Decodes not begun are abandoned; those under way finish before the prefetch goes.
  ~OriginalsPrefetch();
  OriginalsPrefetch(const OriginalsPrefetch&) = delete;
  OriginalsPrefetch& operator=(const OriginalsPrefetch&) = delete;

  // Runs the drawing while listening; its requests join the end of the queue and the first
  // ones begin to decode. A drawing that throws leaves nothing queued.
  void Learn(const std::function<void()>& draw, Drawing drawing = 0);
  // Runs the drawing for real, its originals taken from what it was learned to need; what
  // it leaves untaken is released however it ends.
  plat::PicturePtr Draw(const std::function<plat::PicturePtr()>& draw, Drawing drawing = 0);
  // Lets go of what the drawing was learned to need: decodes not begun are never begun,
  // a picture decoded for it alone is freed. For a drawing that will not be drawn.
  void Release(Drawing drawing);
  // What the learned drawings still wait for, in the order learned.
  std::vector<Wanted> Queued() const;
  // Pictures the drawings asked for that they were not learned to need: each one decoded on
  // the drawing's own thread.
  std::size_t Missed() const { return mMissed; }
  // Decodes started and not yet taken or ended, wanted or set aside: never past kAhead.
  std::size_t UnderWay() const;

  // ---- what Image::Picture and the frames ask of the prefetch drawing on their thread
  // While learning: notes the request and answers true (the caller draws nothing of it).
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
    std::vector<Drawing> Users;  // one entry per use not yet served, by drawing
    bool Launched = false;
    std::shared_future<Decode> Decoded;  // valid once launched
    Decode Kept;                         // taken once and kept for the uses still to come
    // Set once nobody wants the decode: the worker skips it or frees what it made.
    std::shared_ptr<std::atomic<bool>> Dropped = std::make_shared<std::atomic<bool>>(false);
    bool Done() const { return Users.empty(); }
  };
  enum class Mode { Idle, Learning, Drawing };
  class Active;  // makes a prefetch the one its thread's drawings ask

  void LaunchAhead();
  // The decode of the file at that fraction on a thread of its own; throws when no thread
  // can be had.
  std::shared_future<Decode> Launch(const Request& request);
  // Removes the requests no use is left of; a decode still under way is set aside until it
  // ends, since a future of a thread of its own waits for it when destroyed.
  void DropDone();
  // Whether the drawing's next use of that picture is not started only because decodes
  // set aside fill the slots.
  bool WaitsBehindSetAside(const std::string& path, double fraction) const;
  void Note(const std::string& path, double fraction);
  plat::PicturePtr Serve(const std::string& path, double fraction, bool& found);

  std::deque<Request> mRequests;  // in the order learned; launched ones first
  std::vector<std::shared_future<Decode>> mSetAside;  // unwanted decodes still running
  Mode mMode = Mode::Idle;
  Drawing mDrawing = 0;  // the drawing being learned or drawn
  std::size_t mMissed = 0;
  // Seen by the workers: once set, a decode not yet begun is skipped.
  std::shared_ptr<std::atomic<bool>> mAbandoned = std::make_shared<std::atomic<bool>>(false);
};
