#pragma once
// Rebuilds the Images table of a project file so that its picture columns come last,
// which makes loading a project faster, once the user agrees.
//
// The new table is always the current definition of Images; the old table's rows are
// copied by column name. Nothing read from the file (column types, names) enters the
// SQL, and a table holding a column the definition does not know is left alone rather
// than losing that column's values.

#include <filesystem>
#include <functional>
#include <string>

class ProjectDatabaseOptimizer {
 public:
  // The question put to the user before the rebuild.
  struct Question {
    std::string message;
    std::string explanation;
    std::string action;  // the button that agrees
    std::string cancel;  // the button that declines
  };
  // Shows the question modally; true when the user chose the action button.
  using Asker = std::function<bool(const Question&)>;

  // Raises an FException (after logging) when the rebuild fails; the table is then as it was.
  static void Optimize(const std::filesystem::path& file, const std::string& key, const Asker& ask);
};
