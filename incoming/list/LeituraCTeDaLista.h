#pragma once
#include "platform/core/Decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// How the incoming list reads the documents it holds before importing them:
// free of the window, so that every road to them (the window, the fuzzing
// driver) runs the same code.
namespace zelta::entrada {

// The layout version of a document's lines: for a CT-e ("CTE", or any kind but
// "NFE") the versao attribute of its cteProc (the root or the root's child;
// empty when there is none), raising zelta::Exception for a text that is not
// well-formed XML; for an NF-e the version its text declares ("2.00" first,
// then "4.00" over "3.10"), empty when none.
QString versaoDoXml(const QStringList& linhas, const QString& especie);

// A stored CT-e's issuer and value as the list shows them.
struct ResumoCTe {
    QString cnpj;
    QString nome;
    std::optional<core::Decimal> total; // vTPrest as written, none when it is not a number
};

// The issuer and value of a stored CT-e's XML (its CTe/infCte in the CT-e
// namespace); none when the XML cannot be read, so that the distribution
// record's own values stay on the row.
std::optional<ResumoCTe> resumoDoCTe(const QByteArray& xml);

} // namespace zelta::entrada
