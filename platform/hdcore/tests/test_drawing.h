// A small drawing built in code, shared by the core's and the engine's tests: one macro with a
// general module, a module group of two, a bolt module and a profile module, and its record.
#pragma once

#include <filesystem>
#include <string>

#include "platform/hdcore/drawing.h"
#include "platform/hdcore/settings.h"
#include "platform/win/path.h"

namespace wktest {

// The example library of the source tree as a Windows-style folder (tests run from the root).
inline std::wstring exampleLibrary() {
  // The current folder must be the root of the source tree, and the trailing backslash lets
  // callers append file names directly.
  return win::fromHost(std::filesystem::current_path() / "examples" / "library") + L"\\";
}

// By default the variable is in the dialog, shown and open to input; the plate module below
// switches these flags off one at a time.
inline Hd_ConstrVar var(const wchar_t* name, double value, bool dialog = true, bool shown = true, bool input = true) {
  Hd_ConstrVar v;
  v.name = name;
  v.value = value;
  v.dialog = dialog;
  v.shown = shown;
  v.input = input;
  return v;
}

inline Hd_Macro testMacro() {
  Hd_Macro m;
  m.name = L"EndPlate";
  // Each general variable is appended empty and then named and valued through its index; the
  // second value is fractional.
  m.genVars.append(Hd_GenVar{});
  m.genVars[0].name = L"gen_width";
  m.genVars[0].value = 200;
  m.genVars.append(Hd_GenVar{});
  m.genVars[1].name = L"gen_gap";
  m.genVars[1].value = 12.5;
  // Two base profiles, column then beam, with different sections and materials; the column's
  // section is the same one the haunch flange uses.
  Hd_BaseProf column;
  column.section = L"HEA-HEA200";
  column.material = L"S355";
  Hd_BaseProf beam;
  beam.section = L"IPE-IPE240";
  beam.material = L"S235";
  m.baseProfs.append(column);
  m.baseProfs.append(beam);

  Hd_Module plate;
  plate.name = L"Plate";
  plate.kind = 231;
  plate.variables.append(var(L"t", 15));
  // Between them the plate's variables cover the flag combinations: height takes no input, edge is
  // not shown, hidden is neither, and internal is left out of the dialog.
  plate.variables.append(var(L"height", 300, true, true, false));
  plate.variables.append(var(L"edge", 40, true, false, true));
  plate.variables.append(var(L"hidden", 1, true, false, false));
  plate.variables.append(var(L"internal", 7, false));
  Hd_CutConstraint cut;
  cut.name = L"BeamCut";
  // Every cut offset kind gets a distinct value, 10 plus its index, so a test can tell the kinds
  // apart.
  for (int kind = 0; kind < hd::kNrCutOffsetKinds; ++kind) cut.setOffset(kind, 10 + kind);
  plate.cuts.append(cut);
  m.modules.append(plate);

  // Both stiffeners share the group name Stiffeners, and the record below has a single tab for the
  // group.
  for (const wchar_t* name : {L"StiffTop", L"StiffBottom"}) {
    Hd_Module stiff;
    stiff.name = name;
    stiff.groupName = L"Stiffeners";
    stiff.kind = 231;
    stiff.variables.append(var(L"t", 10));
    m.modules.append(stiff);
  }

  Hd_Module bolts;
  bolts.name = L"Bolts";
  bolts.kind = hd::kBoltModule;
  Hd_BoltPattern main;
  main.name = L"Main";
  // Main spreads 2 by 3 bolts in two directions and starts the second direction reversed; Extra
  // sets only its name and kind.
  main.kindCode = hd::kPatternTwoDirections;
  main.nrBolts[0] = 2;
  main.nrBolts[1] = 3;
  main.reverseStart[1] = true;
  Hd_BoltPattern extra;
  extra.name = L"Extra";
  extra.kindCode = hd::kPatternOneDirection;
  bolts.patterns.append(main);
  bolts.patterns.append(extra);
  bolts.variables.append(var(L"gauge", 100));
  m.modules.append(bolts);

  Hd_Module haunch;
  haunch.name = L"Haunch";
  haunch.kind = hd::kProfileModule;
  Hd_ProfPlacement flange;
  flange.name = L"Flange";
  flange.section = L"HEA-HEA200";
  flange.material = L"S355";
  flange.memberName = L"Haunch flange";
  // The second placement sets only a section, leaving name, material and member name empty.
  Hd_ProfPlacement unnamed;
  unnamed.section = L"IPE-IPE240";
  haunch.placements.append(flange);
  haunch.placements.append(unnamed);
  m.modules.append(haunch);
  return m;
}

inline MacroData testRecord() {
  MacroData r;
  r.title = L"End plate";
  // One tab per module or group, with the module name doubling as the caption.
  for (const wchar_t* module : {L"Plate", L"Stiffeners", L"Bolts", L"Haunch"}) {
    MacroTabData tab;
    tab.moduleName = module;
    tab.caption = module;
    r.tabs.append(tab);
  }
  MacroFlexFixGroup edges;
  edges.name = L"Edges";
  for (const wchar_t* name : {L"t", L"edge"}) {
    MacroFlexFixEntry e;
    e.name = name;
    e.fixed = false;
    edges.entries.append(e);
  }
  // Only t is fixed, so the group holds one fixed and one flexible entry.
  edges.entries[0].fixed = true;
  r.tabs[0].flexGroups.append(edges);
  // The third tab is the Bolts one; its pattern Main matches the module's pattern by name and
  // gives the same counts as text.
  MacroTabData& bolts = r.tabs[2];
  bolts.kind = MacroTabData::kBolts;
  bolts.hasBoltData = true;
  bolts.boltData.assembly = L"M20 8.8";
  bolts.boltData.diameter = L"20";
  bolts.boltData.holeOffset = L"2";
  MacroPatternData main;
  main.name = L"Main";
  main.props.first.nrBolts = L"2";
  main.props.second.nrBolts = L"3";
  main.props.mode = 2;
  bolts.patterns.append(main);
  return r;
}

}  // namespace wktest
