#pragma once
// The gateway to the application database's settings, print catalogue, export presets
// and user record. Nothing is cached: every call connects the shared application
// connection under AppDbLock, runs one query, closes and leaves the lock (also when the
// call fails), so a value written is seen by the next read of any thread.
//
// The lock is not re-entrant: a thread that holds AppDbLock (inside a transaction of the
// persistence on the application database) must not call the settings manager.
//
// Queries log their failures and answer an empty list or none; nothing is raised, except
// an FException of a stored value that cannot be read into its record.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "database/Company.h"
#include "database/Preference.h"
#include "database/PrintSize.h"
#include "database/UserInfo.h"
#include "persistence/Variant.h"

class SettingsManager;
using SettingsManagerPtr = std::shared_ptr<SettingsManager>;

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

  static SettingsManagerPtr Instance();
  // Tests: forgets the manager.
  static void ResetInstance();

  virtual ~SettingsManager() = default;

  // Presets, least recently used first (never used first).
  virtual std::vector<BatchExportSizePtr> GetBatchExportSizes();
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
  // Stores the value's text form (as binary data) under the key, updating the key's row or
  // adding one. Failures are logged; the value itself never is.
  virtual void SetPreference(const std::string& key, const Variant& value);

 protected:
  SettingsManager() = default;
};
