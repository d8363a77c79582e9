"""The views made from a saved recording, with no gdb: the committed trace,
picture and page are what the saved recording of the built-in run gives,
and the page holds its data safely whatever the source's text."""

import copy
import html as markup
import json
import os
import re
import unittest

from aids import Failure, render

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REMAKE = "if the change to main.cpp or to the views is meant, remake the committed views with tools/remake"


def read(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8", newline="") as file:
        return file.read()


def page_data(html):
    found = re.search(r'<script type="application/json" id="recording">(.*?)</script>', html, re.S)
    return json.loads(found.group(1))["runs"][0]


class Committed(unittest.TestCase):
    def setUp(self):
        self.recording = json.loads(read("tests", "recording.json"))

    def test_the_views_are_made_from_the_saved_recording(self):
        for view, path in [
            ("trace", ("tests", "trace.txt")),
            ("svg", ("docs", "sortowanie.svg")),
        ]:
            with self.subTest(view):
                if render(view, self.recording) != read(*path):
                    self.fail(f"{'/'.join(path)} is not what the saved recording tests/recording.json gives; {REMAKE}")
        # The committed page holds five more runs after the built-in one.
        with self.subTest("html"):
            if page_data(render("html", self.recording)) != page_data(read("docs", "sortowanie.html")):
                self.fail(f"the first run of docs/sortowanie.html is not what tests/recording.json gives; {REMAKE}")

    def test_the_recording_view_gives_back_the_recording(self):
        self.assertEqual(json.loads(render("recording", self.recording)), self.recording)

    def test_the_page_holds_a_step_for_each_step_recorded(self):
        data = page_data(render("html", self.recording))
        self.assertEqual(data["steps"]["line"], [s["line"] for s in self.recording["steps"]])
        self.assertEqual(data["output"], self.recording["output"])

    def test_no_such_view(self):
        with self.assertRaisesRegex(Failure, "no view 'pdf'"):
            render("pdf", self.recording)


class Markup(unittest.TestCase):
    def test_text_that_could_end_the_data_element_stays_in_it(self):
        texts = ["</script><b>x</b>", "</SCRIPT >", "<!-- <script>", "]]> &amp; &lt;", "\u2028 \u2029", "</pre> @NAME@"]
        recording = json.loads(read("tests", "recording.json"))
        # In a comment, and in a string literal of the code.
        placed = [" // {}", ' std::cout << "{}";']
        for text, place in [(text, place) for text in texts for place in placed]:
            with self.subTest(text=text, place=place):
                changed = copy.deepcopy(recording)
                changed["lines"][0] += place.format(text)
                changed["output"] += text
                html = render("html", changed)
                self.assertEqual(len(re.findall(r"</script", html, re.I)), 2, "a script element ends early")
                self.assertEqual(len(re.findall(r"<!--", html)), 0, "a comment opens in the page")
                data = page_data(html)
                shown = "".join(p if isinstance(p, str) else p[1] for p in data["lines"][0])
                self.assertEqual(shown, changed["lines"][0])
                self.assertEqual(data["output"], changed["output"])
                plain = re.findall(r'<pre class="plain">(.*?)</pre>', html, re.S)
                self.assertEqual(len(plain), 1, "the source shown without the script is not one pre element")
                self.assertNotIn("<", plain[0], "the source shown without the script holds markup")
                self.assertEqual(markup.unescape(plain[0]), "\n".join(changed["lines"]))


if __name__ == "__main__":
    unittest.main()
