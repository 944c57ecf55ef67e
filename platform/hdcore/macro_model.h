// The macros of a drawing: Hd_DbMacro is a macro object in the drawing (with its object id),
// Hd_Macro the macro's content, Hd_Module one module of it.
//
// A macro has modules, general variables ("gen_..." names with numeric values), base profiles
// (a section, named by its qualified profile name, and a material) and the record its dialog
// works on (MacroData). A module has a name, a group name (empty when it belongs to no group),
// a kind (232 bolt module, 233 profile module, others), constraint variables, cuts, bolt
// patterns and profile placements.
//
// Access rules:
// - The content is opened through the macro object inside an active transaction
//   (Hd_DbMacro::open). Opening for writing registers an undo with the transaction, so an
//   aborted transaction puts the macro back as it was. Reading without a transaction goes
//   through the const accessors (content(), record()).
// - Names of modules, variables, cuts, patterns and placements are compared ignoring case.
// - Writers of numbers take text and refuse a text without a leading number, leaving the value
//   untouched; readers of constraint variables give the shortest text that reads back exactly.
#pragma once

#include <memory>

#include "platform/cad/error_status.h"
#include "platform/cad/object_id.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/macro_records.h"

namespace hd {
// Module kinds the core knows by number.
inline constexpr int kBoltModule = 232;
inline constexpr int kProfileModule = 233;
// Bolt pattern kind codes.
inline constexpr int kPatternOneDirection = 281;
inline constexpr int kPatternTwoDirections = 282;
// Offset kinds of a cut: 0 offset, 1 poly, 2 length, 3 centre, 4 inside, 5 outside,
// 6 chamfer 1, 7 chamfer 2, 8 radius.
inline constexpr int kNrCutOffsetKinds = 9;
// A number from the leading numeric part of a text; false when the text has none.
HDCORE_API bool parseNumber(const Hd_String& text, double& value);
}  // namespace hd

class HDCORE_API Hd_ConstrVar {
 public:
  virtual ~Hd_ConstrVar() = default;
  bool operator==(const Hd_ConstrVar& o) const = default;

  Hd_String name;
  double value = 0;
  // Dialog variables are the ones the macro dialog lists; `shown` and `input` are their two
  // flags (shown on the dialog's picture; set by the user rather than derived).
  bool dialog = false;
  bool shown = false;
  bool input = false;
};

class HDCORE_API Hd_CutConstraint {
 public:
  virtual ~Hd_CutConstraint() = default;
  bool operator==(const Hd_CutConstraint& o) const = default;

  Hd_String name;
  // The offset kinds the cut supports, each with its value (parallel lists, kinds ascending).
  Hd_Array<int> kinds;
  Hd_Array<double> values;

  void getCutOffsets(Hd_Array<int>& kindsOut) const { kindsOut = kinds; }
  bool supports(int kind) const { return kinds.contains(kind); }
  // Reads or writes the offset of `kind`; eInvalidInput for a kind the cut does not support.
  Acad::ErrorStatus getSetCutValue(int kind, double& value, bool read);
  // Adds (or replaces) a supported kind with its value, keeping the kinds ascending.
  Acad::ErrorStatus setOffset(int kind, double value);
};

class HDCORE_API Hd_BoltPattern {
 public:
  virtual ~Hd_BoltPattern() = default;
  bool operator==(const Hd_BoltPattern& o) const = default;

  Hd_String name;
  int kindCode = hd::kPatternOneDirection;
  int nrBolts[2] = {1, 1};
  bool reverseStart[2] = {false, false};

  bool twoDirections() const { return kindCode == hd::kPatternTwoDirections; }
};

class HDCORE_API Hd_ProfPlacement {
 public:
  virtual ~Hd_ProfPlacement() = default;
  bool operator==(const Hd_ProfPlacement& o) const = default;

  Hd_String name;      // also the member group it belongs to; may be empty
  Hd_String section;   // qualified profile name
  Hd_String material;
  Hd_String memberName;  // the member's name in bills
};

// The properties shared by the placements of one member group, merged: a property on which the
// placements differ holds the mixed-value text (dialog text 695).
class HDCORE_API Hd_MemberProps {
 public:
  virtual ~Hd_MemberProps() = default;
  bool operator==(const Hd_MemberProps& o) const = default;
  Hd_String name;
};

class HDCORE_API Hd_Module {
 public:
  virtual ~Hd_Module() = default;
  bool operator==(const Hd_Module& o) const = default;

  Hd_String name;
  Hd_String groupName;
  int kind = 0;
  Hd_Array<Hd_ConstrVar> variables;
  Hd_Array<Hd_CutConstraint> cuts;
  Hd_Array<Hd_BoltPattern> patterns;
  Hd_Array<Hd_ProfPlacement> placements;

  bool isBoltModule() const { return kind == hd::kBoltModule; }
  bool isProfileModule() const { return kind == hd::kProfileModule; }
  // The group name, or the module's own name when it belongs to no group.
  const Hd_String& groupOrName() const { return groupName.isEmpty() ? name : groupName; }

  // Reads (as text) or writes (from text) a constraint variable.
  Acad::ErrorStatus getSetConstrVarValue(const Hd_String& var, Hd_String& value, bool read);
  // The dialog variables with their two flags (1 set, 0 clear), in order.
  void getDialogVariables(Hd_StringArray& names, Hd_Array<int>& shown, Hd_Array<int>& input) const;

  Hd_CutConstraint* getCutConstraint(const Hd_String& cut);
  const Hd_CutConstraint* getCutConstraint(const Hd_String& cut) const;

  Hd_BoltPattern* findPattern(const Hd_String& pattern);
  const Hd_BoltPattern* findPattern(const Hd_String& pattern) const;
  // Number of bolts of a pattern in a direction, as text; a write takes a whole number >= 1.
  Acad::ErrorStatus getSetNrBolts(const Hd_String& pattern, Hd_String& value, bool read, bool firstDirection);
  // The reverse-start flag of a pattern in a direction; the second direction only exists for
  // two-direction patterns (eInvalidInput otherwise).
  Acad::ErrorStatus getSetBoltPatternReverses(Hd_BoltPattern& pattern, bool& reverse, bool read,
                                              bool firstDirection);

  // Section and material of the first placement with this name.
  Acad::ErrorStatus getNamedPrpl(const Hd_String& placement, Hd_String& section, Hd_String& material) const;
  // Names of the member groups (non-empty placement names, each once, in order).
  void getMemberGroups(Hd_StringArray& names) const;
  Acad::ErrorStatus getMergedPropsOfGroup(const Hd_String& group, Hd_MemberProps& props) const;
  // Sets the properties on every placement of the group; a property holding the mixed-value
  // text is left as it is.
  Acad::ErrorStatus setMergedPropsOfGroup(const Hd_String& group, const Hd_MemberProps& props);

 private:
  int findVar(const Hd_String& var) const;
};

class HDCORE_API Hd_GenVar {
 public:
  virtual ~Hd_GenVar() = default;
  bool operator==(const Hd_GenVar& o) const = default;
  Hd_String name;
  double value = 0;
};

class HDCORE_API Hd_BaseProf {
 public:
  virtual ~Hd_BaseProf() = default;
  bool operator==(const Hd_BaseProf& o) const = default;

  Hd_String section;  // qualified profile name
  Hd_String material;

  const Hd_String& getSectionName() const { return section; }
  const Hd_String& getMaterial() const { return material; }
};

class HDCORE_API Hd_Macro {
 public:
  virtual ~Hd_Macro() = default;
  bool operator==(const Hd_Macro& o) const = default;

  Hd_String name;
  Hd_Array<Hd_Module> modules;
  Hd_Array<Hd_GenVar> genVars;
  Hd_Array<Hd_BaseProf> baseProfs;

  // Names of the modules of a group: the modules whose group name is `group`, and those without
  // a group whose own name is `group`, in module order. An empty list is not an error.
  Acad::ErrorStatus getModuleNamesOfGroup(const Hd_String& group, Hd_StringArray& names) const;
  // The index-th module (0-based) among the modules called `moduleName`.
  Acad::ErrorStatus openModule(const Hd_String& moduleName, int index, Hd_Module*& module);

  void getGenVarNames(Hd_StringArray& names) const;
  Acad::ErrorStatus getGenVarValue(const Hd_String& var, double& value) const;
  // Sets an existing general variable; eKeyNotFound when the macro has none of that name.
  Acad::ErrorStatus setGenVarValue(const Hd_String& var, double value);

  int nrBaseProfs() const { return baseProfs.length(); }
  Acad::ErrorStatus getBaseProf(int n, const Hd_BaseProf*& prof) const;
};

class Hd_Drawing;

class HDCORE_API Hd_DbMacro {
 public:
  Hd_DbMacro(AcDbObjectId id, Hd_Macro content, MacroData record);
  virtual ~Hd_DbMacro() = default;
  Hd_DbMacro(const Hd_DbMacro&) = delete;
  Hd_DbMacro& operator=(const Hd_DbMacro&) = delete;

  AcDbObjectId objectId() const { return id_; }
  const Hd_String& name() const { return content_.name; }
  const Hd_Macro& content() const { return content_; }
  const MacroData& record() const { return record_; }

  // Opens the content (and the record) inside `transaction`. eInvalidInput without an active
  // transaction. For writing, the transaction gets an undo that restores both.
  Acad::ErrorStatus open(AcTransaction* transaction, AcDb::OpenMode mode, Hd_Macro*& content);
  Acad::ErrorStatus openRecord(AcTransaction* transaction, AcDb::OpenMode mode, MacroData*& record);

 private:
  Acad::ErrorStatus mark(AcTransaction* transaction, AcDb::OpenMode mode);

  AcDbObjectId id_;
  Hd_Macro content_;
  MacroData record_;
};
