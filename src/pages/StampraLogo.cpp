/*
 * Marks each new logo for the application database and reads stored rows through a repair of the
 * Pic column before the general mapping fills the fields.
 */
#include "pages/StampraLogo.h"

#include "pages/StoredRowRepair.h"
#include "persistence/Registry.h"

void StampraLogo::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  ProjectDb = false;
}

void StampraLogo::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  // No number columns are named here; without a repaired row, rs itself is read.
  const std::optional<RecordSet> repaired = StoredRowRepair::Repaired(rs, {}, "Pic");
  PersistentObject::FromRecord(repaired ? *repaired : rs, includeLazy, takeCachedCopy);
}

void StampraLogo::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.cls<StampraLogo, PersistentObject>("StampraLogo")
      .attr("table", "Logo")
      .field<&StampraLogo::LastUsed>("LastUsed", Stored("LastUsed"))
      .field<&StampraLogo::Pic>("Pic", Stored("Pic"));
}
