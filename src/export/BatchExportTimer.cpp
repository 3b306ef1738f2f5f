/*
 * Exports each page at each size, one item per RunLogic call, as JPEG or PNG files in a subfolder
 * per size. Item numbers run through the sizes of one page before the next page, and ItemAt,
 * ExportItem and the read-ahead share that numbering. RunLogic has ExportItem choose a name, draw
 * and write, then releases the item's read-ahead, reports the notice and advances.
 */
#include "export/BatchExportTimer.h"

#include <algorithm>
#include <cctype>

#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "database/ProjectFiles.h"
#include "export/BrandedExif.h"
#include "canvas/FullResolutionScope.h"
#include "export/JpgExporter.h"
#include "export/PngExporter.h"
#include "foundation/Debug.h"
#include "foundation/FileError.h"
#include "foundation/FileNames.h"
#include "images/UnreadableOriginals.h"
#include "projects/ProjectManager.h"

namespace {

constexpr const char* kSender = "BatchExportTimer";
constexpr const char* kJpeg = "public.jpeg";
constexpr const char* kPng = "public.png";

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for the negative values that
  // non-ASCII bytes can have as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// What the photograph of a page gives its files.
struct Source {
  std::string BaseName;
  QByteArray Profile;
  QByteArray Exif;
  QByteArray Xmp;
};

Source SourceOf(const CanvasContentPtr& page) {
  Source source;
  // A page of another type, or one without an image, leaves all fields empty: its file gets no
  // profile or metadata, and UniqueName starts from an empty base.
  if (page->PageType != StampraPage::kPageType) return source;
  auto stampra = std::dynamic_pointer_cast<StampraPage>(page);
  ImagePtr image = stampra ? stampra->Img() : nullptr;
  if (!image) return source;
  // The name comes from the project's record, not from the disk: it may hold separators or
  // control characters, and must stay one name inside the size's folder.
  const std::string base = BatchExportTimer::BaseName(image->FileName());
  if (!base.empty()) source.BaseName = ProjectFiles::SafeFileName(base);
  source.Profile = image->GetColorProfile();
  source.Exif = image->GetExifData();
  source.Xmp = image->GetXMPData();
  return source;
}

}  // namespace

BatchExportTimer::BatchExportTimer() : mAhead(std::make_unique<OriginalsPrefetch>()) {}

BatchExportTimer::~BatchExportTimer() = default;

std::pair<CanvasContentPtr, BatchExportSizePtr> BatchExportTimer::ItemAt(std::int32_t item) const {
  const auto sizeCount = static_cast<std::int32_t>(ExportSizes.size());
  // With 3 sizes, item 7 is page 7 / 3 = 2 at size 7 % 3 = 1. An empty size list, which would
  // divide by zero, a negative item or one past the last page gives two null pointers.
  if (sizeCount == 0 || item < 0) return {};
  const auto pageIndex = static_cast<std::size_t>(item / sizeCount);
  if (pageIndex >= ExportPages.size()) return {};
  return {ExportPages[pageIndex], ExportSizes[static_cast<std::size_t>(item % sizeCount)]};
}

void BatchExportTimer::LearnAhead(std::int32_t item) {
  const std::int32_t count = static_cast<std::int32_t>(ExportSizes.size() * ExportPages.size());
  // Resumes where the last call stopped, so no item is learned again. With ItemsAhead 2, item 5
  // learns 5, 6 and 7; item 6 then adds only 8.
  for (mLearned = std::max(mLearned, item); mLearned < count && mLearned <= item + ItemsAhead;
       ++mLearned) {
    const auto [page, size] = ItemAt(mLearned);
    // ExportItem refuses these before drawing, so there is nothing to learn.
    if (!page || !size || (size->Format != kJpeg && size->Format != kPng)) continue;
    try {
      mAhead->Learn([&] { RenderAtSize(page, *size); }, mLearned);
    } catch (...) {
      // An item that cannot be drawn gets no read-ahead; its own tick reports it.
    }
  }
}

plat::PicturePtr BatchExportTimer::RenderItem(std::int32_t item, const CanvasContentPtr& page,
                                              const BatchExportSize& size) {
  if (ItemsAhead < 1) return RenderAtSize(page, size);
  // Runs before Draw so that the current item has had its turn at learning too.
  LearnAhead(item);
  return mAhead->Draw([&] { return RenderAtSize(page, size); }, item);
}

plat::PicturePtr BatchExportTimer::RenderAtSize(const CanvasContentPtr& page,
                                                const BatchExportSize& size) {
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  canvas->SetPage(page);
  canvas->ScaleToOriginal();
  canvas->ExportMode = true;
  // A MaxSize below 1 sets no limit and exports at full resolution.
  if (size.MaxSize < 1) return canvas->GetFullResolutionExport();
  FullResolutionScope fullResolution;
  // MaxSize bounds the longer side: at 1200, a 3000 x 2000 page passes (1200, -1) and a 2000 x
  // 3000 page (-1, 1200). A square page takes the height branch.
  if (canvas->Height() < canvas->Width()) return canvas->RenderToImage(size.MaxSize, -1);
  return canvas->RenderToImage(-1, size.MaxSize);
}

// Removes every occurrence of the last extension, ignoring case: "trip.jpg-copy.JPG" becomes
// "trip-copy". Without a dot the needle is longer than the name and nothing matches. A name that
// is only an extension, such as ".jpg", comes back whole.
std::string BatchExportTimer::BaseName(const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  const std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
  const std::string needle = Lower("." + extension);
  // Lower works byte by byte and keeps the length, so an index here fits fileName too.
  const std::string lower = Lower(fileName);
  std::string base;
  for (std::size_t i = 0; i < fileName.size();) {
    if (lower.compare(i, needle.size(), needle) == 0) {
      i += needle.size();
    } else {
      base += fileName[i++];
    }
  }
  return base.empty() ? fileName : base;
}

void BatchExportTimer::RunLogic() {
  const auto sizes = static_cast<std::int32_t>(ExportSizes.size());
  const std::int32_t count = sizes * static_cast<std::int32_t>(ExportPages.size());
  // Keeps an empty run away from ExportItem, which divides by the number of sizes.
  if (count == 0) {
    Advance(0);
    return;
  }
  // Each item makes and frees pictures of the same sizes as the one before it: their
  // memory stays for the next until the run's last item is written.
  if (!mKeptFreed) mKeptFreed = std::make_unique<plat::FreedBuffersKept>();
  const Notice notice =
      GuardedItem(kSender, "Item export", "", [this] { return ExportItem(Iteration); });
  // An item that failed before it was drawn leaves no decode behind for the items after it.
  mAhead->Release(Iteration);
  if (Iteration >= count - 1) mKeptFreed.reset();
  RaiseUpdateUI(notice);
  // Comes last, so the export, the release and the last-item test above all use the same
  // Iteration.
  Advance(count);
}

// The item must lie inside the run, since the indexes are not checked here as they are in ItemAt.
BatchExportTimer::Notice BatchExportTimer::ExportItem(std::int32_t item) {
  const auto sizeCount = static_cast<std::int32_t>(ExportSizes.size());
  const CanvasContentPtr& page = ExportPages[static_cast<std::size_t>(item / sizeCount)];
  const BatchExportSizePtr& size = ExportSizes[static_cast<std::size_t>(item % sizeCount)];
  Notice notice;
  if (!page || !size) {
    notice.Error = true;
    return notice;
  }
  const Source source = SourceOf(page);
  const bool jpeg = size->Format == kJpeg;
  // Checked before UniqueName, so a refused format reserves no name.
  if (!jpeg && size->Format != kPng) {
    Debug::Error(kSender, "No writer for the format " + size->Format);
    notice.Error = true;
    return notice;
  }
  const std::filesystem::path folder = ExportFolder / size->SubDirName();
  // The name is reserved before anything is written, so an item that fails later still keeps it.
  notice.FileName = UniqueName(folder, source.BaseName, jpeg ? ".jpg" : ".png");
  // The summary names the file with its size's folder: one photograph gives a file in each.
  const std::string shown = size->SubDirName() + "/" + notice.FileName;
  const auto fail = [&](const ExportOutcome& outcome) {
    Debug::Error(kSender, shown + " not written: " + outcome.ReasonText());
    mSummary.Add(shown, outcome);
    notice.Error = true;
    return notice;
  };
  try {
    // Done before drawing, so a folder that fails costs no rendering.
    size->SubFolder(ExportFolder);
  } catch (const FileError& e) {
    return fail(ExportOutcome::FromError(e.Code()));
  }

  plat::PicturePtr picture;
  {
    // Must exist before the drawing and be asked before the block ends. A picture drawn with an
    // unreadable original is dropped, even if it is not null; the reason names the first such
    // original.
    UnreadableOriginals unreadable;
    picture = RenderItem(item, page, *size);
    if (!unreadable.Empty())
      return fail(
          ExportOutcome::Failed(ExportFailure::OriginalUnreadable, unreadable.Names().front()));
  }
  if (!picture || picture->IsNull())
    return fail(ExportOutcome::Failed(ExportFailure::NotWritten, "the image could not be drawn"));
  if (jpeg) {
    JpgExporter writer;
    writer.ColorProfile = source.Profile;
    writer.Quality = size->Quality;
    // Adapted to the size of the drawn picture, which can differ from the photograph's, and before
    // the picture is moved into Write.
    if (!source.Exif.isEmpty())
      writer.ExifData = BrandedExif::Adapt(source.Exif, picture->Width(), picture->Height());
    writer.XMPData = source.Xmp;
    notice.Error = !Write(writer, folder / notice.FileName, std::move(picture), size->DPI, shown);
  } else {
    PngExporter writer;
    // PNG files get the colour profile only; Quality, EXIF and XMP are set for JPEG alone.
    writer.ColorProfile = source.Profile;
    notice.Error = !Write(writer, folder / notice.FileName, std::move(picture), size->DPI, shown);
  }
  return notice;
}

std::string BatchExportTimer::UniqueName(const std::filesystem::path& folder,
                                         const std::string& base, const std::string& extension) {
  // Names are kept per folder, so the same photograph can have the same name under each size. Only
  // names given out here count; the disk is not consulted.
  auto& taken = mWritten[folder];
  std::string name = FileNames::Fit(base, extension);
  // A second "IMG_1.jpg" tries "IMG_1 (2).jpg", then (3). Each candidate is looked up after Fit,
  // in the form it would be written.
  for (int n = 2; taken.count(name) > 0; ++n)
    name = FileNames::Fit(base, " (" + std::to_string(n) + ")" + extension);
  taken.insert(name);
  return name;
}
