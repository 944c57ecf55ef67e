// The sheet's internals, shared by the sheet_*.cpp files. Not part of the library's interface.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/grid/cell_store.h"
#include "platform/grid/dependency_graph.h"
#include "platform/grid/formula/evaluator.h"
#include "platform/grid/formula/lexer.h"
#include "platform/grid/formula/parser.h"
#include "platform/grid/sheet.h"

namespace grid {

struct CellStyle {
  bool hasFont = false;
  Font font;
  COLORREF back = kDefaultBackColor;
  COLORREF fore = kDefaultForeColor;
  Border border;
  bool locked = false;
  bool operator==(const CellStyle& o) const {
    return hasFont == o.hasFont && (!hasFont || font == o.font) && back == o.back && fore == o.fore &&
           border == o.border && locked == o.locked;
  }
};

// Finds a std::wstring key from a view, without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>()(name); }
};

struct Registration {
  std::wstring name;
  int minArgs = 0, maxArgs = 0;
  CustomFunction callback;
  unsigned flags = 0;
};

// Look and layout: everything a sheet file stores besides cells.
struct Layout {
  Font defaultFont;
  double defaultColumnWidth = 9;
  int defaultRowHeight = 20;
  std::map<int, double> columnWidths;  // column 0: the row-header column
  std::map<int, int> rowHeights;       // row 0: the column-header row
  bool rowHeadersVisible = true;
  bool columnHeadersVisible = true;
  COLORREF gridColor = RGB(192, 192, 192);
  int gridType = 1;
  COLORREF selectionBack = systemColor(13);
  COLORREF selectionFore = systemColor(14);
  int backgroundStyle = 0;
  int appearance = 0;
  int scrollBarWidth = 16, scrollBarHeight = 16;
  int noteIndicator = 1;
  TextTips tips;
  std::vector<Span> spans;
};

// One cell waiting on the evaluation stack, with where it stands in its references.
struct EvalFrame {
  CellKey key;
  Cell* cell;  // cells keep their address while the sheet evaluates (no restructuring)
  std::uint32_t ref = 0;
  int col = 0, row = 0;
  bool started = false;
};

class Sheet::Impl : public formula::EvalHost {
 public:
  explicit Impl(Sheet* self);

  Sheet* self;
  int maxCols = 0, maxRows = 0;
  CellStore store;
  DependencyGraph graph{store};
  std::vector<CellType> types{CellType::general()};
  std::uint32_t lastType = 0;  // internType's last find
  std::vector<CellStyle> styles{CellStyle{}};
  Layout layout;
  std::unordered_map<std::wstring, std::shared_ptr<Registration>, NameHash, std::equal_to<>> functions;
  bool switches[kSwitchCount] = {};
  int refStyle = 0;
  std::wstring formulaError;
  LoadError loadError;
  std::map<int, std::pair<int, int>> actionKeys;

  // State.
  int activeCol = 1, activeRow = 1;
  std::optional<Block> selection;
  bool editing = false;
  std::wstring editorText;
  int editorSelStart = 0, editorSelLength = 0;
  int editModeStyle = 0;
  bool changesMade = false;
  EventSink eventSink;
  std::function<void()> repaintSink;
  bool repaintPending = false;

  // Calculation.
  formula::Evaluator evaluator;
  formula::CompileScratch compiling;  // compileShared's room, kept for its storage
  std::vector<EvalFrame> evalStack;  // reused; one sheet never evaluates re-entrantly
  std::vector<CellKey> dirty;
  std::uint64_t marks = 0;            // counts cells made stale, to tell whether a pass staled any
  std::vector<CellKey> markQueue;     // reused by markDependentsDirty
  int evaluating = 0;
  std::uint32_t pass = 1;
  int evalCol = 0, evalRow = 0;

  // ---- helpers (sheet.cpp) ----
  bool inSheet(int col, int row) const { return col >= 0 && row >= 0 && col <= maxCols && row <= maxRows; }
  bool inCells(int col, int row) const { return col >= 1 && row >= 1 && col <= maxCols && row <= maxRows; }
  // Maps kAll in single-cell access to the header; false outside the sheet.
  bool normalise(int& col, int& row) const;
  // Resolves kAll in a block to 1..max and clips nothing; false when the block is not within
  // 0..max.
  bool resolveBlock(const Block& in, Block& out) const;
  formula::RefStyle style() const { return refStyle == 2 ? formula::RefStyle::R1C1 : formula::RefStyle::A1; }
  const CellType& typeOf(const Cell* c) const { return types[c ? c->type : 0]; }
  const CellStyle& styleOf(const Cell* c) const { return styles[c ? c->style : 0]; }
  std::uint32_t internType(const CellType& t);
  std::uint32_t internStyle(const CellStyle& s);
  std::wstring dataText(int col, int row, const Cell* c) const;
  std::wstring valueText(int col, int row, const Cell* c) const;
  // The same into `out`, its storage reused.
  void dataText(const Cell* c, std::wstring& out) const;
  void valueText(int col, int row, const Cell* c, std::wstring& out) const;
  // setData of a cell in the sheet (the write checks done); `number` is the text read as a
  // number when the caller has read it already.
  bool writeData(int col, int row, const Cell* existing, std::wstring_view text, const double* number);
  // Stores a parsed value into a cell (no formula); marks dependents and recomputes.
  void storeValue(int col, int row, Value v, const std::wstring* entered);
  void touched();  // content or look changed: changes flag and repaint
  void lookChanged();
  formula::ParseOptions parseOptions(int col, int row, formula::RefStyle style, bool allowUnknown);
  // Compiles into a new shared program with its block in its own allocation; null on failure
  // (formulaError says why).
  formula::ProgramPtr compileShared(std::wstring_view text, int col, int row, formula::RefStyle style,
                                    bool allowUnknown);
  bool installFormula(int col, int row, formula::ProgramPtr program, bool compute);
  void removeFormula(int col, int row, Cell& c);
  void clearCellContent(int col, int row);
  bool canRestructure() const { return evaluating == 0; }

  // ---- calculation (sheet_calc.cpp) ----
  void markDependentsDirty(int col, int row);
  void markDirty(CellKey key, Cell& cell);
  // Computes every dirty formula (automatic recalculation) or just `only` and its stale
  // precedents.
  void computeDirty();
  void computeCell(CellKey key, bool force);
  void afterChange(int col, int row);
  void recalcAll();
  void relinkAll();  // rebuilds the dependency graph from the formulas
  // EvalHost.
  const Value* cellValue(int col, int row) override;
  void visitBlock(int col1, int row1, int col2, int row2, void (*visit)(void* ctx, const Value& v), void* ctx) override;
  Value callCustom(const std::wstring& name, formula::Operand* args, int count) override;

  // ---- events (sheet_events.cpp) ----
  void emit(const Event& e);
  bool beginEdit();
  bool finishEdit(bool commit);
};

}  // namespace grid
