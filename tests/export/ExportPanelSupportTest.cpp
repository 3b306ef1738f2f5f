// What the export panels share: the message about missing source images (at most six
// paths, then a closing line that counts the rest) and the folder the folder dialog
// proposes when no stored folder is left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HomeScope.h"
#include "export/ExportPanelSupport.h"

namespace {

TEST(ExportPanelSupport, MissingImagesMessageListsSixPathsAndCountsTheRest) {
  const std::string head =
      "Cancelling Image Export.  Please update image paths using Manage Images -> ReSync from "
      "the Edit Menu\n\n";
  auto paths = [](int n) {
    std::vector<std::string> list;
    for (int i = 1; i <= n; ++i) list.push_back("/p/" + std::to_string(i) + ".jpg");
    return list;
  };
  auto lines = [](int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "  --/p/" + std::to_string(i) + ".jpg\n";
    return text;
  };
  EXPECT_EQ(ExportPanelSupport::MissingImagesText(paths(1)),
            head + "Could not find (1) original images:\n" + lines(1));
  EXPECT_EQ(ExportPanelSupport::MissingImagesText(paths(6)),
            head + "Could not find (6) original images:\n" + lines(6));
  EXPECT_EQ(ExportPanelSupport::MissingImagesText(paths(7)),
            head + "Could not find (7) original images:\n" + lines(6) + "  ...and (1) more.");
  EXPECT_EQ(ExportPanelSupport::MissingImagesText(paths(1), "Album"),
            "Cancelling Album Export.  Please update image paths using Manage Images -> ReSync "
            "from the Edit Menu\n\nCould not find (1) original images:\n" +
                lines(1));
}

// A folder dialog cannot choose a folder that does not exist: without Pictures the home
// folder is proposed.
TEST(ExportPanelSupport, TheDefaultFolderIsPicturesWhenItExistsAndHomeOtherwise) {
  for (const bool withPictures : {true, false}) {
    SCOPED_TRACE(withPictures ? "with Pictures" : "without Pictures");
    HomeScope home(withPictures);
    EXPECT_EQ(ExportPanelSupport::DefaultFolder(), withPictures ? home.Pictures() : home.Home());
  }
}

}  // namespace
