#pragma once
// Reads the project files of the project map on worker threads, so that the project home
// lists every project at once and fills each preview in as its file is read; opening a
// project file costs a key derivation, far too long to wait for a folder of them.
//
// Made with the folder's project files. PendingEntries are there at once: one pending
// preview per file (ProjectPreview::Pending), named after its file, the most recently
// written file first (the order its saves give the map, in all but copied files), keyed by
// the file's path. The workers read the files in that order, so the top of the list comes
// first; they start when asked, so that what shows the pending entries is painted first.
// The main thread takes what has arrived (TakeArrivals): the objects are made and
// the failures logged there, in the order of arrival. Once every file has arrived,
// FinalEntries gives the read entries in the map's own order (newest project date first,
// one entry per project id), as ProjectQueries::GetProjectMap would have.
//
// Threads: everything here runs on the thread that made the reader, except the workers,
// which touch only the arrival queue and their own connections (closed after each file, so
// no other thread keeps a project file open). Destruction stops the workers after the
// file each is reading and waits for them.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "database/ProjectQueries.h"

class ProjectMapReader {
 public:
  using Entries = ProjectQueries::ProjectMap;
  struct Arrival {
    std::string mKey;            // the pending entry's key
    ProjectPreviewPtr mPreview;  // what replaces it; null when the file is left out
  };

  // Lists the files (by name, in the folder given); nothing is read before Start.
  explicit ProjectMapReader(const ProjectQueries::ProjectFileNames& files);
  ~ProjectMapReader();
  ProjectMapReader(const ProjectMapReader&) = delete;
  ProjectMapReader& operator=(const ProjectMapReader&) = delete;

  // Starts the workers (once): one per core but one, so the main thread keeps a core for
  // painting and input.
  void Start();
  // One pending entry per file, in reading order.
  const Entries& PendingEntries() const { return mPending; }
  // The files read since the last call whose entry `listed` still wants (given the pending
  // key); the others are dropped without a word, as their entry went meanwhile (a project
  // deleted while its file was being read).
  std::vector<Arrival> TakeArrivals(const std::function<bool(const std::string&)>& listed);
  // Every file has been read and taken.
  bool AllArrived() const { return mTaken == mPending.size(); }
  // Returns once the workers (started if need be) have read every file; they are then
  // taken as usual.
  void WaitForAll();
  // The entries of the files read, in the map's order; complete once AllArrived.
  Entries FinalEntries() const;
  // Every preview made so far, by file (null for a file not taken or left out).
  const std::vector<ProjectPreviewPtr>& Previews() const { return mPreviews; }

 private:
  void Work();
  // The file of a pending entry, as its record knows it.
  const std::filesystem::path& FileOf(size_t i) const;

  // See PendingEntries; in reading order, never changed once made, so the workers read
  // their files' paths from its keys.
  Entries mPending;
  std::vector<PersistentObjectPtr> mProjects;  // by file; null until taken or left out
  std::vector<ProjectPreviewPtr> mPreviews;    // by file; null until taken or left out
  size_t mTaken = 0;                           // files taken by TakeArrivals
  std::atomic<size_t> mNext{0};                // the next file a worker reads
  std::atomic<bool> mStop{false};              // the workers end after their file
  std::mutex mMutex;                           // guards the two below
  std::condition_variable mChanged;            // a file was read or a worker ended
  std::deque<std::pair<size_t, ProjectQueries::FileRows>> mRead;  // read, not yet taken
  size_t mWorkersDone = 0;                                        // workers that have ended
  std::vector<std::jthread> mWorkers;  // last: they start once all is set
};
