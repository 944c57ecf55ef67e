/*
 * Compiles formula text into a Program in two stages. compileParts skips leading blanks and one
 * "=", lexes the rest, and runs a recursive-descent Parser. The parser emits stack-machine
 * instructions in postfix order into the scratch arrays, and it puts strings and jump tables
 * straight into the Program. Its precedence runs as a chain (expr → concat → additive → term →
 * power → percent → unary → primary), each level calling the next. IF, IFERROR and CHOOSE compile
 * to jumps whose targets are patched once their branches are emitted. After a successful parse,
 * compile copies the scratch arrays into the program's block, or compileShared builds program and
 * block in one allocation.
 */
#include "platform/grid/formula/parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/grid/exact_decimal.h"
#include "platform/grid/formula/functions.h"
#include "platform/grid/value.h"
#include "platform/win/text.h"

namespace grid::formula {

namespace {

// Depth grows by one per parenthesis, unary sign and function argument and is checked in expr,
// unary and call, so an overly nested formula fails with a message instead of recursing further.
constexpr int kMaxDepth = 100;

// One instance serves one compilation. pos_ is the cursor into the blank-free tokens, and err_
// keeps the first error met.
class Parser {
 public:
  // The program's arrays are built in `b` (the scratch's), its texts and jump tables in `p`.
  Parser(const ParseOptions& o, Program& p, CompileScratch& b) : opt_(o), p_(p), b_(b) {}

  bool run(std::vector<LexToken>& lexed, std::wstring& error) {
    // The scratch is reused between compilations, so its arrays are emptied here. The program's
    // strings and jump tables start empty because compileParts resets the Program first.
    b_.code.clear();
    b_.refs.clear();
    b_.numbers.clear();
    b_.tokens.clear();
    b_.tokenText.clear();
    // Tokens and references are written straight into their lists: built aside, written in
    // pieces and copied in whole, each copy would stall on the pieces just written.
    for (LexToken& t : lexed) {
      // The cast relies on TokenKind listing the first eleven LexKinds in the same order.
      Token& tok = b_.tokens.emplace_back(
          Token{static_cast<TokenKind>(t.kind), 0, static_cast<std::uint32_t>(b_.tokenText.size()), 0});
      if (t.kind == LexKind::Ref) {
        RefSlot& r = b_.refs.emplace_back();
        r.col1 = t.col1, r.row1 = t.row1, r.col2 = t.col2, r.row2 = t.row2;
        r.absCol1 = t.absCol1, r.absRow1 = t.absRow1, r.absCol2 = t.absCol2, r.absRow2 = t.absRow2;
        r.isRange = t.isRange;
        // The reference index goes both into the program's token and into the lexer's token, so
        // that primary can emit Op::Ref with it after the blanks are dropped.
        tok.ref = t.ref = static_cast<std::uint32_t>(b_.refs.size() - 1);
      } else if (t.kind == LexKind::Function) {
        // Upper-casing here lets call() read the name from tokenText and compare it with "IF",
        // builtins and custom functions in one case.
        for (wchar_t c : t.text) b_.tokenText.push_back(win::toUpper(c));
      } else {
        b_.tokenText.append(t.text);
      }
      // A Ref adds no text, so its length is 0.
      tok.length = static_cast<std::uint32_t>(b_.tokenText.size() - tok.start);
    }
    // The parser reads the tokens without the blanks.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < lexed.size(); ++k) {
      if (lexed[k].kind == LexKind::Space) continue;
      // Numbered after the copy: a copy of what was just written would stall.
      if (kept != k) lexed[kept] = lexed[k];
      // `token` keeps the index among all tokens, blanks included, which is what b_.tokens uses.
      // For "SUM( A1)", the Ref is kept at position 2 but its token is 3.
      lexed[kept++].token = static_cast<std::uint32_t>(k);
    }
    lexed.resize(kept);
    // toks_ points into `lexed`, which is not resized again during the parse.
    toks_ = lexed.data();
    count_ = kept;
    // This is reached when the text is only "=" or blanks.
    if (count_ == 0) return fail(L"empty formula", error);
    if (!expr(0)) return fail(err_, error);
    // Tokens left over after a full expression are an error. For "1 2", the parse stops at "2" and
    // reports "unexpected "2" at position 3".
    if (pos_ != count_) return fail(L"unexpected " + describe(), error);
    return true;
  }

 private:
  bool fail(const std::wstring& what, std::wstring& error) {
    error = what;
    return false;
  }
  bool err(std::wstring what) {
    // Only the first message is kept, because outer levels also fail as the failure unwinds. It
    // returns false so that callers can write `return err(...)`.
    if (err_.empty()) err_ = std::move(what);
    return false;
  }
  const LexToken* peek() const { return pos_ < count_ ? &toks_[pos_] : nullptr; }
  bool isOp(OpCode op) const {
    const auto* t = peek();
    return t && t->kind == LexKind::Operator && t->op == op;
  }
  // A token as the user wrote it (a text without its doubled quotes; a function name in upper
  // case), for messages.
  static std::wstring shown(const LexToken& t) {
    return t.kind == LexKind::String ? stringContent(t.text) : std::wstring(t.text);
  }
  std::wstring describe() const {
    const auto* t = peek();
    if (!t) return L"end of formula";
    // Positions are 1-based and count from the text handed to the lexer, that is, after any
    // leading blanks and "=".
    return L"\"" + shown(*t) + L"\" at position " + std::to_wstring(t->pos + 1);
  }
  std::uint32_t here() const { return static_cast<std::uint32_t>(b_.code.size()); }
  void emit(Op op, std::uint32_t a = 0, std::uint16_t b = 0) { b_.code.push_back(Instr{op, 0, b, a}); }

  // Each level parses its tighter operand first, then loops left to right and emits the operator
  // after both operands. For "1+2*3" this gives Number0 Number1 Number2 Mul Add.
  bool expr(int depth) {
    if (depth > kMaxDepth) return err(L"formula nested too deeply");
    if (!concat(depth)) return false;
    while (true) {
      Op op;
      if (isOp(OpCode::Eq)) op = Op::Eq;
      else if (isOp(OpCode::Ne)) op = Op::Ne;
      else if (isOp(OpCode::Lt)) op = Op::Lt;
      else if (isOp(OpCode::Gt)) op = Op::Gt;
      else if (isOp(OpCode::Le)) op = Op::Le;
      else if (isOp(OpCode::Ge)) op = Op::Ge;
      else return true;
      // The operator is consumed only after it is recognised; the right operand is parsed at the
      // same depth.
      ++pos_;
      if (!concat(depth)) return false;
      emit(op);
    }
  }
  bool concat(int depth) {
    if (!additive(depth)) return false;
    while (isOp(OpCode::Concat)) {
      ++pos_;
      if (!additive(depth)) return false;
      emit(Op::Concat);
    }
    return true;
  }
  bool additive(int depth) {
    if (!term(depth)) return false;
    while (isOp(OpCode::Add) || isOp(OpCode::Sub)) {
      const Op op = isOp(OpCode::Add) ? Op::Add : Op::Sub;
      ++pos_;
      if (!term(depth)) return false;
      emit(op);
    }
    return true;
  }
  bool term(int depth) {
    if (!power(depth)) return false;
    while (isOp(OpCode::Mul) || isOp(OpCode::Div)) {
      const Op op = isOp(OpCode::Mul) ? Op::Mul : Op::Div;
      ++pos_;
      if (!power(depth)) return false;
      emit(op);
    }
    return true;
  }
  bool power(int depth) {
    if (!percent(depth)) return false;
    while (isOp(OpCode::Pow)) {
      ++pos_;
      if (!percent(depth)) return false;
      emit(Op::Pow);
    }
    return true;
  }
  // "%" is postfix and may repeat: "50%%" emits Percent twice.
  bool percent(int depth) {
    if (!unary(depth)) return false;
    while (isOp(OpCode::Percent)) {
      ++pos_;
      emit(Op::Percent);
    }
    return true;
  }
  // Signs bind tighter than "%" and "^". "-2^2" emits Neg before Pow and so means (-2)^2, and
  // "-5%" means (-5)%.
  bool unary(int depth) {
    if (depth > kMaxDepth) return err(L"formula nested too deeply");
    if (isOp(OpCode::Sub)) {
      ++pos_;
      if (!unary(depth + 1)) return false;
      emit(Op::Neg);
      return true;
    }
    if (isOp(OpCode::Add)) {
      ++pos_;
      // A unary plus emits nothing, but it still counts toward the depth limit.
      return unary(depth + 1);
    }
    return primary(depth);
  }
  bool primary(int depth) {
    const LexToken* t = peek();
    if (!t) return err(L"formula ends too early");
    switch (t->kind) {
      case LexKind::Number: {
        double v = 0;
        // A number that cannot be read, such as 1e999 (strtod gives infinity), is reported as out
        // of range.
        if (!parseNumberLexeme(t->text, v)) return err(L"number out of range at position " + std::to_wstring(t->pos + 1));
        ++pos_;
        // The index is taken before the push, so `a` addresses the value pushed next.
        emit(Op::Number, static_cast<std::uint32_t>(b_.numbers.size()));
        b_.numbers.push_back(v);
        return true;
      }
      case LexKind::String:
        ++pos_;
        // Strings go to the program's own list, not the scratch.
        emit(Op::String, static_cast<std::uint32_t>(p_.strings.size()));
        p_.strings.push_back(stringContent(t->text));
        return true;
      case LexKind::Error:
        ++pos_;
        emit(Op::Error, static_cast<std::uint32_t>(errorFromText(t->text)));
        return true;
      case LexKind::Ref:
        emit(Op::Ref, t->ref);
        ++pos_;
        return true;
      case LexKind::Name: {
        // TRUE and FALSE are matched in any case. Every other bare name is an error, because this
        // parser resolves no defined names.
        const std::wstring up = win::toUpper(t->text);
        if (up == L"TRUE" || up == L"FALSE") {
          ++pos_;
          emit(Op::Boolean, up == L"TRUE" ? 1 : 0);
          return true;
        }
        return err(L"unknown name \"" + std::wstring(t->text) + L"\" at position " + std::to_wstring(t->pos + 1));
      }
      case LexKind::Function: return call(depth);
      case LexKind::Open: {
        ++pos_;
        if (!expr(depth + 1)) return false;
        // After the inner expression, only ")" may follow. "(1+2" ends with "missing ")" before
        // end of formula".
        if (!peek() || peek()->kind != LexKind::Close) return err(L"missing \")\" before " + describe());
        ++pos_;
        return true;
      }
      default: return err(L"unexpected " + describe());
    }
  }

  // The wide characters are narrowed one by one. The size check allows for the added "0" and the
  // terminator, so lexemes of up to 62 characters use the stack buffer.
  static bool parseNumberLexeme(std::wstring_view s, double& v) {
    // The lexeme's characters for strtod, with a "0" before a leading "."; short ones (nearly
    // all) in a buffer on the stack.
    char small[64];
    std::string large;
    char* n = small;
    if (s.size() + 2 > sizeof small) {
      large.resize(s.size() + 2);
      n = large.data();
    }
    std::size_t len = 0;
    // ".5" is handed on as "0.5".
    if (s.front() == L'.') n[len++] = '0';
    for (wchar_t c : s) n[len++] = static_cast<char>(c);
    n[len] = '\0';
    if (readExactDecimal(n, len, v)) return true;
    char* end = nullptr;
    v = std::strtod(n, &end);
    // The whole lexeme must be consumed and the result finite, else the number is rejected.
    return end == n + len && std::isfinite(v);
  }

  // One argument: an expression, or nothing (an omitted argument) before "," or ")".
  bool argument(int depth) {
    // An omitted argument pushes Missing. "F(,1)" emits Missing then Number. "F()" never gets
    // here, because call() treats it as zero arguments.
    const LexToken* t = peek();
    if (t && (t->kind == LexKind::Comma || t->kind == LexKind::Close)) {
      emit(Op::Missing);
      return true;
    }
    return expr(depth + 1);
  }
  // Reads ", arg" or ")" after an argument; `more` tells which.
  bool separator(bool& more) {
    const LexToken* t = peek();
    if (t && t->kind == LexKind::Comma) {
      ++pos_;
      more = true;
      return true;
    }
    if (t && t->kind == LexKind::Close) {
      ++pos_;
      more = false;
      return true;
    }
    return err(L"expected \",\" or \")\" before " + describe());
  }

  bool call(int depth) {
    if (depth > kMaxDepth) return err(L"formula nested too deeply");
    // The name in upper case, as the program's token holds it (its text no longer grows).
    const Token& nameToken = b_.tokens[peek()->token];
    const std::wstring_view name = std::wstring_view(b_.tokenText).substr(nameToken.start, nameToken.length);
    ++pos_;
    // Even a Function token is checked for a following "(", and an error names the function.
    if (!peek() || peek()->kind != LexKind::Open) return err(L"expected \"(\" after " + std::wstring(name));
    ++pos_;
    const int bi = findBuiltin(name);
    // Read before the special forms, but they do not use it. "IF()" reaches compileIf, emits
    // Missing, and then fails on the argument count.
    const bool empty = peek() && peek()->kind == LexKind::Close;
    // These three compile to jumps only when they are builtins, so that only the chosen branch is
    // evaluated.
    if (bi >= 0 && name == L"IF") return compileIf(depth);
    if (bi >= 0 && name == L"IFERROR") return compileIfError(depth);
    if (bi >= 0 && name == L"CHOOSE") return compileChoose(depth);
    int argc = 0;
    if (empty) {
      ++pos_;
    } else {
      bool more = true;
      while (more) {
        if (!argument(depth)) return false;
        ++argc;
        // 255 arguments is the limit, and it fits the 16-bit `b` of Call.
        if (argc > 255) return err(L"too many arguments for " + std::wstring(name));
        if (!separator(more)) return false;
      }
    }
    if (bi >= 0) {
      const Builtin& b = builtin(bi);
      // A negative maxArgs means there is no upper limit.
      if (argc < b.minArgs || (b.maxArgs >= 0 && argc > b.maxArgs)) return arity(name, b.minArgs, b.maxArgs);
      emit(Op::Call, static_cast<std::uint32_t>(bi), static_cast<std::uint16_t>(argc));
      return true;
    }
    int mn = 0, mx = 0;
    // A known custom function gets its argument count checked. An unknown one, when
    // allowUnknownFunctions is set, compiles with no check.
    if (opt_.customFunction && opt_.customFunction(name, mn, mx)) {
      if (argc < mn || argc > mx) return arity(name, mn, mx);
    } else if (!opt_.allowUnknownFunctions) {
      return err(L"unknown function " + std::wstring(name));
    }
    // `a` is the index of the name in strings, which is pushed just after.
    emit(Op::CallCustom, static_cast<std::uint32_t>(p_.strings.size()), static_cast<std::uint16_t>(argc));
    p_.strings.emplace_back(name);
    p_.callsCustom = true;
    return true;
  }

  bool arity(std::wstring_view name, int mn, int mx) {
    // (1, -1) gives "at least 1", (2, 2) gives "2", and (2, 3) gives "2 to 3".
    std::wstring range = mx < 0 ? L"at least " + std::to_wstring(mn)
                                : (mn == mx ? std::to_wstring(mn) : std::to_wstring(mn) + L" to " + std::to_wstring(mx));
    return err(std::wstring(name) + L" takes " + range + L" arguments");
  }

  // IF(c, a[, b]): c JumpIfFalse(else; on error: end) a Jump(end) else: b|FALSE end:
  bool compileIf(int depth) {
    bool more = false;
    if (!argument(depth) || !separator(more)) return false;
    if (!more) return arity(L"IF", 2, 3);
    // The table index is stored in JumpIfFalse's 16-bit b, so the number of tables is capped below
    // 0xFFFF.
    if (p_.jumpTables.size() >= 0xFFFF) return err(L"formula too long");
    const auto jf = here();
    emit(Op::JumpIfFalse, 0, static_cast<std::uint16_t>(p_.jumpTables.size()));
    const auto endTable = p_.jumpTables.size();
    // The table has one entry, the end, which is where an erroneous condition goes. It is patched
    // at the end.
    p_.jumpTables.push_back({0});
    if (!argument(depth) || !separator(more)) return false;
    const auto j = here();
    emit(Op::Jump);
    // The else branch starts right after the Jump. For "IF(A1,1,2)", the code is Ref,
    // JumpIfFalse(a=4), Number, Jump(a=5), Number, and 5 is the end.
    b_.code[jf].a = here();
    if (more) {
      if (!argument(depth) || !separator(more)) return false;
      if (more) return arity(L"IF", 2, 3);
    } else {
      // A two-argument IF yields FALSE when the condition is false.
      emit(Op::Boolean, 0);
    }
    b_.code[j].a = here();
    p_.jumpTables[endTable][0] = here();
    return true;
  }

  // IFERROR(v, alt): v JumpIfNotError(end) alt end:
  bool compileIfError(int depth) {
    bool more = false;
    if (!argument(depth) || !separator(more)) return false;
    if (!more) return arity(L"IFERROR", 2, 2);
    const auto j = here();
    emit(Op::JumpIfNotError);
    if (!argument(depth) || !separator(more)) return false;
    if (more) return arity(L"IFERROR", 2, 2);
    // For "IFERROR(1/0,0)", the code is Number, Number, Div, JumpIfNotError(a=5), Number, and 5 is
    // the end.
    b_.code[j].a = here();
    return true;
  }

  // CHOOSE(i, v1, ...): i Choose(table) v1 Jump(end) v2 Jump(end) ... end:
  bool compileChoose(int depth) {
    bool more = false;
    if (!argument(depth) || !separator(more)) return false;
    if (!more) return arity(L"CHOOSE", 2, 255);
    const auto c = here();
    emit(Op::Choose);
    const auto table = static_cast<std::uint32_t>(p_.jumpTables.size());
    p_.jumpTables.emplace_back();
    std::vector<std::uint32_t> jumps;
    while (more) {
      // Each entry is the first instruction of one value. The size check lets through 254 values,
      // which with the index makes 255 arguments.
      p_.jumpTables[table].push_back(here());
      if (!argument(depth) || !separator(more)) return false;
      jumps.push_back(here());
      emit(Op::Jump);
      if (p_.jumpTables[table].size() > 254) return arity(L"CHOOSE", 2, 255);
    }
    // Every value's Jump goes to the end. For CHOOSE(2,"a","b"), the code is Number, Choose,
    // String, Jump, String, Jump, with table [2, 4, 6].
    for (auto j : jumps) b_.code[j].a = here();
    b_.code[c].a = table;
    // The end, for an index out of range, is kept as the table's last entry.
    p_.jumpTables[table].push_back(here());
    return true;
  }

  const ParseOptions& opt_;
  Program& p_;
  CompileScratch& b_;
  const LexToken* toks_ = nullptr;  // the tokens without blanks
  std::size_t count_ = 0;
  std::size_t pos_ = 0;
  std::wstring err_;
};

}  // namespace

bool compile(std::wstring_view text, const ParseOptions& options, Program& out, std::wstring& error) {
  // Each call makes a fresh scratch, so it allocates anew. The other overload reuses the caller's.
  CompileScratch scratch;
  return compile(text, options, out, error, scratch);
}

namespace {

// Compiles all but the program's block: its texts, jump tables and flags into `out`, its arrays
// into the scratch.
bool compileParts(std::wstring_view text, const ParseOptions& options, Program& out, std::wstring& error,
                  CompileScratch& scratch) {
  // Resetting here makes the parser's strings and jump tables start empty, and clears flags from
  // an earlier program.
  out = Program{};
  error.clear();
  std::size_t start = 0;
  while (start < text.size() && text[start] == L' ') ++start;
  // Only one "=" is skipped, and only after leading spaces.
  if (start < text.size() && text[start] == L'=') ++start;
  std::vector<LexToken>& lexed = scratch.lexed;
  if (!lex(text.substr(start), options.style, options.col, options.row, lexed, error)) return false;
  Parser parser(options, out, scratch);
  if (!parser.run(lexed, error)) {
    // On a parse error, the strings and tables already added are discarded.
    out = Program{};
    return false;
  }
  const auto arithmeticOp = [](Op op) {
    switch (op) {
      case Op::Number: case Op::Ref: case Op::Neg: case Op::Percent:
      case Op::Pow: case Op::Mul: case Op::Div: case Op::Add: case Op::Sub: return true;
      default: return false;
    }
  };
  const std::vector<Instr>& code = scratch.code;
  // A last Ref rules out a lone reference such as "A1", while "A1+1" qualifies. Any other
  // instruction, such as Concat, Call or a jump, rules the program out.
  out.arithmetic = !code.empty() && code.back().op != Op::Ref &&
                   std::all_of(code.begin(), code.end(), [&](const Instr& in) { return arithmeticOp(in.op); });
  return true;
}

}  // namespace

bool compile(std::wstring_view text, const ParseOptions& options, Program& out, std::wstring& error,
             CompileScratch& scratch) {
  if (!compileParts(text, options, out, error, scratch)) return false;
  // The scratch arrays are copied, so the scratch keeps its capacity for the next compilation.
  out.setArrays(scratch.code, scratch.refs, scratch.numbers, scratch.tokens, scratch.tokenText);
  return true;
}

ProgramPtr compileShared(std::wstring_view text, const ParseOptions& options, std::wstring& error,
                         CompileScratch& scratch) {
  Program fields;
  // The parts are compiled into a local Program, whose strings, tables and flags makeShared then
  // moves in. On failure the result is null and `error` holds the message.
  if (!compileParts(text, options, fields, error, scratch)) return nullptr;
  return Program::makeShared(std::move(fields), scratch.code, scratch.refs, scratch.numbers, scratch.tokens,
                             scratch.tokenText);
}

}  // namespace grid::formula
