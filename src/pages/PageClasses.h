#pragma once
// Registers the page model's stored classes (pages, drop zones, frames, texts, looks and
// look texts) with the run-time class descriptions. Runs once per process.

class PageClasses {
 public:
  static void Register();
};
