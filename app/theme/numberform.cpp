#include "theme/numberform.h"

#include <QLocale>

korvane::NumberForm localNumberForm()
{
    const QLocale locale;
    // The C locale groups with "," and writes "." like English; a locale that does not group
    // at all (QLocale::OmitGroupSeparator) still shows its groups here, as people read them.
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}
