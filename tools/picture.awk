# Run by tools/picture: reads a trace of tools/trace and writes an SVG of
# it. Each comparison is a row with the array as it stood before it and the
# two neighbours framed: filled and solid with two arrows when the program
# exchanged them, white and dashed when it did not. The passes stand apart,
# named on the left, and the sorted array ends the picture.

# Polish plurals: 1 zamiana, 2-4 zamiany (but 12-14 zamian), 5 zamian.
function counted(n, one, few, many) {
  if (n == 1) return n " " one
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return n " " few
  return n " " many
}

function text(x, y, size, content, style) {
  printf "<text x=\"%d\" y=\"%d\" font-size=\"%d\"%s>%s</text>\n", x, y, size, style, content
}

function box(x, y, width, fill, stroke, thickness, style) {
  printf "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"5\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%d\"%s/>\n", \
    x, y, width, ch, fill, stroke, thickness, style
}

# Two arrows, one each way, for an exchange.
function arrows(x, y) {
  printf "<path d=\"M%d %dh24m-7 -6l7 6l-7 6M%d %dh-24m7 -6l-7 6l7 6\" fill=\"none\" stroke=\"%s\" stroke-width=\"3\"/>\n", \
    x, y + 9, x + 24, y + 23, dark
}

# One array: six boxes from the left edge of the cells, at height y; the
# boxes numbered first and first + 1 (from 0) framed as a pair.
function array(values, y, first, exchange,    k, x, fill, stroke, thickness, style, weight) {
  for (k = 0; k < size; k++) {
    x = cells + k * (cw + gap)
    fill = "#f2f2f2"; stroke = "#b7b7b7"; thickness = 1; style = ""; weight = ""
    if (first >= 0 && (k == first || k == first + 1)) {
      thickness = 3; weight = " font-weight=\"bold\""
      if (exchange) { fill = "#f9cb9c"; stroke = dark }
      else { fill = "#ffffff"; stroke = "#1c5aa6"; style = " stroke-dasharray=\"7 4\"" }
    } else if (first < 0) {
      fill = "#d9ead3"; stroke = "#38761d"; thickness = 2; weight = " font-weight=\"bold\""
    }
    box(x, y, cw, fill, stroke, thickness, style)
    text(x + cw / 2, y + 23, 18, values[k], " text-anchor=\"middle\"" weight)
  }
}

function listing(from, n,    k, line) {
  line = $(from)
  for (k = from + 1; k < from + n; k++) line = line " " $k
  return line
}

# The array the last line listed, before the comparison that comes next.
function keep(from,    k) {
  size = NF - from + 1
  for (k = 0; k < size; k++) {
    now[k] = $(from + k)
    if (length(now[k]) > widest) widest = length(now[k])
  }
}

$1 == "przebieg" && $2 ~ /:$/ {
  passes++
  keep(3)
  if (passes == 1) title = listing(3, size)
  next
}
$1 == "porównanie" {
  n++
  pass[n] = passes
  first[n] = substr($3, 2, length($3) - 2) + 0
  exchange[n] = $8 == "zamiana"
  exchanges[passes] += exchange[n]
  for (k = 0; k < size; k++) before[n, k] = now[k]
  keep(NF - size + 1)
  next
}
$1 == "przebieg" { ending = $2; next }
$1 == "tablica" && $2 == "posortowana:" { keep(3); for (k = 0; k < size; k++) result[k] = now[k]; next }
/^przebiegi: / { closing = $0; next }

END {
  if (!n || !closing) {
    print "tools/picture: the input is not a trace of tools/trace" > "/dev/stderr"
    exit 1
  }
  dark = "#8a3c00"
  margin = 24; ch = 34; pitch = 42; apart = 20; gap = 8
  cw = 12 * widest + 24; if (cw < 64) cw = 64
  numbers = margin + 174; cells = numbers + 16
  outcome = cells + size * (cw + gap) + 10
  width = outcome + 36 + 110 + margin; if (width < 830) width = 830
  top = margin + 120
  bottom = top + n * pitch + (passes - 1) * apart + apart
  height = bottom + pitch + 44 + margin

  printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\"", width, height, width, height
  printf " font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" fill=\"#1a1a1a\">\n"
  printf "<title>Sortowanie bąbelkowe: %s</title>\n", title
  printf "<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", width, height
  text(margin, margin + 24, 24, "Sortowanie bąbelkowe: " title, " font-weight=\"bold\"")

  y = margin + 44
  box(margin, y, 44, "#f9cb9c", dark, 3, ""); arrows(margin + 56, y)
  text(margin + 92, y + 23, 16, "zamiana", " font-weight=\"bold\"")
  box(margin + 200, y, 44, "#ffffff", "#1c5aa6", 3, " stroke-dasharray=\"7 4\"")
  text(margin + 256, y + 23, 16, "bez zamiany", "")
  for (k = 0; k < size; k++) text(cells + k * (cw + gap) + cw / 2, top - 12, 15, "[" k "]", " text-anchor=\"middle\" fill=\"#666666\"")

  y = top
  for (c = 1; c <= n; c++) {
    p = pass[c]
    if (c > 1 && p != pass[c - 1]) {
      printf "<path d=\"M%d %dH%d\" stroke=\"#cccccc\" stroke-width=\"2\"/>\n", margin, y + apart / 2 - (pitch - ch) / 2, width - margin
      y += apart
    }
    if (c == 1 || p != pass[c - 1]) {
      text(margin, y + 23, 18, "przebieg " p, " font-weight=\"bold\"")
      text(margin, y + 23 + pitch, 16, exchanges[p] ? counted(exchanges[p], "zamiana", "zamiany", "zamian") : "bez zamiany", " fill=\"#444444\"")
      if (p == ending) {
        text(margin, y + 23 + 2 * pitch, 16, "koniec", " fill=\"#38761d\" font-weight=\"bold\"")
        text(margin, y + 43 + 2 * pitch, 16, "sortowania", " fill=\"#38761d\" font-weight=\"bold\"")
      }
    }
    text(numbers, y + 23, 15, c, " text-anchor=\"end\" fill=\"#666666\"")
    for (k = 0; k < size; k++) row[k] = before[c, k]
    array(row, y, first[c], exchange[c])
    if (exchange[c]) {
      arrows(outcome, y)
      text(outcome + 36, y + 23, 16, "zamiana", " font-weight=\"bold\"")
    } else {
      text(outcome + 36, y + 23, 16, "bez zamiany", " fill=\"#444444\"")
    }
    y += pitch
  }

  y = bottom
  text(margin, y + 15, 15, "tablica", " font-weight=\"bold\"")
  text(margin, y + 33, 15, "posortowana", " font-weight=\"bold\"")
  array(result, y, -1, 0)
  text(margin, y + pitch + 34, 16, closing, "")
  print "</svg>"
}
