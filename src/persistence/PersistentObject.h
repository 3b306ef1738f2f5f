#pragma once
// The base class of every stored model object. A stored class contains no SQL: it
// registers its mapping (Registry.h, Attribute.h) and every operation here reads that
// declaration at run time.
//
// Making objects: always through PersistentObject::New<T>() (a new id) or New<T>(id),
// or through the registry / Factory. They run the C++ constructor and then the virtual
// Constructor(Guid), so the class's own id constructor runs (a page kind sets its page
// type there, an application-database class sets ProjectDb to false).
//
// Failures: operations that write (Save, Copy, Delete) run in one transaction; any failed
// statement or conversion rolls the whole transaction back, logs what failed, and raises
// an FException to the caller (a WriteFailure, which tells a full disk, when the database
// refused a write or the commit). Nothing of a failed save stays half-written.
//
// Threads: an object tree is not locked; the caller makes sure one thread works on it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Guid.h"
#include "persistence/Attribute.h"
#include "persistence/ClassMappingTypes.h"
#include "persistence/DatabaseRecord.h"
#include "persistence/Introspectable.h"
#include "persistence/RecordSet.h"
#include "persistence/SqlConnection.h"
#include "persistence/Variant.h"
#include "platform/Picture.h"

class ClassInfo;
class PropertyInfo;
class TypeInfo;
class Registry;
class PersistenceManager;
class PersistentObject;
using PersistentObjectPtr = std::shared_ptr<PersistentObject>;

// How an outer Save takes the database's lock: waiting for it, or only when it is free at
// once (the background save, which must never wait for the main thread).
enum class SaveForm { Wait, Try };

struct SaveOptions {
  SaveForm mForm = SaveForm::Wait;
  // Handed unchanged to the inner save of every member of the tree, for subclasses.
  bool mPassedDown = false;
};

class PersistentObject : public Introspectable {
 public:
  // Leaves Id null; see New<T>().
  PersistentObject() = default;
  ~PersistentObject() override = default;

  template <class T>
  static std::shared_ptr<T> New(GuidPtr id = nullptr) {
    auto object = std::make_shared<T>();
    static_cast<PersistentObject&>(*object).Constructor(id ? std::move(id)
                                                           : std::make_shared<Guid>());
    return object;
  }

  // A new object of a registered class through its parameterless constructor, with the
  // given id (a new one when null); null when the class has none or is not stored.
  static PersistentObjectPtr Make(const ClassInfo& cls, GuidPtr id = nullptr);

  // --- fields
  // A shallow clone of the object as last loaded, inserted or updated; never stored.
  PersistentObjectPtr CachedCopy;
  // The row's key, column "Id".
  GuidPtr Id;
  // True: the open project's database; false: the application database.
  bool ProjectDb = true;

  // --- clones and maps
  // A shallow copy of the mapped, non-lazy values under the same id, without children.
  virtual PersistentObjectPtr Clone(bool unused = false) const;
  // A copy of the whole tree under new ids, parent links inside the copy; nothing stored.
  virtual PersistentObjectPtr CloneDeep() const;

  // --- attribute queries (names without regard to case)
  virtual bool ContainsAttribute(const AttributeList* list, std::string_view name) const;
  virtual bool ContainsAttribute(const AttributeList* list, std::string_view name,
                                 const Variant& value) const;
  // Some property of the class carries the attribute (class attributes are not consulted).
  virtual bool ContainsAttribute(std::string_view name) const;
  virtual bool ContainsAttribute(std::string_view name, const Variant& value) const;

  // --- storing whole trees
  // Stores the object again under a new id (deep: with every member of its tree, each
  // under a new id naming its new parent) and returns the object itself. When the copy
  // fails, nothing is stored and the tree in memory keeps its old ids and links.
  virtual PersistentObjectPtr Copy(bool deep);
  // Deletes the rows of the object and of the members in memory, deepest first.
  virtual void Delete();

  // --- loading
  // Fills the mapped properties from the current row; a missing or NULL column leaves
  // its property unchanged; lazy columns only when asked for. A stored picture that turns
  // out damaged when it is drawn is logged then, with the table, the row and the column.
  virtual void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy);

  // The value of the list's first attribute of that name; null when none.
  virtual Variant GetAttribute(const AttributeList* list, std::string_view name) const;
  // The class attribute of that name, else the attribute on the first property carrying it.
  virtual Variant GetAttribute(std::string_view name) const;

  // Reads the object's own row by Id and then its child collections, depth first.
  virtual void Load(bool includeLazy);

  // Saves the whole tree in one transaction: members renumbered in collection order and
  // written deepest first, orphans deleted, the object's own row last. Returns true when
  // saved and committed; false when nothing was written: the object has no row to write
  // (no table, or an id that is not a valid id; logged), or the try form found the lock
  // taken or the object needing a first save of the waiting form.
  virtual bool Save(SaveOptions options = {});
  // Saves each tree as Save does, all in one transaction in the order given: one commit,
  // and so one wait for the disk, for the lot. All are committed or none; false when
  // nothing was written (no objects, or one has no row to write; logged). The objects
  // share one database; the first one's lock is taken.
  static bool SaveTogether(const std::vector<PersistentObjectPtr>& objects);

  // The mapped values by column kind: (column, value converted for storage).
  virtual PropertyMap ToPropertyMap() const;
  // Sets every column of the property map in a new row's values.
  virtual void ToRecord(DatabaseRecord& row) const;

  // --- helpers of the mapping
  std::string ClassName() const;
  // Properties that carry the attribute, in property-list order.
  std::vector<const PropertyInfo*> GetPropertiesWithAttribute(std::string_view name) const;
  // Writes the value into every property that carries the attribute; nothing when none does.
  void SetPropertyByAttribute(std::string_view name, const Variant& value);
  // The mapped properties by column kind.
  PropertyInfoMap ToPropertyInfoMap() const;

  // Registers PersistentObject itself and the stored enumerations (done by the Registry).
  static void RegisterClass(Registry& registry);

  // --- letting stored pictures go
  // The picture column is about to let go of `picture`, which is known to be what the row
  // holds: the column becomes unread again, so a save leaves the stored data as it is and a
  // later read of the column brings it back. False, and nothing changes, when `picture` is
  // not known to be the stored data (never stored, or changed since); the caller then keeps it.
  bool ForgetStoredPicture(const std::string& column, const PicturePtr& picture);

 protected:
  // Stores the given id (the same object). Subclasses extend it and call the base.
  virtual void Constructor(GuidPtr id);
  // The inner save inside a transaction the caller holds. An override must call the base.
  // (Subclasses that override it add `using PersistentObject::Save;` to keep the outer one.)
  virtual void Save(const SqlConnectionPtr& db, bool flag);
  // Objects made by the registry get their new id here.
  void Created() override;
  // The largest sides a picture stored in the column may declare; a stored picture past
  // them is refused as damaged when it is read, before anything is decoded. A class whose
  // pictures are made at known sizes (a thumbnail, a proxy) bounds them; by default only
  // the picture limits do.
  virtual plat::EncodedCheck StoredPictureCheck(const std::string& column) const;
  // The picture column now holds `to` in place of `from`, both showing the same stored
  // pixels (an undecoded copy of the same bytes): what is known of the stored data stays,
  // so a save still writes nothing for it. Nothing changes when `from` was not known.
  void RebindStoredPicture(const std::string& column, const PicturePtr& from, const PicturePtr& to);

 private:
  friend class PersistenceManager;

  // Runs the work in the transaction of db and ends it: rolled back when the work raises
  // (the error goes on) and an FException when it cannot be committed.
  void InTransaction(const SqlConnectionPtr& db, const char* what,
                     const std::function<void()>& work);
  void LoadChildren(const SqlConnectionPtr& db);
  void ConstructChildren(const PropertyInfo& property, const TypeInfo& memberType, RecordSet* rs,
                         std::string_view table, const SqlConnectionPtr& db);
  void SaveChildren(const SqlConnectionPtr& db, bool flag);
  void DeleteOrphans(const SqlConnectionPtr& db);
  // What a copy changed in memory (ids, parent links), undone in reverse order when its
  // transaction fails, so that the tree keeps naming the rows that are really stored.
  using UndoList = std::vector<std::function<void()>>;
  PersistentObjectPtr Copy(const SqlConnectionPtr& db, bool deep, UndoList& undo);
  void CopyChildren(const SqlConnectionPtr& db, const GuidPtr& parentId, UndoList& undo);
  void Delete(const SqlConnectionPtr& db);
  void DeleteChildren(const SqlConnectionPtr& db);
  // The members of a child collection as persistent objects; a single child that holds
  // nothing raises.
  std::vector<PersistentObjectPtr> Members(const PropertyInfo& property) const;
  PersistentObjectPtr NewOfSameClass(GuidPtr id) const;
  // --- what this object knows of its row (see PersistenceManager::Update)
  // The first read of the row makes every column it leaves out an unread one (as does an
  // update by an object that never read its row, for its empty lazy columns); a later read
  // that brings a column in, or a write of it, makes it known. An insert makes every
  // column known.
  void NoteRowWritten();
  // The entry of an unread column, or null when the column is known or nothing was read.
  const UnreadColumn* Unread(const std::string& column) const;
  void ForgetUnread(const std::string& column);
  // Adds the column with the value its property holds now; an entry already there stays.
  void AddUnread(const std::string& column, Variant value);
  // Whether the object has read its row or written it.
  bool mRowKnown = false;
  std::vector<UnreadColumn> mUnreadColumns;  // see Unread

  // The stored data of a picture column, as far as this object read or wrote it.
  static StoredPicture PictureAsStored(const std::string& column, const PicturePtr& picture,
                                       const SqlValue& bytes);
  void RememberStoredPicture(const StoredPicture& stored);
  // The memory of the column while the object still holds that picture with those pixels.
  const StoredPicture* StoredPictureFor(const std::string& column, const PicturePtr& picture) const;
  std::vector<StoredPicture> mStoredPictures;
  // Picture columns whose stored data could not be decoded: an update leaves them as they
  // are until the object is given a picture of its own, so unreadable data is never
  // silently replaced by an empty column.
  void SetPictureUndecoded(const std::string& column, bool undecoded);
  // The check a picture read from the column of that row is held to: the class's sides,
  // and a log line naming the table, the row and the column should it not decode.
  plat::EncodedCheck PictureCheck(const RecordSet& rs, const std::string& column) const;
  bool IsPictureUndecoded(const std::string& column) const;
  std::vector<std::string> mUndecodedPictures;
};
