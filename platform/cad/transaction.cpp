/*
 * Keeps a transaction's opened objects in first-open order, each with whether it is open for
 * writing and the undo from its first write-open. `markOpened`, `end` and `abort` return
 * `eNotApplicable` once `active_` is false, and both `end` and `abort` clear the list. `abort`
 * first runs the stored undos from the newest entry back. The destructor ends a transaction that
 * is still active, so its changes are kept.
 */
#include "platform/cad/transaction.h"

#include <utility>

AcTransaction::~AcTransaction() {
  if (active_) end();
}

// A linear search; each id appears at most once because `markOpened` adds only ids it does not
// find.
AcTransaction::Opened* AcTransaction::find(AcDbObjectId id) {
  for (Opened& o : opened_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

const AcTransaction::Opened* AcTransaction::find(AcDbObjectId id) const {
  for (const Opened& o : opened_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

Acad::ErrorStatus AcTransaction::markOpened(AcDbObjectId id, AcDb::OpenMode mode, std::function<void()> undo) {
  if (!active_) return Acad::eNotApplicable;
  if (id.isNull()) return Acad::eNullObjectId;
  const bool forWrite = mode == AcDb::kForWrite;
  Opened* o = find(id);
  if (o == nullptr) {
    // A read-open stores no undo, so `abort` skips it.
    opened_.push_back(Opened{id, forWrite, forWrite ? std::move(undo) : std::function<void()>{}});
    return Acad::eOk;
  }
  // A read-open later upgraded to a write-open takes this undo but keeps its earlier place in the
  // list; a repeated write-open changes nothing.
  if (forWrite && !o->forWrite) {
    o->forWrite = true;
    o->undo = std::move(undo);
  }
  return Acad::eOk;
}

bool AcTransaction::isOpened(AcDbObjectId id) const { return find(id) != nullptr; }

bool AcTransaction::isOpenedForWrite(AcDbObjectId id) const {
  const Opened* o = find(id);
  return o != nullptr && o->forWrite;
}

std::vector<AcDbObjectId> AcTransaction::openedObjects() const {
  std::vector<AcDbObjectId> ids;
  ids.reserve(opened_.size());
  for (const Opened& o : opened_) ids.push_back(o.id);
  return ids;
}

Acad::ErrorStatus AcTransaction::end() {
  if (!active_) return Acad::eNotApplicable;
  active_ = false;
  opened_.clear();
  return Acad::eOk;
}

Acad::ErrorStatus AcTransaction::abort() {
  if (!active_) return Acad::eNotApplicable;
  active_ = false;
  // Reverse order, so an object first opened later is put back before those opened earlier.
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
    if (it->forWrite && it->undo) it->undo();
  }
  opened_.clear();
  return Acad::eOk;
}
