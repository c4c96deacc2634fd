/*
 * Runs a bank's slip layout, received as a bare pointer, over the open collection titles of the
 * chosen invoices. The invoices go into the IN-clause table under key 0, which both the slip query
 * and the bank count read, so the table must be filled before either runs. The layout is called
 * last, once the titles are known to exist and to belong to one bank.
 */
#include "receivables/ChamadaBoletoMatricial.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"

namespace zelta {

void ImprimeBoletosPelaExportacao(void* exportacao, const core::ExportCall& chamada) {
    // The three argument checks come before key 0 is cleared, so a call refused here leaves the
    // earlier selection as it was.
    if (chamada.notas.isEmpty()) throw Exception(QStringLiteral("Informe as notas dos boletos a imprimir."));
    if (!chamada.printer) throw Exception(QStringLiteral("Não há impressora para os boletos."));
    if (!chamada.firstFormNumber || *chamada.firstFormNumber <= 0)
        throw Exception(QStringLiteral("Informe o número do primeiro boleto do formulário."));
    // The invoices under key 0, as the slip window leaves its selection.
    LimpaClausulaIn(0);
    for (qint64 nota : chamada.notas) InsereClausulaIn(0, double(nota));
    // Every bank's titles and no base date, as the slip window with its bank and date left empty.
    db::Query boletos(DataBaseName(), QStringLiteral("Q_Impressao_Boleto"));
    PreparaBoletosMatriciais(boletos, SqlImpressaoBoletoMatricial(), *chamada.firstFormNumber, 0, QVariant());
    boletos.open();
    // Tested before the banks are counted: without titles the count is 0, which the test for more
    // than one would let through.
    if (boletos.isEmpty()) {
        QStringList ids;
        for (qint64 nota : chamada.notas) ids << QString::number(nota);
        throw Exception(
            QStringLiteral("Não há boletos a serem impressos para as notas %1!").arg(ids.join(QStringLiteral(", "))));
    }
    // One bank's form takes that bank's slips only, as at the slip window with every bank.
    const int bancos = db::Query::scalar(
                           QStringLiteral("SELECT COUNT(DISTINCT T.CODIGO_BANCO) "
                                          "  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_FIN.TITULO_RECEBER T, "
                                          "       ZELTA_FIN.ESPECIE_COBRANCA E "
                                          " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
                                          "   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
                                          "   AND T.DATA_BAIXA IS NULL AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                                          "   AND E.TIPO = 'CO'"),
                           {}, 0)
                           .toInt();
    if (bancos > 1)
        throw Exception(QStringLiteral("As notas selecionadas são de bancos diferentes: imprima os boletos de cada banco "
                                       "no formulário do seu banco."));
    // The cast checks nothing. The pointer must be a function of the LayoutBoletoMatricial type,
    // which is what registering this caller under SlipQuery stands for.
    reinterpret_cast<LayoutBoletoMatricial>(exportacao)(boletos, *chamada.printer);
}

void RegistraChamadorBoletoMatricial() {
    RegistraChamadorExportacao(ExportSignature::SlipQuery, &ImprimeBoletosPelaExportacao);
}

} // namespace zelta
