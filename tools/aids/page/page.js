"use strict";
// Everything shown is built with DOM calls and textContent: the source and
// the program's output are text, whatever characters they hold.
(() => {
  const page = JSON.parse(document.getElementById("recording").textContent);
  const runs = page.runs;
  const byId = (id) => document.getElementById(id);
  // The run shown, its steps as one object each, and how many there are.
  let run = null;
  let steps = [];
  let total = 0;

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // Without the script the page shows the source as plain text and none
  // of the controls, which cannot work then.
  for (const part of document.querySelectorAll("[data-steps]")) part.hidden = false;
  const code = byId("code");
  const escapes = new Map();

  // The lines of a run's source: the first run's, but where its own differ.
  function source(one) {
    const count = one.count;
    return Array.from({ length: count }, (_, n) => (Array.isArray(one.lines) ? one.lines[n] : one.lines[n + 1] ?? runs[0].lines[n]));
  }

  function coloured(pieces, index) {
    const line = element("div", "line");
    line.appendChild(element("span", "lineno", String(index + 1)));
    const text = element("span", "text");
    for (const piece of pieces) {
      if (typeof piece === "string") {
        text.appendChild(document.createTextNode(piece));
        continue;
      }
      const [kind, written, character] = piece;
      const span = element("span", kind, written);
      if (character !== undefined) {
        const byte = written.slice(2).toUpperCase();
        span.title = `${written}: bajt 0x${byte}, który w stronie kodowej 852 oznacza ${character}`;
        span.dataset.letter = character;
        if (!escapes.has(written)) escapes.set(written, character);
      }
      text.appendChild(span);
    }
    line.appendChild(text);
    return line;
  }

  let lines = [];
  const cells = [];
  const list = byId("cells");
  const variables = byId("variables");
  let shownValues = [];
  const written = (value) => (Array.isArray(value) ? `{${value.join(", ")}}` : String(value));
  const counted = [...byId("counts").querySelectorAll("span")];
  const slider = byId("slider");
  // The steps to jump to by meaning: each comparison, and each pass's
  // start.
  let marks = { comparison: [], pass: [] };

  // Shows run number index: its source, its cells, its variables, its
  // steps.
  function load(index) {
    run = runs[index];
    const columns = run.steps;
    steps = columns.line.map((_, k) => {
      const step = Object.fromEntries(Object.keys(columns).map((key) => [key, columns[key][k]]));
      step.variables = Object.fromEntries(run.names.map((name, i) => [name, step.variables[i]]));
      step.pair = step.pair && { left: step.pair[0], exchanged: step.pair[1] };
      return step;
    });
    total = steps.length;
    code.textContent = "";
    lines = source(run).map(coloured);
    code.append(...lines);
    list.textContent = "";
    cells.length = 0;
    const widths = steps.flatMap((step) => (step.tablica || []).map((v) => String(v).length));
    list.style.setProperty("--digits", String(Math.max(1, ...widths)));
    list.style.setProperty("--count", String(run.size));
    for (let i = 0; i < run.size; i++) {
      const cell = element("li", "cell");
      cell.appendChild(element("span", "index", `[${i}]`));
      const value = element("span", "value");
      cell.appendChild(value);
      const mark = element("span", "mark");
      cell.appendChild(mark);
      list.appendChild(cell);
      cells.push({ cell, value, mark });
    }
    // Every variable of main besides tablica, in the order first seen.
    variables.textContent = "";
    shownValues = Object.keys(steps[0].variables).map((name) => {
      const term = element("dt");
      term.appendChild(element("code", "", name));
      const value = element("dd");
      value.dataset.name = name;
      variables.append(term, value);
      return [name, value];
    });
    slider.max = String(total);
    marks = { comparison: run.comparisons, pass: run.passes };
    questions = new Map(run.questions.map((question) => [question.step, question]));
    byId("about").textContent = run.about;
    chooser.value = run.name;
  }

  const chooser = byId("run");
  let questions = new Map();
  load(0);

  const legend = byId("legend");
  for (const one of runs.slice(1)) source(one).forEach(coloured);
  if (escapes.size > 0) {
    legend.hidden = false;
    legend.appendChild(document.createTextNode("Polskie litery w napisach są zapisane jako bajty strony kodowej 852, której używa konsola w polskiej wersji systemu Windows: "));
    let first = true;
    for (const [written, character] of escapes) {
      if (!first) legend.appendChild(document.createTextNode(", "));
      first = false;
      legend.appendChild(element("code", "escape", written));
      legend.appendChild(document.createTextNode(" to "));
      legend.appendChild(element("strong", "letter", character));
    }
    legend.appendChild(document.createTextNode("."));
  }

  const play = byId("play");
  const speed = byId("speed");
  const buttons = { first: byId("first"), previous: byId("previous"), next: byId("next"), last: byId("last") };
  const jumps = {
    "previous-comparison": ["comparison", -1],
    "next-comparison": ["comparison", 1],
    "previous-pass": ["pass", -1],
    "next-pass": ["pass", 1],
  };
  const partners = {
    "previous-comparison": "next-comparison",
    "next-comparison": "previous-comparison",
    "previous-pass": "next-pass",
    "next-pass": "previous-pass",
  };
  // The step of the kind's mark before (way -1) or after (way 1) the
  // current one, or null where there is none.
  function jump(kind, way) {
    const found = way > 0 ? marks[kind].find((k) => k > current) : marks[kind].findLast((k) => k < current);
    return found === undefined ? null : found;
  }
  const bar = document.querySelector(".bar");
  const told = byId("told");
  let current = -1;
  let marked = [];
  let faulty = [];
  let timer = null;

  // Keeps the line in view inside the code's own scrolling box, then moves
  // the page as little as it takes for the line and the array to be in
  // view together, below the bar where the bar stays at the top.
  function reveal(line) {
    const box = code.getBoundingClientRect();
    const place = line.getBoundingClientRect();
    if (place.top < box.top || place.bottom > box.bottom) {
      code.scrollTop += place.top - box.top - Math.min(box.height / 3, 3 * place.height);
    }
    const array = list.getBoundingClientRect();
    const top = getComputedStyle(bar).position === "sticky" ? bar.getBoundingClientRect().bottom : 0;
    // Where the two do not fit one above the other, the line goes up in
    // its box.
    const below = line.getBoundingClientRect();
    const over = below.bottom - array.top + 16 - (window.innerHeight - top);
    if (over > 0 && below.top > array.bottom) code.scrollTop += Math.min(over, below.top - box.top);
    const shown = line.getBoundingClientRect();
    const from = Math.min(shown.top, array.top) - 8;
    const to = Math.max(shown.bottom, array.bottom) + 8;
    if (from < top) window.scrollBy(0, from - top);
    else if (to > window.innerHeight) window.scrollBy(0, Math.min(to - window.innerHeight, from - top));
  }

  function show(k) {
    const step = steps[k];
    for (const line of marked) {
      line.classList.remove("statement");
      line.removeAttribute("aria-current");
    }
    marked = lines.slice(step.first - 1, step.last);
    for (const line of marked) line.classList.add("statement");
    const stopped = lines[step.line - 1];
    stopped.setAttribute("aria-current", "step");

    const pair = step.pair;
    cells.forEach(({ cell, value, mark }, i) => {
      const number = step.tablica === null ? null : step.tablica[i];
      value.textContent = number === null ? "?" : String(number);
      cell.classList.toggle("unset", number === null);
      cell.classList.toggle("changed", step.changed.includes(i));
      cell.classList.toggle("finished", i >= run.size - step.finished);
      const paired = pair !== null && (i === pair.left || i === pair.left + 1);
      cell.classList.toggle("compared", paired && !pair.exchanged);
      cell.classList.toggle("exchanged", paired && pair.exchanged);
      mark.textContent = step.variables.licznik === i ? "↑ licznik" : "";
    });
    byId("array-state").textContent = step.tablica === null ? page.absent[step.absent.tablica] : "";

    for (const [name, shown] of shownValues) {
      const value = step.variables[name];
      shown.textContent = value === null ? page.absent[step.absent[name]] : written(value);
      shown.className = value === null ? "unset" : typeof value === "boolean" ? String(value) : "";
    }
    for (const line of faulty) line.classList.remove("fault");
    faulty = step.faults.filter((fault) => fault.line !== null).map((fault) => lines[fault.line - 1]);
    for (const line of faulty) line.classList.add("fault");
    const fault = byId("fault");
    fault.hidden = step.faults.length === 0;
    fault.textContent = step.faults.map((found) => found.text).join("; ");

    step.counts.forEach((n, i) => {
      counted[i].textContent = String(n);
    });
    byId("console").textContent = run.output.slice(0, step.written);
    const status = byId("status");
    status.hidden = k !== total - 1;
    status.textContent = run.stopped
      ? "W tym kroku nagranie się urywa: program nie zakończył działania."
      : `Po tym kroku program kończy działanie i zwraca kod zakończenia ${run.status} (${
          run.status === 0 ? "0 oznacza, że program zakończył się bez błędu" : "kod inny niż 0 oznacza błąd"
        }).`;

    const position = `krok ${k + 1} z ${total}`;
    byId("position").textContent = position;
    slider.value = String(k + 1);
    slider.setAttribute("aria-valuetext", position);
    byId("note").textContent = step.note;
    // A button that disables itself would leave the focus on the page's
    // body: it goes to the button that leads back the other way.
    const focused = document.activeElement;
    buttons.first.disabled = buttons.previous.disabled = k === 0;
    // A question that waits for its answer holds every way on.
    const held = asking && questions.has(k) && !answers.has(key(k));
    buttons.next.disabled = buttons.last.disabled = k === total - 1 || held;
    for (const [id, [kind, way]] of Object.entries(jumps)) {
      const target = jump(kind, way);
      byId(id).disabled = target === null || (held && way > 0);
    }
    if (focused instanceof HTMLButtonElement && focused.disabled) {
      const partner = byId(partners[focused.id] || "");
      (partner && !partner.disabled ? partner : k === 0 ? buttons.next : buttons.previous).focus();
    }
    reveal(stopped);
  }

  // The questions' mode: each question waits at its step until it is
  // answered, and an answer, once given, stays.
  // Answers by run and step.
  const answers = new Map();
  const key = (step) => `${run.name}:${step}`;
  // The answers given in the run shown, each [step, answer], in order.
  const here = () =>
    [...answers.entries()]
      .filter(([at]) => at.startsWith(`${run.name}:`))
      .map(([at, answer]) => [Number(at.slice(run.name.length + 1)), answer])
      .sort(([a], [b]) => a - b);
  const panel = byId("question");
  const toggle = byId("questions");
  let asking = false;

  // The address of a step: the run where it is not the first, the step,
  // and the questions' mode where it is on.
  function address(step = current, on = asking) {
    const parts = run === runs[0] ? [] : [`dane=${run.name}`];
    parts.push(`krok=${step + 1}`);
    if (on) parts.push("tryb=pytania");
    return `#${parts.join("&")}`;
  }

  function go(k) {
    let step = Math.min(Math.max(k, 0), total - 1);
    // Going on past a question that waits for its answer stops at it.
    if (asking && step > current) {
      const waiting = run.questions.find((q) => q.step >= current && q.step < step && !answers.has(key(q.step)));
      if (waiting) step = waiting.step;
    }
    if (step !== current) {
      current = step;
      show(step);
      ask();
    }
    const hash = address();
    if (location.hash !== hash) history.replaceState(null, "", hash);
  }

  // What the address asks for: the run, the step, or null where it names
  // none, and whether to ask; null for an address that is not one of the
  // page's.
  function asked() {
    const found = { run: 0, step: null, asking: false };
    for (const part of location.hash.replace(/^#/, "").split("&")) {
      const [name, value] = part.split("=");
      const index = runs.findIndex((one) => one.name === value);
      if (name === "krok" && /^\d+$/.test(value)) found.step = Number(value) - 1;
      else if (name === "tryb" && value === "pytania") found.asking = true;
      else if (name === "dane" && index >= 0) found.run = index;
      else if (part !== "") return null;
    }
    return found;
  }

  // Shows run number index from its first step, or from step.
  function switched(index, step = 0) {
    if (run !== runs[index]) {
      load(index);
      current = -1;
    }
    go(step);
    scored();
    ask();
  }

  const score = byId("score");
  const verdict = byId("verdict");
  const summary = byId("summary");

  function scored() {
    const given = here();
    const right = given.filter(([, a]) => a.right).length;
    score.textContent = `trafione: ${right} z ${given.length}`;
  }

  // The question at the current step, its answer where given, and at the
  // last step the missed ones.
  function ask() {
    panel.hidden = !asking;
    score.hidden = !asking;
    const question = asking ? questions.get(current) : undefined;
    const answer = question && answers.get(key(question.step));
    byId("asked").textContent = question ? question.ask : "";
    byId("asked").hidden = !question;
    byId("yes-no").hidden = !question || question.kind !== "yes-no";
    byId("array-answer").hidden = !question || question.kind !== "array";
    for (const control of panel.querySelectorAll("button, input")) control.disabled = Boolean(answer);
    if (question && question.kind === "array") {
      byId("array-boxes").querySelectorAll("input").forEach((box, i) => {
        box.value = answer ? String(answer.given[i]) : "";
      });
    }
    // A question's verdict shows at its step, and at the step after it, to
    // which answering goes on, there as the previous question's where
    // another waits.
    const last = questions.has(current - 1) ? answers.get(key(current - 1)) : undefined;
    if (answer) verdict.textContent = answer.said;
    else if (last) verdict.textContent = question ? `Poprzednie pytanie: ${last.said}` : last.said;
    else verdict.textContent = "";
    byId("prompt").hidden = !question || Boolean(answer);
    const missed = here().filter(([, a]) => !a.right);
    summary.hidden = !asking || current !== total - 1 || here().length === 0;
    summary.replaceChildren();
    if (!summary.hidden) {
      summary.appendChild(element("h2", "", "Podsumowanie pytań"));
      const scored = score.textContent[0].toUpperCase() + score.textContent.slice(1);
      summary.appendChild(element("p", "", `${scored}.` + (missed.length ? " Pytania, na które odpowiedź była błędna:" : " Wszystkie odpowiedzi są dobre.")));
      const list = element("ul");
      for (const [step, a] of missed) {
        const item = element("li");
        const link = element("a", "", `krok ${step + 1}: ${questions.get(step).ask}`);
        link.href = address(step, true);
        item.appendChild(link);
        item.appendChild(document.createTextNode(` ${a.said}`));
        list.appendChild(item);
      }
      if (missed.length) summary.appendChild(list);
    }
  }

  // Judges the answer given to the current question against the
  // recording, says the verdict and its reason, and goes on.
  function answered(given) {
    const question = questions.get(current);
    if (!asking || !question || answers.has(key(question.step))) return;
    const right = JSON.stringify(given) === JSON.stringify(question.answer);
    const reason = `${question.reason[0].toUpperCase()}${question.reason.slice(1)}.`;
    let said = right ? `Dobrze. ${reason}` : `Źle. Prawidłowa odpowiedź — ${reason}`;
    if (question.kind === "array" && !right) {
      const wrong = given.findIndex((v, i) => v !== question.answer[i]);
      said += ` Pierwsza różnica: tablica[${wrong}].`;
    }
    answers.set(key(question.step), { right, given, said });
    scored();
    const focused = panel.contains(document.activeElement);
    go(current + 1);
    ask();
    told.textContent = said + waiting();
    if (focused) (buttons.next.disabled ? buttons.previous : buttons.next).focus();
  }

  // The question that waits at the current step, for the live region.
  function waiting() {
    const question = asking ? questions.get(current) : undefined;
    return question && !answers.has(key(current)) ? ` Pytanie: ${question.ask}` : "";
  }

  function asks(on) {
    asking = on;
    toggle.setAttribute("aria-pressed", String(on));
    if (on) pause();
    show(current);
    ask();
    go(current);
  }

  function pause() {
    if (timer === null) return;
    clearInterval(timer);
    timer = null;
    play.textContent = "▶ Odtwórz";
    play.setAttribute("aria-pressed", "false");
  }

  function start() {
    if (current === total - 1) go(0);
    if (asking && questions.has(current) && !answers.has(key(current))) return;
    timer = setInterval(() => {
      go(current + 1);
      if (current === total - 1) pause();
      else if (waiting()) {
        pause();
        told.textContent = waiting().trim();
      }
    }, Number(speed.value));
    told.textContent = "";
    play.textContent = "❚❚ Wstrzymaj";
    play.setAttribute("aria-pressed", "true");
  }

  // Any step chosen by hand stops the playing, and the live region says
  // in brief what the step changed; while playing it says nothing.
  function chosen(k) {
    pause();
    go(k);
    told.textContent = steps[current].brief + waiting();
  }

  buttons.first.addEventListener("click", () => chosen(0));
  buttons.previous.addEventListener("click", () => chosen(current - 1));
  buttons.next.addEventListener("click", () => chosen(current + 1));
  buttons.last.addEventListener("click", () => chosen(total - 1));
  slider.addEventListener("input", () => chosen(Number(slider.value) - 1));
  for (const [id, [kind, way]] of Object.entries(jumps)) {
    byId(id).addEventListener("click", () => {
      const target = jump(kind, way);
      if (target !== null) chosen(target);
    });
  }
  play.addEventListener("click", () => (timer === null ? start() : pause()));
  speed.addEventListener("change", () => {
    if (timer === null) return;
    pause();
    start();
  });
  // A mistyped address keeps the step shown, and the address says it again.
  window.addEventListener("hashchange", () => {
    const found = asked();
    if (found === null) {
      go(current);
      return;
    }
    if (found.asking !== asking) asks(found.asking);
    if (run !== runs[found.run]) {
      pause();
      switched(found.run, found.step ?? 0);
    } else chosen(found.step ?? 0);
  });
  chooser.addEventListener("change", () => {
    pause();
    switched(runs.findIndex((one) => one.name === chooser.value));
    told.textContent = `${run.label}. ${steps[current].brief}${waiting()}`;
  });
  toggle.addEventListener("click", () => asks(!asking));
  byId("yes").addEventListener("click", () => answered(true));
  byId("no").addEventListener("click", () => answered(false));
  byId("array-answer").addEventListener("submit", (event) => {
    event.preventDefault();
    const boxes = [...byId("array-boxes").querySelectorAll("input")];
    const given = boxes.map((box) => Number(box.value.trim()));
    const empty = boxes.find((box) => !/^-?\d+$/.test(box.value.trim()));
    if (empty) {
      verdict.textContent = "Wpisz liczbę całkowitą w każdą komórkę.";
      empty.focus();
      return;
    }
    answered(given);
  });

  // The slider and the speed take their own arrow keys.
  const keys = new Map([
    ["ArrowLeft", () => current - 1],
    ["ArrowRight", () => current + 1],
    ["Home", () => 0],
    ["End", () => total - 1],
    [",", () => jump("comparison", -1)],
    [".", () => jump("comparison", 1)],
    ["PageUp", () => jump("pass", -1)],
    ["PageDown", () => jump("pass", 1)],
  ]);
  document.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const question = asking ? questions.get(current) : undefined;
    if (question && question.kind === "yes-no" && /^[tTnN]$/.test(event.key) && !event.target.closest("input, select, textarea")) {
      event.preventDefault();
      answered(/^[tT]$/.test(event.key));
      return;
    }
    if (event.shiftKey) return;
    // While playing, Esc anywhere and the space bar but on a control of its
    // own pause.
    if (timer !== null && (event.key === "Escape" || (event.key === " " && !event.target.closest("button, input, select, textarea")))) {
      event.preventDefault();
      pause();
      return;
    }
    if (!keys.has(event.key) || event.target.closest("input, select, textarea")) return;
    event.preventDefault();
    const target = keys.get(event.key)();
    if (target !== null) chosen(target);
  });

  // The boxes for the array after a pass, one for each cell.
  const boxes = byId("array-boxes");
  for (let i = 0; i < run.size; i++) {
    const label = element("label", "box");
    label.appendChild(element("span", "index", `[${i}]`));
    const box = element("input");
    box.type = "text";
    box.inputMode = "numeric";
    box.autocomplete = "off";
    box.setAttribute("aria-label", `tablica[${i}] po przebiegu`);
    label.appendChild(box);
    boxes.appendChild(label);
  }
  // The chooser of runs, and the panel that compares their work, on a page
  // of several.
  for (const one of runs) {
    const option = element("option", "", one.label);
    option.value = one.name;
    chooser.appendChild(option);
  }
  byId("runs").hidden = runs.length < 2;
  const compared = byId("compared");
  compared.hidden = runs.length < 2;
  const most = [0, 1, 2].map((i) => Math.max(1, ...runs.map((one) => one.totals[i])));
  const rows = byId("work");
  for (const one of runs) {
    const row = element("tr");
    const name = element("th", "", one.label);
    name.scope = "row";
    row.appendChild(name);
    one.totals.forEach((n, i) => {
      const cell = element("td");
      const bar = element("span", "amount");
      bar.style.width = `calc((100% - 3em) * ${n / most[i]})`;
      cell.append(bar, element("span", "tally", String(n)));
      row.appendChild(cell);
    });
    rows.appendChild(row);
  }

  const opened = asked() ?? { run: 0, step: null, asking: false };
  asking = opened.asking;
  toggle.setAttribute("aria-pressed", String(asking));
  if (opened.run !== 0) load(opened.run);
  scored();
  go(opened.step ?? 0);
  ask();
})();
