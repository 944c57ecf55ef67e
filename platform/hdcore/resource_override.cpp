/*
 * Switches the window layer's resource handle to the saved default and back, remembering the
 * previous one only when a switch happens.
 */
#include "platform/hdcore/resource_override.h"

#include "platform/ui/resources.h"

bool GvTempResourceOverride::SetDefaultResource() {
  const HINSTANCE current = AfxGetResourceHandle();
  if (default_ == nullptr || current == default_) return false;
  original_ = current;
  AfxSetResourceHandle(default_);
  return true;
}

void GvTempResourceOverride::RestoreOriginalResource() { AfxSetResourceHandle(original_); }
