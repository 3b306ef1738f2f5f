#pragma once
// The sizes of the albums of every project in the project map, as each album stores them,
// for the "Previous Sizes" list: one entry per album row (kind 0 with a print size id) in
// the map's order and the rows' order, whose stored size text reads as a size.
//
// Reading never writes into an album row (no default size is made for a row), and an
// album whose size cannot be read, or lies outside the picture limits, is left out. The map's rows
// carry no settings of their own: their stored size texts come with the project's preview, read
// when the map entry was made, so the list opens no database and makes no catalogue query. A row
// that carries its settings is read from them. Main thread only.

#include <string>
#include <vector>

#include "database/PrintSize.h"
#include "projects/ProjectManager.h"

class PreviousAlbumSizes {
 public:
  struct Entry {
    std::string ProjectName;  // the preview's name
    std::string AlbumName;    // the album row's name
    PrintSizePtr Size;        // read afresh for this entry
  };

  static std::vector<Entry> Collect(const ProjectManager::ProjectMapType& map);
};
