// Generated connection standards for the engine benchmarks and the peer comparison.
//
// A standard of n equations has the shape of a connection standard: ten Inputs in0..in9; a chain
// of variables x0..x(n-1), each computed from the one before and an input, where every tenth
// equation calls a custom function (ROUNDTO, ISPOSITIVE, ISNULL, GETARRAYITEM in turn); every
// hundredth variable and the last are Outputs, the others Locals; and one child call in the
// middle: CallChild("BenchChild.gvs", x(m), c0) hands x(m) to a child sheet of two equations
// whose Output comes back into the Output c0, which the next equation reads.
//
// The same description is written as sheets (for the engine) and as JSON (for the peer engine),
// so that both compute the same outputs.
#pragma once

#include <string>
#include <vector>

namespace benchwork {

struct Equation {
  std::string name;
  std::string kind;  // "Local" or "Output"
  std::string formula;
};

struct Workload {
  int n = 0;
  int callAfter = 0;  // the child call follows equation callAfter
  std::vector<std::pair<std::string, double>> inputs;
  std::vector<Equation> equations;
  std::vector<Equation> childEquations;  // the child's t and w
  std::vector<std::string> outputs;      // the parent's Outputs in declaration order
};

inline Workload makeWorkload(int n) {
  Workload w;
  w.n = n;
  w.callAfter = n / 2;
  for (int k = 0; k < 10; ++k) w.inputs.emplace_back("in" + std::to_string(k), 1.5 + k);
  for (int i = 0; i < n; ++i) {
    const std::string prev = i == 0 ? "in0" : i == w.callAfter + 1 ? "c0" : "x" + std::to_string(i - 1);
    const std::string in = "in" + std::to_string(i % 10);
    std::string f;
    if (i % 10 == 0) {
      switch ((i / 10) % 4) {
        case 0: f = "ROUNDTO(" + prev + " * 1.5 + " + in + ", 0.5)"; break;
        case 1: f = prev + " + ISPOSITIVE(" + prev + " - " + in + ")"; break;
        case 2: f = prev + " * 0.5 + ISNULL(" + prev + " - " + prev + ") + " + in; break;
        default: f = prev + " * 0.5 + GETARRAYITEM(\"1;2;3;4\", 3)"; break;
      }
    } else {
      f = prev + " * 0.5 + " + in + " + 1";
    }
    const bool output = i % 100 == 99 || i == n - 1;
    w.equations.push_back({"x" + std::to_string(i), output ? "Output" : "Local", f});
  }
  w.childEquations = {{"t", "Local", "v * 2 + 1"}, {"w", "Output", "ROUNDTO(t / 3, 0.01)"}};
  for (const Equation& e : w.equations) {
    if (e.kind == "Output") w.outputs.push_back(e.name);
  }
  w.outputs.push_back("c0");
  return w;
}

// The sheet text of a cell: quotes and backslashes escaped.
inline std::string sheetText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The parent sheet in the grid's text format: column A, one declaration or equation a row.
inline std::string parentSheet(const Workload& w) {
  std::vector<std::string> rows;
  rows.push_back("Input");
  for (const auto& [name, value] : w.inputs) rows.push_back("Double " + name);
  rows.push_back("Output");
  rows.push_back("Variable");
  for (const std::string& name : w.outputs) rows.push_back("Double " + name);
  rows.push_back("Local");
  rows.push_back("Variable");
  for (const Equation& e : w.equations) {
    if (e.kind == "Local") rows.push_back("Double " + e.name);
  }
  rows.push_back("Calc");
  for (int i = 0; i < w.n; ++i) {
    const Equation& e = w.equations[static_cast<size_t>(i)];
    rows.push_back(e.name + " = " + e.formula);
    if (i == w.callAfter) rows.push_back("CallChild(\"BenchChild.gvs\", " + e.name + ", c0)");
  }
  std::string text = "wksheet 1\nsize 1 " + std::to_string(rows.size()) + "\n";
  for (size_t r = 0; r < rows.size(); ++r) text += "cell A" + std::to_string(r + 1) + " " + sheetText(rows[r]) + "\n";
  return text + "end\n";
}

inline std::string childSheet(const Workload& w) {
  std::string text = "wksheet 1\nsize 1 11\n"
         "cell A1 Input\ncell A2 \"Double v\"\n"
         "cell A3 Output\ncell A4 Variable\ncell A5 \"Double w\"\n"
         "cell A6 Local\ncell A7 Variable\ncell A8 \"Double t\"\n"
         "cell A9 Calc\n";
  int row = 10;
  for (const Equation& e : w.childEquations) {
    text += "cell A" + std::to_string(row++) + " " + sheetText(e.name + " = " + e.formula) + "\n";
  }
  return text + "end\n";
}

inline std::string json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The description the peer reads.
inline std::string workloadJson(const Workload& w) {
  std::string out = "{\n  \"n\": " + std::to_string(w.n) + ",\n  \"callAfter\": " + std::to_string(w.callAfter) +
                    ",\n  \"inputs\": [";
  for (size_t i = 0; i < w.inputs.size(); ++i) {
    out += (i ? ", " : "") + std::string("[") + json(w.inputs[i].first) + ", " + std::to_string(w.inputs[i].second) + "]";
  }
  out += "],\n  \"equations\": [\n";
  for (size_t i = 0; i < w.equations.size(); ++i) {
    const Equation& e = w.equations[i];
    out += "    [" + json(e.name) + ", " + json(e.kind) + ", " + json(e.formula) + "]" +
           (i + 1 < w.equations.size() ? ",\n" : "\n");
  }
  out += "  ],\n  \"child\": {\"input\": \"v\", \"output\": \"w\", \"arg\": " +
         json(w.equations[static_cast<size_t>(w.callAfter)].name) + ", \"result\": \"c0\", \"equations\": [";
  for (size_t i = 0; i < w.childEquations.size(); ++i) {
    out += (i ? ", " : "") + std::string("[") + json(w.childEquations[i].name) + ", " + json(w.childEquations[i].formula) + "]";
  }
  out += "]},\n  \"outputs\": [";
  for (size_t i = 0; i < w.outputs.size(); ++i) out += (i ? ", " : "") + json(w.outputs[i]);
  return out + "]\n}\n";
}

}  // namespace benchwork
