#pragma once
// Decodes the originals of one export page on worker threads, a few ahead of the drawing
// that needs them. The page is drawn twice: first while the prefetch only listens (every
// full-resolution picture asked for is noted, and the thumbnail stands in for it), then,
// once Start has been called, for real, each picture being taken from the decodes already
// under way, in the order of the first drawing. At most kAhead decoded originals wait at
// once, so memory stays bounded whatever the number of frames. A scope belongs to the thread
// that drew the page (the main thread); the decoding threads only call ImageHelper.

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "platform/Picture.h"

class OriginalsPrefetch final {
 public:
  static constexpr std::size_t kAhead = 4;  // decodes under way or waiting at once

  OriginalsPrefetch();
  ~OriginalsPrefetch();
  OriginalsPrefetch(const OriginalsPrefetch&) = delete;
  OriginalsPrefetch& operator=(const OriginalsPrefetch&) = delete;

  // Ends the listening: the decodes of the first requests begin.
  void Start();

  // ---- what Image::Picture asks of the innermost scope of its thread
  // While listening: notes the request and answers true (the caller draws a stand-in).
  static bool Listening(const std::string& path, double fraction);
  // Once started: the decoded original for the next matching request, or none when the
  // scope does not know it (the caller decodes it itself). found tells which.
  static plat::PicturePtr Take(const std::string& path, double fraction, bool& found);

 private:
  struct Request {
    std::string Path;
    double Fraction = 1;
    std::future<plat::PicturePtr> Decoded;  // valid once launched
    bool Taken = false;
  };
  void LaunchAhead();

  std::vector<Request> mRequests;  // in the order of the first drawing
  std::size_t mNext = 0;           // the first request not yet launched
  bool mStarted = false;
  OriginalsPrefetch* mOuter = nullptr;  // the scope this one hides
};
