"""main.cpp's lines as the page colours them."""

import re

KEYWORDS = frozenset(
    "auto bool break case char const continue default do double else false float for if int long "
    "return short signed sizeof static struct switch true unsigned void while".split()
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


def pieces(tokens):
    """A line's pieces to colour, from its tokens: plain text as a string,
    the rest as [kind, text], or [escape, text, character]."""
    out = []
    for token in tokens:
        if token.kind == "string":
            out.extend(escaped(token.text))
        elif token.kind in ("directive", "comment", "number") or token.text in KEYWORDS and token.kind == "word":
            out.append(["keyword" if token.kind == "word" else token.kind, token.text])
        elif out and isinstance(out[-1], str):
            out[-1] += token.text
        else:
            out.append(token.text)
    return out
