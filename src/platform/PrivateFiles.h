#pragma once
// Folders and files that only their owner may read: the application data (log, lock,
// databases, settings) tells what a user works on, and other local users have no business
// reading it. A folder becomes 0700 and a file 0600 whatever the process's umask; a link is
// never followed, so nothing outside is changed through one. Failures are reported, never
// thrown: the caller goes on with what it has.

#include <filesystem>

namespace plat::PrivateFiles {

// Makes the folder and any missing folder above it, then sets the folder itself to 0700
// (an existing one is tightened too); false when it is not a folder afterwards.
bool MakeFolder(const std::filesystem::path& folder);
// Makes the folder and any missing folder above it when it is not a folder yet, and then
// sets the folder made to 0700; a folder that exists already keeps its mode (the user may
// have chosen to share it). False when it is not a folder afterwards.
bool MakeFolderIfMissing(const std::filesystem::path& folder);
// Sets an existing regular file to 0600; false when it is no such file or cannot be changed.
bool Restrict(const std::filesystem::path& file);
// Restricts every regular file directly inside the folder.
void RestrictFilesIn(const std::filesystem::path& folder);

}  // namespace plat::PrivateFiles
