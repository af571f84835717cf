/*
 * Writes the bill as a workbook of two sheets through libxlsxwriter, with amounts as live
 * formulas. On the Bill sheet each stage records the cells of its totals, so that the lines under
 * all stages can add them. The Estimate sheet holds the inputs, and its labour rate cell becomes
 * the workbook name that the stages' labour formulas read. Both sheets report errors to one shared
 * keeper, looked at after the workbook is closed. The work is done on a temporary file beside the
 * target, which is published only when the earlier steps have succeeded.
 */
#include "billxlsx.h"

#include "numtext.h"
#include "xlsxpackage.h"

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
static_assert(kBillColumnHeads.size() == ColumnCount);
// The name every labour formula reads, so that changing the one cell recalculates the bill.
constexpr std::string_view kLabourName = "Labour";
constexpr std::string_view kApplication = "Korvane Estimator";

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

// Text a spreadsheet's XML can hold: control bytes other than tab and line ends are dropped
// (XML 1.0 has no way to write them), and a byte that is not UTF-8 becomes U+FFFD.
std::string xmlSafe(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Zero bytes are dropped here as well, so the c_str() handed to the library is not cut
            // short.
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += char(c);
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The length test comes first so a sequence cut off by the end of the text is not read
        // past it: a lone C3 at the end becomes U+FFFD.
        bool valid = n != 0 && i + n <= text.size();
        for (std::size_t k = 1; valid && k < n; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so what follows a bad byte is judged afresh: E2 followed
            // by A gives U+FFFD and then A.
            ++i;
        }
    }
    return out;
}

// Widths that fit the longest text written into each column.
class Widths {
public:
    explicit Widths(std::size_t columns) : m_chars(columns, 0) {}
    void note(lxw_col_t col, std::string_view text)
    {
        // Code points, not bytes: "—" is one character on screen.
        std::size_t n = 0;
        // Continuation bytes have the top bits 10 and are not counted; the three bytes of "—" give
        // 1.
        for (unsigned char c : text)
            n += (c & 0xC0) != 0x80;
        m_chars[col] = std::max(m_chars[col], n);
    }
    void apply(lxw_worksheet *ws, Checked &check) const
    {
        // Call after the last note(). Two characters are added and the result kept within 8 and
        // 60: 3 characters give 8, 20 give 22 and 100 give 60.
        for (std::size_t c = 0; c < m_chars.size(); ++c)
            check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(double(m_chars[c]) + 2.0, 8.0, 60.0),
                                       nullptr));
    }

private:
    std::vector<std::size_t> m_chars;
};

std::string cellName(lxw_col_t col, lxw_row_t row)
{
    // Indexes from 0 become a sheet address: column 6, row 9 is G10. One letter is made, so col
    // must be below 26.
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

std::string columnRange(lxw_col_t col, lxw_row_t first, lxw_row_t last)
{
    return cellName(col, first) + ":" + cellName(col, last);
}

// A number format's literal: the symbol in quotes, its own quotes dropped.
std::string quotedSymbol(std::string_view symbol)
{
    // A quote or backslash from the symbol would end or alter the quoted part of the number
    // format. The symbol $ comes out as "$" in its quotes and a space.
    std::string s;
    for (char c : symbol)
        if (c != '"' && c != '\\')
            s += c;
    return "\"" + s + "\" ";
}

// The workbook owns these formats, so they are valid until workbook_close.
struct Formats {
    lxw_format *head, *bold, *money, *boldMoney, *rate, *quantity, *number, *percent, *dateTime, *date;
};

Formats addFormats(lxw_workbook *wb, const BillDocument &doc)
{
    auto numeric = [&](const std::string &pattern, bool bold = false) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, xmlSafe(pattern).c_str());
        if (bold)
            format_set_bold(f);
        return f;
    };
    const std::string symbol = quotedSymbol(doc.symbol);
    Formats f{};
    f.head = workbook_add_format(wb);
    format_set_bold(f.head);
    format_set_bottom(f.head, LXW_BORDER_THIN);
    f.bold = workbook_add_format(wb);
    format_set_bold(f.bold);
    f.money = numeric(symbol + "#,##0.00");
    f.boldMoney = numeric(symbol + "#,##0.00", true);
    f.rate = numeric(symbol + "#,##0." + std::string(std::size_t(doc.rateDecimals), '0'));
    f.quantity = numeric("#,##0.000");
    f.number = numeric("General");
    // labourDecimals counts the decimals of the fraction, and a percentage shows two fewer: 3
    // gives 0.0%, so 0.125 reads 12.5%; 2 or less gives 0%.
    const int percentDecimals = std::max(doc.labourDecimals - 2, 0);
    f.percent = numeric(percentDecimals ? "0." + std::string(std::size_t(percentDecimals), '0') + "%" : "0%");
    f.dateTime = numeric("yyyy-mm-dd hh:mm");
    f.date = numeric("yyyy-mm-dd");
    return f;
}

// A4 portrait, one page wide, the heads on every page and the page numbers at the foot.
void setUpPrinting(lxw_worksheet *ws, bool repeatHeads, Checked &check)
{
    worksheet_set_paper(ws, 9);
    worksheet_set_portrait(ws);
    worksheet_fit_to_pages(ws, 1, 0);
    if (repeatHeads)
        check(worksheet_repeat_rows(ws, 0, 0));
    check(worksheet_set_footer(ws, "&CPage &P of &N"));
}

// Writes the Bill sheet downwards from one current row. Each cell written also notes its width,
// and the caller steps on with next(), so cells written between two steps share a row.
class BillSheet {
public:
    BillSheet(lxw_worksheet *ws, const Formats &f, Checked &check) : m_ws(ws), m_f(f), m_check(check) {}

    void text(lxw_col_t col, std::string_view value, lxw_format *format = nullptr)
    {
        m_check(worksheet_write_string(m_ws, m_row, col, xmlSafe(value).c_str(), format));
        m_widths.note(col, value);
    }
    void figure(lxw_col_t col, const BillFigure &units, int decimals, lxw_format *format)
    {
        // No figure is written as text rather than 0, so ISNUMBER and COUNT in the formulas can
        // tell it apart.
        if (!units) {
            text(col, kNoFigure);
            return;
        }
        m_check(worksheet_write_number(m_ws, m_row, col, figureValue(*units, decimals), format));
        m_widths.note(col, figureText(*units, decimals) + "0000");
    }
    // An amount as a formula with its result stored; with no figure the formula's own result is
    // "—", so that correcting the figure it stands for recalculates it.
    void amount(const std::string &formula, const BillFigure &cents, lxw_format *format)
    {
        // The library does not calculate, so the stored result is what a program shows until it
        // recalculates.
        if (cents)
            m_check(worksheet_write_formula_num(m_ws, m_row, Amount, formula.c_str(), format,
                                                figureValue(*cents, kMoneyDecimals)));
        else
            m_check(worksheet_write_formula_str(m_ws, m_row, Amount, formula.c_str(), format, std::string(kNoFigure).c_str()));
        m_widths.note(Amount, billCentsText(cents) + "000000");
    }
    void level(uint8_t outline)
    {
        lxw_row_col_options options{};
        options.level = outline;
        m_check(worksheet_set_row_opt(m_ws, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
    }
    lxw_row_t row() const { return m_row; }
    std::string here(lxw_col_t col) const { return cellName(col, m_row); }
    void next() { ++m_row; }
    Widths &widths() { return m_widths; }

private:
    lxw_worksheet *m_ws;
    const Formats &m_f;
    Checked &m_check;
    lxw_row_t m_row = 0;
    Widths m_widths{ColumnCount};
};

// A formula that gives "—" unless `test` holds, so a figure that is no number stays one.
std::string guarded(bool allPriced, const std::string &test, const std::string &value)
{
    // For an item on sheet row 3, priced gives =ROUND(E3*F3,2) and unpriced gives
    // =IF(AND(ISNUMBER(E3),ISNUMBER(F3)),ROUND(E3*F3,2),"—").
    return allPriced ? "=" + value : "=IF(" + test + "," + value + ",\"" + std::string(kNoFigure) + "\")";
}

std::string joined(const std::vector<std::string> &cells, char sep)
{
    std::string s;
    for (const std::string &c : cells)
        s += (s.empty() ? "" : std::string(1, sep)) + c;
    return s;
}

// The cells of the stages' totals, for the lines under all stages.
struct StageCells {
    std::vector<std::string> subtotal, labour, total;
};

void writeStage(BillSheet &sheet, const BillStageSection &stage, const Formats &f, StageCells &cells)
{
    sheet.text(Stage, stage.name, f.bold);
    sheet.text(Item, stage.heading, f.bold);
    sheet.next();
    // If the first stage has two items, its heading is on sheet row 2, the items' amounts in G3
    // and G4, and subtotal, labour and total in G5, G6 and G7.
    const lxw_row_t first = sheet.row();
    bool allPriced = true;
    for (const BillLine &line : stage.lines) {
        sheet.level(1);
        sheet.text(Stage, stage.name);
        sheet.figure(Row, BillUnits(line.row), 0, f.number);
        sheet.text(Item, line.item);
        sheet.text(Unit, line.unit);
        sheet.figure(Quantity, line.quantity, kQuantityDecimals, f.quantity);
        sheet.figure(UnitPrice, line.rate, kMaxRateDecimals, f.rate);
        const std::string q = sheet.here(Quantity), r = sheet.here(UnitPrice);
        allPriced = allPriced && line.priced();
        sheet.amount(guarded(line.priced(), "AND(ISNUMBER(" + q + "),ISNUMBER(" + r + "))", "ROUND(" + q + "*" + r + ",2)"),
                     line.amount, f.money);
        sheet.next();
    }
    // The cursor is now on the subtotal's row, so the items end one row above it and the labour
    // line is one below. The formulas are built here, before those rows are written.
    const std::string range = stage.lines.empty() ? "" : columnRange(Amount, first, sheet.row() - 1);
    const std::string subtotal = sheet.here(Amount);
    const std::string labour = cellName(Amount, sheet.row() + 1);
    // In the order of stage.totals(), which must give no more than these three. COUNT sees numbers
    // only, so one "—" makes it differ from ROWS. Labour tests the subtotal and the total tests
    // labour, so "—" passes down the chain. A stage without items has no range to name and is 0.
    const std::array<std::string, 3> formulas = {
        stage.lines.empty() ? "=0" : guarded(allPriced, "COUNT(" + range + ")=ROWS(" + range + ")", "ROUND(SUM(" + range + "),2)"),
        guarded(allPriced, "ISNUMBER(" + subtotal + ")", "ROUND(" + subtotal + "*" + std::string(kLabourName) + ",2)"),
        guarded(allPriced, "ISNUMBER(" + labour + ")", "ROUND(" + subtotal + "+" + labour + ",2)"),
    };
    std::size_t k = 0;
    for (const BillTotalLine &total : stage.totals()) {
        (k == 0 ? cells.subtotal : k == 1 ? cells.labour : cells.total).push_back(sheet.here(Amount));
        sheet.text(Stage, stage.name, f.bold);
        sheet.text(Item, billTotalRecordLabel(total.kind), f.bold);
        sheet.amount(formulas[k++], total.cents, f.boldMoney);
        sheet.next();
    }
}

void writeBillSheet(lxw_worksheet *ws, const BillDocument &doc, const Formats &f, Checked &check)
{
    BillSheet sheet(ws, f, check);
    // Heads must be in the first row, which is the one frozen here and repeated in print.
    for (lxw_col_t c = 0; c < ColumnCount; ++c)
        sheet.text(c, kBillColumnHeads[c], f.head);
    worksheet_freeze_panes(ws, 1, 0);
    sheet.next();

    StageCells cells;
    for (const BillStageSection &stage : doc.stages)
        writeStage(sheet, stage, f, cells);

    const std::string count = std::to_string(cells.total.size());
    const bool allPriced = doc.unpricedItems == 0;
    // For two stages with totals in G7 and G14, the test is COUNT(G7,G14)=2 and the value
    // ROUND(G7+G14,2). extra is added to the value alone and not to the count.
    auto sumOf = [&](const std::vector<std::string> &of, const std::string &extra = {}) {
        return guarded(allPriced, "COUNT(" + joined(of, ',') + ")=" + count, "ROUND(" + joined(of, '+') + extra + ",2)");
    };
    // Filled by the Rounding line, so that line has to come before the grand total in
    // doc.totals(); without one the total is the plain sum of the stages.
    std::string rounding;
    for (const BillTotalLine &total : doc.totals()) {
        sheet.text(Stage, kAllStages.name, f.bold);
        sheet.text(Item, billTotalRecordLabel(total.kind), f.bold);
        switch (total.kind) {
        case BillTotal::Subtotal: sheet.amount(sumOf(cells.subtotal), total.cents, f.boldMoney); break;
        case BillTotal::Labour: sheet.amount(sumOf(cells.labour), total.cents, f.boldMoney); break;
        case BillTotal::Rounding:
            // A constant: what the estimate's own rounding gives beyond the stages, labelled as such.
            sheet.figure(Amount, total.cents, kMoneyDecimals, f.boldMoney);
            rounding = "+" + sheet.here(Amount);
            break;
        default: sheet.amount(sumOf(cells.total, rounding), total.cents, f.boldMoney); break;
        }
        sheet.next();
    }
    if (const std::string note = billUnpricedNote(doc); !note.empty()) {
        sheet.next();
        sheet.text(Item, note, f.bold);
    }
    // Summary rows below their details, as the stage totals follow the items.
    worksheet_outline_settings(ws, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
    // Last, when every text of the sheet has been noted, the closing note included.
    sheet.widths().apply(ws, check);
    setUpPrinting(ws, true, check);
}

std::optional<lxw_datetime> bookDate(std::string_view date)
{
    int y = 0, m = 0, d = 0;
    // Exactly ten characters holding year, month and day; other text gives nothing and the caller
    // writes it as it stands.
    if (date.size() != 10 || std::sscanf(std::string(date).c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3)
        return std::nullopt;
    return lxw_datetime{y, m, d, 0, 0, 0};
}

// Returns the cell the name Labour stands for.
std::string writeEstimateSheet(lxw_worksheet *ws, const BillDocument &doc, const Formats &f, Checked &check)
{
    Widths widths(4);
    lxw_row_t row = 0;
    auto text = [&](lxw_col_t col, std::string_view value, lxw_format *format = nullptr) {
        check(worksheet_write_string(ws, row, col, xmlSafe(value).c_str(), format));
        widths.note(col, value);
    };
    auto number = [&](lxw_col_t col, double value) {
        // A cell cannot hold NaN or infinity as a number, so these become "—".
        if (std::isfinite(value)) {
            check(worksheet_write_number(ws, row, col, value, f.number));
            widths.note(col, billQuantityText(value));
        } else {
            text(col, kNoFigure);
        }
    };
    text(0, kBillTitle, f.head);
    row += 2;
    auto label = [&](std::string_view l) { text(0, l, f.bold); };
    label("Estimate");
    text(1, doc.estimateName);
    ++row;
    label("Made");
    const std::tm &t = doc.madeAtTime;
    // tm counts years from 1900 and months from 0. A tm left all zero has day 0, fails the test
    // below and is written as the text madeAt.
    lxw_datetime made{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, 0};
    if (made.year >= 1900 && made.month >= 1 && made.day >= 1)
        check(worksheet_write_datetime(ws, row, 1, &made, f.dateTime)), widths.note(1, doc.madeAt);
    else
        text(1, doc.madeAt);
    ++row;
    label("Price book");
    text(1, doc.priceBookName);
    ++row;
    label("Price book date");
    if (auto date = bookDate(doc.priceBookDate))
        check(worksheet_write_datetime(ws, row, 1, &*date, f.date)), widths.note(1, doc.priceBookDate);
    else
        text(1, doc.priceBookDate);
    ++row;
    const std::array<std::pair<std::string_view, std::string_view>, 3> rest = {{
        {"Currency symbol", doc.symbol},
        {"Maker", doc.makerName},
        {"Web address", doc.makerWebAddress},
    }};
    for (const auto &[l, value] : rest) {
        label(l);
        text(1, value);
        ++row;
    }
    label("Labour rate");
    check(worksheet_write_number(ws, row, 1, doc.labourRate, f.percent));
    // Sheet rows count from 1, hence the 1 added, and it must be read before row moves on. The
    // address is absolute, so the name means the same cell from every sheet; with the lines above
    // it is $B$10. The sheet's name is put in without quotes, so it must need none.
    const std::string labourCell = "=" + std::string(kEstimateSheetName) + "!$B$" + std::to_string(row + 1);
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
    for (const auto &[l, value] : derived) {
        label(l);
        number(1, value);
        ++row;
    }
    widths.apply(ws, check);
    setUpPrinting(ws, false, check);
    return labourCell;
}

}  // namespace

FileWriteResult writeBillXlsx(const BillDocument &doc, const std::string &path)
{
    TemporaryFile temp = createTemporaryBeside(path);
    if (temp.path.empty())
        return {temp.error};
    // For failures after the temporary file exists: removes it and gives the reason. An open
    // workbook must be closed first.
    auto fail = [&](const std::string &why) {
        std::remove(temp.path.c_str());
        return FileWriteResult{"cannot write \"" + path + "\": " + why};
    };

    lxw_workbook *wb = workbook_new(temp.path.c_str());
    if (!wb)
        return fail("the spreadsheet could not be started");
    Checked check;
    const Formats f = addFormats(wb, doc);

    lxw_worksheet *bill = workbook_add_worksheet(wb, std::string(kBillSheetName).c_str());
    lxw_worksheet *estimate = workbook_add_worksheet(wb, std::string(kEstimateSheetName).c_str());
    if (!bill || !estimate) {
        workbook_close(wb);
        return fail("the sheets could not be added");
    }
    // The Bill formulas use the name Labour before it is defined below, which works because
    // formulas are stored as text and resolved by the program that opens the file.
    writeBillSheet(bill, doc, f, check);
    check(workbook_define_name(wb, std::string(kLabourName).c_str(), writeEstimateSheet(estimate, doc, f, check).c_str()));

    lxw_doc_properties properties{};
    // Named variables because properties holds bare pointers, which must stay valid through
    // workbook_set_properties.
    const std::string title = xmlSafe(std::string(kBillTitle) + ": " + doc.estimateName);
    const std::string maker = xmlSafe(doc.makerName);
    properties.title = const_cast<char *>(title.c_str());
    properties.author = const_cast<char *>(maker.c_str());
    properties.company = const_cast<char *>(maker.c_str());
    check(workbook_set_properties(wb, &properties));

    // workbook_close frees the workbook whatever happens, and is the write that can fail.
    const lxw_error closed = workbook_close(wb);
    if (check.error() != LXW_NO_ERROR)
        return fail(lxw_strerror(check.error()));
    if (closed != LXW_NO_ERROR)
        return fail(lxw_strerror(closed));
    // The writer names itself as the application; the file says which program made it.
    if (const std::string why = setPackageApplication(temp.path, kApplication); !why.empty())
        return fail(why);
    // Reached only once the package is complete and closed, so a half-written one is not
    // published.
    return publishTemporary(temp.path, path);
}

}  // namespace korvane
