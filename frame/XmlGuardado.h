#pragma once
#include <QString>
#include <QStringView>

namespace zelta {

// The blanks of XML (space, tab, CR, LF): a text of these alone is no document.
inline constexpr QStringView kBrancosXml = u" \t\r\n";

// Whether the text kept for a fiscal document's XML (ARQUIVO_NFE, ARQUIVO_CTE,
// a component's file) is a copy at all. Older manager answers left two blanks
// in the column over an error; those rows are filled and printed as rows
// without XML. A write that lands only where no copy is kept states the same
// in SQL: "LTRIM(<column>, :brancos) IS NULL" with kBrancosXml bound.
inline bool temXmlGuardado(const QString& xml) {
    for (const QChar c : xml)
        if (!kBrancosXml.contains(c)) return true;
    return false;
}

} // namespace zelta
