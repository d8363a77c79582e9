// Every word that a learner reads, in Polish: the noun form that goes with a
// number, lists and the line that counts the sort's work; a fault in words;
// the page's sentence on each step and the live region's brief; the
// questions' texts; and what the page says a run is. The model gives the
// facts, and nothing else in the aids words them.
//
// The sort's variables are called by the learner's own names: an event gives
// them, or else the run's roles (roles.array.name, roles.flag.name), which
// the functions that tell a step take with its facts.

// The Polish form that goes with the number n: 1 zamiana, 2-4 zamiany (but
// 12-14 zamian), 5 zamian.
export function form(n, one, few, many) {
  if (n === 1) {
    return one;
  }
  if (n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14)) {
    return few;
  }
  return many;
}

export function counted(n, one, few, many) {
  return `${n} ${form(n, one, few, many)}`;
}

export function passes(n) {
  return counted(n, "przebieg", "przebiegi", "przebiegów");
}

export function comparisons(n) {
  return counted(n, "porównanie", "porównania", "porównań");
}

export function exchanges(n) {
  return counted(n, "zamiana", "zamiany", "zamian");
}

export function steps(n) {
  return counted(n, "krok", "kroki", "kroków");
}

// What a pass made, as the picture labels it: its exchanges, or none.
export function made(n) {
  return n ? exchanges(n) : "bez zamian";
}

// What one comparison did, as the trace and the picture label it: wrong,
// where the array changed otherwise than by the two changing places.
export function outcome(exchanged, wrong = false) {
  if (wrong) {
    return "zła zamiana";
  }
  return exchanged ? "zamiana" : "bez zamiany";
}

// A list: a, b i c.
export function listed(texts) {
  return texts.length === 1 ? texts[0] : texts.slice(0, -1).join(", ") + " i " + texts[texts.length - 1];
}

// The counts line, as the trace ends and the page counts.
export function closing(passes, compared, exchanged) {
  return `przebiegi: ${passes}, porównania: ${compared}, zamiany: ${exchanged}`;
}

// A bool as C++ writes it.
export function boolean(value) {
  return value ? "true" : "false";
}

// How many times: dwa razy, pięć razy.
export function times(n) {
  return { 1: "raz", 2: "dwa razy", 3: "trzy razy", 4: "cztery razy" }[n] ?? `${n} razy`;
}

function ascending(values) {
  return [...values].sort((a, b) => a - b);
}

function capital(text) {
  return text[0].toUpperCase() + text.slice(1);
}

// The name of the array that an event is about: the one that its code uses,
// or the sort's.
function arrayOf(e, roles) {
  const name = e.array ?? roles?.array?.name;
  if (!name) {
    throw new Error(`the ${e.event ?? e.kind} names no array, and the run's roles none`);
  }
  return name;
}

// The array as a noun with its name: "tablica liczby", but "tablica" alone
// where the learner kept that name.
export function arrayNamed(name) {
  return name === "tablica" ? name : `tablica ${name}`;
}

// The order that the comparison sorts in: rosnąco or malejąco.
export function ordered(order) {
  return order === "descending" ? "malejąco" : "rosnąco";
}

// The sign between neighbours in that order.
function between(order) {
  return order === "descending" ? " ≥ " : " ≤ ";
}

const THAN = { ">": "większe od", "<": "mniejsze od" };
const FLIPPED = { ">": "<", "<": ">" };

// Whether a operator b holds.
function holds(operator, a, b) {
  return { ">": a > b, "<": a < b, ">=": a >= b, "<=": a <= b }[operator];
}

// What is true of a and b in the operator's words: "99 jest większe od -23",
// "99 nie jest mniejsze od -23", "3 jest równe 3", and for >= or <= that
// does not hold the relation that does ("2 jest mniejsze od 3").
export function truth(operator, a, b) {
  const strict = operator[0];
  if (a === b) {
    return operator.length === 2 ? `${a} jest równe ${b}` : `${a} nie jest ${THAN[strict]} ${b} (te liczby są równe)`;
  }
  if (holds(operator, a, b)) {
    return `${a} jest ${THAN[strict]} ${b}`;
  }
  return operator.length === 2 ? `${a} jest ${THAN[FLIPPED[strict]]} ${b}` : `${a} nie jest ${THAN[strict]} ${b}`;
}

// The operator read out, as a question asks it: "większe od", "większe lub
// równe".
const READ = { ">": "większe od", "<": "mniejsze od", ">=": "większe lub równe", "<=": "mniejsze lub równe" };

// The comparison as the code writes it, with its cells and with their
// numbers.
function asWritten(e, roles) {
  const name = arrayOf(e, roles);
  const [first, second] = e.operands;
  return [
    `${name}[${first.index}] ${e.operator} ${name}[${second.index}]`,
    `${first.value} ${e.operator} ${second.value}`,
  ];
}

// The cells written, with their numbers, as what will be or was written.
function writes(written, name, done) {
  if (written.length === 1) {
    const [[i, v]] = written;
    return done ? `do ${name}[${i}] wpisano ${v}` : `do ${name}[${i}] zostanie wpisana liczba ${v}`;
  }
  const each = listed(written.map(([i, v]) => `${v} do ${name}[${i}]`));
  return (done ? "wpisano liczby: " : "zostaną wpisane liczby: ") + each;
}

// Where a number written to a cell came from: another cell or a variable.
function source(from, name) {
  if (!from) {
    return "";
  }
  return has(from, "index") ? ` (liczbę z ${name}[${from.index}])` : ` (liczbę ze zmiennej ${from.name})`;
}

// The line to change, in words.
function change(line, code) {
  return `wiersz ${line}` + (code ? ` (${code})` : "");
}

// A fault of the run, {kind, step, facts}, in words: what went wrong, then
// the line to change and why, where the facts name it.
export function fault(f, roles = null) {
  const facts = f.facts;
  if (f.kind === "lost") {
    return lostValues(facts) + overwritten(facts, roles);
  }
  if (f.kind === "unsorted") {
    return unsorted(facts, roles);
  }
  if (f.kind === "outside") {
    return outside(facts);
  }
  if (f.kind in UNDEFINED) {
    return UNDEFINED[f.kind](facts);
  }
  return endless(facts, roles);
}

function unsetValue(facts) {
  const cell = facts.name.includes("[");
  return (
    `instrukcja z wiersza ${facts.line} odczytałaby ${cell ? "komórkę" : "zmienną"} ` +
    `${facts.name}, która nie ma jeszcze żadnej wartości (w C++ byłaby tam przypadkowa liczba), ` +
    "więc strona zatrzymała program tuż przed tym; " +
    `nadaj ${cell ? "komórce" : "zmiennej"} ${facts.name} wartość w deklaracji albo przed wierszem ${facts.line}`
  );
}

// A value never given because std::cin >> found no more numbers: the
// cause is the input, not the program.
function ranOut(facts) {
  const { given, wanted, line, code } = facts.ranOut;
  const numbers = (n) => counted(n, "liczbę", "liczby", "liczb");
  return (
    `zabrakło liczb na wejściu: ${given === 0 ? "nie podano żadnej liczby" : `podano ${numbers(given)}`}, a program ` +
    `wczytuje ${wanted} (wiersz ${line}: ${code}), więc ${facts.name.includes("[") ? "komórka" : "zmienna"} ` +
    `${facts.name} nie dostała wartości, a instrukcja z wiersza ${facts.line} by ją odczytała (w C++ byłaby ` +
    `tam przypadkowa liczba); strona zatrzymała program tuż przed tym. Podaj programowi ${numbers(wanted)}`
  );
}

// What C++ leaves undefined, where a run stopped at it.
const UNDEFINED = {
  zero: (facts) =>
    `instrukcja z wiersza ${facts.line} dzieli liczbę całkowitą przez zero (albo bierze resztę z takiego dzielenia), ` +
    "czego C++ nie pozwala zrobić, więc program zatrzymał się na niej; do zmiany jest ten wiersz albo to, " +
    "co nadało dzielnikowi wartość 0",
  unset: (facts) => (facts.ranOut === null ? unsetValue(facts) : ranOut(facts)),
  overflow: (facts) =>
    `wynik działania z wiersza ${facts.line} nie mieści się w typie ${facts.type} (przepełnienie), ` +
    "a C++ nie mówi, co wtedy ma się stać, więc strona zatrzymała program na tej instrukcji; " +
    "do zmiany jest ten wiersz albo typ zmiennej na większy",
  shift: (facts) =>
    `instrukcja z wiersza ${facts.line} przesuwa bity o ujemną liczbę miejsc albo o co najmniej tyle, ` +
    `ile bitów ma typ ${facts.type}, a C++ nie mówi, co wtedy ma się stać, więc strona zatrzymała program ` +
    "na tej instrukcji",
};

function lostValues(facts) {
  const missing = ascending(new Set(facts.missing));
  const said = [];
  if (missing.length) {
    const numbers = listed(missing.map(String));
    said.push(missing.length === 1 ? `liczba ${numbers} zniknęła z tablicy` : `liczby ${numbers} zniknęły z tablicy`);
  }
  const came = facts.extra.filter((v) => !(v in facts.counts) || facts.counts[v] === 1);
  const twice = facts.extra.filter((v) => !came.includes(v));
  // "w niej" points back to "z tablicy" only where that came first.
  const where = said.length ? "w niej" : "w tablicy";
  for (const v of twice) {
    said.push(`${v} jest ${where} ${times(facts.counts[v])}`);
  }
  if (came.length) {
    const numbers = listed(came.map(String));
    said.push(
      came.length === 1 ? `pojawiła się ${where} liczba ${numbers}` : `pojawiły się ${where} liczby ${numbers}`,
    );
  }
  const [first, second, ...rest] = said;
  return first + (second === undefined ? "" : `, a ${second}`) + rest.map((part) => ` i ${part}`).join("");
}

// The statement that wrote over the last copy of a number.
function overwritten(facts, roles) {
  if (!has(facts, "line")) {
    return "";
  }
  let said = `. Do zmiany jest ${change(facts.line, facts.code)}`;
  if (has(facts, "cell") && has(facts, "value") && has(facts, "replaced")) {
    const name = arrayOf({ event: "lost", array: facts.array }, roles);
    said +=
      `: ta instrukcja wpisała ${facts.value} do ${name}[${facts.cell}] w miejsce liczby ${facts.replaced}, ` +
      `której nie było już nigdzie indziej`;
  }
  return said;
}

function unsorted(facts, roles) {
  const name = arrayOf({ event: "unsorted", array: facts.array }, roles);
  const i = facts.left;
  const [a, b] = facts.values;
  let said =
    `program nie posortował liczb ${ordered(facts.order)}: na końcu ${name}[${i}] = ${a}, ` +
    `a ${name}[${i + 1}] = ${b}`;
  const loop = has(facts, "line") ? `pętla ${facts.kind} z wiersza ${facts.line}` : null;
  if (has(facts, "never")) {
    const [low, high] = facts.never;
    said += `. Program ani razu nie porównał ${name}[${low}] z ${name}[${high}]`;
    if (loop !== null) {
      said += `: ${loop} kończy się`;
      if (has(facts, "name") && has(facts, "value")) {
        said += `, gdy ${facts.name} = ${facts.value}, bo warunek ${facts.test} nie jest wtedy spełniony`;
      } else {
        said += ` wcześniej, bo tak każe jej warunek ${facts.test}`;
      }
      said += "; do zmiany jest ten warunek";
    }
  } else if (loop !== null) {
    said += `. ${capital(loop)} skończyła się, choć liczby nie były jeszcze ułożone ${ordered(facts.order)} (jej warunek to ${facts.test})`;
  }
  return said;
}

function outside(facts) {
  const name = facts.name;
  const last = facts.size - 1;
  let said =
    `instrukcja z wiersza ${facts.line} sięgnęłaby po komórkę ${name}[${facts.index}], której nie ma: ` +
    `${arrayNamed(name)} ma tylko komórki od ${name}[0] do ${name}[${last}], ` +
    "więc nagranie zatrzymano tuż przed tą instrukcją";
  if (has(facts, "test") && has(facts, "testLine")) {
    said += `. Do zmiany jest warunek ${facts.test} z wiersza ${facts.testLine}`;
    if (has(facts, "counter")) {
      const { name: counter, value } = facts.counter;
      said += `: przepuścił on jeszcze ${counter} = ${value}, a wtedy wiersz ${facts.line} sięga poza tablicę`;
    }
  }
  return said;
}

function endless(facts, roles) {
  const loop = facts.loop ?? null;
  if (!facts.sort) {
    if (loop === null) {
      return `program się nie kończy: po ${facts.steps} krokach nadal działa`;
    }
    return (
      `pętla ${loop.kind} z wiersza ${loop.line} się nie kończy: po ${facts.steps} krokach program nadal ją ` +
      `wykonuje, bo jej warunek ${loop.test} jest wciąż spełniony`
    );
  }
  const goesOn = `pętla ${loop.kind} z wiersza ${loop.line} się nie kończy`;
  const flag = facts.flag ?? null;
  if (!has(facts, "pass")) {
    let said = `${goesOn}: po ${facts.steps} krokach program nadal działa`;
    if (flag !== null && has(facts, "setBy")) {
      const { line, code } = facts.setBy;
      said += `, bo ${flag.name} ma wartość true; ostatni raz wartość true nadał jej ${change(line, code)}`;
    }
    return said;
  }
  const order = ordered(roles?.order);
  let said = `w przebiegu nr ${facts.pass} nie było żadnej zamiany i liczby są już ułożone ${order}, a mimo to `;
  if (flag === null) {
    return said + `${goesOn}: jej warunek ${loop.test} jest wciąż spełniony`;
  }
  said += `${flag.name} ma wartość ${boolean(flag.value)}, więc ${goesOn}`;
  if (has(facts, "equal")) {
    const { comparison, operator, values } = facts.equal;
    const [a, b] = values;
    const strict = operator[0];
    said +=
      `. W porównaniu nr ${comparison} warunek ${a} ${operator} ${b} był spełniony dla dwóch równych liczb, ` +
      `więc zmienna ${flag.name} znów dostała wartość true; do zmiany jest znak ${operator} w wierszu ` +
      `${roles.comparison.line}: ze znakiem ${strict} równe liczby nie są zamieniane`;
  } else if (has(facts, "missing")) {
    const { line, code } = facts.missing;
    said += `. Brakuje instrukcji ${code} na początku każdego przebiegu, zaraz po wierszu ${line}`;
  } else if (has(facts, "setBy")) {
    said += `; wartość true nadał jej ${change(facts.setBy.line, facts.setBy.code)}`;
  }
  return said;
}

// Every fault of the run in one line, each with its step, or "".
export function faults(run) {
  return run.faults.map((f) => `krok ${f.step + 1}: ${fault(f, run.roles)}`).join("; ");
}

// A fault as the page tells it, at its step and every step after.
export function flagged(f, roles = null) {
  return `Błąd (krok ${f.step + 1}): ${fault(f, roles)}`;
}

// What the aids could not find in the program, in one sentence.
export function missed(missing) {
  const { what, line } = missing;
  let said;
  if (what === "comparison") {
    said =
      line === null || line === undefined
        ? "W programie nie ma instrukcji if, która porównuje dwie komórki jednej tablicy znakiem <, >, <= lub >=, "
        : `Instrukcja if z wiersza ${line} nie porównuje dwóch komórek jednej tablicy znakiem <, >, <= ani >=, `;
    said += "więc nie widać tu sortowania.";
  } else if (what === "recorded") {
    said =
      `Porównanie z wiersza ${line} jest w funkcji ${missing.function}, której program ani razu nie wywołał, ` +
      "więc nie ma tu przebiegów sortowania.";
  } else if (what === "array") {
    said =
      `Porównanie z wiersza ${line} porównuje komórki tablicy ${missing.name}, ale ta tablica nie ma ` +
      "od 2 do 64 liczb całkowitych, więc nie widać tu sortowania.";
  } else if (what === "inner") {
    said = `Porównanie z wiersza ${line} nie jest wewnątrz żadnej pętli, więc nie widać tu przebiegów sortowania.`;
  } else {
    said =
      `Pętla z wiersza ${line}, w której jest porównanie, nie jest wewnątrz żadnej innej pętli, ` +
      "więc nie widać tu kolejnych przebiegów sortowania.";
  }
  return said;
}

// What the page says of a variable with no value, by its state.
export const ABSENT = {
  "not-created": "jeszcze nie istnieje",
  "not-yet": "jeszcze bez wartości",
  unborn: "jeszcze nie istnieje",
  gone: "już nie istnieje (istniała tylko w swoim bloku { })",
  "gone-for": "już nie istnieje (istniała tylko w pętli for)",
};

// Whether an object holds a fact that only some of its kind have.
function has(e, key) {
  return e[key] !== undefined && e[key] !== null;
}

// A value as C++ would write it: an array as its initialiser.
export function shown(value) {
  if (Array.isArray(value)) {
    return "{" + value.map(shown).join(", ") + "}";
  }
  if (typeof value === "boolean") {
    return boolean(value);
  }
  return String(value);
}

// The sentences of the page, one function for each kind of event, each
// given the event and the run's roles: first what the statement just run
// did, then, where one ended, the pass, then what runs now.

function answer(e, roles) {
  const name = arrayOf(e, roles);
  const [a, b] = e.operands.map((operand) => operand.value);
  const written = e.written ?? [];
  let said = `sprawdzono warunek w porównaniu nr ${e.comparison}: ${truth(e.operator, a, b)}, więc warunek `;
  if (e.held) {
    said += "jest spełniony";
    if (e.exchange) {
      said += " i liczby zamienią się miejscami";
    } else if (written.length) {
      said += `, ale liczby nie zamienią się miejscami: ${writes(written, name, false)}`;
    } else {
      said +=
        a === b ? ", ale w tablicy nic się nie zmieni: obie liczby są równe" : ", ale w tablicy nic się nie zmieni";
    }
  } else {
    said += "nie jest spełniony";
    if (e.exchange) {
      said += ", a mimo to liczby zamienią się miejscami";
    } else if (written.length) {
      said += `, a mimo to ${writes(written, name, false)}`;
    } else {
      said += " i liczby zostają na swoich miejscach";
    }
  }
  if (e.finished) {
    said +=
      `; liczba w komórce ${name}[${e.comparisonRight}] była już na swoim miejscu, ` +
      "więc to porównanie nie mogło niczego zmienić";
  }
  return said;
}

// A cell that nothing has given a value yet is shown as "?", as on the page.
const valuesOf = (values) => values.map((v) => v ?? "?").join(", ");

function initialised(e, roles) {
  if (e.values.every((v) => v === null)) {
    return `zmienną ${arrayOf(e, roles)} utworzono już w wierszu ${e.line}, bez wartości w komórkach`;
  }
  return `utworzono zmienną ${arrayOf(e, roles)} z wartościami ${valuesOf(e.values)}`;
}

// Two cells after they changed places.
function placed(name, [i, j], [a, b]) {
  return `teraz ${name}[${i}] = ${a}, a ${name}[${j}] = ${b}`;
}

function exchanged(e, roles) {
  const name = arrayOf(e, roles);
  const [i, j] = e.positions;
  return `liczby z komórek ${name}[${i}] i ${name}[${j}] zamieniły się miejscami: ${placed(name, e.positions, e.values)}`;
}

function cells(e, roles) {
  const name = arrayOf(e, roles);
  const said = e.cells.map(([i, v, from]) => `do ${name}[${i}] wpisano ${v}${source(from, name)}`).join(", ");
  const away = e.waiting.filter(([, holder]) => !holder).map(([v]) => String(v));
  const parts = [
    ...e.twice.map((v) => `${v} jest teraz w tablicy ${times(e.times[String(v)])}`),
    ...e.waiting.filter(([, holder]) => holder).map(([v, holder]) => `${v} czeka w zmiennej ${holder}`),
    ...(away.length === 1 ? [`liczby ${away[0]} nie ma teraz w tablicy`] : []),
    ...(away.length > 1 ? [`liczb ${listed(away)} nie ma teraz w tablicy`] : []),
  ];
  if (!parts.length) {
    return said;
  }
  const [first, ...rest] = parts;
  return `${said}: ${first}` + (rest.length ? `, a ${listed(rest)}` : "");
}

function finished(e, roles) {
  const name = arrayOf(e, roles);
  const [cell, v, from] = e.cell;
  const [i, j] = e.positions;
  return (
    `do ${name}[${cell}] wpisano ${v}${source(from, name)}, więc liczby z komórek ${name}[${i}] i ${name}[${j}] ` +
    `zamieniły się miejscami: ${placed(name, e.positions, e.values)}`
  );
}

function created(e) {
  return `utworzono zmienną ${e.name} z wartością ${shown(e.value)}`;
}

function assigned(e) {
  const said = `${e.name} = ${shown(e.value)}`;
  return e.again ? said + " (ta zmienna miała już tę wartość)" : said;
}

function gone(e) {
  return `zmienna ${e.name} przestała istnieć, bo skończył się jej blok`;
}

function flag(e) {
  if (e.created) {
    return `utworzono zmienną ${e.name} z wartością ${boolean(e.value)}`;
  }
  const said = `ustawiono ${e.name} na ${boolean(e.value)}`;
  return e.again ? said + " (ta zmienna miała już tę wartość)" : said;
}

// The loop's variable had its last value when the condition was tested;
// after the loop it no longer exists.
function loopEnded(e) {
  const ended = `pętla ${e.kind ?? "for"} się skończyła`;
  if (!has(e, "value")) {
    return e.gone && has(e, "name") ? `${ended}, a zmienna ${e.name} już nie istnieje` : ended;
  }
  const gone = e.gone ? `; zmienna ${e.name} już nie istnieje` : "";
  return `zmienna ${e.name} miała wartość ${e.value}, więc warunek ${e.test} nie był spełniony i ${ended}${gone}`;
}

function incremented(e) {
  return `zmienna ${e.name} ${(e.by ?? 1) < 0 ? "zmniejszyła" : "zwiększyła"} się do ${e.value}`;
}

function entered(e) {
  return `program wywołał funkcję ${e.function}`;
}

function left(e) {
  return `funkcja ${e.function} się skończyła i program wrócił do wiersza ${e.line}`;
}

function declared(e) {
  return `utworzono zmienną ${e.name} z wartością ${e.value}`;
}

function output(e) {
  const quoted = e.lines.map((text) => `„${text}”`);
  const said = quoted.length === 1 ? "w konsoli pojawił się napis " : "w konsoli pojawiły się napisy ";
  return said + listed(quoted);
}

function loopTest(e) {
  const then = e.held ? `zaczyna się przebieg nr ${e.pass}` : `pętla ${e.kind} się skończyła`;
  if (e.flag && e.flag.value === e.held) {
    return `sprawdzono warunek pętli ${e.kind}: ${e.flag.name} ma wartość ${boolean(e.flag.value)}, więc ${then}`;
  }
  return `sprawdzono warunek pętli ${e.kind} i ${e.held ? "jest" : "nie jest"} on spełniony, więc ${then}`;
}

// A character read from the input, as the learner would type it.
function typed(text) {
  return text === "\n" ? "ENTER (znak nowego wiersza)" : `znak „${text}”`;
}

function input(e) {
  if (e.how === "get") {
    return `program wczytał z wejścia ${typed(e.text)}`;
  }
  const numbers = listed(e.values.map(String));
  return e.values.length === 1
    ? `program wczytał z wejścia liczbę ${numbers}`
    : `program wczytał z wejścia liczby ${numbers}`;
}

function noInput(e) {
  if (e.how === "numbers") {
    return "program chciał wczytać liczbę, ale na wejściu nie było już nic do wczytania";
  }
  return "program nie czekał na ENTER, bo na wejściu nie było już nic do wczytania";
}

function buffered(e) {
  const said = has(e, "text") ? `tekst „${e.text}”` : "tekst";
  if (e.first) {
    return (
      `${said} trafił do bufora std::cout, czyli do pamięci, w której program zbiera tekst, zanim wyśle go ` +
      "na ekran; w tym nagraniu pojawia się on w konsoli dopiero przy std::endl, które opróżnia bufor"
    );
  }
  return `${said} trafił do bufora std::cout i czeka na wypisanie`;
}

function returned(e) {
  return `instrukcja return ustaliła wartość zwracaną przez funkcję ${e.function ?? "main"}: ${e.status}`;
}

// What the exit status says: what the return statement checked, where the
// model knows it, and nothing more.
export function meaning(status, checks = null, code = null) {
  if (checks === "output") {
    return status === 0
      ? " (0 oznacza, że program wypisał cały tekst)"
      : ` (${status} oznacza, że programowi nie udało się wypisać całego tekstu)`;
  }
  return code ? ` (tę liczbę podała instrukcja ${code})` : "";
}

// The pass's exchanges as the cause of what the flag says, or as against it.
function cause(e) {
  const n = e.exchanges;
  const were = n ? `${form(n, "Była", "Były", "Było")} w nim ${exchanges(n)}` : "Nie było w nim żadnej zamiany";
  if (!e.flag) {
    return `${were}.`;
  }
  const next = e.next ?? e.flag.value;
  const then = next ? "będzie kolejny przebieg" : "nie będzie kolejnego przebiegu";
  // A statement after the inner loop sets the flag before the outer loop
  // tests it.
  const value = e.flag.later
    ? `${e.flag.name} dostanie jeszcze wartość ${boolean(e.flag.value)}`
    : `${e.flag.name} ma wartość ${boolean(e.flag.value)}`;
  return next === n > 0 ? `${were}, więc ${value} i ${then}.` : `${were}, a mimo to ${value}, więc ${then}.`;
}

function passEnded(e, roles) {
  const order = e.order ?? roles?.order;
  const next = e.next ?? e.flag?.value ?? false;
  let said = `Koniec przebiegu nr ${e.pass}. ${cause(e)}`;
  if (e.finished >= e.size) {
    said += " Wszystkie liczby są już na swoich miejscach";
    if (has(e, "values")) {
      said += ": " + e.values.join(between(order));
    }
    if (next && !e.flag) {
      const outer = roles.outer;
      said += `, ale program przejdzie tablicę jeszcze raz: pętla ${outer.kind} z wiersza ${outer.line} powtarza przebiegi bez względu na zamiany`;
    } else if (next && e.exchanges) {
      said +=
        `, ale program jeszcze o tym nie wie: w tym przebiegu ${e.exchanges === 1 ? "była zamiana" : "były zamiany"}, ` +
        "więc przejdzie tablicę jeszcze raz, żeby to sprawdzić";
    }
    said += ".";
  } else if (e.finished) {
    said += ` ${capital(inPlace(e.finished, e.size))}.`;
  }
  if (e.sorted === false && e.exchanges === 0) {
    said += ` Liczby nie są jednak ułożone ${ordered(order)}.`;
  }
  return said;
}

// The numbers at the end that are in their places, in words.
export function inPlace(finished, size) {
  if (finished >= size) {
    return "wszystkie liczby są już na swoich miejscach";
  }
  if (finished === 1) {
    return "ostatnia liczba jest już na swoim miejscu";
  }
  const are = form(finished, 1, 2, 5) === 2 ? "są" : "jest";
  return `ostatnie ${counted(finished, "liczba", "liczby", "liczb")} ${are} już na swoich miejscach`;
}

function end(e, roles) {
  const sorted = e.sorted ? ` Liczby w tablicy są posortowane ${ordered(e.order ?? roles?.order)}.` : "";
  return (
    `Teraz funkcja main się kończy (wiersz ${e.line}), a program zwraca kod zakończenia ${e.status}` +
    `${meaning(e.status, e.checks, e.code)}.${sorted} Razem: ${work(e.totals)}.`
  );
}

// Passes, comparisons and exchanges, each with its noun.
export function work(totals) {
  const [passesMade, compared, exchangesDone] = totals;
  return `${passes(passesMade)}, ${comparisons(compared)}, ${exchanges(exchangesDone)}`;
}

function stopped(e) {
  return `Tu nagranie się urywa: wiersz ${e.line} już się nie wykonał. Do tej pory: ${work(e.totals)}.`;
}

function compare(e, roles) {
  const [cellsCompared, numbers] = asWritten(e, roles);
  return `Teraz porównanie nr ${e.comparison} (wiersz ${e.line}): czy ${cellsCompared}, czyli czy ${numbers}?`;
}

function exchange(e, roles) {
  const name = arrayOf(e, roles);
  const [i, j] = e.positions;
  const [a, b] = e.values;
  return `Teraz (wiersz ${e.line}) zaczyna się zamiana liczb z komórek ${name}[${i}] i ${name}[${j}], czyli ${a} i ${b}.`;
}

function wait(e) {
  if (e.how === "numbers") {
    const said = `Teraz wykona się wiersz ${e.line}: program wczyta liczbę z wejścia (std::cin >>)`;
    return e.out ? `${said}, ale na wejściu nie ma już nic do wczytania.` : `${said}.`;
  }
  const said = `Teraz wykona się wiersz ${e.line}: wywołanie std::cin.get(), które czeka na naciśnięcie ENTER`;
  return e.out
    ? `${said}; na wejściu nie ma już nic do wczytania, więc program od razu przejdzie dalej.`
    : `${said}, czyli na znak z wejścia.`;
}

function continues(e) {
  return `Teraz wykona się dalszy ciąg tej samej instrukcji, z wiersza ${e.line}.`;
}

function statement(e) {
  const [first, last] = e.lines;
  if (e.part) {
    return (
      `Teraz zacznie się wykonywać instrukcja z wierszy ${first}–${last} (gdb zatrzymał się ` +
      `w wierszu ${e.line}): ${e.code}`
    );
  }
  const where = `wiersz ${e.line}` + (first !== last ? ` (instrukcja z wierszy ${first}–${last})` : "");
  return `Teraz wykona się ${where}: ${e.code}`;
}

function forHeader(e) {
  if (e.begins) {
    return (
      `Teraz zaczyna się pętla for (wiersz ${e.line}): najpierw wykona się ${e.do}, ` +
      `a potem program sprawdzi warunek ${e.test}.`
    );
  }
  return `Teraz (wiersz ${e.line}) pętla for wykona ${e.do} i sprawdzi warunek ${e.test}.`;
}

export const SAY = {
  answer,
  initialised,
  exchanged,
  finished,
  cells,
  created,
  assigned,
  gone,
  fault: (e, roles) => `${flagged(e.fault, roles)}.`,
  stopped,
  flag,
  veiled: (e) => `nadano wartość zmiennej ${e.name}; jaką, strona pokaże po odpowiedzi`,
  "loop-ended": loopEnded,
  incremented,
  declared,
  entered,
  left,
  output,
  "loop-test": loopTest,
  input,
  "no-input": noInput,
  buffered,
  returned,
  "pass-ended": passEnded,
  end,
  compare,
  exchange,
  wait,
  continues,
  for: forHeader,
  statement,
};

export function said(e, roles = null) {
  return SAY[e.event](e, roles);
}

// The events of the statement run before a step that the words tell: a
// loop's end is left to the test that ended it, where that is told.
function told(past) {
  const tested = past.events.filter((e) => e.event === "loop-test" && !e.held).map((e) => e.line);
  return past.events.filter((e) => !(e.event === "loop-ended" && tested.includes(e.line)));
}

// The whole sentence on step number (from 1) of total, from its facts: past,
// the line run before and its events, or null at the first step; ended, a
// pass-ended event or null; and now, the event of what runs now. The faults
// found by then are not in it: the page shows each in its own note right
// above the sentence, and the sentence would only repeat it.
export function note(number, total, facts, roles = null) {
  let parts;
  if (facts.past === null) {
    parts = ["Program zaczyna wykonywać funkcję main."];
  } else if (!told(facts.past).length) {
    parts = [`Przed chwilą wykonał się wiersz ${facts.past.line}.`];
  } else {
    const events = told(facts.past).map((e) => said(e, roles));
    parts = [`Przed chwilą (wiersz ${facts.past.line}) ${events.join("; ")}.`];
  }
  if (facts.ended !== null) {
    parts.push(said(facts.ended, roles));
  }
  parts.push(said(facts.now, roles));
  return `Krok ${number} z ${total}. ` + parts.join(" ");
}

// A count of new lines in the console, with the verb that goes with it.
export function linesOut(n) {
  if (n === 1) {
    return "w konsoli pojawił się nowy napis";
  }
  return `w konsoli ${form(n, "", "pojawiły", "pojawiło")} się ${counted(n, "napis", "napisy", "napisów")}`;
}

// The live region says less than the sentence: what changed, in a few words,
// with no code quoted and no step number, since a screen reader reads it out
// at every step and the whole sentence stays on the screen.

function asked(e) {
  const [first, second] = e.operands;
  return `porównanie nr ${e.comparison}: czy ${first.value} jest ${READ[e.operator]} ${second.value}?`;
}

function answered(e) {
  const [a, b] = e.operands.map((operand) => operand.value);
  const told = truth(e.operator, a, b);
  if (e.exchange) {
    return told;
  }
  return e.held ? `${told}, ale bez zamiany` : `${told}, bez zamiany`;
}

function swapped(e) {
  const [i, j] = e.positions;
  const [a, b] = e.values;
  return `po zamianie w komórce ${i} jest ${a}, a w komórce ${j} — ${b}`;
}

function totals(e) {
  const [passesMade, compared, exchangesDone] = e.totals;
  return (
    `koniec programu, kod zakończenia ${e.status}; razem ${passes(passesMade)}, ` +
    `${comparisons(compared)} i ${exchanges(exchangesDone)}`
  );
}

function still(e) {
  return e.again ? "nadal " : "";
}

function passShortly(e) {
  const n = e.exchanges;
  const were = n ? exchanges(n) : "nie było żadnej zamiany";
  return `koniec przebiegu nr ${e.pass}: ${were}` + (e.finished ? `; ${inPlace(e.finished, e.size)}` : "");
}

// Each kind of event in a few words, or null for one that changes nothing
// shown.
export const SHORTLY = {
  answer: answered,
  compare: asked,
  initialised: (e) =>
    e.values.every((v) => v === null) ? "tablica na razie bez wartości" : `wartości w tablicy: ${valuesOf(e.values)}`,
  cells: (e, roles) => e.cells.map(([i, v]) => `nowa wartość w ${arrayOf(e, roles)}[${i}]: ${v}`).join("; "),
  finished: () => "zamiana się skończyła",
  created: (e) => `zmienna ${e.name} ma wartość ${shown(e.value)}`,
  assigned: (e) => `zmienna ${e.name} ${still(e)}ma wartość ${shown(e.value)}`,
  gone: (e) => `zmienna ${e.name} przestała istnieć`,
  fault: (e, roles) => flagged(e.fault, roles),
  stopped: () => "tu nagranie się urywa",
  exchanged: swapped,
  flag: (e) => `zmienna ${e.name} ${still(e)}ma wartość ${boolean(e.value)}`,
  veiled: (e) => `zmiennej ${e.name} nadano wartość, ukrytą do odpowiedzi`,
  incremented: (e) => `zmienna ${e.name} ma teraz wartość ${e.value}`,
  declared: (e) => `zmienna ${e.name} ma wartość ${e.value}`,
  entered: (e) => `początek funkcji ${e.function}`,
  left: (e) => `powrót z funkcji ${e.function}`,
  "loop-test": (e) => (e.held ? `początek przebiegu nr ${e.pass}` : `koniec pętli ${e.kind}`),
  "pass-ended": passShortly,
  end: totals,
  exchange: (e) => `teraz zamiana ${e.values[0]} i ${e.values[1]}`,
  "loop-ended": (e) =>
    has(e, "value")
      ? `zmienna ${e.name} doszła do ${e.value}, koniec pętli ${e.kind ?? "for"}`
      : `koniec pętli ${e.kind ?? "for"}`,
  output: (e) => linesOut(e.lines.length),
  input: (e) => (e.how === "get" ? "program wczytał znak z wejścia" : `wczytane liczby: ${e.values.join(", ")}`),
  "no-input": (e) => (e.how === "numbers" ? "program nie miał skąd wczytać liczby" : "program nie czekał na ENTER"),
  buffered: () => null,
  returned: (e) => `funkcja ${e.function ?? "main"} zwraca ${e.status}`,
  wait: (e) => `teraz wiersz ${e.line}: ` + (e.how === "numbers" ? "wczytanie liczby" : "czekanie na ENTER"),
  continues: (e) => `teraz wiersz ${e.line}, dalszy ciąg instrukcji`,
  for: (e) => `teraz wiersz ${e.line}, ` + (e.begins ? "początek pętli for" : "kolejne powtórzenie pętli for"),
  statement: (e) => `teraz wiersz ${e.line}`,
};

export function shortly(e, roles = null) {
  return SHORTLY[e.event](e, roles);
}

// What the live region says at a step, from the same facts as note: a short
// sentence for each event that changed what is shown; a fault found before
// only by its step, but the whole of it again at the last step.
export function brief(facts, roles = null, last = false) {
  const past = facts.past === null ? ["początek funkcji main"] : told(facts.past).map((e) => shortly(e, roles));
  const found = (facts.faults ?? []).map((e) => shortly(e, roles));
  const standing = (facts.standing ?? []).map(({ fault: f }) =>
    last ? flagged(f, roles) : `błąd z kroku ${f.step + 1} wciąż trwa`,
  );
  const ended = facts.ended === null ? [] : [shortly(facts.ended, roles)];
  const parts = [...past, ...ended, ...found, shortly(facts.now, roles), ...standing].filter((part) => part);
  return parts.map((part) => capital(part) + (part.endsWith("?") ? "" : ".")).join(" ");
}

// Why an exchange question's answer is so, in the comparison's words, after
// the comparison: "tak, bo 99 > -23", "nie, bo 99 nie jest większe od 121".
function exchangeReason(q, roles) {
  const [a, b] = q.operands.map((operand) => operand.value);
  const asWrittenNumbers = `${a} ${q.operator} ${b}`;
  const written = q.written ?? [];
  if (q.answer) {
    return q.held ? `tak, bo ${asWrittenNumbers}` : `tak, choć ${truth(q.operator, a, b)}`;
  }
  if (!q.held) {
    return `nie, bo ${truth(q.operator, a, b)}`;
  }
  if (written.length) {
    const name = arrayOf(q, roles);
    return `nie, bo choć ${asWrittenNumbers}, liczby nie zamieniły się miejscami, tylko ${writes(written, name, true)}`;
  }
  return a === b
    ? `nie, bo choć ${asWrittenNumbers}, obie liczby są równe i w tablicy nic się nie zmieniło`
    : `nie, bo choć ${asWrittenNumbers}, w tablicy nic się nie zmieniło`;
}

// Why another pass follows or not: the pass's exchanges and the flag, where
// there is one.
function anotherReason(q) {
  const n = q.exchanges;
  const were = n
    ? `w tym przebiegu ${form(n, "była", "były", "było")} ${exchanges(n)}`
    : "w tym przebiegu nie było żadnej zamiany";
  const yes = q.answer ? "tak" : "nie";
  if (!q.flag) {
    if (!q.loop) {
      return "nie, bo żadna pętla nie powtarza przebiegów";
    }
    const test = `warunek pętli ${q.loop.kind} z wiersza ${q.loop.line}`;
    return q.answer ? `tak, bo ${test} jest nadal spełniony` : `nie, bo ${test} nie jest już spełniony`;
  }
  const value = `${q.flag.name} ${q.flag.later ? "dostanie jeszcze" : "ma"} wartość ${boolean(q.flag.value)}`;
  return q.answer === n > 0 ? `${yes}, bo ${were}, więc ${value}` : `${yes}, bo ${value}, choć ${were}`;
}

// The pairs a pass exchanges, in the order exchanged: "99 i -23, 99 i 34
// oraz 121 i 98".
function pairsOf(exchanged) {
  const pairs = exchanged.map(([a, b]) => `${a} i ${b}`);
  return pairs.length > 1 ? `${pairs.slice(0, -1).join(", ")} oraz ${pairs[pairs.length - 1]}` : pairs[0];
}

function exchangesReason(q) {
  const n = q.answer;
  if (n === 0) {
    return "0, bo w tym przebiegu żadne porównanie nie kończy się zamianą";
  }
  const only = n === 1 ? "tylko " : "kolejno ";
  return `${n}, bo w tym przebiegu zamieniają się miejscami ${only}${pairsOf(q.exchanged)}`;
}

// Why the number at the end is the one: the largest (or smallest) of the
// cells the pass still sorts, where the recording says it is.
function lastReason(q, roles) {
  const name = arrayOf(q, roles);
  const cell = `${name}[${q.end}]`;
  if (!q.extreme) {
    return `${q.answer}, bo po tym przebiegu w ${cell} jest ${q.answer}`;
  }
  const which = q.order === "descending" ? "najmniejsza" : "największa";
  const among = `${which} z liczb w komórkach od ${name}[0] do ${cell}`;
  return q.moved
    ? `${q.answer}, bo to ${among}: zamiany przesuwają ją w prawo, aż stanie w ${cell}`
    : `${q.answer}, bo to ${among} i już stoi w ${cell}`;
}

function passesReason(q) {
  const n = q.answer;
  const firstClean = q.clean.indexOf(true) === n - 1;
  if (q.flag && firstClean) {
    return `${n}, bo dopiero w przebiegu nr ${n} nie ma żadnej zamiany, więc na nim sortowanie się kończy`;
  }
  if (!q.flag && q.loop) {
    return `${n}, bo tyle razy pętla ${q.loop.kind} z wiersza ${q.loop.line} powtarza przebiegi`;
  }
  return `${n}, bo sortowanie kończy się po przebiegu nr ${n}`;
}

// The questions of the page's questions' mode, by kind: what is asked, and
// the reason given with the answer, from the recording; the verdict puts
// the reason after "Dobrze:" or "Prawidłowa odpowiedź:".
export const QUESTIONS = {
  "array-after-pass": {
    ask: () => "Jak ułożą się liczby w tablicy po tym przebiegu?",
    reason: (q) => "po tym przebiegu w tablicy są kolejno " + q.answer.join(" "),
  },
  exchange: {
    ask: (q, roles) => {
      const name = arrayOf(q, roles);
      return `Czy ${name}[${q.positions[0]}] i ${name}[${q.positions[1]}] zamienią się miejscami?`;
    },
    reason: exchangeReason,
  },
  "another-pass": {
    ask: () => "Czy będzie kolejny przebieg?",
    reason: anotherReason,
  },
  "passes-needed": {
    ask: () => "Ile przebiegów będzie potrzebnych?",
    reason: passesReason,
  },
  "exchanges-in-pass": {
    ask: () => "Ile zamian będzie w tym przebiegu?",
    reason: exchangesReason,
  },
  "last-in-pass": {
    ask: (q, roles) => `Która liczba trafi na koniec w tym przebiegu, czyli do ${arrayOf(q, roles)}[${q.end}]?`,
    reason: lastReason,
  },
};

export function ask(question, roles = null) {
  return QUESTIONS[question.kind].ask(question, roles);
}

export function reason(question, roles = null) {
  return QUESTIONS[question.kind].reason(question, roles);
}

// What the run is; name is the file that it was built from, as the page's
// first run names it: the other runs of a page are of main.cpp built with
// other numbers.
export function about(run, name = null) {
  let said =
    `Nagranie działania programu z pliku ${name || run.source.name}, zrobione przez debuger (gdb): ` +
    `${steps(run.steps.length)}, każdy to chwila tuż przed wykonaniem kolejnej instrukcji.` +
    sorting(run);
  const input = run.recording.input ?? "";
  if (input === "") {
    said +=
      " Podczas nagrywania wejście programu było puste, więc program nie czekał, aż ktoś coś wpisze z klawiatury.";
  } else {
    said += ` Podczas nagrywania na wejście programu podano tekst „${input.replace(/\s+$/, "")}”.`;
  }
  if (name !== null) {
    said += " To ten sam program, tylko z innymi liczbami w tablicy.";
  }
  if (run.stopped && run.stopped.why === "limit") {
    said += ` Nagranie obejmuje tylko pierwsze ${steps(run.stopped.steps)}, bo program się nie skończył.`;
  } else if (run.stopped) {
    said += " Nagranie urywa się przed instrukcją, która sięgnęłaby poza tablicę.";
  }
  for (const f of run.faults) {
    said += ` ${flagged(f, run.roles)}.`;
  }
  return said;
}

// The numbers sorted and how, as far as the model found them.
function sorting(run) {
  let said = "";
  // Where no sort was found, there is no array to name the numbers of.
  if (run.first.length && !run.first.includes(null)) {
    said += ` Liczby w tablicy: ${run.first.join(" ")}.`;
  } else if (run.first.length) {
    said += ` Tablica na końcu: ${run.last.map((v) => v ?? "?").join(" ")} („?” to komórka bez wartości).`;
  }
  if (run.roles) {
    said += ` Program sortuje je ${ordered(run.roles.order)}: tak wynika z porównania w wierszu ${run.roles.comparison.line}.`;
  }
  if (run.missing) {
    said += ` ${missed(run.missing)} Kroki programu, jego zmienne i konsola są pokazane jak zawsze.`;
  }
  return said;
}

// Why a box of "Zmień liczby" holds no number that the program can take.
const NOT_A_NUMBER = {
  empty: (cell) => `w komórce ${cell} nic nie wpisano; wpisz liczbę od -2147483648 do 2147483647`,
  whole: (cell, typed) =>
    `w komórce ${cell} „${typed}” nie jest liczbą całkowitą; wpisz liczbę od -2147483648 do 2147483647`,
  range: (cell, typed) =>
    `liczba ${typed} z komórki ${cell} nie mieści się w typie std::int32_t (od -2147483648 do 2147483647)`,
};

// What a run that the page made itself is: never a recording of the
// compiled program, and the page says so first. notes are the remarks that
// the page made as it ran the program; file is the name of the file that
// the program came from, or null for one pasted.
export function madeHere(run, notes, file) {
  let said =
    `${file === null ? "Ten wklejony program" : `Ten program z pliku ${file}`} wykonała sama strona: to nie jest nagranie ` +
    `skompilowanego programu. Ma ${steps(run.steps.length)}, każdy to chwila tuż przed wykonaniem ` +
    "kolejnej instrukcji." +
    sorting(run);
  const input = run.recording.input ?? "";
  said +=
    input.trim() === ""
      ? " Wejście programu było puste."
      : ` Na wejście programu podano tekst „${input.replace(/\s+$/, "")}”.`;
  if (run.stopped && run.stopped.why === "limit") {
    said += ` Strona przerwała program, gdy wykonał ${steps(run.stopped.steps)}, bo się nie kończył.`;
  } else if (run.stopped && run.stopped.why === "outside") {
    said += " Strona zatrzymała program przed instrukcją, która sięgnęłaby poza tablicę.";
  }
  for (const f of run.faults) {
    said += ` ${flagged(f, run.roles)}.`;
  }
  return [said, ...notes.map((note) => `Uwaga — ${note}.`)].join(" ");
}

// The runs that a page of several may hold, in the order shown, with what the
// page calls them; a run of another name is called by its numbers.
export const NAMED = {
  wbudowane: "liczby wbudowane w program",
  posortowane: "liczby już posortowane rosnąco",
  odwrotne: "liczby posortowane malejąco",
  rowne: "sześć równych liczb",
  powtorzenia: "liczby z powtórzeniami",
  skrajne: "największa i najmniejsza liczba 32-bitowa, 0 i -1",
};

// The trace's and the picture's own words; name is the array's.
export const TRACE = {
  heading: (name) => `${arrayNamed(name)} po porównaniu`,
  passStart: (n) => `przebieg ${n}, na początku:`,
  comparison: (n) => `porównanie ${n}:`,
  step: (k) => `krok ${k}:`,
  // How the sort ended: the last pass's exchanges and the flag, or the loop
  // around the passes where there is no flag.
  ended: (n, exchangesMade, flag, outer) => {
    if (flag === null) {
      return `po przebiegu ${n} skończyła się pętla ${outer.kind} z wiersza ${outer.line}: koniec sortowania`;
    }
    const value = `${flag.name} ma wartość ${boolean(flag.value)}`;
    if (exchangesMade === 0) {
      return `w przebiegu ${n} nie było żadnej zamiany, więc ${value}: koniec sortowania`;
    }
    return `po przebiegu ${n} ${value}: koniec sortowania`;
  },
  sorted: (name, order) => `${arrayNamed(name)} posortowana ${ordered(order)}:`,
  cut: (name) => `${arrayNamed(name)}, gdy nagranie się urwało:`,
  last: (name) => `${arrayNamed(name)} na końcu:`,
};

export const PICTURE = {
  title: (numbers) => `Sortowanie bąbelkowe: ${numbers.join(" ")}`,
  before: (name) => `${arrayNamed(name)} przed porównaniem`,
  number: "nr",
  pass: (n) => `przebieg ${n}`,
  end: ["koniec", "sortowania"],
  array: (name) => arrayNamed(name),
  sorted: (order) => ["posortowana", ordered(order)],
  last: ["na końcu"],
};

export const PAGE = {
  title: "Sortowanie bąbelkowe krok po kroku",
  noScript:
    "Przechodzenie krok po kroku przez działanie programu wymaga JavaScriptu, który jest teraz wyłączony. " +
    "Poniżej jest sam kod źródłowy programu.",
  stepsName: "Kroki programu",
  barName: "Krok programu i pytanie",
  first: "⇤",
  firstTitle: "Pierwszy krok (Home)",
  firstName: "Pierwszy krok",
  previous: "←",
  previousTitle: "Poprzedni krok (←)",
  previousName: "Poprzedni krok",
  next: "→",
  nextTitle: "Następny krok (→)",
  nextName: "Następny krok",
  last: "⇥",
  lastTitle: "Ostatni krok (End)",
  lastName: "Ostatni krok",
  sliderName: "Krok",
  play: "▶ Odtwórz",
  pause: "❚❚ Wstrzymaj",
  speed: "tempo",
  every4000: "1 krok na 4 sekundy",
  every2000: "1 krok na 2 sekundy",
  every1000: "1 krok na sekundę",
  every500: "2 kroki na sekundę",
  every200: "5 kroków na sekundę",
  runs: "dane",
  questions: "Pytania",
  questionsTitle: "Pytania na początku każdego przebiegu, przy każdym porównaniu i pod koniec każdego przebiegu",
  jumpsName: "Skok do porównania lub przebiegu",
  previousComparison: "← porównanie",
  previousComparisonTitle: "Poprzednie porównanie (,)",
  previousComparisonName: "Poprzednie porównanie",
  nextComparison: "porównanie →",
  nextComparisonTitle: "Następne porównanie (.)",
  nextComparisonName: "Następne porównanie",
  previousPass: "← przebieg",
  previousPassTitle: "Poprzedni przebieg (Page Up)",
  previousPassName: "Poprzedni przebieg",
  nextPass: "przebieg →",
  nextPassTitle: "Następny przebieg (Page Down)",
  nextPassName: "Następny przebieg",
  yes: "Tak",
  yesKey: "T",
  no: "Nie",
  noKey: "N",
  check: "Sprawdź",
  checkKey: "Enter",
  prompt: "Odpowiedz, aby przejść dalej.",
  more: "Więcej",
  help: "Klawisze ?",
  helpName: "Klawisze strony",
  helpTitle: "Pokaż lub ukryj listę klawiszy strony (?)",
  keys: [
    "Klawisze: ",
    { kbd: "←" },
    " ",
    { kbd: "→" },
    " krok, ",
    { kbd: "," },
    " ",
    { kbd: "." },
    " porównanie, ",
    { kbd: "Page Up" },
    " ",
    { kbd: "Page Down" },
    " przebieg, ",
    { kbd: "Home" },
    " ",
    { kbd: "End" },
    " początek i koniec, ",
    { kbd: "Spacja" },
    " lub ",
    { kbd: "Esc" },
    " wstrzymuje odtwarzanie; w trybie pytań ",
    { kbd: "T" },
    " to „tak”, ",
    { kbd: "N" },
    " to „nie”, a ",
    { kbd: "Enter" },
    " sprawdza wpisaną tablicę.",
  ],
  codeName: "Kod źródłowy",
  codeHint:
    "Podświetlona jest instrukcja, która wykona się jako następna; ▶ przy numerze wskazuje wiersz, " +
    "na którym zatrzymał się debuger (gdb).",
  legend:
    "Polskie litery w napisach są zapisane jako bajty strony kodowej 852, której używa konsola w polskiej " +
    "wersji systemu Windows: ",
  legendIs: " to ",
  escapeTitle: (written, character) =>
    `${written}: bajt 0x${written.slice(2).toUpperCase()}, który w stronie kodowej 852 oznacza ${character}`,
  variables: "Zmienne",
  array: "tablica",
  keyName: "Oznaczenia",
  compared: "porównywana para",
  exchanged: "po zamianie",
  changed: "zmienione przed chwilą",
  finished: "na pewno na swoim miejscu",
  counter: (name) => `↑ ${name}`,
  calls: "wywołania",
  countsTitle: "Praca sortowania do tej pory",
  console: "Konsola",
  consoleHint: [
    "To, co program wypisał do tej pory. Tekst pojawia się w konsoli przy każdym ",
    { code: "std::endl" },
    ".",
  ],
  nothingYet: "(jeszcze nic)",
  position: (number, total) => `krok ${number} z ${total}`,
  ended: (status, checks = null, code = null) =>
    `Po tym kroku program kończy działanie i zwraca kod zakończenia ${status}${meaning(status, checks, code)}.`,
  cutOff: "W tym kroku nagranie się urywa: program nie zakończył działania.",
  workTitle: "Praca sortowania dla różnych danych",
  workHint:
    "Ile przebiegów, porównań i zamian wykonało to samo sortowanie dla każdego zestawu liczb, od początku do " +
    "końca. Im krótszy pasek, tym mniej pracy: liczby już posortowane to najlepszy przypadek (optymistyczny), " +
    "liczby posortowane malejąco — najgorszy (pesymistyczny).",
  workShown: "pokazywane teraz",
  workFacts: "Skąd te liczby",
  workMost:
    "15 to najwięcej zamian, jakich może potrzebować sześć liczb: tyle jest wszystkich par (5 + 4 + 3 + 2 + 1).",
  workPairs:
    "Zamian jest zawsze tyle, ile par liczb stoi w złej kolejności: każda zamiana poprawia dokładnie jedną parę.",
  workSix: "30 porównań to 6 przebiegów × 5 porównań: każdy przebieg porównuje wszystkie sąsiednie pary.",
  workEqual: ["Równych liczb program nie zamienia, bo warunek to ", { code: ">" }, ", a nie ", { code: ">=" }, "."],
  workRuns: "dane",
  workPasses: "przebiegi",
  workComparisons: "porównania",
  workExchanges: "zamiany",
  label: (name, first) => `${NAMED[name] ?? "liczby"}: ${first.join(" ")}`,
  fileLabel: (file, first) => `nagranie z pliku ${file}: ${first.join(" ")}`,
  score: (right, given) => `Dobre odpowiedzi: ${right} z ${given}`,
  verdict: (right, reasonGiven) => (right ? `Dobrze: ${reasonGiven}.` : `Źle. Prawidłowa odpowiedź: ${reasonGiven}.`),
  difference: (cell) => ` Pierwsza różnica: tablica[${cell}].`,
  earlier: (verdictGiven) => `Poprzednie pytanie: ${verdictGiven}`,
  faultBack: (number) => `Wróć do kroku ${number}`,
  rightSign: "✓",
  wrongSign: "✗",
  typed: "Twoja odpowiedź",
  rightArray: "Prawidłowa odpowiedź",
  passHint: (order) =>
    `Wskazówka: w każdym przebiegu ${order === "ascending" ? "największa" : "najmniejsza"} z liczb, które nie ` +
    "są jeszcze na swoich miejscach, przesuwa się zamianami w prawo, aż trafi na swoje miejsce.",
  noQuestions:
    "Tu nie ma pytań: pytania dotyczą całych przebiegów sortowania, a w tym nagraniu żaden przebieg się nie skończył.",
  hiddenValue: "? (ukryte do odpowiedzi)",
  learnerName: "Imię i nazwisko",
  printResult: "Drukuj wynik",
  copyResult: "Kopiuj wynik",
  restart: "Zacznij od nowa",
  copied: "Wynik jest w schowku: można go wkleić, na przykład do wiadomości dla nauczyciela.",
  copyByHand: "Przeglądarka nie pozwoliła skopiować wyniku: jest zaznaczony, skopiuj go klawiszami Ctrl+C.",
  restarted: "Odpowiedzi usunięte: pytania zaczynają się od nowa.",
  resultTitle: "Sortowanie bąbelkowe krok po kroku: wynik pytań",
  resultName: (name) => `Imię i nazwisko: ${name || "(nie wpisano)"}`,
  resultDate: (when) => `Data i godzina: ${when}`,
  resultRun: (label, right, given) => `${label} — dobre odpowiedzi ${right} z ${given}`,
  resultMissed: (number, question, typed, right) =>
    `  krok ${number}: ${question} Odpowiedź: ${typed}. Prawidłowa: ${right}.`,
  resultNone: "(bez odpowiedzi)",
  resultYes: "tak",
  resultNo: "nie",
  whole: "Wpisz liczbę całkowitą w każdą komórkę.",
  wholeOne: "Wpisz jedną liczbę całkowitą.",
  numberBox: "Odpowiedź: liczba",
  notAnswered: "Bez odpowiedzi.",
  waiting: (question) => ` Pytanie: ${question}`,
  box: (cell) => `tablica[${cell}] po przebiegu`,
  summaryTitle: "Podsumowanie pytań",
  summary: (score, missed) =>
    `${score[0].toUpperCase()}${score.slice(1)}.` +
    (missed ? " Pytania z błędną odpowiedzią albo bez odpowiedzi:" : " Wszystkie odpowiedzi są dobre."),
  missed: (number, question) => `krok ${number}: ${question}`,
  switched: (label, briefGiven) => `${label}. ${briefGiven}`,
  programTitle: "Twój program",
  programHint:
    "Wklej tu swój plik main.cpp albo otwórz go z dysku i naciśnij „Uruchom”: strona wykona go sama, bez " +
    "kompilatora, i pokaże jako kolejne dane, do wyboru na liście „dane”. Kod zostaje w tej przeglądarce: " +
    "strona niczego nie wysyła. Strona zna tylko tę część C++, której używają lekcje, i zatrzymuje program " +
    "po 1000 krokach; program, którego nie umie wykonać, nagrać można narzędziem tools/page ze źródeł projektu, " +
    "na Linuksie z gdb.",
  programText: "Kod programu",
  programFile: "Plik z kodem programu",
  programInput: "Liczby, które program wczyta (można nie wpisywać)",
  programRun: "Uruchom",
  programRunName: "program",
  programLabel: (file, first) => `twój program ${file}${first.length ? `: ${first.join(" ")}` : ""}`,
  programEmpty: "Nie uruchomiono programu: pole z kodem jest puste.",
  programBroken:
    "Strona nie umiała wykonać tego programu; nagrać go można narzędziem tools/page ze źródeł projektu, na Linuksie z gdb.",
  programRefused: (file, why) => `Nie otwarto pliku ${file}: ${UNREAD[why]}.`,
  numbersTitle: "Zmień liczby",
  numbersHint:
    "Sześć liczb całkowitych od -2147483648 do 2147483647, które program z tej strony wpisze do tablicy " +
    "w miejsce swoich. Strona wykona go sama i pokaże jako kolejne dane.",
  numbersBox: (cell) => `tablica[${cell}]`,
  numbersRun: "Uruchom z tymi liczbami",
  numbersRunName: "liczby",
  numbersLabel: (first) => `twoje liczby: ${first.join(" ")}`,
  numbersWrong: ({ cell, wrong, why }) => `Nie uruchomiono programu: ${NOT_A_NUMBER[why](`tablica[${cell}]`, wrong)}.`,
  fileTitle: "Nagranie z dysku",
  fileRun: "plik",
  fileHint:
    "Nagranie, które zapisało tools/record (plik .json), otwiera się tu jako kolejne dane, do wyboru na liście " +
    "„dane”. Plik zostaje w tej przeglądarce: strona niczego nie wysyła.",
  fileName: "Plik z nagraniem",
  // Why a file was not opened, by what in it does not fit.
  refused: (file, what, step, limit) =>
    `Nie otwarto pliku ${file}: ${UNFIT[what](step === null ? 0 : step + 1, limit)}.`,
};

// Why a file was not taken as a program's text.
const UNREAD = {
  read: "przeglądarka nie mogła go odczytać",
  size: "jest większy niż 64 KB, a kod programu dla tej strony nie może być dłuższy",
  binary: "to nie jest plik tekstowy, bo ma bajty zerowe",
  encoding: "to nie jest tekst w kodowaniu UTF-8",
};

const UNFIT = {
  read: () => "przeglądarka nie mogła go odczytać",
  size: (_, limit) => `jest za duży na nagranie (ponad ${limit} bajtów)`,
  json: () => "to nie jest tekst w formacie JSON",
  shape: () => "to nie jest nagranie z tools/record, które ma pola source, lines, steps, output, status i stopped",
  source: () => "nazwa pliku z kodem (source) jest pusta albo nie jest tekstem",
  lines: (_, limit) => `wiersze kodu (lines) nie są listą tekstów albo jest ich więcej niż ${limit}`,
  output: () => "to, co program wypisał (output), nie jest tekstem",
  steps: (_, limit) => `nagranie musi mieć od 1 do ${limit} kroków (steps)`,
  step: (number) => `krok ${number} nie ma dokładnie pól line, variables i written`,
  line: (number) => `krok ${number} wskazuje wiersz, którego nie ma w kodzie`,
  written: (number) => `w kroku ${number} liczba wypisanych bajtów (written) nie zgadza się z output`,
  variables: (number, limit) =>
    `w kroku ${number} zmienne (variables) nie są obiektem albo jest ich więcej niż ${limit}`,
  name: (number) => `w kroku ${number} jest nazwa, jakiej zmienna w C++ mieć nie może`,
  value: (number, limit) =>
    `w kroku ${number} zmienna ma wartość inną niż liczba całkowita, true, false, nullptr lub tablica ` +
    `do ${limit} komórek`,
  stopped: () => "pola status i stopped nie pasują do siebie ani do kroków",
  model: () => "strona nie znajduje w tym nagraniu sortowania, które umie pokazać",
};
