#!/usr/bin/python3
"""Reads an exported bill back with the tools a recipient would use and checks it as a
contractor would with a pencil: every line's quantity times its rate, rounded half up to the
cent, is its amount; a stage's lines add up to its subtotal, its labour is the subtotal times
the labour rate rounded half up, and subtotal plus labour is its total; the lines under all
stages add up the stages, with the rounding line, to the grand total. Then it prints one
summary line per stage and one for all stages, so the test can hold the formats to each other
and to the estimate's total:

    STAGE <name> items=<n> unpriced=<n> subtotal=<a> labour=<a> total=<a>
    ALL subtotal=<a> labour=<a> rounding=<a or -> total=<a>
    NOTE <the note on items that could not be priced, or ->

Usage: billreadback.py csv|xlsx|pdf FILE LABOUR_RATE [HEADING=STAGE]...
       billreadback.py recalc FILE.xlsx RECALCULATED.xlsx   (the cached figures unchanged)
       billreadback.py labour FILE.xlsx OUT.xlsx RATE         (another rate in the cell Labour)
       billreadback.py labourcheck FILE.xlsx RATE             (each stage's labour at that rate)
       billreadback.py zeroed FILE.xlsx OUT.xlsx              (every stored result set to 0)
Exit status 1 and a sentence on stderr for a file that does not add up.
"""
import csv
import io
import re
import subprocess
import sys
import warnings
from decimal import ROUND_HALF_UP, Decimal

# openpyxl warns of styles it supplies itself; the summary on stdout is what is read.
warnings.filterwarnings("ignore")

NO_FIGURE = "\u2014"
CENT = Decimal("0.01")
STAGE_LABELS = ("Stage subtotal", "Stage labour", "Stage total")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def figure(text):
    return None if text == NO_FIGURE else Decimal(text)


def to_cent(x):
    return x.quantize(CENT, rounding=ROUND_HALF_UP)


# A double holds whole cents only below 2^53 of them; a spreadsheet's figure beyond that is the
# nearest double to the bill's, which is all a spreadsheet can keep.
DOUBLE_CENTS = Decimal(2 ** 53) / 100


def same(exact, shown):
    if exact is None or shown is None:
        return exact is shown
    if exact == shown:
        return True
    return abs(exact) >= DOUBLE_CENTS and abs(exact - shown) <= abs(exact) * Decimal("1e-15")


def show(a):
    return "-" if a is None else f"{a:.2f}"


def show_figure(a):
    return NO_FIGURE if a is None else f"{a:.2f}"


class Bill:
    """The figures as printed, in order, and the checks every format must pass."""

    def __init__(self, labour):
        self.labour = Decimal(labour)
        self.stages = []  # (name, [(quantity, rate, amount)], subtotal, labour, total)
        self.totals = {}
        self.rounding = None
        self.note = "-"

    def line(self, where, quantity, rate, amount):
        if amount is None:
            return
        if quantity is None or rate is None:
            fail(f"{where}: an amount {amount} beside a quantity or rate that is no number")
        if not same(to_cent(quantity * rate), amount):
            fail(f"{where}: {quantity} x {rate} = {to_cent(quantity * rate)}, printed {amount}")

    def stage(self, name, lines, subtotal, labour, total):
        amounts = [a for _, _, a in lines]
        for i, (q, r, a) in enumerate(lines):
            self.line(f"{name} line {i + 1}", q, r, a)
        if any(a is None for a in amounts):
            if (subtotal, labour, total) != (None, None, None):
                fail(f"{name}: totals {subtotal} {labour} {total} beside an amount that is no number")
        else:
            if not same(sum(amounts, Decimal(0)), subtotal):
                fail(f"{name}: the lines add up to {sum(amounts, Decimal(0))}, the subtotal is {subtotal}")
            if labour is not None and not same(to_cent(subtotal * self.labour), labour):
                fail(f"{name}: {subtotal} x {self.labour} = {to_cent(subtotal * self.labour)}, labour {labour}")
            if labour is None or not same(subtotal + labour, total):
                fail(f"{name}: {subtotal} + {labour} is printed as {total}")
        self.stages.append((name, len(lines), sum(1 for a in amounts if a is None), subtotal, labour, total))

    def summary(self):
        subtotals = [s[3] for s in self.stages]
        labours = [s[4] for s in self.stages]
        totals = [s[5] for s in self.stages]
        sub, lab, grand = self.totals.get("subtotal"), self.totals.get("labour"), self.totals.get("grand")
        if None in totals:
            if (sub, lab, grand, self.rounding) != (None, None, None, None):
                fail(f"all stages: figures {sub} {lab} {grand} {self.rounding} beside a stage that is no number")
        else:
            if not same(sum(subtotals, Decimal(0)), sub) or not same(sum(labours, Decimal(0)), lab):
                fail(f"all stages: subtotal {sub} and labour {lab} are not the stages' sums")
            if grand is not None and not same(sum(totals, Decimal(0)) + (self.rounding or 0), grand):
                fail(f"all stages: the stage totals and rounding {self.rounding} add up to "
                     f"{sum(totals, Decimal(0)) + (self.rounding or 0)}, the grand total is {grand}")
            if grand is None and self.rounding is not None:
                fail("a rounding line without a grand total")
        out = [f"STAGE {n} items={i} unpriced={u} subtotal={show_figure(s)} labour={show_figure(l)} total={show_figure(t)}"
               for n, i, u, s, l, t in self.stages]
        out.append(f"ALL subtotal={show_figure(sub)} labour={show_figure(lab)} rounding={show(self.rounding)} "
                   f"total={show_figure(grand)}")
        out.append(f"NOTE {self.note}")
        return "\n".join(out)


ALL_RECORDS = {"Subtotal": "subtotal", "Labour": "labour", "Grand total": "grand"}
ROUNDING = "Rounding to the estimate's total"
PLAIN = re.compile(r"-?\d+(\.\d+)?|" + NO_FIGURE)


def read_csv(path, bill):
    with open(path, newline="", encoding="utf-8") as f:
        raw = f.read()
    if not raw.endswith("\r\n") or raw.count("\n") != raw.count("\r\n"):
        fail("records do not all end in CRLF")
    if re.search(r"\d[eE][+-]?\d", raw):
        fail("a number is written with an exponent")
    records = list(csv.reader(io.StringIO(raw, newline="")))
    if records[0] != ["stage", "row", "item", "unit", "quantity", "unit price", "amount", "currency"]:
        fail(f"header {records[0]}")
    currencies = {rec[7] for rec in records[1:] if len(rec) == 8}
    if len(currencies) != 1 or "" in currencies:
        fail(f"currency column {currencies}")
    stages, order = {}, []
    for rec in records[1:]:
        if len(rec) != 8:
            fail(f"record of {len(rec)} fields: {rec}")
        stage, row, item, unit, quantity, price, amount, _ = rec
        for field in (quantity, price, amount):
            if field and not PLAIN.fullmatch(field):
                fail(f"not a plain decimal: {field!r} in {rec}")
        if stage == "ALL STAGES":
            if item == ROUNDING:
                bill.rounding = figure(amount)
            else:
                bill.totals[ALL_RECORDS[item]] = figure(amount)
            continue
        if stage not in stages:
            stages[stage] = {"lines": []}
            order.append(stage)
        s = stages[stage]
        if row:
            if re.fullmatch(r"-?\d+\.\d\d|" + NO_FIGURE, amount) is None:
                fail(f"amount not to the cent: {rec}")
            s["lines"].append((figure(quantity), figure(price), figure(amount)))
        elif item in STAGE_LABELS:
            s[item] = figure(amount)
        else:
            fail(f"unknown record {rec}")
    for name in order:
        s = stages[name]
        bill.stage(name, s["lines"], *(s[l] for l in STAGE_LABELS))


def cached(cell):
    v = cell.value
    if v == NO_FIGURE or v is None:
        return None
    if not isinstance(v, (int, float)):
        fail(f"{cell.coordinate}: {v!r} is no number")
    return Decimal(repr(v))


def read_xlsx(path, bill):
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
    labour = formulas.defined_names.get("Labour")
    if labour is None or labour.attr_text != "Estimate!$B$10":
        fail(f"no name Labour for the Estimate sheet's labour rate: {labour}")
    if Decimal(repr(values["Estimate"]["B10"].value)) != bill.labour:
        fail(f"the labour rate is {values['Estimate']['B10'].value}, not {bill.labour}")
    if not fs.print_title_rows or fs.page_setup.paperSize not in (9, "9") or "Page &P of &N" not in (fs.oddFooter.center.text or ""):
        fail("no page setup: A4, heads repeated, page numbers")

    def formula(r):
        return fs.cell(r, 7).value

    stage, lines, figures = None, [], {}
    for r in range(2, ws.max_row + 1):
        name, row, item = ws.cell(r, 1).value, ws.cell(r, 2).value, ws.cell(r, 3).value
        f = formula(r)
        if name is None:
            if item:
                bill.note = item
            continue
        if name == "ALL STAGES":
            if item == ROUNDING:
                if not isinstance(f, (int, float)):
                    fail(f"row {r}: the rounding line is {f!r}, not a constant")
                bill.rounding = cached(ws.cell(r, 7))
            else:
                if not str(f).startswith("="):
                    fail(f"row {r}: {item} is {f!r}, not a formula")
                bill.totals[ALL_RECORDS[item]] = cached(ws.cell(r, 7))
            continue
        if name != stage:
            if stage is not None:
                bill.stage(stage, lines, *(figures[l] for l in STAGE_LABELS))
            stage, lines, figures = name, [], {}
            continue  # the stage's heading row
        if row is not None:
            q, p = ws.cell(r, 5).value, ws.cell(r, 6).value
            for v, what in ((q, "quantity"), (p, "rate")):
                if v != NO_FIGURE and not isinstance(v, (int, float)):
                    fail(f"row {r}: the {what} is {v!r}")
                if isinstance(v, float) and len(repr(v).split(".")[-1]) > 4 and "e" not in repr(v):
                    fail(f"row {r}: the {what} {v!r} is not the printed decimal")
            if ws.row_dimensions[r].outline_level != 1:
                fail(f"row {r}: item outside its stage's outline group")
            amount = cached(ws.cell(r, 7))
            if amount is not None and f != f"=ROUND(E{r}*F{r},2)":
                fail(f"row {r}: formula {f!r}")
            lines.append((None if q == NO_FIGURE else Decimal(repr(q)), None if p == NO_FIGURE else Decimal(repr(p)), amount))
        else:
            if item == "Stage labour" and cached(ws.cell(r, 7)) is not None and f != f"=ROUND(G{r - 1}*Labour,2)":
                fail(f"row {r}: labour formula {f!r}")
            figures[item] = cached(ws.cell(r, 7))
    if stage is not None:
        bill.stage(stage, lines, *(figures[l] for l in STAGE_LABELS))


# An amount as the stage costs show it: the price book's symbol, a blank and two decimals.
MONEY = re.compile(r"(?:\S+ (-?\d+\.\d\d)|(" + NO_FIGURE + r"))\s*$")
ITEM = re.compile(r"(\d+)\s+(.*?)\s{2,}(\S+\s+)?(-?\d+(?:\.\d+)?|" + NO_FIGURE + r")\s+(-?\d+\.\d+|" + NO_FIGURE + r")\s+$")


def read_pdf(path, bill, headings):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    if "(A4)" not in info:
        fail("not A4:\n" + info)
    fonts = subprocess.run(["pdffonts", path], capture_output=True, text=True, check=True).stdout.splitlines()[2:]
    if not fonts or any(line.split()[-5] != "yes" for line in fonts):
        fail("a font is not embedded:\n" + "\n".join(fonts))
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout
    if re.search("[\ufb00-\ufb06]", text):
        fail("a ligature glyph in the text")
    sheets = text.split("\f")[:pages]
    for i, page in enumerate(sheets, 1):
        if f"Page {i} of {pages}" not in page:
            fail(f"page {i} has no 'Page {i} of {pages}'")
    all_labels = {"Subtotal, all stages": "subtotal", "Labour, all stages": "labour", "Grand total": "grand"}
    stage, lines, figures, carried = None, [], {}, None
    in_table = False
    for page_number, page in enumerate(sheets, 1):
        # The plan of the house follows the bill on a page of its own, with no table.
        if page.lstrip().startswith("House plan"):
            if page_number != pages:
                fail(f"the plan is page {page_number}, not the last")
            break
        if in_table and not re.search(r"Row\s+Item\s+Unit\s+Quantity\s+Unit price\s+Amount", page):
            fail(f"page {page_number} does not repeat the column heads")
        for line in page.splitlines():
            s = line.strip()
            if s.startswith("Bill of quantities by stage"):
                in_table = True
            if s in headings:
                stage, lines, figures = headings[s], [], {}
                continue
            m = MONEY.search(s)
            if not m:
                continue
            amount = None if m.group(2) else Decimal(m.group(1))
            label = s[:m.start()].strip()
            if label == "Carried forward":
                running = sum((a for _, _, a in lines), Decimal(0)) if all(a is not None for _, _, a in lines) else None
                if amount != running:
                    fail(f"page {page_number}: carried forward {amount}, the lines so far add up to {running}")
                carried = amount
            elif label == "Brought forward":
                if amount != carried:
                    fail(f"page {page_number}: brought forward {amount}, carried {carried}")
            elif label in STAGE_LABELS and stage:
                figures[label] = amount
                if label == "Stage total":
                    bill.stage(stage, lines, *(figures[l] for l in STAGE_LABELS))
                    stage = None
            elif label in all_labels:
                bill.totals[all_labels[label]] = amount
            elif label == ROUNDING:
                bill.rounding = amount
            elif stage:
                item = ITEM.match(s[:m.start()] + " ")
                if not item:
                    fail(f"an item line that does not read as row, item, unit, quantity and rate: {line!r}")
                lines.append((figure(item.group(4)), figure(item.group(5)), amount))
    note = re.search(r"^\s*(\d+ items? could not be priced: check the room sizes)", text, re.M)
    bill.note = note.group(1) if note else "-"
    print(f"PAGES {pages}")


def recalc(original, recalculated):
    """Every figure of the sheet Bill as the file caches it, and as a spreadsheet works it out."""
    import openpyxl
    a = openpyxl.load_workbook(original, data_only=True)["Bill"]
    b = openpyxl.load_workbook(recalculated, data_only=True)["Bill"]
    changed = [(c.coordinate, c.value, b[c.coordinate].value) for row in a.iter_rows() for c in row
               if c.value != b[c.coordinate].value]
    if changed:
        fail(f"{len(changed)} figures change: {changed[:10]}")
    print(f"UNCHANGED {sum(1 for row in a.iter_rows() for c in row if isinstance(c.value, (int, float)))}")


def without_results(path, out):
    """The file with every formula's stored result set to 0, so that only a recalculation can
    give the figures back."""
    import zipfile
    with zipfile.ZipFile(path) as src, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            data = src.read(item.filename)
            if item.filename.startswith("xl/worksheets/"):
                data = re.sub(rb'(<f>[^<]*</f>)<v>[^<]*</v>', rb"\1<v>0</v>", data)
                data = re.sub(rb'<c ([^>]*) t="str">(<f>[^<]*</f>)<v>[^<]*</v>', rb"<c \1>\2<v>0</v>", data)
            dst.writestr(item, data)


def with_labour(path, out, rate):
    """The file with another labour rate typed into its one cell; the cached figures go."""
    import openpyxl
    wb = openpyxl.load_workbook(path)
    wb["Estimate"]["B10"] = float(rate)
    wb.save(out)


if __name__ == "__main__":
    kind = sys.argv[1]
    if kind == "recalc":
        recalc(sys.argv[2], sys.argv[3])
        sys.exit(0)
    if kind == "labourcheck":
        import openpyxl
        ws, rate = openpyxl.load_workbook(sys.argv[2], data_only=True)["Bill"], Decimal(sys.argv[3])
        for r in range(2, ws.max_row + 1):
            if ws.cell(r, 3).value == "Stage labour":
                labour, subtotal = cached(ws.cell(r, 7)), cached(ws.cell(r - 1, 7))
                if subtotal is not None and not same(to_cent(subtotal * rate), labour):
                    fail(f"row {r}: labour {labour} of {subtotal} at {rate}")
                print(f"LABOUR {show_figure(labour)}")
        sys.exit(0)
    if kind == "zeroed":
        without_results(sys.argv[2], sys.argv[3])
        sys.exit(0)
    if kind == "labour":
        with_labour(sys.argv[2], sys.argv[3], sys.argv[4])
        sys.exit(0)
    path, bill = sys.argv[2], Bill(sys.argv[3])
    if kind == "csv":
        read_csv(path, bill)
    elif kind == "xlsx":
        read_xlsx(path, bill)
    elif kind == "pdf":
        # headings as "SLAB Stage=SLAB" pairs: what heads a stage on the page, and its name
        read_pdf(path, bill, dict(h.split("=", 1) for h in sys.argv[4:]))
    else:
        fail(f"unknown kind {kind}")
    print(bill.summary())
