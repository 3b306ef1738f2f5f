#pragma once
// What the next start tells of an import that the end of a run cut short (the application
// quitting, crashing or killed while the import window was open): the project and how many
// of the queued photographs were stored. The import window keeps the record in the
// settings from the run's start and refreshes it as it stores, and the start tells it
// once, once the window is there, as the other notices of the start are; a record that is
// missing or cannot be read is not spoken of.

#include <string>

class UnfinishedImportNotice {
 public:
  // Kept until the next start tells it; replaces any record kept before.
  static void Keep(const std::string& project, int stored, int queued);
  // Forgets a kept record (an import that completed); writes nothing when none is kept.
  static void Forget();
  // Shows the kept record once, in a message box, and forgets it.
  static void Tell();
  // The project's name is cut to its start when it is very long.
  static std::string Text(const std::string& project, int stored, int queued);
  // "3 of 5 photographs were", "1 of 5 photographs was": what the import's own texts say.
  static std::string StoredOf(int stored, int queued);
};
