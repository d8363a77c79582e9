"""The model of one recorded run: its passes, comparisons and exchanges,
and its faults, read off the steps alone.

A comparison is a stop at the comparison's if. An exchange is tablica
changing at just the two neighbours compared, whatever statements do it;
it counts from the step at which both cells hold their new values. A pass
is a run of comparisons with licznik growing; it counts as begun once the
while loop's test has let it begin, or, where no such test came before it,
once its first comparison is made.

The model takes any run, right or wrong, and names what went wrong in it
as faults, each found at one step:
  lost      tablica no longer holds the numbers it started with, and never
            will again
  unsorted  the program ended with tablica out of order
  endless   the recording stopped after its most steps, the run going on
  outside   the recording stopped before a statement that indexes an array
            outside its bounds
The views tell them; the tests hold the project's own main.cpp to having
none."""

from collections import Counter
from dataclasses import dataclass, field
from functools import cached_property

from . import Failure
from .source import Source

# The variables of the sort, which the model and the page's events know by
# name.
SORTS = ("tablica", "licznik", "czyKolejnyPrzebieg")


@dataclass
class Comparison:
    number: int  # from 1, in the order made
    step: int  # the stop at the if
    pass_number: int
    left: int  # licznik: the position of the left neighbour
    before: list[int]  # tablica at the if
    after: list[int]  # tablica at the next comparison, or at the end
    exchanged: bool
    met: bool  # whether the if's body ran after it
    done: int | None  # the step from which both cells hold new values
    marked: range  # the steps at which licznik still points at the pair

    @property
    def values(self):
        return self.before[self.left : self.left + 2]

    @property
    def wrong(self):
        """Whether tablica changed after it, but not by the exchange of the
        two compared."""
        return not self.exchanged and self.after != self.before


@dataclass
class Pass:
    number: int
    begins: int  # the step from which it counts as begun
    comparisons: list[Comparison] = field(default_factory=list)
    ends: int | None = None  # the first step with licznik past its last pair
    finished: int = 0  # the cells at the end that it left in their places

    @property
    def exchanges(self):
        return sum(c.exchanged for c in self.comparisons)


@dataclass
class Fault:
    kind: str  # lost, unsorted, endless or outside
    step: int  # where it is told
    facts: dict  # what it is about, by kind:
    # lost: missing and extra, the values that went and came, with how many
    #   times each is in tablica now (counts)
    # unsorted: left, the first position whose right neighbour is smaller,
    #   and values, the two
    # endless: steps, and flag, the line that last set czyKolejnyPrzebieg to
    #   true (or None), with its code, and never_false when nothing set it
    #   to false
    # outside: line, name, index and size


class Run:
    """A recording with the sort's work found in it."""

    def __init__(self, recording):
        self.recording = recording
        self.stopped = recording.get("stopped")
        self.steps = [{**step, **{name: step["variables"].get(name) for name in SORTS}} for step in recording["steps"]]
        self.source = Source(recording["lines"], recording["source"])
        self.comparisons = self._comparisons()
        self.passes = self._passes()
        self.faults = sorted(self._lost() + self._ending(), key=lambda fault: fault.step)

    def _comparisons(self):
        line = self.source.comparison()
        # The statement at the last stop of a recording stopped early never ran.
        made = len(self.steps) - (self.stopped is not None)
        at = [k for k in range(made) if self.steps[k]["line"] == line]
        body = set(self.source.block(line)) - {line}
        found = []
        passes = 0
        for n, k in enumerate(at):
            left, before = self.steps[k]["licznik"], self.steps[k]["tablica"]
            if left is None or before is None:
                raise Failure(f"at the comparison on line {line}, licznik or tablica is not set")
            if not found or left <= found[-1].left:
                passes += 1
            following = at[n + 1] if n + 1 < len(at) else len(self.steps)
            end = min(following, len(self.steps) - 1)
            after = self.steps[end]["tablica"]
            exchanged = self._exchanged(left, before, after)
            done = next(j for j in range(k + 1, end + 1) if self.steps[j]["tablica"] == after) if exchanged else None
            marked = k
            while marked < following and self.steps[marked]["licznik"] == left:
                marked += 1
            met = k + 1 < len(self.steps) and self.steps[k + 1]["line"] in body
            found.append(Comparison(n + 1, k, passes, left, before, after, exchanged, met, done, range(k, marked)))
        return found

    @staticmethod
    def _exchanged(left, before, after):
        """Whether tablica went from before to after by the exchange of the
        two neighbours compared."""
        changed = [i for i, (old, new) in enumerate(zip(before, after)) if old != new]
        return changed == [left, left + 1] and after[left] == before[left + 1] and after[left + 1] == before[left]

    def _passes(self):
        passes = []
        gap_from = 0
        for c in self.comparisons:
            if c.pass_number > len(passes):
                tests = [
                    k
                    for k in range(gap_from, c.step)
                    if self.steps[k]["czyKolejnyPrzebieg"] and self.source.while_test(self.steps[k]["line"])
                ]
                passes.append(Pass(len(passes) + 1, (tests[0] if tests else c.step) + 1))
            passes[-1].comparisons.append(c)
            gap_from = c.step + 1
        for p in passes:
            end = p.comparisons[-1].marked.stop
            p.ends = end if end < len(self.steps) else None
        # Where the recording stopped early, its last pass has not ended.
        if passes and self.stopped is not None:
            passes[-1].ends = None
        for p in passes:
            if p.ends is not None:
                p.finished = self._finished(p)
        return passes

    def _finished(self, p):
        """How many cells at the end of tablica are in their places after
        pass p: each pass of the bubble sort carries the largest number not
        yet in place to its place, so after pass p the last p cells (all of
        them once only one is left, or after a pass with no exchange), as
        far as the run bears it out: no later step changes them."""
        size = len(self.steps[p.ends]["tablica"] or [])
        # A pass that exchanged nothing found the whole array in order.
        whole = not p.exchanges and not any(c.wrong for c in p.comparisons)
        count = size if whole or p.number >= size - 1 else p.number
        later = [step["tablica"] for step in self.steps[p.ends :] if step["tablica"] is not None]
        while count and any(t[size - count :] != later[0][size - count :] for t in later):
            count -= 1
        return count

    def _lost(self):
        """The step from which tablica never again holds the numbers it
        started with, if there is one."""
        if not self.comparisons and all(step["tablica"] is None for step in self.steps):
            return []
        start = Counter(self.first)
        held = [None if step["tablica"] is None else Counter(step["tablica"]) for step in self.steps]
        k = len(held)
        while k > 0 and held[k - 1] is not None and held[k - 1] != start:
            k -= 1
        if k == len(held):
            return []
        last = self.steps[-1]
        if self.stopped is not None:
            # Cut off in the middle of an exchange, the values away from
            # tablica wait in other variables.
            waiting = {v for name, v in last["variables"].items() if name != "tablica" and isinstance(v, int)}
            if set(start - held[-1]) <= waiting:
                return []
        now = held[k]
        return [
            Fault(
                "lost",
                k,
                {
                    "missing": sorted((start - now).elements()),
                    "extra": sorted(now - start),
                    "counts": {v: now[v] for v in now - start},
                },
            )
        ]

    def _ending(self):
        """What is wrong with how the run ended."""
        last = len(self.steps) - 1
        if self.stopped is None:
            final = self.steps[-1]["tablica"] or []
            wrong = next((i for i in range(len(final) - 1) if final[i] > final[i + 1]), None)
            if wrong is None:
                return []
            return [Fault("unsorted", last, {"left": wrong, "values": final[wrong : wrong + 2]})]
        if self.stopped["why"] == "outside":
            return [Fault("outside", last, {key: self.stopped[key] for key in ("line", "name", "index", "size")})]
        return [Fault("endless", last, {"steps": len(self.steps), **self._kept_true()})]

    def _kept_true(self):
        """The line that last set czyKolejnyPrzebieg to true, where the while
        loop goes on because of it, and whether anything set it to false."""
        tests = [step for step in self.steps if self.source.while_test(step["line"]) and step["czyKolejnyPrzebieg"]]
        if len(tests) < 2 or not self.steps[-1]["czyKolejnyPrzebieg"]:
            return {"flag": None, "code": None, "never_false": False}
        setting, falses = None, 0
        for before, step in zip(self.steps, self.steps[1:]):
            flag = step["czyKolejnyPrzebieg"]
            sets = self.source.sets_flag(before["line"]) or (before["czyKolejnyPrzebieg"] is None and flag is not None)
            if sets and flag:
                setting = before["line"]
            elif sets:
                falses += 1
        code = self.source.text(*self.source.statement(setting)) if setting else None
        return {"flag": setting, "code": code, "never_false": falses == 0}

    @property
    def first(self):
        """tablica as first set."""
        return next((step["tablica"] for step in self.steps if step["tablica"] is not None), [])

    @property
    def last(self):
        """tablica at the end."""
        return self.steps[-1]["tablica"] or []

    @property
    def sorted(self):
        """Whether the run ended with the numbers it started with, in
        ascending order."""
        return self.stopped is None and not any(f.kind in ("unsorted", "lost") for f in self.faults)

    def totals(self):
        return len(self.passes), len(self.comparisons), sum(c.exchanged for c in self.comparisons)

    def counts(self, k):
        """Passes begun, comparisons made and exchanges done at step k."""
        return (
            sum(p.begins <= k for p in self.passes),
            sum(c.step < k for c in self.comparisons),
            sum(c.done is not None and c.done <= k for c in self.comparisons),
        )

    def comparison_at(self, k):
        """The comparison that step k stops at, or None."""
        return next((c for c in self.comparisons if c.step == k), None)

    def exchange_done_at(self, k):
        """The comparison whose exchange is done at step k, or None."""
        return next((c for c in self.comparisons if c.done == k), None)

    def pair_at(self, k):
        """The comparison whose pair licznik points at in step k, or None."""
        return next((c for c in self.comparisons if k in c.marked), None)

    def pass_ending_at(self, k):
        """The pass that step k is the end of, or None."""
        return next((p for p in self.passes if p.ends == k), None)

    def finished_at(self, k):
        """How many cells at the end of tablica are in their places at step
        k, as the last pass that ended by then left them."""
        return max((p.finished for p in self.passes if p.ends is not None and p.ends <= k), default=0)

    @cached_property
    def first_buffered(self):
        """The step after the first statement whose text waited in
        std::cout's buffer, or None."""
        return next(
            (
                k
                for k in range(1, len(self.steps))
                if self.source.writes_output(self.steps[k - 1]["line"])
                and self.steps[k]["written"] == self.steps[k - 1]["written"]
            ),
            None,
        )

    def faults_at(self, k):
        return [f for f in self.faults if f.step == k]
