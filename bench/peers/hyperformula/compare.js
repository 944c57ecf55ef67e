// Runs the generated connection standards (bench/engine/workload.h) through HyperFormula and
// prints them side by side with the engine's figures, checking that both give the same outputs.
//
//   node compare.js DIR...     each DIR holds workload.json and ours.json (bench_engine --compare)
//
// The workload becomes two HyperFormula sheets: "Parent" (inputs in column A, the chain x0..x(n-1)
// in column B, the child's result in C1) and "Child" (the child sheet's v, t and w); the engine's
// custom functions ROUNDTO, ISNULL, ISPOSITIVE and GETARRAYITEM are registered as HyperFormula
// functions with the engine's rules. Cold time: build the workbook and read the outputs, as a
// standards evaluation loads and calculates its sheet every time.
'use strict';

const fs = require('fs');
const path = require('path');
const { HyperFormula, FunctionPlugin, FunctionArgumentType, EmptyValue } = require('hyperformula');

// The engine's number rule: a value is taken to 15 significant digits before it is rounded.
const snap15 = (x) => (Number.isFinite(x) ? Number(x.toPrecision(15)) : x);
function roundTo(x, step) {
  step = Math.abs(step);
  if (step === 0 || !Number.isFinite(x)) return x;
  const q = snap15(x / step);
  const r = Math.sign(q) * Math.round(Math.abs(q));
  return snap15(r * step);
}

class EngineFunctions extends FunctionPlugin {
  roundto(ast, state) {
    return this.runFunction(ast.args, state, this.metadata('ROUNDTO'), (x, step) => roundTo(x, step));
  }
  isnull(ast, state) {
    return this.runFunction(ast.args, state, this.metadata('ISNULL'), (v) =>
      v === EmptyValue || v === 0 || v === '' ? 1 : 0);
  }
  ispositive(ast, state) {
    return this.runFunction(ast.args, state, this.metadata('ISPOSITIVE'), (v) => {
      if (v === EmptyValue) return 0;
      if (typeof v === 'number') return v > 0 ? 1 : 0;
      if (typeof v === 'string') return v !== '' && parseFloat(v) > 0 ? 1 : 0;
      return 0;
    });
  }
  getarrayitem(ast, state) {
    return this.runFunction(ast.args, state, this.metadata('GETARRAYITEM'), (list, n) => {
      const items = list === '' ? [] : list.split(';');
      const i = Math.trunc(n) - 1;
      return i >= 0 && i < items.length ? items[i] : '';
    });
  }
}
EngineFunctions.implementedFunctions = {
  ROUNDTO: { method: 'roundto', parameters: [{ argumentType: FunctionArgumentType.NUMBER }, { argumentType: FunctionArgumentType.NUMBER }] },
  ISNULL: { method: 'isnull', parameters: [{ argumentType: FunctionArgumentType.SCALAR }] },
  ISPOSITIVE: { method: 'ispositive', parameters: [{ argumentType: FunctionArgumentType.SCALAR }] },
  GETARRAYITEM: { method: 'getarrayitem', parameters: [{ argumentType: FunctionArgumentType.STRING }, { argumentType: FunctionArgumentType.NUMBER }] },
};
const names = { ROUNDTO: 'ROUNDTO', ISNULL: 'ISNULL', ISPOSITIVE: 'ISPOSITIVE', GETARRAYITEM: 'GETARRAYITEM' };
HyperFormula.registerFunctionPlugin(EngineFunctions, { enGB: names, enUS: names });

// Variable names become cell references, as the engine replaces them.
function translate(formula, refs) {
  return '=' + formula.replace(/\b[A-Za-z_][A-Za-z0-9_]*\b/g, (name) => (name in refs ? refs[name] : name));
}

function sheetsOf(w) {
  const refs = {};
  w.inputs.forEach(([name], k) => { refs[name] = `A${k + 1}`; });
  w.equations.forEach(([name], i) => { refs[name] = `B${i + 1}`; });
  refs[w.child.result] = 'C1';
  const parent = [];
  const rows = Math.max(w.inputs.length, w.equations.length);
  for (let r = 0; r < rows; ++r) parent.push([null, null, null]);
  w.inputs.forEach(([, value], k) => { parent[k][0] = value; });
  w.equations.forEach(([, , formula], i) => { parent[i][1] = translate(formula, refs); });
  parent[0][2] = `=Child!B1`;
  const childRefs = { v: 'A1', t: 'A2', w: 'B1' };
  const [t, out] = w.child.equations;
  const child = [
    [`=Parent!${refs[w.child.arg]}`, translate(out[1], childRefs)],
    [translate(t[1], childRefs), null],
  ];
  return { sheets: { Parent: parent, Child: child }, refs };
}

function runHyperFormula(w) {
  const { sheets, refs } = sheetsOf(w);
  const evaluate = () => {
    const hf = HyperFormula.buildFromSheets(sheets, { licenseKey: 'gpl-v3' });
    const parent = hf.getSheetId('Parent');
    const outputs = {};
    for (const name of w.outputs) {
      const ref = refs[name];
      const col = ref.charCodeAt(0) - 65;
      const row = parseInt(ref.slice(1), 10) - 1;
      outputs[name] = hf.getCellValue({ sheet: parent, col, row });
    }
    hf.destroy();
    return outputs;
  };
  let outputs = evaluate();  // warm-up: the same first run the engine gets
  let runs = 0;
  const begin = process.hrtime.bigint();
  let elapsed = 0;
  while (runs < 3 || elapsed < 1000) {
    outputs = evaluate();
    ++runs;
    elapsed = Number(process.hrtime.bigint() - begin) / 1e6;
  }
  return { ms: elapsed / runs, runs, outputs };
}

function same(ours, theirs) {
  const a = parseFloat(ours);
  return typeof theirs === 'number' && Math.abs(a - theirs) <= 1e-6 * Math.max(1, Math.abs(theirs));
}

const pad = (s, n) => String(s).padStart(n);
console.log('Generated connection standards, whole evaluation (cold), mean of repeated runs');
console.log(`${pad('equations', 9)} ${pad('engine ms', 11)} ${pad('HyperFormula ms', 16)} ${pad('ratio', 8)} ` +
            `${pad('engine us/eq', 13)} ${pad('HF us/eq', 10)}  outputs`);
let failed = false;
for (const dir of process.argv.slice(2)) {
  const w = JSON.parse(fs.readFileSync(path.join(dir, 'workload.json'), 'utf8'));
  const ours = JSON.parse(fs.readFileSync(path.join(dir, 'ours.json'), 'utf8'));
  const theirs = runHyperFormula(w);
  const differ = w.outputs.filter((name) => !same(ours.outputs[name], theirs.outputs[name]));
  if (differ.length > 0) {
    failed = true;
    for (const name of differ.slice(0, 5)) {
      console.error(`  ${name}: engine ${ours.outputs[name]}, HyperFormula ${JSON.stringify(theirs.outputs[name])}`);
    }
  }
  console.log(`${pad(w.n, 9)} ${pad(ours.ms.toFixed(3), 11)} ${pad(theirs.ms.toFixed(3), 16)} ` +
              `${pad((theirs.ms / ours.ms).toFixed(1) + 'x', 8)} ${pad((ours.ms * 1000 / w.n).toFixed(2), 13)} ` +
              `${pad((theirs.ms * 1000 / w.n).toFixed(2), 10)}  ` +
              (differ.length === 0 ? `${w.outputs.length} equal` : `${differ.length} of ${w.outputs.length} DIFFER`));
}
process.exit(failed ? 1 : 0);
