// Result codes of the CAD host's operations. eOk and eInvalidInput keep their fixed values;
// the others are this host's own and only ever compared by name.
#pragma once

namespace Acad {

enum ErrorStatus {
  eOk = 0,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eInvalidIndex = 4,
  eKeyNotFound = 5,
  eNullObjectId = 6,
  eWasErased = 7,
  eNotOpenForWrite = 8,
  eNotOpenForRead = 9,
  eDuplicateKey = 10,
  eOutOfRange = 11,
  eFileError = 12,
  eBillWindowMissing = 337,  // the sheet tool window or its grid could not be made
};

}  // namespace Acad
