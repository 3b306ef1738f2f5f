#pragma once
// What the import window shows: the picture of the file being handled, the verb ("Importing
// Image:"), the count ("3 of 12"), the file's name and a progress bar, placed as the
// 460 x 180 dialog lays them out. It fills the dialog's host and takes no input.
// Main thread only.

#include <memory>
#include <string>

#include "platform/Picture.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/ImageButton.h"

class FlatUILabel;

class ImportProgressView final : public FlatUIObject {
 public:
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
  std::string CurrentObject() const;
  int ProgressMaximum() const { return mProgMax; }
  int ProgressValue() const { return mProgValue; }

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, int left, int top, int width,
                                        int height);
  static void ShowText(FlatUILabel& label, const std::string& text);
  void DrawProgressBar(plat::Graphics& g) const;

  ImageButton mProgImage;                            // the file's picture, 150 x 150
  std::shared_ptr<FlatUILabel> mVerbLabel;           // "Importing Image:"
  std::shared_ptr<FlatUILabel> mCountLabel;          // "k of N"
  std::shared_ptr<FlatUILabel> mCurrentObjectLabel;  // the file's name
  int mProgMax = 0;                                  // the bar's maximum
  int mProgValue = 0;                                // the bar's value
};
