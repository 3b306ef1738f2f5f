/*
 * Shows one size as a line of text in a label and colours its own background while the pointer is
 * over it.
 */
#include "export/ExportSizeListEntry.h"

#include "foundation/Theme.h"
#include "toolkit/FlatUILabel.h"

std::string ExportSizeListEntry::TextFor(const BatchExportSize& size) {
  std::string text = std::to_string(size.MaxSize) + "px ";
  if (size.Format == "public.jpeg") {
    text += "JPEG @ ";
    // From 100 upwards the number is replaced by words; 99 still reads "99% Quality".
    text += size.Quality >= 100 ? std::string("Max Quality")
                                : std::to_string(size.Quality) + "% Quality";
  } else if (size.Format == "public.png") {
    text += "PNG (Lossless)";
  }
  return text;
}

void ExportSizeListEntry::HandleOpen() {
  auto label =
      std::make_shared<FlatUILabel>(Size ? TextFor(*Size) : std::string(), kFontSize, kFont);
  label->Reposition(2, -2, Width(), Height());
  AddChild(label);
}

void ExportSizeListEntry::HandleMouseEnter(int, int) {
  BackColor = GlobalDefs::Theme::PopupMenuHoverBg;
  Invalidate();
}

void ExportSizeListEntry::HandleMouseExit() {
  // Without a background of its own the row lets the list's white show through again.
  BackColor = plat::Color::NotPainted();
  Invalidate();
}
