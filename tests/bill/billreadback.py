#!/usr/bin/python3
"""Reads an exported bill back with the tools a recipient would use, checks that every stage's
line amounts plus its rounding add up to its subtotal to the cent, and prints one summary line
per stage and one for all stages, so the test can hold all three formats to the same figures:

    STAGE <name> items=<n> unpriced=<n> subtotal=<a> labour=<a> total=<a>
    ALL subtotal=<a> labour=<a> total=<a>
    NOTE <the note on items that could not be priced, or ->

Exit status 1 and a sentence on stderr for a file that does not add up.
"""
import csv
import io
import re
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

NO_FIGURE = "\u2014"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def cents(text):
    return None if text == NO_FIGURE else Decimal(text)


def check_stage(name, amounts, rounding, subtotal):
    if subtotal is None or any(a is None for a in amounts):
        if rounding is not None:
            fail(f"{name}: a rounding line beside figures that are no number")
        return
    got = sum(amounts, Decimal(0)) + (rounding or Decimal(0))
    if got != subtotal:
        fail(f"{name}: lines {sum(amounts, Decimal(0))} + rounding {rounding} = {got}, subtotal {subtotal}")


def show(a):
    return NO_FIGURE if a is None else f"{a:.2f}"


class Summary:
    def __init__(self):
        self.out = []
        self.note = "-"

    def stage(self, name, amounts, rounding, subtotal, labour, total):
        check_stage(name, amounts, rounding, subtotal)
        unpriced = sum(1 for a in amounts if a is None)
        self.out.append(f"STAGE {name} items={len(amounts)} unpriced={unpriced} subtotal={show(subtotal)} "
                        f"labour={show(labour)} total={show(total)}")

    def all(self, subtotal, labour, total):
        self.out.append(f"ALL subtotal={show(subtotal)} labour={show(labour)} total={show(total)}")

    def print(self):
        self.out.append(f"NOTE {self.note}")
        print("\n".join(self.out))


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        raw = f.read()
    if not raw.endswith("\r\n") or raw.count("\n") != raw.count("\r\n"):
        fail("records do not all end in CRLF")
    records = list(csv.reader(io.StringIO(raw, newline="")))
    if records[0] != ["stage", "row", "item", "unit", "quantity", "unit price", "amount"]:
        fail(f"header {records[0]}")
    summary = Summary()
    stages = {}
    order = []
    totals = {}
    for rec in records[1:]:
        if len(rec) != 7:
            fail(f"record of {len(rec)} fields: {rec}")
        stage, row, item, unit, quantity, price, amount = rec
        if stage == "ALL STAGES":
            totals[item] = cents(amount)
            continue
        if stage not in stages:
            stages[stage] = {"amounts": [], "rounding": None}
            order.append(stage)
        s = stages[stage]
        if row:
            if quantity != NO_FIGURE:
                float(quantity)  # the shortest form reads back as a number
            if re.fullmatch(r"-?\d+\.\d\d|" + NO_FIGURE, amount) is None:
                fail(f"amount not to the cent: {rec}")
            s["amounts"].append(cents(amount))
        elif item == "Rounding":
            s["rounding"] = cents(amount)
        elif item in ("Stage subtotal", "Stage labour", "Stage total"):
            s[item] = cents(amount)
        else:
            fail(f"unknown record {rec}")
    for name in order:
        s = stages[name]
        summary.stage(name, s["amounts"], s["rounding"], s["Stage subtotal"], s["Stage labour"], s["Stage total"])
    summary.all(totals["Subtotal"], totals["Labour"], totals["Grand total"])
    return summary


def read_xlsx(path):
    import openpyxl
    values = openpyxl.load_workbook(path, data_only=True)
    formulas = openpyxl.load_workbook(path, data_only=False)
    if values.sheetnames[:2] != ["Bill", "Estimate"]:
        fail(f"sheets {values.sheetnames}")
    ws, fs = values["Bill"], formulas["Bill"]
    if ws.freeze_panes != "A2":
        fail(f"frozen at {ws.freeze_panes}, not below the header row")
    heads = [c.value for c in ws[1]]
    if heads != ["Stage", "Row", "Item", "Unit", "Quantity", "Unit price", "Amount"]:
        fail(f"heads {heads}")
    summary = Summary()
    stage = None
    items, rounding, figures, totals = [], None, {}, {}
    grouped = 0

    def amount(r):
        v, f = ws.cell(r, 7).value, fs.cell(r, 7).value
        if v == NO_FIGURE:
            return None
        if not isinstance(f, str) or not f.startswith("="):
            fail(f"row {r}: the amount is {f!r}, not a formula")
        if not isinstance(v, (int, float)):
            fail(f"row {r}: no cached result for {f}")
        return Decimal(repr(round(v, 2))).quantize(Decimal("0.01"))

    def to_cent(x):
        return Decimal(x).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)

    def follow(r, expected, value):
        """The formula must work out the figure the file stores, from the quantities and rates."""
        f = fs.cell(r, 7).value
        if f != expected:
            fail(f"row {r}: formula {f!r}, expected {expected!r}")
        if to_cent(value) != amount(r):
            fail(f"row {r}: {f} gives {to_cent(value)}, the file stores {amount(r)}")

    first = None
    products = 0.0
    rates = [r[1].value for r in values["Estimate"].iter_rows() if r[0].value == "Labour rate"]
    if len(rates) != 1 or not isinstance(rates[0], (int, float)):
        fail(f"the Estimate sheet gives no labour rate: {rates}")
    rate = rates[0]

    for r in range(2, ws.max_row + 1):
        name, row, item = ws.cell(r, 1).value, ws.cell(r, 2).value, ws.cell(r, 3).value
        if name is not None and name != "ALL STAGES" and row is not None and ws.cell(r, 7).value != NO_FIGURE:
            q, p = ws.cell(r, 5).value, ws.cell(r, 6).value
            follow(r, f"=ROUND(E{r}*F{r},2)", q * p)
            first = first or r
            products += q * p
        elif item in ("Stage subtotal", "Subtotal") and ws.cell(r, 7).value != NO_FIGURE and first:
            span = f"SUMPRODUCT(E{first}:E{last_item},F{first}:F{last_item})" if name != "ALL STAGES" else None
            if span:
                follow(r, f"=ROUND({span},2)", products)
                follow(r + 1, f"=ROUND({span}*{rate!r},2)", products * rate)
                follow(r + 2, f"=ROUND({span}+{span}*{rate!r},2)", products + products * rate)
        if row is not None:
            last_item = r
        if item == "Stage total":
            first, products = None, 0.0
        if name is None:
            if item:
                summary.note = item
            continue
        if name == "ALL STAGES":
            totals[item] = amount(r)
            continue
        if name != stage:
            if stage is not None:
                summary.stage(stage, items, rounding, *figures.values())
            stage, items, rounding, figures = name, [], None, {}
            continue  # the stage's heading row
        if row is not None:
            if not isinstance(row, (int, float)):
                fail(f"row {r}: the catalogue row is {row!r}, not a number")
            q = ws.cell(r, 5).value
            if q != NO_FIGURE and not isinstance(q, (int, float)):
                fail(f"row {r}: the quantity is {q!r}, not a number")
            if ws.row_dimensions[r].outline_level != 1:
                fail(f"row {r}: item outside its stage's outline group")
            grouped += 1
            items.append(amount(r))
        elif item == "Rounding":
            rounding = amount(r)
        else:
            figures[item] = amount(r)
    if stage is not None:
        summary.stage(stage, items, rounding, *figures.values())
    summary.all(totals["Subtotal"], totals["Labour"], totals["Grand total"])
    for col in "ABCDEFG":
        if not (formulas["Bill"].column_dimensions[col].width or 0) > 0:
            fail(f"column {col} has no width")
    return summary


# An amount as the stage costs show it: the price book's symbol, a blank and two decimals.
MONEY = re.compile(r"(?:\S+ (-?\d+\.\d\d)|(" + NO_FIGURE + r"))\s*$")


def read_pdf(path, headings):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    if "(A4)" not in info:
        fail("not A4:\n" + info)
    fonts = subprocess.run(["pdffonts", path], capture_output=True, text=True, check=True).stdout.splitlines()[2:]
    if not fonts or any(line.split()[-5] != "yes" for line in fonts):
        fail("a font is not embedded:\n" + "\n".join(fonts))
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout
    sheets = text.split("\f")[:pages]
    for i, page in enumerate(sheets, 1):
        if f"Page {i} of {pages}" not in page:
            fail(f"page {i} has no 'Page {i} of {pages}'")
        if i > 1 and not re.search(r"Row\s+Item\s+Unit\s+Quantity\s+Unit price\s+Amount", page):
            fail(f"page {i} does not repeat the column heads")
    summary = Summary()
    stage, items, rounding, figures, totals = None, [], None, {}, {}
    labels = {"Stage subtotal", "Stage labour", "Stage total"}
    all_labels = {"Subtotal, all stages", "Labour, all stages", "Grand total"}

    def figure(m):
        return None if m.group(2) else Decimal(m.group(1))

    for line in text.splitlines():
        s = line.strip()
        if s in headings:
            stage, items, rounding, figures = headings[s], [], None, {}
            continue
        if stage is None and not any(s.startswith(l) for l in all_labels):
            continue
        m = MONEY.search(s)
        if not m:
            continue
        label = s[:m.start()].strip()
        if label in labels:
            figures[label] = figure(m)
            if label == "Stage total":
                summary.stage(stage, items, rounding, figures["Stage subtotal"], figures["Stage labour"], figure(m))
                stage = None
        elif label in all_labels:
            totals[label] = figure(m)
        elif label == "Rounding":
            rounding = figure(m)
        elif re.match(r"\d+\s", label):
            items.append(figure(m))
    summary.all(totals["Subtotal, all stages"], totals["Labour, all stages"], totals["Grand total"])
    note = re.search(r"^\s*(\d+ items? could not be priced: check the room sizes)", text, re.M)
    summary.note = note.group(1) if note else "-"
    print(f"PAGES {pages}")
    return summary


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "csv":
        read_csv(path).print()
    elif kind == "xlsx":
        read_xlsx(path).print()
    elif kind == "pdf":
        # headings as "SLAB Stage=SLAB" pairs: what heads a stage on the page, and its name
        read_pdf(path, dict(h.split("=", 1) for h in sys.argv[3:])).print()
    else:
        fail(f"unknown kind {kind}")
