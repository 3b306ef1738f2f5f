#pragma once
// What the import window shows: the picture of the file being handled, the verb ("Importing
// Image:"), the count ("3 of 12"), the file's name and a progress bar, placed as the
// 460 x 180 dialog lays them out. It fills the dialog's host and takes no input.
// Each label keeps its box in the layout whatever text it shows, so the verb and the count
// share a baseline and a name's descenders stay inside; the verb's box is widened (and the
// count moved along) where the font draws a verb wider than the layout's 151 px.
// Main thread only.

#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/Rect.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/ImageButton.h"

class FlatUILabel;

class ImportProgressView final : public FlatUIObject {
 public:
  // The verbs the window shows, without their colon.
  static constexpr const char* kImportingVerb = "Importing Image";
  static constexpr const char* kUpdatingVerb = "Updating Image";

  // ---- construction
  ImportProgressView();
  // Places the controls; called once the view is in its host.
  void Build();

  // ---- what the window sets
  void SetPicture(const plat::PicturePtr& picture);
  void SetVerb(const std::string& text);
  void SetCount(const std::string& text);
  void SetCurrentObject(const std::string& text);
  void SetProgressMaximum(int maximum);
  void SetProgressValue(int value);

  // ---- what a test reads
  const plat::PicturePtr& Picture() const { return mProgImage.Original(); }
  std::string Verb() const;
  std::string Count() const;
  // The count shows whole: not cut short, and inside the dialog.
  bool CountShownWhole() const;
  std::string CurrentObject() const;
  int ProgressMaximum() const { return mProgMax; }
  int ProgressValue() const { return mProgValue; }

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // The file's name's box, below the verb.
  static constexpr plat::Rect kCurrentObjectBox{184, 74, 244, 31};

  std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, const plat::Rect& box);
  static void ShowText(FlatUILabel& label, const std::string& text, const plat::Rect& box);
  // The verb's and the count's boxes, the verb wide enough for either verb.
  void FitVerbRow();
  void DrawProgressBar(plat::Graphics& g) const;

  ImageButton mProgImage;                            // the file's picture, 150 x 150
  std::shared_ptr<FlatUILabel> mVerbLabel;           // "Importing Image:"
  std::shared_ptr<FlatUILabel> mCountLabel;          // "k of N"
  std::shared_ptr<FlatUILabel> mCurrentObjectLabel;  // the file's name
  plat::Rect mVerbBox;                               // where the verb stands
  plat::Rect mCountBox;                              // where the count stands, after the verb
  int mProgMax = 0;                                  // the bar's maximum
  int mProgValue = 0;                                // the bar's value
};
