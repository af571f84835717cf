#include "home/homeform.h"

#include "billdocument.h"
#include "catalogue.h"
#include "storage/historyfolder.h"
#include "main.h"
#include "savetext.h"
#include "sizenote.h"

#include <cmath>

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The field's sentence when the typed size says something of that kind, else empty: errors and
// notes go to separate roles because the row shows them differently.
QString noteOf(korvane::SizeNoteKind kind, const std::string &typed, bool ticked)
{
    const korvane::SizeNote note = korvane::sizeNote(typed, ticked);
    return note.kind == kind ? fromUtf8(note.text) : QString();
}

}  // namespace

HomeForm::HomeForm(Main *main, QObject *parent) : QAbstractListModel(parent)
{
    startHistory();
    // Any change of the rows but the form's own filling of them is the user's.
    connect(this, &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_settingRows && !m_estimateName.isEmpty())
            setUnsaved(true);
    });
    setMain(main);
}

HomeForm::HomeForm(QObject *parent) : HomeForm(nullptr, parent) {}

void HomeForm::setMain(Main *main)
{
    if (m_main == main)
        return;
    disconnect(m_renames);
    m_main = main;
    if (main)
        m_renames = connect(main, &Main::estimateRenamed, this, &HomeForm::renamed);
    emit mainChanged();
}

void HomeForm::setEstimateName(const QString &name)
{
    if (name == m_estimateName)
        return;
    m_estimateName = name;
    emit estimateNameChanged();
}

void HomeForm::setUnsaved(bool unsaved)
{
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    emit unsavedChanged();
}

void HomeForm::takeName(const QString &name, const QString &billName, bool unsaved)
{
    m_billName = billName;
    setEstimateName(name);
    setUnsaved(unsaved);
    // The name field offers the name the rows now go by.
    m_saving.setTypedName(name);
}

// A save renamed on the saved-estimates tab: rows that went by the old name go by the new one,
// so their next save replaces the renamed file.
void HomeForm::renamed(const QString &from, const QString &to)
{
    if (m_billName == from)
        m_billName = to;
    if (m_estimateName != from)
        return;
    setEstimateName(to);
    m_saving.setTypedName(to);
}

int HomeForm::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(korvane::kRoomCount); }

QVariant HomeForm::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !korvane::RoomForm::isRow(index.row()))
        return {};
    if (role == FormRole)
        return QVariant::fromValue(const_cast<HomeForm *>(this));
    const auto k = std::size_t(index.row());
    return rowData(k, m_form.row(k), Role(role));
}

QVariant HomeForm::rowData(std::size_t k, const korvane::RoomRow &row, Role role)
{
    switch (role) {
    case RowRole: return korvane::RoomForm::worksheetRow(k);
    case RowIdRole: return QStringLiteral("DE%1T").arg(korvane::RoomForm::worksheetRow(k));
    case LabelRole: return fromUtf8(korvane::kRooms[k].name);
    case LengthTextRole: return QString::fromStdString(row.lengthText);
    case WidthTextRole: return QString::fromStdString(row.widthText);
    case TickedRole: return row.ticked;
    case LengthRole: return row.length;
    case WidthRole: return row.width;
    case LengthErrorRole: return noteOf(korvane::SizeNoteKind::Error, row.lengthText, row.ticked);
    case WidthErrorRole: return noteOf(korvane::SizeNoteKind::Error, row.widthText, row.ticked);
    case LengthNoteRole: return noteOf(korvane::SizeNoteKind::Check, row.lengthText, row.ticked);
    case WidthNoteRole: return noteOf(korvane::SizeNoteKind::Check, row.widthText, row.ticked);
    case RoomNoteRole: return fromUtf8(korvane::roomNote(row.ticked, row.lengthText, row.widthText).text);
    case FormRole: break;  // the form's, not the row's
    }
    return {};
}

QHash<int, QByteArray> HomeForm::roleNames() const
{
    return {
        {RowRole, "row"},
        {RowIdRole, "rowId"},
        {LabelRole, "label"},
        {LengthTextRole, "lengthText"},
        {WidthTextRole, "widthText"},
        {TickedRole, "ticked"},
        {LengthRole, "length"},
        {WidthRole, "width"},
        {LengthErrorRole, "lengthError"},
        {WidthErrorRole, "widthError"},
        {LengthNoteRole, "lengthNote"},
        {WidthNoteRole, "widthNote"},
        {RoomNoteRole, "roomNote"},
        {FormRole, "form"},
    };
}

QString HomeForm::rowError(int index, const char *what)
{
    if (korvane::RoomForm::isRow(index))
        return {};
    return tr("There is no room row %1 to %2; the rows run from 0 to %3.")
        .arg(index)
        .arg(QLatin1String(what))
        .arg(korvane::kRoomCount - 1);
}

namespace {

// What a row's changing roles are worked out from: a role can move only when one of its inputs
// did, and one of a single input moves with it.
enum RowInput { LengthText = 1, WidthText = 2, Ticked = 4, Length = 8, Width = 16 };
constexpr struct {
    HomeForm::Role role;
    int inputs;
} kRowRoles[] = {
    {HomeForm::LengthTextRole, LengthText},
    {HomeForm::WidthTextRole, WidthText},
    {HomeForm::TickedRole, Ticked},
    {HomeForm::LengthRole, Length},
    {HomeForm::WidthRole, Width},
    {HomeForm::LengthErrorRole, LengthText | Ticked},
    {HomeForm::WidthErrorRole, WidthText | Ticked},
    {HomeForm::LengthNoteRole, LengthText | Ticked},
    {HomeForm::WidthNoteRole, WidthText | Ticked},
    {HomeForm::RoomNoteRole, LengthText | WidthText | Ticked},
};

int movedInputs(const korvane::RoomRow &a, const korvane::RoomRow &b)
{
    return (a.lengthText != b.lengthText ? LengthText : 0) | (a.widthText != b.widthText ? WidthText : 0)
           | (a.ticked != b.ticked ? Ticked : 0) | (korvane::sameSize(a.length, b.length) ? 0 : Length)
           | (korvane::sameSize(a.width, b.width) ? 0 : Width);
}

}  // namespace

void HomeForm::rowChanged(int index, const korvane::RoomRow &before)
{
    const auto k = std::size_t(index);
    const korvane::RoomRow &now = m_form.row(k);
    const int moved = movedInputs(before, now);
    QList<int> roles;
    for (const auto &r : kRowRoles) {
        if ((r.inputs & moved) == 0)
            continue;
        if ((r.inputs & (r.inputs - 1)) == 0 || rowData(k, before, r.role) != rowData(k, now, r.role))
            roles << r.role;
    }
    if (roles.isEmpty())
        return;
    const QModelIndex i = this->index(index);
    emit dataChanged(i, i, roles);
}

QString HomeForm::edit(int index, bool ticked, const QString &length, const QString &width)
{
    if (QString error = rowError(index, "edit"); !error.isEmpty()) {
        // As a row of no known room commits: no cell is written, yet the chain runs.
        korvane::RoomRow none;
        m_main->changeEstimate([&](korvane::Estimate &e) { korvane::commitRoom(e, std::nullopt, none); });
        return error;
    }
    const RoomsState before = state();
    const korvane::RoomRow &row = before.rows[std::size_t(index)];
    const RoomsStep::Kind kind = editKind(row, ticked, length, width);
    m_main->changeEstimate([&](korvane::Estimate &e) {
        m_form.edit(e, std::size_t(index), ticked, length.toStdString(), width.toStdString());
    });
    rowChanged(index, row);
    record(kind, index, before);
    return {};
}

QString HomeForm::setLength(int index, double length)
{
    if (QString error = rowError(index, "set"); !error.isEmpty())
        return error;
    const korvane::RoomRow before = m_form.row(std::size_t(index));
    m_form.showLength(std::size_t(index), length);
    rowChanged(index, before);
    return {};
}

QString HomeForm::setWidth(int index, double width)
{
    if (QString error = rowError(index, "set"); !error.isEmpty())
        return error;
    const korvane::RoomRow before = m_form.row(std::size_t(index));
    m_form.showWidth(std::size_t(index), width);
    rowChanged(index, before);
    return {};
}

QString HomeForm::setTicked(int index, bool ticked)
{
    if (QString error = rowError(index, "set"); !error.isEmpty())
        return error;
    const korvane::RoomRow before = m_form.row(std::size_t(index));
    m_form.showTicked(std::size_t(index), ticked);
    rowChanged(index, before);
    return {};
}

double HomeForm::length(int index) const
{
    return korvane::RoomForm::isRow(index) ? m_form.row(std::size_t(index)).length : std::nan("");
}

double HomeForm::width(int index) const
{
    return korvane::RoomForm::isRow(index) ? m_form.row(std::size_t(index)).width : std::nan("");
}

bool HomeForm::ticked(int index) const { return korvane::RoomForm::isRow(index) && m_form.row(std::size_t(index)).ticked; }

void HomeForm::showZeroSizesEmpty()
{
    // A size of 0 shows as an empty field, so that what is typed next is the size itself rather
    // than "05"; an empty field reads as 0 all the same, and a save writes the number, not the text.
    korvane::RoomRows rows = m_form.rows();
    for (korvane::RoomRow &row : rows) {
        if (row.length == 0)
            row.lengthText.clear();
        if (row.width == 0)
            row.widthText.clear();
    }
    m_form.restore(rows);
}

void HomeForm::clear()
{
    const RoomsState before = state(true);
    m_main->riset()->resetMoney();
    m_form.clear();
    // Every row stores 0 by 0, as a clear always has.
    showZeroSizesEmpty();
    m_billName.clear();
    emit dataChanged(index(0), index(rowCount() - 1));
    record(RoomsStep::Kind::Clear, -1, before);
}

QString HomeForm::save(const QString &name)
{
    const korvane::SaveTextResult built = m_form.saveText();
    if (!built)
        return QString::fromStdString(built.error);
    const QString error = korvane::HistoryFolder().write(name, QByteArray::fromStdString(built.text));
    if (error.isEmpty())
        takeName(name, name, false);
    return error;
}

namespace {

struct SaveFileRead {
    korvane::LoadResult loaded;
    QString error;  // why the file cannot be loaded at all
};

SaveFileRead readSaveFile(const QString &fname)
{
    const korvane::HistoryRead file = korvane::HistoryFolder().read(fname);
    if (!file)
        return {{}, file.error};
    korvane::LoadResult loaded = korvane::readSaveText(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
    if (!loaded)
        return {{}, QStringLiteral("Not loaded. ") + QString::fromStdString(loaded.error)};
    return {std::move(loaded), {}};
}

QString questionFor(const korvane::LoadResult &loaded)
{
    return QString::fromStdString(korvane::damageText(loaded)) + QStringLiteral(" Open what can be read?");
}

}  // namespace

QString HomeForm::damageQuestion(const QString &fname) const
{
    const SaveFileRead file = readSaveFile(fname);
    return file.error.isEmpty() && file.loaded.damaged() ? questionFor(file.loaded) : QString();
}

QString HomeForm::load(const QString &fname, bool whatCanBeRead)
{
    SaveFileRead file = readSaveFile(fname);
    if (!file.error.isEmpty())
        return file.error;
    if (file.loaded.damaged()) {
        if (!whatCanBeRead)
            return QStringLiteral("Not loaded. ") + questionFor(file.loaded);
        file.loaded = korvane::withUnreadPartsCleared(std::move(file.loaded));
    }
    const korvane::LoadResult &loaded = file.loaded;
    const RoomsState before = state();
    m_form.apply(loaded);
    showZeroSizesEmpty();
    // The header, the reports and the enquiry then show the loaded house, not the one before.
    m_main->changeEstimate([&](korvane::Estimate &e) { m_form.recalculate(e); });
    // A file that is no save of the app's gives the rows no name; the bill is headed with its
    // file's name all the same.
    takeName(korvane::HistoryFolder::savedName(fname).value_or(QString()),
             QString::fromStdString(korvane::estimateNameOfSaveFile(fname.toStdString())), false);
    m_settingRows = true;
    emit dataChanged(index(0), index(rowCount() - 1));
    m_settingRows = false;
    record(RoomsStep::Kind::Load, -1, before);
    return {};
}

void HomeForm::reopen(const korvane::RoomRows &rows, const QString &name, bool unsaved)
{
    m_form.restore(rows);
    m_main->changeEstimate([&](korvane::Estimate &e) { m_form.recalculate(e); });
    m_settingRows = true;
    emit dataChanged(index(0), index(rowCount() - 1));
    m_settingRows = false;
    takeName(name, name, unsaved);
    startHistoryAt();
}
