// Painting and mouse routing through widget trees, each beside the plain work it stands
// for: a QPainter fill of the same rectangles, and a flat hit test of the same boxes.
// The counter "x_plain" is the tree's time over the plain reference's time.

#include <benchmark/benchmark.h>

#include <QPainter>
#include <chrono>
#include <map>
#include <vector>

#include "platform/FakeHostSurface.h"
#include "platform/Graphics.h"
#include "toolkit/FlatUIRoot.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPerPanel = 100;  // widgets per constrained panel
constexpr int kCell = 24;       // widget pitch; each widget is 20 x 12
constexpr int kSmallDirty = 20;

// A host with a tree of n widgets: the root holds panels, each panel kPerPanel leaves.
struct TreeFixture {
  // The surface must stay declared before the host: the host is created on it, and members are
  // destroyed in reverse order, so the host goes first.
  plat::FakeHostSurface surface{kWidth, kHeight};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::vector<plat::Rect> boxes;  // every leaf, host coordinates

  explicit TreeFixture(int n) {
    host->FlatUI->BackColor = plat::Color(0x00202020);
    // Whole panels only: 1000 leaves give 10 panels and 5000 give 50, while a count below 100
    // still gets one panel.
    const int panels = std::max(1, n / kPerPanel);
    const int columns = kWidth / kCell;
    int placed = 0;
    for (int p = 0; p < panels; ++p) {
      auto panel = std::make_shared<FlatUIObject>();
      panel->ConstrainChildren = true;
      host->AddChild(panel);
      const int count = std::min(kPerPanel, n - placed);
      // The bounds start inside out, so the first leaf sets all four and the later ones only widen
      // them.
      int left = kWidth, top = kHeight, right = 0, bottom = 0;
      std::vector<FlatUIObjectPtr> leaves;
      for (int i = 0; i < count; ++i, ++placed) {
        // Leaves fill rows of 80, with rows half a pitch apart: leaf 85 lands at x = 5 * 24 = 120,
        // y = 1 * 12 = 12. Even leaf 4999 is at y = 744, so no two boxes coincide at the sizes
        // registered below.
        const int x = (placed % columns) * kCell % kWidth;
        const int y = (placed / columns) * (kCell / 2) % kHeight;
        auto leaf = std::make_shared<FlatUIObject>();
        leaf->Reposition(x, y, 20, 12);
        // The offset stays below 64, so it changes only the blue byte, from 0x90 up to 0xCF.
        leaf->BackColor = plat::Color(0x00306090 + placed % 64);
        leaf->ToolTip = (placed % 3 == 0) ? "tip" : "";
        leaves.push_back(leaf);
        boxes.push_back(plat::Rect{x, y, 20, 12});
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 20);
        bottom = std::max(bottom, y + 12);
      }
      panel->Reposition(left, top, right - left, bottom - top);
      for (auto& leaf : leaves) {
        // From host to panel coordinates: leaf 100 at (480, 12) becomes (480, 0), because its
        // panel's bounds start at (0, 12).
        leaf->Reposition(leaf->Left() - left, leaf->Top() - top, 0, 0);
        panel->AddChild(leaf);
      }
    }
    surface.PaintPending();  // builds the back buffer
  }
};

// Seconds per call of work, measured over enough calls for a stable figure; cached.
template <typename Work>
double SecondsPerCall(const std::string& key, Work&& work) {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the cache lets the reference run once per key. The key must therefore name everything that
  // changes the work, here the tree size.
  static std::map<std::string, double> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  work();  // warm up
  int calls = 0;
  const auto start = Clock::now();
  auto now = start;
  // Both limits must be met: work of 100 ms runs 5 times, work of 1 ms about 300 times.
  while (calls < 5 || now - start < std::chrono::milliseconds(300)) {
    work();
    ++calls;
    now = Clock::now();
  }
  const double seconds = std::chrono::duration<double>(now - start).count() / calls;
  cache[key] = seconds;
  return seconds;
}

void PlainFill(QImage& image, const std::vector<plat::Rect>& rects, const QRect& clip) {
  QPainter p(&image);
  p.setClipRect(clip);
  p.fillRect(clip, QColor(0x20, 0x20, 0x20));
  for (const auto& r : rects)
    p.fillRect(QRect(r.Left, r.Top, r.Width, r.Height), QColor(0x30, 0x60, 0x90));
}

void Report(benchmark::State& state, double treeSeconds, double plainSeconds) {
  state.counters["x_plain"] = treeSeconds / plainSeconds;
  state.counters["plain_us"] = plainSeconds * 1e6;
}

void BM_FullRepaint(benchmark::State& state) {
  const int n = int(state.range(0));
  TreeFixture tree(n);
  auto buffer = plat::Picture::Create(kWidth, kHeight);
  const std::vector<plat::Rect> everything;
  double seconds = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    // Timed by hand beside the library's own clock, because the ratio needs the seconds per call
    // inside this function.
    const auto start = Clock::now();
    plat::Graphics g = plat::Graphics::ForPicture(buffer);
    tree.host->FlatUI->Paint(g, everything, 0, 0, 0);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++calls;
  }
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const double plain = SecondsPerCall("full" + std::to_string(n), [&] {
    PlainFill(image, tree.boxes, QRect(0, 0, kWidth, kHeight));
  });
  Report(state, seconds / calls, plain);
}

void BM_SmallDirtyRepaint(benchmark::State& state) {
  const int n = int(state.range(0));
  TreeFixture tree(n);
  const std::vector<plat::Rect> dirty{plat::Rect{500, 100, kSmallDirty, kSmallDirty}};
  QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  double seconds = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    QPainter painter(&screen);
    painter.setClipRect(QRect(500, 100, kSmallDirty, kSmallDirty));  // as the window system clips
    plat::Graphics g(painter, kWidth, kHeight);
    tree.host->SurfacePaint(g, dirty);
    // Ending the painter before the clock is read keeps any drawing still held back by it within
    // the measured time.
    painter.end();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++calls;
  }
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  // The reference fills only the boxes that touch the dirty square, such as leaf 661 at (504, 96).
  // Leaves from 1000 on start at y = 144, below the square, so the reference work is the same for
  // both tree sizes and a rising ratio shows the cost of the untouched widgets.
  std::vector<plat::Rect> inside;
  for (const auto& b : tree.boxes)
    if (!b.Intersected(dirty[0]).IsEmpty()) inside.push_back(b);
  const double plain = SecondsPerCall("small" + std::to_string(n), [&] {
    PlainFill(image, inside, QRect(500, 100, kSmallDirty, kSmallDirty));
  });
  Report(state, seconds / calls, plain);
  // Divided by all n widgets, not just the painted ones.
  state.counters["ns_per_widget"] = seconds / calls * 1e9 / n;
}

// Goes through the surface instead of calling the paint methods directly, and reports no plain
// reference, only the library's time.
void BM_HostPaintEndToEnd(benchmark::State& state) {
  TreeFixture tree(int(state.range(0)));
  for (auto _ : state) tree.surface.PaintAreas({plat::Rect{0, 0, kWidth, kHeight}});
}

void BM_MouseMoves(benchmark::State& state) {
  constexpr int kMoves = 10000;
  TreeFixture tree(int(state.range(0)));
  double seconds = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // The steps of 7 and 3 sweep the pointer across the host: move 300 is at (2100 % 1920, 900 %
    // 600) = (180, 300). With 1000 leaves the boxes end at y = 156, so many moves land on no leaf.
    for (int i = 0; i < kMoves; ++i) tree.host->SurfaceMouseMove((i * 7) % kWidth, (i * 3) % 600);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++rounds;
  }
  int hits = 0;
  const double plain = SecondsPerCall("moves" + std::to_string(state.range(0)), [&] {
    for (int i = 0; i < kMoves; ++i) {
      const int x = (i * 7) % kWidth, y = (i * 3) % 600;
      // Tests every box without stopping at a hit, so 1000 leaves cost ten million tests per
      // round.
      for (const auto& b : tree.boxes) hits += b.Contains(x, y);
    }
  });
  // Uses the count, so that the compiler can't drop the reference loop as dead code.
  benchmark::DoNotOptimize(hits);
  // Both times cover a full round of 10000 moves, not a single move.
  Report(state, seconds / rounds, plain);
}

BENCHMARK(BM_FullRepaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallDirtyRepaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPaintEndToEnd)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseMoves)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
