/*
 * Forwards the screens' calls to HistoryFolder and keeps no state; exists and write build a new
 * one per call, so the storage root is looked up afresh each time.
 */
#include "storage/history.h"

#include "storage/historyfolder.h"

using korvane::HistoryFolder;

QString History::label(const QString &fname) const { return HistoryFolder::entryLabel(fname); }

QString History::message(const QDateTime &datem) const { return u'\n' + HistoryFolder::dateText(datem); }

QString History::nameError(const QString &name) const { return HistoryFolder::nameError(name); }

QString History::fileNameFor(const QString &name) const { return HistoryFolder::fileNameFor(name); }

bool History::exists(const QString &name) const { return HistoryFolder().exists(name); }

QString History::savedName(const QString &fname) const { return HistoryFolder::savedName(fname).value_or(QString()); }

// This overload passes Existing::Replace, so a regular file of that name is overwritten unasked,
// while a link or folder there is refused.
QString History::write(const QString &name, const QString &text) const { return HistoryFolder().write(name, text.toUtf8()); }
