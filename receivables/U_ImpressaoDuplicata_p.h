#pragma once
// What the trade-bill members share.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace zelta::db {
class Query;
}

namespace zelta::duplicatas {

// An empty run tells the clerk "Não há duplicatas a serem impressas !" and
// answers true: nothing is asked nor sent to the printer then.
bool SemDuplicatas(const db::Query& q);

// Titles still "generated" ('G') become "printed" ('I'), in one transaction;
// any other state is left.
void MarcaImpressas(const QVariantList& titulos);
// The month's name in capitals ("MARÇO").
QString MesExtenso(int mes);
// "05 DE MARÇO DE 2026"; empty without a date.
QString EmissaoPorExtenso(const QDate& data);
// "C/Apresen." for a bill due on its emission day, else the due date.
QString VencimentoImpresso(const QDate& vencimento, const QDate& emissao);
// The stored tax id's digits in the form of the person type: a company's
// ("J") CNPJ, anyone else's CPF, zero-padded first.
QString DocumentoDuplicata(const QString& tipoPessoa, const QString& cgc);

} // namespace zelta::duplicatas
