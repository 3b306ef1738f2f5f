// Reproduces the album setup's "Previous Sizes" list as the application shows it after a
// start: 100 project files of 5 albums each are written to the benchmark's projects
// folder, the project map is read back from those files as at start-up, and the list is
// collected from its previews. The reference is parsing the same 500 stored size texts:
// the list should cost little more than the parsing, since it opens no database and makes
// no catalogue query per row. Rebuilding all 100 map entries from their files is measured
// too, for scale. The list must hold every stored size, or the run fails.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "album/Album.h"
#include "album/PreviousAlbumSizes.h"
#include "common/BenchProjectStore.h"
#include "database/DatabaseManager.h"
#include "platform/Timer.h"
#include "projects/PrintSizeJson.h"
#include "projects/ProjectManager.h"

namespace {

constexpr int kProjects = 100;
constexpr int kAlbums = 5;

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::vector<std::string> texts;  // the stored size texts of every album
  std::vector<ProjectPtr> projects;
};

PrintSizePtr SizeNumber(int n) {
  auto size = PrintSize::Create();
  size->Name = "Custom " + std::to_string(10 + n % 7) + " x " + std::to_string(5 + n % 3);
  size->CompanyId = std::make_shared<Guid>(Guid::EmptyGuid());
  size->Width = 10 + n % 7;
  size->Height = 5 + n % 3;
  size->Units = n % 2 ? "Inches" : "Millimeters";
  return size;
}

// 100 projects of 5 albums with stored sizes in the benchmark's temporary home; the project
// map is then read from the folder, as at start-up.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    benchsupport::OpenProjectStore();
    Album::Register();
    plat::TimerService::SetInstance(made.clock);
    auto manager = ProjectManager::Instance();
    int n = 0;
    for (int p = 0; p < kProjects; ++p) {
      manager->AddProject("Project " + std::to_string(p));
      for (int a = 0; a < kAlbums; ++a, ++n) {
        manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
        const PrintSizePtr size = SizeNumber(n);
        manager->CurrentAlbum()->SetPrintSize(size);
        manager->CurrentAlbum()->Save(false);
        made.texts.push_back(PrintSizeJson::ToText(*size));
      }
    }
    manager->UnloadProject();
    ProjectManager::ResetInstance();
    for (const auto& [id, preview] : ProjectManager::Instance()->ProjectMap())
      made.projects.push_back(std::dynamic_pointer_cast<Project>(preview->Project));
    return made;
  }();
  return s;
}

void BM_ParseStoredSizeTexts(benchmark::State& state) {
  const Setup& s = setup();
  for (auto _ : state) {
    size_t parsed = 0;
    for (const std::string& text : s.texts) parsed += PrintSizeJson::FromText(text) != nullptr;
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["rows"] = static_cast<double>(s.texts.size());
}

void BM_PreviousSizes(benchmark::State& state) {
  setup();
  const auto& map = ProjectManager::Instance()->ProjectMap();
  size_t rows = PreviousAlbumSizes::Collect(map).size();
  // A list that finds none of the stored sizes measures nothing.
  if (rows != setup().texts.size()) {
    state.SkipWithError(("the list holds " + std::to_string(rows) + " of " +
                         std::to_string(setup().texts.size()) + " stored sizes")
                            .c_str());
    return;
  }
  for (auto _ : state) {
    auto entries = PreviousAlbumSizes::Collect(map);
    rows = entries.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_ProjectMapEntries(benchmark::State& state) {
  const Setup& s = setup();
  auto manager = ProjectManager::Instance();
  for (auto _ : state)
    for (const ProjectPtr& project : s.projects) manager->UpdateProjectMap(project);
  state.counters["projects"] = static_cast<double>(s.projects.size());
}

}  // namespace

BENCHMARK(BM_ParseStoredSizeTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviousSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectMapEntries)->Unit(benchmark::kMillisecond)->Iterations(3);
