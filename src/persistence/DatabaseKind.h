#pragma once
// Which of the two databases a query or write goes to: the open project's, or the
// application database. A stored object chooses by its ProjectDb flag.

enum class DatabaseKind { Project, Application };

constexpr DatabaseKind DatabaseKindOf(bool projectDb) {
  return projectDb ? DatabaseKind::Project : DatabaseKind::Application;
}
