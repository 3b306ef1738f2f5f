// The project manager's images: finding, deleting, sorting, the thumbnail tick and the
// import handler.
#include <algorithm>
#include <set>

#include "database/DatabaseManager.h"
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

}  // namespace

void ProjectManager::AddImage(const ImagePtr& image) { Images.push_back(image); }

void ProjectManager::DeleteImage(const Guid& id) {
  auto found = std::find_if(Images.begin(), Images.end(),
                            [&](const ImagePtr& image) { return image && sameId(image->Id, id); });
  if (found == Images.end()) return;
  (*found)->Delete();
  Images.erase(found);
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
  SaveProject("Saving");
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
  return Images.empty() ? QByteArray() : Images.front()->GetColorProfile();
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

ProjectManager::ImageMap ProjectManager::GetImagesByPath() const {
  ImageMap byPath;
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

std::vector<ImagePtr>& ProjectManager::SortedImagesByDate() {
  // An image without a capture date sorts first; equal dates keep their order.
  std::vector<std::pair<std::int64_t, ImagePtr>> keyed;
  for (const ImagePtr& image : Images) {
    const auto date = image->CaptureDate();
    keyed.emplace_back(date ? date->TotalSeconds() : INT64_MIN, image);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) Images[i] = keyed[i].second;
  return Images;
}

std::vector<ImagePtr>& ProjectManager::SortedImagesByFilename() {
  std::vector<std::pair<std::string, ImagePtr>> keyed;
  for (const ImagePtr& image : Images) keyed.emplace_back(lowered(image->FileName()), image);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) Images[i] = keyed[i].second;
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
  auto image = PersistentObject::New<Image>(imported->ImageId);
  image->Load(false);
  AddImage(image);
}
