/*
 * Supplies do-nothing defaults for the bill output callback and makes a picture file for a bill
 * row. createImage uses the bill's bitmap for the row's position when that file reads and decodes,
 * and otherwise encodes a drawn I-section. It then writes the bytes to a fresh temporary file. The
 * BMP dialog functions only count their calls in process-wide atomics.
 */
#include "platform/hdcore/hd_list_output.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"
#include "platform/win/path.h"

namespace {

// openings and closings count the BMP dialog calls for the tests. made numbers the temporary files
// within this process.
std::atomic<int> openings{0}, closings{0}, made{0};

// A new temporary bitmap file's path.
std::wstring temporaryPicture() {
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  // The process id together with a running counter keeps file names apart between processes and
  // between calls.
  return win::fromHost(dir / ("wk-bill-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".bmp"));
}

// An I-section in steel blue on white, `size` pixels square.
ui::Image drawnSection(int size) {
  ui::Image image = ui::Image::filled(size, size, RGB(255, 255, 255));
  const COLORREF steel = RGB(70, 100, 140);
  // Example: size 48 gives flange 6, web 4 and margin 6. The steel then fills rows 6-11 and 36-41
  // as flanges and columns 22-25 as the web.
  const int flange = std::max(2, size / 8), web = std::max(2, size / 10), margin = size / 8;
  for (int y = margin; y < size - margin; ++y)
    for (int x = margin; x < size - margin; ++x) {
      const bool inFlange = y < margin + flange || y >= size - margin - flange;
      const bool inWeb = x >= (size - web) / 2 && x < (size + web) / 2;
      if (inFlange || inWeb) image.at(x, y) = steel;
    }
  return image;
}

}  // namespace

Hd_ListOutputCallback::~Hd_ListOutputCallback() = default;
Acad::ErrorStatus Hd_ListOutputCallback::onStartFeed() { return Acad::eOk; }
Acad::ErrorStatus Hd_ListOutputCallback::onEndFeed() { return Acad::eOk; }
Acad::ErrorStatus Hd_ListOutputCallback::onNewPage() { return Acad::eOk; }
void Hd_ListOutputCallback::onAddRow(const Hd_StringArray&) {}
void Hd_ListOutputCallback::onAddSubTotals(const Hd_StringArray&, const Hd_StringArray&, bool, int) {}
void Hd_ListOutputCallback::onAddSeperation() {}

bool createImage(const Hd_StringArray& row, Hd_String& pictureFile, int&, int& size, int&, bool&, bool&, Hd_Bill* bill,
                 AcTransaction* transaction) {
  pictureFile = Hd_String();
  if (bill == nullptr || transaction == nullptr) return false;
  std::string bytes;
  if (row.length() > 0) {
    // The row's first text is the part position looked up in the bill.
    const auto found = bill->pictures.find(row[0].str());
    if (found != bill->pictures.end()) {
      ui::Image image;
      std::wstring error;
      // Decoding only checks the file. The file's own bytes are written, and an unreadable or
      // undecodable file falls back to the drawn picture.
      if (!win::readBytes(found->second, bytes) || !ui::decodeBitmapFile(bytes, image, error)) bytes.clear();
    }
  }
  // The drawn size is capped at 512 and is 48 when not positive.
  if (bytes.empty()) bytes = ui::encodeBitmapFile(drawnSection(size > 0 ? std::min(size, 512) : 48));
  const std::wstring path = temporaryPicture();
  // On a failed write, pictureFile stays empty, as cleared at the start.
  if (!win::writeBytesAtomic(path, bytes)) return false;
  pictureFile = Hd_String(path);
  return true;
}

void initBMPDialog(int) { ++openings; }
void closeBMPDialog() { ++closings; }
int bmpDialogOpenings() { return openings; }
int bmpDialogClosings() { return closings; }
