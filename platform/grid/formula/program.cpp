/*
 * Lays out and manages a Program's block. Layout turns the five array counts into aligned byte
 * offsets, and place() points each ProgramArray at its offset from base(). A block is either
 * storage_, owned by the program, or inline_, the tail of the allocation made by makeShared
 * through TailAllocator. Copies and moves always end with a block in storage_, because an inline
 * block belongs to another object's allocation.
 */
#include "platform/grid/formula/program.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace grid::formula {

namespace {

// Copies and moves duplicate the block with memcpy, which needs these types to be trivially
// copyable.
static_assert(std::is_trivially_copyable_v<Instr> && std::is_trivially_copyable_v<RefSlot> &&
              std::is_trivially_copyable_v<Token>, "a program's block is copied as bytes");

// The arrays in the block: numbers first (doubles), then code, references, tokens and the token
// texts, each at a multiple of its alignment.
struct Layout {
  std::size_t numbers = 0, code = 0, refs = 0, tokens = 0, text = 0, bytes = 0;
  Layout(std::size_t nNumbers, std::size_t nCode, std::size_t nRefs, std::size_t nTokens, std::size_t nText) {
    // Rounds up to a multiple: align(40, 8) is 40 and align(41, 8) is 48.
    const auto align = [](std::size_t at, std::size_t a) { return (at + a - 1) / a * a; };
    numbers = 0;
    // Numbers sit at offset 0, which keeps the doubles aligned, since the block is
    // max_align_t-aligned. With 2 numbers and an 8-byte Instr, code starts at 16.
    code = align(numbers + nNumbers * sizeof(double), alignof(Instr));
    refs = align(code + nCode * sizeof(Instr), alignof(RefSlot));
    tokens = align(refs + nRefs * sizeof(RefSlot), alignof(Token));
    text = align(tokens + nTokens * sizeof(Token), alignof(wchar_t));
    bytes = text + nText * sizeof(wchar_t);
  }
};

std::unique_ptr<std::max_align_t[]> block(std::size_t bytes) {
  // A zero-byte block gives null. place() then leaves every array null, since all sizes are zero.
  if (bytes == 0) return nullptr;
  // The byte count is rounded up to whole max_align_t units; where a unit is 16 bytes, 40 bytes
  // take 3 units.
  return std::unique_ptr<std::max_align_t[]>(new std::max_align_t[(bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
}

// Allocates the object it is asked for with `tail` bytes after it (at the allocation's alignment)
// and tells where they are: a program and its block in one allocation.
template <typename T>
struct TailAllocator {
  using value_type = T;
  std::size_t tail;
  void** where;
  TailAllocator(std::size_t t, void** w) : tail(t), where(w) {}
  template <typename U>
  TailAllocator(const TailAllocator<U>& o) : tail(o.tail), where(o.where) {}
  T* allocate(std::size_t n) {
    constexpr std::size_t a = alignof(std::max_align_t);
    // The object part is rounded up to max_align_t alignment, so the tail starts suitably aligned
    // for doubles.
    const std::size_t head = (n * sizeof(T) + a - 1) / a * a;
    auto* p = static_cast<unsigned char*>(::operator new(head + tail));
    *where = tail > 0 ? p + head : nullptr;
    return reinterpret_cast<T*>(p);
  }
  // The tail is freed together with the object, since both are one allocation.
  void deallocate(T* p, std::size_t) { ::operator delete(p); }
  template <typename U>
  bool operator==(const TailAllocator<U>& o) const {
    return tail == o.tail && where == o.where;
  }
};

}  // namespace

void Program::place() {
  const Layout l(numbers.size_, code.size_, refs.size_, tokens.size_, tokenText.size_);
  auto* base = static_cast<unsigned char*>(this->base());
  // An array of size 0 gets a null pointer rather than an offset into the block.
  numbers.data_ = numbers.size_ > 0 ? reinterpret_cast<double*>(base + l.numbers) : nullptr;
  code.data_ = code.size_ > 0 ? reinterpret_cast<Instr*>(base + l.code) : nullptr;
  refs.data_ = refs.size_ > 0 ? reinterpret_cast<RefSlot*>(base + l.refs) : nullptr;
  tokens.data_ = tokens.size_ > 0 ? reinterpret_cast<Token*>(base + l.tokens) : nullptr;
  tokenText.data_ = tokenText.size_ > 0 ? reinterpret_cast<wchar_t*>(base + l.text) : nullptr;
}

void Program::setArrays(const std::vector<Instr>& c, const std::vector<RefSlot>& r, const std::vector<double>& n,
                        const std::vector<Token>& t, std::wstring_view text) {
  numbers.size_ = static_cast<std::uint32_t>(n.size());
  code.size_ = static_cast<std::uint32_t>(c.size());
  refs.size_ = static_cast<std::uint32_t>(r.size());
  tokens.size_ = static_cast<std::uint32_t>(t.size());
  tokenText.size_ = static_cast<std::uint32_t>(text.size());
  // The sizes must be set before place(), which reads them. The old storage_ is released here.
  storage_ = block(Layout(n.size(), c.size(), r.size(), t.size(), text.size()).bytes);
  // Cleared so that base() uses the new storage_ even if this program was made by makeShared.
  inline_ = nullptr;
  place();
  copyArrays(c, r, n, t, text);
}

void Program::copyArrays(const std::vector<Instr>& c, const std::vector<RefSlot>& r, const std::vector<double>& n,
                         const std::vector<Token>& t, std::wstring_view text) {
  std::copy(n.begin(), n.end(), numbers.data_);
  std::copy(c.begin(), c.end(), code.data_);
  std::copy(r.begin(), r.end(), refs.data_);
  std::copy(t.begin(), t.end(), tokens.data_);
  std::copy(text.begin(), text.end(), tokenText.data_);
}

void Program::takeInlineBlock(Program& o) {
  // The block lives in o's allocation, which may go before this program: a copy of it.
  const std::size_t bytes = Layout(numbers.size_, code.size_, refs.size_, tokens.size_, tokenText.size_).bytes;
  storage_ = block(bytes);
  if (bytes > 0) std::memcpy(storage_.get(), o.inline_, bytes);
  // o no longer refers to its tail, and the caller empties o's arrays.
  o.inline_ = nullptr;
  place();
}

ProgramPtr Program::makeShared(Program&& fields, const std::vector<Instr>& c, const std::vector<RefSlot>& r,
                               const std::vector<double>& n, const std::vector<Token>& t, std::wstring_view text) {
  const std::size_t bytes = Layout(n.size(), c.size(), r.size(), t.size(), text.size()).bytes;
  void* tail = nullptr;
  // allocate() fills `tail` during this call, before the Program is constructed.
  auto shared = std::allocate_shared<Program>(TailAllocator<Program>(bytes, &tail));
  Program& p = *shared;
  p.callsCustom = fields.callsCustom;
  p.arithmetic = fields.arithmetic;
  p.strings = std::move(fields.strings);
  p.jumpTables = std::move(fields.jumpTables);
  p.numbers.size_ = static_cast<std::uint32_t>(n.size());
  p.code.size_ = static_cast<std::uint32_t>(c.size());
  p.refs.size_ = static_cast<std::uint32_t>(r.size());
  p.tokens.size_ = static_cast<std::uint32_t>(t.size());
  p.tokenText.size_ = static_cast<std::uint32_t>(text.size());
  // No storage_ is set, so base() returns this tail.
  p.inline_ = tail;
  p.place();
  p.copyArrays(c, r, n, t, text);
  return shared;
}

// The copied ProgramArrays still point into o's block until place() repoints them.
Program::Program(const Program& o)
    : code(o.code),
      refs(o.refs),
      numbers(o.numbers),
      callsCustom(o.callsCustom),
      arithmetic(o.arithmetic),
      strings(o.strings),
      jumpTables(o.jumpTables),
      tokens(o.tokens),
      tokenText(o.tokenText) {
  const std::size_t bytes = Layout(numbers.size_, code.size_, refs.size_, tokens.size_, tokenText.size_).bytes;
  storage_ = block(bytes);
  // o.base() may be an inline block, so a copy of a shared program gets its own storage_.
  if (bytes > 0) std::memcpy(storage_.get(), o.base(), bytes);
  place();
}

Program& Program::operator=(const Program& o) {
  // Copy-and-move: the temporary gets its own block, and the move assignment takes it.
  if (this != &o) *this = Program(o);
  return *this;
}

Program::Program(Program&& o) noexcept
    : code(o.code),
      refs(o.refs),
      numbers(o.numbers),
      callsCustom(o.callsCustom),
      arithmetic(o.arithmetic),
      strings(std::move(o.strings)),
      jumpTables(std::move(o.jumpTables)),
      tokens(o.tokens),
      tokenText(o.tokenText),
      storage_(std::move(o.storage_)) {
  // A block moved in storage_ keeps its address, so the copied array pointers stay valid and need
  // no place(). Only an inline block is copied.
  if (o.inline_ != nullptr) takeInlineBlock(o);
  // o's arrays are emptied so that they no longer point into the block now owned here.
  o.code = {};
  o.refs = {};
  o.numbers = {};
  o.tokens = {};
  o.tokenText = {};
}

Program& Program::operator=(Program&& o) noexcept {
  if (this != &o) {
    code = o.code;
    refs = o.refs;
    numbers = o.numbers;
    callsCustom = o.callsCustom;
    arithmetic = o.arithmetic;
    strings = std::move(o.strings);
    jumpTables = std::move(o.jumpTables);
    tokens = o.tokens;
    tokenText = o.tokenText;
    storage_ = std::move(o.storage_);
    // Cleared so that this program's own tail block, if it had one, stops being its base after
    // storage_ is replaced.
    inline_ = nullptr;
    if (o.inline_ != nullptr) takeInlineBlock(o);
    o.code = {};
    o.refs = {};
    o.numbers = {};
    o.tokens = {};
    o.tokenText = {};
  }
  return *this;
}

}  // namespace grid::formula
