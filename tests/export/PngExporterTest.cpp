/*
 * Saves small generated pictures as PNG and checks the files from two sides. Pixels are compared
 * after loading the file back through the platform's picture class, and the structure is read from
 * the listing of the external pngcheck tool. Two saves of one picture are compared byte for byte.
 * The writers here get no colour profile, so what is tested is plain encoding.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ExternalTools.h"
#include "ImagingFixtures.h"
#include "common/TestSupport.h"
#include "export/PngExporter.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

namespace fs = std::filesystem;
using exporttest::Path;

namespace {

plat::PicturePtr Load(const fs::path& file) { return plat::Picture::Load(Path(file)); }

// The chunk names pngcheck lists, in file order.
QStringList Chunks(const fs::path& file) {
  bool ok = false;
  const QString out = QString::fromUtf8(exporttest::RunTool("pngcheck", {"-v", Path(file)}, &ok));
  EXPECT_TRUE(ok) << out.toStdString();
  QStringList chunks;
  for (const QString& line : out.split('\n')) {
    const QString trimmed = line.trimmed();
    // A listing line such as "chunk IHDR at offset ..." yields IHDR, the field between the first
    // two spaces.
    if (trimmed.startsWith("chunk ")) chunks << trimmed.section(' ', 1, 1);
  }
  return chunks;
}

TEST(PngExporterTest, WritesThePixelsAndNothingButTheImageChunks) {
  EXPORT_REQUIRE_TOOL("pngcheck");
  const fs::path target = testsupport::FreshFolder("png") / "plain.png";
  const auto picture = imagingtest::Quarters(64, 48);
  PngExporter writer;
  ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), picture, 300));

  const auto back = Load(target);
  ASSERT_TRUE(back);
  // PNG is lossless, so the difference must be exactly zero.
  EXPECT_EQ(imagingtest::MeanDifference(*back, *picture), 0.0);
  const QStringList chunks = Chunks(target);
  ASSERT_FALSE(chunks.isEmpty());
  for (const QString& chunk : chunks)
    EXPECT_TRUE(chunk == "IHDR" || chunk == "IDAT" || chunk == "IEND") << chunk.toStdString();
}

// Equal bytes at 72 and 300 dpi show that the argument leaves no trace; a pHYs chunk, for one,
// would differ.
TEST(PngExporterTest, TheResolutionChangesNothing) {
  const fs::path folder = testsupport::FreshFolder("png-dpi");
  const auto picture = imagingtest::Quarters(40, 30);
  PngExporter writer;
  ASSERT_TRUE(writer.SaveFile(plat::FolderItem(folder / "a.png"), picture, 72));
  ASSERT_TRUE(writer.SaveFile(plat::FolderItem(folder / "b.png"), picture, 300));
  EXPECT_EQ(testsupport::ReadFile(folder / "a.png"), testsupport::ReadFile(folder / "b.png"));
}

TEST(PngExporterTest, TransparencyIsWrittenOverWhiteAndTheCallersPictureKeepsIt) {
  const fs::path target = testsupport::FreshFolder("png-alpha") / "alpha.png";
  auto picture = imagingtest::Solid(20, 10, plat::Color(0x000000FF));
  // Columns 10 to 19 lose their paint, so (2, 2) samples the solid half and (15, 5) the
  // transparent one.
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) picture->SetPixel(x, y, plat::Color::NotPainted());
  PngExporter writer;
  ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), picture, 72));

  const auto back = Load(target);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(2, 2).Value(), 0x000000FFu);
  EXPECT_EQ(back->Pixel(15, 5).Value(), 0x00FFFFFFu);
  // The caller still holds this picture, so flattening it in place would show here.
  EXPECT_EQ(picture->Pixel(15, 5).Value(), plat::Color::NotPainted().Value());
}

}  // namespace
