// The data and the kinds of the change callback of the advanced profile dialog.
//
// GvMACallBackData holds a name, two integers copied as they are, a heap copy of a macro record,
// the group and a list of object ids. initDataClass makes the heap copy only when none exists
// yet. Copies share the heap copy (they copy the pointer, not the record); the record is freed
// when the last holder goes, so a copy never frees a record another holder still uses.
#pragma once

#include <memory>

#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/object_id.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/macro_records.h"

enum GvMACallBackType { kGvMARead = 0, kGvMAApply = 1, kGvMABeforePick = 2, kGvMAAfterPick = 3 };

class WK_API GvMACallBackData {
 public:
  GvMACallBackData() = default;
  GvMACallBackData(const GvMACallBackData&) = default;
  GvMACallBackData& operator=(const GvMACallBackData&) = default;
  virtual ~GvMACallBackData();

  void initDataClass(const MacroData& data);
  // The heap copy of the record, or null when none was made.
  MacroData* dataClass() const { return data_.get(); }

  Hd_String name;
  int value1 = 0;
  int value2 = 0;
  Hd_String group;
  AcArray<AcDbObjectId> objectIds;

 private:
  std::shared_ptr<MacroData> data_;
};
