#include "billxlsx.h"

#include "numtext.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace korvane {

namespace {

// Columns of the sheet "Bill".
enum BillColumn : lxw_col_t { Stage, Row, Item, Unit, Quantity, UnitPrice, Amount, ColumnCount };
constexpr std::array<std::string_view, ColumnCount> kHeads = {"Stage", "Row", "Item", "Unit", "Quantity",
                                                              "Unit price", "Amount"};

// The first error of a run of calls; later calls still run but cannot hide it.
class Checked {
public:
    void operator()(lxw_error e)
    {
        if (e != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = e;
    }
    lxw_error error() const { return m_error; }

private:
    lxw_error m_error = LXW_NO_ERROR;
};

// Widths that fit the longest text written into each column.
class Widths {
public:
    explicit Widths(std::size_t columns) : m_chars(columns, 0) {}
    void note(lxw_col_t col, std::string_view text)
    {
        // Code points, not bytes: "—" is one character on screen.
        std::size_t n = 0;
        for (unsigned char c : text)
            n += (c & 0xC0) != 0x80;
        m_chars[col] = std::max(m_chars[col], n);
    }
    void apply(lxw_worksheet *ws, Checked &check) const
    {
        for (std::size_t c = 0; c < m_chars.size(); ++c)
            check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(double(m_chars[c]) + 2.0, 8.0, 60.0),
                                       nullptr));
    }

private:
    std::vector<std::size_t> m_chars;
};

std::string cellName(lxw_col_t col, lxw_row_t row)
{
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

std::string columnRange(lxw_col_t col, lxw_row_t first, lxw_row_t last)
{
    return cellName(col, first) + ":" + cellName(col, last);
}

double centsValue(long long cents)
{
    return double(cents) / 100.0;
}

struct Formats {
    lxw_format *head, *bold, *money, *boldMoney, *number;
};

class BillSheet {
public:
    BillSheet(lxw_worksheet *ws, const Formats &f, Checked &check) : m_ws(ws), m_f(f), m_check(check) {}

    void text(lxw_col_t col, std::string_view value, lxw_format *format = nullptr)
    {
        m_check(worksheet_write_string(m_ws, m_row, col, std::string(value).c_str(), format));
        m_widths.note(col, value);
    }
    void number(lxw_col_t col, double value, lxw_format *format)
    {
        m_check(worksheet_write_number(m_ws, m_row, col, value, format));
        m_widths.note(col, roundTripText(value));
    }
    // An amount as a formula with its result stored, or "—" when it has none.
    void amount(const std::string &formula, const BillAmount &a, lxw_format *format)
    {
        if (!a.cents) {
            text(Amount, kNoFigure);
            return;
        }
        m_check(worksheet_write_formula_num(m_ws, m_row, Amount, formula.c_str(), format, centsValue(*a.cents)));
        m_widths.note(Amount, billCentsText(*a.cents) + "00");
    }
    void level(uint8_t outline)
    {
        lxw_row_col_options options{};
        options.level = outline;
        m_check(worksheet_set_row_opt(m_ws, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
    }
    lxw_row_t row() const { return m_row; }
    void next() { ++m_row; }
    Widths &widths() { return m_widths; }

private:
    lxw_worksheet *m_ws;
    const Formats &m_f;
    Checked &m_check;
    lxw_row_t m_row = 0;
    Widths m_widths{ColumnCount};
};

// Quantity times rate over a run of item rows, to the cent once, as the worksheet sums them.
std::string stageSum(lxw_row_t first, lxw_row_t last)
{
    return "SUMPRODUCT(" + columnRange(Quantity, first, last) + "," + columnRange(UnitPrice, first, last) + ")";
}

void writeTotals(BillSheet &sheet, const Formats &f, double labourRate, std::string_view stage, const std::string &sum,
                 std::array<std::string_view, 3> labels, const BillAmount &subtotal, const BillAmount &labour,
                 const BillAmount &total)
{
    // Labour is its share of the unrounded materials, and the total their unrounded sum, each rounded
    // once: the same figures the stage costs screen shows.
    const std::string share = roundTripText(labourRate);
    const std::array<std::string, 3> formulas = {"=ROUND(" + sum + ",2)", "=ROUND(" + sum + "*" + share + ",2)",
                                                 "=ROUND(" + sum + "+" + sum + "*" + share + ",2)"};
    const std::array<const BillAmount *, 3> amounts = {&subtotal, &labour, &total};
    for (std::size_t k = 0; k < 3; ++k) {
        sheet.text(Stage, stage, f.bold);
        sheet.text(Item, labels[k], f.bold);
        sheet.amount(formulas[k], *amounts[k], f.boldMoney);
        sheet.next();
    }
}

void writeBillSheet(lxw_worksheet *ws, const BillDocument &doc, const Formats &f, Checked &check)
{
    BillSheet sheet(ws, f, check);
    for (lxw_col_t c = 0; c < ColumnCount; ++c)
        sheet.text(c, kHeads[c], f.head);
    worksheet_freeze_panes(ws, 1, 0);
    sheet.next();
    const lxw_row_t firstTableRow = sheet.row();

    for (const BillStageSection &stage : doc.stages) {
        sheet.text(Stage, stage.name, f.bold);
        sheet.text(Item, stage.heading, f.bold);
        sheet.next();
        const lxw_row_t first = sheet.row();
        for (const BillLine &line : stage.lines) {
            sheet.level(1);
            sheet.text(Stage, stage.name);
            sheet.number(Row, line.row, nullptr);
            sheet.text(Item, line.item);
            sheet.text(Unit, line.unit);
            if (line.priced())
                sheet.number(Quantity, line.quantity, f.number);
            else
                sheet.text(Quantity, kNoFigure);
            if (std::isfinite(line.unitPrice))
                sheet.number(UnitPrice, line.unitPrice, f.number);
            const std::string r = std::to_string(sheet.row() + 1);
            sheet.amount("=ROUND(E" + r + "*F" + r + ",2)", line.amount, f.money);
            sheet.next();
        }
        const lxw_row_t last = sheet.row() - 1;
        // A stage without items sums nothing; SUMPRODUCT needs a range, so it gets a plain 0.
        const std::string sum = stage.lines.empty() ? "0" : stageSum(first, last);
        if (stage.rounding) {
            sheet.level(1);
            sheet.text(Stage, stage.name);
            sheet.text(Item, kRoundingItem);
            // What the rounded lines miss of the subtotal on the next row, so it follows an edit.
            const std::string formula = "=" + cellName(Amount, sheet.row() + 1) + "-SUM("
                                        + columnRange(Amount, first, last) + ")";
            sheet.amount(formula, BillAmount{0, stage.rounding}, f.money);
            sheet.next();
        }
        writeTotals(sheet, f, doc.labourRate, stage.name, sum, {"Stage subtotal", "Stage labour", "Stage total"}, stage.subtotal,
                    stage.labour, stage.total);
    }
    const std::string all = stageSum(firstTableRow, sheet.row() - 1);
    writeTotals(sheet, f, doc.labourRate, kAllStages.name, all, {"Subtotal", "Labour", "Grand total"}, doc.subtotal, doc.labour,
                doc.grandTotal);
    if (const std::string note = billUnpricedNote(doc); !note.empty()) {
        sheet.next();
        sheet.text(Item, note, f.bold);
    }
    // Summary rows below their details, as the stage totals follow the items.
    worksheet_outline_settings(ws, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
    sheet.widths().apply(ws, check);
}

void writeEstimateSheet(lxw_worksheet *ws, const BillDocument &doc, const Formats &f, Checked &check)
{
    Widths widths(4);
    lxw_row_t row = 0;
    auto text = [&](lxw_col_t col, std::string_view value, lxw_format *format = nullptr) {
        check(worksheet_write_string(ws, row, col, std::string(value).c_str(), format));
        widths.note(col, value);
    };
    auto number = [&](lxw_col_t col, double value) {
        if (std::isfinite(value)) {
            check(worksheet_write_number(ws, row, col, value, f.number));
            widths.note(col, billQuantityText(value));
        } else {
            text(col, kNoFigure);
        }
    };
    text(0, kBillTitle, f.head);
    row += 2;
    const std::array<std::pair<std::string_view, std::string_view>, 7> heading = {{
        {"Estimate", doc.estimateName},
        {"Made", doc.madeAt},
        {"Price book", doc.priceBookName},
        {"Price book date", doc.priceBookDate},
        {"Currency symbol", doc.symbol},
        {"Maker", doc.makerName},
        {"Web address", doc.makerWebAddress},
    }};
    for (const auto &[label, value] : heading) {
        text(0, label, f.bold);
        text(1, value);
        ++row;
    }
    text(0, "Labour rate", f.bold);
    number(1, doc.labourRate);
    ++row;
    ++row;
    const std::array<std::string_view, 4> roomHeads = {"Room", "Length (m)", "Width (m)", "Floor area (m2)"};
    for (lxw_col_t c = 0; c < 4; ++c)
        text(c, roomHeads[c], f.head);
    ++row;
    for (const BillRoom &room : doc.rooms) {
        text(0, room.name);
        number(1, room.length);
        number(2, room.width);
        number(3, room.area);
        ++row;
    }
    ++row;
    const std::array<std::pair<std::string_view, double>, 4> derived = {{
        {"Length of 230mm walls (m)", doc.wallLength230},
        {"Length of 115mm walls (m)", doc.wallLength115},
        {"Floor area (m2)", doc.floorArea},
        {"Roof area (m2)", doc.roofArea},
    }};
    for (const auto &[label, value] : derived) {
        text(0, label, f.bold);
        number(1, value);
        ++row;
    }
    widths.apply(ws, check);
}

}  // namespace

FileWriteResult writeBillXlsx(const BillDocument &doc, const std::string &path)
{
    const TemporaryFile temp = createTemporaryFor(path);
    if (temp.path.empty())
        return temp.error;
    auto fail = [&](const std::string &why) {
        std::remove(temp.path.c_str());
        return fileFailure("write", path, FileError::Other, why);
    };

    lxw_workbook *wb = workbook_new(temp.path.c_str());
    if (!wb)
        return fail("the spreadsheet could not be started");
    Checked check;
    Formats f{};
    f.head = workbook_add_format(wb);
    format_set_bold(f.head);
    format_set_bottom(f.head, LXW_BORDER_THIN);
    f.bold = workbook_add_format(wb);
    format_set_bold(f.bold);
    f.money = workbook_add_format(wb);
    format_set_num_format(f.money, "0.00");
    f.boldMoney = workbook_add_format(wb);
    format_set_num_format(f.boldMoney, "0.00");
    format_set_bold(f.boldMoney);
    f.number = workbook_add_format(wb);
    format_set_num_format(f.number, "General");

    lxw_worksheet *bill = workbook_add_worksheet(wb, std::string(kBillSheetName).c_str());
    lxw_worksheet *estimate = workbook_add_worksheet(wb, std::string(kEstimateSheetName).c_str());
    if (!bill || !estimate) {
        workbook_close(wb);
        return fail("the sheets could not be added");
    }
    writeBillSheet(bill, doc, f, check);
    writeEstimateSheet(estimate, doc, f, check);

    lxw_doc_properties properties{};
    const std::string title = std::string(kBillTitle) + ": " + doc.estimateName;
    properties.title = const_cast<char *>(title.c_str());
    properties.company = const_cast<char *>(doc.makerName.c_str());
    check(workbook_set_properties(wb, &properties));

    // workbook_close frees the workbook whatever happens, and is the write that can fail.
    const lxw_error closed = workbook_close(wb);
    if (check.error() != LXW_NO_ERROR)
        return fail(lxw_strerror(check.error()));
    if (closed != LXW_NO_ERROR)
        return fail(lxw_strerror(closed));
    return publishTemporary(temp);
}

}  // namespace korvane
