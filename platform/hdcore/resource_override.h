// GvTempResourceOverride: switches the window layer's current resource module to a saved one
// and back.
//
// SaveDefaultResource remembers the module to switch to (the module's own resources).
// SetDefaultResource makes it current and returns true, remembering what was current before;
// when it is current already, or none was saved, it changes nothing and returns false — so
// nested switches restore only once. RestoreOriginalResource puts the remembered module back.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/win/types.h"

class HDCORE_API GvTempResourceOverride {
 public:
  GvTempResourceOverride() = default;
  virtual ~GvTempResourceOverride() = default;

  void SaveDefaultResource(HINSTANCE module) { default_ = module; }
  HINSTANCE DefaultResource() const { return default_; }
  bool SetDefaultResource();
  void RestoreOriginalResource();

 private:
  HINSTANCE default_ = nullptr;
  HINSTANCE original_ = nullptr;
};
