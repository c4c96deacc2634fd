// The trade-bill and bank-slip prints and the release of printed invoices of the
// billed-invoices window, and the trade-bill SQL sources the layouts read.
#include "billing/U_Nota_Faturada.h"

#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"

#include <QScopeGuard>

namespace zelta {

void TF_Nota_Faturada::b_imprime_duplicataClick() { ImprimeDuplicatasCom(nullptr); }

void TF_Nota_Faturada::ImprimeDuplicatasCom(LayoutNotaSaidaFn layout) {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"), ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    LimpaClausulaIn(1);
    clausula_in.clear();
    LimpaClausulaIn(0);
    const bool frigSoap = EmpresaFrigSoap();
    QStringList outras;
    for (const NotaSelecionada& nota : selecao) {
        InsereClausulaIn(1, nota.sequencialNotaSaida);
        if (frigSoap)
            InsereClausulaIn(0, nota.sequencialNotaSaida);
        else
            outras << QString::number(qint64(nota.sequencialNotaSaida));
    }
    clausula_in = outras.join(u',');
    VerificouCondEspeciais = false;
    void* endereco = reinterpret_cast<void*>(layout);
    try {
        if (!endereco)
            endereco = layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed());
    } catch (const layouts::ErroCarregandoDll&) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), ui::mtError, ui::mbOK);
        return;
    }
    F_Nota_Faturada = this;
    reinterpret_cast<LayoutNotaSaidaFn>(endereco)(&F_Nota_Faturada);
}

void TF_Nota_Faturada::b_imprime_boletoClick() {
    clausula_in.clear();
    auto* janela = new TF_Nota_Faturada_Detalhe_Impressao(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    if (Q_Nota_Fiscal.active() && !Q_Nota_Fiscal.isEmpty())
        janela->Empresa = Q_Nota_Fiscal.fieldByName("CODIGO_EMPRESA").asFloat();
    janela->PreparaCarga(romaneio, MarchantRomaneio > 0 || DistribuirRomaneio == QLatin1String("C"));
    janela->showModal();
}

void TF_Nota_Faturada::SpeedButton1Click() {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    LimpaClausulaIn(0);
    for (const NotaSelecionada& nota : selecao) InsereClausulaIn(0, nota.sequencialNotaSaida);
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    {
        // Each invoice only as the list read it: one another clerk released or
        // printed again since (its number or situation moved) stops the release.
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral(
            "UPDATE /*PRG#4492*/ ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G' "
            " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
            "   AND SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
            "   AND NVL(NOTA_SAIDA, -1) = NVL(:NUMERO_LIDO, -1) AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ')"));
        const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
        const auto volta = qScopeGuard([this, atual] {
            if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
        });
        for (const NotaSelecionada& nota : selecao) {
            if (!Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota.sequencialNotaSaida))
                throw db::DatabaseError(db::UpdateSQL::kRegistroExcluido);
            q.paramByName(QStringLiteral("NOTA")).setValue(nota.sequencialNotaSaida);
            q.paramByName(QStringLiteral("NUMERO_LIDO"))
                .setValue(Q_Nota_Fiscal.fieldByName("NOTA_SAIDA").oldValue());
            q.paramByName(QStringLiteral("SITUACAO_LIDA"))
                .setValue(Q_Nota_Fiscal.fieldByName("SITUACAO").oldValue());
            q.execSql();
            db::requireWritten(
                q,
                QStringLiteral(
                    "SELECT /*PRG#4492*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                {{QStringLiteral("NOTA"), nota.sequencialNotaSaida}});
        }
        transacao.commit();
    }
    ui::Dialogs::messageDlg(QStringLiteral("Processo concluído com sucesso!"), ui::mtInformation, ui::mbOK);
    Ativa_Query(romaneio);
}

} // namespace zelta

namespace zelta::notafaturada {

// The receivable titles of any collection species linked to an invoice (or to
// its order when the link names no invoice), with the customer of the title
// and the city and state of the customer's own columns. It ends in its join
// conditions so that the layouts can append " and nf.... in (...)" and their
// order; the due date is the original one when the species prints it so.
extern const char* const kSqlImpressaoDuplicataMetodoC;
const char* const kSqlImpressaoDuplicataMetodoC = R"(SELECT /*PRG#4501*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO), TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, TR.VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
)";

} // namespace zelta::notafaturada
