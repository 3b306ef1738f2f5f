#pragma once
// The application's built-in pictures. Each accessor bears the picture's name, loads its
// file from the resources folder on first use and then hands every caller the same
// shared picture for the rest of the run. A missing folder or file, or a file that is no
// picture, gives null and is tried again on the next call; nothing is logged.
//
// The pictures are shared: a caller that tints, masks, fades or rescales one makes its
// own copy first. Safe from any thread.

#include <string>
#include <vector>

#include "platform/Picture.h"

// Every built-in picture: accessor name and file name in the resources folder.
#define KORVO_BUILT_IN_PICTURES(X)                         \
  X(DefaultSplash, "DefaultSplash.png")                    \
  X(PGIcon, "PG.png")                                      \
  X(CVIcon, "CV.png")                                      \
  X(KDIcon, "KD.png")                                      \
  X(SMIcon, "SM.png")                                      \
  X(AddImagesIcon, "AddImagesIcon.png")                    \
  X(EyeIcon, "EyeIcon.png")                                \
  X(GearIcon, "GearIcon.png")                              \
  X(ImagesIcon, "ImagesIcon.png")                          \
  X(RightArrow3Icon, "RightArrow3Icon.png")                \
  X(SwitchIcon, "SwitchIcon.png")                          \
  X(LeftArrow3Icon, "LeftArrow3Icon.png")                  \
  X(ExportIcon, "export.png")                              \
  X(HomeIcon, "home.png")                                  \
  X(DZCloseIcon, "close.png")                              \
  X(HorizontalResizeIcon, "HorizontalResize.png")          \
  X(Canvasbackground, "Canvas-background.png")             \
  X(Canvaslayout, "Canvas-layout.png")                     \
  X(Canvastext1, "Canvas-text.png")                        \
  X(Dropzonebring2front, "Dropzone-bring2front.png")       \
  X(Dropzoneedit, "Dropzone-edit.png")                     \
  X(Dropzoneshuffle, "Dropzone-shuffle.png")               \
  X(Imagezoneblackandwhite, "Imagezone-blackandwhite.png") \
  X(Imagezonezoom, "Imagezone-zoom.png")                   \
  X(Textbold, "Text-bold.png")                             \
  X(Textbring2front, "Text-bring2front.png")               \
  X(Textclose, "Text-close.png")                           \
  X(Textedit1, "Text-edit.png")                            \
  X(Textitalic, "Text-italic.png")                         \
  X(PlannerAutoDesign, "Planner-AutoDesign.png")           \
  X(PlannerDesignView, "Planner-DesignView.png")           \
  X(NavigationAdd, "Navigation-Add.png")                   \
  X(NavigationLeftArrow, "Navigation-LeftArrow.png")       \
  X(NavigationPlannerView, "Navigation-PlannerView.png")   \
  X(NavigationRightArrow, "Navigation-RightArrow.png")     \
  X(plannernavigation, "planner-navigation.png")           \
  X(LockClosed, "LockClosed.png")                          \
  X(LockOpen, "LockOpen.png")                              \
  X(RotateIcon, "RotateIcon.png")                          \
  X(UpDownArrowsIcon, "UpDownArrowsIcon.png")              \
  X(MiniCheckIcon, "MiniCheckIcon.png")                    \
  X(PopupHeader, "PopupHeader.png")                        \
  X(WVIcon, "WV.png")                                      \
  X(warningicon, "warning-icon.png")                       \
  X(ImageRotation, "ImageRotation.png")                    \
  X(Sliders, "Sliders.png")                                \
  X(centericon, "center icon.png")                         \
  X(editimageicon, "editimageicon.png")                    \
  X(BadLinkIcon, "BadLinkIcon.png")                        \
  X(FileModified, "FileModified.png")                      \
  X(SampleLogo, "SampleLogo.png")                          \
  X(checkmark, "checkmark.png")                            \
  X(colorbar, "colorbar.png")                              \
  X(hash, "hash.png")                                      \
  X(pin, "pin.png")                                        \
  X(arrowhead, "arrowhead.png")                            \
  X(Styles, "Styles.png")                                  \
  X(LogoIcon, "logo.png")                                  \
  X(FBfLogo, "FB-f-Logo__blue_144.png")                    \
  X(comingsoonWallvia, "comingsoonWallvia.jpg")            \
  X(FBfLogo_Mouseover, "FB-f-Logo_blue_mouseover_144.png")

namespace Pictures {

#define KORVO_DECLARE_PICTURE(name, file) plat::PicturePtr name();
KORVO_BUILT_IN_PICTURES(KORVO_DECLARE_PICTURE)
#undef KORVO_DECLARE_PICTURE

// The file names of every built-in picture, in table order.
std::vector<std::string> FileNames();

// The picture whose accessor bears the name ("UpDownArrowsIcon"), exactly as its accessor
// gives it; null for a name no accessor has. Lower layers that may not include this
// header (the toolkit's own widgets) are handed their pictures through it.
plat::PicturePtr Named(const std::string& accessorName);

// Tests: every slot forgets its picture, so the next call of each accessor reads its file
// again. The program itself never reloads a picture; call it only while no other thread
// asks for pictures.
void ForgetLoaded();

}  // namespace Pictures
