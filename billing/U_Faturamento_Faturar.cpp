// Billing window, billing a load: the billing button's checks and paths, the
// billing proper (the server's invoices, slips' digitable lines, title
// renumbering, merchant invoices and MDF-e in one transaction, the webhook
// after its commit),
// advance billing of a container load and the side checks they use.
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"
#include "frame/Indisponivel.h"

#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "billing/U_Gera_Nota_Saida.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/AvisoReclassificacao.h"
#include "integration/rest/AvisosPendentes.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/InputLock.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

namespace {

// The three pointers stay null until the matching Registra function below stores a factory. Null
// has a different effect for each: the Sefaz consultation and the invoice generation fall back to
// a window built in this code, while the advance billing has no fallback and
// faturamentoAntecipado() reports it as unavailable.
CriaJanelaFaturamento criaConsultaClienteSefaz = nullptr;
CriaJanelaFaturamento criaAntecipadoContainer = nullptr;
CriaJanelaFaturamento criaGeraNotaSaida = nullptr;

// The caption doubles as the button's state. b_faturarClick() enters the billing branch, and
// faturar() runs at all, only while the button's text equals this string, ampersand included. A
// new caption set elsewhere must be changed here too, or a click merely refreshes the list.
const QString kFaturar = QStringLiteral("&Faturar");

// The loads billed together with a load: itself and its child loads.
const char* const kRomaneioEFilhos =
    "SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R "
    " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO";

void aviso(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) { ui::Dialogs::messageDlg(texto, tipo, ui::mbOK); }

// A column absent from the result gives an empty text instead of an error, and numero() gives 0 in
// the same case. A misspelt column name therefore shows up as a check that quietly takes its
// "empty" or "zero" branch, so compare names with the SELECT when editing either.
QString texto(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

double numero(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asFloat() : 0;
}

// A quantity as the column holds it.
core::Decimal quantidade(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asDecimal() : core::Decimal();
}

// Ids travel as double, and QString::number on a double keeps six significant digits by default:
// 1234567 would read "1.23457e+06" in messages and in the id handed to the webhook. Going through
// qint64 gives "1234567".
QString idTexto(double id) { return QString::number(qint64(id)); }

// The comparison is case-sensitive, so callers pass the branch in upper case. For these two
// branches faturar() calls the server once for the load and once for each child load, and may
// distribute the load; for others it makes a single call for the load.
bool ramoComFilhos(const QString& ramo) { return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"); }

// Runs one statement on DataBaseName(), the same name from which faturar() takes the database of
// its transaction. It commits nothing itself, and an error leaves as an exception, which is what
// lets a failed step in faturar() undo the earlier ones.
void executaBloco(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// Every receivable title of the invoices chosen by `notas` gets the invoice
// number followed by the part of its old number from the first "-" on,
// "ICMS Antecipado / " before it when the title is the ICMS-ST paid in advance.
// Each write states the number it was derived from: a number another clerk
// changed meanwhile is left as that clerk wrote it.
QString sqlRenumeraTitulos(const QString& notas, const QString& relacao) {
    // With invoice 5001, title "100-2" keeps "-2" and becomes "5001-2", or "ICMS Antecipado /
    // 5001-2" when its value equals the ST paid in advance. A null advance value counts as -1, so
    // a title of value 0 doesn't match it. Running the block again derives the same number and the
    // IF skips the write. The text in notas must return SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA and
    // SEQUENCIAL_PEDIDO, which the block and the relacao conditions read through NF.
    return QStringLiteral(R"(BEGIN /*PRG#8110*/
  FOR NF IN (%1) LOOP
    FOR T IN (SELECT TR.SEQUENCIAL_TITULO_RECEBER,
                     DECODE(NVL(TR.VALOR, 0), NVL(TR.VALOR_ICMSST_ANTECIPADO, -1), 'ICMS Antecipado / ', '')
                       || NF.NOTA_SAIDA
                       || SUBSTR(TR.NUMERO_TITULO, ZELTA.POS(TR.NUMERO_TITULO, '-'), LENGTH(TR.NUMERO_TITULO)) NOVO,
                     TR.NUMERO_TITULO
                FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_FIN.TITULO_RECEBER TR
               WHERE TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
                 AND %2) LOOP
      IF NVL(T.NUMERO_TITULO, '#') <> NVL(T.NOVO, '#') THEN
        UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = T.NOVO
         WHERE SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
           AND NVL(NUMERO_TITULO, '#') = NVL(T.NUMERO_TITULO, '#');
      END IF;
    END LOOP;
  END LOOP;
END;)")
        .arg(notas, relacao);
}

// The invoices whose titles are renumbered: not printed, of a company in the
// production environment, of a category with fiscal validity, without an NF-e
// text file yet. %1 chooses the orders.
QString sqlNotasRenumeraveis(const QString& pedidos) {
    // The condition put in %1 has to use the alias PE. Missing values are decided by the NVLs: an
    // invoice without status counts as not printed, a company without an environment is left out,
    // and an order without category stays in thanks to the outer join. The text ends without ORDER
    // BY because AtualizaNumeroTitulosMarchant() appends its own.
    return QStringLiteral(
               "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO "
               "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO PE, ZELTA_VEN.PARAMETROS PA, ZELTA_VEN.CATEGORIA_PEDIDO CP "
               " WHERE PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND %1 "
               "   AND NVL(NS.SITUACAO, 'G') <> 'I' "
               "   AND PA.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND NVL(PA.IDENTIFICACAO_AMBIENTE_NFE, 0) = 1 "
               "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) = PE.SEQUENCIAL_CATEGORIA_PEDIDO "
               "   AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0 "
               "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE A WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)")
        .arg(pedidos);
}

} // namespace

void RegistraConsultaClienteSefaz(CriaJanelaFaturamento cria) { criaConsultaClienteSefaz = cria; }
void RegistraFaturamentoAntecipadoContainer(CriaJanelaFaturamento cria) { criaAntecipadoContainer = cria; }
bool FaturamentoAntecipadoContainerInstalado() { return static_cast<bool>(criaAntecipadoContainer); }
void RegistraGeraNotaSaida(CriaJanelaFaturamento cria) { criaGeraNotaSaida = cria; }
bool GeraNotaSaidaInstalada() { return static_cast<bool>(criaGeraNotaSaida); }

namespace faturamento {
// The caller owns the window returned, whichever branch made it, and has to free it;
// VerificaClientesSefaz() does so with a scope guard. A registered factory takes precedence over
// the built-in window.
ui::Form* CriaConsultaClienteSefaz() {
    return criaConsultaClienteSefaz ? criaConsultaClienteSefaz(nullptr)
                                    : new TF_FaturamentoConsultaClienteSefaz(nullptr);
}
ui::Form* CriaConsultaClienteSefazExpedicao(QWidget* dono) {
    return criaConsultaClienteSefaz ? criaConsultaClienteSefaz(nullptr) : new TF_ExpedicaoNovoConsultaClienteSefaz(dono);
}
} // namespace faturamento

// --- The button ------------------------------------------------------------------------------

void TF_Faturamento::b_faturarClick(QObject*) {
    // The checks run from the cheapest to the ones that open windows, and a refusal returns at
    // once, without the cleaning and the list refresh at the end. Exactly one load may be marked,
    // because everything below works on a single load number.
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."));
        return;
    }
    if (marcados.size() > 1) {
        aviso(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."));
        return;
    }
    const double romaneio = marcados.first().romaneio;
    // Besides finding the load, this places Q_Romaneio on its row. VerificaRomaneioAptoFaturar(),
    // faturar() and faturamentoAntecipado() read that current row rather than a parameter, so
    // without the move they would check or bill another load. A load no longer in the list ends
    // the click without a message.
    if (!Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) return;
    const QString forma = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();

    if (b_faturar->text() == kFaturar) {
        if (!VerificaRomaneioAptoFaturar()) return;
        if (!VerificaClientesSefaz(romaneio)) return;
        // A failure in the export files is shown and the billing goes on, since they aren't part
        // of it. Abort is let through instead and ends the click.
        try {
            GeraArquivosExportacaoPedido(romaneio);
        } catch (const Abort&) {
            throw;
        } catch (const Exception& e) {
            aviso(e.message(), ui::mtError);
        }
        const double antecipado = db::Query::scalar(QStringLiteral(
            "SELECT /*PRG# 4405*/ NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO "
            "  FROM ZELTA_VEN.CONTAINER C, ZELTA_VEN.PEDIDO P "
            " WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
            {{QStringLiteral("ROMANEIO"), romaneio}}, 0).toDouble();
        // Both queries must agree before the clerk is asked: some item has to be set up for the
        // retained ST, and some product has to lack quantity in the entry invoices. Answering No
        // leaves the click; answering Yes goes on to GeraLogZelta() and the billing.
        if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
            if (ui::Dialogs::messageDlg(
                    QStringLiteral("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, "
                                   "porém não foi encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja "
                                   "continuar?"),
                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
                return;
            GeraLogZelta(romaneio);
        }
        // Advance billing wins over the configured form: a load whose container is marked for it
        // never reaches the order window, even when forma is "P". Any form other than "P" bills
        // the whole load through faturar().
        if (antecipado != 0) {
            faturamentoAntecipado();
        } else if (forma != QLatin1String("P")) {
            faturar();
        } else {
            // The registered factory may be null, so it is tested before being called. The opener
            // is optional: when none is registered, the window is shown without being given the
            // load.
            if (!ConsultaPedidosRegistrada()) throw Exception(TextoIndisponivel());
            ui::Form* pedidos = ConsultaPedidosRegistrada()(nullptr);
            const auto libera = qScopeGuard([pedidos] { pedidos->free(); });
            if (AbreConsultaPedidos abre = AbreConsultaPedidosRegistrada()) abre(pedidos, romaneio);
            pedidos->showModal();
            if (FparametroControleDataFaturamento == 1) AtualizaPainel();
        }
        // Reached after each of the three billing paths, also when faturar() returned false,
        // because its result isn't read here. An exception or an earlier return skips it.
        LimpaEnvioArquivoFaturamento(romaneio);
    }
    // faturar() stops Timer1 before doing anything else. With the automatic search on, this is
    // where the timer starts again; otherwise the list is reopened directly on the load.
    if (!PesquisaAutomatica())
        ReabreRomaneios(romaneio);
    else
        Timer1->setEnabled(true);
}

bool TF_Faturamento::VerificaRomaneioAptoFaturar() {
    // Departure times are demanded only when the parameter is 1. A text "0" counts as not filled
    // in, just like blanks. The second time, for the "Simples Remessa", is asked of export loads
    // alone.
    if (numero(Q_Parametros, "HORA_SAIDA_FATURAMENTO") == 1) {
        const QString saida = texto(Q_Romaneio, "HORARIO_SAIDA").trimmed();
        if (saida.isEmpty() || saida == QLatin1String("0")) {
            aviso(QStringLiteral("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."));
            return false;
        }
        if (numero(Q_Romaneio, "EXPORTACAO") == 1 && texto(Q_Romaneio, "HORARIO_SAIDA_REMESSA").trimmed().isEmpty()) {
            aviso(QStringLiteral("O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de "
                                 "faturar\"."));
            return false;
        }
    }
    if (texto(Q_Romaneio, "TIPO_ROMANEIO") != QLatin1String("A")) {
        aviso(QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."));
        return false;
    }
    // With date control on, the chosen day must be open. No control row, an empty status and "P"
    // are refused alike as not opened, and "F" as closed; any other status passes. With the
    // control off the date isn't looked at.
    if (FparametroControleDataFaturamento == 1) {
        AtualizaSituacaoDataFaturamento();
        const QString situacao = Q_ControleDataFaturamento.isEmpty() ? QString() : texto(Q_ControleDataFaturamento, "SITUACAO");
        if (situacao.isEmpty() || situacao == QLatin1String("P")) {
            aviso(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta!"));
            return false;
        }
        if (situacao == QLatin1String("F")) {
            aviso(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada!"));
            return false;
        }
    }
    return true;
}

bool TF_Faturamento::VerificaClientesSefaz(double romaneio) {
    // Each order counts 1 for a flag that is neither null nor 0, so flags 0, null and 1 add up to
    // 1 and open the consultation. The load is matched through its master: with load 10 and its
    // child 11, binding 10 reads the orders of both, while binding 11 reads neither.
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4405*/ SUM(DECODE(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ,0),0,0,1)) CONSULTA_SEFAZ, "
                          "       SUM(DECODE(NVL(CP.GERAR_NOTA_REMESSA,0),0,0,1)) GERAR_NOTA_REMESSA "
                          "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO RO, ZELTA_VEN.CATEGORIA_PEDIDO CP "
                          " WHERE P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO "
                          "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO "
                          "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
           {{QStringLiteral("ROMANEIO"), romaneio}});
    if (numero(q, "CONSULTA_SEFAZ") <= 0 && numero(q, "GERAR_NOTA_REMESSA") <= 0) return true;
    ui::Form* janela = CriaConsultaClienteSefaz();
    const auto libera = qScopeGuard([janela] { janela->free(); });
    // A window registered in place of the built-in one must also implement IConsultaClienteSefaz;
    // otherwise billing stops here with an exception instead of going on unchecked. The
    // consultation has to run before bloqueado(), sMsg() and qtdeNaoConsultado() are read, as they
    // report its outcome.
    auto* consulta = dynamic_cast<IConsultaClienteSefaz*>(janela);
    if (!consulta) throw Exception(TextoIndisponivel());
    consulta->gerenciaConsultaClienteSefaz(romaneio);
    // A blocked customer can't be overridden. Orders that couldn't be consulted can: the clerk has
    // to accept them and validarPedidosSemConsulta() must then agree as well.
    if (consulta->bloqueado()) {
        aviso(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + idTexto(romaneio) +
                  QStringLiteral(") possui Cliente(s) Bloqueado(s). ") + QChar(u'\r') + consulta->sMsg(),
              ui::mtError);
        return false;
    }
    if (consulta->qtdeNaoConsultado() > 0) {
        if (ui::Dialogs::messageDlg(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
                                                   "Romaneio para Faturar?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return false;
        if (!consulta->validarPedidosSemConsulta()) return false;
    }
    return true;
}

// --- Billing proper --------------------------------------------------------------------------

bool TF_Faturamento::VerificaItensExportacao() {
    // Compares, for each order and product, what was exported with what is about to be billed, and
    // stops at the first difference. Rows of 40 and 60 exported for one product become 100, and
    // the order's items must weigh exactly 100; 99.5 is refused. A load without export rows
    // doesn't enter the loop and passes.
    db::Query itens(DataBaseName(), QStringLiteral("Q_ItemPedidoExportacao"));
    itens.open(QStringLiteral(
                   "SELECT /*PRG# 4405*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA, "
                   "       IP.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO "
                   "  FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO E, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO P, ZELTA_VEN.PRODUTO PR "
                   " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
                   "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                   " GROUP BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO "
                   " ORDER BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO"),
               {{QStringLiteral("ROMANEIO"), numero(Q_Romaneio, "SEQUENCIAL_ROMANEIO")}});
    for (itens.first(); !itens.eof(); itens.next()) {
        db::Query valida(DataBaseName(), QStringLiteral("Q_ValidaPedidoSemLeitor"));
        valida.open(QStringLiteral("SELECT /*PRG# 4405*/ SUM(NVL(IP.QUANTIDADE_PESO, 0)) QUANTIDADE_PESO "
                                   "  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO P "
                                   " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND P.SITUACAO = 'A' "
                                   "   AND ip.modo_embarque = 'B' AND IP.SEQUENCIAL_PEDIDO = :PEDIDO "
                                   "   AND IP.SEQUENCIAL_PRODUTO = :PRODUTO "
                                   " GROUP BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO"),
                    {{QStringLiteral("PEDIDO"), numero(itens, "SEQUENCIAL_PEDIDO")},
                     {QStringLiteral("PRODUTO"), numero(itens, "SEQUENCIAL_PRODUTO")}});
        const QString descricao = texto(itens, "DESCRICAO");
        // No row here means that the order isn't in status 'A' or that the product has no item
        // with modo_embarque 'B' in it, so there is nothing to compare with the exported quantity.
        if (valida.isEmpty()) {
            aviso(QStringLiteral("ATENÇÃO! Produto : ") + descricao + QStringLiteral(", não encontrato para o Faturamento!"));
            return false;
        }
        // Both sides are Decimal, so the test for inequality is exact. As doubles, sums such as
        // 0.1 + 0.2 and 0.3 would differ and refuse a correct load.
        if (quantidade(valida, "QUANTIDADE_PESO") != quantidade(itens, "QUANTIDADE_EXPORTADA")) {
            aviso(QStringLiteral("ATENÇÃO! O produto: ") + descricao + QStringLiteral(", possui a quantidade a faturar de ( ") +
                  texto(valida, "QUANTIDADE_PESO") + QStringLiteral(" ) e a quantidade exportada de ( ") +
                  texto(itens, "QUANTIDADE_EXPORTADA") + QStringLiteral(" ) !"));
            return false;
        }
    }
    return true;
}

bool TF_Faturamento::VerificaDistribuicao() {
    // Only automatic distribution needs its rows beforehand, because faturar() then generates the
    // merchant invoices inside its transaction. In the other modes the distribution window opens
    // after the commit, so there is nothing to demand yet.
    if (!DistribuicaoAutomatica()) return true;
    const double romaneio = numero(Q_Romaneio, "SEQUENCIAL_ROMANEIO");
    const QString ramo = RamoAtividadeEmpresa(numero(Q_Romaneio, "CODIGO_EMPRESA")).toUpper();
    if (!(numero(Q_Romaneio, "MARCHANT") > 0 || (texto(Q_Romaneio, "DISTRIBUIR") == QLatin1String("C") && ramoComFilhos(ramo))))
        return true;
    const double linhas = db::Query::scalar(QStringLiteral(
        "SELECT /*PRG# 4405*/ COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, "
        "       ZELTA_VEN.PEDIDO P WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
        "   AND P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
        {{QStringLiteral("ROMANEIO"), romaneio}}, 0).toDouble();
    if (linhas > 0) return true;
    aviso(QStringLiteral("É necessário fazer a distribuição! "));
    return false;
}

QString TF_Faturamento::ModoDistribuicao() {
    // Closed parameters give an empty mode, which DistribuicaoAutomatica() reads as not automatic.
    if (!Q_Parametros.active()) return QString();
    const QString v = texto(Q_Parametros, "DISTRIBUICAO_MARCHANT").trimmed();
    // Rows written while the column was numeric hold the distribution by quantity as 1.
    return v == QLatin1String("1") ? QStringLiteral("A") : v;
}

bool TF_Faturamento::DistribuicaoAutomatica() { return ModoDistribuicao() == QLatin1String("A"); }

// Works in three stages: checks and questions with no lock held, then all the writes in one
// transaction, then the windows and the notice that need the billing committed. False means that
// nothing was billed; true is returned only after the commit. An exception raised before the
// commit leaves the block and undoes every write made in it.
bool TF_Faturamento::faturar() {
    Timer1->setEnabled(false);
    if (b_faturar->text() != kFaturar) return false;
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) return false;
    // The run reads the load as it stood at the click: its messages let events
    // through, and nothing they do may move the row it bills.
    db::ClientDataSet carga;
    carga.setData(db::copyCurrentRow(Q_Romaneio));
    // Held until the function returns. Mensagem() and the dialogs process events, so without the
    // lock a click on the toolbar or the pages could start another action in the middle of this
    // billing.
    const ui::InputLock trava{pgcPrincipal, ToolBar1};
    const double romaneio = numero(carga, "SEQUENCIAL_ROMANEIO");
    const double empresaRomaneio = numero(carga, "CODIGO_EMPRESA");
    const QString ramo = RamoAtividadeEmpresa(empresaRomaneio).toUpper();

    // These checks come before the confirmation and the transaction because they may stop on a
    // message. The export and distribution checks tell the clerk the reason themselves, so a false
    // needs nothing more here.
    if (!VerificaItensExportacao()) return false;
    if (!VerificaFreteFaturamento()) return false;
    if (!VerificaDistribuicao()) return false;
    if (!VerificaPesagemFaturamento()) return false;

    db::Query pendentes(DataBaseName());
    pendentes.open(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) PEDIDOS, SUM(DECODE(P.SITUACAO, 'E', 1, 0)) PENDENTES "
                                  "  FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IN (") +
                       QLatin1String(kRomaneioEFilhos) + QStringLiteral(")"),
                   {{QStringLiteral("ROMANEIO"), romaneio}});
    // Refuses the load when every order of it and of its children is in status 'E'. With three
    // orders, three pending are refused, while two pending let the billing go on for the third.
    if (numero(pendentes, "PEDIDOS") == numero(pendentes, "PENDENTES")) {
        aviso(QStringLiteral("Todos os pedidos deste romaneio estão com a situação Pendente. \r\n"
                             "Para faturar é necessário que haja pelo menos um pedido Aprovado."));
        return false;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mtInformation, ui::mbYesNo) !=
        ui::mrYes)
        return false;

    // Asked before the write begins: while a question waits, the transaction
    // would hold every workstation's writes.
    bool distribuiManual = false;
    // DISTRIBUIR is looked up both in the copied row and in the table, since the copy may be older
    // than the table. The answer is kept and applied after the invoices exist; when the question
    // wasn't asked, distribuiManual stays false and no distribution window opens later.
    if (ramoComFilhos(ramo) && !DistribuicaoAutomatica()) {
        const QString distribuirBanco =
            db::Query::scalar(
                QStringLiteral(
                    "SELECT /*PRG# 4405*/ DISTRIBUIR FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                {{QStringLiteral("ROMANEIO"), romaneio}})
                .toString();
        if (numero(carga, "MARCHANT") > 0 || texto(carga, "DISTRIBUIR") == QLatin1String("C") ||
            distribuirBanco == QLatin1String("C"))
            distribuiManual = ui::Dialogs::messageDlg(QStringLiteral("Deseja distribuir?"), ui::mtConfirmation,
                                                      ui::mbYesNo) == ui::mrYes;
    }

    bool abreDistribuicao = false;
    std::optional<qlonglong> webhook;
    {
        db::Query sessao(DataBaseName());
        // The transaction takes the write lock: another clerk's billing of this
        // load has committed by now, and the load is read again here.
        std::optional<db::Transaction> transacao(std::in_place, sessao.database());
        // The decisive check against billing a load twice. It has to come after the lock is taken:
        // asked earlier, two workstations could both see the load as open and both go on.
        if (!RomaneioAindaAFaturar(romaneio)) {
            transacao.reset(); // undone before the message, which must not hold the lock
            aviso(QStringLiteral("ATENÇÃO! O Romaneio ") + idTexto(romaneio) +
                  QStringLiteral(" já foi faturado por outro usuário. A lista de romaneios será atualizada."));
            return false;
        }
        LblMensagem->setVisible(numero(Q_Parametros, "INCLUIR_LINHA_DIGITAVEL_DANFE") == 1);
        const QVariant dia = DataFaturamentoEscolhida();
        Mensagem(QStringLiteral("Gerando o Faturamento..."));

        // Loads outside the two special branches are billed by one call, without a date. For the
        // others the block goes through the load and its children: load 10 with children 11 and 12
        // makes three calls, each with the chosen day. An error in any of them undoes the invoices
        // of all three.
        if (!ramoComFilhos(ramo))
            executaBloco(QStringLiteral("BEGIN /*PRG# 4405*/ \n ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); \nEND;"),
                         {{QStringLiteral("seq_romaneio"), romaneio}});
        else
            executaBloco(QStringLiteral("BEGIN /*PRG# 4405*/\n  FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R\n"
                                        "               WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio\n"
                                        "                  OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio) LOOP\n"
                                        "    ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data);\n"
                                        "  END LOOP;\nEND;"),
                         {{QStringLiteral("seq_romaneio"), romaneio}, {QStringLiteral("data"), dia}});

        // Counts the current accounts with remittance type 'PM' or 'PA' tied, for this company, to
        // the billing kinds of the load's orders, children included. A single one is enough to
        // skip the digitable lines below for the whole load.
        const double contasRemessaPropria = db::Query::scalar(QStringLiteral(
            "SELECT /*PRG# 4405*/ COUNT(DISTINCT CC.SEQUENCIAL_CONTA_CORRENTE) "
            "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CONTA_CORRENTE_ESPECIE CE, ZELTA_FIN.CONTA_CORRENTE CC "
            " WHERE P.SEQUENCIAL_ROMANEIO IN (") + QLatin1String(kRomaneioEFilhos) + QStringLiteral(") "
            "   AND CE.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND CE.CODIGO_EMPRESA = :EMPRESA "
            "   AND CC.SEQUENCIAL_CONTA_CORRENTE = CE.SEQUENCIAL_CONTA_CORRENTE AND CC.TIPO_REMESSA IN ('PM', 'PA')"),
            {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("EMPRESA"), empresaRomaneio}}, 0).toDouble();
        // This step has to follow the billing calls, since GeraBoletosRomaneio() starts from the
        // load's invoices. The slips are generated first and the server procedure then updates the
        // lines.
        if (contasRemessaPropria == 0 && numero(Q_Parametros, "INCLUIR_LINHA_DIGITAVEL_DANFE") == 1 &&
            numero(carga, "QUANTIDADE_BOLETOS") > 0) {
            Mensagem(QStringLiteral("Atualizando Linha Digitável..."));
            Mensagem(QStringLiteral("Gerando Boleto para os Títulos do Romaneio ") + idTexto(romaneio) + QStringLiteral(" ..."));
            GeraBoletosRomaneio(true, romaneio);
            // No commit here: a later step's failure must take the lines back with the invoices.
            executaBloco(
                QStringLiteral("BEGIN\n  zelta_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio,"
                               " :p_codigo_empresa);\nEND;"),
                {{QStringLiteral("p_sequencial_romaneio"), romaneio},
                 {QStringLiteral("p_codigo_empresa"), empresaRomaneio}});
        }

        // Needs the invoice numbers created above, so it can't move before the billing calls.
        // Staying inside the transaction, the new title numbers disappear with the invoices if a
        // later step fails.
        AtualizaNumeroTitulos(romaneio);

        if (ramoComFilhos(ramo)) {
            // Read again rather than reused from the question, because the billing calls have run
            // in between and the value inside the transaction is the one that counts.
            const QString distribuirBanco = db::Query::scalar(QStringLiteral(
                "SELECT /*PRG# 4405*/ DISTRIBUIR FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                {{QStringLiteral("ROMANEIO"), romaneio}}).toString();
            if (numero(carga, "MARCHANT") > 0 || texto(carga, "DISTRIBUIR") == QLatin1String("C") ||
                distribuirBanco == QLatin1String("C")) {
                if (!DistribuicaoAutomatica()) {
                    distribuido = abreDistribuicao = distribuiManual; // its window opens once the billing is committed
                } else {
                    // The merchant invoices must exist before AtualizaNumeroTitulosMarchant()
                    // runs. The member distribuido records that the distribution was done; in the
                    // manual case it takes the clerk's answer instead.
                    distribuido = true;
                    executaBloco(QStringLiteral("BEGIN /*PRG# 4405*/  ZELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio,"
                                                " :data);  END;  "),
                                 {{QStringLiteral("sequencial_romaneio"), romaneio}, {QStringLiteral("data"), dia}});
                    AtualizaNumeroTitulosMarchant(romaneio);
                }
            }
        }

        // Comes after the invoices and follows the same split as the billing: one call for the
        // load, or one for the load and each child in the special branches.
        if (GeraMDFeAutomatico(empresaRomaneio)) {
            if (!ramoComFilhos(ramo))
                executaBloco(QStringLiteral("BEGIN /*PRG# 4405*/ ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;"),
                             {{QStringLiteral("seq_romaneio"), romaneio}});
            else
                executaBloco(QStringLiteral("BEGIN /*PRG# 4405*/\n  FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R\n"
                                            "               WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio\n"
                                            "                  OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio) LOOP\n"
                                            "    ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(REG.SEQUENCIAL_ROMANEIO, 1);\n"
                                            "  END LOOP;\nEND;"),
                             {{QStringLiteral("seq_romaneio"), romaneio}});
        }

        // The partner's notice is read and written as owed here, with the invoices: it exists exactly when they
        // do, and is posted only once they are committed (or by a later run, should this one die first).
        if (const auto envio = PreparaWebhookFaturamento(idTexto(romaneio), QStringLiteral("I")))
            webhook = TAvisosReclassificacao::Registra(*envio);
        // From here on nothing can be undone. A problem in the distribution window or in sending
        // the notice no longer affects the invoices, and the code below reports it without
        // returning false.
        transacao->commit();
    }
    if (abreDistribuicao) {
        // Opened only now because it waits for the clerk, and inside the transaction that wait
        // would keep the write lock. The guard frees the window even if showModal() throws.
        ui::Form* gera = criaGeraNotaSaida ? criaGeraNotaSaida(this) : new TF_Gera_Nota_Saida(this);
        const auto libera = qScopeGuard([gera] { gera->free(); });
        gera->showModal();
    }
    if (webhook) {
        // The id stored by Registra() tells the sender which notice this run cares about. If that
        // one fails, the message says that the load was billed all the same, so the clerk doesn't
        // try to bill it again.
        const TAvisosReclassificacao::Envios envios = TAvisosReclassificacao::EnviaDevidos(webhook, 0, 0);
        if (!envios.avisoEnviado)
            aviso(QStringLiteral("Erro ao comunicar com o WebHooks \r") + envios.falhaDoAviso +
                      QStringLiteral("\r\rO Romaneio ") + idTexto(romaneio) + QStringLiteral(" foi faturado; ") +
                      TAvisosReclassificacao::DestinoDoAviso(
                          envios, QStringLiteral("no próximo faturamento ou na próxima abertura do faturamento")) +
                      TAvisosReclassificacao::ParagrafoFalhos(envios.falhosAgora),
                  ui::mtError);
    }

    Mensagem(QStringLiteral("Processamento Concluído!"));
    aviso(QStringLiteral("Processamento Concluído!"), ui::mtInformation);
    LblMensagem->setVisible(false);
    // Closing and opening makes the query read the load's new state from the database. That loses
    // the position, hence the locate that follows.
    Q_Romaneio.close();
    Q_Romaneio.open();
    Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    return true;
}

void TF_Faturamento::Mensagem(const QString& texto) {
    LblMensagem->setText(texto);
    // The server calls block the window's thread, so the new text would not be painted until they
    // end. Processing events here shows it at once, but also lets other pending events run;
    // faturar() depends on its input lock and its copied row for that reason.
    QApplication::processEvents();
}

QVariant TF_Faturamento::DataFaturamentoEscolhida() const {
    // Which of the two date fields counts depends on the date control: ZozazoDateTimeEdit3_new
    // when it is on, the other when it is off.
    return DiaDoEdit(FparametroControleDataFaturamento == 1 ? ZozazoDateTimeEdit3_new : ZozazoDateTimeEdit3);
}

void TF_Faturamento::AtualizaNumeroTitulos(double romaneio) {
    // Covers the load and its children. The link has to match both the invoice and the order, so
    // when an order has several invoices, each title takes the number of the invoice it is linked
    // to.
    executaBloco(sqlRenumeraTitulos(
                     sqlNotasRenumeraveis(QStringLiteral("PE.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM "
                                                         "ZELTA_VEN.ROMANEIO R WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, "
                                                         "R.SEQUENCIAL_ROMANEIO) = :ROMANEIO)")),
                     QStringLiteral("RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
                                    "AND RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO")),
                 {{QStringLiteral("ROMANEIO"), romaneio}});
}

void TF_Faturamento::AtualizaNumeroTitulosMarchant(double romaneio) {
    // The lowest-numbered invoice of the load carries the merchant's titles.
    const QString nota = QStringLiteral("SELECT * FROM (%1 ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA) WHERE ROWNUM = 1")
                             .arg(sqlNotasRenumeraveis(QStringLiteral("PE.SEQUENCIAL_ROMANEIO = :ROMANEIO")));
    // Here the titles are tied to the invoice through the order alone, so titles of that order
    // linked to another invoice are renumbered as well. It therefore runs after
    // AtualizaNumeroTitulos(), whose numbers it may replace.
    executaBloco(sqlRenumeraTitulos(nota, QStringLiteral("RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO")),
                 {{QStringLiteral("ROMANEIO"), romaneio}});
    // Payable titles keep their old suffix, or get a counter when they have none. N grows for
    // every title, with or without suffix: for invoice 5001, a first title ending in "-7" ends in
    // "5001-7", and a second without suffix ends in "5001-2". The ORDER BY keeps the counting
    // stable. The '#' lets two null numbers compare as equal, which a plain = would not.
    executaBloco(QStringLiteral(R"(DECLARE
  N NUMBER := 0;
BEGIN /*PRG#8110*/
  FOR NF IN (%1) LOOP
    FOR T IN (SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO,
                     SUBSTR(TP.NUMERO_TITULO, ZELTA.POS(TP.NUMERO_TITULO, '-'), LENGTH(TP.NUMERO_TITULO)) SUFIXO
                FROM ZELTA_FIN.RELACIONAMENTO_TITULO_PAGAR RP, ZELTA_FIN.TITULO_PAGAR TP
               WHERE TP.SEQUENCIAL_TITULO_PAGAR = RP.SEQUENCIAL_TITULO_PAGAR
                 AND RP.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
               ORDER BY TP.SEQUENCIAL_TITULO_PAGAR) LOOP
      N := N + 1;
      IF T.SUFIXO IS NULL THEN
        UPDATE ZELTA_FIN.TITULO_PAGAR
           SET NUMERO_TITULO = TRIM(REPLACE(ZELTA.SO_CARACTER(T.NUMERO_TITULO), '-', '')) || NF.NOTA_SAIDA || '-' || N
         WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
           AND NVL(NUMERO_TITULO, '#') = NVL(T.NUMERO_TITULO, '#');
      ELSE
        UPDATE ZELTA_FIN.TITULO_PAGAR
           SET NUMERO_TITULO = TRIM(REPLACE(ZELTA.SO_CARACTER(T.NUMERO_TITULO), '-', '')) || NF.NOTA_SAIDA || T.SUFIXO
         WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
           AND NVL(NUMERO_TITULO, '#') = NVL(T.NUMERO_TITULO, '#');
      END IF;
    END LOOP;
  END LOOP;
END;)")
                     .arg(nota),
                 {{QStringLiteral("ROMANEIO"), romaneio}});
}

// --- Advance billing -------------------------------------------------------------------------

void TF_Faturamento::faturamentoAntecipado() {
    // Unlike the other two windows, this one has no built-in version, so the click ends with a
    // notice. FaturamentoAntecipadoContainerInstalado() tells beforehand whether one is
    // registered.
    if (!criaAntecipadoContainer) {
        AvisaIndisponivel(TextoIndisponivel());
        return;
    }
    ui::Form* janela = criaAntecipadoContainer(this);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    if (janela->showModal() != ui::mrOk) return;
    // A registered window must publish the chosen invoice in a property with exactly this name. A
    // property that was never set reads as an invalid QVariant and converts to 0, which falls into
    // the "not informed" message below instead of billing.
    const double nota = janela->property("SequencialNotaFiscalAntecipada").toDouble();
    const double romaneio = numero(Q_Romaneio, "SEQUENCIAL_ROMANEIO");
    if (nota <= 0) {
        aviso(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."), ui::mtError);
    } else {
        executaBloco(QStringLiteral("BEGIN  ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(:SEQUENCIAL_ROMANEIO, :NOTA_ANTECIPADA); END;"),
                     {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}, {QStringLiteral("NOTA_ANTECIPADA"), nota}});
    }
    // The list is reread after the refusal message too; only a window closed without OK skips it.
    Q_Romaneio.close();
    Q_Romaneio.open();
    Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
}

// --- ICMS-ST retained before -----------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio) {
    // The number itself has no meaning beyond zero or not zero, which is all b_faturarClick()
    // tests. An item counts when the ICMS rule for its product's group, its order's category and
    // the region of the customer's state has situation '060' and the retained-ST flag set to 1.
    return db::Query::scalar(QStringLiteral(
        "SELECT /*PRG# 4405*/ COUNT(*) FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR, "
        "       ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO ES, ZELTA_VEN.ITEM_GRUPO_ICMS G "
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "   AND ES.UF = C.UF AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS "
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = ES.CODIGO_REGIAO_UF "
        "   AND G.CODIGO_SITUACAO_TRIBUTARIA = '060' AND NVL(G.CALCULA_ICMSST_RETIDO_ANT, 0) = 1"),
        {{QStringLiteral("ROMANEIO"), ARomaneio}}, 0).toInt();
}

bool TF_Faturamento::VerificaICMSRetido(double ASequencial) {
    // Quantities are added up per product first, so orders of 30 and 40 ask for 70 at once instead
    // of passing separately. The company is the one selected on the screen, not the load's. The
    // first product that falls short decides, and a load without items passes.
    db::Query produtos(DataBaseName());
    produtos.open(QStringLiteral("SELECT /*PRG# 4405*/ IP.SEQUENCIAL_PRODUTO, SUM(NVL(IP.QUANTIDADE, 0)) QUANTIDADE "
                                 "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP "
                                 " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                 " GROUP BY IP.SEQUENCIAL_PRODUTO"),
                  {{QStringLiteral("ROMANEIO"), ASequencial}});
    const double empresaCaixa = EmpresaSelecionada();
    for (produtos.first(); !produtos.eof(); produtos.next())
        if (!ExisteQtdSuficiente(empresaCaixa, RetornaMaterial(numero(produtos, "SEQUENCIAL_PRODUTO")),
                                 quantidade(produtos, "QUANTIDADE")))
            return false;
    return true;
}

// The fallback of 0 means no material was found for the product. ExisteQtdSuficiente() then looks
// for entries of material 0.
double TF_Faturamento::RetornaMaterial(double ASequencial) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ M.CODIGO_MATERIAL FROM ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P "
                                        " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.SEQUENCIAL_PRODUTO = :PRODUTO"),
                         {{QStringLiteral("PRODUTO"), ASequencial}}, 0)
        .toDouble();
}

// Adds up only entry items with both a retained ST value and a retained ST base above zero. With
// entries of 30 and 20 where only the first carries them, 30 is available: a request for 30 passes
// and 30.001 doesn't. Decimal keeps that limit exact.
bool TF_Faturamento::ExisteQtdSuficiente(double AEmpresa, double AMaterial, const core::Decimal& AQtd) {
    const core::Decimal entrada = db::values::toDecimal(db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG# 4405*/ NVL(SUM(I.QUANTIDADE), 0) FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_ENTRADA N "
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :EMPRESA "
            "   AND I.CODIGO_MATERIAL = :MATERIAL AND NVL(I.VALOR_ICMS_ST_RETIDO, 0) > 0 "
            "   AND NVL(I.BASE_CALCULO_ICMS_ST_RETIDO, 0) > 0 AND NVL(I.QUANTIDADE, 0) > 0"),
        {{QStringLiteral("EMPRESA"), AEmpresa}, {QStringLiteral("MATERIAL"), AMaterial}}, 0));
    return entrada >= AQtd;
}

bool TF_Faturamento::GeraLogZelta(double sequencial) {
    if (LeConfiguracao(QStringLiteral("ativa_log_auditoria")).toInt() != 0) return false;
    executaBloco(QStringLiteral("INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                "VALUES (USER, SYSDATE, 'F_Faturamento', 'Insert', :OBSERVACAO)"),
                 {{QStringLiteral("OBSERVACAO"),
                   QStringLiteral("SEQUENCIAL_ROMANEIO ") + idTexto(sequencial) +
                       QStringLiteral(" - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi "
                                      "encontrado quantidade suficiente de alguns produtos nas Notas de Entrada.")}});
    return false;
}

// --- Order-export files ----------------------------------------------------------------------

void TF_Faturamento::GeraArquivosExportacaoPedido(double romaneio) {
    db::Query q(DataBaseName(), QStringLiteral("Q_ArquivoExportacao"));
    // DIRETORIO, SITUACAO_NOTA and GERA_LOG are constants added to each row because the export
    // routine receives this query as its only argument. The folder is cut at 260 characters.
    // Customers without an export file or without a command give no row.
    q.open(QStringLiteral("SELECT /*PRG# 4405*/ AF.COMANDO, PD.SEQUENCIAL_PEDIDO, PD.CODIGO_EMPRESA, "
                          "       :DIRETORIO DIRETORIO, 'D' SITUACAO_NOTA, 1 GERA_LOG "
                          "  FROM ZELTA_VEN.PEDIDO PD, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ARQUIVO_FATURAMENTO AF "
                          " WHERE PD.SEQUENCIAL_ROMANEIO IN (") + QLatin1String(kRomaneioEFilhos) + QStringLiteral(") "
                          "   AND PD.SITUACAO = 'F' AND C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE "
                          "   AND AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO AND AF.COMANDO IS NOT NULL"),
           {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("DIRETORIO"), PastaTemporaria().left(260)}});
    for (q.first(); !q.eof(); q.next()) {
        try {
            // The routine is found by the name stored in COMANDO and called through a cast the
            // compiler can't check: each one must take a db::Query* and return nothing. It gets
            // the live query placed on its order, so a routine that moves the cursor would make
            // this loop skip orders.
            auto rotina = reinterpret_cast<void (*)(db::Query*)>(layouts::EnderecoLayout(texto(q, "COMANDO").trimmed()));
            rotina(&q);
        } catch (const layouts::ErroCarregandoDll&) {
            // Only a routine that can't be loaded is handled here, with one message per order
            // before the next is tried. Any other exception ends the loop and reaches
            // b_faturarClick(), which shows it and goes on billing.
            aviso(QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"), ui::mtError);
        }
    }
}

void TF_Faturamento::LimpaEnvioArquivoFaturamento(double romaneio) {
    // Rows with another SITUACAO_ENVIO stay. The subquery takes the orders of the load and of its
    // children, the same set the export files were made from but in any status.
    executaBloco(QStringLiteral("DELETE /*PRG# 4405*/ FROM ZELTA_VEN.ENVIO_ARQUIVO_FATURAMENTO AF "
                                " WHERE AF.SITUACAO_ENVIO = 0 AND AF.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO "
                                "   FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IN (") +
                     QLatin1String(kRomaneioEFilhos) + QStringLiteral("))"),
                 {{QStringLiteral("ROMANEIO"), romaneio}});
}

// --- Digitable lines and slips ---------------------------------------------------------------

void TF_Faturamento::GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio) {
    // Lists 7 and 9 are shared working rows in ZELTA.CLAUSULA_IN, so they are emptied on the way
    // out, also when an exception ends the function. They are emptied again before filling, since
    // leftovers of another use would add foreign invoices to these slips.
    const auto limpa = qScopeGuard([] {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
    });
    db::Query notas(DataBaseName(), QStringLiteral("Q_Notas"));
    notas.open(QStringLiteral("SELECT /*PRG# 4405*/ NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA NS "
                              " WHERE NS.SEQUENCIAL_ROMANEIO IN (") + QLatin1String(kRomaneioEFilhos) + QStringLiteral(")"),
               {{QStringLiteral("ROMANEIO"), romaneio}});
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    for (notas.first(); !notas.eof(); notas.next()) {
        // List 7 holds the fiscal invoice ids and list 9 the outgoing invoice numbers. An invoice
        // without a fiscal id goes into list 9 only, so the document query below, which reads list
        // 7, doesn't see it.
        if (!notas.fieldByName("ID_NOTA_FISCAL").isNull())
            InsereClausulaIn(7, numero(notas, "ID_NOTA_FISCAL"));
        InsereClausulaIn(9, numero(notas, "SEQUENCIAL_NOTA_SAIDA"));
    }
    db::Query documentos(DataBaseName(), QStringLiteral("Q_Documentos_Financeiros"));
    // The outer joins keep invoices without load, order or billing kind. DUPLICATA looks at the
    // order's billing kind first and at the invoice's own only when the order gives none. The
    // descending order matters: the first row, with the highest ID_NOTA_FISCAL, supplies the
    // company for the slips.
    documentos.open(QStringLiteral(
        "SELECT /*PRG# 4405*/ NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA, NS.ID_NOTA_FISCAL, "
        "       R.DISTRIBUIR, DECODE(NVL(EP.TIPO, EN.TIPO), 'CA', 'S', 'N') DUPLICATA "
        "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P, ZELTA_FIN.ESPECIE_COBRANCA EP, "
        "       ZELTA_FIN.ESPECIE_COBRANCA EN "
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7) "
        "   AND R.SEQUENCIAL_ROMANEIO (+) = NS.SEQUENCIAL_ROMANEIO AND P.SEQUENCIAL_PEDIDO (+) = NS.SEQUENCIAL_PEDIDO "
        "   AND EP.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA AND EN.ID_ESPECIE_COBRANCA (+) = NS.ID_ESPECIE_COBRANCA "
        " ORDER BY NS.ID_NOTA_FISCAL DESC"));
    auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
    boleto->Faturamento = 1;
    boleto->Empresa = documentos.isEmpty() ? 0 : numero(documentos, "CODIGO_EMPRESA");
    // The slips depend on every account being accepted: a single refusal generates none, and this
    // function returns normally, so the billing goes on. With no documents the account check isn't
    // run at all.
    if (!documentos.isEmpty() && ContasBoletoHomologadas())
        boleto->GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, somenteLinhaDigitavel);
}

bool TF_Faturamento::ContasBoletoHomologadas() {
    // Depends on list 7, so it must be called after GeraBoletosRomaneio() fills it and before its
    // guard empties it. The corresponding account, when a title has one, takes the place of the
    // title's own. A title without any account stays in the result through the outer join, with
    // CONTA reading just "-".
    db::Query contas(DataBaseName());
    contas.open(QStringLiteral(
        "SELECT /*PRG# 4405*/ DISTINCT T.ID_ESPECIE_COBRANCA, "
        "       NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) SEQUENCIAL_CONTA_CORRENTE, "
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA "
        "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_MAT.NOTA_SAIDA NS, "
        "       ZELTA_FIN.CONTA_CORRENTE CC "
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7) "
        "   AND RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
        "   AND CC.SEQUENCIAL_CONTA_CORRENTE (+) = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)"));
    // Invoices without titles have no slip to refuse.
    for (contas.first(); !contas.eof(); contas.next())
        if (!VerificaHomologacaoBoleto(texto(contas, "CONTA"), true, numero(contas, "SEQUENCIAL_CONTA_CORRENTE"),
                                       numero(contas, "ID_ESPECIE_COBRANCA")))
            return false;
    return true;
}

// --- MDF-e and webhook -----------------------------------------------------------------------

bool TF_Faturamento::GeraMDFeAutomatico(double empresa) {
    // The company has to be registered as a carrier under its own tax number. Both numbers go
    // through SO_NUMERO so that they compare in the same form. If several carrier rows match, MAX
    // takes the highest flag; if none does, the outer NVL gives 0 and no MDF-e is generated.
    return db::Query::scalar(QStringLiteral(
               "SELECT /*PRG# 4405*/ NVL(MAX(NVL(T.GERA_MDFE_AUTOMATICO, 0)), 0) FROM ZELTA_VEN.TRANSPORTADORA T, ZELTA_FIS.EMPRESA E "
               " WHERE E.CODIGO_EMPRESA = :EMPRESA AND ZELTA.SO_NUMERO(NVL(T.CGC, T.CNPJ_CPF)) = ZELTA.SO_NUMERO(E.CGC)"),
               {{QStringLiteral("EMPRESA"), empresa}}, 0)
               .toInt() == 1;
}

bool TF_Faturamento::RomaneioPossuiReclassificacao(double romaneio) {
    // True as soon as one lot on the load comes from an 'E' movement of a product whose material
    // has an EFD item type. Only the load's own orders are read, not those of its children.
    return db::Query::scalar(QStringLiteral(
               "SELECT /*PRG# 4405*/ COUNT(*) FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.ITEM_PEDIDO_LOTE L, "
               "       ZELTA_MAT.CONTA_CORRENTE_PRODUTO CC, ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL M "
               " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
               "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
               "   AND CC.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE AND CC.OPERACAO = 'E' "
               "   AND PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
               "   AND M.ID_TIPO_ITEM_EFD IS NOT NULL"),
               {{QStringLiteral("ROMANEIO"), romaneio}}, 0)
               .toInt() > 0;
}

bool TF_Faturamento::RomaneioAindaAFaturar(double romaneio) {
    // An order is still open unless its status is 'E', 'F' or 'C'; a null status counts as 'A'.
    // Statuses F and E give 0, so the load is refused, while F and A give 1 and let it be billed.
    // One open order in a child load is enough.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) FROM ZELTA_VEN.PEDIDO P "
                                            " WHERE P.SEQUENCIAL_ROMANEIO IN (") +
                                 QLatin1String(kRomaneioEFilhos) +
                                 QStringLiteral(") AND NVL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C')"),
                             {{QStringLiteral("ROMANEIO"), romaneio}}, 0)
               .toInt() > 0;
}

std::optional<TReclassificacao::Envio> TF_Faturamento::PreparaWebhookFaturamento(const QString& romaneio,
                                                                                 const QString& operacao) {
    // Two cases give no notice: no reclassified lot on the load, or the integration switched off.
    // Both return nullopt and the billing goes on without one.
    if (!RomaneioPossuiReclassificacao(romaneio.toDouble())) return std::nullopt;
    if (!RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao")))
        return std::nullopt;
    try {
        TReclassificacao reclassificacao;
        return reclassificacao.Prepara(romaneio, operacao, QStringLiteral("N"), QStringLiteral("FAT"));
    } catch (const Exception& e) {
        // faturar() calls this inside its transaction, so throwing here undoes the invoices too:
        // no load is billed whose notice couldn't be prepared. Sending comes later, and a failure
        // there leaves the billing in place.
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + e.message());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromUtf8(e.what()));
    }
}

void TF_Faturamento::ReenviaAvisosPendentes() {
    TAvisosReclassificacao::Envios envios;
    try {
        db::Database* base = db::Database::find(DataBaseName());
        // With a transaction open the sending would run inside someone else's unit of work, so it
        // is left for another time. The test for owed notices avoids calling the sender for
        // nothing.
        if (!base || base->inTransaction() ||
            TAvisosPendentes().Devidos(TAvisosReclassificacao::kApi, TAvisosReclassificacao::kRecurso).isEmpty())
            return;
        // No particular notice is named here, unlike in faturar(), so the result is read only for
        // the ones that have just used up their attempts.
        envios = TAvisosReclassificacao::EnviaDevidos(std::nullopt, 0, 0);
    } catch (const std::exception&) {
        return; // what could not go out stays owed for the next run
    }
    // A notice that has just spent its last attempt is told once, not dropped in silence.
    if (!envios.falhosAgora.isEmpty()) aviso(TAvisosReclassificacao::TextoFalhos(envios.falhosAgora), ui::mtWarning);
}

} // namespace zelta
