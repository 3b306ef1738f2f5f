#pragma once
// Registers the project store's stored classes (sub-projects and their settings entries,
// after the page model's classes they hold) with the run-time class descriptions. Runs
// once per process.

class ProjectClasses {
 public:
  static void Register();
};
