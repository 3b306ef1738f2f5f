/*
 * Links a thread's open scopes through mOuter, each restoring the one before it, so scopes must
 * close in the reverse of their opening order.
 */
#include "images/UnreadableOriginals.h"

#include <algorithm>

namespace {
thread_local UnreadableOriginals* tCurrent = nullptr;  // innermost open scope of the thread
}  // namespace

UnreadableOriginals::UnreadableOriginals() : mOuter(tCurrent) { tCurrent = this; }

UnreadableOriginals::~UnreadableOriginals() { tCurrent = mOuter; }

void UnreadableOriginals::Note(const std::string& fileName) {
  if (!tCurrent) return;
  auto& names = tCurrent->mNames;
  if (std::find(names.begin(), names.end(), fileName) == names.end()) names.push_back(fileName);
}
