// The controls: the buttons, the slider, the keys, playing and its speed,
// the questions' button and its answers, and the address changed by hand.
// Each handler changes the state through update alone; drawControls draws
// the position, the slider and which ways are open.
import { PAGE } from "../words.mjs";
import { answered, byYesNo, firstControl, toldAt, waiting } from "./questions.mjs";
import { asked, go, held, jump, read, switched, total, unanswered } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const buttons = { first: byId("first"), previous: byId("previous"), next: byId("next"), last: byId("last") };
// Each jump by meaning: its kind, its way, and the button that leads back.
const JUMPS = {
  "previous-comparison": ["comparison", -1, "next-comparison"],
  "next-comparison": ["comparison", 1, "previous-comparison"],
  "previous-pass": ["pass", -1, "next-pass"],
  "next-pass": ["pass", 1, "previous-pass"],
};
// The keys of the page; the slider and the speed take their own arrows.
const KEYS = {
  ArrowLeft: (state) => state.step - 1,
  ArrowRight: (state) => state.step + 1,
  Home: () => 0,
  End: (state) => total(state) - 1,
  ",": (state) => jump(state, "comparison", -1),
  ".": (state) => jump(state, "comparison", 1),
  PageUp: (state) => jump(state, "pass", -1),
  PageDown: (state) => jump(state, "pass", 1),
};
const slider = byId("slider");
const play = byId("play");
const speed = byId("speed");
const toggle = byId("questions");
const panel = byId("question");
const form = byId("array-answer");
const numberForm = byId("number-answer");
const helper = byId("help-button");
const more = byId("more-button");
const bar = document.querySelector(".bar");
// Below this the bar is one row, as it is while questions are asked.
const low = window.matchMedia("(max-height: 699px), (max-width: 600px)");

// Any step chosen by hand stops the playing, and the live region says in
// brief what the step changed; while playing it says nothing.
function chosen(state, k) {
  state.playing = false;
  go(state, k);
  state.said = { text: toldAt(state).brief + waiting(state) };
}

function start(state) {
  if (state.step === total(state) - 1) go(state, 0);
  if (held(state)) return;
  state.playing = true;
  state.said = { text: "" };
}

// One step on while playing, which stops at the end, and at a question
// that waits, which the live region asks.
function ticked(state) {
  go(state, state.step + 1);
  if (state.step === total(state) - 1) state.playing = false;
  else if (waiting(state)) {
    state.playing = false;
    state.said = { text: waiting(state).trim() };
  }
}

function played(state) {
  if (state.playing) state.playing = false;
  else start(state);
}

// The mode switched on goes back to the first question not answered.
function asks(state, on) {
  state.asking = on;
  if (!on) return;
  state.playing = false;
  const waiting = unanswered(state, state.step + 1);
  if (waiting) state.step = waiting.step;
}

// A mistyped address keeps the step shown, and the address says it again.
function addressed(state) {
  const found = read(state);
  if (found === null) return;
  if (found.asking !== state.asking) asks(state, found.asking);
  if (found.run !== state.shown) {
    state.playing = false;
    switched(state, found.run, found.step ?? 0);
  } else chosen(state, found.step ?? 0);
}

let timer = null;
let every = null;

// Keeps the browser's timer as the state says: one interval while playing,
// at the speed chosen.
export function clock(state, update) {
  if (timer !== null && (!state.playing || every !== state.speed)) {
    clearInterval(timer);
    timer = null;
  }
  if (state.playing && timer === null) {
    every = state.speed;
    timer = setInterval(() => update(ticked), every);
  }
}

export function drawControls(state) {
  const k = state.step;
  const count = total(state);
  const waits = held(state);
  const position = PAGE.position(k + 1, count);
  byId("position").textContent = position;
  slider.max = String(count);
  slider.value = String(k + 1);
  slider.setAttribute("aria-valuetext", position);
  buttons.first.disabled = buttons.previous.disabled = k === 0;
  buttons.next.disabled = buttons.last.disabled = k === count - 1 || waits;
  for (const [id, [kind, way]] of Object.entries(JUMPS))
    byId(id).disabled = jump(state, kind, way) === null || (waits && way > 0);
  play.textContent = state.playing ? PAGE.pause : PAGE.play;
  play.setAttribute("aria-pressed", String(state.playing));
  toggle.setAttribute("aria-pressed", String(state.asking));
  byId("help").hidden = !state.help;
  helper.setAttribute("aria-expanded", String(state.help));
  bar.classList.toggle("compact", state.asking || low.matches);
  more.setAttribute("aria-expanded", String(state.more === true));
}

// Where the focus goes after a change: on from an answer, to the box to
// mend; from a link that is gone, to the step's sentence; from a control
// that disabled itself at a question, into the question, so that the next
// Enter answers it rather than going back; and from any other control that
// disabled or hid itself to the nearest one that still works, so that it
// never falls to the page's body. None of it scrolls the page.
const still = (control) => control.isConnected && !control.disabled && control.getClientRects().length > 0;

function nearest(focused) {
  const partner = JUMPS[focused.id] && byId(JUMPS[focused.id][2]);
  const back = focused.id === "next" || focused.id === "last";
  const ways = back ? [buttons.previous, buttons.next] : [buttons.next, buttons.previous];
  return [partner, ...ways, buttons.first, buttons.last].find((one) => one && still(one));
}

export function refocus(state, focused) {
  const quietly = { preventScroll: true };
  if (state.focus === "onward") {
    (firstControl(state) ?? (buttons.next.disabled ? buttons.previous : buttons.next)).focus(quietly);
  } else if (state.focus?.box === "number") {
    numberForm.querySelector("input").focus(quietly);
  } else if (state.focus !== null) {
    form.querySelectorAll("input")[state.focus.box].focus(quietly);
  } else if (focused !== document.body && focused instanceof HTMLElement && !still(focused)) {
    if (focused instanceof HTMLAnchorElement) byId("note").focus(quietly);
    else (firstControl(state) ?? nearest(focused))?.focus(quietly);
  }
}

const inField = (event) => event.target.closest("input, select, textarea") !== null;
// The boxes that scroll take the keys that scroll them, and Esc leaves
// them for the way on: the code, the console, and the question's panel,
// which scrolls in a low window, where its controls are not.
const inBox = (event) => event.target.closest("#code, #console") !== null || event.target.id === "question";
const SCROLLING = new Set(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown"]);

function keyed(state, update, event) {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  // ? opens and closes the list of keys anywhere but in a field; Esc
  // closes it, the focus back on its button.
  if (event.key === "?" && !inField(event)) {
    event.preventDefault();
    update((changed) => {
      changed.help = !changed.help;
    });
    return;
  }
  const open = state.help ? helper : state.more && bar.classList.contains("compact") ? more : null;
  if (event.key === "Escape" && open && !state.playing) {
    update((changed) => {
      changed.help = changed.more = false;
    });
    open.focus({ preventScroll: true });
    return;
  }
  const question = asked(state);
  if (question && byYesNo(question) && /^[tTnN]$/.test(event.key) && !inField(event)) {
    event.preventDefault();
    answering(update, /^[tT]$/.test(event.key));
    return;
  }
  if (event.shiftKey) return;
  // While playing, Esc anywhere and the space bar but on a control of its
  // own pause.
  const own = event.target.closest("button, input, select, textarea") !== null;
  if (state.playing && (event.key === "Escape" || (event.key === " " && !own))) {
    event.preventDefault();
    update((changed) => {
      changed.playing = false;
    });
    return;
  }
  if (event.key === "Escape" && inBox(event)) {
    nearest(event.target)?.focus({ preventScroll: true });
    return;
  }
  if (!Object.hasOwn(KEYS, event.key) || inField(event) || (inBox(event) && SCROLLING.has(event.key))) return;
  event.preventDefault();
  const target = KEYS[event.key](state);
  if (target !== null) update((changed) => chosen(changed, target));
}

function answering(update, values) {
  const inPanel = panel.contains(document.activeElement);
  update((state) => {
    if (answered(state, values) && inPanel) state.focus = "onward";
  });
}

function submitted(update, event) {
  event.preventDefault();
  const boxes = [...form.querySelectorAll("input")];
  const empty = boxes.findIndex((box) => !/^-?\d+$/.test(box.value.trim()));
  if (empty < 0) {
    answering(
      update,
      boxes.map((box) => Number(box.value.trim())),
    );
    return;
  }
  update((state) => {
    state.warning = PAGE.whole;
    state.focus = { box: empty };
  });
}

function submittedNumber(update, event) {
  event.preventDefault();
  const typed = numberForm.querySelector("input").value.trim();
  if (/^-?\d+$/.test(typed)) {
    answering(update, Number(typed));
    return;
  }
  update((state) => {
    state.warning = PAGE.wholeOne;
    state.focus = { box: "number" };
  });
}

// The controls that choose a step: the buttons, the slider and the jumps.
function wireSteps(state, update) {
  const to = (where) => () => update((changed) => chosen(changed, where(changed)));
  buttons.first.addEventListener(
    "click",
    to(() => 0),
  );
  buttons.previous.addEventListener(
    "click",
    to((changed) => changed.step - 1),
  );
  buttons.next.addEventListener(
    "click",
    to((changed) => changed.step + 1),
  );
  buttons.last.addEventListener(
    "click",
    to((changed) => total(changed) - 1),
  );
  slider.addEventListener(
    "input",
    to(() => Number(slider.value) - 1),
  );
  for (const [id, [kind, way]] of Object.entries(JUMPS)) {
    byId(id).addEventListener("click", () => {
      const target = jump(state, kind, way);
      if (target !== null) update((changed) => chosen(changed, target));
    });
  }
}

export function wire(state, update) {
  wireSteps(state, update);
  play.addEventListener("click", () => update(played));
  speed.addEventListener("change", () =>
    update((changed) => {
      changed.speed = Number(speed.value);
    }),
  );
  window.addEventListener("hashchange", () => update(addressed));
  toggle.addEventListener("click", () => update((changed) => asks(changed, !changed.asking)));
  helper.addEventListener("click", () =>
    update((changed) => {
      changed.help = !changed.help;
    }),
  );
  more.addEventListener("click", () =>
    update((changed) => {
      changed.more = !changed.more;
    }),
  );
  low.addEventListener("change", () => update(() => {}));
  byId("yes").addEventListener("click", () => answering(update, true));
  byId("no").addEventListener("click", () => answering(update, false));
  form.addEventListener("submit", (event) => submitted(update, event));
  numberForm.addEventListener("submit", (event) => submittedNumber(update, event));
  document.addEventListener("keydown", (event) => keyed(state, update, event));
}
