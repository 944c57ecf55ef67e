/*
 * Reads and writes the dialog script language. Text is split into lines and each line into tokens
 * (bare words, quoted texts and #indexes). An unindented line becomes an expectation (ScriptItem),
 * and an indented line becomes a step of the dialog expectation just above it. Words consumes a
 * line's tokens left to right and throws Failure on any problem, which readScript turns into a
 * ScriptError carrying the line number. writeScript writes items back in the same grammar, using
 * the same key and answer tables in the other direction.
 */
#include "host/dialog_script.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/ui/defs.h"
#include "platform/win/text.h"

namespace host {

namespace {

// ---- Key names ----------------------------------------------------------------------------

struct NamedKey {
  const char* name;
  unsigned vk;
};

// Named keys besides single letters, digits and F1 to F12; keyCode and keyName both use this
// table, so a written name reads back to the same code.
constexpr NamedKey kKeys[] = {
    {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},     {"DELETE", VK_DELETE}, {"UP", VK_UP},
    {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"HOME", VK_HOME},     {"END", VK_END},
    {"INSERT", VK_INSERT}, {"BACK", VK_BACK},     {"SPACE", VK_SPACE},
};

// ---- Tokens -------------------------------------------------------------------------------

struct Token {
  // Word is the default kind, so a token for a bare word needs only its word set.
  enum Kind { Word, Text, Index } kind = Word;
  std::string word;   // Word: as written
  std::wstring text;  // Text: with its escapes resolved
  int index = 0;      // Index: the number after '#'
};

// Returned through tokenize's argument and thrown by Words and the line readers; readScript turns
// either form into a ScriptError with the line.
struct Failure {
  std::string message;
};

// Only space and tab separate tokens and mark indentation; readScript removes a trailing '\r'
// before tokenizing.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Splits one line (without its line break) into tokens; stops at a comment.
bool tokenize(std::string_view line, std::vector<Token>& out, Failure& fail) {
  size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    // A '#' followed by a digit starts an index, and any other '#' starts a comment. So "#3" is
    // index 3, while "# 3" and "#x" end the line.
    if (line[i] == '#') {
      if (i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
        size_t end = i + 1;
        while (end < line.size() && !isBlank(line[end])) ++end;
        const std::string_view digits = line.substr(i + 1, end - i - 1);
        Token t;
        t.kind = Token::Index;
        // The whole word after '#' must be digits, up to 100000: "#12" gives 12, but "#12a" and
        // "#999999" fail.
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), t.index);
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || t.index > 100000) {
          fail.message = "bad index " + quoted(line.substr(i, end - i));
          return false;
        }
        out.push_back(std::move(t));
        i = end;
        continue;
      }
      return true;  // a comment: the rest of the line
    }
    // Escapes are resolved into bytes first and the bytes are then decoded as UTF-8, so an escaped
    // quote never ends the text.
    if (line[i] == '"') {
      std::string bytes;
      size_t j = i + 1;
      bool closed = false;
      while (j < line.size()) {
        const char c = line[j];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash at the end of the line leaves closed false, which is reported as a missing
          // closing quote.
          if (j + 1 >= line.size()) break;
          const char e = line[j + 1];
          switch (e) {
            case '"': bytes += '"'; break;
            case '\\': bytes += '\\'; break;
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            default:
              fail.message = "unknown escape \"\\" + std::string(1, e) + "\" (the escapes are \\\" \\\\ \\n \\t)";
              return false;
          }
          j += 2;
          continue;
        }
        bytes += c;
        ++j;
      }
      if (!closed) {
        fail.message = "missing closing quote";
        return false;
      }
      Token t;
      t.kind = Token::Text;
      if (!win::decodeUtf8(bytes, t.text)) {
        fail.message = "the text is not valid UTF-8";
        return false;
      }
      out.push_back(std::move(t));
      i = j + 1;
      // A text must stand alone: "a"b is refused instead of being read as two tokens.
      if (i < line.size() && !isBlank(line[i])) {
        fail.message = "a blank must follow the closing quote";
        return false;
      }
      continue;
    }
    size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    Token t;
    t.word = std::string(line.substr(i, end - i));
    // A quote inside a bare word, as in ab"c, is refused, so a text always begins its own token.
    if (t.word.find('"') != std::string::npos) {
      fail.message = "a quote inside " + quoted(t.word) + " (texts are written \"...\" with blanks around)";
      return false;
    }
    out.push_back(std::move(t));
    i = end;
  }
  return true;
}

// ---- Reading one line's words --------------------------------------------------------------

template <typename Int>
bool parseInt(std::string_view s, Int lo, Int hi, Int& out) {
  Int v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Rejects trailing characters, empty input, a leading '+' and values outside lo..hi. For
  // 0..65535, "12x" and "70000" fail and "65535" passes; out is left unchanged on failure.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty() || s[0] == '+' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The words of one line after its first word, read left to right.
class Words {
 public:
  Words(const std::vector<Token>& tokens, std::string head) : tokens_(tokens), head_(std::move(head)) {}

  bool more() const { return next_ < tokens_.size(); }
  const Token& peek() const { return tokens_[next_]; }
  bool peekWord(std::string_view w) const { return more() && peek().kind == Token::Word && peek().word == w; }

  // Reads the next bare word as an int within lo..hi; the error names what was expected and the
  // range.
  int number(const char* what, int lo, int hi) {
    const std::string w = word(what);
    int v = 0;
    if (!parseInt<int>(w, lo, hi, v)) {
      throw Failure{"bad " + std::string(what) + " " + quoted(w) + " (a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi) + ")"};
    }
    return v;
  }

  // Does the same check in 64 bits; the wait step uses it for its milliseconds.
  std::int64_t bigNumber(const char* what, std::int64_t lo, std::int64_t hi) {
    const std::string w = word(what);
    std::int64_t v = 0;
    if (!parseInt<std::int64_t>(w, lo, hi, v)) {
      throw Failure{"bad " + std::string(what) + " " + quoted(w) + " (a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi) + ")"};
    }
    return v;
  }

  int id() { return number("control id", 0, 65535); }

  // Accepts only an Index token and reports the head word when none comes next.
  int index() {
    if (!more() || peek().kind != Token::Index) throw Failure{"expected #index after " + quoted(head_)};
    return tokens_[next_++].index;
  }

  // Expects one word "x,y" with no blanks and each part in -32768..32767. "10,20" gives (10,20),
  // but "10, 20" fails because the blank makes "20" a separate token and the y part is empty.
  ScriptPoint point() {
    const std::string w = word("point x,y");
    const size_t comma = w.find(',');
    ScriptPoint p;
    if (comma == std::string::npos || !parseInt<int>(std::string_view(w).substr(0, comma), -32768, 32767, p.x) ||
        !parseInt<int>(std::string_view(w).substr(comma + 1), -32768, 32767, p.y)) {
      throw Failure{"bad point " + quoted(w) + " (write x,y in the control's pixels, as 10,20)"};
    }
    return p;
  }

  std::wstring text(const char* what) {
    if (!more()) throw Failure{"missing " + std::string(what) + " after " + quoted(head_)};
    const Token& t = tokens_[next_];
    if (t.kind != Token::Text) throw Failure{"expected " + std::string(what) + " in quotes after " + quoted(head_)};
    ++next_;
    return t.text;
  }

  // A quoted text or a bare word (file names).
  std::wstring textOrWord(const char* what) {
    // A Text token goes through text and a bare word is decoded from UTF-8, so both snapshot a.png
    // and snapshot "a b.png" are accepted.
    if (!more() || peek().kind != Token::Word) return text(what);
    std::wstring out;
    if (!win::decodeUtf8(word(what), out)) throw Failure{"the file name is not valid UTF-8"};
    return out;
  }

  std::string word(const char* what) {
    if (!more()) throw Failure{"missing " + std::string(what) + " after " + quoted(head_)};
    const Token& t = tokens_[next_];
    if (t.kind != Token::Word) throw Failure{"expected " + std::string(what) + " after " + quoted(head_)};
    ++next_;
    return t.word;
  }

  // Any of shift, ctrl (and right when allowed), each at most once, in any order.
  void modifiers(unsigned& mods, bool* right) {
    // Stops at the first word that is not a modifier still unused and leaves it for end() to
    // refuse, so "shift shift" reads one shift and then fails as unexpected.
    while (more() && peek().kind == Token::Word) {
      const std::string& w = peek().word;
      unsigned bit = 0;
      if (w == "shift") {
        bit = kScriptShift;
      } else if (w == "ctrl") {
        bit = kScriptCtrl;
      } else if (w == "right" && right != nullptr && !*right) {
        *right = true;
        ++next_;
        continue;
      } else {
        break;
      }
      if ((mods & bit) != 0) break;
      mods |= bit;
      ++next_;
    }
  }

  // Each line reader calls this last, so any token left over fails the line.
  void end() const {
    if (!more()) return;
    const Token& t = tokens_[next_];
    const std::string what = t.kind == Token::Word ? quoted(t.word) : t.kind == Token::Text ? "text" : "index";
    throw Failure{"unexpected " + what + " after " + quoted(head_)};
  }

 private:
  const std::vector<Token>& tokens_;
  std::string head_;
  // Starts at 1 because token 0 is the line's head word, which head_ keeps for messages.
  size_t next_ = 1;
};

// Expectation words begin unindented lines; readScript uses this and isStepWord to tell the writer
// which indentation a misplaced word needs.
bool isExpectationWord(const std::string& w) {
  for (const char* e : {"dialog", "messagebox", "popup", "open", "files", "save", "cancel", "pick"}) {
    if (w == e) return true;
  }
  return false;
}

// A head word missing from this list is reported as an unknown step before readStep ever sees it.
const char* const kStepWords[] = {"click",  "doubleclick", "rightclick", "type",      "choose",  "tick", "untick",
                                  "key",    "drag",        "mousedown",  "mousemove", "mouseup", "cell", "page",
                                  "mousedownat", "mousemoveat", "mouseupat",
                                  "resize", "wait",        "close",      "dump",      "snapshot"};

bool isStepWord(const std::string& w) {
  return std::any_of(std::begin(kStepWords), std::end(kStepWords), [&](const char* s) { return w == s; });
}

// Each branch reads its step's arguments in a fixed order; fields the step does not take keep
// their defaults.
ScriptStep readStep(const std::vector<Token>& tokens) {
  const std::string head = tokens[0].word;
  Words w(tokens, head);
  ScriptStep s;
  if (head == "click" || head == "doubleclick" || head == "rightclick" || head == "tick" || head == "untick") {
    s.kind = head == "click"         ? StepKind::Click
             : head == "doubleclick" ? StepKind::DoubleClick
             : head == "rightclick"  ? StepKind::RightClick
             : head == "tick"        ? StepKind::Tick
                                     : StepKind::Untick;
    s.id = w.id();
    // A double click may name an item of a list box or list view, as choose does.
    if (s.kind == StepKind::DoubleClick && w.more()) {
      if (w.peek().kind == Token::Index) {
        s.index = w.index();
      } else {
        s.text = w.text("the item's text (or #index)");
      }
    }
  } else if (head == "type") {
    s.kind = StepKind::Type;
    s.id = w.id();
    s.text = w.text("the text to type");
  } else if (head == "choose") {
    s.kind = StepKind::Choose;
    s.id = w.id();
    if (w.more() && w.peek().kind == Token::Index) {
      s.index = w.index();
    } else {
      s.text = w.text("the item's text (or #index)");
    }
  } else if (head == "key") {
    s.kind = StepKind::Key;
    const std::string name = w.word("a key name");
    s.vk = keyCode(name);
    // keyCode returns 0 for any name it does not know.
    if (s.vk == 0) throw Failure{"unknown key " + quoted(name)};
    w.modifiers(s.modifiers, nullptr);
  } else if (head == "drag") {
    s.kind = StepKind::Drag;
    s.id = w.id();
    s.from = w.point();
    s.to = w.point();
    w.modifiers(s.modifiers, nullptr);
  } else if (head == "mousedown" || head == "mousemove" || head == "mouseup") {
    s.kind = head == "mousedown" ? StepKind::MouseDown : head == "mousemove" ? StepKind::MouseMove : StepKind::MouseUp;
    s.id = w.id();
    s.from = w.point();
    // Only mousedown and mouseup take "right"; mousemove passes null, so end() refuses a "right"
    // that follows it.
    w.modifiers(s.modifiers, s.kind == StepKind::MouseMove ? nullptr : &s.right);
  } else if (head == "mousedownat" || head == "mousemoveat" || head == "mouseupat") {
    s.kind = head == "mousedownat"   ? StepKind::MouseDownAt
             : head == "mousemoveat" ? StepKind::MouseMoveAt
                                     : StepKind::MouseUpAt;
    s.from = w.point();
    w.modifiers(s.modifiers, s.kind == StepKind::MouseMoveAt ? nullptr : &s.right);
  } else if (head == "cell") {
    s.kind = StepKind::Cell;
    s.id = w.id();
    // Column and row come before the action word: cell 1001 2 3 type "x" types x into column 2,
    // row 3 of control 1001.
    s.col = w.number("column", 0, 1000000);
    s.row = w.number("row", 0, 1000000);
    const std::string action = w.word("a cell action (click, doubleclick, rightclick, type, tick, untick, choose)");
    if (action == "click") {
      s.cellAction = CellAction::Click;
    } else if (action == "doubleclick") {
      s.cellAction = CellAction::DoubleClick;
    } else if (action == "rightclick") {
      s.cellAction = CellAction::RightClick;
    } else if (action == "tick") {
      s.cellAction = CellAction::Tick;
    } else if (action == "untick") {
      s.cellAction = CellAction::Untick;
    } else if (action == "type") {
      s.cellAction = CellAction::Type;
      s.text = w.text("the text to type");
    } else if (action == "choose") {
      s.cellAction = CellAction::Choose;
      s.text = w.text("the item's text");
    } else {
      throw Failure{"unknown cell action " + quoted(action) +
                    " (click, doubleclick, rightclick, type, tick, untick, choose)"};
    }
  } else if (head == "page") {
    s.kind = StepKind::Page;
    // The page is named by its template id in 0..65535, stored in s.id.
    s.id = w.number("page template", 0, 65535);
  } else if (head == "resize") {
    s.kind = StepKind::Resize;
    s.width = w.number("width", 1, 32767);
    s.height = w.number("height", 1, 32767);
  } else if (head == "wait") {
    s.kind = StepKind::Wait;
    // Allows up to one day in milliseconds, which is why it uses the 64-bit reader.
    s.ms = w.bigNumber("time in ms", 0, 86400000);
  } else if (head == "close") {
    s.kind = StepKind::Close;
  } else if (head == "dump") {
    s.kind = StepKind::Dump;
  } else if (head == "snapshot") {
    s.kind = StepKind::Snapshot;
    s.text = w.textOrWord("the picture's file");
    if (s.text.empty()) throw Failure{"the picture's file name is empty"};
  }
  w.end();
  return s;
}

}  // namespace

namespace {

struct NamedAnswer {
  const char* name;
  int id;
};

// Maps answer names to dialog result ids: readExpectation looks names up here, and answerName maps
// ids back to names.
constexpr NamedAnswer kAnswers[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},    {"no", IDNO},
                                    {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"abort", IDABORT}};

ScriptItem readExpectation(const std::vector<Token>& tokens) {
  const std::string head = tokens[0].word;
  Words w(tokens, head);
  ScriptItem item;
  if (head == "dialog") {
    item.kind = ItemKind::Dialog;
    item.templateId = w.number("dialog template", 0, 65535);
  } else if (head == "messagebox") {
    item.kind = ItemKind::MessageBox;
    // A bare messagebox line answers ok.
    item.answer = IDOK;
    if (w.more()) {
      const std::string a = w.word("an answer (ok, cancel, yes, no, retry, ignore, abort)");
      const auto* found =
          std::find_if(std::begin(kAnswers), std::end(kAnswers), [&](const NamedAnswer& n) { return a == n.name; });
      if (found == std::end(kAnswers)) {
        throw Failure{"unknown answer " + quoted(a) + " (ok, cancel, yes, no, retry, ignore, abort)"};
      }
      item.answer = found->id;
    }
  } else if (head == "popup") {
    item.kind = ItemKind::PopupMenu;
    // "popup cancel" leaves texts empty and the position unset, and "#n" chooses by position.
    // Otherwise one or more texts name the entry, each further text naming a submenu entry.
    if (w.peekWord("cancel")) {
      w.word("cancel");
    } else if (w.more() && w.peek().kind == Token::Index) {
      item.position = w.index();
    } else {
      item.texts.push_back(w.text("the entry's text (or #position, or cancel)"));
      while (w.more() && w.peek().kind == Token::Text) item.texts.push_back(w.text("a submenu entry"));
    }
  } else if (head == "pick") {
    item.kind = ItemKind::Pick;
    if (w.peekWord("cancel")) {
      w.word("cancel");
    } else {
      item.texts.push_back(w.text("the picked point, object, macro or plane (or cancel)"));
    }
  } else if (head == "open" || head == "files" || head == "save") {
    item.texts.push_back(w.text("the file's path"));
    if (head != "save") {
      while (w.more() && w.peek().kind == Token::Text) item.texts.push_back(w.text("a file's path"));
    }
    // An open line with two or more paths becomes OpenFiles, so open "a" "b" reads like files "a"
    // "b"; save takes exactly one path.
    item.kind = head == "save"                             ? ItemKind::SaveFile
                : head == "files" || item.texts.size() > 1 ? ItemKind::OpenFiles
                                                           : ItemKind::OpenFile;
  } else if (head == "cancel") {
    item.kind = ItemKind::OpenFile;
    if (w.more()) {
      const std::string which = w.word("open, files or save");
      if (which == "files") {
        item.kind = ItemKind::OpenFiles;
      } else if (which == "save") {
        item.kind = ItemKind::SaveFile;
      } else if (which != "open") {
        throw Failure{"cancel takes open, files or save, not " + quoted(which)};
      }
    }
  }
  w.end();
  return item;
}

}  // namespace

// line is not compared, so the same script read from text laid out with other blank or comment
// lines still compares equal.
bool ScriptStep::sameAs(const ScriptStep& o) const {
  return kind == o.kind && id == o.id && text == o.text && index == o.index && vk == o.vk && modifiers == o.modifiers &&
         right == o.right && from == o.from && to == o.to && col == o.col && row == o.row &&
         cellAction == o.cellAction && width == o.width && height == o.height && ms == o.ms;
}

// Items match only when their steps match one by one in order; line is not compared here either.
bool ScriptItem::sameAs(const ScriptItem& o) const {
  if (kind != o.kind || templateId != o.templateId || answer != o.answer || texts != o.texts ||
      position != o.position || steps.size() != o.steps.size()) {
    return false;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i].sameAs(o.steps[i])) return false;
  }
  return true;
}

// Matching ignores case and accepts a VK_ prefix: "vk_return", "Return" and "RETURN" all give
// VK_RETURN. "a" gives 'A', "f5" gives VK_F1 + 4, and any other name gives 0.
unsigned keyCode(std::string_view name) {
  std::string n = win::toUtf8(win::toUpper(win::fromUtf8(name)));
  if (n.rfind("VK_", 0) == 0) n = n.substr(3);
  for (const NamedKey& k : kKeys) {
    if (n == k.name) return k.vk;
  }
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) {
    return static_cast<unsigned char>(n[0]);
  }
  // Example: "F12" parses 12 and returns VK_F1 + 11, while "F0", "F13" and "F+1" fail the range or
  // sign check.
  if (n.size() >= 2 && n[0] == 'F') {
    int f = 0;
    if (parseInt<int>(std::string_view(n).substr(1), 1, 12, f)) return VK_F1 + static_cast<unsigned>(f - 1);
  }
  return 0;
}

// Gives back uppercase names for the codes keyCode produces; a code without a name gives an empty
// string.
std::string keyName(unsigned vk) {
  for (const NamedKey& k : kKeys) {
    if (vk == k.vk) return k.name;
  }
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  return {};
}

// items changes only on success, because the lines are gathered in a local vector that is moved
// out at the end.
bool readScript(std::string_view text, std::vector<ScriptItem>& items, ScriptError& error) {
  std::vector<ScriptItem> read;
  int lineNo = 0;
  size_t start = 0;
  // The condition start <= size lets a last line without a line break be read; the check at the
  // bottom of the loop stops after that line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // For CRLF files the '\r' is dropped so that it does not become part of the last token.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte order mark
    std::vector<Token> tokens;
    Failure fail;
    if (!tokenize(line, tokens, fail)) {
      error = ScriptError{lineNo, fail.message};
      return false;
    }
    // A line that is empty or holds only a comment adds nothing; if it is the last line, start is
    // already past the end, so the loop condition ends the read.
    if (tokens.empty()) continue;
    // Any leading blank, however deep, marks an indented line; tokens is not empty here, so
    // line[0] exists.
    const bool indented = isBlank(line[0]);
    try {
      if (tokens[0].kind != Token::Word) throw Failure{"a line starts with a word, not a text or an index"};
      const std::string& head = tokens[0].word;
      if (indented) {
        if (isExpectationWord(head)) {
          throw Failure{quoted(head) + " is not a step of a dialog: write it unindented"};
        }
        if (!isStepWord(head)) throw Failure{"unknown step " + quoted(head)};
        // A step attaches only to the most recent item, which must be a dialog; a step after a
        // messagebox line is refused.
        if (read.empty() || read.back().kind != ItemKind::Dialog) {
          throw Failure{"step " + quoted(head) + " outside a dialog: indented steps follow a \"dialog\" line"};
        }
        ScriptStep step = readStep(tokens);
        step.line = lineNo;
        read.back().steps.push_back(std::move(step));
      } else {
        if (isStepWord(head)) {
          throw Failure{"step " + quoted(head) + " outside a dialog: indent it under its \"dialog\" line"};
        }
        if (!isExpectationWord(head)) throw Failure{"unknown word " + quoted(head)};
        ScriptItem item = readExpectation(tokens);
        item.line = lineNo;
        read.push_back(std::move(item));
      }
    } catch (const Failure& f) {
      error = ScriptError{lineNo, f.message};
      return false;
    }
    if (end == text.size()) break;
  }
  items = std::move(read);
  return true;
}

// ---- Writing -------------------------------------------------------------------------------

namespace {

// Applies the tokenizer's four escapes in reverse to the UTF-8 bytes, so reading the output gives
// back the same text.
std::string quote(const std::wstring& text) {
  std::string out = "\"";
  for (char c : win::toUtf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string point(const ScriptPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string mods(unsigned modifiers) {
  std::string out;
  if ((modifiers & kScriptShift) != 0) out += " shift";
  if ((modifiers & kScriptCtrl) != 0) out += " ctrl";
  return out;
}

// Writes each step in the form readStep reads, with modifiers after the arguments and "right"
// last.
std::string stepText(const ScriptStep& s) {
  const std::string id = std::to_string(s.id);
  switch (s.kind) {
    case StepKind::Click: return "click " + id;
    case StepKind::DoubleClick:
      // An index (s.index >= 0) takes precedence over text, and with neither, nothing follows the
      // id.
      return "doubleclick " + id + (s.index >= 0 ? " #" + std::to_string(s.index) : s.text.empty() ? "" : " " + quote(s.text));
    case StepKind::RightClick: return "rightclick " + id;
    case StepKind::Type: return "type " + id + " " + quote(s.text);
    case StepKind::Choose: return "choose " + id + " " + (s.index >= 0 ? "#" + std::to_string(s.index) : quote(s.text));
    case StepKind::Tick: return "tick " + id;
    case StepKind::Untick: return "untick " + id;
    case StepKind::Key: return "key " + keyName(s.vk) + mods(s.modifiers);
    case StepKind::Drag: return "drag " + id + " " + point(s.from) + " " + point(s.to) + mods(s.modifiers);
    case StepKind::MouseDown:
      return "mousedown " + id + " " + point(s.from) + mods(s.modifiers) + (s.right ? " right" : "");
    case StepKind::MouseMove: return "mousemove " + id + " " + point(s.from) + mods(s.modifiers);
    case StepKind::MouseUp:
      return "mouseup " + id + " " + point(s.from) + mods(s.modifiers) + (s.right ? " right" : "");
    case StepKind::MouseDownAt: return "mousedownat " + point(s.from) + mods(s.modifiers) + (s.right ? " right" : "");
    case StepKind::MouseMoveAt: return "mousemoveat " + point(s.from) + mods(s.modifiers);
    case StepKind::MouseUpAt: return "mouseupat " + point(s.from) + mods(s.modifiers) + (s.right ? " right" : "");
    case StepKind::Cell: {
      std::string out = "cell " + id + " " + std::to_string(s.col) + " " + std::to_string(s.row) + " ";
      switch (s.cellAction) {
        case CellAction::Click: return out + "click";
        case CellAction::DoubleClick: return out + "doubleclick";
        case CellAction::RightClick: return out + "rightclick";
        case CellAction::Tick: return out + "tick";
        case CellAction::Untick: return out + "untick";
        case CellAction::Type: return out + "type " + quote(s.text);
        case CellAction::Choose: return out + "choose " + quote(s.text);
      }
      // Reached only for a cellAction outside the listed values.
      return out;
    }
    case StepKind::Page: return "page " + id;
    case StepKind::Resize: return "resize " + std::to_string(s.width) + " " + std::to_string(s.height);
    case StepKind::Wait: return "wait " + std::to_string(s.ms);
    case StepKind::Close: return "close";
    case StepKind::Dump: return "dump";
    case StepKind::Snapshot: return "snapshot " + quote(s.text);
  }
  return {};
}

std::string answerName(int answer) {
  for (const NamedAnswer& a : kAnswers) {
    if (a.id == answer) return a.name;
  }
  // An unknown id is written as ok, which is also how a bare messagebox line reads.
  return "ok";
}

std::string quoteAll(const std::vector<std::wstring>& texts) {
  std::string out;
  for (const auto& t : texts) out += " " + quote(t);
  return out;
}

}  // namespace

// Steps are indented two spaces under their dialog line, the indentation readScript requires of
// steps.
std::string writeScript(const std::vector<ScriptItem>& items) {
  std::string out;
  for (const ScriptItem& item : items) {
    switch (item.kind) {
      case ItemKind::Dialog:
        out += "dialog " + std::to_string(item.templateId) + "\n";
        for (const ScriptStep& s : item.steps) out += "  " + stepText(s) + "\n";
        break;
      case ItemKind::MessageBox: out += "messagebox " + answerName(item.answer) + "\n"; break;
      case ItemKind::PopupMenu:
        // position >= 0 is written first and an empty texts list as cancel, matching the three
        // forms readExpectation accepts.
        if (item.position >= 0) {
          out += "popup #" + std::to_string(item.position) + "\n";
        } else if (item.texts.empty()) {
          out += "popup cancel\n";
        } else {
          out += "popup" + quoteAll(item.texts) + "\n";
        }
        break;
      case ItemKind::Pick: out += item.texts.empty() ? "pick cancel\n" : "pick" + quoteAll(item.texts) + "\n"; break;
      case ItemKind::OpenFile:
        out += item.texts.empty() ? "cancel open\n" : "open" + quoteAll(item.texts) + "\n";
        break;
      case ItemKind::OpenFiles:
        out += item.texts.empty() ? "cancel files\n" : "files" + quoteAll(item.texts) + "\n";
        break;
      case ItemKind::SaveFile:
        out += item.texts.empty() ? "cancel save\n" : "save" + quoteAll(item.texts) + "\n";
        break;
    }
  }
  return out;
}

}  // namespace host
