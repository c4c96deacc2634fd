// The invoice print run of the billed-invoices window: the selection routed to
// the layouts, the order-value check, the first form number, the NF-e records,
// the document without fiscal validity and the customer's layout.
#include "billing/U_Nota_Faturada.h"
#include "billing/GanchosFaturamento.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Numero_Nota.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Convert.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

namespace {

// The registered NF-e generator lives in this function-local static, which is built on first use.
// Registration therefore works even when it happens before this unit's own globals are set up, and
// it reaches the same object the print run calls.
GeraNFeNotasFaturadas& geracaoNFe() {
    static GeraNFeNotasFaturadas gera;
    return gera;
}

// Going through Decimal gives the proposed number the same text form as the typed answer beside it
// in the confirmation question.
QString numeroTexto(double numero) { return core::decimalToStr(core::Decimal::fromDouble(numero)); }

} // namespace

// True only while a non-empty generator is registered; ImprimeNotasCom makes the same test before
// it calls one.
bool GeracaoNFeNotasFaturadasInstalada() { return static_cast<bool>(geracaoNFe()); }

// Swaps the generator and hands back the previous one, so a caller that installs its own for a
// while can restore the old one by registering the returned value. Registering an empty one
// uninstalls it.
GeraNFeNotasFaturadas RegistraGeracaoNFeNotasFaturadas(GeraNFeNotasFaturadas gera) {
    GeraNFeNotasFaturadas anterior = std::move(geracaoNFe());
    geracaoNFe() = std::move(gera);
    return anterior;
}

// The billing window's company wins while that window exists; otherwise the current company
// counts. The number proposal and the duplicate-number test both ask here, so they look at the
// same company's invoices.
double TF_Nota_Faturada::EmpresaFaturamento() const { return F_Faturamento ? F_Faturamento->empresa : EmpresaAtual(); }

// The order's value against its titles' value, in cents: a difference asks
// whether to go on, or, where the company locks divergent billing, only lets the clerk leave.
bool TF_Nota_Faturada::ConfereValorPedido(double sequencialNotaSaida) {
    // One row decides whether the check applies at all. The outer joins keep the invoice's row
    // even when its category, company or country is missing.
    db::Query linha(DataBaseName());
    linha.open(QStringLiteral("SELECT /*PRG#4492*/ NS.SEQUENCIAL_PEDIDO, PA.CODIGO_PAIS, CP.OPERACAO, "
                              "       (SELECT COUNT(1) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                              "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                              "           AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) EXISTE_TITULO "
                              "  FROM ZELTA_MAT.NOTA_SAIDA NS "
                              "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                              "NS.SEQUENCIAL_CATEGORIA_PEDIDO "
                              "  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA "
                              "  LEFT JOIN ZELTA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS "
                              " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
               {{QStringLiteral("NOTA"), sequencialNotaSaida}});
    // Each of these cases passes without comparing: no such invoice, a country code other than
    // "55", a category of operation "B", or no title linked to both this invoice and its order. A
    // missing country reads as a code other than "55" and passes too.
    if (linha.isEmpty() || linha.fieldByName("CODIGO_PAIS").asString().trimmed() != QLatin1String("55") ||
        linha.fieldByName("OPERACAO").asString() == QLatin1String("B") ||
        linha.fieldByName("EXISTE_TITULO").asInteger() == 0)
        return true;
    const QVariant pedido = linha.fieldByName("SEQUENCIAL_PEDIDO").value();
    db::Query pedidoValor(DataBaseName()), titulos(DataBaseName());
    pedidoValor.open(
        QStringLiteral("SELECT /*PRG#4492*/ sequencial_pedido, valor_total valor_1 FROM zelta_mat.nota_saida "
                       " WHERE sequencial_pedido = :sequencial_pedido ORDER BY sequencial_nota_saida"),
        {{QStringLiteral("sequencial_pedido"), pedido}});
    // The titles are summed by order, not by invoice. The sum returns one row in any case, and the
    // EXISTE_TITULO test above has already made sure that at least one title is linked.
    titulos.open(QStringLiteral("SELECT /*PRG#4492*/ trunc(sum(t.valor)) valor, sum(t.valor) valor_1 "
                                "  FROM zelta_fin.titulo_receber t, zelta_fin.relacionamento_titulo_receber r "
                                " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber "
                                "   AND r.sequencial_pedido = :sequencial_pedido"),
                 {{QStringLiteral("sequencial_pedido"), pedido}});
    const core::Decimal valorPedido = pedidoValor.fieldByName("VALOR_1").asDecimal();
    const core::Decimal valorTitulos = titulos.fieldByName("VALOR_1").asDecimal();
    // Both sides are rounded to cents as decimals, so 100.004 against 100.00 passes silently,
    // while 100.01 against 100.00 opens the message.
    if (valorPedido.rounded(2) == valorTitulos.rounded(2)) return true;
    // The lock counts only when the parameters query is open and holds 1; a closed query means the
    // clerk is asked instead of blocked.
    const bool trava =
        Q_Parametros.active() && Q_Parametros.fieldByName("TRAVAR_FAT_VALOR_DIVERGENTE").asInteger() == 1;
    const QString mascara = QStringLiteral("###,###,##0.00");
    TF_Faturamento_Mensagem mensagem(this);
    mensagem.Label1->setText(QStringLiteral("O Valor do Pedido ") + pedido.toString() + QStringLiteral(" (R$ ") +
                             core::formatFloat(mascara, valorPedido) + QStringLiteral(") não confere "));
    mensagem.Label2->setText(QStringLiteral("com o valor do Título (R$ ") + core::formatFloat(mascara, valorTitulos) +
                             (trava ? QStringLiteral(")!") : QStringLiteral(")! Deseja continuar?")));
    // With the lock on, the confirming button disappears and the other one becomes the exit, so
    // the only button shown here is the one that leaves. The text above drops its question for the
    // same reason.
    mensagem.BitBtn3->setVisible(!trava);
    mensagem.BitBtn2->setText(trava ? QStringLiteral("&Sair") : QStringLiteral("&Não"));
    mensagem.BitBtn2->setStyleSheet(trava ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    mensagem.showModal();
    // The answer is read from the form while it still exists. The print run treats false as a
    // refusal and aborts as a whole.
    return mensagem.confirma;
}

// The proposal comes from one of three sources. Without NF-e, or with it in environment 2, it is
// the highest known number plus one: from the sequence table for most branches, or from the
// invoices of the same series and species for FRIG and SOAP. With 1520 as the highest, 1521 is
// proposed. Otherwise a database function supplies the number.
double TF_Nota_Faturada::PropostaNumeroNota() {
    db::Query q(DataBaseName(), QStringLiteral("Q_Proposta"));
    const double empresa = EmpresaFaturamento();
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
        if (!EmpresaFrigSoap()) {
            q.open(QStringLiteral(
                       "Select /*PRG#4492*/ max(Sequencia_Nota) + 1 Nota_Saida from Zelta_Mat.Nota_Saida_Sequencia "
                       " Where Codigo_Empresa = :empresa"),
                   {{QStringLiteral("empresa"), empresa}});
        } else {
            // Series and species go in as values, whatever the category holds.
            q.open(QStringLiteral(" Select /*PRG#4492*/ max(Nota_Saida) + 1 Nota_Saida from zelta_mat.nota_saida "
                                  " Where serie = :serie and especie = :especie and codigo_empresa = :codigo_empresa"),
                   {{QStringLiteral("serie"), Q_Nota_Fiscal.fieldByName("SERIE_CATEGORIA").value()},
                    {QStringLiteral("especie"), Q_Nota_Fiscal.fieldByName("ESPECIE_CATEGORIA").value()},
                    {QStringLiteral("codigo_empresa"), empresa}});
        }
    } else {
        // This branch covers the remaining NF-e settings, environment 1 among them; here the
        // database function decides the number and no maximum is computed.
        q.open(QStringLiteral(" Select /*PRG#4492*/ zelta_mat.gerar_numero_nfe(:codigo_empresa,'NS') Nota_Saida "
                              "   from dual "),
               {{QStringLiteral("codigo_empresa"), empresa}});
    }
    // The 0 stands for a query without a row. The two max() queries return one row even when no
    // invoice matches, so they do not take that path.
    return q.isEmpty() ? 0 : q.fieldByName("NOTA_SAIDA").asFloat();
}

// Company, number, series and species must all match; the situation of the invoice found plays no
// part. Series and species come from the category on the list's current row, so the answer depends
// on where the cursor of Q_Nota_Fiscal stands.
bool TF_Nota_Faturada::NumeroJaImpresso(double numero) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA "
                                            " WHERE CODIGO_EMPRESA = :codigo_empresa AND NOTA_SAIDA = :nota "
                                            "   AND SERIE = :serie AND ESPECIE = :especie"),
                             {{QStringLiteral("codigo_empresa"), EmpresaFaturamento()},
                              {QStringLiteral("nota"), numero},
                              {QStringLiteral("serie"), Q_Nota_Fiscal.fieldByName("SERIE_CATEGORIA").value()},
                              {QStringLiteral("especie"), Q_Nota_Fiscal.fieldByName("ESPECIE_CATEGORIA").value()}},
                             0)
               .toInt() > 0;
}

// A null layout means that the NF-e settings and the configured layout decide what is printed.
void TF_Nota_Faturada::b_imprime_notaClick() { ImprimeNotasCom(nullptr); }

// Works on selecao, which LeSelecao must have filled beforehand. It sorts the invoices into their
// print routes, settles the first number, and only then generates or prints, so a refusal in the
// first two stages leaves nothing printed. A non-null layout skips the NF-e routes and the
// configured layout.
void TF_Nota_Faturada::ImprimeNotasCom(LayoutNotaSaidaFn layout) {
    // The rows below are read from the list, so an open, non-empty list is needed besides the
    // selection. The code that follows relies on abort() leaving the method.
    if (selecao.isEmpty() || !Q_Nota_Fiscal.active() || Q_Nota_Fiscal.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation,
                                ui::mbOK);
        if (DBGrid1) DBGrid1->setFocus();
        zelta::abort();
    }
    QList<qint64> notasNFe;
    bool documentoSemValidade = false;
    // The selection reaches the layouts in two forms: the CLAUSULA_IN table under key 0, and the
    // text in clausula_in. Both are emptied first, or the invoices of the previous run would be
    // printed again.
    clausula_in.clear();
    LimpaClausulaIn(0);
    QStringList outras;
    {
        // The guard puts the list back on the clerk's row on each way out of this block, including
        // the abort after a refused value check.
        const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
        const auto volta = qScopeGuard([this, atual] {
            if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
        });
        for (const NotaSelecionada& nota : selecao) {
            const QString situacao = nota.situacao.trimmed();
            // The situation is the description text that LeSelecao copied from the list, not the
            // one-letter code. Cancelled and denied invoices drop out here and reach none of the
            // routes below.
            if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada")) continue;
            db::Query linha(DataBaseName());
            linha.open(
                QStringLiteral("SELECT /*PRG#4492*/ E.RAMO_ATIVIDADE, NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC "
                               "  FROM ZELTA_MAT.NOTA_SAIDA NS "
                               "  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA "
                               "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP "
                               "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO "
                               " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                {{QStringLiteral("NOTA"), nota.sequencialNotaSaida}});
            // The branch is taken from each invoice's own company, so one selection can feed both
            // forms of the list. A missing company gives an empty branch, which counts as neither
            // FRIG nor SOAP.
            const QString ramo = linha.fieldByName("RAMO_ATIVIDADE").asString().trimmed().toUpper();
            const bool frigSoap = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
            const bool geraDocumento = linha.fieldByName("GERA_DOC").asInteger() == 1;
            // With invoice 10 of a FRIG company and 11 and 12 of others, key 0 receives 10 and
            // clausula_in ends up as "11,12".
            if (frigSoap)
                InsereClausulaIn(0, nota.sequencialNotaSaida);
            else
                outras << QString::number(qint64(nota.sequencialNotaSaida));
            // In environment 2 every invoice that gets this far goes to the NF-e; in environment 1
            // only those whose category does not ask for the document without fiscal validity.
            // With NF-e off, neither list grows and the layout alone prints.
            if (layout) {
                // The named form prints every invoice as a company without NF-e.
            } else if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && !geraDocumento))) {
                notasNFe << qint64(nota.sequencialNotaSaida);
            } else if (utiliza_nfe == 1 && tipo_ambiente == 1 && geraDocumento) {
                // Only a flag is kept, because one report covers all such invoices and is shown
                // once after the loop.
                documentoSemValidade = true;
                // The document reads key 0; in production no layout runs, so
                // another branch's invoices may go there too.
                if (!frigSoap) InsereClausulaIn(0, nota.sequencialNotaSaida);
            }
            // Only FRIG and SOAP invoices have their value compared. One refusal ends the whole
            // run, before a number is asked for or an NF-e generated.
            if (frigSoap && !ConfereValorPedido(nota.sequencialNotaSaida)) zelta::abort();
        }
    }
    clausula_in = outras.join(u',');

    // Tells whether a layout prints. Environment 2 takes both ways, NF-e generation and then the
    // layout, while environment 1 without a named layout stops after the NF-e and the document.
    const bool semProducao = layout || utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    TF_Numero_Nota F_Numero_Nota(this);
    if (controla_formulario > 0) {
        // The proposal is stored before the dialog opens because the comparison below needs it
        // again; the typed answer is read from v_aux once the dialog has closed.
        v_numero_aux = PropostaNumeroNota();
        F_Numero_Nota.showModal();
        core::Decimal resposta;
        if (!core::tryStrToDecimal(v_aux.trimmed(), resposta)) {
            ui::Dialogs::messageDlg(QStringLiteral("Número Inválido!"), ui::mtWarning, ui::mbOK);
            zelta::abort();
        }
        numero_nota_inicial = resposta.toDouble();
        // A cancelled dialog prints nothing: no question about its number.
        if (semProducao && F_Numero_Nota.ok) {
            // A number equal to the proposal goes through without a question: 1521 proposed and
            // 1521 typed is silent, 1530 typed asks first. Comparing decimals keeps binary
            // rounding out of the test.
            if (core::Decimal::fromDouble(v_numero_aux) != resposta &&
                ui::Dialogs::messageDlg(QStringLiteral("A última Nota de Saída impressa foi a ") +
                                            numeroTexto(v_numero_aux) + u'\n' +
                                            QStringLiteral("Confirma a Impressão da Nota de número: ") +
                                            core::decimalToStr(resposta) + u'?',
                                        ui::mtInformation, ui::mbYesNo) != ui::mrYes)
                zelta::abort();
            // The duplicate test is made for FRIG and SOAP only, and there is no way to override
            // it: an existing number ends the run.
            if (EmpresaFrigSoap() && NumeroJaImpresso(numero_nota_inicial)) {
                ui::Dialogs::messageDlg(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!"),
                                        ui::mtError, ui::mbOK);
                zelta::abort();
            }
        }
    }

    // The dialog's result matters only where form numbers are controlled. Cancelling it skips
    // generation and printing, and the run falls through to the reload at the end.
    if (controla_formulario <= 0 || F_Numero_Nota.ok) {
        if (!layout && utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            if (!notasNFe.isEmpty()) {
                // A missing generator is an error only when some invoice really needs it; a
                // selection made up of documents without fiscal validity still prints.
                if (!geracaoNFe())
                    throw Exception(QStringLiteral("A geração da NF-e não está disponível nesta biblioteca."));
                // The generation takes at most 200 invoices at a time; a larger
                // selection goes in runs, numbered on from the first number.
                double primeiro = controla_formulario > 0 ? numero_nota_inicial : -1;
                // With 450 invoices and 1000 as the first number, the runs are 200 from 1000, 200
                // from 1200 and 50 from 1400. mid() shortens the last run by itself.
                for (qsizetype inicio = 0; inicio < notasNFe.size(); inicio += kMaximoNFePorGeracao) {
                    const QList<qint64> parte = notasNFe.mid(inicio, kMaximoNFePorGeracao);
                    geracaoNFe()(this, parte, int(parte.size()), primeiro);
                    // The -1 used where form numbers are not controlled is negative and is left
                    // alone, so each run receives it unchanged.
                    if (primeiro >= 0) primeiro += double(parte.size());
                }
            }
            if (documentoSemValidade) {
                // The order counts: the report is prepared, then previewed, and the completion
                // step runs only after the preview has returned.
                ppReport_Doc();
                TF_Preview(this).Execute(ppReport_Doc());
                ppReport_DocPrintingComplete();
            }
        }
        if (semProducao) {
            void* endereco = reinterpret_cast<void*>(layout);
            try {
                // The configured layout is looked up only when none was named. A library that
                // fails to load leaves the address null, so the clerk gets the message and the
                // list is still reloaded.
                if (!endereco)
                    endereco = layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_nota_saida")).toString());
            } catch (const layouts::ErroCarregandoDll&) {
                ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!"),
                                        ui::mtError, ui::mbOK);
                endereco = nullptr;
            }
            if (endereco) {
                // The layout receives the address of the global window pointer, so the pointer
                // must refer to this window before the call.
                F_Nota_Faturada = this;
                reinterpret_cast<LayoutNotaSaidaFn>(endereco)(&F_Nota_Faturada);
            }
        }
    }
    // The reload runs after a print and after a cancelled dialog alike, so changed numbers and
    // situations show up. An abort above does not reach it.
    Ativa_Query(romaneio);
}

} // namespace zelta
