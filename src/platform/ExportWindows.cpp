/*
 * Creates the export views, each from the installed factory's member when that is set and
 * otherwise as the Qt view.
 */
#include "platform/ExportWindows.h"

#include "platform/qt/QtExportOptions.h"
#include "platform/qt/QtExportProgress.h"

namespace plat {

namespace {

ExportWindows::Factory& installedFactory() {
  static ExportWindows::Factory factory;  // main thread only
  return factory;
}

}  // namespace

std::unique_ptr<ExportWindows::Progress> ExportWindows::CreateProgress() {
  // Each member is tested on its own, so a factory with only progress set still gets the Qt
  // options window.
  if (const auto& make = installedFactory().progress) return make();
  return std::make_unique<QtExportProgress>();
}

std::unique_ptr<ExportWindows::Options> ExportWindows::CreateOptions() {
  if (const auto& make = installedFactory().options) return make();
  return std::make_unique<QtExportOptions>();
}

void ExportWindows::SetFactory(Factory factory) { installedFactory() = std::move(factory); }

}  // namespace plat
