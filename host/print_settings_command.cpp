/*
 * Implements the print-settings subcommand and the printSettings listing that sheet output shares.
 * addPrintSettingsCommand binds the options into a shared PrintSettingsOptions and, once the
 * subcommand is parsed, sets the runner to call runPrintSettings with them. That reads either the
 * registry values through GvWkRegistrySets or the named settings file, optionally after pointing
 * gSettings at another product folder, and prints what it got; when reading fails it still prints
 * and returns 1.
 */
#include "host/print_settings_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "host/output_text.h"
#include "platform/hdcore/settings.h"
#include "platform/win/path.h"
#include "platform/win/text.h"
#include "sheettool/gv_wk_registry_sets.h"

namespace host {

void printSettings(const GvWkSettings& s, std::ostream& out) {
  // The same keys, in the same order, as the persistent form.
  const auto text = [&](const char* key, const Hd_String& value) { out << key << '=' << outputField(value.str()) << '\n'; };
  const auto number = [&](const char* key, int value) { out << key << '=' << value << '\n'; };
  text("headerFile", s.headerFile);
  text("footerFile", s.footerFile);
  text("defaultFont", s.defaultFont);
  number("defaultTextHeight", s.defaultTextHeight);
  number("marginLeft", s.marginLeft);
  number("marginRight", s.marginRight);
  number("marginTop", s.marginTop);
  number("marginBottom", s.marginBottom);
  number("smartPrint", s.smartPrint);
  number("colors", s.colors);
  number("colHeader", s.colHeader);
  number("rowHeader", s.rowHeader);
  number("cellSeperators", s.cellSeperators);
  number("border", s.border);
  // One line per variable, varNames[k] paired with varValues[k]; name and value are each escaped.
  for (int k = 0; k < s.varNames.length(); ++k)
    out << "var " << outputField(s.varNames[k].str()) << '=' << outputField(s.varValues[k].str()) << '\n';
}

namespace {

struct PrintSettingsOptions {
  std::string name;
  bool registry = false;
  std::string product;
};

int runPrintSettings(const PrintSettingsOptions& o) {
  // Exactly one of NAME and --registry: both or neither is a usage error, code 2.
  if (o.registry == !o.name.empty()) {
    std::cerr << "wkhost: print-settings takes a NAME or --registry\n";
    return 2;
  }
  if (o.registry) {
    GvWkRegistrySets sets;
    const bool read = sets.read();
    std::cout << "Language=" << outputField(sets.language.str()) << '\n'
              << "Default Settings=" << outputField(sets.defaultSettings.str()) << '\n';
    // The values are printed even when reading fails, defaults where a value is missing, and the
    // code is then 1.
    if (!read) std::cerr << "wkhost print-settings: a value is missing or not a text: its default is shown\n";
    return read ? 0 : 1;
  }
  // Set on the global gSettings before reading, since readFromSettingsFile receives only the name.
  if (!o.product.empty()) gSettings.setHdDir(Hd_String(win::fromHost(std::filesystem::path(o.product))));
  GvWkSettings settings;
  const Hd_String name(win::fromUtf8(o.name));
  const bool found = settings.readFromSettingsFile(name);
  printSettings(settings, std::cout);
  if (!found) {
    std::cerr << "wkhost print-settings: " << win::toUtf8(GvWkSettings::settingsFilePath(name).str())
              << ": not found: defaults\n";
    return 1;
  }
  return 0;
}

}  // namespace

void addPrintSettingsCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("print-settings", "print a print settings file (NAME.gvd) or the registry defaults");
  // Shared so the options outlive this function: CLI11 writes into them during parse, and the
  // runner reads them afterwards.
  auto o = std::make_shared<PrintSettingsOptions>();
  cmd->add_option("NAME", o->name, "the print settings name: <product folder>NAME.gvd");
  cmd->add_flag("--registry", o->registry, "print the sheet tool's registry values instead");
  cmd->add_option("--product", o->product, "the product folder holding the print settings (default: the library)")
      ->type_name("DIR");
  // run is captured by reference, so it must outlive parsing; main's runner does.
  cmd->callback([&run, o] { run = [o] { return runPrintSettings(*o); }; });
}

}  // namespace host
