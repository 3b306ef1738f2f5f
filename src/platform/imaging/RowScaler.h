#pragma once
// Shrinks a picture that arrives row by row, top to bottom, by area averaging: each output
// pixel is the mean of the input area it covers, the pixels on its edges weighted by the
// part of them it covers (the same kind of shrinking as QImage's smooth scaling). Rows are
// averaged down the columns as they come, so only the input's width times the output's
// height is ever held; the shrinking across is done once at the end, the same way. A decoder
// can so shrink as it goes, and the larger picture is never whole in memory. Everything runs
// on the calling thread, which never waits for another.
// Pixels are 32-bit with four 8-bit channels, shrunk channel by channel (premultiplied
// pixels stay premultiplied). Rows are added in order, from one thread at a time.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace plat {

class RowScaler {
 public:
  // Each side of `output` is clamped to 1 .. the same side of `input`.
  RowScaler(QSize input, QSize output);

  QSize Output() const { return mOutput; }
  // False when the pictures could not be allocated.
  bool Ok() const { return !mTall.isNull(); }

  // Takes the next `count` rows of the input's width, `stride` bytes apart. Rows past the
  // input's height are ignored.
  void AddRows(const uchar* rows, qsizetype stride, int count);
  // The shrunk picture; complete once every input row has been added. Null when the memory
  // for it could not be had.
  QImage Take();

  // A whole picture shrunk to the output size (each side clamped as above), its density
  // kept; null when the memory for it could not be had.
  static QImage Shrink(const QImage& picture, QSize output);

 private:
  // Which input rows make one output row, and by how much: the rows first[i] to last[i],
  // with weights in 1/16384 summing to 16384, `count` weights kept per output row (the most
  // any one needs).
  struct Taps {
    std::vector<int> first;
    std::vector<int> last;
    std::vector<uint16_t> weights;  // count per output row, 0 for padding
    int count = 1;
  };
  static Taps MakeTaps(int input, int output);

  // The tall picture averaged across to the width.
  static QImage Across(const QImage& tall, int width);
  void AddRow(const uchar* row);
  // Adds a row, weighted, to the sums of the output row being gathered.
  void Accumulate(const uchar* row, uint16_t weight);
  // Finishes an output row: its sums become a row of the tall picture.
  void EmitRow(int outRow);

  QSize mOutput;
  int mInputHeight = 0;
  Taps mTaps;                   // down the columns
  size_t mChannels = 0;         // bytes in an input row: four channels per pixel
  std::vector<uint32_t> mSums;  // weighted sums of the rows of the output row being gathered
  QImage mTall;                 // the input's width, the output's height, filled row by row
  uchar* mBits = nullptr;       // mTall's pixels, taken once so another thread may write them
  qsizetype mStride = 0;
  int mInRow = 0;   // input rows taken so far
  int mOutRow = 0;  // output rows finished so far
};

}  // namespace plat
