#pragma once
// The window through which JPEG files enter the open project's image library, and through
// which images already in it are refreshed from their files in bulk: a small modal dialog
// (a picture, three labels, a progress bar) driven by timers on the main thread.
//
// The constructor keeps the regular JPEG files among the items it is given, checks the
// image limit (asking or refusing with message boxes before the window shows) and arms a
// 250 ms start delay. Once shown, one file is handled per 15 ms tick: imported as a new
// image, used to update the project's image it matches, or skipped, by the behaviour.
//
// Matching: a file matches the project's image with the same full path. Only a re-sync
// (update only, files of a folder the user chose) also matches by bare file name, and it
// asks once before relinking images to files elsewhere, so an unrelated card's file of the
// same name is never skipped or swapped in by an ordinary import.
//
// Events, queued on the application's event bus: ImageImported (1) after each new image's
// row is written, then ImageImportComplete (5) and ImageEditedComplete (11) when the queue
// is used up and every new image is stored, or when the window is closed before (the
// application quitting: the images shown are stored, and the log and the next start say
// how many). However a run ends short of completing (a quit, a crash, a kill, a power cut),
// the next start tells how many photographs it stored: the record it reads is kept from the
// run's start, refreshed as groups are committed, and forgotten when the run completes.
// The files to import are read ahead on background tasks (ImportPreparer), and the new
// records are written by a save thread of the window's own (ImportSaver), group by group;
// the records, the events and the dialog stay on the ticks, which never wait for
// the disk. An update of an image already in the project is written on the tick, without
// waiting for the new images before it. While the save thread is behind by
// kMaxUnstoredImages, the ticks take no new file. Files that could not be imported or
// updated are counted and shown in one summary at the end. A full disk stops the run: the
// images stored until then stay, and a message says the disk is full and how many were
// stored. Files imported with their last rows missing (cut short) are named in the same
// summary, and in the log. The ticks never wait for a file's reader: one still being read
// is taken at a later tick. The window hides itself when done; the opener then closes it.
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/Image.h"
#include "library/ImportPreparer.h"
#include "platform/DragItem.h"
#include "platform/FolderItem.h"
#include "shell/IImageImporter.h"
#include "shell/ImportBehaviorType.h"

class ImportProgressView;

namespace plat {
class DesktopWindow;
}

class ImportWindow {
 public:
  using Behavior = GlobalDefs::EnumImportBehaviorType;

  using Matching = ImportMatching;

  static constexpr int kStartDelayMs = 250;
  static constexpr int kWorkPeriodMs = 15;
  // New images are stored in groups, one transaction for each: a group goes to the save
  // thread once this long has passed since its first image, so a crash loses at most that
  // much work besides the group being committed (a re-import of the folder brings the
  // rest), while a commit and its waits for the disk are shared by every photograph of it.
  static constexpr int kGroupPeriodMs = 500;
  // A group goes sooner, once this old, when the save thread has nothing else to store: the
  // thread starts on the first photographs at once rather than waiting for a whole group,
  // while a group still shares one commit among several photographs.
  static constexpr int kIdleGroupPeriodMs = 100;
  // While this many new images are shown as imported and not yet stored (about two seconds
  // of storing), the ticks take no new file: they go on painting and taking the save
  // thread's outcomes, so that a slow disk bounds how far the store lags and the memory the
  // waiting images hold (each its proxy's PNG bytes and its thumbnail).
  static constexpr int kMaxUnstoredImages = 32;

  // The main constructor: the files, in the order the work takes them from the end.
  ImportWindow(std::vector<plat::FolderItemPtr> files, Behavior behavior,
               Matching matching = Matching::ByPath);
  // A folder contributes its direct entries (in listing order), a file itself.
  ImportWindow(const plat::FolderItem& item, Behavior behavior,
               Matching matching = Matching::ByPath);
  // The files of a drag: a first item that is a folder contributes its entries alone.
  ImportWindow(const plat::DragItem& drag, Behavior behavior);
  ~ImportWindow();
  ImportWindow(const ImportWindow&) = delete;
  ImportWindow& operator=(const ImportWindow&) = delete;

  // Shows the dialog modally over the window (null: over no window) and returns once the
  // run has ended and the dialog hid itself.
  void ShowModalWithin(plat::DesktopWindow* parent);
  // Releases the dialog; called by the opener once the modal display returned.
  void Close();
  // What every opener does: construct from the items (a lone folder contributes its
  // entries; several items are taken as given, so the last is handled first), show modally
  // within the main window, close. The shell's runner. True when the start was refused.
  static bool RunModal(const std::vector<std::filesystem::path>& items, Behavior behavior,
                       Matching matching);
  // The same over a list already made of files (a new project's folder, read by its panel):
  // even a lone entry is taken as given, so a subfolder is never entered.
  static bool RunModalOnFiles(const std::vector<std::filesystem::path>& files, Behavior behavior);
  // Limits matching by bare file name to these images (a re-sync of a selection), so that
  // another image of the same name, from another card, is never the one relinked. Without
  // a call every image of the project may match. Called before the run starts.
  void MatchNamesAmong(std::vector<ImagePtr> images);

  // ---- what a test reads
  // The dialog's content; null once closed.
  const ImportProgressView* View() const;
  // Names of the files that could not be imported or updated, in the order they failed.
  std::vector<std::string> FailedFiles() const;
  // The run stopped because the disk was full.
  bool StoppedForFullDisk() const;
  // Groups stay open this long in place of kGroupPeriodMs (a test's smaller groups).
  void SetGroupPeriodMs(int ms);
  // Files to import are read with this in place of ImportPreparer::Prepare (a test's reading
  // that fails or hangs), and given up after the deadline; called before the run starts.
  void ReadFilesWith(ImportPreparer::Reader read,
                     std::chrono::milliseconds deadline = ImportPreparer::kReadDeadline);
  // Waits until the file the next tick takes, when it is a new one, has been read: a test's
  // ticks then take one file each, as the window's do while the readers keep ahead.
  void WaitForReading() const;
  // Waits until every image handed to the save thread is stored or failed, then takes the
  // outcomes as the next tick would; the open group stays open. A test reads the file as
  // it stands then.
  void WaitForSaves();

  // The start was refused (image limit): nothing is processed and no event is queued.
  bool Cancelled = false;

 private:
  static bool RunModalOn(std::vector<plat::FolderItemPtr> files, Behavior behavior,
                         Matching matching);

  struct State;
  // Step 1 of a tick: handles queued files until one was imported, updated or failed.
  void WorkTick();
  void StartWorker();
  // The queued files the ticks will import as new images, in the order they take them.
  std::vector<plat::FolderItemPtr> FilesToImport() const;
  void Complete();
  // The run was ended before it completed (the window closed: the application quitting):
  // the log says how many were stored, the next start is left a record to tell, and the
  // closing events are queued.
  void EndEarly();
  // Writes the record the next start tells should the run never complete: how many of the
  // photographs the run stores or updates are written as it stands.
  void KeepRecord();
  // KeepRecord once a group's commit was taken, or updates are a group's period old.
  void KeepRecordWhenDue();
  void QueueCompletion();
  // Too many new images wait for the save thread for the ticks to take another file.
  bool Backlogged() const;
  // Takes the file's import from the readers; false, with nothing done, while it is still
  // being read.
  bool ImportImage(const plat::FolderItemPtr& file);
  void UpdateImage(const plat::FolderItem& file, const ImagePtr& image);
  // Shows the file handled, with its thumbnail (never read through the record of a new
  // image, which the save thread may hold).
  void UpdateUI(const std::string& verb, const std::string& fileName, const PicturePtr& thumb);
  // The project's image the file stands for, or null.
  ImagePtr Match(const plat::FolderItem& file) const;
  void AskBeforeRelinking();
  // The run stores or updates a file of the queue with this match (none: a new file); the
  // behaviour passes over the others.
  bool Writes(const ImagePtr& match) const;
  // Runs one write of the file's image; false when nothing was stored. A full disk ends
  // the run, since every later write would fail as well; any other failure fails the
  // file alone.
  bool Store(const plat::FolderItem& file, const std::function<bool()>& save);
  // Hands the new images waiting in the group to the save thread once the group is old
  // enough (kGroupPeriodMs, or kIdleGroupPeriodMs while the thread is idle); CommitGroup at
  // once.
  void CommitGroupWhenDue();
  void CommitGroup();
  // CommitGroup, then WaitForSaves: before the window writes an image of its own, and when
  // the run ends.
  void FinishSaves();
  // What the save thread did with the images handed over: a stored one is announced, a
  // failed one fails its file, one not stored for a full disk ends the run.
  void TakeSaved();
  // A stored new image: the project hears of it.
  void Announce(const ImagePtr& record);
  // The file could not be imported or updated: the summary and the log give the reason, when
  // there is one.
  void Fail(const plat::FolderItem& file, const std::string& reason = {});
  // The files that failed, each with why, and those imported with their last rows missing.
  void ShowSummary() const;

  std::unique_ptr<State> mState;  // the run, the dialog and its controls
};
