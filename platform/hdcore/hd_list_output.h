// The core's bill output interface: Hd_ListOutputCallback, the callback a bill (a list of the parts
// of a drawing) is fed to row by row, and the picture service that makes a small picture of a
// row's part.
//
// Hd_ListOutputCallback: virtual slots in this order: destructor, onStartFeed, onEndFeed,
// onNewPage, onAddRow, onAddSubTotals, onAddSeperation. The caller calls onStartFeed, then any
// mix of onAddRow, onAddSubTotals, onNewPage and onAddSeperation, then onEndFeed. The defaults do
// nothing and report eOk.
//
// Hd_Bill stands for the bill being output; here it carries, per part position (a row's first
// text), the bitmap file (.bmp) that pictures the part.
//
// createImage(row, out file, five picture settings, bill, transaction) writes a picture of the
// row's part into a new temporary bitmap file and gives its path (the caller deletes the file):
// the bill's picture of the row's position when it has one and it can be read, else a drawn
// I-section of `size` pixels (the second setting; 48 when it is not positive). False, and an
// empty path, without a bill or transaction or when no file can be written. initBMPDialog and
// closeBMPDialog open and close the progress window of picture making; here they only count.
#pragma once

#include <map>

#include "platform/cad/error_status.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class AcTransaction;

class HDCORE_API Hd_Bill {
 public:
  std::map<std::wstring, std::wstring> pictures;  // part position -> bitmap file
};

class HDCORE_API Hd_ListOutputCallback {
 public:
  Hd_ListOutputCallback() = default;
  Hd_ListOutputCallback(const Hd_ListOutputCallback&) = default;
  Hd_ListOutputCallback& operator=(const Hd_ListOutputCallback&) = default;
  virtual ~Hd_ListOutputCallback();
  virtual Acad::ErrorStatus onStartFeed();
  virtual Acad::ErrorStatus onEndFeed();
  virtual Acad::ErrorStatus onNewPage();
  virtual void onAddRow(const Hd_StringArray& row);
  virtual void onAddSubTotals(const Hd_StringArray& totals, const Hd_StringArray& labels, bool grand, int level);
  virtual void onAddSeperation();
};

HDCORE_API bool createImage(const Hd_StringArray& row, Hd_String& pictureFile, int& setting1, int& size, int& setting3,
                            bool& flag1, bool& flag2, Hd_Bill* bill, AcTransaction* transaction);
HDCORE_API void initBMPDialog(int size);
HDCORE_API void closeBMPDialog();
// How often initBMPDialog / closeBMPDialog were called (tests).
HDCORE_API int bmpDialogOpenings();
HDCORE_API int bmpDialogClosings();
