#pragma once
// Trade-bill layouts: the customer firms' pre-printed continuous forms of the
// trade bills (duplicatas), printed from the billed-invoices window that the
// caller hands over by the address of its form variable.
#include "layouts/NotaParaImprimir.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariant>

#include <functional>

namespace zelta {

namespace duplicatas {

// A column of the current bill row, by name.
using CampoDuplicata = std::function<QVariant(const QString& coluna)>;

// Graniva's form: the titles of the invoices the caller listed under key 0 of
// ZELTA.CLAUSULA_IN, read with the window's sql_impressao_duplicata in number
// order, one 36-line bill a page in condensed print on RDPrintDup. The
// set-up dialog chooses the printer or the preview; a refusal ends the run
// quietly. Titles still "generated" are marked printed once the bills went to
// the printer, straight or from the preview's print button (a preview only
// looked at marks nothing). No bill to print says so.
void ImprimirDuplicataGraniva(layouts::NotaParaImprimir** forma);
// The same from the form variable of the window's own type (as the exports receive it).
template <class Janela>
void ImprimirDuplicataGraniva(Janela** forma) {
    layouts::NotaParaImprimir* nota = layouts::NotaDaForma(forma);
    ImprimirDuplicataGraniva(&nota);
}
// The same bills for any window: `sqlBase` (a trade-bill SQL base whose
// invoice is "nf") completed with the invoices under key `chave`, read into
// `q` and printed on `impressora`.
void ImprimirDuplicataGraniva(db::Query& q, print::RDprint& impressora, const QString& sqlBase, int chave);

// Lets the fiscal-document manager's "Documentos" print Graniva's bills of
// the invoices it lists under key 8, over the SQL base it chose.
void RegistraDuplicatasEdoc();

// The 36 lines of one bill of the text-file members (index 0 is line 1),
// blanks in front.
QStringList LinhasDuplicataGraniva(const CampoDuplicata& campo);
QStringList LinhasDuplicataOmbrel(const CampoDuplicata& campo);
QStringList LinhasDuplicataRibandra(const CampoDuplicata& campo);

// The text-file members: the bills written as text lines with the printer's
// control codes and sent unchanged to the local printer (LPT1). Ombrel reads
// the caller's trade-bill query for the invoices under key 0 (falling back on
// the bills without titles for a merchant load) and marks its titles still
// "generated" printed once sent; Ribandra reads its own selection (the titles
// of species "CA", one bill per instalment for an invoice without titles) and
// marks nothing. No bill: only the closing control line goes out.
void ImprimirDuplicataOmbrel(layouts::NotaParaImprimir** forma);
void ImprimirDuplicataRibandra(layouts::NotaParaImprimir** forma);
template <class Janela>
void ImprimirDuplicataOmbrel(Janela** forma) {
    layouts::NotaParaImprimir* nota = layouts::NotaDaForma(forma);
    ImprimirDuplicataOmbrel(&nota);
}
template <class Janela>
void ImprimirDuplicataRibandra(Janela** forma) {
    layouts::NotaParaImprimir* nota = layouts::NotaDaForma(forma);
    ImprimirDuplicataRibandra(&nota);
}

// Camdrel's form, one bill a job on RDPrintDup for each open title listed
// under key 2 of ZELTA.CLAUSULA_IN: the special conditions are asked once per
// run (a blank answer prints none), a rebate prints instead of the discount,
// the title's observation rows print from line 13, and a title still
// "generated" is marked printed when the print dialog is confirmed.
void ImprimirDuplicataCamdrel(layouts::NotaParaImprimir** forma);
template <class Janela>
void ImprimirDuplicataCamdrel(Janela** forma) {
    layouts::NotaParaImprimir* nota = layouts::NotaDaForma(forma);
    ImprimirDuplicataCamdrel(&nota);
}
// Agrelon's form, one bill a job on RDPrintDup for each row of the window's
// Q_Impressao_Duplicata_Agrelon (a merchant load without titles falls back on
// one bill per instalment of the invoices under key 0): the bill's value and
// its words in the title's index at the invoice's emission. The print
// dialog's answer changes nothing. Nothing is marked.
void ImprimirDuplicataAgrelon(layouts::NotaParaImprimir** forma);
template <class Janela>
void ImprimirDuplicataAgrelon(Janela** forma) {
    layouts::NotaParaImprimir* nota = layouts::NotaDaForma(forma);
    ImprimirDuplicataAgrelon(&nota);
}
// What Agrelon's bill prints of a row (upper-case columns) and its index
// factor (null: none, the value as stored). A bill without a title prints
// its VALOR as both the invoice's total and the bill's value, and the
// customer's place as the billing one.
QVariantHash CamposDuplicataAgrelon(const QVariantHash& titulo, const QVariant& fator);

// The component-style amount in words: the words, a blank and asterisks, in
// three pieces of 43 without accents.
QStringList ExtensoComponente(const core::Decimal& valor);
// What Camdrel's bill prints of a title row (upper-case columns), its rural
// property's row (empty: none), whether a commercial agreement gives its
// rebate, and the run's special conditions.
QVariantHash CamposDuplicataCamdrel(const QVariantHash& titulo, const QVariantHash& propriedade, bool acordoComercial,
                                    const QString& condEspeciais);

// The amount in Portuguese words, upper-cased, in `partes` consecutive pieces
// of `largura` characters (empty pieces at the end when the words are short).
QStringList ExtensoEmPartes(const core::Decimal& valor, int largura, int partes);
QStringList ExtensoEmPartes(double valor, int largura, int partes);

} // namespace duplicatas
} // namespace zelta
