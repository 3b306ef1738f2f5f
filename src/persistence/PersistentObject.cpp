#include "persistence/PersistentObject.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/CanvasEnums.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/ModuleViews.h"
#include "persistence/ClassInfo.h"
#include "persistence/ColumnConversion.h"
#include "persistence/Factory.h"
#include "persistence/PersistenceManager.h"
#include "persistence/Registry.h"
#include "persistence/SqlDataType.h"
#include "persistence/TypeInfo.h"
#include "platform/NoCase.h"
#include "platform/Picture.h"

namespace {

std::int64_t PixelsKey(const PicturePtr& p) { return p ? p->PixelsKey() : 0; }

// The key by which a multi-table collection is ordered: the member's first sort index.
std::int32_t SortKey(const IntrospectablePtr& member) {
  auto object = std::dynamic_pointer_cast<PersistentObject>(member);
  if (!object) return 0;
  const auto& sortIndex = object->ClassDescription().Mapping().mSortIndex;
  return sortIndex.empty() ? 0 : sortIndex.front()->GetValue(*object).ToInt32();
}

}  // namespace

// ---------------------------------------------------------------- registration

void PersistentObject::RegisterClass(Registry& r) {
  r.enumeration<GlobalDefs::EnumSubProjects>("GlobalDefs.EnumSubProjects");
  r.enumeration<GlobalDefs::EnumAspectRatio>("GlobalDefs.EnumAspectRatio");
  r.enumeration<GlobalDefs::EnumLineStyles>("GlobalDefs.EnumLineStyles");
  r.enumeration<GlobalDefs::EnumRecolorType>("GlobalDefs.EnumRecolorType");
  r.cls<PersistentObject>("PersistentObject")
      .field<&PersistentObject::CachedCopy>("CachedCopy")
      .field<&PersistentObject::Id>("Id", Map::Stored("Id"))
      .field<&PersistentObject::ProjectDb>("ProjectDb");
}

// ---------------------------------------------------------------- construction

void PersistentObject::Constructor(GuidPtr id) { Id = std::move(id); }

void PersistentObject::Created() { Constructor(std::make_shared<Guid>()); }

PersistentObjectPtr PersistentObject::Make(const ClassInfo& cls, GuidPtr id) {
  auto object = std::dynamic_pointer_cast<PersistentObject>(cls.ConstructUninitialised());
  if (object) object->Constructor(id ? std::move(id) : std::make_shared<Guid>());
  return object;
}

std::string PersistentObject::ClassName() const { return ClassDescription().Name(); }

// ---------------------------------------------------------------- attribute queries

bool PersistentObject::ContainsAttribute(const AttributeList* list, std::string_view name) const {
  return list && FindAttribute(*list, name);
}

bool PersistentObject::ContainsAttribute(const AttributeList* list, std::string_view name,
                                         const Variant& value) const {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const Attribute& a) {
    return plat::SameNoCase(a.mName, name) && Variant(a.mValue).Equals(value);
  });
}

bool PersistentObject::ContainsAttribute(std::string_view name) const {
  for (const PropertyInfo* p : ClassDescription().Properties())
    if (ContainsAttribute(&p->Attributes(), name)) return true;
  return false;
}

bool PersistentObject::ContainsAttribute(std::string_view name, const Variant& value) const {
  for (const PropertyInfo* p : ClassDescription().Properties())
    if (ContainsAttribute(&p->Attributes(), name, value)) return true;
  return false;
}

Variant PersistentObject::GetAttribute(const AttributeList* list, std::string_view name) const {
  const std::string* value = list ? FindAttribute(*list, name) : nullptr;
  return value ? Variant(*value) : Variant();
}

Variant PersistentObject::GetAttribute(std::string_view name) const {
  const ClassInfo& cls = ClassDescription();
  if (const std::string* own = cls.Attribute(name)) return Variant(*own);
  for (const PropertyInfo* p : cls.Properties())
    if (const std::string* v = p->Attribute(name)) return Variant(*v);
  return Variant();
}

std::vector<const PropertyInfo*> PersistentObject::GetPropertiesWithAttribute(
    std::string_view name) const {
  std::vector<const PropertyInfo*> out;
  for (const PropertyInfo* p : ClassDescription().Properties())
    if (p->HasAttribute(name)) out.push_back(p);
  return out;
}

void PersistentObject::SetPropertyByAttribute(std::string_view name, const Variant& value) {
  for (const PropertyInfo* p : GetPropertiesWithAttribute(name)) p->SetValue(*this, value);
}

// ---------------------------------------------------------------- clones and maps

PersistentObjectPtr PersistentObject::NewOfSameClass(GuidPtr id) const {
  const ClassInfo& cls = ClassDescription();
  if (!cls.HasParameterlessConstructor()) {
    Debug::Error("", "Cannot find a parameterless constructor");
    throw FException("Cannot find a parameterless constructor for " + cls.Name());
  }
  return Make(cls, std::move(id));
}

PersistentObjectPtr PersistentObject::Clone(bool) const {
  // The clone takes the very id object of the source, as the copied Id would give it.
  PersistentObjectPtr clone = NewOfSameClass(Id);
  for (const PropertyInfo* p : ClassDescription().Mapping().mCloneSelection)
    p->SetValue(*clone, p->GetValue(*this));
  return clone;
}

PersistentObjectPtr PersistentObject::CloneDeep() const {
  PersistentObjectPtr clone = NewOfSameClass(nullptr);
  const ClassMapping& m = ClassDescription().Mapping();
  for (const PropertyInfo* p : m.mCloneSelection)
    if (!plat::SameNoCase(p->Name(), "Id")) p->SetValue(*clone, p->GetValue(*this));
  for (const auto& child : m.mChildren) {
    const PropertyInfo& prop = *child.mProperty;
    for (const IntrospectablePtr& member : prop.GetMembers(*this)) {
      auto source = std::dynamic_pointer_cast<PersistentObject>(member);
      if (!source) continue;  // an absent single child stays absent
      PersistentObjectPtr copy = source->CloneDeep();
      copy->SetPropertyByAttribute("parentId", Variant(clone->Id));
      prop.AppendMember(*clone, copy);
    }
  }
  return clone;
}

PropertyMap PersistentObject::ToPropertyMap() const {
  PropertyMap map;
  for (const auto& c : ClassDescription().Mapping().mColumns) {
    const TypeInfo& type = c.mProperty->Type();
    auto kind = static_cast<std::int32_t>(ColumnConversion::GetSqlType(type));
    map[kind].emplace_back(c.mColumn,
                           ColumnConversion::ConvertToSqlValue(type, c.mProperty->GetValue(*this)));
  }
  return map;
}

PropertyInfoMap PersistentObject::ToPropertyInfoMap() const {
  PropertyInfoMap map;
  for (const auto& c : ClassDescription().Mapping().mColumns)
    map[static_cast<std::int32_t>(ColumnConversion::GetSqlType(c.mProperty->Type()))].push_back(
        c.mProperty);
  return map;
}

void PersistentObject::ToRecord(DatabaseRecord& row) const {
  for (const auto& [kind, pairs] : ToPropertyMap()) {
    if (kind < 0 || kind > static_cast<std::int32_t>(GlobalDefs::EnumSqlDataType::Text)) {
      Debug::Error(ClassName(), "ToRecord: Unhandled Data Type");
      throw FException("Unhandled Data Type");
    }
    for (const auto& [column, value] : pairs)
      row.Column(column, ColumnConversion::ToColumnValue(
                             static_cast<GlobalDefs::EnumSqlDataType>(kind), value));
  }
}

// ---------------------------------------------------------------- loading

void PersistentObject::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  if (rs.AtEnd()) return;
  const bool firstRead = !mRowKnown;
  for (const auto& c : ClassDescription().Mapping().mColumns) {
    const TypeInfo& type = c.mProperty->Type();
    const int index = c.mLazy && !includeLazy ? -1 : rs.ColumnIndex(c.mColumn);
    if (index < 0) {
      if (firstRead)
        AddUnread(c.mColumn,
                  ColumnConversion::ConvertToSqlValue(type, c.mProperty->GetValue(*this)));
      continue;
    }
    ForgetUnread(c.mColumn);
    const SqlValue& stored = rs.Value(index);
    const bool picture =
        ColumnConversion::GetSqlType(type) == GlobalDefs::EnumSqlDataType::Picture;
    Variant value = ColumnConversion::ConvertFromSqlValue(
        type, stored, picture ? PictureCheck(rs, c.mColumn) : plat::EncodedCheck());
    if (picture) SetPictureUndecoded(c.mColumn, value.IsNull() && !stored.IsNull());
    if (value.IsNull()) continue;
    c.mProperty->SetValue(*this, value);
    if (value.GetKind() == Variant::Kind::Picture)
      RememberStoredPicture(PictureAsStored(c.mColumn, value.ToPicture(), stored));
  }
  mRowKnown = true;
  if (takeCachedCopy) CachedCopy = Clone();
}

void PersistentObject::Load(bool includeLazy) {
  PersistenceManager& pm = PersistenceManager::Instance();
  if (!ClassDescription().Mapping().mHasChildCollections) {
    pm.Retrieve(*this, includeLazy, nullptr);
    return;
  }
  // One connection for the whole tree rather than one per child query: the same rows,
  // read without reopening the database for every parent.
  SqlConnectionPtr db = pm.OpenDatabaseOf(*this);
  // The whole tree is read in one read transaction: outside one, every statement takes
  // and drops the file lock and re-reads the encrypted header to see whether the file
  // changed, which costs more than the rows themselves.
  struct ReadTransaction {
    SqlConnection& db;
    bool began = !db.InTransaction() && db.Begin();
    ~ReadTransaction() {
      if (began) db.Commit();
      db.Close();
    }
  } reading{*db};
  pm.Retrieve(*this, includeLazy, db);
  LoadChildren(db);
}

void PersistentObject::LoadChildren(const SqlConnectionPtr& db) {
  const ClassMapping& m = ClassDescription().Mapping();
  if (!m.mHasChildCollections) return;
  PersistenceManager& pm = PersistenceManager::Instance();
  const std::string id = Id ? Id->GuidString() : std::string();
  for (const auto& child : m.mChildren) {
    for (const std::string& table : child.mTables) {
      RecordSetPtr rs = db ? pm.Retrieve(table, child.mParentIdColumn, id, db, child.mSortColumn)
                           : pm.Retrieve(table, child.mParentIdColumn, id,
                                         DatabaseKindOf(ProjectDb), child.mSortColumn);
      ConstructChildren(*child.mProperty, *child.mMemberType, rs.get(), table, db);
    }
    if (child.mTables.size() > 1) {
      std::vector<IntrospectablePtr> members = child.mProperty->GetMembers(*this);
      std::stable_sort(members.begin(), members.end(),
                       [](const IntrospectablePtr& a, const IntrospectablePtr& b) {
                         return SortKey(a) < SortKey(b);
                       });
      child.mProperty->SetMembers(*this, std::move(members));
    }
  }
}

void PersistentObject::ConstructChildren(const PropertyInfo& property, const TypeInfo& memberType,
                                         RecordSet* rs, std::string_view table,
                                         const SqlConnectionPtr& db) {
  if (!rs) return;
  const bool single = !property.Type().IsArray();
  const int count = single ? std::min(rs->RecordCount(), 1) : rs->RecordCount();
  for (int i = 0; i < count; ++i, rs->MoveNext()) {
    PersistentObjectPtr child = Factory::Construct(memberType, *rs, table);
    if (!child) continue;  // logged by the factory; the other rows still load
    child->FromRecord(*rs, false, false);
    child->LoadChildren(db);
    child->CachedCopy = child->Clone();
    if (single)
      property.SetMembers(*this, {child});
    else
      property.AppendMember(*this, child);
  }
}

// ---------------------------------------------------------------- what the row holds

void PersistentObject::NoteRowWritten() {
  mRowKnown = true;
  mUnreadColumns.clear();
}

const UnreadColumn* PersistentObject::Unread(const std::string& column) const {
  for (const UnreadColumn& u : mUnreadColumns)
    if (u.mColumn == column) return &u;
  return nullptr;
}

void PersistentObject::ForgetUnread(const std::string& column) {
  if (mUnreadColumns.empty()) return;
  std::erase_if(mUnreadColumns, [&](const UnreadColumn& u) { return u.mColumn == column; });
}

void PersistentObject::AddUnread(const std::string& column, Variant value) {
  if (!Unread(column)) mUnreadColumns.push_back({column, std::move(value)});
}

plat::EncodedCheck PersistentObject::StoredPictureCheck(const std::string&) const { return {}; }

plat::EncodedCheck PersistentObject::PictureCheck(const RecordSet& rs,
                                                  const std::string& column) const {
  plat::EncodedCheck check = StoredPictureCheck(column);
  // The row's id as the row gives it, else as the object knows it (a read of one column).
  const int idColumn = rs.ColumnIndex("Id");
  const std::string row = idColumn >= 0 ? rs.Value(idColumn).AsText()
                          : Id          ? Id->GuidString()
                                        : std::string("without id");
  // Told from whichever thread draws the picture first, long after this read: it holds
  // copies, never the object.
  check.mOnDamaged = [sender = ClassName(), table = ClassDescription().Mapping().mTable, row,
                      column] {
    const std::string line = "The stored picture in column " + column + " of " + table +
                             " row " + row + " is damaged and shows as none";
    if (ColumnConversion::FirstTold(line)) Debug::Error(sender, line);
  };
  return check;
}

void PersistentObject::SetPictureUndecoded(const std::string& column, bool undecoded) {
  auto& list = mUndecodedPictures;
  list.erase(std::remove(list.begin(), list.end(), column), list.end());
  if (undecoded) list.push_back(column);
}

bool PersistentObject::IsPictureUndecoded(const std::string& column) const {
  return std::find(mUndecodedPictures.begin(), mUndecodedPictures.end(), column) !=
         mUndecodedPictures.end();
}

StoredPicture PersistentObject::PictureAsStored(const std::string& column,
                                                const PicturePtr& picture, const SqlValue& bytes) {
  const size_t size = bytes.Blob() ? bytes.Blob()->size() : bytes.Text() ? bytes.Text()->size() : 0;
  return {column, picture, PixelsKey(picture), static_cast<std::int64_t>(size),
          ColumnConversion::Digest(bytes)};
}

void PersistentObject::RememberStoredPicture(const StoredPicture& stored) {
  for (auto& s : mStoredPictures) {
    if (s.mColumn == stored.mColumn) {
      s = stored;
      return;
    }
  }
  mStoredPictures.push_back(stored);
}

void PersistentObject::RebindStoredPicture(const std::string& column, const PicturePtr& from,
                                           const PicturePtr& to) {
  if (!to || !StoredPictureFor(column, from)) return;
  for (auto& s : mStoredPictures) {
    if (s.mColumn != column) continue;
    s.mPicture = to;
    s.mPixelsKey = PixelsKey(to);
  }
}

bool PersistentObject::ForgetStoredPicture(const std::string& column, const PicturePtr& picture) {
  if (!StoredPictureFor(column, picture)) return false;
  std::erase_if(mStoredPictures, [&](const StoredPicture& s) { return s.mColumn == column; });
  ForgetUnread(column);
  AddUnread(column, Variant());
  return true;
}

const StoredPicture* PersistentObject::StoredPictureFor(const std::string& column,
                                                        const PicturePtr& picture) const {
  for (const auto& s : mStoredPictures)
    if (s.mColumn == column)
      return picture && s.mPicture.lock() == picture && s.mPixelsKey == PixelsKey(picture)
                 ? &s
                 : nullptr;
  return nullptr;
}

// ---------------------------------------------------------------- trees

std::vector<PersistentObjectPtr> PersistentObject::Members(const PropertyInfo& property) const {
  std::vector<PersistentObjectPtr> out;
  const bool single = !property.Type().IsArray();
  for (const IntrospectablePtr& m : property.GetMembers(*this)) {
    auto object = std::dynamic_pointer_cast<PersistentObject>(m);
    if (!object && single)
      throw FException("The child collection " + property.Name() + " of " + ClassName() +
                       " holds no object");
    if (object) out.push_back(std::move(object));
  }
  return out;
}

void PersistentObject::InTransaction(const SqlConnectionPtr& db, const char* what,
                                     const std::function<void()>& work) {
  PersistenceManager::Instance().RunInTransaction(
      *this, db, "The " + ClassName() + " could not be " + what, work);
}

bool PersistentObject::Save(SaveOptions options) {
  PersistenceManager& pm = PersistenceManager::Instance();
  // Checked before anything is prepared or locked: a save of such an object would write
  // nothing and must not pass for one that stored it.
  if (!PersistenceManager::CanWrite(*this)) {
    Debug::Error(ClassName(), "Not saved: no table or no valid id (" +
                                  (Id ? Id->GuidString() : std::string("none")) + ")");
    return false;
  }
  SqlConnectionPtr db =
      options.mForm == SaveForm::Try ? pm.TryBeginTransaction(*this) : pm.BeginTransaction(*this);
  if (!db) return false;
  InTransaction(db, "saved", [&] { Save(db, options.mPassedDown); });
  return true;
}

bool PersistentObject::SaveTogether(const std::vector<PersistentObjectPtr>& objects) {
  if (objects.empty()) return false;
  for (const PersistentObjectPtr& object : objects)
    if (!object || !PersistenceManager::CanWrite(*object)) {
      Debug::Error("PersistentObject", "Nothing saved: one of the objects has no row to write");
      return false;
    }
  PersistentObject& first = *objects.front();
  SqlConnectionPtr db = PersistenceManager::Instance().BeginTransaction(first);
  if (!db) return false;
  first.InTransaction(db, "saved", [&] {
    for (const PersistentObjectPtr& object : objects) object->Save(db, SaveOptions{}.mPassedDown);
  });
  return true;
}

void PersistentObject::Save(const SqlConnectionPtr& db, bool flag) {
  if (ClassDescription().Mapping().mHasChildCollections) {
    SaveChildren(db, flag);
    DeleteOrphans(db);
  }
  PersistenceManager::Instance().Upsert(*this, db);
}

void PersistentObject::SaveChildren(const SqlConnectionPtr& db, bool flag) {
  for (const auto& child : ClassDescription().Mapping().mChildren) {
    const bool ordered = child.mProperty->Type().IsArray();
    std::int32_t position = 0;
    for (const PersistentObjectPtr& member : Members(*child.mProperty)) {
      if (ordered) member->SetPropertyByAttribute("sortIndex", Variant(position++));
      member->Save(db, flag);
    }
  }
}

void PersistentObject::DeleteOrphans(const SqlConnectionPtr& db) {
  PersistenceManager& pm = PersistenceManager::Instance();
  const std::string id = Id ? Id->GuidString() : std::string();
  for (const auto& child : ClassDescription().Mapping().mChildren) {
    std::unordered_set<std::string> current;
    for (const PersistentObjectPtr& member : Members(*child.mProperty))
      if (member->Id) current.insert(plat::LowerAscii(member->Id->GuidString()));
    std::vector<PersistentObjectPtr> orphans;
    for (const std::string& table : child.mTables) {
      RecordSetPtr rs = pm.Retrieve(table, child.mParentIdColumn, id, db);
      for (int i = 0, n = rs ? rs->RecordCount() : 0; i < n; ++i, rs->MoveNext()) {
        if (current.count(plat::LowerAscii(Guid(rs->StringValue("Id")).GuidString()))) continue;
        PersistentObjectPtr orphan = Factory::Construct(*child.mMemberType, *rs, table);
        if (!orphan) continue;  // logged by the factory
        orphan->FromRecord(*rs, false, false);
        orphan->LoadChildren(db);
        orphans.push_back(std::move(orphan));
      }
    }
    for (const PersistentObjectPtr& orphan : orphans) orphan->Delete(db);
  }
}

PersistentObjectPtr PersistentObject::Copy(bool deep) {
  SqlConnectionPtr db = PersistenceManager::Instance().BeginTransaction(*this);
  PersistentObjectPtr result;
  UndoList undo;
  try {
    InTransaction(db, "copied", [&] { result = Copy(db, deep, undo); });
  } catch (...) {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
    throw;
  }
  return result;
}

PersistentObjectPtr PersistentObject::Copy(const SqlConnectionPtr& db, bool deep, UndoList& undo) {
  auto self = std::static_pointer_cast<PersistentObject>(shared_from_this());
  undo.push_back([self, id = Id, cached = CachedCopy, known = mRowKnown, unread = mUnreadColumns] {
    self->Id = id;
    self->CachedCopy = cached;
    self->mRowKnown = known;
    self->mUnreadColumns = unread;
  });
  Id = std::make_shared<Guid>();
  PersistenceManager::Instance().Upsert(*this, db);
  if (deep) CopyChildren(db, Id, undo);
  return self;
}

void PersistentObject::CopyChildren(const SqlConnectionPtr& db, const GuidPtr& parentId,
                                    UndoList& undo) {
  for (const auto& child : ClassDescription().Mapping().mChildren) {
    for (const PersistentObjectPtr& member : Members(*child.mProperty)) {
      for (const PropertyInfo* link : member->ClassDescription().Mapping().mParentId)
        undo.push_back(
            [member, link, old = link->GetValue(*member)] { link->SetValue(*member, old); });
      member->SetPropertyByAttribute("parentId", Variant(parentId));
      member->Copy(db, true, undo);
    }
  }
}

void PersistentObject::Delete() {
  SqlConnectionPtr db = PersistenceManager::Instance().BeginTransaction(*this);
  InTransaction(db, "deleted", [&] { Delete(db); });
}

void PersistentObject::Delete(const SqlConnectionPtr& db) {
  DeleteChildren(db);
  PersistenceManager::Instance().Delete(*this, db);
}

void PersistentObject::DeleteChildren(const SqlConnectionPtr& db) {
  for (const auto& child : ClassDescription().Mapping().mChildren)
    for (const PersistentObjectPtr& member : Members(*child.mProperty)) member->Delete(db);
}
