/*
 * Turns the engine's figures into texts and objects for the report screens and passes texts to the
 * platform's share sheet. The worksheet and the price book are read through m_main at the time of
 * a call and no result is kept, so an object handed out earlier does not follow later edits.
 * stageFigures and explainCell each build such an object, with moneyText and quantityText
 * formatting the numbers in it.
 */
#include "reports/estimatereports.h"

#include "explain.h"
#include "main.h"
#include "numtext.h"
#include "reports.h"
#include "displaytext.h"
#include "theme/numberform.h"

#include <algorithm>
#include <cmath>

namespace {

// The size is passed along because a string_view need not end in a null byte.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// Only a reference is kept, so Main must outlive this object.
EstimateReports::EstimateReports(const Main &main, QObject *parent) : QObject(parent), m_main(main) {}

QString EstimateReports::billText(int second) const
{
    return fromUtf8(korvane::billText(m_main.estimate().sheet(), second, m_main.settings()->makerWebAddress().toStdString(), m_main.estimate().priceBook()));
}

void EstimateReports::shareBill(const QString &text) const
{
    // The bill is not built again here: what is shared is the text the caller holds, even if the
    // worksheet or the second has moved on.
    m_main.platform()->share(fromUtf8(korvane::kShareTitle), text, fromUtf8(korvane::kChooserTitle));
}

void EstimateReports::shareStageTotals() const
{
    const std::string text =
        korvane::stageTotalsText(m_main.estimate().sheet(), m_main.settings()->makerWebAddress().toStdString(), m_main.estimate().priceBook());
    m_main.platform()->share(fromUtf8(korvane::kStageTotalsShareTitle), fromUtf8(text), fromUtf8(korvane::kChooserTitle));
}

StageFigures *EstimateReports::stageFigures() const
{
    const auto figures = korvane::stageFigures(m_main.estimate().sheet());
    // The bars compare the stages; a total that is not a finite positive amount gets none.
    const auto drawable = [](double total) { return std::isfinite(total) && total > 0; };
    // The search covers the stages alone; the whole house would otherwise set the scale whenever
    // its total was the largest.
    double dearest = 0;
    for (std::size_t i = 0; i < korvane::kStages.size(); ++i)
        if (drawable(figures[i].total))
            dearest = std::max(dearest, figures[i].total);
    auto *result = new StageFigures;
    std::vector<StageFigure> stages;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto &f = figures[i];
        // The entry after the last stage is the whole house. kStages has no element at that index,
        // so kAllStages takes its place.
        const bool wholeHouse = i == korvane::kStages.size();
        const korvane::Stage &stage = wholeHouse ? korvane::kAllStages : korvane::kStages[i];
        const QString column(QLatin1Char(korvane::columnLetter(stage.cost)));
        // The values follow the order of StageFigure's members; subtotal, labour and total are all
        // doubles, so swapping two would still compile. The last value is the fraction: with a
        // dearest stage of 8000, a total of 2000 gives 0.25, while a whole house of 20000 gives
        // 2.5 and is capped at 1. Without a drawable stage dearest stays 0 and the test avoids the
        // division.
        StageFigure figure{
            fromUtf8(f.heading),
            fromUtf8(stage.name),
            // The captions of its three figures, as the stage totals text writes them.
            QStringList{fromUtf8((*f.captions)[0]), fromUtf8((*f.captions)[1]), fromUtf8((*f.captions)[2])},
            column,
            QStringList{column + QString::number(korvane::kSubtotalRow), column + QString::number(korvane::kLabourRow),
                        column + QString::number(korvane::kTotalRow)},
            f.subtotal,
            f.labour,
            f.total,
            moneyText(f.total),
            dearest > 0 && drawable(f.total) ? std::min(1.0, f.total / dearest) : 0.0,
        };
        if (wholeHouse)
            result->wholeHouse = std::move(figure);
        else
            stages.push_back(std::move(figure));
    }
    // setStages also derives names, totalTexts and empty from the rows. QML reads them as
    // CONSTANT, so they must be complete before the object is returned.
    result->setStages(std::move(stages));
    return result;
}

QString EstimateReports::moneyText(double amount) const
{
    // As the reports write money, "$ 1234.50", with the digits grouped for the person reading.
    return fromUtf8(korvane::displayMoney(amount, m_main.estimate().priceBook().symbol, localNumberForm(), " "));
}

QString EstimateReports::quantityText(double value) const
{
    return fromUtf8(korvane::displayQuantity(value, localNumberForm()));
}

CellExplanation *EstimateReports::explainCell(const QString &cell) const
{
    auto *explanation = new CellExplanation;
    // Set before the look-up, so a name that does not parse, or a cell without a figure, still
    // comes back with its cell and with found false.
    explanation->cell = cell;
    const auto ref = korvane::parseCellName(cell.toStdString());
    const auto figure = ref ? korvane::Explainer(m_main.estimate()).figure(*ref) : std::nullopt;
    if (!figure)
        return explanation;
    std::vector<ExplainedTerm> terms;
    // Column letter and row are joined into a name such as "E213", the form this method parses, so
    // a term's cell can be passed back in to explain that term.
    for (const auto &t : figure->terms)
        terms.push_back({fromUtf8(t.name), QString(QLatin1Char(korvane::columnLetter(t.cell.col))) + QString::number(t.cell.row),
                         quantityText(t.value), t.derived});
    explanation->setTerms(std::move(terms));
    // The share is a fraction: 0.25 times 100 gives the 25 shown before the % sign.
    const auto percent = fromUtf8(korvane::roundTripText(figure->labourShare * 100));
    explanation->found = true;
    explanation->name = fromUtf8(korvane::figureName(*ref));
    explanation->stage = fromUtf8(figure->stage);
    explanation->valueText = quantityText(figure->value);
    explanation->words = fromUtf8(figure->words);
    explanation->expression = fromUtf8(figure->expression);
    explanation->withNumbers = fromUtf8(korvane::tidyNumbers(figure->withNumbers));
    explanation->priced = figure->priced;
    // Each arg call takes all its texts at once, so a marker-like piece inside one text is not
    // replaced by the next.
    if (figure->priced) {
        explanation->costText = tr("Cost: %1 at %2 each, %3").arg(quantityText(figure->value), moneyText(figure->unitPrice), moneyText(figure->cost));
        explanation->labourText = tr("Labour at %1 %: %2").arg(percent, moneyText(figure->labour));
    }
    return explanation;
}
