#pragma once
// The loaded project's file, held open from its load on, so that what it stored stays
// readable after another file is put in its place at its path (as a sync tool replaces a
// file by renaming a new one onto it). Its identity (device and inode) and the id of its
// project row tell whether the file at the path is still the loaded project; nothing may
// read or write another project's file as the loaded one.
//
// Threads: InPlace from any thread; Load, Release, HoldsItsProject and CopyHeldTo on the
// main thread. The descriptor is closed only by Load and Release, which are called
// while no transaction of its own runs on the file (closing any descriptor of a file drops
// the process's locks on it).

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

class LoadedProjectFile {
 public:
  LoadedProjectFile() = default;
  ~LoadedProjectFile();
  LoadedProjectFile(const LoadedProjectFile&) = delete;
  LoadedProjectFile& operator=(const LoadedProjectFile&) = delete;

  // Holds the file just loaded (opened with the key) and notes its project row's id.
  void Load(const std::filesystem::path& file, const std::string& key);
  // Holds nothing when `file` is the file held (it is about to be deleted: held, its space
  // would stay taken until the next load).
  void Release(const std::filesystem::path& file);

  // Whether the file at `file` is the loaded project's: true for a path other than the one
  // held (nothing is known of it), for the file held, and for an exact copy of the file
  // held (put in its place), which is held from then on. False once another file stands at
  // the path, another project's or another state of this one (logged once), until the next
  // Load.
  bool InPlace(const std::filesystem::path& file);
  // As InPlace, and the file at the path still holds the loaded project's row: a file
  // written over in place by another project's keeps its identity. Such a file counts as
  // replaced from then on.
  bool HoldsItsProject(const std::filesystem::path& file);
  // Whether the file at the path was overwritten in place, so the project as stored is lost
  // with it (no copy can be made).
  bool OverwrittenInPlace() const;
  // Copies the held file's bytes (what the project stored until another file replaced it)
  // to the target through a temporary file; false with a reason. The caller holds the
  // project databases' lock, so nothing of ours writes the file meanwhile.
  bool CopyHeldTo(const std::filesystem::path& target, std::string& error) const;

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  static std::optional<Identity> IdentityOf(const std::filesystem::path& file);
  // The id of the file's project row; empty when it cannot be read.
  std::string ProjectIdIn(const std::filesystem::path& file) const;
  // Whether the two open files hold the same bytes.
  static bool SameBytes(int first, int second);
  // Drops the descriptor; the mutex is held.
  void CloseHeld();
  // Notes (and logs, once) that another project's file stands at the path; the mutex is held.
  void MarkReplaced(const std::string& how);

  mutable std::mutex mMutex;    // guards every member below
  std::filesystem::path mFile;  // the loaded file's path; empty when none is held
  std::string mKey;             // the key it opens with; never logged
  std::string mProjectId;       // the id of its project row
  int mDescriptor = -1;         // the file held, read only
  Identity mIdentity;           // of the file held
  bool mReplaced = false;       // another project's file stands at the path
  bool mOverwritten = false;    // ... written over the held file itself
};
