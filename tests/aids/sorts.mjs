// Recordings of bubble sorts written out here, for the model's tests: the
// program's lines and the steps at which gdb stops in it, as the recorder
// writes them for a g++ build: a for loop's header is a stop before its first
// test and before each step (its counter still at the value before it), a
// while's header before each test, a do-while's do before each test but the
// first; a variable declared in a block is in scope from the block's start,
// with no value until its declaration has run. Nothing here is the model's.

// The shape of the sort, every part with a default as main.cpp has it:
//   numbers   the array's numbers
//   array, counter, flag   the names (flag null for a sort with no flag)
//   operator  the comparison's, the lower cell first; swapped: the same
//             condition written the other way, the higher cell first
//   outer     "while", "do-while", "for" (with the counter "i") or "none"
//             (one pass, nothing repeating it)
//   inner     "for", or "while" (its counter declared before it, stepped at
//             the end of its body)
//   bound     the inner loop's last counter value (written "<= bound")
//   reset     whether the flag is set to false at each pass's start
//   exchange  "swap" (std::swap), "hand" (through a variable) or "lost"
//             (two assignments that lose a number)
//   limit     the recorder's most steps
export function sort({
  numbers = [99, -23, 34, 2, 121, 98],
  array = "tablica",
  counter = "licznik",
  flag = "czyKolejnyPrzebieg",
  operator = ">",
  swapped = false,
  outer = flag === null ? "for" : "while",
  inner = "for",
  bound = numbers.length - 2,
  reset = true,
  exchange = "swap",
  limit = 1000,
} = {}) {
  const at = {};
  const lines = [];
  const add = (label, text) => {
    lines.push(text);
    if (label) {
      at[label] = lines.length;
    }
  };
  const cell = (offset) => `${array}[${counter}${offset ? ` + ${offset}` : ""}]`;
  const condition = swapped ? `${cell(1)} ${mirror(operator)} ${cell(0)}` : `${cell(0)} ${operator} ${cell(1)}`;
  add(null, "int main()");
  add(null, "{");
  if (flag !== null) {
    add("flag", `    bool ${flag} = true;`);
  }
  add("array", `    int ${array}[${numbers.length}] = {${numbers.join(", ")}};`);
  const opening = {
    while: `    while (${flag}) {`,
    "do-while": "    do {",
    for: `    for (int i = 0; i < ${numbers.length - 1}; i++) {`,
  }[outer];
  if (opening) {
    add("outer", opening);
  }
  if (flag !== null && reset) {
    add("reset", `        ${flag} = false;`);
  }
  if (inner === "for") {
    add("inner", `        for (int ${counter} = 0; ${counter} <= ${bound}; ${counter}++) {`);
  } else {
    add("start", `        int ${counter} = 0;`);
    add("inner", `        while (${counter} <= ${bound}) {`);
  }
  add("if", `            if (${condition}) {`);
  if (exchange === "swap") {
    add("swap", `                std::swap(${cell(0)}, ${cell(1)});`);
  } else if (exchange === "hand") {
    add("keep", `                int pomocnicza = ${cell(0)};`);
    add("first", `                ${cell(0)} = ${cell(1)};`);
    add("second", `                ${cell(1)} = pomocnicza;`);
  } else {
    add("first", `                ${cell(0)} = ${cell(1)};`);
    add("second", `                ${cell(1)} = ${cell(0)};`);
  }
  if (flag !== null) {
    add("set", `                ${flag} = true;`);
  }
  add(null, "            }");
  if (inner === "while") {
    add("step", `            ${counter}++;`);
  }
  add("innerEnd", "        }");
  if (opening) {
    add("close", outer === "do-while" ? `    } while (${flag});` : "    }");
  }
  add("return", "    return 0;");
  add("end", "}");

  const steps = [];
  let stopped = null;
  const cells = [...numbers];
  const vars = { flagValue: null, cellsShown: null, i: undefined, j: undefined, keep: undefined };
  const stop = (label) => {
    if (stopped !== null) {
      return;
    }
    const variables = {};
    if (flag !== null) {
      variables[flag] = vars.flagValue;
    }
    variables[array] = vars.cellsShown === null ? null : [...vars.cellsShown];
    if (vars.i !== undefined) {
      variables.i = vars.i;
    }
    if (vars.j !== undefined) {
      variables[counter] = vars.j;
    }
    if (vars.keep !== undefined) {
      variables.pomocnicza = vars.keep;
    }
    steps.push({ line: at[label], variables, written: 0 });
    if (steps.length === limit && label !== "end") {
      stopped = { why: "limit", steps: limit };
    }
  };
  const show = () => {
    vars.cellsShown = [...cells];
  };
  const holds = (a, b) => ({ "<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b })[operator];

  if (flag !== null) {
    stop("flag");
    vars.flagValue = true;
  }
  stop("array");
  show();
  // One pass: the inner loop's round.
  const pass = () => {
    if (flag !== null && reset) {
      stop("reset");
      vars.flagValue = false;
    }
    vars.j = null;
    stop(inner === "for" ? "inner" : "start");
    for (vars.j = 0; vars.j <= bound && stopped === null; vars.j++) {
      if (inner === "while") {
        stop("inner");
      }
      const j = vars.j;
      if (j + 1 >= cells.length) {
        stop("if");
        stopped ??= { why: "outside", line: at.if, name: array, index: j + 1, size: cells.length };
        return;
      }
      stop("if");
      if (holds(cells[j], cells[j + 1])) {
        if (exchange === "swap") {
          stop("swap");
          [cells[j], cells[j + 1]] = [cells[j + 1], cells[j]];
          show();
        } else {
          if (exchange === "hand") {
            vars.keep = null;
            stop("keep");
            vars.keep = cells[j];
          }
          stop("first");
          const kept = exchange === "hand" ? vars.keep : null;
          cells[j] = cells[j + 1];
          show();
          stop("second");
          cells[j + 1] = exchange === "hand" ? kept : cells[j];
          show();
        }
        if (flag !== null) {
          stop("set");
          vars.flagValue = true;
        }
        vars.keep = undefined;
      }
      stop(inner === "for" ? "inner" : "step");
    }
    if (inner === "while") {
      stop("inner");
    }
    vars.j = undefined;
  };
  if (outer === "while") {
    for (;;) {
      stop("outer");
      if (!vars.flagValue || stopped !== null) {
        break;
      }
      pass();
    }
  } else if (outer === "do-while") {
    do {
      pass();
      if (stopped === null) {
        stop("outer");
      }
    } while (vars.flagValue && stopped === null);
  } else if (!opening) {
    pass();
  } else {
    vars.i = 0;
    for (;;) {
      stop("outer");
      if (vars.i >= numbers.length - 1 || stopped !== null) {
        break;
      }
      pass();
      vars.i += 1;
    }
    vars.i = undefined;
  }
  if (stopped === null) {
    stop("return");
    stop("end");
  }
  return {
    recording: { source: "main.cpp", lines, steps, output: "", status: stopped ? null : 0, stopped },
    at,
  };
}

// The operator that says the same with its operands the other way round.
export function mirror(operator) {
  return { "<": ">", ">": "<", "<=": ">=", ">=": "<=" }[operator];
}
