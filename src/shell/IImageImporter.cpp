/*
 * Keeps the import runner in a function-local static, built on first use, so SetRunner works even
 * when called during another file's static initialisation.
 */
#include "shell/IImageImporter.h"

namespace {

IImageImporter::Runner& installedRunner() {
  static IImageImporter::Runner runner;  // main thread only
  return runner;
}

}  // namespace

void IImageImporter::Run(const std::vector<std::filesystem::path>& items,
                         GlobalDefs::EnumImportBehaviorType behaviour, ImportMatching matching) {
  if (const auto& runner = installedRunner()) runner(items, behaviour, matching);
}

void IImageImporter::SetRunner(Runner runner) { installedRunner() = std::move(runner); }
