// From the start of a fresh process to its first painted window, on the offscreen
// platform and without network: the application (its object and Open step, the
// databases' opening, the menus, the main window with its five module views and the
// navigation bar) beside an empty Qt window of the same size. Each iteration starts the
// probe program anew, so both pay the same process start, Qt start-up and platform
// window; the time is measured here from the spawn to the probe's "painted" line.
//
// Counters: main_ms is the probe's own time from the top of main to the first paint; the
// <phase>_ms counters split the application's part of it into its start-up phases (Qt and
// file types, the application object, the menus, the first half of the Open step, the
// window, the rest of the Open step, the first paint). The application's benchmarks also
// print the references measured beside them, an empty window's start (window_ref_ms) and
// one key derivation of the application database (key_ms), and the ratio of the
// application's start to the two together (vs_window_plus_key).
//
// The usual start finds the application database in place (a warm-up start makes it);
// the first start of a new user also creates it from the template.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kReferenceRuns = 7;

struct ProbeTimes {
  bool ok = false;
  double spawnToPaint = 0;               // measured by the parent
  double main = 0;                       // reported by the probe
  std::map<std::string, double> phases;  // reported by the probe, by phase
};

// A home for the probes: the data folder with its log, lock and databases.
fs::path makeHome(const std::string& name) {
  const fs::path home = fs::path(getenv("HOME")) / name;
  fs::remove_all(home);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  return home;
}

// Starts the probe in the mode and returns the fields of its first line; empty when it
// printed none.
QStringList runProbeLine(const char* mode, const fs::path& home, double* spawnToLine) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home.string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "runtime").string()));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::SeparateChannels);

  QElapsedTimer clock;
  clock.start();
  probe.start(QString::fromStdString(KORVO_STARTUP_PROBE), {mode});
  while (!probe.canReadLine() && probe.waitForReadyRead(10000)) {
  }
  if (!probe.canReadLine()) {
    probe.kill();
    probe.waitForFinished();
    return {};
  }
  if (spawnToLine) *spawnToLine = clock.nsecsElapsed() / 1e6;
  const QStringList fields = QString::fromUtf8(probe.readLine()).trimmed().split(' ');
  probe.waitForFinished(10000);
  return fields;
}

ProbeTimes runProbe(const char* mode, const fs::path& home) {
  ProbeTimes times;
  const QStringList fields = runProbeLine(mode, home, &times.spawnToPaint);
  if (fields.size() < 2 || fields[0] != "painted") return times;
  times.main = fields[1].toDouble();
  for (qsizetype i = 2; i < fields.size(); ++i) {
    const QStringList pair = fields[i].split('=');
    if (pair.size() == 2) times.phases[pair[0].toStdString()] = pair[1].toDouble();
  }
  times.ok = true;
  return times;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The references of the ratio: an empty window's start, spawn to paint, and one key
// derivation of the application database in the home (made by a start before).
bool measureReferences(const fs::path& home, double& window, double& key) {
  std::vector<double> windows, keys;
  const fs::path windowHome = makeHome("probe-reference-window");
  for (int i = 0; i < kReferenceRuns; ++i) {
    const ProbeTimes t = runProbe("window", windowHome);
    const QStringList k = runProbeLine("key", home, nullptr);
    if (!t.ok || k.size() != 2 || k[0] != "key") return false;
    windows.push_back(t.spawnToPaint);
    keys.push_back(k[1].toDouble());
  }
  window = median(windows);
  key = median(keys);
  return true;
}

void measure(benchmark::State& state, const char* mode, bool freshHomeEachTime) {
  fs::path home = makeHome(std::string("probe-") + mode);
  // The warm-up start makes the application database, which the key reference opens.
  if (!runProbe(mode, home).ok) {
    state.SkipWithError("the warm-up start did not paint");
    return;
  }
  const bool application = std::string(mode) == "app";
  double windowReference = 0, keyReference = 0;
  if (application && !measureReferences(home, windowReference, keyReference)) {
    state.SkipWithError("the references did not run");
    return;
  }
  double main = 0, total = 0;
  std::map<std::string, double> phases;
  for (auto _ : state) {
    if (freshHomeEachTime) home = makeHome(std::string("probe-first-") + mode);
    const ProbeTimes t = runProbe(mode, home);
    if (!t.ok) {
      state.SkipWithError("the probe did not paint");
      break;
    }
    state.SetIterationTime(t.spawnToPaint / 1e3);
    total += t.spawnToPaint;
    main += t.main;
    for (const auto& [phase, ms] : t.phases) phases[phase] += ms;
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["main_ms"] = main / n;
  for (const auto& [phase, ms] : phases) state.counters[phase + "_ms"] = ms / n;
  if (application) {
    state.counters["window_ref_ms"] = windowReference;
    state.counters["key_ms"] = keyReference;
    state.counters["vs_window_plus_key"] = total / n / (windowReference + keyReference);
  }
}

}  // namespace

// The reference: an empty Qt window's first paint in a fresh process.
static void BM_EmptyQtWindowStartToFirstPaint(benchmark::State& state) {
  measure(state, "window", false);
}
BENCHMARK(BM_EmptyQtWindowStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The usual start: the application database exists.
static void BM_ApplicationStartToFirstPaint(benchmark::State& state) {
  measure(state, "app", false);
}
BENCHMARK(BM_ApplicationStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new user's first start: the application database is made from the template.
static void BM_ApplicationFirstStartToFirstPaint(benchmark::State& state) {
  measure(state, "app", true);
}
BENCHMARK(BM_ApplicationFirstStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
