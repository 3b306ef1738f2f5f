#pragma once
// Builds the right object for a stored row of a child collection, knowing only the
// collection's declared member type, the table the row came from and the row.
//
// Member types that stand for several classes register how a row picks its class:
//   Factory::RegisterChooser("ICanvasItem",
//       Factory::ByTable({{"Dropzones", "DropZone"}, {"CanvasText", "CanvasText"}}));
//   Factory::RegisterChooser("AlbumPage", Factory::ByColumn("PageType",
//       {{"AlbumDouble", "AlbumPage"}, {"AlbumSingle", "AlbumSinglePage"}, {"AlbumCover",
//       "AlbumCover"}}, "AlbumPage", "Album PageType"));
// An interface without a chooser builds nothing; any other class is built through its
// parameterless constructor. Names compare without regard to case. Register at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/PersistentObject.h"
#include "persistence/RecordSet.h"

class ClassInfo;
class TypeInfo;

class Factory {
 public:
  // The class for a row, or null when the row stands for no known class.
  using RowChooser = std::function<const ClassInfo*(const RecordSet& row, std::string_view table)>;

  // A new object for the current row (not moved), or null (logged) when none can be built.
  static PersistentObjectPtr Construct(const TypeInfo& type, const RecordSet& row,
                                       std::string_view table);
  // The class whose parameterless constructor builds the type, or null when it has none.
  static const ClassInfo* GetConstructor(const TypeInfo& type);

  static void RegisterChooser(const std::string& typeName, RowChooser chooser);
  // The class by the table name; other tables give null.
  static RowChooser ByTable(std::vector<std::pair<std::string, std::string>> tableToClass);
  // The class by the text of a column; any other text (empty included) logs
  // "Unknown <label> = '<text>', defaulting to generic <defaultClass>" and gives defaultClass.
  static RowChooser ByColumn(std::string column,
                             std::vector<std::pair<std::string, std::string>> valueToClass,
                             std::string defaultClass, std::string label);
};
