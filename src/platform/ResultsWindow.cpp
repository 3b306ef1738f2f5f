/*
 * Decides where a new results window comes from: the factory held in one function-local slot, or a
 * new Qt window while that slot is empty.
 */
#include "platform/ResultsWindow.h"

#include "platform/qt/QtResultsWindow.h"

namespace plat {

namespace {

ResultsWindow::Factory& installedFactory() {
  static ResultsWindow::Factory factory;  // main thread only
  return factory;
}

}  // namespace

std::unique_ptr<ResultsWindow> ResultsWindow::Create() {
  if (const auto& factory = installedFactory()) return factory();
  return std::make_unique<QtResultsWindow>();
}

void ResultsWindow::SetFactory(Factory factory) { installedFactory() = std::move(factory); }

}  // namespace plat
