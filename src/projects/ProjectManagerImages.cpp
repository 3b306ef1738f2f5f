// The project manager's images: finding, deleting, sorting, the thumbnail tick and the
// import handler.
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "database/DatabaseManager.h"
#include "database/ProjectQueries.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "foundation/EventObject.h"
#include "foundation/events/ImageImportedEvent.h"
#include "persistence/DatabaseKind.h"
#include "persistence/DatabaseSession.h"
#include "persistence/PersistenceManager.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "shell/App.h"
#include "shell/UserSave.h"

namespace {

constexpr const char* kSender = "ProjectManager";

bool sameId(const GuidPtr& a, const Guid& b) {
  return a && plat::SameNoCase(a->GuidString(), b.GuidString());
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Sorts the images in place by the key; equal keys keep the order in which the images
// were imported, which the list itself loses to earlier sorts and to the newest-first
// delivery of import events. An image with no known place follows those with one.
template <class KeyOf>
void sortKeepingImportOrder(std::vector<ImagePtr>& images,
                            const std::map<Guid, std::int64_t>& importOrder, KeyOf keyOf) {
  using Key = decltype(keyOf(std::declval<Image&>()));
  struct Keyed {
    Key key;
    std::int64_t imported;
    ImagePtr image;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(images.size());
  for (const ImagePtr& image : images) {
    const auto place = image->Id ? importOrder.find(*image->Id) : importOrder.end();
    keyed.push_back({keyOf(*image), place != importOrder.end() ? place->second : INT64_MAX, image});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.key, a.imported) < std::tie(b.key, b.imported);
  });
  for (size_t i = 0; i < keyed.size(); ++i) images[i] = keyed[i].image;
}

}  // namespace

void ProjectManager::AddImage(const ImagePtr& image) { Images.push_back(image); }

void ProjectManager::ClearImages() {
  // A record that something else still holds (a view, a queued event) must not keep the
  // closed project's pictures, nor stay counted among the thumbnails held.
  for (const ImagePtr& image : Images)
    if (image) image->LetPicturesGo();
  // Announcements still queued belong to the project that was open.
  for (const auto& [id, record] : mStoredImports) record->LetPicturesGo();
  Images.clear();
  mStoredImports.clear();
}

void ProjectManager::TakeStoredImport(const ImagePtr& record) {
  if (!record || !record->Id) return;
  // What a read of the row without its lazy columns holds: no proxy, the thumbnail's
  // stored bytes left to be decoded when drawn, no copy keeping the pixels alive; and the
  // bytes count toward the bound, or a long import would hold every thumbnail it stored.
  record->ReleaseStoredProxy();
  record->DropDecodedThumb();
  record->HoldStoredThumb();
  record->CachedCopy = nullptr;
  mStoredImports[*record->Id] = record;
}

void ProjectManager::DeleteImage(const Guid& id) {
  auto found = std::find_if(Images.begin(), Images.end(),
                            [&](const ImagePtr& image) { return image && sameId(image->Id, id); });
  if (found == Images.end()) return;
  (*found)->Delete();
  Images.erase(found);
  // A later save by the external editor would write the deleted row back.
  if (App* app = App::Instance(); app && app->ImageWatcher) app->ImageWatcher->RemoveImage(id);
}

bool ProjectManager::ReadUsedImageIds(std::vector<std::string>& ids) const {
  auto provider = PersistenceManager::Databases();
  DatabaseSession session(provider->Lock(DatabaseKind::Project),
                          provider->Connection(DatabaseKind::Project));
  if (!session.Db() || !session.Connect()) return false;
  RecordSetPtr rs =
      session.Db()->Select("SELECT DISTINCT ImageId FROM ImageFrame WHERE ImageId IS NOT NULL");
  if (!rs) {
    Debug::Error(kSender, "Could not read the images in use: " + session.Db()->ErrorMessage());
    return false;
  }
  for (; !rs->AtEnd(); rs->MoveNext()) ids.push_back(lowered(rs->Value(0).AsText()));
  return true;
}

void ProjectManager::DeleteUnusedImages() {
  // The frames in use are read from the file: unsaved, a frame placed since the last save
  // would leave its image looking unused.
  if (mCurrentProject &&
      !UserSave::Run("The project " + ProjectName(), [this] { SaveProject("Saving"); }))
    return;
  std::vector<std::string> used;
  std::vector<GuidPtr> unused;
  // When the frames cannot be read every image counts as used: none may go by mistake.
  if (ReadUsedImageIds(used)) {
    const std::set<std::string> inUse(used.begin(), used.end());
    for (const ImagePtr& image : Images)
      if (image && image->Id && !inUse.count(lowered(image->Id->GuidString())))
        unused.push_back(image->Id);
  }
  if (!plat::MessageBox::Confirm("Delete " + std::to_string(unused.size()) +
                                 " Unused Images From Project?"))
    return;
  for (const GuidPtr& id : unused) DeleteImage(*id);
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<EventObject>(EventCode::UsedImagesChanged));
}

void ProjectManager::FlushProxies() {
  for (const ImagePtr& image : Images)
    if (image) image->FlushProxy();
}

QByteArray ProjectManager::GetColorProfile() {
  const ImagePtr first = FirstStoredImage();
  return first ? first->GetColorProfile() : QByteArray();
}

ImagePtr ProjectManager::FirstStoredImage() {
  const std::map<Guid, std::int64_t>& order = ImportOrder();
  ImagePtr first;
  std::int64_t firstPlace = INT64_MAX;
  for (const ImagePtr& image : Images) {
    if (!image) continue;
    const auto place = image->Id ? order.find(*image->Id) : order.end();
    const std::int64_t imported = place != order.end() ? place->second : INT64_MAX;
    if (!first || imported < firstPlace) {
      first = image;
      firstPlace = imported;
    }
  }
  return first;
}

ImagePtr ProjectManager::GetImage(const Guid& id) const {
  for (const ImagePtr& image : Images)
    if (image && sameId(image->Id, id)) return image;
  return nullptr;
}

ProjectManager::ImageMap ProjectManager::GetImageMapByName() const {
  ImageMap byName;
  for (const ImagePtr& image : Images) byName[image->FileName()] = image;
  return byName;
}

ProjectManager::ImagePathMap ProjectManager::GetImagesByPath() const {
  ImagePathMap byPath;
  for (const ImagePtr& image : Images) byPath[image->FolderPath()] = image;
  return byPath;
}

std::map<std::string, IProjectManager::ImageRecord> ProjectManager::GetImagesByName() {
  std::map<std::string, ImageRecord> records;
  for (const auto& [name, image] : GetImageMapByName())
    records[name] = ImageRecord{image->FileName(), image->FolderPath(), image->LastModified()};
  return records;
}

void ProjectManager::SaveImages() {
  for (const ImagePtr& image : Images) image->Save();
}

const std::map<Guid, std::int64_t>& ProjectManager::ImportOrder() {
  const bool known = std::all_of(Images.begin(), Images.end(), [&](const ImagePtr& image) {
    return !image || !image->Id || mImportOrder.count(*image->Id);
  });
  if (!known && mCurrentProject)
    mImportOrder = ProjectQueries::GetImageImportOrder(*mCurrentProject);
  return mImportOrder;
}

std::vector<ImagePtr>& ProjectManager::SortedImagesByDate() {
  // An image without a capture date sorts first.
  sortKeepingImportOrder(Images, ImportOrder(), [](Image& image) {
    const auto date = image.CaptureDate();
    return date ? date->TotalSeconds() : INT64_MIN;
  });
  return Images;
}

std::vector<ImagePtr>& ProjectManager::SortedImagesByFilename() {
  sortKeepingImportOrder(Images, ImportOrder(),
                         [](Image& image) { return lowered(image.FileName()); });
  return Images;
}

void ProjectManager::ThumbLoadTimerAction() {
  if (App* app = App::Instance(); app && app->Crashed) return;
  if (mThumbLoadTimerIndex < 0 || static_cast<size_t>(mThumbLoadTimerIndex) >= Images.size()) {
    mThumbLoadTimer->Stop();
    Debug::Info(kSender, "ThumbLoadTimer has no work remaining. " + std::to_string(Images.size()) +
                             " thumbs now loaded into project.");
    return;
  }
  // As many thumbnails as fit in a few milliseconds of the tick, in list order: the reads
  // bring in stored bytes only (pixels are decoded when drawn), so a large project's grid
  // fills in seconds while the rest of the tick stays free for the user.
  const plat::TimerService& clock = plat::TimerService::Instance();
  const std::int64_t start = clock.NowMs();
  do {
    if (const ImagePtr& image = Images[mThumbLoadTimerIndex]) image->PreloadThumb();
    ++mThumbLoadTimerIndex;
  } while (static_cast<size_t>(mThumbLoadTimerIndex) < Images.size() &&
           clock.NowMs() - start < kThumbLoadBudgetMs);
}

void ProjectManager::OnImageImported(const EventObjectPtr& event) {
  auto imported = EventObject::As<ImageImportedEvent>(event);
  if (!imported || !imported->ImageId) return;
  if (auto stored = mStoredImports.find(*imported->ImageId); stored != mStoredImports.end()) {
    AddImage(stored->second);
    mStoredImports.erase(stored);
    return;
  }
  auto image = PersistentObject::New<Image>(imported->ImageId);
  image->Load(false);
  AddImage(image);
}
