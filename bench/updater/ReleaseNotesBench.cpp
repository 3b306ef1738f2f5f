// Release notes of many nested blocks on their way into the update window: reduced to text
// and set into the window's Qt notes view, beside setting a plain text of the same size into
// the same view (the least any notes page costs). "ratio" is the first over the second;
// the reduction is one pass, so the ratio stays near 1 however deep the nesting goes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "common/SideBySide.h"
#include "platform/qt/QtUpdateWindowView.h"
#include "updater/ReleaseNotes.h"

namespace {

// A notes page of depth nested blocks around a short paragraph, as a hostile feed serves it.
std::string nestedNotes(int depth) {
  std::string html = "<html><body>";
  for (int i = 0; i < depth; ++i) html += "<div><blockquote>";
  html += "<p>Faster <b>export</b> of albums and collages.</p>";
  for (int i = 0; i < depth; ++i) html += "</blockquote></div>";
  return html + "</body></html>";
}

// Plain lines of text, size bytes in all.
std::string plainNotes(size_t size) {
  const std::string line = "Faster export of albums and collages, and many small mends.\n";
  std::string text;
  while (text.size() + line.size() <= size) text += line;
  return text + std::string(size - text.size(), 'x');
}

void BM_NestedNotesBesidePlainText(benchmark::State& state) {
  const std::string html = nestedNotes(static_cast<int>(state.range(0)));
  const std::string plain = plainNotes(html.size());
  plat::QtUpdateWindowView view;
  TimeSideBySide(
      state,
      [&] {
        view.SetNotesText(ReleaseNotes::PlainText(html));
        QApplication::processEvents();
      },
      [&] {
        view.SetNotesText(plain);
        QApplication::processEvents();
      });
  state.counters["page_KB"] = static_cast<double>(html.size()) / 1024.0;
}

BENCHMARK(BM_NestedNotesBesidePlainText)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

}  // namespace
