/*
 * Shows the splash dialog modally, with the launcher's resources in scope, and returns its
 * outcome.
 */
#include "launcher/app.h"

#include "launcher/splash_picture.h"

namespace launcher {

Outcome runLauncher(std::wstring_view programFolder) {
  ui::ResourceScope resources(kLaunchResources);
  CDlgSplash splash{std::wstring(programFolder)};
  splash.DoModal();
  return splash.outcome();
}

}  // namespace launcher
