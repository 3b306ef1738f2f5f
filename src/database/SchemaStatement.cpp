/*
 * Runs schema SQL and turns a failure into a log line and an exception.
 */
#include "database/SchemaStatement.h"

#include "database/DatabaseLog.h"
#include "persistence/SqlConnection.h"

void SchemaStatement::Run(SqlConnection& db, std::string_view sql, std::string_view successLine,
                          std::string_view failureLine, std::string_view exceptionText) {
  // Fail raises, so the success line is reached only after the whole script ran.
  if (!db.ExecuteScript(sql)) DatabaseLog::Fail(failureLine, exceptionText, db.ErrorMessage());
  if (!successLine.empty()) DatabaseLog::Info(successLine);
}

std::string SchemaStatement::Script(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    // Leading empty lines add no break: "", "A", "B" gives "A\nB".
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}
