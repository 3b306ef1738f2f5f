#pragma once
// A stored PNG decoded for a smaller use than its size: the pixels come out at `size` (each
// side at least 1, at most the PNG's own), averaged over the area each covers. A picture
// shown smaller than it is stored then costs in memory what it is shown at, once decoded.
//
// Null when the bytes do not decode (read as every stored PNG is, through PngReader). The
// whole picture is decoded for a moment first, one at a time, and never kept; the shrink
// runs on the calling thread.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace plat {

QImage DecodePngScaled(const QByteArray& png, QSize size);

}  // namespace plat
