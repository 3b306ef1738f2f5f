// The read-ahead of originals on real files: equal requests share one decode and every use
// of it is served; a picture the drawing decoded itself takes no slot and is not decoded
// again; a drawing that fails or is never drawn leaves nothing queued for those after it;
// the listening holds only while a drawing is learned.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "images/OriginalsPrefetch.h"

namespace {

std::string Photo(const std::string& name) {
  return std::filesystem::canonical(std::filesystem::path(KORVO_TESTDATA_DIR) / "photos" / name)
      .string();
}

struct Taken {
  plat::PicturePtr Picture;
  bool Found = false;
};

Taken TakeOf(const std::string& path, double fraction) {
  Taken taken;
  taken.Picture = OriginalsPrefetch::Take(path, fraction, taken.Found);
  return taken;
}

TEST(OriginalsPrefetchTest, EqualRequestsShareOneDecodeAndEveryUseIsServed) {
  const std::string a = Photo("landscape_1.jpg"), b = Photo("portrait_1.jpg");
  OriginalsPrefetch prefetch;
  // One photograph in two frames at one size, once more at another size, and another one.
  prefetch.Learn([&] {
    EXPECT_TRUE(OriginalsPrefetch::IsListening());
    for (const auto& [path, fraction] :
         std::vector<std::pair<std::string, double>>{{a, 0.5}, {b, 0.5}, {a, 0.5}, {a, 1}})
      EXPECT_TRUE(OriginalsPrefetch::Listening(path, fraction));
  });
  std::vector<Taken> taken;
  prefetch.Draw([&] {
    EXPECT_FALSE(OriginalsPrefetch::IsListening());
    EXPECT_FALSE(OriginalsPrefetch::Listening(a, 0.5));
    for (const auto& [path, fraction] : std::vector<std::pair<std::string, double>>{
             {a, 0.5}, {b, 0.5}, {a, 0.5}, {a, 1}, {a, 0.5}})
      taken.push_back(TakeOf(path, fraction));
    return nullptr;
  });
  ASSERT_EQ(taken.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(taken[i].Found) << i;
    EXPECT_TRUE(taken[i].Picture) << i;
  }
  EXPECT_EQ(taken[0].Picture, taken[2].Picture);  // one decode for both frames
  EXPECT_NE(taken[0].Picture, taken[3].Picture);  // another size, another decode
  EXPECT_GT(taken[3].Picture->Width(), taken[0].Picture->Width());
  EXPECT_FALSE(taken[4].Found);  // a use nobody asked for while learning
}

TEST(OriginalsPrefetchTest, APictureTheDrawingDecodedItselfIsNeverDecodedAgain) {
  std::vector<std::string> files;
  for (int i = 1; i <= static_cast<int>(OriginalsPrefetch::kAhead) + 2; ++i)
    files.push_back(Photo("landscape_" + std::to_string(i) + ".jpg"));
  OriginalsPrefetch prefetch;
  prefetch.Learn([&] {
    for (const auto& file : files) OriginalsPrefetch::Listening(file, 1);
  });
  prefetch.Draw([&] {
    // The last one is beyond the decodes under way: the drawing decodes it itself.
    EXPECT_FALSE(TakeOf(files.back(), 1).Found);
    for (std::size_t i = 0; i + 1 < files.size(); ++i) EXPECT_TRUE(TakeOf(files[i], 1).Found) << i;
    // Its request went with that use: no decode of it was started meanwhile.
    EXPECT_FALSE(TakeOf(files.back(), 1).Found);
    return nullptr;
  });
}

std::vector<std::string> Landscapes(int count) {
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) files.push_back(Photo("landscape_" + std::to_string(i) + ".jpg"));
  return files;
}

TEST(OriginalsPrefetchTest, ADrawingThatFailsOrIsNeverDrawnLeavesTheSlotsToTheNextOne) {
  // The first drawing fills every slot; the next one's originals wait behind it.
  const auto files = Landscapes(static_cast<int>(OriginalsPrefetch::kAhead) + 2);
  const std::vector<std::string> first(files.begin(), files.begin() + OriginalsPrefetch::kAhead);
  const std::vector<std::string> next(files.begin() + OriginalsPrefetch::kAhead, files.end());
  enum class Ending { Throws, NeverDrawn };
  for (const Ending ending : {Ending::Throws, Ending::NeverDrawn}) {
    SCOPED_TRACE(static_cast<int>(ending));
    OriginalsPrefetch prefetch;
    prefetch.Learn([&] {
      for (const auto& file : first) OriginalsPrefetch::Listening(file, 0.5);
    }, 1);
    prefetch.Learn([&] {
      for (const auto& file : next) OriginalsPrefetch::Listening(file, 0.5);
    }, 2);
    if (ending == Ending::Throws) {
      EXPECT_THROW(prefetch.Draw([&]() -> plat::PicturePtr {
        EXPECT_TRUE(TakeOf(first.front(), 0.5).Found);
        throw std::runtime_error("the drawing failed");
      }, 1),
                   std::runtime_error);
    } else {
      prefetch.Release(1);
    }
    // Nothing of the first drawing is held; the next one's decodes took its slots.
    std::vector<OriginalsPrefetch::Wanted> left;
    for (const auto& file : next) left.push_back({file, 0.5, 1});
    EXPECT_EQ(prefetch.Queued(), left);
    prefetch.Draw([&] {
      for (const auto& file : next) EXPECT_TRUE(TakeOf(file, 0.5).Found) << file;
      return nullptr;
    }, 2);
    EXPECT_TRUE(prefetch.Queued().empty());
  }
}

// Items that fail before they are drawn, one after another as a batch's ticks go: decodes
// still running for released drawings keep their slots, so the decodes under way never
// pass the bound, and a later drawing still gets every original it was learned to need.
TEST(OriginalsPrefetchTest, DrawingsReleasedOneAfterAnotherNeverStartMoreThanTheBound) {
  const auto files = Landscapes(4);
  OriginalsPrefetch prefetch;
  std::size_t most = 0;
  const int released = 8;
  for (int drawing = 1; drawing <= released; ++drawing) {
    // A fraction of each drawing's own, so its requests share nothing with the others'.
    const double fraction = 0.1 * drawing;
    prefetch.Learn([&] {
      for (const auto& file : files) OriginalsPrefetch::Listening(file, fraction);
    }, drawing);
    most = std::max(most, prefetch.UnderWay());
    prefetch.Release(drawing);
    most = std::max(most, prefetch.UnderWay());
  }
  EXPECT_LE(most, OriginalsPrefetch::kAhead);
  const int last = released + 1;
  prefetch.Learn([&] {
    for (const auto& file : files) OriginalsPrefetch::Listening(file, 1);
  }, last);
  prefetch.Draw([&] {
    for (const auto& file : files) EXPECT_TRUE(TakeOf(file, 1).Found) << file;
    return nullptr;
  }, last);
  EXPECT_LE(prefetch.UnderWay(), OriginalsPrefetch::kAhead);
}

TEST(OriginalsPrefetchTest, ADrawingThatFailsWhileLearnedQueuesNothing) {
  const auto files = Landscapes(2);
  OriginalsPrefetch prefetch;
  EXPECT_THROW(prefetch.Learn([&] {
    OriginalsPrefetch::Listening(files[0], 1);
    throw std::runtime_error("the drawing failed");
  }, 1),
               std::runtime_error);
  prefetch.Learn([&] { OriginalsPrefetch::Listening(files[1], 1); }, 2);
  EXPECT_EQ(prefetch.Queued(), (std::vector<OriginalsPrefetch::Wanted>{{files[1], 1, 1}}));
}

TEST(OriginalsPrefetchTest, OutsideALearnedDrawingNothingIsNotedOrServed) {
  const std::string a = Photo("landscape_1.jpg");
  EXPECT_FALSE(OriginalsPrefetch::IsListening());
  EXPECT_FALSE(OriginalsPrefetch::Listening(a, 1));
  OriginalsPrefetch prefetch;
  prefetch.Learn([&] { OriginalsPrefetch::Listening(a, 1); });
  // Between the learning and the drawing (another window painting) nothing is taken.
  EXPECT_FALSE(OriginalsPrefetch::IsListening());
  EXPECT_FALSE(TakeOf(a, 1).Found);
  EXPECT_TRUE(prefetch.Draw([&] { return TakeOf(a, 1).Picture; }));
}

}  // namespace
