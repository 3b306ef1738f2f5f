#include "platform/imaging/RowScaler.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Fourteen bits of weight keep the rounding of the weights far below one step of a channel,
// also when hundreds of rows make one, and a weighted sum of 8-bit values within 32 bits.
constexpr int kWeightBits = 14;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
// Channels handled per step of the loops.
constexpr size_t kChunk = 16;

// Byte pointers may alias anything; saying that these do not, and running whole chunks of
// fixed length, lets the compiler use vector instructions. What is left of a row after its
// whole chunks is done on its own.
void addWeighted(uint32_t* __restrict sums, const uchar* __restrict row, size_t channels,
                 uint16_t weight) {
  const size_t whole = channels / kChunk * kChunk;
  for (size_t i = 0; i < whole; i += kChunk)
    for (size_t j = 0; j < kChunk; ++j) sums[i + j] += uint32_t(row[i + j]) * weight;
  for (size_t i = whole; i < channels; ++i) sums[i] += uint32_t(row[i]) * weight;
}

// Writes the rounded means and clears the sums for the next row. The weights sum to exactly
// one, so a mean never exceeds 255.
void finishRow(uchar* __restrict out, uint32_t* __restrict sums, size_t channels) {
  constexpr uint32_t half = kWeightOne / 2;
  const size_t whole = channels / kChunk * kChunk;
  for (size_t i = 0; i < whole; i += kChunk)
    for (size_t j = 0; j < kChunk; ++j) out[i + j] = uchar((sums[i + j] + half) >> kWeightBits);
  for (size_t i = whole; i < channels; ++i) out[i] = uchar((sums[i] + half) >> kWeightBits);
  std::fill(sums, sums + channels, 0u);
}

}  // namespace

RowScaler::Taps RowScaler::MakeTaps(int input, int output) {
  Taps taps;
  const double scale = double(input) / output;
  std::vector<int> spanFirst(static_cast<size_t>(output)), spanEnd(static_cast<size_t>(output));
  for (int o = 0; o < output; ++o) {
    const double lo = o * scale, hi = std::min(double(input), (o + 1) * scale);
    spanFirst[size_t(o)] = std::clamp(int(lo), 0, input - 1);
    spanEnd[size_t(o)] = std::clamp(int(std::ceil(hi)), spanFirst[size_t(o)] + 1, input);
    taps.count = std::max(taps.count, spanEnd[size_t(o)] - spanFirst[size_t(o)]);
  }
  taps.first = spanFirst;
  taps.last.resize(size_t(output));
  taps.weights.assign(size_t(output) * size_t(taps.count), 0);
  for (int o = 0; o < output; ++o) {
    const double lo = o * scale, hi = std::min(double(input), (o + 1) * scale);
    const int start = spanFirst[size_t(o)];
    taps.last[size_t(o)] = spanEnd[size_t(o)] - 1;
    // Each weight is the rounded running total of the covered parts less the one before it,
    // so the weights sum to exactly one (a flat area stays flat) and each stays within a
    // unit of its exact value, however many rows make one.
    uint16_t* w = &taps.weights[size_t(o) * size_t(taps.count)];
    double covered = 0;
    int before = 0;
    for (int i = start; i < spanEnd[size_t(o)]; ++i) {
      covered += std::max(0.0, std::min(hi, i + 1.0) - std::max(lo, double(i))) / (hi - lo);
      const int total =
          i + 1 == spanEnd[size_t(o)] ? int(kWeightOne) : int(std::lround(covered * kWeightOne));
      w[i - start] = uint16_t(std::max(0, total - before));
      before = std::max(before, total);
    }
  }
  return taps;
}

RowScaler::RowScaler(QSize input, QSize output)
    : mOutput(std::clamp(output.width(), 1, std::max(1, input.width())),
              std::clamp(output.height(), 1, std::max(1, input.height()))),
      mInputHeight(input.height()),
      mTall(input.width(), mOutput.height(), QImage::Format_ARGB32_Premultiplied) {
  if (mTall.isNull() || input.isEmpty()) {
    mTall = QImage();
    return;
  }
  mTaps = MakeTaps(input.height(), mOutput.height());
  mChannels = size_t(input.width()) * 4;
  mSums.assign(mChannels, 0);
  mBits = mTall.bits();
  mStride = mTall.bytesPerLine();
}

void RowScaler::AddRows(const uchar* rows, qsizetype stride, int count) {
  if (!Ok()) return;
  for (int r = 0; r < count && mInRow < mInputHeight; ++r) AddRow(rows + r * stride);
}

void RowScaler::AddRow(const uchar* row) {
  // An input row adds to the output row being gathered; the last row of one output row may
  // also be the first of the next, when their edge falls inside it.
  const int r = mInRow++;
  const int height = mOutput.height();
  while (mOutRow < height) {
    const int o = mOutRow;
    const int tap = r - mTaps.first[size_t(o)];
    if (tap >= 0 && tap < mTaps.count)
      Accumulate(row, mTaps.weights[size_t(o) * size_t(mTaps.count) + size_t(tap)]);
    if (r < mTaps.last[size_t(o)]) break;
    EmitRow(o);
    ++mOutRow;
    if (mOutRow >= height || r < mTaps.first[size_t(mOutRow)]) break;
  }
}

void RowScaler::Accumulate(const uchar* row, uint16_t weight) {
  if (weight != 0) addWeighted(mSums.data(), row, mChannels, weight);
}

void RowScaler::EmitRow(int outRow) {
  finishRow(mBits + outRow * mStride, mSums.data(), mChannels);
}

QImage RowScaler::Take() {
  mBits = nullptr;
  QImage tall = std::move(mTall);
  if (tall.isNull() || tall.width() == mOutput.width()) return tall;
  return Across(tall, mOutput.width());
}

QImage RowScaler::Across(const QImage& tall, int width) {
  // On the calling thread alone: Qt's smooth scaling waits on threads of its pool, which a
  // process short of memory cannot start, and then it waits for ever.
  QImage out(width, tall.height(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  const Taps taps = MakeTaps(tall.width(), width);
  constexpr uint32_t half = kWeightOne / 2;
  for (int y = 0; y < tall.height(); ++y) {
    const uchar* in = tall.constScanLine(y);
    uchar* o = out.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const int first = taps.first[size_t(x)];
      const int span = taps.last[size_t(x)] - first + 1;
      const uint16_t* w = &taps.weights[size_t(x) * size_t(taps.count)];
      uint32_t sums[4] = {0, 0, 0, 0};
      for (int t = 0; t < span; ++t) {
        const uchar* p = in + size_t(first + t) * 4;
        for (int c = 0; c < 4; ++c) sums[c] += uint32_t(p[c]) * w[t];
      }
      for (int c = 0; c < 4; ++c)
        o[size_t(x) * 4 + size_t(c)] = uchar((sums[c] + half) >> kWeightBits);
    }
  }
  return out;
}

QImage RowScaler::Shrink(const QImage& picture, QSize output) {
  const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  RowScaler scaler(source.size(), output);
  if (!scaler.Ok()) return {};
  for (int y = 0; y < source.height(); ++y) scaler.AddRows(source.constScanLine(y), 0, 1);
  QImage shrunk = scaler.Take();
  if (!shrunk.isNull()) {
    shrunk.setDotsPerMeterX(source.dotsPerMeterX());
    shrunk.setDotsPerMeterY(source.dotsPerMeterY());
  }
  return shrunk;
}

}  // namespace plat
