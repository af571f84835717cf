// What a home form tells its rows' views of a change: exactly the roles whose data moved, so a
// keystroke's delegate updates only what follows from it, and never misses one that moved.
#include "home/homeform.h"
#include "main.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Every role of one row, as the views read it.
std::map<int, QVariant> rowData(const HomeForm &form, int row)
{
    std::map<int, QVariant> data;
    for (int role : form.roleNames().keys())
        if (role != HomeForm::FormRole)
            data[role] = form.data(form.index(row), role);
    return data;
}

// Whether a role's data differs; two NaN sizes are the same size.
bool moved(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double && std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return false;
    return a != b;
}

TEST(HomeFormRoles, AChangeNamesTheRolesThatMovedAndNoOther)
{
    const struct Case {
        const char *what;
        std::function<void(HomeForm &)> change;
    } cases[] = {
        {"a digit typed on", [](HomeForm &f) { f.edit(2, true, QStringLiteral("45"), QStringLiteral("3")); }},
        {"the digit taken off", [](HomeForm &f) { f.edit(2, true, QStringLiteral("4"), QStringLiteral("3")); }},
        {"a text that is no size", [](HomeForm &f) { f.edit(2, true, QStringLiteral("4,5"), QStringLiteral("3")); }},
        {"an unlikely size", [](HomeForm &f) { f.edit(2, true, QStringLiteral("4"), QStringLiteral("400")); }},
        {"the box cleared, sizes standing", [](HomeForm &f) { f.edit(2, false, QStringLiteral("4"), QStringLiteral("400")); }},
        {"a width emptied in an unticked room", [](HomeForm &f) { f.edit(2, false, QStringLiteral("4"), QString()); }},
        {"ticked again, a size missing", [](HomeForm &f) { f.edit(2, true, QStringLiteral("4"), QString()); }},
        {"the same edit again", [](HomeForm &f) { f.edit(2, true, QStringLiteral("4"), QString()); }},
        {"a length given from code", [](HomeForm &f) { EXPECT_EQ(f.setLength(2, 0.2), QString()); }},
        {"the same length from code", [](HomeForm &f) { EXPECT_EQ(f.setLength(2, 0.2), QString()); }},
        {"a width from code", [](HomeForm &f) { EXPECT_EQ(f.setWidth(2, 3), QString()); }},
        {"a tick from code", [](HomeForm &f) { EXPECT_EQ(f.setTicked(2, false), QString()); }},
    };
    Main main;
    main.init();
    HomeForm form(&main);
    form.edit(2, true, QStringLiteral("4"), QStringLiteral("3"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<int, QVariant> before = rowData(form, 2);
        QSignalSpy changes(&form, &QAbstractItemModel::dataChanged);
        c.change(form);
        const std::map<int, QVariant> after = rowData(form, 2);
        QList<int> named;
        for (const QList<QVariant> &signal : changes) {
            EXPECT_EQ(signal[0].toModelIndex().row(), 2);
            EXPECT_EQ(signal[1].toModelIndex().row(), 2);
            named << signal[2].value<QList<int>>();
        }
        EXPECT_LE(changes.count(), 1);
        for (const auto &[role, value] : after) {
            const bool didMove = moved(before.at(role), value);
            EXPECT_EQ(named.contains(role), didMove) << form.roleNames().value(role).constData() << ": "
                                                     << before.at(role).toString().toStdString() << " -> "
                                                     << value.toString().toStdString();
        }
    }
}

}  // namespace
