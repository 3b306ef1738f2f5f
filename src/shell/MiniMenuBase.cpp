/*
 * Keeps one process-wide factory that Create consults on each call, so a change through SetFactory
 * affects only tool bars made afterwards.
 */
#include "shell/MiniMenuBase.h"

namespace {
MiniMenuBase::Factory gFactory;  // main thread only
constexpr int kDefaultSize = 32;
}  // namespace

MiniMenuBase::MiniMenuBase(int left, int top) {
  mLeft = left;
  mTop = top;
  mWidth = kDefaultSize;
  mHeight = kDefaultSize;
}

std::shared_ptr<MiniMenuBase> MiniMenuBase::Create(int left, int top) {
  if (gFactory) return gFactory(left, top);
  return std::make_shared<MiniMenuBase>(left, top);
}

void MiniMenuBase::SetFactory(Factory factory) { gFactory = std::move(factory); }
