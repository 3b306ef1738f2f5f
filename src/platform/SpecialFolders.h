#pragma once
// The user's special folders, as absolute paths (they may not exist yet).

#include <filesystem>

namespace plat::SpecialFolders {

std::filesystem::path ApplicationData();  // XDG data home (~/.local/share)
std::filesystem::path Documents();
std::filesystem::path Pictures();
// Where a dialog for photographs starts: Pictures when it exists, else the home folder.
std::filesystem::path PicturesOrHome();
std::filesystem::path Applications();
std::filesystem::path Temporary();

}  // namespace plat::SpecialFolders
