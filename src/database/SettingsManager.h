#pragma once
// The gateway to the application database's settings, print catalogue, saved looks and
// logos, export presets and user record. Nothing is cached: every call connects the shared
// application connection under AppDbLock, runs one query, closes and leaves the lock (also when the
// call fails), so a value written is seen by the next read of any thread.
//
// The lock is not re-entrant: a thread that holds AppDbLock (inside a transaction of the
// persistence on the application database) must not call the settings manager.
//
// Queries log their failures and answer an empty list or none; nothing is raised, except
// an FException of a stored value that cannot be read into its record. Without a reachable
// application database (none can be made, or the file cannot be opened) a read answers no
// value, so its caller takes the setting's default; "Could Not Connect to Application
// Database" is logged at the first such call, and again only after a call that connected.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "database/Company.h"
#include "database/Preference.h"
#include "database/PrintSize.h"
#include "database/UserInfo.h"
#include "persistence/Date.h"
#include "persistence/RecordSet.h"
#include "persistence/Variant.h"

class SettingsManager;
using SettingsManagerPtr = std::shared_ptr<SettingsManager>;
class StampraLogo;
class StampraLook;

// What the look operations need of the look and logo records, which belong to the page
// model, a layer above this one; it installs them when it registers its classes
// (SettingsManager::SetLookRecords). Without them those operations read and store nothing.
class ILookRecords {
 public:
  virtual ~ILookRecords() = default;

  // A look per row of `looks`, in their order, each holding the rows of `texts` (in their
  // order) that name it; records of the application database. May raise an FException
  // of a row that cannot be read.
  virtual std::vector<std::shared_ptr<StampraLook>> Looks(RecordSet& looks, RecordSet& texts) = 0;
  // The logo of the current row.
  virtual std::shared_ptr<StampraLogo> Logo(const RecordSet& row) = 0;
  // What saving `look` stores: the first saved look that does not look different from an
  // unpinned copy of `look`, else that copy. `look` itself is never changed.
  virtual std::shared_ptr<StampraLook> LookToStore(
      const StampraLook& look, const std::vector<std::shared_ptr<StampraLook>>& saved) = 0;
  // Marks the look used now (and pinned when `pin`) and writes it with its texts to the
  // application database, waiting for its lock.
  virtual void Store(StampraLook& look, const Date& now, bool pin) = 0;
};

class SettingsManager {
 public:
  // The settings keys of the system; no other key is written.
  static constexpr const char* kViewFileNames = "ViewFileNames";
  static constexpr const char* kEditorPath = "EditorPath";
  static constexpr const char* kThumbnailSort = "ThumbnailSort";
  static constexpr const char* kThumbnailStyle = "ThumbnailStyle";
  static constexpr const char* kImgPreviewWidth = "ImgPreviewWidth";
  static constexpr const char* kAlbumExportFolder = "AlbumExportFolder";
  static constexpr const char* kStampraExportFolder = "StampraExportFolder";
  static constexpr const char* kCollageExportFolder = "CollageExportFolder";
  static constexpr const char* kProjectsFolder = "ProjectsFolder";
  static constexpr const char* kSplashLink = "SplashLink";
  static constexpr const char* kSplashImage = "SplashImage";
  static constexpr const char* kCompaniesLastUpdated = "CompaniesLastUpdated";
  static constexpr const char* kPrintSizesLastUpdated = "PrintSizesLastUpdated";
  static constexpr const char* kUserID = "UserID";
  static constexpr const char* kUserEmail = "UserEmail";
  // An import the end of a run cut short, until the next start tells it (UnfinishedImportNotice).
  static constexpr const char* kUnfinishedImport = "UnfinishedImport";

  static SettingsManagerPtr Instance();
  // Tests: forgets the manager.
  static void ResetInstance();

  virtual ~SettingsManager() = default;

  // The records of the look operations; null removes them.
  static void SetLookRecords(std::shared_ptr<ILookRecords> records);

  // Presets, least recently used first (never used first).
  virtual std::vector<BatchExportSizePtr> GetBatchExportSizes();
  // The personal styles with their texts: unpinned before pinned, within each least
  // recently used first (never used first). Read with two queries, whatever their number.
  virtual std::vector<std::shared_ptr<StampraLook>> GetCustomLooks();
  // The saved logos, most recently used first (never used last).
  virtual std::vector<std::shared_ptr<StampraLogo>> GetLogos();
  // The key's value, or none when the key has no row or the database cannot be read.
  // Stored values come back as text (binary data byte for byte), which converts to the
  // kind the reader expects: an integer, a Boolean, a date or the data itself.
  virtual Variant GetPreference(const std::string& key);
  // Every stored key with its record; a later row of the same key replaces an earlier one.
  virtual std::map<std::string, PreferencePtr> GetPreferences();
  // The active labs, by name without regard to case.
  virtual std::vector<CompanyPtr> GetPrintCompanies();
  // The lab of the id; a lab with the empty id when no row has it; none when the database
  // cannot be read.
  virtual CompanyPtr GetPrintCompany(const Guid& id);
  // The size of the id; a default size when no row has it; none when unreadable.
  virtual PrintSizePtr GetPrintSize(const Guid& id);
  // The lab's active sizes whose direct flag equals `direct`, by name without regard to case.
  virtual std::vector<PrintSizePtr> GetPrintSizes(const Guid& labId, bool direct);
  // The first user row; the empty-id record when there is none; none when unreadable.
  virtual UserInfoPtr GetUserInfo();
  // Stores a copy of the look as a personal style, or refreshes the saved style that looks
  // the same (its name, logo and id stay; pinned when `pin`, and a pinned one stays pinned).
  // The look passed in is never changed nor stored itself.
  virtual void SaveCustomLook(const StampraLook& look, bool pin);
  // Stores the value's text form (as binary data) under the key, updating the key's row or
  // adding one. Failures are logged; the value itself never is.
  virtual void SetPreference(const std::string& key, const Variant& value);

  // Grows after every preference write (also one that failed) and at every reset of the
  // manager, so a reader that keeps a value between reads (a paint reads the file-name
  // setting for every page it draws) knows when it must read it again: read the count
  // before the value, and keep the value only while the count stays the same. Any thread.
  static std::uint64_t PreferenceWrites();

 protected:
  SettingsManager() = default;
};
