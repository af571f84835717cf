/*
 * Resets the estimate before emitting moneyReset, so its listeners read the cleared cells.
 */
#include "resetform.h"

#include "estimate.h"

ResetForm::ResetForm(korvane::Estimate &estimate, QObject *parent) : QObject(parent), m_estimate(estimate) {}

void ResetForm::resetMoney()
{
    m_estimate.reset();
    emit moneyReset();
}
