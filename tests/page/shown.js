// What the page shows now, read from its DOM: one reader for the page's
// tests, under Selenium and under puppeteer alike.
() => {
  const text = (id) => document.getElementById(id).textContent;
  const number = (line) => line.querySelector(".lineno").textContent;
  const lines = [...document.querySelectorAll("#code .line")];
  return {
    position: text("position"),
    hash: location.hash,
    slider: document.getElementById("slider").value,
    current: [...document.querySelectorAll('[aria-current="step"]')].map(number),
    highlighted: lines.filter((line) => line.classList.contains("statement")).map(number),
    cells: [...document.querySelectorAll("#cells li")].map((cell) => ({
      value: cell.querySelector(".value").textContent,
      mark: cell.querySelector(".mark").textContent,
      compared: cell.classList.contains("compared"),
      exchanged: cell.classList.contains("exchanged"),
      changed: cell.classList.contains("changed"),
      finished: cell.classList.contains("finished"),
    })),
    array: text("array-state"),
    variables: Object.fromEntries(
      [...document.querySelectorAll("#variables dd")].map((value) => [value.dataset.name, value.textContent]),
    ),
    fault: document.getElementById("fault").hidden
      ? null
      : [...document.querySelectorAll("#fault .said")].map((said) => said.textContent).join("; "),
    counts: text("counts"),
    console: text("console"),
    note: text("note"),
    status: document.getElementById("status").hidden ? null : text("status"),
  };
};
