#pragma once
// The process's resident memory as the kernel counts it (/proc/self/status), so a peak
// covers every allocation: Qt's pixel buffers, libjpeg's and Little CMS's alike.

#include <fstream>
#include <string>

namespace ResidentMemory {

// The value of a "VmRSS:" or "VmHWM:" line, in megabytes.
inline double Megabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    if (name == key) {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

inline double Current() { return Megabytes("VmRSS:"); }
inline double Peak() { return Megabytes("VmHWM:"); }
// Lets the next Peak cover only what runs from here on.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace ResidentMemory
