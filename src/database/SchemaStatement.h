#pragma once
// Runs one fixed SQL text of a schema step (one statement or several separated by ";")
// and reports it the way every step does: the success line on success, else the failure
// line and an FException, each followed by the database's message.

#include <initializer_list>
#include <string>
#include <string_view>

class SqlConnection;

class SchemaStatement {
 public:
  // successLine empty: nothing is logged on success.
  static void Run(SqlConnection& db, std::string_view sql, std::string_view successLine,
                  std::string_view failureLine, std::string_view exceptionText);
  // The lines of a script joined with line breaks, the last one without.
  static std::string Script(std::initializer_list<std::string_view> lines);
};
