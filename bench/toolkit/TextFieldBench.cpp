// Painting the self-drawn text fields beside a plain text draw of the same string into the
// same picture. The fields measure their caret positions once per text, so a repaint of an
// unchanged text (the caret blink) should cost little more than drawing the string; the
// "changed" runs show the cost of a paint right after every edit.
//
// A label made with a name far longer than its row (a project name of megabytes, as the
// home shows one) cuts it with an ellipsis; set beside a plain draw of the part that shows,
// its ratio should stay flat as the name grows, since the cut measures only starts of it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIMultiLineTextField.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUITextField.h"

namespace {

std::string Words(size_t length) {
  static const std::string kWords =
      "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
  std::string text;
  while (text.size() < length) text += kWords;
  text.resize(length);
  return text;
}

// Average time of one plain draw of the text, the reference each field run is set beside.
template <typename Draw>
double PlainNanoseconds(Draw draw) {
  constexpr int kRounds = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) draw();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::nano>(elapsed).count() / kRounds;
}

template <typename Paint>
void ReportRatio(benchmark::State& state, double plainNs, Paint paint) {
  const double fieldNs = PlainNanoseconds(paint);
  state.counters["plain_us"] = plainNs / 1000.0;
  state.counters["ratio"] = fieldNs / plainNs;
}

// ---- single-line field

constexpr int kLineWidth = 400;
constexpr int kLineHeight = 30;

void BM_SingleLinePlainDraw(benchmark::State& state) {
  auto picture = plat::Picture::Create(kLineWidth, kLineHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  g.SetTextSize(10);
  const std::string text = Words(size_t(state.range(0)));
  for (auto _ : state) g.DrawString(text, 6, 20);
}

std::shared_ptr<FlatUITextField> SingleLineField(const std::string& text) {
  auto field = std::make_shared<FlatUITextField>();
  field->Reposition(0, 0, kLineWidth, kLineHeight);
  field->Text = text;
  return field;
}

void BM_SingleLinePaint(benchmark::State& state) {
  auto picture = plat::Picture::Create(kLineWidth, kLineHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const std::string text = Words(size_t(state.range(0)));
  auto field = SingleLineField(text);
  auto paint = [&] { field->Paint(g, {}, 1, 0, 0); };
  for (auto _ : state) paint();
  auto plainPicture = plat::Picture::Create(kLineWidth, kLineHeight);
  plat::Graphics plain = plat::Graphics::ForPicture(plainPicture);
  plain.SetTextSize(10);
  ReportRatio(state, PlainNanoseconds([&] { plain.DrawString(text, 6, 20); }), paint);
}

void BM_SingleLinePaintChanged(benchmark::State& state) {
  auto picture = plat::Picture::Create(kLineWidth, kLineHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const std::string a = Words(size_t(state.range(0)));
  const std::string b = "x" + a.substr(1);
  auto field = SingleLineField(a);
  bool flip = false;
  for (auto _ : state) {
    field->Text = (flip = !flip) ? b : a;
    field->Paint(g, {}, 1, 0, 0);
  }
}

// ---- multi-line field

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 200;

void BM_MultiLinePlainDraw(benchmark::State& state) {
  auto picture = plat::Picture::Create(kBoxWidth, kBoxHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const std::string text = Words(size_t(state.range(0)));
  for (auto _ : state) g.DrawString(text, 5, 14, kBoxWidth - 20);
}

// A field inside a parent, so that it has opened (scroll bar and timers) like on screen.
struct MultiLineSetup {
  FlatUIObjectPtr parent = std::make_shared<FlatUIObject>();
  std::shared_ptr<FlatUIMultiLineTextField> field = std::make_shared<FlatUIMultiLineTextField>();
  explicit MultiLineSetup(const std::string& text) {
    parent->Reposition(0, 0, kBoxWidth, kBoxHeight);
    field->Reposition(0, 0, kBoxWidth, kBoxHeight);
    parent->AddChild(field);
    field->SetText(text);
  }
};

void BM_MultiLinePaint(benchmark::State& state) {
  auto picture = plat::Picture::Create(kBoxWidth, kBoxHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const std::string text = Words(size_t(state.range(0)));
  MultiLineSetup setup(text);
  auto paint = [&] { setup.field->Paint(g, {}, 1, 0, 0); };
  for (auto _ : state) paint();
  auto plainPicture = plat::Picture::Create(kBoxWidth, kBoxHeight);
  plat::Graphics plain = plat::Graphics::ForPicture(plainPicture);
  ReportRatio(state, PlainNanoseconds([&] { plain.DrawString(text, 5, 14, kBoxWidth - 20); }),
              paint);
}

void BM_MultiLinePaintChanged(benchmark::State& state) {
  auto picture = plat::Picture::Create(kBoxWidth, kBoxHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const std::string a = Words(size_t(state.range(0)));
  MultiLineSetup setup(a);
  bool flip = false;
  for (auto _ : state) {
    // Replacing the first character through the selection pushes no undo snapshot, so the
    // run measures the re-layout and not a growing undo stack.
    setup.field->SetSelStart(0);
    setup.field->SetSelLength(1);
    setup.field->SetSelText((flip = !flip) ? "x" : a.substr(0, 1));
    setup.field->Paint(g, {}, 1, 0, 0);
  }
}

// ---- a label cutting a long name

void BM_LongNameInALabel(benchmark::State& state) {
  constexpr int kRowWidth = 220;
  constexpr double kNameSize = 18;
  const std::string name = Words(size_t(state.range(0)));
  auto picture = plat::Picture::Create(kRowWidth, kLineHeight);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  auto show = [&] {
    auto label = std::make_shared<FlatUILabel>(name, kNameSize, "");
    label->Reposition(0, 0, kRowWidth, kLineHeight);
    label->Paint(g, {}, 1, 0, 0);
  };
  for (auto _ : state) show();
  auto plainPicture = plat::Picture::Create(kRowWidth, kLineHeight);
  plat::Graphics plain = plat::Graphics::ForPicture(plainPicture);
  plain.SetTextSize(kNameSize);
  const std::string shown = name.substr(0, 24) + "\u2026";
  ReportRatio(state, PlainNanoseconds([&] { plain.DrawString(shown, 0, 20); }), show);
}

}  // namespace

BENCHMARK(BM_SingleLinePlainDraw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleLinePaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleLinePaintChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiLinePlainDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiLinePaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiLinePaintChanged)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongNameInALabel)->Arg(1000)->Arg(50000)->Arg(1000000)->Unit(benchmark::kMillisecond);
