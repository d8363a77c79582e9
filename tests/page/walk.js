// Walks the run shown from its first step to its last by the forward
// button, as a learner clicks it, answering each question that holds the
// page on the way (a yes, or zeros for an array), and measures at every
// step, before and after each answer, what is out of view: the line at
// which gdb stopped, each of the array's cells, the step's sentence and the
// way on (the forward button, or the question's answer while one waits).
// All of it runs in the page, in one call: one step is one click.
// It gives each step at which something was out of view.
() => {
  const byId = (id) => document.getElementById(id);
  const bar = document.querySelector(".bar");
  const shown = (element) => element.getClientRects().length > 0;
  const box = (rect) => `${Math.round(rect.top)}-${Math.round(rect.bottom)} px`;
  const total = Number(byId("slider").max);

  // The way on: while a question holds the page, its answer.
  function onward(k) {
    if (k === total) return null;
    if (!byId("next").disabled) return ["the forward button", byId("next")];
    const answer = ["yes", "check"].map(byId).find(shown);
    return answer ? ["the question's answer", answer] : ["the forward button, disabled with no question", byId("next")];
  }

  function misfits(k) {
    const top = bar.getBoundingClientRect().bottom;
    const out = [];
    const within = (what, rect, from, into = out) => {
      if (rect.height === 0) into.push(`${what} is not shown`);
      else if (rect.top < from - 0.5 || rect.bottom > innerHeight + 0.5)
        into.push(`${what} is at ${box(rect)}, out of the ${Math.round(from)}-${innerHeight} px in view`);
    };
    // At the last step of the questions the summary's card takes the view.
    const summary = byId("summary");
    if (k === total && !summary.hidden) {
      within("the summary's heading", byId("summary-title").getBoundingClientRect(), top);
      return out;
    }
    const line = document.querySelector('#code [aria-current="step"]').getBoundingClientRect();
    const code = byId("code").getBoundingClientRect();
    within("the line at which gdb stopped", line, top);
    if (line.top < code.top - 0.5 || line.bottom > code.bottom + 0.5)
      out.push(`the line at which gdb stopped is at ${box(line)}, out of its box at ${box(code)}`);
    const cells = [];
    [...document.querySelectorAll("#cells .value")].forEach((value, i) => {
      const rect = value.getBoundingClientRect();
      const missed = [];
      within(`the array's cell [${i}]`, rect, top, missed);
      if (rect.left < -0.5 || rect.right > document.documentElement.clientWidth + 0.5)
        missed.push(`the array's cell [${i}] is at ${Math.round(rect.left)}-${Math.round(rect.right)} px across`);
      else if (value.scrollWidth > value.clientWidth + 1) missed.push(`the number in the array's cell [${i}] is cut`);
      cells.push(...missed.slice(0, 1));
    });
    out.push(...cells.slice(0, 2));
    if (cells.length > 2) out.push(`${cells.length - 2} more of its cells`);
    within("the step's sentence", byId("note").getBoundingClientRect(), 0);
    const way = onward(k);
    if (way) within(way[0], way[1].getBoundingClientRect(), way[1].closest(".bar") ? 0 : top);
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth)
      out.push("the page scrolls sideways");
    return out;
  }

  function answer() {
    const yes = byId("yes");
    const chosen = shown(yes) ? yes : byId("check");
    if (chosen === byId("check"))
      for (const field of document.querySelectorAll("#array-boxes input")) field.value = "0";
    chosen.focus({ preventScroll: true });
    chosen.click();
  }

  const found = [];
  const note = (k, when) => {
    const out = misfits(k);
    if (out.length) found.push({ step: k, when, out });
  };
  for (let moves = 0; moves < 4 * total; moves++) {
    const k = Number(byId("slider").value);
    const held = k < total && byId("next").disabled;
    note(k, held ? "before its question's answer" : "");
    if (held) {
      answer();
      note(Number(byId("slider").value), `after the answer to the question of step ${k}`);
      continue;
    }
    if (k === total) return found;
    byId("next").focus({ preventScroll: true });
    byId("next").click();
  }
  found.push({ step: Number(byId("slider").value), when: "", out: ["the walk did not reach the last step"] });
  return found;
};
