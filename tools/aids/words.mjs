// Every word that a learner reads, in Polish: the noun form that goes with a
// number, lists and the line that counts the sort's work; a fault in words;
// the page's sentence on each step and the live region's brief; the
// questions' texts; and what the page says a run is. The model gives the
// facts, and nothing else in the aids words them.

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

// What a pass made: its exchanges, or none.
export function made(n) {
  return n ? exchanges(n) : "bez zamian";
}

// What one comparison did: wrong, where tablica changed otherwise.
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

// A fault of the run, {kind, step, facts}, in words.
export function fault(f) {
  const facts = f.facts;
  if (f.kind === "lost") {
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
  if (f.kind === "unsorted") {
    const i = facts.left;
    const [a, b] = facts.values;
    return `tablica nie jest posortowana: ${a} > ${b} w tablica[${i}] i tablica[${i + 1}]`;
  }
  if (f.kind === "outside") {
    const name = facts.name;
    const last = facts.size - 1;
    return (
      `instrukcja z wiersza ${facts.line} sięgnęłaby po komórkę ${name}[${facts.index}], której nie ma: ` +
      `${name} ma tylko komórki od ${name}[0] do ${name}[${last}], więc nagranie zatrzymano tuż przed tą instrukcją`
    );
  }
  const said = `sortowanie nie kończy się: po ${facts.steps} krokach program nadal działa`;
  if (facts.flag === null || facts.flag === undefined) {
    return said;
  }
  return (
    said +
    `, bo zmienna czyKolejnyPrzebieg ma wartość true; ostatni raz wartość true nadał jej wiersz ${facts.flag} ` +
    `(${facts.code})` +
    (facts.neverFalse ? ", a żaden wiersz programu nie ustawia jej na false" : "")
  );
}

// Every fault of the run in one line, each with its step, or "".
export function faults(run) {
  return run.faults.map((f) => `krok ${f.step + 1}: ${fault(f)}`).join("; ");
}

// What the page says of a variable with no value, by its state.
export const ABSENT = {
  "not-created": "jeszcze nie utworzona",
  "not-yet": "jeszcze bez wartości",
  unborn: "jeszcze nie istnieje",
  gone: "istnieje tylko w swoim bloku { }",
};

// Whether an event holds a fact that only some events of its kind have.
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

// The sentences of the page, one function for each kind of event: first
// what the statement just run did, then, where one ended, the pass, then
// what runs now.

function answer(e) {
  const [left, right] = e.values;
  let said = `sprawdzono warunek w porównaniu nr ${e.comparison}: `;
  if (e.met) {
    said += `${left} jest większe od ${right}, więc warunek jest spełniony`;
    said += e.exchange ? " i liczby zamienią się miejscami" : "";
  } else {
    said += `${left} nie jest większe od ${right}, więc warunek nie jest spełniony i liczby zostają na swoich miejscach`;
  }
  if (e.finished) {
    said +=
      `; liczba w komórce tablica[${e.comparisonRight}] była już na swoim miejscu, ` +
      "więc to porównanie nie mogło niczego zmienić";
  }
  return said;
}

function initialised(e) {
  return "utworzono zmienną tablica z wartościami " + e.values.join(", ");
}

function exchanged(e) {
  const [i, j] = e.positions;
  const [a, b] = e.values;
  return `zamieniono miejscami wartości tablica[${i}] i tablica[${j}]: w tablica[${i}] jest teraz ${a}, a w tablica[${j}] — ${b}`;
}

function cells(e) {
  const said = e.cells.map(([i, v]) => `tablica[${i}] = ${v}`).join(", ");
  const parts = [
    ...e.twice.map((v) => `${v} jest teraz w tablicy ${times(e.times[String(v)])}`),
    ...e.waiting.map(([v, holder]) =>
      holder ? `${v} czeka w zmiennej ${holder}` : `liczby ${v} nie ma teraz w tablicy`,
    ),
  ];
  return said + (parts.length ? ": " + parts.join(", a ") : "");
}

function finished(e) {
  const [cell, v] = e.cell;
  const [i, j] = e.positions;
  const [a, b] = e.values;
  return `tablica[${cell}] = ${v}: zamiana skończona, w tablica[${i}] jest teraz ${a}, a w tablica[${j}] — ${b}`;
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

function warned(e) {
  return `Uwaga: ${fault(e.fault)}.`;
}

function flag(e) {
  if (e.created) {
    return `utworzono zmienną czyKolejnyPrzebieg z wartością ${boolean(e.value)}`;
  }
  const said = `ustawiono czyKolejnyPrzebieg na ${boolean(e.value)}`;
  return e.again ? said + " (ta zmienna miała już tę wartość)" : said;
}

function loopEnded(e) {
  const said = "pętla for się skończyła i licznik już nie istnieje";
  if (!has(e, "value")) {
    return said;
  }
  return `licznik zwiększył się do ${e.value}; warunek ${e.test} nie jest spełniony, więc ${said}`;
}

function incremented(e) {
  return `licznik zwiększył się do ${e.value}`;
}

function declared(e) {
  return `utworzono zmienną licznik z wartością ${e.value}`;
}

function output(e) {
  const quoted = e.lines.map((text) => `„${text}”`);
  const said = quoted.length === 1 ? "w konsoli pojawił się napis " : "w konsoli pojawiły się napisy ";
  return said + listed(quoted);
}

function whileTest(e) {
  if (e.flag) {
    return `sprawdzono warunek pętli while: czyKolejnyPrzebieg ma wartość true, więc zaczyna się przebieg ${e.pass}`;
  }
  return "sprawdzono warunek pętli while: czyKolejnyPrzebieg ma wartość false, więc pętla while się skończyła";
}

function noInput() {
  return "program nie czekał na ENTER, bo wejście było puste";
}

function buffered(e) {
  const said = has(e, "text") ? `tekst „${e.text}”` : "tekst";
  if (e.first) {
    return (
      `${said} trafił do bufora std::cout, czyli do pamięci, w której program zbiera tekst, zanim wyśle go ` +
      "na ekran; w tym nagraniu pojawia się on w konsoli dopiero przy std::endl, które opróżnia bufor"
    );
  }
  return `${said} czeka w buforze std::cout`;
}

function returned(e) {
  return `instrukcja return ustaliła wartość zwracaną przez funkcję main: ${e.status}`;
}

function passEnded(e) {
  const then = e.flag ? "więc będzie kolejny przebieg" : "więc pętla while się skończy";
  let said = `Koniec przebiegu ${e.pass}: ${made(e.exchanges)}; czyKolejnyPrzebieg ma wartość ${boolean(e.flag)}, ${then}.`;
  if (has(e, "values")) {
    said += " Przebieg bez zamian oznacza, że każda para sąsiadów jest w dobrej kolejności: ";
    said += e.values.join(" ≤ ") + ".";
  }
  if (e.finished) {
    const place = inPlace(e.finished, e.size);
    said += ` ${place[0].toUpperCase()}${place.slice(1)}`;
    if (e.finished >= e.size && e.flag) {
      said +=
        ", ale program jeszcze o tym nie wie: w tym przebiegu była zamiana, więc przejdzie tablicę " +
        "jeszcze raz, żeby to sprawdzić";
    }
    said += ".";
  }
  return said;
}

function end(e) {
  const meaning = e.status === 0 ? "0 oznacza, że program zakończył się bez błędu" : "kod inny niż 0 oznacza błąd";
  return (
    `Teraz funkcja main się kończy (wiersz ${e.line}), a program zwraca kod zakończenia ${e.status} ` +
    `(${meaning}). Razem: ${work(e.totals)}.`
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

function compare(e) {
  const [i, j] = e.positions;
  const [left, right] = e.values;
  return (
    `Teraz porównanie nr ${e.comparison} (wiersz ${e.line}): czy tablica[${i}] > tablica[${j}], ` +
    `czyli czy ${left} > ${right}?`
  );
}

function exchange(e) {
  const [i, j] = e.positions;
  const [a, b] = e.values;
  return `Teraz (wiersz ${e.line}) zaczyna się zamiana liczb z komórek tablica[${i}] i tablica[${j}], czyli ${a} i ${b}.`;
}

function wait(e) {
  return (
    `Teraz wykona się wiersz ${e.line}: wywołanie std::cin.get(), które czeka na naciśnięcie ENTER; ` +
    "podczas nagrywania wejście programu było puste, więc program od razu przejdzie dalej."
  );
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

// The cells at the end that are in their places, in words.
export function inPlace(finished, size) {
  const cells = counted(finished, "komórka", "komórki", "komórek");
  const are = form(finished, 1, 2, 5) === 2 ? "są" : "jest";
  if (finished >= size) {
    return `wszystkie ${cells} ${are} już na swoich miejscach`;
  }
  if (finished === 1) {
    return "ostatnia komórka jest już na swoim miejscu";
  }
  return `ostatnie ${cells} ${are} już na swoich miejscach`;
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
  fault: warned,
  stopped,
  flag,
  "loop-ended": loopEnded,
  incremented,
  declared,
  output,
  while: whileTest,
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

export function said(e) {
  return SAY[e.event](e);
}

// The whole sentence on step number (from 1) of total, from its facts: past,
// the line run before and its events, or null at the first step; ended, a
// pass-ended event or null; faults, the fault events found here; now, the
// event of what runs now.
export function note(number, total, facts) {
  let parts;
  if (facts.past === null) {
    parts = ["Program zaczyna wykonywać funkcję main."];
  } else if (!facts.past.events.length) {
    parts = [`Przed chwilą wykonał się wiersz ${facts.past.line}.`];
  } else {
    parts = [`Przed chwilą (wiersz ${facts.past.line}) ${facts.past.events.map(said).join("; ")}.`];
  }
  if (facts.ended !== null) {
    parts.push(said(facts.ended));
  }
  parts.push(...facts.faults.map(said), said(facts.now));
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
  const [left, right] = e.values;
  return `porównanie nr ${e.comparison}: czy ${left} jest większe od ${right}?`;
}

function answered(e) {
  const [left, right] = e.values;
  return e.met ? `${left} jest większe od ${right}` : `${left} nie jest większe od ${right}, bez zamiany`;
}

function placed(e) {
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

// Each kind of event in a few words, or null for one that changes nothing
// shown.
export const SHORTLY = {
  answer: answered,
  compare: asked,
  initialised: (e) => "wartości w tablicy: " + e.values.join(", "),
  cells: (e) => e.cells.map(([i, v]) => `nowa wartość w tablica[${i}]: ${v}`).join("; "),
  finished: () => "zamiana skończona",
  created: (e) => `zmienna ${e.name} ma wartość ${shown(e.value)}`,
  assigned: (e) => `zmienna ${e.name} ${still(e)}ma wartość ${shown(e.value)}`,
  gone: (e) => `zmienna ${e.name} przestała istnieć`,
  fault: (e) => `uwaga: ${fault(e.fault)}`,
  stopped: () => "tu nagranie się urywa",
  exchanged: placed,
  flag: (e) => `zmienna czyKolejnyPrzebieg ${still(e)}ma wartość ${boolean(e.value)}`,
  incremented: (e) => `zmienna licznik ma teraz wartość ${e.value}`,
  declared: (e) => `zmienna licznik ma wartość ${e.value}`,
  while: (e) => (e.flag ? `początek przebiegu ${e.pass}` : "koniec pętli while"),
  "pass-ended": (e) =>
    `koniec przebiegu ${e.pass}: ${made(e.exchanges)}` + (e.finished ? `; ${inPlace(e.finished, e.size)}` : ""),
  end: totals,
  exchange: (e) => `teraz zamiana ${e.values[0]} i ${e.values[1]}`,
  "loop-ended": (e) =>
    has(e, "value") ? `zmienna licznik doszła do ${e.value}, koniec pętli for` : "koniec pętli for",
  output: (e) => linesOut(e.lines.length),
  "no-input": () => "program nie czekał na ENTER",
  buffered: () => null,
  returned: (e) => `funkcja main zwraca ${e.status}`,
  wait: (e) => `teraz wiersz ${e.line}: czekanie na ENTER`,
  continues: (e) => `teraz wiersz ${e.line}, dalszy ciąg instrukcji`,
  for: (e) => `teraz wiersz ${e.line}, ` + (e.begins ? "początek pętli for" : "kolejne powtórzenie pętli for"),
  statement: (e) => `teraz wiersz ${e.line}`,
};

export function shortly(e) {
  return SHORTLY[e.event](e);
}

// What the live region says at a step, from the same facts as note: a short
// sentence for each event that changed what is shown.
export function brief(facts) {
  const past = facts.past === null ? ["początek funkcji main"] : facts.past.events.map(shortly);
  const events = [facts.ended, ...facts.faults, facts.now].filter((e) => e);
  const told = [...past, ...events.map(shortly)].filter((part) => part);
  return told.map((part) => part[0].toUpperCase() + part.slice(1) + (part.endsWith("?") ? "" : ".")).join(" ");
}

// The questions of the page's questions' mode, by kind: what is asked, and
// the reason given with the answer, from the recording.
export const QUESTIONS = {
  "array-after-pass": {
    ask: () => "Jak będzie wyglądać tablica po tym przebiegu?",
    reason: (q) => "po tym przebiegu tablica wygląda tak: " + q.answer.join(" "),
  },
  exchange: {
    ask: (q) => `Czy tablica[${q.positions[0]}] i tablica[${q.positions[1]}] zamienią się miejscami?`,
    reason: (q) =>
      q.answer ? `Tak: ${q.values[0]} > ${q.values[1]}` : `Nie: ${q.values[0]} nie jest większe od ${q.values[1]}`,
  },
  "another-pass": {
    ask: () => "Czy będzie kolejny przebieg?",
    reason: (q) =>
      q.answer
        ? `Tak: w tym przebiegu ${form(q.exchanges, "była", "były", "było")} ${exchanges(q.exchanges)}, ` +
          "więc czyKolejnyPrzebieg ma wartość true"
        : "Nie: w tym przebiegu nie było żadnej zamiany, więc czyKolejnyPrzebieg ma wartość false",
  },
};

export function ask(question) {
  return QUESTIONS[question.kind].ask(question);
}

export function reason(question) {
  return QUESTIONS[question.kind].reason(question);
}

// What the run is; name is the file that it was built from, as the page's
// first run names it: the other runs of a page are of main.cpp built with
// other numbers.
export function about(run, name = null) {
  let said =
    `Nagranie działania programu z pliku ${name || run.source.name}: ${steps(run.steps.length)}, ` +
    "każdy to chwila tuż przed wykonaniem kolejnej instrukcji funkcji main. " +
    `Liczby w tablicy: ${run.first.join(" ")}. ` +
    "Podczas nagrywania wejście programu było puste, więc program nie czekał na naciśnięcie ENTER.";
  if (name !== null) {
    said += " To ten sam program, tylko z innymi liczbami w tablicy.";
  }
  if (run.stopped && run.stopped.why === "limit") {
    said += ` Nagranie obejmuje tylko pierwsze ${steps(run.stopped.steps)}, bo program się nie skończył.`;
  } else if (run.stopped) {
    said += " Nagranie urywa się przed instrukcją, która sięgnęłaby poza tablicę.";
  }
  if (run.faults.length) {
    said += ` ${form(run.faults.length, "Błąd", "Błędy", "Błędy")} w działaniu programu: `;
    said += run.faults.map((f) => `${fault(f)} (krok ${f.step + 1})`).join("; ") + ".";
  }
  return said;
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

// The trace's and the picture's own words.
export const TRACE = {
  heading: "tablica po porównaniu",
  passStart: (n) => `przebieg ${n}, na początku:`,
  comparison: (n) => `porównanie ${n}:`,
  step: (k) => `krok ${k}:`,
  ended: (n, flag) => `po przebiegu ${n} czyKolejnyPrzebieg ma wartość ${flag}: koniec sortowania`,
  endedClean: (n, flag) => `przebieg ${n} bez zamian, więc czyKolejnyPrzebieg ma wartość ${flag}: koniec sortowania`,
  sorted: "tablica posortowana:",
  cut: "tablica, gdy nagranie się urwało:",
  last: "tablica na końcu:",
};

export const PICTURE = {
  title: (numbers) => `Sortowanie bąbelkowe: ${numbers.join(" ")}`,
  before: "tablica przed porównaniem",
  number: "nr",
  pass: (n) => `przebieg ${n}`,
  end: ["koniec", "sortowania"],
  array: "tablica",
  sorted: "posortowana",
  last: "na końcu",
};

// The page's own texts: its controls, headings and hints, the verdicts of its
// questions, and what it says of a file that it cannot open. The page's
// builder fills the texts that show without the script into page.html by
// their keys; a list is text with code or keys in it, each {code} or {kbd}.
export const PAGE = {
  title: "Sortowanie bąbelkowe krok po kroku",
  noScript:
    "Przechodzenie krok po kroku przez działanie programu wymaga JavaScriptu, który jest teraz wyłączony. " +
    "Poniżej jest sam kod źródłowy programu.",
  stepsName: "Kroki programu",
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
    "na którym zatrzymał się gdb.",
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
  finished: "już na swoim miejscu",
  counter: "↑ licznik",
  countsTitle: "Praca sortowania do tej pory",
  console: "Konsola",
  consoleHint: [
    "To, co program wypisał do tej pory. Tekst pojawia się w konsoli przy każdym ",
    { code: "std::endl" },
    ".",
  ],
  nothingYet: "(jeszcze nic)",
  position: (number, total) => `krok ${number} z ${total}`,
  ended: (status) =>
    `Po tym kroku program kończy działanie i zwraca kod zakończenia ${status} (${
      status === 0 ? "0 oznacza, że program zakończył się bez błędu" : "kod inny niż 0 oznacza błąd"
    }).`,
  cutOff: "W tym kroku nagranie się urywa: program nie zakończył działania.",
  workTitle: "Praca sortowania dla różnych danych",
  workHint:
    "Ile przebiegów, porównań i zamian wykonało to samo sortowanie dla każdego zestawu liczb, od początku do " +
    "końca. Im krótszy pasek, tym mniej pracy: liczby już posortowane to najlepszy przypadek, liczby posortowane " +
    "malejąco — najgorszy.",
  workRuns: "dane",
  workPasses: "przebiegi",
  workComparisons: "porównania",
  workExchanges: "zamiany",
  label: (name, first) => `${NAMED[name] ?? "liczby"}: ${first.join(" ")}`,
  fileLabel: (file, first) => `nagranie z pliku ${file}: ${first.join(" ")}`,
  score: (right, given) => `trafione: ${right} z ${given}`,
  verdict: (right, reasonGiven) => {
    const told = `${reasonGiven[0].toUpperCase()}${reasonGiven.slice(1)}.`;
    return right ? `Dobrze. ${told}` : `Źle. Prawidłowa odpowiedź — ${told}`;
  },
  difference: (cell) => ` Pierwsza różnica: tablica[${cell}].`,
  earlier: (verdictGiven) => `Poprzednie pytanie: ${verdictGiven}`,
  whole: "Wpisz liczbę całkowitą w każdą komórkę.",
  waiting: (question) => ` Pytanie: ${question}`,
  box: (cell) => `tablica[${cell}] po przebiegu`,
  summaryTitle: "Podsumowanie pytań",
  summary: (score, missed) =>
    `${score[0].toUpperCase()}${score.slice(1)}.` +
    (missed ? " Pytania, na które odpowiedź była błędna:" : " Wszystkie odpowiedzi są dobre."),
  missed: (number, question) => `krok ${number}: ${question}`,
  switched: (label, briefGiven) => `${label}. ${briefGiven}`,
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
