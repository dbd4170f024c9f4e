#!/usr/bin/python3
"""Runs the balance report in its short mode and checks its table: a row for every strategy of
the classes it played with figures in it, the exploits' rows, and the page drawn."""

import os
import re
import shutil
import subprocess
import sys

report, driver, out = sys.argv[1:4]
shutil.rmtree(out, ignore_errors=True)
run = subprocess.run([report, "--short", "--out", out, "--driver", driver, "--jobs", "2"],
                     capture_output=True, text=True, timeout=280)
print(run.stdout)
if run.returncode != 0:
    sys.exit(f"the report exited {run.returncode}:\n{run.stderr}")
table = open(os.path.join(out, "balance.md")).read()
expected = [rf"^\| {re.escape(c)} \| {s} \| 1 \| \d+ of \d+ \| -?\d+ \| -?\d+ \| -?\d+ \|"
            for c in ("Izh2715 (B)", "Gaz53 (C)") for s in ("plain", "forbidden", "upgrade")]
expected += [r"^\| the parts shop's first tank, arriving full \| 12\.5 R a litre "
             r"\| 40\.0 R a litre at the pump \|$",
             r"^\| re-roll the board by giving a contract up \(\d+ re-rolls\) \| \d+ R a re-roll"]
missing = [e for e in expected if not re.search(e, table, re.M)]
if missing:
    sys.exit("rows missing:\n" + "\n".join(missing) + "\nin\n" + table)
rows = [line for line in table.splitlines()
        if line.startswith("| ") and not line.startswith(("| class", "| exploit"))]
if len(rows) != 8:
    sys.exit(f"{len(rows)} rows, 8 expected:\n{table}")
if os.path.getsize(os.path.join(out, "balance.png")) < 10000:
    sys.exit("no page drawn")
