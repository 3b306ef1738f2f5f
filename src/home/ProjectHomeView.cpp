#include "home/ProjectHomeView.h"

#include <cassert>

#include "database/SettingsManager.h"
#include "foundation/AppSettings.h"
#include "foundation/Task.h"
#include "images/ImageHelper.h"
#include "platform/Desktop.h"
#include "platform/imaging/JpegCodec.h"
#include "shell/IWebService.h"
#include "shell/Pictures.h"

namespace {

constexpr double kSplashShare = 0.85;  // the box the splash fits, as a share of the view

// The stored splash, or null when nothing stored decodes.
plat::PicturePtr storedSplash() {
  const Variant stored = SettingsManager::Instance()->GetPreference(SettingsManager::kSplashImage);
  if (stored.IsNull()) return nullptr;
  const SqlBlob bytes = stored.ToBytes();
  if (bytes.empty()) return nullptr;
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  return plat::JpegCodec::ReadData(data).picture;
}

}  // namespace

ProjectHomeView::ProjectHomeView()
    : ModuleView(GlobalDefs::EnumModuleView::ProjectHome, "", true) {}

// ---- campaign picture and link

std::string ProjectHomeView::Link() {
  if (mLink.empty())
    mLink = SettingsManager::Instance()->GetPreference(SettingsManager::kSplashLink).ToText();
  return mLink;
}

void ProjectHomeView::SetLink(const std::string& value) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kSplashLink, value);
  mLink = value;
}

plat::PicturePtr ProjectHomeView::SplashImage() {
  if (!mSplashImage) {
    mSplashImage = storedSplash();
    if (!mSplashImage) mSplashImage = Pictures::DefaultSplash();
  }
  return mSplashImage;
}

void ProjectHomeView::SetSplashImage(const plat::PicturePtr& picture) {
  assert(picture);
  if (!picture) return;
  plat::JpegWriteOptions options;
  options.quality = kJpegQuality;
  const QByteArray jpeg = plat::JpegCodec::Encode(*picture, options);
  SettingsManager::Instance()->SetPreference(SettingsManager::kSplashImage,
                                             SqlBlob(jpeg.begin(), jpeg.end()));
  mSplashImage = picture;
  Invalidate();
}

bool ProjectHomeView::FetchingCampaign() const { return mFetching; }

// ---- the campaign

void ProjectHomeView::HandleOpenSecondary() {
  GetTargetedAd();
  MouseCursor = plat::Cursor::PointingHand();
}

void ProjectHomeView::GetTargetedAd() {
  // Everything the worker needs from settings is read here, on the main thread.
  auto service = IWebService::Shared();
  const std::string userId = service->UserId();
  const std::string homePage = AppSettings::Get(kHomePageSetting, kDefaultHomePage);
  auto outcome = std::make_shared<std::optional<TargetedAd::Outcome>>();
  std::weak_ptr<ProjectHomeView> weak =
      std::static_pointer_cast<ProjectHomeView>(shared_from_this());

  mFetch = std::make_shared<Task>();
  // The task's notice queue orders the worker's write of outcome before its reading here.
  mFetch->RunEvent = [service, userId, homePage, outcome] {
    *outcome = TargetedAd::Fetch(*service, userId, homePage);
  };
  mFetch->FinishedEvent = [weak, outcome] {
    auto view = weak.lock();
    if (!view) return;
    view->mFetching = false;
    if (*outcome) view->ShowCampaign(**outcome);
  };
  mFetch->KilledEvent = [weak] {
    if (auto view = weak.lock()) view->mFetching = false;
  };
  mFetching = true;
  mFetch->Start("TargetedAd");
}

void ProjectHomeView::ShowCampaign(const TargetedAd::Outcome& outcome) {
  SetSplashImage(outcome.Picture);
  SetLink(outcome.Link);
}

// ---- painting and input

plat::PicturePtr ProjectHomeView::FittedSplash(int boxWidth, int boxHeight) {
  plat::PicturePtr splash = SplashImage();
  if (!splash) return nullptr;  // no resources folder: the ground alone
  if (!mFitted || mFittedSource != splash || mFitted->Width() != boxWidth ||
      mFitted->Height() != boxHeight) {
    mFitted = ImageHelper::MakeThumbnailAtSize(splash, boxWidth, boxHeight, false);
    mFittedSource = splash;
  }
  return mFitted;
}

void ProjectHomeView::HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int width = Width(), height = Height();
  if (width < 1 || height < 1) return;
  const int boxWidth = static_cast<int>(width * kSplashShare);
  const int boxHeight = static_cast<int>(height * kSplashShare);
  g.SetForeColor(kGround);
  g.FillRect(0, 0, width, height);
  if (boxWidth < 1 || boxHeight < 1) return;
  if (auto fitted = FittedSplash(boxWidth, boxHeight))
    g.DrawPicture(fitted, (width - boxWidth) / 2, (height - boxHeight) / 2);
}

bool ProjectHomeView::HandleMouseDown(int, int) {
  const std::string link = Link();
  if (!link.empty()) plat::Desktop::Instance().OpenUrl(link);
  return false;
}
