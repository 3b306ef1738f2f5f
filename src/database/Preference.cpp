/*
 * Maps a key and its value to the table Preferences, and sets ProjectDb to false again after the
 * base Constructor has run.
 */
#include "database/Preference.h"

#include "persistence/Registry.h"

void Preference::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  ProjectDb = false;
}

void Preference::RegisterClass(Registry& registry) {
  registry.cls<Preference, PersistentObject>("Preference")
      .attr("table", "Preferences")
      .field<&Preference::Key>("Key", Map::Stored("Key"))
      .field<&Preference::Value>("Value", Map::Stored("Value"));
}
