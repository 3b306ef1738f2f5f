#include "shell/IShareIntegration.h"

#include <utility>

#include "shell/Pictures.h"
#include "toolkit/FlatUIImageButton.h"

namespace {

IShareIntegration::Factory gFactory;  // main thread only

// Until the sharing layer is installed, a press only asks for the picture, so the views and
// their delegates behave as they will with the real flow.
class ShareStandIn final : public IShareIntegration {
 public:
  explicit ShareStandIn(PictureDelegate delegate)
      : mButton(std::make_shared<FlatUIImageButton>(Pictures::FBfLogo(),
                                                    Pictures::FBfLogo_Mouseover())) {
    mButton->UseOverlay = false;
    mButton->SetLeft(kButtonInset);
    mButton->SetTop(kButtonInset);
    mButton->SetWidth(kButtonSide);
    mButton->SetHeight(kButtonSide);
    mButton->OnClicked.Bind([delegate = std::move(delegate)] {
      if (delegate) delegate();
    });
  }

  FlatUIObjectPtr ShareButton() const override { return mButton; }

 private:
  FlatUIImageButtonPtr mButton;  // the share button
};

}  // namespace

std::shared_ptr<IShareIntegration> IShareIntegration::Create(PictureDelegate delegate) {
  if (gFactory) return gFactory(std::move(delegate));
  return std::make_shared<ShareStandIn>(std::move(delegate));
}

void IShareIntegration::SetFactory(Factory factory) { gFactory = std::move(factory); }
