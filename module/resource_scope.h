// GvTempResourceScope: for its lifetime the window layer's resources are Wk's. It switches with
// gResourceOverride and restores only when it was the one that switched, so scopes nest.
#pragma once

#include "module/module_state.h"

class GvTempResourceScope {
 public:
  GvTempResourceScope() : switched_(gResourceOverride.SetDefaultResource()) {}
  ~GvTempResourceScope() {
    if (switched_) gResourceOverride.RestoreOriginalResource();
  }
  GvTempResourceScope(const GvTempResourceScope&) = delete;
  GvTempResourceScope& operator=(const GvTempResourceScope&) = delete;
  bool switched() const { return switched_; }

 private:
  bool switched_;
};
