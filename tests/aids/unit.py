"""Runs the plain tests of the aids' Python, which need no gdb and no
browser:

  unit.py MODULE...

Each MODULE is a test_*.py file beside this one. A failure is one line,
"FAIL: ", the case and what is wrong, and the status is 1."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path[:0] = [HERE, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools")]


class OneLine(unittest.TestResult):
    def addFailure(self, test, err):
        super().addFailure(test, err)
        print(f"FAIL: {test.id().split('.', 1)[1]}: {' '.join(str(err[1]).split())}")

    def addError(self, test, err):
        super().addError(test, err)
        print(f"FAIL: {test.id().split('.', 1)[1]} raised {type(err[1]).__name__}: {' '.join(str(err[1]).split())}")

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            kind = "" if issubclass(err[0], AssertionError) else f"raised {err[0].__name__}: "
            print(f"FAIL: {subtest.id().split('.', 1)[1]}: {kind}{' '.join(str(err[1]).split())}")


if __name__ == "__main__":
    # An assertion's own message alone, where it has one.
    unittest.TestCase.longMessage = False
    suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromName(name) for name in sys.argv[1:])
    result = OneLine()
    suite.run(result)
    if not result.testsRun:
        print("FAIL: no test ran")
    ok = result.wasSuccessful() and result.testsRun > 0
    if ok:
        print(f"{result.testsRun} tests of {', '.join(sys.argv[1:])} passed")
    sys.exit(0 if ok else 1)
