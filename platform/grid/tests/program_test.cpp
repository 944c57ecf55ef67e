// A program whose block shares its allocation (Program::makeShared) holds the arrays it was
// given, and copies and moves of it keep them after the shared program is gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/grid/formula/program.h"

namespace {

using grid::formula::Instr;
using grid::formula::Op;
using grid::formula::Program;
using grid::formula::RefSlot;
using grid::formula::Token;
using grid::formula::TokenKind;

struct Arrays {
  std::vector<Instr> code{{Op::Ref, 0, 0, 0}, {Op::Number, 0, 0, 0}, {Op::Mul, 0, 0, 0}};
  std::vector<RefSlot> refs{RefSlot{2, 7, 2, 7}};
  std::vector<double> numbers{0.5};
  std::vector<Token> tokens{{TokenKind::Ref, 0, 0, 0}, {TokenKind::Operator, 0, 0, 1}, {TokenKind::Number, 0, 1, 3}};
  std::wstring text = L"*0.5";
};

void expectArrays(const Program& p, const Arrays& a) {
  ASSERT_EQ(p.code.size(), a.code.size());
  for (std::size_t i = 0; i < a.code.size(); ++i) EXPECT_EQ(p.code[i].op, a.code[i].op);
  ASSERT_EQ(p.refs.size(), 1u);
  EXPECT_EQ(p.refs[0].col1, 2);
  EXPECT_EQ(p.refs[0].row2, 7);
  ASSERT_EQ(p.numbers.size(), 1u);
  EXPECT_EQ(p.numbers[0], 0.5);
  ASSERT_EQ(p.tokens.size(), 3u);
  EXPECT_EQ(p.textOf(p.tokens[1]), L"*");
  EXPECT_EQ(p.textOf(p.tokens[2]), L"0.5");
  ASSERT_EQ(p.strings.size(), 1u);
  EXPECT_EQ(p.strings[0], L"kept");
  EXPECT_TRUE(p.arithmetic);
}

TEST(Program, SharedBlockOutlivedByCopiesAndMoves) {
  const Arrays a;
  Program fields;
  fields.strings.push_back(L"kept");
  fields.arithmetic = true;
  grid::formula::ProgramPtr shared =
      Program::makeShared(std::move(fields), a.code, a.refs, a.numbers, a.tokens, a.text);
  ASSERT_TRUE(shared);
  expectArrays(*shared, a);

  Program copy(*shared);
  // Moving from the shared program itself: the block it lives in goes with it.
  Program moved(std::move(const_cast<Program&>(*shared)));
  Program assigned;
  assigned.setArrays({}, {}, {}, {}, L"x");  // a block of its own, replaced by the move
  {
    Program moreFields;
    moreFields.strings.push_back(L"kept");
    moreFields.arithmetic = true;
    const grid::formula::ProgramPtr other =
        Program::makeShared(std::move(moreFields), a.code, a.refs, a.numbers, a.tokens, a.text);
    assigned = std::move(const_cast<Program&>(*other));
  }  // other's allocation is freed
  shared.reset();  // its allocation, block included, is freed
  expectArrays(copy, a);
  expectArrays(moved, a);
  expectArrays(assigned, a);
}

}  // namespace
