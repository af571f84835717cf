/*
 * Takes a chosen file to the form's load, with a stop for damaged ones. When damageQuestion()
 * returns text, open() keeps the file name and returns false, and openWhatCanBeRead() later loads
 * that name with the partial flag set.
 */
#include "home/loadstep.h"

#include "home/homeform.h"

LoadStep::LoadStep(HomeForm &form) : QObject(&form), m_form(form) {}

void LoadStep::begin()
{
    m_error.clear();
    m_choosing = true;
    emit changed();
}

void LoadStep::cancel() { end(); }

bool LoadStep::open(const QString &fname)
{
    const QString question = m_form.damageQuestion(fname);
    if (question.isEmpty())
        return fill(fname, false);
    m_damagedFile = fname;
    m_damageQuestion = question;
    emit changed();
    emit damageAsked();
    return false;
}

void LoadStep::choose(const QString &fname)
{
    if (open(fname))
        end();
}

bool LoadStep::openWhatCanBeRead()
{
    if (m_damagedFile.isEmpty() || !fill(m_damagedFile, true))
        return false;
    // The file may have been opened without the list, and then there is no list to end.
    if (m_choosing)
        end();
    return true;
}

bool LoadStep::fill(const QString &fname, bool whatCanBeRead)
{
    m_error = m_form.load(fname, whatCanBeRead);
    emit changed();
    return m_error.isEmpty();
}

void LoadStep::end()
{
    m_choosing = false;
    emit changed();
    emit ended();
}
