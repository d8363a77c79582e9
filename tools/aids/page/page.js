"use strict";
// Everything shown is built with DOM calls and textContent: the source and
// the program's output are text, whatever characters they hold.
(() => {
  const run = JSON.parse(document.getElementById("recording").textContent);
  const steps = run.steps;
  const total = steps.length;
  const byId = (id) => document.getElementById(id);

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
  code.textContent = "";
  const escapes = new Map();
  const lines = run.lines.map((pieces, index) => {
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
    code.appendChild(line);
    return line;
  });

  const legend = byId("legend");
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

  const cells = [];
  const list = byId("cells");
  const widths = run.steps.flatMap((step) => (step.tablica || []).map((v) => String(v).length));
  list.style.setProperty("--digits", String(Math.max(...widths)));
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
  const variables = byId("variables");
  const shownValues = Object.keys(steps[0].variables).map((name) => {
    const term = element("dt");
    term.appendChild(element("code", "", name));
    const value = element("dd");
    value.dataset.name = name;
    variables.append(term, value);
    return [name, value];
  });
  const written = (value) => (Array.isArray(value) ? `{${value.join(", ")}}` : String(value));

  const counted = [...byId("counts").querySelectorAll("span")];
  const slider = byId("slider");
  slider.max = String(total);
  const play = byId("play");
  const speed = byId("speed");
  const buttons = { first: byId("first"), previous: byId("previous"), next: byId("next"), last: byId("last") };
  // The steps to jump to by meaning: each comparison, and each pass's
  // start.
  const marks = { comparison: run.comparisons, pass: run.passes };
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
    byId("array-state").textContent = step.tablica === null ? run.absent[step.absent.tablica] : "";

    for (const [name, shown] of shownValues) {
      const value = step.variables[name];
      shown.textContent = value === null ? run.absent[step.absent[name]] : written(value);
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
      ? "Na tym kroku nagranie się urywa: program nie zakończył działania."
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
    const held = asking && questions.has(k) && !answers.has(k);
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
  const questions = new Map(run.questions.map((question) => [question.step, question]));
  const answers = new Map();
  const panel = byId("question");
  const toggle = byId("questions");
  let asking = false;

  function address() {
    const parts = [`krok=${current + 1}`];
    if (asking) parts.push("tryb=pytania");
    return `#${parts.join("&")}`;
  }

  function go(k) {
    let step = Math.min(Math.max(k, 0), total - 1);
    // Going on past a question that waits for its answer stops at it.
    if (asking && step > current) {
      const waiting = run.questions.find((q) => q.step >= current && q.step < step && !answers.has(q.step));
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

  // What the address asks for: the step, or null where it names none, and
  // whether to ask; null for an address that is not one of the page's.
  function asked() {
    const found = { step: null, asking: false };
    for (const part of location.hash.replace(/^#/, "").split("&")) {
      const [key, value] = part.split("=");
      if (key === "krok" && /^\d+$/.test(value)) found.step = Number(value) - 1;
      else if (key === "tryb" && value === "pytania") found.asking = true;
      else if (key !== "dane" || value !== "wbudowane") return part === "" ? found : null;
    }
    return found;
  }

  const score = byId("score");
  const verdict = byId("verdict");
  const summary = byId("summary");

  function scored() {
    const right = [...answers.values()].filter((a) => a.right).length;
    score.textContent = `trafione: ${right} z ${answers.size}`;
  }

  // The question at the current step, its answer where given, and at the
  // last step the missed ones.
  function ask() {
    panel.hidden = !asking;
    score.hidden = !asking;
    const question = asking ? questions.get(current) : undefined;
    const answer = question && answers.get(question.step);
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
    // Between questions the last verdict stays.
    if (answer) verdict.textContent = answer.said;
    byId("prompt").hidden = !question || Boolean(answer);
    const missed = [...answers.entries()].filter(([, a]) => !a.right);
    summary.hidden = !asking || current !== total - 1 || answers.size === 0;
    summary.replaceChildren();
    if (!summary.hidden) {
      summary.appendChild(element("h2", "", "Podsumowanie pytań"));
      summary.appendChild(element("p", "", `${score.textContent}.` + (missed.length ? " Pytania z błędną odpowiedzią:" : " Wszystkie odpowiedzi dobre.")));
      const list = element("ul");
      for (const [step, a] of missed) {
        const item = element("li");
        const link = element("a", "", `krok ${step + 1}: ${questions.get(step).ask}`);
        link.href = `#krok=${step + 1}&tryb=pytania`;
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
    if (!asking || !question || answers.has(question.step)) return;
    const right = JSON.stringify(given) === JSON.stringify(question.answer);
    let said = `${right ? "Dobrze" : "Źle"}. ${question.reason[0].toUpperCase()}${question.reason.slice(1)}.`;
    if (question.kind === "array" && !right) {
      const wrong = given.findIndex((v, i) => v !== question.answer[i]);
      said += ` Pierwsza różnica: tablica[${wrong}].`;
    }
    answers.set(question.step, { right, given, said });
    scored();
    const focused = panel.contains(document.activeElement);
    go(current + 1);
    ask();
    verdict.textContent = said;
    told.textContent = said + waiting();
    if (focused) (buttons.next.disabled ? buttons.previous : buttons.next).focus();
  }

  // The question that waits at the current step, for the live region.
  function waiting() {
    const question = asking ? questions.get(current) : undefined;
    return question && !answers.has(current) ? ` Pytanie: ${question.ask}` : "";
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
    if (asking && questions.has(current) && !answers.has(current)) return;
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
    chosen(found.step ?? 0);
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
  const opened = asked() ?? { step: null, asking: false };
  asking = opened.asking;
  toggle.setAttribute("aria-pressed", String(asking));
  scored();
  go(opened.step ?? 0);
  ask();
})();
