#pragma once
// What every export run hands its files to: one writer serves a whole run, keeps nothing
// between calls but its own settings and holds nothing of the file or the picture once
// SaveFile has returned. A picture the caller still holds is never changed; one handed over
// (moved in, nobody else holding it, as a run does with the page it has just rendered) may
// be converted where it lies, which saves a second page-sized buffer. Main thread.

#include "export/ExportOutcome.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

class IExporter {
 public:
  virtual ~IExporter();

  // Writes the picture (in the display's colour space) to the file at the resolution in dots
  // per inch. Written when the file is there and complete; otherwise why not, logged, and
  // nothing was written under the file's name (an existing file there is left as it was).
  virtual ExportOutcome SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                                 int dpi) = 0;
};
