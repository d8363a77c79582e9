"""The model of one recorded run: its passes, comparisons and exchanges,
read off the steps alone.

A comparison is a stop at the comparison's if. An exchange is tablica
changing at just the two neighbours compared, whatever statements do it;
it counts from the step at which both cells hold their new values. A pass
is the run of comparisons that begins with licznik at 0; it counts as
begun once the while loop's test has let it begin, or, where no such test
came before it, once its first comparison is made."""

from dataclasses import dataclass, field
from . import Failure
from .source import Source


@dataclass
class Comparison:
    number: int  # from 1, in the order made
    step: int  # the stop at the if
    pass_number: int
    left: int  # licznik: the position of the left neighbour
    before: list[int]  # tablica at the if
    after: list[int]  # tablica at the next comparison, or at the end
    exchanged: bool
    done: int | None  # the step from which both cells hold new values
    marked: range  # the steps at which licznik still points at the pair

    @property
    def values(self):
        return self.before[self.left : self.left + 2]


@dataclass
class Pass:
    number: int
    begins: int  # the step from which it counts as begun
    comparisons: list[Comparison] = field(default_factory=list)
    ends: int | None = None  # the first step with licznik past its last pair

    @property
    def exchanges(self):
        return sum(c.exchanged for c in self.comparisons)


class Run:
    """A recording with the sort's work found in it."""

    def __init__(self, recording):
        self.recording = recording
        self.steps = recording["steps"]
        self.source = Source(recording["lines"], recording["source"])
        self.comparisons = self._comparisons()
        self.passes = self._passes()
        last = self.passes[-1]
        if last.exchanges:
            raise Failure(f"the program ended after pass {last.number}, which exchanged neighbours")

    def _comparisons(self):
        line = self.source.comparison()
        at = [k for k, step in enumerate(self.steps) if step["line"] == line]
        if not at:
            raise Failure(f"the program never reached the comparison on line {line} of {self.source.name}")
        found = []
        passes = 0
        for n, k in enumerate(at):
            left, before = self.steps[k]["licznik"], self.steps[k]["tablica"]
            if left is None or before is None:
                raise Failure(f"at the comparison on line {line}, licznik or tablica is not set")
            if left == 0:
                passes += 1
            elif passes == 0:
                raise Failure(f"the first comparison is at licznik = {left}, expected 0")
            following = at[n + 1] if n + 1 < len(at) else len(self.steps)
            end = min(following, len(self.steps) - 1)
            after = self.steps[end]["tablica"]
            exchanged = self._exchanged(n + 1, left, before, after)
            done = next(j for j in range(k + 1, end + 1) if self.steps[j]["tablica"] == after) if exchanged else None
            marked = k
            while marked < following and self.steps[marked]["licznik"] == left:
                marked += 1
            found.append(Comparison(n + 1, k, passes, left, before, after, exchanged, done, range(k, marked)))
        return found

    @staticmethod
    def _exchanged(number, left, before, after):
        """Whether tablica went from before to after by the exchange of the
        two neighbours compared; any other change is a fault."""
        changed = [i for i, (old, new) in enumerate(zip(before, after)) if old != new]
        exchanged = changed == [left, left + 1] and after[left] == before[left + 1] and after[left + 1] == before[left]
        if changed and not exchanged:
            raise Failure(
                f"after comparison {number}, of tablica[{left}] and tablica[{left + 1}], "
                f"tablica went from {before} to {after}, which is no exchange of the two"
            )
        return exchanged

    def _passes(self):
        passes = []
        gap_from = 0
        for c in self.comparisons:
            if c.left == 0:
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
        return passes

    @property
    def first(self):
        """tablica as first set."""
        return next(step["tablica"] for step in self.steps if step["tablica"] is not None)

    @property
    def last(self):
        """tablica after the last comparison: the sorted array."""
        return self.comparisons[-1].after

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
