// The CAD host's command line: what the module prints (acutPrintf) and the commands it posts
// (acedPostCommand, acedPostCommandPrompt).
//
// Printed text accumulates in a transcript that tests read and clear; the host program also
// installs an echo that shows it as it comes. Posted commands are recorded in order; the host
// prints them in verbose mode. Formatting follows the desktop's wide printf (wide_format.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/cad/export.h"

PLATCAD_API int acutPrintf(const wchar_t* format, ...);
// Posts a command to the command line; the module posts "CANCELCMD" before drawing actions.
PLATCAD_API bool acedPostCommand(const wchar_t* command);
// Posts a fresh command prompt.
PLATCAD_API bool acedPostCommandPrompt();

namespace cad {

// Everything printed since the last clear.
PLATCAD_API std::wstring commandLineText();
PLATCAD_API void clearCommandLine();
// Receives every printed piece as it is printed (empty function: none).
PLATCAD_API void setCommandLineEcho(std::function<void(const std::wstring&)> echo);

// One posted command: a command text, or a fresh prompt (prompt = true, text empty).
struct PostedCommand {
  std::wstring text;
  bool prompt = false;
  bool operator==(const PostedCommand& o) const { return text == o.text && prompt == o.prompt; }
};
PLATCAD_API std::vector<PostedCommand> postedCommands();
PLATCAD_API void clearPostedCommands();
PLATCAD_API void setPostedCommandEcho(std::function<void(const PostedCommand&)> echo);

}  // namespace cad
