#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_ZELTA.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelta::db {
class DataSet;
}

// TX2 text: the line-oriented record in which a fiscal document travels to the
// manager service and to the in-process fiscal components. Every layout field
// is one line FIELD=value, where FIELD is the layout's tag and field id
// (cUF_B02, vProd_W07); the receiver converts, validates and signs. The
// document writers fill the lines from queries whose column names are those
// field names; this unit holds the field writer they share, the batch and
// e-mail lines and the small formatting helpers.
namespace zelta {

// Keyword lines of a record. A document record lies between INCLUIR and
// SALVAR, each item between INCLUIRITEM and SALVARITEM, each occurrence of a
// repeatable group between INCLUIRPARTE=<group> and SALVARPARTE=<group>
// (groups may nest: ADI inside DI, ExportInd inside detExport), the invoice
// and each instalment between INCLUIRCOBRANCA and SALVARCOBRANCA. Field lines
// belong to the innermost open record, item or part.
namespace tx2 {
inline const QString Incluir = QStringLiteral("INCLUIR");
inline const QString Salvar = QStringLiteral("SALVAR");
inline const QString IncluirItem = QStringLiteral("INCLUIRITEM");
inline const QString SalvarItem = QStringLiteral("SALVARITEM");
inline const QString IncluirCobranca = QStringLiteral("INCLUIRCOBRANCA");
inline const QString SalvarCobranca = QStringLiteral("SALVARCOBRANCA");
inline QString IncluirParte(const QString& grupo) { return QStringLiteral("INCLUIRPARTE=") + grupo; }
inline QString SalvarParte(const QString& grupo) { return QStringLiteral("SALVARPARTE=") + grupo; }
// The batch's format line, written after its lot number.
inline const QString Formato = QStringLiteral("Formato=tx2");
// Ends the batch of a document sent again alone.
inline const QString IgnorarModo = QStringLiteral("ignorarmodo=true");
} // namespace tx2

// The lines as one text, each line ended by a line break.
QString textoTX2(const QStringList& linhas);

// The value of a field line: the text's lines, each trimmed, joined by single
// blanks, and the whole trimmed ("  ABC\n  DEF " gives "ABC DEF").
QString valorCampoTX2(const QString& texto);

// Writes the query's current row as field lines: every column but the last,
// in column order, as the column's name (as the database reports it), "=" and
// valorCampoTX2 of its text. A null column writes nothing; a blank one writes
// an empty value. The last column of every TX2 query is its key and never
// becomes a line. A closed query, or one with fewer than two columns, writes
// nothing.
void escreverCamposTX2(QStringList& lista, const db::DataSet& query);
// The same over the queries of the coupon managers' own connection.
void escreverCamposTX2FD(QStringList& lista, const db::DataSet& query);

// Takes the next lot number (sequence ZELTA_NFE.sq_numero_lote), appends
// "NumLote=" + the number and returns it.
qint64 gerarNumeroLote(QStringList& lista);

// The billing e-mail addresses of a note: the recipient's and its carrier's
// (ZELTA_VEN.ENTIDADE_EMAIL, tipo_mail "FA"), each list joined with ",", and
// the note's number.
struct TEmailsNota {
    QString destinatarios;
    QString transportadoras;
    QString numeroDocumento;
};
TEmailsNota buscarEmailsNota(double id_nota);

// The lines that ask the receiver to mail the document to the note's
// addresses: EmailDestinatario (and EmailCCo with the carriers when both
// lists have addresses), Assunto, Texto and, for an NF-e, AnexaPDF. Nothing
// when the note has no address. The NFS-e lines separate addresses with ";".
void gerarEmailTX2NFe(QStringList& lista, double id_nota);
void gerarEmailTX2NFe(TNFe& registro);
void gerarEmailTX2NFSe(QStringList& lista, double id_nota);

// The value padded on the right with blanks to the model text's length (cut
// to it when longer), by the database's RPAD; an empty value counts as one blank.
QString completarDireita(const QVariant& valor, const QString& modelo);
// TO_CHAR of the date-time text ("dd/mm/yyyy hh:mm:ss") with the mask, "," of
// the mask read as ".".
QString formatarDataMascara(const QString& dataHora, const QString& mascara);
// TO_CHAR of the number with the mask ("," read as "." and "FM" dropped),
// trimmed; a mask written with "," gives "," as its separator.
QString formatarNumeroMascara(const QString& mascara, double numero);

// The model code of a note's document (its EFD model), "55" when it has none.
QString modeloNota(double id_nota);
// The model code of a point-of-sale coupon, read on the coupon managers'
// connection (the database registered under `banco`).
QString modeloCupom(double id_cupom, const QString& banco);

} // namespace zelta
