// AcDbObjectId: the id of an object in a drawing database. Ids are handed out by the drawing
// model; 0 is the null id. Ids compare and order by their handle, which users see as text
// (upper-case hexadecimal, as handles are shown in the CAD application).
#pragma once

#include <cstdint>
#include <string>

#include "platform/cad/export.h"

class PLATCAD_API AcDbObjectId {
 public:
  constexpr AcDbObjectId() = default;
  constexpr explicit AcDbObjectId(std::uint64_t handle) : handle_(handle) {}

  static const AcDbObjectId kNull;

  constexpr bool isNull() const { return handle_ == 0; }
  constexpr void setNull() { handle_ = 0; }
  constexpr std::uint64_t handle() const { return handle_; }
  std::wstring handleText() const;

  constexpr bool operator==(const AcDbObjectId& o) const { return handle_ == o.handle_; }
  constexpr bool operator!=(const AcDbObjectId& o) const { return handle_ != o.handle_; }
  constexpr bool operator<(const AcDbObjectId& o) const { return handle_ < o.handle_; }

 private:
  std::uint64_t handle_ = 0;
};
