// A picture handed over to a writer (moved in, nobody else holding it, as a run hands over
// the page it has just rendered) is converted where it lies; the file must be the one a
// picture the caller kept would give, and a kept picture must stay as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "ImagingFixtures.h"
#include "WriterFixtures.h"
#include "common/TestSupport.h"
#include "export/JpgExporter.h"
#include "export/PngExporter.h"
#include "images/ImageHelper.h"
#include "platform/FolderItem.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<IExporter> WideJpg() {
  auto writer = std::make_unique<JpgExporter>();
  writer->ColorProfile = exporttest::WideGamutProfile();
  writer->Quality = 90;
  return writer;
}

std::unique_ptr<IExporter> WidePng() {
  auto writer = std::make_unique<PngExporter>();
  writer->OldColorProfile = ImageHelper::GetDisplayProfile();
  writer->ColorProfile = exporttest::WideGamutProfile();
  return writer;
}

plat::PicturePtr HalfTransparent() {
  auto picture = imagingtest::Quarters(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, plat::Color::NotPainted());
  return picture;
}

TEST(WriterOwnershipTest, AHandedOverPictureGivesTheFileOfAKeptOne) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<IExporter>()> writer;
    std::function<plat::PicturePtr()> picture;
  } cases[] = {
      {"JPEG, opaque", WideJpg, [] { return imagingtest::Quarters(32, 32); }},
      {"JPEG, with transparent pixels", WideJpg, HalfTransparent},
      {"PNG, opaque", WidePng, [] { return imagingtest::Quarters(32, 32); }},
      {"PNG, with transparent pixels", WidePng, HalfTransparent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = testsupport::FreshFolder("handed-over");
    // One writer for both files: a generated profile carries its creation time.
    const auto writer = c.writer();
    const auto kept = c.picture();
    const auto before = kept->Copy();
    ASSERT_TRUE(writer->SaveFile(plat::FolderItem(folder / "kept"), kept, 72));
    ASSERT_TRUE(writer->SaveFile(plat::FolderItem(folder / "handed"), c.picture(), 72));

    EXPECT_EQ(imagingtest::ReadBytes(folder / "kept"), imagingtest::ReadBytes(folder / "handed"));
    for (int y = 0; y < 32; y += 5)
      for (int x = 0; x < 32; x += 5)
        ASSERT_EQ(before->Pixel(x, y), kept->Pixel(x, y)) << "the kept picture changed";
  }
}

}  // namespace
