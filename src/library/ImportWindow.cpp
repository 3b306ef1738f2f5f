#include "library/ImportWindow.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <system_error>

#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventManager.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/Theme.h"
#include "foundation/events/ImageEditedCompleteEvent.h"
#include "foundation/events/ImageImportCompleteEvent.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/ImageHelper.h"
#include "library/ImportFileList.h"
#include "library/ImportPreparer.h"
#include "library/ImportProgressView.h"
#include "library/ImportSaver.h"
#include "library/ImportTexts.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/NoCase.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"
#include "shell/UnfinishedImportNotice.h"
#include "toolkit/FlatUIRoot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSender = "ImportWindow";
constexpr int kDialogWidth = 460;
constexpr int kDialogHeight = 180;
constexpr int kDialogPictureSide = 150;
// Why a file read well was not stored (the project's database refused its record; the log
// has the database's words).
constexpr const char* kNotStored = "the project could not store it";

std::optional<Date> fileDate(const plat::FolderItem& file) {
  const auto written = file.ModificationDate();
  return written ? std::optional<Date>(Date::FromLocalTime(*written)) : std::nullopt;
}

// Two missing dates are equal; a missing file date beside a stored one counts as a change,
// so the re-read fails for a vanished file and the image keeps its path.
bool datesDiffer(const std::optional<Date>& stored, const std::optional<Date>& onDisk) {
  if (!stored && !onDisk) return false;
  if (!stored || !onDisk) return true;
  return *stored != *onDisk;
}

// Shows the limit's message when it applies; true when the run is refused.
bool refusedByLimit(GlobalDefs::EnumImportBehaviorType behavior, int queued) {
  const long long existing = static_cast<long long>(ProjectManager::Instance()->Images.size());
  switch (ImportTexts::CheckLimit(behavior, existing, queued)) {
    case ImportTexts::LimitCheck::Go: return false;
    case ImportTexts::LimitCheck::Stop:
      plat::MessageBox::Instance().Show(ImportTexts::MaxImageCancelledText(),
                                        plat::MessageBox::Buttons::Ok,
                                        plat::MessageBox::Icon::Warning);
      return true;
    case ImportTexts::LimitCheck::Warn:
      return !plat::MessageBox::Confirm(ImportTexts::MaxImageWarningText(),
                                        plat::MessageBox::Icon::Warning);
  }
  return false;
}

}  // namespace

struct ImportWindow::State {
  Behavior mImportBehavior = Behavior::AddNewOnly;  // the behaviour of this run
  Matching mMatching = Matching::ByPath;            // how files find their images
  std::vector<plat::FolderItemPtr> mFolderQueue;    // files still to do, taken from the end
  int mProgMax = 0;                                 // number of queued files minus one
  int mProgVal = 0;                                 // files shown as imported or updated
  int mStored = 0;                                  // new images the save thread committed
  int mUpdated = 0;                                 // images of the project updated and saved
  int mQueued = 0;                                  // files queued at the start
  // Files of the queue the run stores or updates (those its behaviour does not pass over):
  // what "N of M photographs were stored" counts of, counted when the work starts.
  int mToWrite = 0;
  // The project's images, taken when the work starts; a later image of a key wins.
  std::map<std::string, ImagePtr> mExistingPaths;
  std::map<std::string, ImagePtr, plat::NoCaseLess> mExistingNames;
  bool mRelinkByName = false;  // re-sync: the user allowed matches by name
  std::optional<std::vector<ImagePtr>> mNameCandidates;  // who may match by name; none: all
  std::vector<ImportTexts::Failure> mFailed;             // files that failed and why, in order
  std::vector<std::string> mCutShort;                    // those imported short of last rows
  bool mDiskFull = false;                                // a write found the disk full
  std::unique_ptr<plat::ModalDialog> mDialog;            // the window
  std::shared_ptr<FlatUIRoot> mRoot;                     // the host on the dialog's surface
  std::shared_ptr<ImportProgressView> mView;             // the controls
  std::unique_ptr<plat::Timer> mStartDelay;              // 250 ms, once
  std::unique_ptr<plat::Timer> mWorkTimer;               // 15 ms, repeating while work remains
  std::unique_ptr<ImportPreparer> mPreparer;  // reads the files to import ahead of the ticks
  // New images shown as imported and not yet handed to the saver, with their files, in order.
  ImportSaver::Group mGroup;
  int64_t mGroupStartMs = 0;            // when the group's first image came in
  int mGroupPeriodMs = kGroupPeriodMs;  // how long a group stays open
  std::unique_ptr<ImportSaver> mSaver;  // stores the groups off the ticks; made with the first
  int mHandedOver = 0;  // new images handed to the saver whose outcome was not taken yet
  // What the kept record for the next start counts (UnfinishedImportNotice), and when it
  // was written; none kept by this run while mRecordedAtMs is negative.
  int mRecordedStored = 0;
  int mRecordedUpdated = 0;
  int64_t mRecordedAtMs = -1;
  ImportPreparer::Reader mRead = &ImportPreparer::Prepare;  // what reads a file to import
  std::chrono::milliseconds mReadDeadline = ImportPreparer::kReadDeadline;  // for one file
};

// ---------------------------------------------------------------- construction

ImportWindow::ImportWindow(std::vector<plat::FolderItemPtr> files, Behavior behavior,
                           Matching matching)
    : mState(std::make_unique<State>()) {
  State& s = *mState;
  s.mDialog = plat::ModalDialog::Create();
  s.mDialog->SetTitle("Image Importer");
  s.mDialog->SetFixedSize(kDialogWidth, kDialogHeight);
  s.mDialog->SetBackColor(GlobalDefs::Theme::PopUpBg);
  s.mRoot = FlatUIRoot::Create(s.mDialog->Surface());
  s.mView = std::make_shared<ImportProgressView>();
  s.mRoot->AddChild(s.mView);
  s.mView->SetWidth(kDialogWidth);
  s.mView->SetHeight(kDialogHeight);
  s.mView->Build();

  ImportFileList::KeepJpegFiles(files);
  const int count = static_cast<int>(files.size());
  s.mProgMax = count - 1;
  s.mMatching = matching;
  if (refusedByLimit(behavior, count)) {
    Cancelled = true;
  } else {
    s.mView->SetProgressMaximum(count);
    s.mView->SetCount(std::to_string(s.mProgVal + 1) + " of " + std::to_string(s.mProgMax + 1));
    s.mImportBehavior = behavior;
    s.mFolderQueue = std::move(files);
    s.mQueued = count;
    // The first frame names the file handled first (the queue is taken from its end); its
    // picture shows once it is read.
    if (!s.mFolderQueue.empty()) s.mView->SetCurrentObject(s.mFolderQueue.back()->Name());
  }

  auto& timers = plat::TimerService::Instance();
  s.mStartDelay = timers.CreateTimer();
  s.mStartDelay->Action = [this] {
    if (Cancelled)
      mState->mDialog->Hide();
    else
      StartWorker();
  };
  s.mWorkTimer = timers.CreateTimer();
  s.mWorkTimer->Action = [this] { WorkTick(); };
  s.mStartDelay->Start(kStartDelayMs, false);
}

ImportWindow::ImportWindow(const plat::FolderItem& item, Behavior behavior, Matching matching)
    : ImportWindow(ImportFileList::FromItem(item), behavior, matching) {}

ImportWindow::ImportWindow(const plat::DragItem& drag, Behavior behavior)
    : ImportWindow(ImportFileList::FromDrag(drag), behavior) {}

ImportWindow::~ImportWindow() { Close(); }

// ---------------------------------------------------------------- display

void ImportWindow::ShowModalWithin(plat::DesktopWindow* parent) {
  if (mState->mDialog) mState->mDialog->ShowModalWithin(parent);
}

void ImportWindow::Close() {
  State& s = *mState;
  // A run ended early (the application quitting) still stores the images it showed as
  // imported, and says so: the log tells how many, and the project hears the run ended.
  FinishSaves();
  if (s.mPreparer) EndEarly();  // made when the work starts, let go when it completes
  s.mSaver.reset();
  s.mStartDelay.reset();
  s.mWorkTimer.reset();
  s.mPreparer.reset();
  if (s.mRoot) s.mRoot->SurfaceClosed();
  s.mView.reset();
  s.mRoot.reset();
  s.mDialog.reset();
}

bool ImportWindow::RunModal(const std::vector<fs::path>& items, Behavior behavior,
                            Matching matching) {
  std::vector<plat::FolderItemPtr> files;
  if (items.size() == 1)
    files = ImportFileList::FromItem(plat::FolderItem(items.front()));
  else
    for (const auto& item : items) files.push_back(std::make_shared<plat::FolderItem>(item));
  return RunModalOn(std::move(files), behavior, matching);
}

bool ImportWindow::RunModalOnFiles(const std::vector<fs::path>& files, Behavior behavior) {
  std::vector<plat::FolderItemPtr> items;
  for (const auto& file : files) items.push_back(std::make_shared<plat::FolderItem>(file));
  return RunModalOn(std::move(items), behavior, Matching::ByPath);
}

bool ImportWindow::RunModalOn(std::vector<plat::FolderItemPtr> files, Behavior behavior,
                              Matching matching) {
  ImportWindow window(std::move(files), behavior, matching);
  window.ShowModalWithin(&MainFrame::Instance().Window());
  window.Close();
  return window.Cancelled;
}

void ImportWindow::MatchNamesAmong(std::vector<ImagePtr> images) {
  mState->mNameCandidates = std::move(images);
}

const ImportProgressView* ImportWindow::View() const { return mState->mView.get(); }

std::vector<std::string> ImportWindow::FailedFiles() const {
  std::vector<std::string> names;
  for (const ImportTexts::Failure& failure : mState->mFailed) names.push_back(failure.mName);
  return names;
}

bool ImportWindow::StoppedForFullDisk() const { return mState->mDiskFull; }

void ImportWindow::SetGroupPeriodMs(int ms) { mState->mGroupPeriodMs = ms; }

void ImportWindow::ReadFilesWith(ImportPreparer::Reader read, std::chrono::milliseconds deadline) {
  mState->mRead = std::move(read);
  mState->mReadDeadline = deadline;
}

void ImportWindow::WaitForReading() const {
  const State& s = *mState;
  if (!s.mPreparer) return;
  for (auto file = s.mFolderQueue.rbegin(); file != s.mFolderQueue.rend(); ++file) {
    const ImagePtr image = Match(**file);
    if (!Writes(image)) continue;
    if (!image) s.mPreparer->WaitUntilRead(**file);
    return;
  }
}

void ImportWindow::WaitForSaves() {
  State& s = *mState;
  if (!s.mSaver) return;
  s.mSaver->Finish();
  TakeSaved();
}

// ---------------------------------------------------------------- the work

void ImportWindow::StartWorker() {
  State& s = *mState;
  const auto& images = ProjectManager::Instance()->Images;
  for (const ImagePtr& image : images) {
    if (!image) continue;
    s.mExistingPaths[image->FolderPath()] = image;
    if (!s.mNameCandidates) s.mExistingNames[image->FileName()] = image;
  }
  if (s.mNameCandidates)
    for (const ImagePtr& image : *s.mNameCandidates)
      if (image) s.mExistingNames[image->FileName()] = image;
  if (s.mMatching == Matching::ByNameAsking) AskBeforeRelinking();
  s.mPreparer = std::make_unique<ImportPreparer>(FilesToImport(), ImportPreparer::DefaultWorkers(),
                                                 s.mRead, s.mReadDeadline);
  s.mToWrite = static_cast<int>(std::count_if(
      s.mFolderQueue.begin(), s.mFolderQueue.end(),
      [this](const plat::FolderItemPtr& file) { return Writes(Match(*file)); }));
  // From here on a run that never completes (a crash, a kill, a power cut as well as a
  // quit) leaves the next start a record of what it stored.
  if (s.mToWrite > 0) KeepRecord();
  s.mWorkTimer->Start(kWorkPeriodMs, true);
}

std::vector<plat::FolderItemPtr> ImportWindow::FilesToImport() const {
  const State& s = *mState;
  std::vector<plat::FolderItemPtr> files;
  if (s.mImportBehavior == Behavior::UpdateExistingOnly) return files;
  // The ticks take the queue from its end; matches cannot change during the run.
  for (auto file = s.mFolderQueue.rbegin(); file != s.mFolderQueue.rend(); ++file)
    if (!Match(**file)) files.push_back(*file);
  return files;
}

ImagePtr ImportWindow::Match(const plat::FolderItem& file) const {
  const State& s = *mState;
  if (auto found = s.mExistingPaths.find(file.NativePath()); found != s.mExistingPaths.end())
    return found->second;
  if (!s.mRelinkByName) return nullptr;
  auto found = s.mExistingNames.find(file.Name());
  return found == s.mExistingNames.end() ? nullptr : found->second;
}

bool ImportWindow::Writes(const ImagePtr& match) const {
  const Behavior behavior = mState->mImportBehavior;
  return match ? behavior != Behavior::AddNewOnly : behavior != Behavior::UpdateExistingOnly;
}

void ImportWindow::AskBeforeRelinking() {
  State& s = *mState;
  int elsewhere = 0;
  std::string example;
  for (const auto& file : s.mFolderQueue) {
    if (s.mExistingPaths.count(file->NativePath())) continue;
    auto found = s.mExistingNames.find(file->Name());
    if (found == s.mExistingNames.end()) continue;
    if (elsewhere++ == 0) example = found->second->FolderPath() + "\n→ " + file->NativePath();
  }
  if (elsewhere == 0) return;
  s.mRelinkByName = plat::MessageBox::Confirm(ImportTexts::RelinkQuestion(elsewhere, example),
                                              plat::MessageBox::Icon::Warning);
}

void ImportWindow::WorkTick() {
  State& s = *mState;
  TakeSaved();
  KeepRecordWhenDue();
  while (!s.mFolderQueue.empty()) {
    const plat::FolderItemPtr file = s.mFolderQueue.back();
    s.mFolderQueue.pop_back();
    const ImagePtr image = Match(*file);
    if (!Writes(image)) continue;
    if (image) {
      // An image of the project, never one the save thread holds: its write goes ahead of
      // the new images still waiting, waiting at most for the group being committed.
      if (!s.mDiskFull) UpdateImage(*file, image);
      break;
    }
    if (Backlogged()) {
      // The save thread is behind: the file waits for a later tick, the ticks go on.
      s.mFolderQueue.push_back(file);
      CommitGroup();
      return;
    }
    // Still being read: the tick goes back to the event loop, and a later one takes it.
    if (!ImportImage(file)) s.mFolderQueue.push_back(file);
    break;
  }
  CommitGroupWhenDue();
  if (!s.mFolderQueue.empty()) return;
  // The last group is stored while the ticks go on, so the window still paints and answers.
  CommitGroup();
  if (s.mSaver && !s.mSaver->Idle()) return;
  TakeSaved();
  Complete();
}

void ImportWindow::Complete() {
  State& s = *mState;
  s.mWorkTimer->Stop();
  s.mPreparer.reset();
  FinishSaves();
  Debug::Info(kSender, "Import completed: " + std::to_string(s.mStored + s.mUpdated) + " of " +
                           std::to_string(s.mToWrite) + " photographs stored, " +
                           std::to_string(s.mFailed.size()) + " failed");
  QueueCompletion();
  UnfinishedImportNotice::Forget();
  // The progress window goes before the closing messages, so none of them stands over a
  // window that no longer moves.
  s.mDialog->Hide();
  if (s.mDiskFull)
    plat::MessageBox::Instance().Show(ImportTexts::DiskFullText(s.mProgVal, s.mToWrite),
                                      plat::MessageBox::Buttons::Ok,
                                      plat::MessageBox::Icon::Warning, "Image Importer");
  if (!s.mFailed.empty() || !s.mCutShort.empty()) ShowSummary();
}

void ImportWindow::QueueCompletion() {
  auto events = AppServices::GetEventManager();
  events->FireAsync(std::make_shared<ImageImportCompleteEvent>());
  events->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
}

void ImportWindow::EndEarly() {
  State& s = *mState;
  if (s.mWorkTimer) s.mWorkTimer->Stop();
  s.mPreparer.reset();
  const int written = s.mStored + s.mUpdated;
  Debug::Info(kSender, ImportTexts::EndedEarlyText(written, s.mToWrite));
  // The next start tells the user as well; the log is not where a photographer looks.
  if (written < s.mToWrite)
    KeepRecord();
  else
    UnfinishedImportNotice::Forget();
  QueueCompletion();
}

void ImportWindow::KeepRecord() {
  State& s = *mState;
  UnfinishedImportNotice::Keep(ProjectManager::Instance()->ProjectName(), s.mStored + s.mUpdated,
                               s.mToWrite);
  s.mRecordedStored = s.mStored;
  s.mRecordedUpdated = s.mUpdated;
  s.mRecordedAtMs = plat::TimerService::Instance().NowMs();
}

void ImportWindow::KeepRecordWhenDue() {
  State& s = *mState;
  // A group's commit is told at once; updates, written one a tick, at the pace of groups.
  const bool stored = s.mStored != s.mRecordedStored;
  const bool updated = s.mUpdated != s.mRecordedUpdated;
  const int64_t age = plat::TimerService::Instance().NowMs() - s.mRecordedAtMs;
  if (stored || (updated && age >= s.mGroupPeriodMs)) KeepRecord();
}

bool ImportWindow::Backlogged() const {
  const State& s = *mState;
  return s.mHandedOver + static_cast<int>(s.mGroup.size()) >= kMaxUnstoredImages;
}

bool ImportWindow::ImportImage(const plat::FolderItemPtr& file) {
  State& s = *mState;
  std::optional<ImportPreparer::Prepared> taken = s.mPreparer->Take(*file);
  if (!taken) return false;
  const std::optional<ImportedImage>& imported = taken->Image;
  if (!imported) {
    s.mView->SetPicture(Pictures::KDIcon());
    Fail(*file, taken->Failure);
    return true;
  }
  if (imported->LastRowsMissing) {
    s.mCutShort.push_back(file->Name());
    Debug::Info(kSender, "Imported " + file->NativePath() +
                             " with its last rows missing: the file ends early");
  }
  const ImagePtr record = Image::FromImported(*imported);
  if (s.mGroup.empty()) s.mGroupStartMs = plat::TimerService::Instance().NowMs();
  s.mGroup.emplace_back(file, record);
  // The record is the save thread's from the next hand-over on: the dialog shows what the
  // preparer read, and the record stays out of the thumbnail cache until it is stored.
  UpdateUI(ImportProgressView::kImportingVerb, imported->FileName.toStdString(), imported->Thumb);
  return true;
}

void ImportWindow::CommitGroupWhenDue() {
  State& s = *mState;
  if (s.mGroup.empty()) return;
  const int64_t age = plat::TimerService::Instance().NowMs() - s.mGroupStartMs;
  const bool idle = !s.mSaver || s.mSaver->Idle();
  if (age >= s.mGroupPeriodMs || (idle && age >= std::min(kIdleGroupPeriodMs, s.mGroupPeriodMs)))
    CommitGroup();
}

void ImportWindow::CommitGroup() {
  State& s = *mState;
  if (s.mGroup.empty()) return;
  if (!s.mSaver) s.mSaver = std::make_unique<ImportSaver>();
  s.mHandedOver += static_cast<int>(s.mGroup.size());
  s.mSaver->Store(std::move(s.mGroup));
  s.mGroup.clear();
}

void ImportWindow::FinishSaves() {
  CommitGroup();
  WaitForSaves();
}

void ImportWindow::TakeSaved() {
  State& s = *mState;
  if (!s.mSaver) return;
  for (const ImportSaver::Saved& saved : s.mSaver->TakeOutcomes()) {
    --s.mHandedOver;
    switch (saved.mOutcome) {
      case ImportSaver::Outcome::Stored:
        ++s.mStored;
        Announce(saved.mRecord);
        break;
      case ImportSaver::Outcome::Failed:
        --s.mProgVal;
        Fail(*saved.mFile, kNotStored);
        break;
      case ImportSaver::Outcome::NotStored:
        // Shown as imported but not stored; the files not reached are not failures of
        // their own, and every later write would fail as well.
        --s.mProgVal;
        s.mDiskFull = true;
        s.mFolderQueue.clear();
        break;
    }
  }
}

void ImportWindow::Announce(const ImagePtr& record) {
  // The project takes the stored record itself: reading the row back would wait for the
  // save thread's next transaction.
  ProjectManager::Instance()->TakeStoredImport(record);
  AppServices::GetEventManager()->FireAsync(std::make_shared<ImageImportedEvent>(record->Id));
}

void ImportWindow::UpdateImage(const plat::FolderItem& file, const ImagePtr& image) {
  if (!image) {
    Debug::Error(kSender, "ImportWindow.UpdateImage passed nil Image object to update");
    return;
  }
  if (datesDiffer(image->LastModified(), fileDate(file))) {
    if (!Store(file, [&] { return image->UpdateFromFile(file); })) return;
  } else {
    // Same date: the folder was moved or copied elsewhere; relink without re-reading.
    const std::string previous = image->FolderPath();
    image->SetFolderPath(file.NativePath());
    if (!Store(file, [&image] { return image->Save(); })) {
      image->SetFolderPath(previous);
      return;
    }
  }
  ++mState->mUpdated;
  UpdateUI(ImportProgressView::kUpdatingVerb, image->FileName(), image->Thumb());
}

void ImportWindow::UpdateUI(const std::string& verb, const std::string& fileName,
                            const PicturePtr& thumb) {
  State& s = *mState;
  s.mView->SetCurrentObject(fileName);
  s.mView->SetCount(std::to_string(s.mProgVal + 1) + " of " + std::to_string(s.mProgMax + 1));
  ++s.mProgVal;
  s.mView->SetProgressValue(s.mProgVal);
  s.mView->SetPicture(
      ImageHelper::MakeThumbnailAtSize(thumb, kDialogPictureSide, kDialogPictureSide, true));
  s.mView->SetVerb(verb + ":");
}

bool ImportWindow::Store(const plat::FolderItem& file, const std::function<bool()>& save) {
  switch (ImportSaver::SaveOne(file, save, kSender)) {
    case ImportSaver::Outcome::Stored: return true;
    case ImportSaver::Outcome::NotStored:
      // The images stored so far stay; the files not reached are not failures of their own.
      mState->mDiskFull = true;
      mState->mFolderQueue.clear();
      return false;
    case ImportSaver::Outcome::Failed: break;
  }
  Fail(file, kNotStored);
  return false;
}

void ImportWindow::Fail(const plat::FolderItem& file, const std::string& reason) {
  mState->mFailed.push_back({file.Name(), reason});
  Debug::Error(kSender, "Could not import or update " + file.NativePath() +
                            (reason.empty() ? "" : ": " + reason));
}

void ImportWindow::ShowSummary() const {
  const State& s = *mState;
  plat::MessageBox::Instance().Show(ImportTexts::Summary(s.mFailed, s.mCutShort, s.mQueued),
                                    plat::MessageBox::Buttons::Ok, plat::MessageBox::Icon::Warning,
                                    "Image Importer");
}
