"""main.cpp's text as the aids read it: one lexer for its strings, escapes
and comments, and what is found with it: the statement that a line is part
of, the blocks of loops and ifs, the comparison's if and the while loop's
test."""

import re
from dataclasses import dataclass

from . import Failure

# A directive is a whole line; a block comment may go on over lines; a
# string or a character literal ends at its line's end at the latest.
TOKEN = re.compile(
    r"(?P<newline>\n)"
    r"|(?P<space>[ \t\r\f\v]+)"
    r"|(?P<comment>//[^\n]*|/\*(?:[^*]|\*(?!/))*(?:\*/)?)"
    r"|(?P<string>\"(?:\\.|[^\"\\\n])*\"?|'(?:\\.|[^'\\\n])*'?)"
    r"|(?P<number>[0-9][\w.']*)"
    r"|(?P<word>[A-Za-z_]\w*)"
    r"|(?P<punct>.)"
)
DIRECTIVE = re.compile(r"[ \t]*#[^\n]*")


@dataclass(frozen=True)
class Token:
    kind: str  # space, comment, string, number, word, punct or directive
    text: str


def lexed(text):
    """The tokens of each line of text, a list for each line: a block
    comment over several lines is cut into a piece on each."""
    lines = [[]]
    at = 0
    while at < len(text):
        if not lines[-1] and (directive := DIRECTIVE.match(text, at)) and directive.group().strip():
            lines[-1].append(Token("directive", directive.group()))
            at = directive.end()
            continue
        found = TOKEN.match(text, at)
        kind = found.lastgroup
        if kind == "newline":
            lines.append([])
        else:
            pieces = found.group().split("\n")
            lines[-1].append(Token(kind, pieces[0]))
            for piece in pieces[1:]:
                lines.append([Token(kind, piece)] if piece else [])
        at = found.end()
    return lines


class Source:
    """The lines of a source, numbered from 1 as gdb numbers them."""

    def __init__(self, lines, name="main.cpp"):
        self.lines = lines
        self.name = name
        self.tokens = lexed("\n".join(lines))
        self._indexes = {}
        self._comparison = None

    def line_tokens(self, n):
        return self.tokens[n - 1] if n <= len(self.tokens) else []

    def significant(self, n):
        """Line n's tokens without spaces and comments."""
        return [t for t in self.line_tokens(n) if t.kind not in ("space", "comment")]

    def code(self, n):
        """Line n's code: without its comments or the spaces around it."""
        return "".join(t.text for t in self.line_tokens(n) if t.kind != "comment").strip()

    def open_ended(self, n):
        """Whether the statement on line n goes on past it."""
        tokens = self.significant(n)
        return bool(tokens) and tokens[0].kind != "directive" and tokens[-1].text not in (";", "{", "}")

    def statement(self, n):
        """The first and last line of the statement that line n is part of:
        gdb stops on one line of a statement written over several."""
        first = last = n
        while first > 1 and self.open_ended(first - 1):
            first -= 1
        while last < len(self.lines) and self.open_ended(last):
            last += 1
        return first, last

    def text(self, first, last):
        """The code of lines first to last, one space between lines."""
        return " ".join(self.code(n) for n in range(first, last + 1))

    def words(self, first, last):
        """The tokens of lines first to last that are code, strings
        included."""
        return [t for n in range(first, last + 1) for t in self.significant(n)]

    def starts(self, n, *texts):
        """Whether the code of line n begins with these tokens."""
        return [t.text for t in self.significant(n)[: len(texts)]] == list(texts)

    def block(self, n):
        """The lines from line n, which opens a for, while or if, to the end
        of its body."""
        depth = 0
        opened = False
        for m in range(n, len(self.lines) + 1):
            tokens = self.significant(m)
            braces = [t.text for t in tokens if t.kind == "punct" and t.text in "{}"]
            depth += braces.count("{") - braces.count("}")
            opened = opened or "{" in braces
            if (opened and depth <= 0) or (not opened and tokens and tokens[-1].text == ";"):
                return range(n, m + 1)
        return range(n, len(self.lines) + 1)

    def comparison(self):
        """The line of the one if that looks at tablica: the sort's
        comparison."""
        if self._comparison is None:
            self._comparison = self._comparison_line()
        return self._comparison

    def _comparison_line(self):
        found = [
            n
            for n in range(1, len(self.lines) + 1)
            if self.starts(n, "if", "(") and any(t.kind == "word" and t.text == "tablica" for t in self.significant(n))
        ]
        if len(found) != 1:
            raise Failure(f"{self.name} has {len(found)} lines with an 'if' on tablica, expected the one comparison")
        return found[0]

    def for_parts(self, n):
        """The three parts of the header of the for loop on line n, as
        written (start, test, step), or None where line n opens no for."""
        if not self.starts(n, "for", "("):
            return None
        code = self.code(n)
        header = code[code.index("(") + 1 :]
        depth, parts = 1, [""]
        for character in header:
            depth += {"(": 1, ")": -1}.get(character, 0)
            if depth == 0:
                break
            if character == ";" and depth == 1:
                parts.append("")
            else:
                parts[-1] += character
        return tuple(part.strip() for part in parts) if depth == 0 and len(parts) == 3 else None

    def literal_output(self, n, values):
        """What the statement at line n writes to std::cout before any
        std::endl, where it is only strings, as code page 852 text, and the
        variables in values; None where it writes anything else."""
        tokens = [t for t in self.words(*self.statement(n)) if t.kind not in ("directive",)]
        texts = [t.text for t in tokens]
        if texts[:5] != ["std", ":", ":", "cout", "<"] or texts[-1:] != [";"]:
            return None
        pieces, operand = [], []
        for token in tokens[4:-1] + [Token("punct", "<"), Token("punct", "<")]:
            operand.append(token)
            if [t.text for t in operand[-2:]] == ["<", "<"]:
                operand = operand[:-2]
                # What comes before std::endl waits in the buffer.
                if [t.text for t in operand] == ["std", ":", ":", "endl"]:
                    break
                if operand:
                    piece = spoken(operand, values)
                    if piece is None:
                        return None
                    pieces.append(piece)
                operand = []
        return "".join(pieces)

    def while_test(self, n):
        """Whether line n is the test of the loop that makes a pass while
        czyKolejnyPrzebieg is true."""
        return self.starts(n, "while", "(", "czyKolejnyPrzebieg", ")")

    def sets_flag(self, n):
        """Whether the statement at line n assigns to czyKolejnyPrzebieg."""
        tokens = self.words(*self.statement(n))
        texts = [t.text for t in tokens[:3]]
        return texts[:2] == ["czyKolejnyPrzebieg", "="] and texts[2:3] != ["="]

    def calls(self, n, *names):
        """Whether the statement at line n, outside its strings, holds the
        tokens names one after another, such as std :: cin . get."""
        texts = [t.text for t in self.words(*self.statement(n)) if t.kind != "string"]
        return any(texts[k : k + len(names)] == list(names) for k in range(len(texts)))

    def reads_input(self, n):
        return self.calls(n, "std", ":", ":", "cin", ".", "get", "(", ")")

    def writes_output(self, n):
        return self.calls(n, "std", ":", ":", "cout", "<", "<")

    def returns(self, n):
        return self.starts(self.statement(n)[0], "return")

    def indexes(self, n):
        """The arrays that the statement at line n indexes, outside its
        strings, each with its index as C++ text: (name, index)."""
        if n not in self._indexes:
            tokens = [t for t in self.words(*self.statement(n)) if t.kind != "string"]
            found = []
            for at, token in enumerate(tokens[:-1]):
                if token.kind != "word" or tokens[at + 1].text != "[":
                    continue
                depth, end = 0, at + 1
                for end in range(at + 1, len(tokens)):
                    depth += {"[": 1, "]": -1}.get(tokens[end].text, 0)
                    if depth == 0:
                        break
                if depth == 0:
                    found.append((token.text, joined(tokens[at + 2 : end])))
            self._indexes[n] = found
        return self._indexes[n]

    def uninitialised(self, n, name):
        """Whether the declaration of name on line n gives it no value, as
        in "int pomocnicza;" or "int kopia[6];"."""
        tokens = self.significant(n)
        for at, token in enumerate(tokens):
            if token.kind == "word" and token.text == name:
                rest = [t.text for t in tokens[at + 1 :]]
                if rest[:1] == ["["]:
                    rest = rest[rest.index("]") + 1 :] if "]" in rest else []
                return rest[:1] in ([";"], [","])
        return False

    def assigns(self, n, name):
        """Whether the statement at line n begins by assigning to name, or
        to an element of it."""
        texts = [t.text for t in self.words(*self.statement(n))]
        if texts[:1] != [name]:
            return False
        rest = texts[1:]
        if rest[:1] == ["["]:
            rest = rest[rest.index("]") + 1 :] if "]" in rest else []
        return (
            rest[:1] == ["="] and rest[1:2] != ["="] or rest[1:2] == ["="] and rest[:1] in (["+"], ["-"], ["*"], ["/"])
        )


def spoken(operand, values):
    """The text that one operand of << writes: strings one after another,
    a variable, or an element of an array with a variable or a number for
    its index; None for anything else."""
    if all(t.kind == "string" for t in operand):
        text = ""
        for t in operand:
            body = t.text[1:-1]
            text += re.sub(
                r"\\(x[0-9A-Fa-f]+|.)",
                lambda m: bytes([int(m.group(1)[1:], 16) % 256]).decode("cp852")
                if m.group(1)[0] == "x"
                else {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                body,
            )
        return text
    texts = [t.text for t in operand]
    if len(texts) == 1 and isinstance(values.get(texts[0]), int):
        return str(values[texts[0]])
    if len(texts) == 4 and texts[1] == "[" and texts[3] == "]" and isinstance(values.get(texts[0]), list):
        index = values.get(texts[2]) if texts[2] in values else int(texts[2]) if texts[2].isdigit() else None
        array = values[texts[0]]
        if isinstance(index, int) and 0 <= index < len(array):
            return str(array[index])
    return None


def joined(tokens):
    """Tokens as C++ text again: a space only between two words or
    numbers."""
    text = ""
    for before, token in zip([None] + tokens, tokens):
        if before is not None and before.kind in ("word", "number") and token.kind in ("word", "number"):
            text += " "
        text += token.text
    return text
