#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace zelta {

// One utility or tax barcode (FEBRABAN layout: segment at 2, value identifier
// at 3, general check digit at 4, value in cents at 5-15) split into its four
// typed-line blocks of 11 digits plus their own check digit.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento; // null: the code carries no usable due date
    core::Decimal Valor;
    QString linhaDigitavel() const {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};

// Tests and splits a utility or tax barcode. Empty on success, else the
// message to show; the result is then left cleared. A code holding anything
// but digits is refused with the check-digit message: it cannot be paid.
QString DecompoeCodigoBarraFEBRABAN(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& resultado);

// The free-field due date of a utility barcode (from 24 on segment 6, from 20
// otherwise), when it is a calendar date not before the title's emission.
QDate VencimentoCodigoBarra(const QString& codigo, const QDate& emissao);
// True when the code has 44 characters and carries such a due date.
bool VerificaVencimentoCodigoBarra(const QString& codigo, const QDate& emissao);

// The check of one typed-line block left by the clerk. Empty when it passes;
// `aviso` tells a warning (count, order) from an error (check digit).
struct ResultadoBloco {
    QString mensagem;
    bool aviso = false;
    bool vazio() const { return mensagem.isEmpty(); }
};
ResultadoBloco VerificaBlocoLinhaDigitavel(const QString& bloco1, const QString& blocoDeixado);

// The length and check-digit test of a bank slip's code as typed in a slip
// edit: the barcode (44) or the typed line (47). Empty when it passes.
QString VerificaCodigoBoleto(const QString& codigo, bool linhaDigitavel);

// The test every typed line of a bank slip passes before it fills a record:
// its length, the check digits of fields 1 to 3, and the general check digit
// (field 4) of the barcode built from it, which covers the due-date factor
// and the value of field 5. Empty when it passes, else the refusal naming
// the field.
QString VerificaLinhaDigitavelBoleto(const QString& linha);

// The 44-digit barcode of a 47-digit typed line (positions from 1: 1-4, 33,
// 34-47, then 5-9, 11-20 and 22-31).
QString LinhaDigitavelParaCodigoBarrasBoleto(const QString& linha);

// Whether the slip edit of a paying bank tests its code for the modality
// (bank 237 by its screen: CNAB 240 or Pagfor).
bool ModalidadeTestaCodigoBoleto(int banco, bool cnab240, const QString& modalidade);

// One row of a barcode layout type: the column that receives the piece of
// TAMANHO characters from POSICAO (counted from 1), in ORDEM order.
struct CampoLeiaute {
    QString nomeCampo;
    int posicao = 1;
    int tamanho = 0;
};
enum class TipoColunaBoleto { Texto, Numero, Data };

// What a layout writes into the record: the columns with their new values, in
// first-row order. Every piece is read and converted before anything is
// written, so a layout fills all its columns or none. Empty message on success.
struct PreenchimentoLeiaute {
    QString mensagem;
    QList<std::pair<QString, QVariant>> valores;
};
PreenchimentoLeiaute PreencheLeiauteBoleto(const QString& codigo, const QList<CampoLeiaute>& campos,
                                           const std::function<TipoColunaBoleto(const QString&)>& tipoColuna);

} // namespace zelta
