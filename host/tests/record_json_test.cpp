// Record schemas: strict reading with JSON paths in every error, defaults for missing keys,
// writing in schema order.
#include "host/record_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One field for each kind of schema entry; the fields that are not empty by default let the tests
// see whether a missing key restores them.
struct Sample {
  std::wstring id;
  std::wstring name = L"unnamed";
  int kind = 1;
  bool flag = false;
  int count = 3;
  double size = 1.5;
  std::vector<std::vector<std::wstring>> rows;
  Hd_StringArray list;
  Hd_Array<int> numbers;
};

// The order of the calls sets both the key order of the written JSON and the list of known keys in
// an unknown-key error; choice stores the option's position, and integer bounds the value to 0
// through 10.
host::RecordSchema<Sample> schema() {
  return host::RecordSchema<Sample>()
      .required("id", &Sample::id)
      .field("name", &Sample::name)
      .choice("kind", &Sample::kind, {"Input", "Output", "Local"})
      .field("flag", &Sample::flag)
      .integer("count", &Sample::count, 0, 10)
      .field("size", &Sample::size)
      .field("rows", &Sample::rows)
      .field("list", &Sample::list)
      .field("numbers", &Sample::numbers);
}

bool read(const std::string& text, Sample& out, std::string& error) {
  host::Json j;
  // The short-circuit means a text that is not JSON never reaches the schema, so the record is
  // left as it was.
  return host::parseJson(text, j, error) && schema().read(j, out, error);
}

TEST(RecordJson, MissingKeysKeepTheirDefaults) {
  Sample s;
  s.name = L"before";
  std::string error;
  ASSERT_TRUE(read(R"({"id": "A1"})", s, error)) << error;
  EXPECT_EQ(s.id, L"A1");
  EXPECT_EQ(s.name, L"unnamed");  // a default-constructed record's, not what `s` held
  EXPECT_EQ(s.kind, 1);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.size, 1.5);
  EXPECT_TRUE(s.rows.empty());
}

TEST(RecordJson, ReadsEveryTypeAndWritesInSchemaOrder) {
  Sample s;
  std::string error;
  ASSERT_TRUE(read(R"({"numbers": [-1, 2], "list": ["x", "y"], "rows": [["a", "b"], [], ["\u00e9"]],
                      "size": 2, "count": 10, "flag": true, "kind": "Local", "name": "Row \"A\"", "id": "7"})",
                   s, error))
      << error;
  EXPECT_EQ(s.name, L"Row \"A\"");
  // Local is the third option, so it is stored as 2.
  EXPECT_EQ(s.kind, 2);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.count, 10);
  EXPECT_EQ(s.size, 2.0);
  EXPECT_EQ(s.rows, (std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {}, {L"\u00e9"}}));
  ASSERT_EQ(s.list.length(), 2);
  EXPECT_EQ(s.list[1], L"y");
  ASSERT_EQ(s.numbers.length(), 2);
  EXPECT_EQ(s.numbers[0], -1);

  // The writer indents by two spaces, writes an empty list as [], writes a double as 2.0 and ends
  // with a newline; the escaped character comes out as raw UTF-8.
  const std::string written = host::jsonText(schema().write(s));
  EXPECT_EQ(written,
            "{\n"
            "  \"id\": \"7\",\n"
            "  \"name\": \"Row \\\"A\\\"\",\n"
            "  \"kind\": \"Local\",\n"
            "  \"flag\": true,\n"
            "  \"count\": 10,\n"
            "  \"size\": 2.0,\n"
            "  \"rows\": [\n"
            "    [\n"
            "      \"a\",\n"
            "      \"b\"\n"
            "    ],\n"
            "    [],\n"
            "    [\n"
            "      \"\xC3\xA9\"\n"
            "    ]\n"
            "  ],\n"
            "  \"list\": [\n"
            "    \"x\",\n"
            "    \"y\"\n"
            "  ],\n"
            "  \"numbers\": [\n"
            "    -1,\n"
            "    2\n"
            "  ]\n"
            "}\n");
  // Reading the written text and writing it again must give the same text.
  Sample again;
  ASSERT_TRUE(read(written, again, error)) << error;
  EXPECT_EQ(host::jsonText(schema().write(again)), written);
}

// One input with the exact error it must give.
struct Bad {
  const char* json;
  const char* error;
};

TEST(RecordJson, AnErrorNamesItsPathAndChangesNothing) {
  // Paths start at $, use dots for plain keys, a quoted bracket for a key with a space and [i] for
  // list positions; parse errors give line and column instead. count 1.0 is refused because a
  // whole number must be written without a fraction, and 3000000000 lies outside the range of int.
  const Bad cases[] = {
      {R"([])", "$: expected an object, found array"},
      {R"({"id": "1", "nmae": "x"})",
       "$.nmae: unknown key (known: id, name, kind, flag, count, size, rows, list, numbers)"},
      {R"({"id": "1", "odd key": 1})",
       "$[\"odd key\"]: unknown key (known: id, name, kind, flag, count, size, rows, list, numbers)"},
      {R"({"name": "x"})", "$.id: missing"},
      {R"({"id": 5})", "$.id: expected a string, found number"},
      {R"({"id": null})", "$.id: expected a string, found null"},
      {R"({"id": "1", "rows": [["a"], ["b", 3]]})", "$.rows[1][1]: expected a string, found number"},
      {R"({"id": "1", "rows": [["a"], "b"]})", "$.rows[1]: expected a list, found string"},
      {R"({"id": "1", "rows": {}})", "$.rows: expected a list, found object"},
      {R"({"id": "1", "list": ["a", false]})", "$.list[1]: expected a string, found boolean"},
      {R"({"id": "1", "numbers": [1, 2.5]})", "$.numbers[1]: expected a whole number, found number"},
      {R"({"id": "1", "numbers": [3000000000]})",
       "$.numbers[0]: expected a whole number from -2147483648 to 2147483647, found 3000000000"},
      {R"({"id": "1", "kind": "Outpt"})", "$.kind: expected one of \"Input\", \"Output\", \"Local\", found \"Outpt\""},
      {R"({"id": "1", "kind": 1})", "$.kind: expected one of \"Input\", \"Output\", \"Local\", found number"},
      {R"({"id": "1", "count": 11})", "$.count: expected a whole number from 0 to 10, found 11"},
      {R"({"id": "1", "count": -1})", "$.count: expected a whole number from 0 to 10, found -1"},
      {R"({"id": "1", "count": 1.0})", "$.count: expected a whole number, found number"},
      {R"({"id": "1", "flag": "yes"})", "$.flag: expected true or false, found string"},
      {R"({"id": "1", "size": "big"})", "$.size: expected a number, found string"},
      {R"({"id": "1", "id": "2"})", "$.id: the key appears twice"},
      {R"({"id": "1", "rows": [[], [{"k": 1, "k": 2}]]})", "$.rows[1][0].k: the key appears twice"},
      {"{\"id\": \"1\",}",
       "line 1, column 12: not valid JSON: syntax error while parsing object key - unexpected '}'; expected string "
       "literal"},
      {"{\n  \"id\":\n}",
       "line 3, column 1: not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
       "literal"},
      {"",
       "line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
  };
  // Each case starts from a record with marked values; a failed read must leave them all in place,
  // even when the error lies deep in the input.
  for (const Bad& c : cases) {
    Sample s;
    s.id = L"kept";
    s.rows = {{L"kept"}};
    std::string error;
    EXPECT_FALSE(read(c.json, s, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(s.id, L"kept");
    EXPECT_EQ(s.rows, (std::vector<std::vector<std::wstring>>{{L"kept"}}));
  }
}

}  // namespace
