#pragma once
// One stored setting of the application database: a key and its value (table
// "Preferences"). Read and written only through the SettingsManager.

#include <string>

#include "persistence/PersistentObject.h"

class Preference;
using PreferencePtr = std::shared_ptr<Preference>;

class Preference : public PersistentObject {
 public:
  Preference() { ProjectDb = false; }

  // A new preference with a new random id.
  static PreferencePtr Create(GuidPtr id = nullptr) { return New<Preference>(std::move(id)); }

  std::string Key;  // matched exactly, case included
  Variant Value;    // none after construction

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
