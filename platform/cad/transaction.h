// AcTransaction: an open database transaction in which drawing objects are opened for reading
// or writing.
//
// The drawing model (platform/hdcore) opens its objects through a transaction: opening needs an
// active transaction, and an object opened for writing hands the transaction a way to put its
// state back. Ending the transaction keeps every change; aborting it undoes the changes of the
// objects opened for writing, newest first. A transaction that is destroyed while active is
// ended, as the CAD application commits an outer transaction that goes out of scope.
#pragma once

#include <functional>
#include <vector>

#include "platform/cad/error_status.h"
#include "platform/cad/export.h"
#include "platform/cad/object_id.h"

namespace AcDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

}  // namespace AcDb

class PLATCAD_API AcTransaction {
 public:
  AcTransaction() = default;
  ~AcTransaction();
  AcTransaction(const AcTransaction&) = delete;
  AcTransaction& operator=(const AcTransaction&) = delete;

  bool isActive() const { return active_; }
  // Records that the object `id` is opened in `mode`. Opening for writing stores `undo`, which
  // puts the object back as it was before its first write-open in this transaction (a second
  // write-open of the same object keeps the first undo). Fails with eNotApplicable once the
  // transaction has ended, and with eNullObjectId for the null id.
  Acad::ErrorStatus markOpened(AcDbObjectId id, AcDb::OpenMode mode, std::function<void()> undo = {});
  bool isOpened(AcDbObjectId id) const;
  bool isOpenedForWrite(AcDbObjectId id) const;
  // Ids in the order they were first opened.
  std::vector<AcDbObjectId> openedObjects() const;

  // Keeps every change and closes the transaction; eNotApplicable when it is not active.
  Acad::ErrorStatus end();
  // Undoes the changes of every object opened for writing (newest first) and closes the
  // transaction; eNotApplicable when it is not active.
  Acad::ErrorStatus abort();

 private:
  struct Opened {
    AcDbObjectId id;
    bool forWrite = false;
    std::function<void()> undo;
  };
  Opened* find(AcDbObjectId id);
  const Opened* find(AcDbObjectId id) const;

  std::vector<Opened> opened_;
  bool active_ = true;
};
