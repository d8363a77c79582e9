"""Views of one recording of the program's run, as tools/record.py makes it.

A recording is a dict:
  source   the file name of the source as built ("main.cpp")
  lines    the source's lines, without line ends
  steps    one dict for each stop before a statement of main, in order:
             line                the source line (from 1) about to run
             tablica             the six values, or None before it is set
             licznik             its value, or None where it is out of
                                 scope or not yet set
             czyKolejnyPrzebieg  True or False, or None before it is set
             written             bytes of standard output written so far
  output   everything the program wrote, decoded from code page 852
  status   its exit status

The sort's work is read off the steps alone: a comparison is a stop at the
comparison's if, and an exchange is tablica changing at just the two
neighbours compared, whatever statements do it.

Run as a script, views.py VIEW RECORDING.json OUT writes a view of a
recording saved as JSON ("recording" view).
"""

import base64
import hashlib
import json
import os
import re
import sys


class Failure(Exception):
    pass


def counted(n, one, few, many):
    """n with the Polish noun form that goes with it: 1 zamiana, 2-4
    zamiany (but 12-14 zamian), 5 zamian."""
    if n == 1:
        return f"{n} {one}"
    if 2 <= n % 10 <= 4 and not 12 <= n % 100 <= 14:
        return f"{n} {few}"
    return f"{n} {many}"


def code(line):
    """A line's code, without a // comment or surrounding spaces."""
    quote = None
    for k, char in enumerate(line):
        if quote:
            if char == "\\":
                continue
            if char == quote and line[k - 1] != "\\":
                quote = None
        elif char in "\"'":
            quote = char
        elif line.startswith("//", k):
            return line[:k].strip()
    return line.strip()


def statement(lines, number):
    """The first and last line of the statement that line number is part
    of: gdb stops on one line of a statement written over several."""

    def open_ended(n):
        text = code(lines[n - 1])
        return text != "" and not text.startswith("#") and text[-1] not in ";{}"

    first = last = number
    while first > 1 and open_ended(first - 1):
        first -= 1
    while last < len(lines) and open_ended(last):
        last += 1
    return first, last


def comparison_line(recording):
    pattern = re.compile(r"^if\s*\(.*\btablica\b")
    found = [n for n, line in enumerate(recording["lines"], 1) if pattern.match(code(line))]
    if len(found) != 1:
        raise Failure(f"{recording['source']} has {len(found)} lines with an 'if' on tablica, expected the one comparison")
    return found[0]


def analyse(recording):
    """The sort's work: a list of comparisons, each a dict with the step
    it stops at, the pass it belongs to (from 1), the position of the left
    neighbour, the array before and after, whether it exchanged them, and
    the step at which the exchange was done."""
    steps = recording["steps"]
    compare = comparison_line(recording)
    at = [k for k, step in enumerate(steps) if step["line"] == compare]
    if not at:
        raise Failure(f"the program never reached the comparison on line {compare} of {recording['source']}")
    comparisons = []
    passes = 0
    for n, k in enumerate(at):
        step = steps[k]
        position = step["licznik"]
        before = step["tablica"]
        if position is None or before is None:
            raise Failure(f"at the comparison on line {compare}, licznik or tablica is not set")
        if position == 0:
            passes += 1
        elif passes == 0:
            raise Failure(f"the first comparison is at licznik = {position}, expected 0")
        end = at[n + 1] if n + 1 < len(at) else len(steps) - 1
        after = steps[end]["tablica"]
        changed = [i for i, (old, new) in enumerate(zip(before, after)) if old != new]
        exchanged = (
            changed == [position, position + 1]
            and after[position] == before[position + 1]
            and after[position + 1] == before[position]
        )
        if changed and not exchanged:
            raise Failure(
                f"after comparison {n + 1}, of tablica[{position}] and tablica[{position + 1}], "
                f"tablica went from {before} to {after}, which is no exchange of the two"
            )
        done = None
        if exchanged:
            done = next(j for j in range(k + 1, end + 1) if steps[j]["tablica"] == after)
        comparisons.append(
            {"step": k, "pass": passes, "position": position, "before": before, "after": after, "exchanged": exchanged, "done": done}
        )
    last = comparisons[-1]["pass"]
    if any(c["exchanged"] for c in comparisons if c["pass"] == last):
        raise Failure(f"the program ended after pass {last}, which exchanged neighbours")
    return comparisons


def totals(comparisons):
    return comparisons[-1]["pass"], len(comparisons), sum(c["exchanged"] for c in comparisons)


def closing(passes, compared, exchanged):
    return f"przebiegi: {passes}, porównania: {compared}, zamiany: {exchanged}"


def trace(recording):
    """Every pass, comparison and exchange as lines of text: each
    comparison with the array after it."""
    comparisons = analyse(recording)
    numbers = [v for c in comparisons for v in c["before"] + c["after"]]
    width = max(len(str(v)) for v in numbers)
    size = len(comparisons[0]["before"])
    index_width = len(str(size - 1))
    count_width = len(str(len(comparisons)))
    flag = recording["steps"][-1]["czyKolejnyPrzebieg"]

    def neighbour(position, value):
        return f"[{str(position).rjust(index_width)}] {str(value).rjust(width)}"

    rows = [("", None)]
    for n, c in enumerate(comparisons, 1):
        if c["position"] == 0:
            rows.append((f"przebieg {c['pass']}, na początku:", c["before"]))
        left, right = c["before"][c["position"] : c["position"] + 2]
        outcome = "zamiana" if c["exchanged"] else "bez zamiany"
        pair = f"{neighbour(c['position'], left)} i {neighbour(c['position'] + 1, right)}"
        rows.append((f"  porównanie {n:>{count_width}}: {pair}  {outcome:<11}", c["after"]))
    ending = ("tablica posortowana:", comparisons[-1]["after"])
    label = max(len(text) for text, _ in rows[1:] + [ending])

    def line(text, values):
        return f"{text.ljust(label)}  " + " ".join(str(v).rjust(width) for v in values)

    passes, compared, exchanged = totals(comparisons)
    heading = "tablica po porównaniu".rjust(label + 2 + (width + 1) * size - 1)
    lines = [heading] + [line(*row) for row in rows[1:]] + [
        f"przebieg {passes} bez zamian, więc czyKolejnyPrzebieg = {str(flag).lower()}: koniec sortowania",
        line(*ending),
        closing(passes, compared, exchanged),
    ]
    return "".join(f"{text.rstrip()}\n" for text in lines)


def picture(recording):
    """An SVG picture of the run: a row for each comparison, with the array
    as it stood before it and the two neighbours framed, filled with arrows
    when they were exchanged, dashed when not; the sorted array last."""
    comparisons = analyse(recording)
    size = len(comparisons[0]["before"])
    first = comparisons[0]["before"]
    widest = max(len(str(v)) for c in comparisons for v in c["before"] + c["after"])
    passes, compared, exchanged = totals(comparisons)
    dark = "#8a3c00"
    margin, ch, pitch, apart, gap = 24, 34, 42, 20, 8
    cw = max(64, 12 * widest + 24)
    numbers = margin + 174
    cells = numbers + 16
    outcome = cells + size * (cw + gap) + 10
    title = "Sortowanie bąbelkowe: " + " ".join(map(str, first))
    # Bold DejaVu Sans at 24 px: no character is wider than 17 px.
    width = max(830, outcome + 36 + 110 + margin, 2 * margin + 17 * len(title))
    top = margin + 150
    bottom = top + len(comparisons) * pitch + (passes - 1) * apart + apart
    height = bottom + pitch + 44 + margin
    out = []

    def text(x, y, size, content, style=""):
        out.append(f'<text x="{x}" y="{y}" font-size="{size}"{style}>{content}</text>')

    def box(x, y, w, fill, stroke, thickness, style=""):
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{ch}" rx="5" fill="{fill}" stroke="{stroke}" stroke-width="{thickness}"{style}/>')

    def arrows(x, y):
        out.append(f'<path d="M{x} {y + 9}h24m-7 -6l7 6l-7 6M{x + 24} {y + 23}h-24m7 -6l-7 6l7 6" fill="none" stroke="{dark}" stroke-width="3"/>')

    def array(values, y, pair=None, exchange=False):
        for k, v in enumerate(values):
            x = cells + k * (cw + gap)
            fill, stroke, thickness, style, weight = "#f2f2f2", "#b7b7b7", 1, "", ""
            if pair is not None and k in (pair, pair + 1):
                thickness, weight = 3, ' font-weight="bold"'
                if exchange:
                    fill, stroke = "#f9cb9c", dark
                else:
                    fill, stroke, style = "#ffffff", "#1c5aa6", ' stroke-dasharray="7 4"'
            elif pair is None:
                fill, stroke, thickness, weight = "#d9ead3", "#38761d", 2, ' font-weight="bold"'
            box(x, y, cw, fill, stroke, thickness, style)
            text(x + cw // 2, y + 23, 18, v, ' text-anchor="middle"' + weight)

    out.append(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}"'
        ' font-family="DejaVu Sans, Verdana, Arial, sans-serif" fill="#1a1a1a">'
    )
    out.append(f"<title>{title}</title>")
    out.append(f'<rect width="{width}" height="{height}" fill="#ffffff"/>')
    text(margin, margin + 24, 24, title, ' font-weight="bold"')
    y = margin + 44
    box(margin, y, 44, "#f9cb9c", dark, 3)
    arrows(margin + 56, y)
    text(margin + 92, y + 23, 16, "zamiana", ' font-weight="bold"')
    box(margin + 200, y, 44, "#ffffff", "#1c5aa6", 3, ' stroke-dasharray="7 4"')
    text(margin + 256, y + 23, 16, "bez zamiany")
    text(cells, top - 38, 15, "tablica przed porównaniem", ' fill="#444444"')
    text(numbers, top - 12, 15, "nr", ' text-anchor="end" fill="#666666"')
    for k in range(size):
        text(cells + k * (cw + gap) + cw // 2, top - 12, 15, f"[{k}]", ' text-anchor="middle" fill="#666666"')

    y = top
    in_pass = {}
    for c in comparisons:
        in_pass[c["pass"]] = in_pass.get(c["pass"], 0) + c["exchanged"]
    for n, c in enumerate(comparisons, 1):
        p = c["pass"]
        if c["position"] == 0:
            if n > 1:
                out.append(f'<path d="M{margin} {y + apart // 2 - (pitch - ch) // 2}H{width - margin}" stroke="#cccccc" stroke-width="2"/>')
                y += apart
            text(margin, y + 23, 18, f"przebieg {p}", ' font-weight="bold"')
            made = counted(in_pass[p], "zamiana", "zamiany", "zamian") if in_pass[p] else "bez zamian"
            text(margin, y + 23 + pitch, 16, made, ' fill="#444444"')
            if p == passes:
                text(margin, y + 23 + 2 * pitch, 16, "koniec", ' fill="#38761d" font-weight="bold"')
                text(margin, y + 43 + 2 * pitch, 16, "sortowania", ' fill="#38761d" font-weight="bold"')
        text(numbers, y + 23, 15, n, ' text-anchor="end" fill="#666666"')
        array(c["before"], y, c["position"], c["exchanged"])
        if c["exchanged"]:
            arrows(outcome, y)
            text(outcome + 36, y + 23, 16, "zamiana", ' font-weight="bold"')
        else:
            text(outcome + 36, y + 23, 16, "bez zamiany", ' fill="#444444"')
        y += pitch

    y = bottom
    text(margin, y + 15, 15, "tablica", ' font-weight="bold"')
    text(margin, y + 33, 15, "posortowana", ' font-weight="bold"')
    array(comparisons[-1]["after"], y)
    text(margin, y + pitch + 34, 16, closing(passes, compared, exchanged))
    out.append("</svg>")
    return "".join(f"{line}\n" for line in out)


KEYWORDS = frozenset(
    "auto bool break case char const continue default do double else false float for if int long "
    "return short signed sizeof static struct switch true unsigned void while".split()
)
TOKEN = re.compile(
    r"(?P<comment>//.*)|(?P<string>\"(?:\\.|[^\"\\])*\"?|'(?:\\.|[^'\\])*'?)"
    r"|(?P<number>\b[0-9][\w.']*)|(?P<word>[A-Za-z_]\w*)"
)
# Every escape, so that the backslash of an escaped backslash starts none.
ESCAPE = re.compile(r"\\(?:x[0-9A-Fa-f]+|.)")


def escaped(text):
    """A string literal's pieces: its \\xHH escapes apart, each with the
    character that the byte is in code page 852, which the Polish Windows
    console shows."""
    pieces = []
    start = 0
    for found in ESCAPE.finditer(text):
        if found.group()[1] != "x":
            continue
        if found.start() > start:
            pieces.append(["string", text[start : found.start()]])
        value = int(found.group()[2:], 16)
        piece = ["escape", found.group()]
        if value <= 0xFF and (value >= 0x80 or 0x20 <= value < 0x7F):
            piece.append(bytes([value]).decode("cp852"))
        pieces.append(piece)
        start = found.end()
    if start < len(text):
        pieces.append(["string", text[start:]])
    return pieces


def tokens(line):
    """A line's pieces to colour: plain text as a string, the rest as
    [kind, text], or [escape, text, character]."""
    if line.lstrip().startswith("#"):
        return [["directive", line]]
    pieces = []

    def plain(text):
        if pieces and isinstance(pieces[-1], str):
            pieces[-1] += text
        elif text:
            pieces.append(text)

    at = 0
    for found in TOKEN.finditer(line):
        plain(line[at : found.start()])
        kind, text = found.lastgroup, found.group()
        if kind == "string":
            pieces.extend(escaped(text))
        elif kind != "word":
            pieces.append([kind, text])
        elif text in KEYWORDS:
            pieces.append(["keyword", text])
        else:
            plain(text)
        at = found.end()
    plain(line[at:])
    return pieces


STRING = re.compile(r"\"(?:\\.|[^\"\\])*\"|'(?:\\.|[^'\\])*'")
# The test of the loop that makes a pass while czyKolejnyPrzebieg is true.
WHILE = re.compile(r"while\s*\(\s*czyKolejnyPrzebieg\s*\)")


def loop_lines(lines):
    """The numbers of the lines of every for loop, from its header to the
    end of its body: only there can licznik exist."""
    inside = set()
    for n, line in enumerate(lines, 1):
        if not re.match(r"for\s*\(", code(line)):
            continue
        depth = 0
        opened = False
        for m in range(n, len(lines) + 1):
            text = STRING.sub("", code(lines[m - 1]))
            depth += text.count("{") - text.count("}")
            opened = opened or "{" in text
            inside.add(m)
            if (opened and depth <= 0) or (not opened and text.endswith(";")):
                break
    return inside


def listed(texts):
    """Polish for a list: a, b i c."""
    return texts[0] if len(texts) == 1 else ", ".join(texts[:-1]) + " i " + texts[-1]


def steps_shown(recording, comparisons):
    """What the page shows at each step, besides the variables recorded:
    the statement, the counts so far, the pair compared and whether it is
    exchanged yet, the cells that changed, what stands for a variable with
    no value, and a sentence on what the statement before did and what
    runs now."""
    steps = recording["steps"]
    lines = recording["lines"]
    total = len(steps)
    status = recording["status"]
    loops = loop_lines(lines)
    start = {c["step"]: (n, c) for n, c in enumerate(comparisons, 1)}
    done = {c["done"]: c for c in comparisons if c["exchanged"]}
    # A comparison's pair stays marked while licznik still points at it.
    pairs = {}
    ended = {}
    for n, c in enumerate(comparisons):
        following = comparisons[n + 1]["step"] if n + 1 < len(comparisons) else total
        k = c["step"]
        while k < following and steps[k]["licznik"] == c["position"]:
            pairs[k] = c
            k += 1
        last_of_pass = n + 1 == len(comparisons) or comparisons[n + 1]["pass"] != c["pass"]
        if last_of_pass and k < total:
            ended[k] = c["pass"]
    in_pass = {}
    for c in comparisons:
        in_pass[c["pass"]] = in_pass.get(c["pass"], 0) + c["exchanged"]

    def flag_text(flag):
        return str(flag).lower()

    def did(k, passes):
        """What the statement run between step k - 1 and step k did, with
        passes the count of passes begun by step k."""
        before, step = steps[k - 1], steps[k]
        first, last = statement(lines, before["line"])
        ran = " ".join(code(lines[n - 1]) for n in range(first, last + 1))
        said = []
        tablica = step["tablica"]
        if k - 1 in start:
            n, c = start[k - 1]
            i = c["position"]
            left, right = c["before"][i : i + 2]
            if c["exchanged"]:
                said.append(f"sprawdzono warunek porównania {n}: {left} > {right}, więc jest spełniony")
            else:
                said.append(
                    f"sprawdzono warunek porównania {n}: {left} nie jest większe od {right}, "
                    "więc nie jest spełniony i liczby zostają na swoich miejscach"
                )
        if before["tablica"] is None and tablica is not None:
            said.append("nadano tablicy wartości początkowe: " + ", ".join(map(str, tablica)))
        elif k in done:
            i = done[k]["position"]
            said.append(f"zamieniono miejscami wartości tablica[{i}] i tablica[{i + 1}]: są w nich już {tablica[i]} i {tablica[i + 1]}")
        elif tablica != before["tablica"]:
            said.append("zmieniono tablicę: tablica = {" + ", ".join(map(str, tablica)) + "}")
        flag = step["czyKolejnyPrzebieg"]
        if flag is not None and flag != before["czyKolejnyPrzebieg"]:
            said.append(f"ustawiono czyKolejnyPrzebieg = {flag_text(flag)}")
        elif flag is not None and re.match(r"czyKolejnyPrzebieg\s*=(?!=)", ran):
            said.append(f"ustawiono czyKolejnyPrzebieg = {flag_text(flag)} (ta zmienna miała już tę wartość)")
        licznik, old = step["licznik"], before["licznik"]
        if licznik != old:
            if licznik is None:
                said.append("pętla for się skończyła: licznik już nie istnieje")
            elif old is not None and licznik == old + 1:
                said.append(f"zwiększono licznik: licznik = {licznik}")
            else:
                said.append(f"ustawiono licznik = {licznik}")
        new = recording["output"][before["written"] : step["written"]]
        if new:
            shown = [f"„{text.rstrip()}”" for text in new.rstrip("\n").split("\n")]
            said.append(("w konsoli pojawił się wiersz " if len(shown) == 1 else "w konsoli pojawiły się wiersze ") + listed(shown))
        if WHILE.match(ran) and before["czyKolejnyPrzebieg"] is not None:
            if before["czyKolejnyPrzebieg"]:
                said.append(f"sprawdzono warunek pętli while: czyKolejnyPrzebieg = true, więc zaczyna się przebieg {passes}")
            else:
                said.append("sprawdzono warunek pętli while: czyKolejnyPrzebieg = false, więc pętla while się skończyła")
        if "std::cin.get()" in ran:
            said.append("program nie czekał na ENTER, bo wejście standardowe było puste")
        if not said and re.search(r"std::cout\s*<<", ran):
            said.append("tekst trafił do bufora std::cout i pojawi się w konsoli dopiero przy std::endl")
        if re.match(r"return\b", ran):
            said.append(f"instrukcja return ustaliła wartość zwracaną przez funkcję main ({recording['status']})")
        if not said:
            return f"Przed chwilą wykonał się wiersz {before['line']}."
        return f"Przed chwilą (wiersz {before['line']}) " + "; ".join(said) + "."

    shown = []
    passes = compared = exchanged = 0
    for k, step in enumerate(steps):
        before = steps[k - 1] if k else None
        first, last = statement(lines, step["line"])
        # A comparison counts once it is made, a pass once the while loop's
        # test has let it begin (or its first comparison is made), an
        # exchange once both cells hold their new values.
        if k - 1 in start:
            compared += 1
            passes = max(passes, start[k - 1][1]["pass"])
        if before is not None and before["czyKolejnyPrzebieg"] and WHILE.match(code(lines[before["line"] - 1])):
            passes += 1
        if k in done:
            exchanged += 1
        tablica = step["tablica"]
        changed = []
        if before is not None and tablica is not None:
            old = before["tablica"]
            changed = [i for i, v in enumerate(tablica) if old is None or old[i] != v]
        said = [did(k, passes) if k else "Program zaczyna wykonywać funkcję main."]
        if k in ended:
            p = ended[k]
            made = counted(in_pass[p], "zamiana", "zamiany", "zamian") if in_pass[p] else "bez zamian"
            flag = step["czyKolejnyPrzebieg"]
            then = "więc będzie kolejny przebieg" if flag else "więc pętla while zaraz się zakończy"
            said.append(f"Koniec przebiegu {p}: {made}; czyKolejnyPrzebieg = {flag_text(flag)}, {then}.")
        pair = pairs.get(k)
        line = step["line"]
        whole = " ".join(code(lines[n - 1]) for n in range(first, last + 1))
        if k == total - 1:
            said.append(
                f"Teraz funkcja main się kończy (wiersz {line}), a program zwraca kod zakończenia {status}. "
                f"Razem: {counted(passes, 'przebieg', 'przebiegi', 'przebiegów')}, "
                f"{counted(compared, 'porównanie', 'porównania', 'porównań')}, "
                f"{counted(exchanged, 'zamiana', 'zamiany', 'zamian')}."
            )
        elif k in start:
            n, c = start[k]
            i = c["position"]
            left, right = c["before"][i : i + 2]
            said.append(f"Teraz porównanie {n} (wiersz {line}): czy tablica[{i}] > tablica[{i + 1}], czyli {left} > {right}?")
        elif pair is not None and pair["exchanged"] and k < pair["done"]:
            i = pair["position"]
            said.append(f"Teraz (wiersz {line}) wartości tablica[{i}] i tablica[{i + 1}], czyli {tablica[i]} i {tablica[i + 1]}, zamienią się miejscami.")
        elif "std::cin.get()" in whole:
            said.append(
                f"Teraz wykona się wiersz {line}: wywołanie std::cin.get(), które czeka na ENTER; w tym nagraniu wejście "
                "standardowe było puste (/dev/null), więc program od razu przejdzie dalej."
            )
        elif first != last and before is not None and statement(lines, before["line"]) == (first, last):
            said.append(f"Teraz wykona się wiersz {line}, dalszy ciąg tej samej instrukcji.")
        else:
            where = f"wiersz {line}" + (f" (instrukcja z wierszy {first}–{last})" if first != last else "")
            said.append(f"Teraz wykona się {where}: {whole}")
        absent = {}
        if tablica is None:
            absent["tablica"] = "jeszcze bez wartości"
        if step["czyKolejnyPrzebieg"] is None:
            absent["czyKolejnyPrzebieg"] = "jeszcze bez wartości"
        if step["licznik"] is None:
            absent["licznik"] = "jeszcze bez wartości" if line in loops else "nie istnieje (poza pętlą for)"
        shown.append(
            {
                "line": line,
                "first": first,
                "last": last,
                "tablica": tablica,
                "licznik": step["licznik"],
                "czyKolejnyPrzebieg": step["czyKolejnyPrzebieg"],
                "absent": absent,
                "written": step["written"],
                "counts": closing(passes, compared, exchanged),
                "pair": None if pair is None else {"left": pair["position"], "exchanged": pair["exchanged"] and k >= pair["done"]},
                "changed": changed,
                "note": f"Krok {k + 1} z {total}. " + " ".join(said),
            }
        )
    return shown


def inline(text):
    """JSON that can stand in a script element: no <, > or & in it can end
    the element or open a comment."""
    return text.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def page(recording):
    """One web page that steps through the run: the template tools/page.html
    with tools/page.css, tools/page.js and the run's data put into it. The
    page loads nothing: its policy allows only its own script and style."""
    comparisons = analyse(recording)
    steps = recording["steps"]
    first = next(step["tablica"] for step in steps if step["tablica"] is not None)
    here = os.path.dirname(os.path.abspath(__file__))

    def asset(name):
        with open(os.path.join(here, name), encoding="utf-8") as file:
            return file.read()

    data = {
        "source": recording["source"],
        "about": (
            f"Program z pliku {recording['source']} uruchomiony pod kontrolą debugera gdb: "
            f"{counted(len(steps), 'krok', 'kroki', 'kroków')}; każdy to chwila tuż przed wykonaniem kolejnej instrukcji funkcji main. "
            f"Liczby w tablicy: {' '.join(map(str, first))}. "
            "Podczas nagrywania wejście standardowe było puste (/dev/null), więc program nie czekał na ENTER."
        ),
        "lines": [tokens(line) for line in recording["lines"]],
        "size": len(first),
        "output": recording["output"],
        "status": recording["status"],
        "steps": steps_shown(recording, comparisons),
    }
    style = asset("page.css")
    script = asset("page.js")
    policy = f"default-src 'none'; script-src {digest(script)}; style-src {digest(style)}; base-uri 'none'; form-action 'none'"
    parts = {
        "@POLICY@": policy,
        "@STYLE@": style,
        "@DATA@": inline(json.dumps(data, ensure_ascii=False, separators=(",", ":"))),
        "@SCRIPT@": script,
    }
    return re.sub("|".join(parts), lambda found: parts[found.group()], asset("page.html"))


def render(view, recording):
    if view == "recording":
        return json.dumps(recording, ensure_ascii=False, indent=1) + "\n"
    if view == "trace":
        return trace(recording)
    if view == "svg":
        return picture(recording)
    if view == "html":
        return page(recording)
    raise Failure(f"there is no view '{view}'")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: views.py VIEW RECORDING.json OUT")
    with open(sys.argv[2], encoding="utf-8") as saved:
        made = render(sys.argv[1], json.load(saved))
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as file:
        file.write(made)
