#include "edoc/U_eDoc_Facades.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/U_eDoc_PainelImpressao.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace zelta {

namespace {

const QString kSelecione = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");

void aviso(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) { ui::Dialogs::messageDlg(texto, tipo, ui::mbOK); }

QList<double> idsDaSelecao(db::Query& selecao) {
    QList<double> ids;
    for (int linha = 0; linha < selecao.rowCount(); ++linha)
        ids << selecao.atRow(linha, [&] { return selecao.fieldByName("ID_NOTA_FISCAL").asFloat(); });
    return ids;
}

// The company whose sales parameters decide the road: that of the manager's
// parameters when they are open, else that of the selected notes, else the window's.
int empresaParametros(TF_eDoc& janela, db::Query& selecao) {
    if (janela.Q_Parametros.active() && !janela.Q_Parametros.isEmpty())
        return int(janela.Q_Parametros.fieldByName("CODIGO_EMPRESA").asInteger());
    if (selecao.active() && selecao.rowCount() > 0 && selecao.findField(QStringLiteral("CODIGO_EMPRESA"))) {
        const QVariant empresa =
            selecao.atRow(0, [&] { return selecao.fieldByName("CODIGO_EMPRESA").value(); });
        if (!empresa.isNull()) return empresa.toInt();
    }
    return janela.codigoEmpresaJanela();
}

// After a run the clerk sees what remained selected, then the failure in red.
void registraFalha(TF_eDoc& janela, db::Query& selecao, const std::exception& erro) {
    janela.remarcarSelecaoNFe(selecao);
    janela.exibirLog(QString(), Qt::red);
    janela.exibirLog(ui::exceptionMessage(erro), Qt::red);
}

} // namespace

void inutilizarMDFeFacade(TF_eDoc&, db::Query&) {
    ui::Dialogs::messageDlg(QStringLiteral("Falta Desenvolver!"), ui::mtWarning, ui::mbOK);
}

bool verificaSelecaoCancelamento(TF_eDoc& janela, db::Query& selecao) {
    QStringList naoAutorizadas;
    int contadas = 0;
    bool scan = false;
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        selecao.atRow(linha, [&] {
            const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
            const QString numero = selecao.fieldByName("NUMERO_DOCUMENTO").asString();
            if (janela.VerificaBO(id)) {
                aviso(QStringLiteral("Nota fiscal [") +
                          QStringLiteral("%1").arg(selecao.fieldByName("NUMERO_DOCUMENTO").asInteger(), 8, 10,
                                                   QLatin1Char('0')) +
                          QStringLiteral("] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"),
                      ui::mtInformation);
                return;
            }
            if (selecao.fieldByName("SITUACAO").asString() != u"A") naoAutorizadas << numero;
            const db::Field* forma = selecao.findField(QStringLiteral("FORMA_EMISSAO"));
            if (forma && forma->asInteger() == 3) scan = true;
            ++contadas;
        });
    }
    if (!naoAutorizadas.isEmpty()) {
        aviso(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + naoAutorizadas.join(u',') +
              QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
        return false;
    }
    if (contadas == 0) {
        aviso(kSelecione);
        return false;
    }
    if (scan && janela.formaEmissaoNFe().codigo != 3) {
        aviso(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                             "transmitida em Contigência SCAN "));
        return false;
    }
    if (janela.V_ValidaSigSifApuracaoFechamentoAbate) {
        aviso(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                             "Caso seja necessário reabra a apuração.!"));
        return false;
    }
    if (janela.V_ExistGuiaRecolhimento) {
        aviso(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) "
                             "de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
                             "prosseguir com o cancelamento."));
        return false;
    }
    return true;
}

void gerenciaCancelamento(TF_eDoc& janela, db::Query& selecao, TF_eDocCancelamento& dialogo, int reimprime) {
    janela.Q_ParametrosVendas.close();
    janela.Q_ParametrosVendas.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaParametros(janela, selecao));
    janela.Q_ParametrosVendas.open();
    dialogo.MemoJustificativaCancelamento->clear();
    dialogo.showModal();
    const TF_eDoc::TDadosCancelamento dados = janela.dadosCancelamentoAtuais();
    if (!dados.cancelamento_nota) return;
    if (reimprime >= 0)
        janela.dadosCancelamento(dados.justificativa, dados.motivo, dados.cancelamento_nota, dados.sequencial_pedido_destino,
                                 dados.id_recepcao_produto, reimprime);
    const bool manager = !janela.Q_ParametrosVendas.isEmpty() &&
                         janela.Q_ParametrosVendas.fieldByName("UTILIZA_NFE").asInteger() != 0;
    for (double id : idsDaSelecao(selecao)) {
        if (manager && janela.cancelarNotaEletronica)
            janela.cancelarNotaEletronica(janela, dados.justificativa, id);
        else if (manager)
            cancelarNotaFiscal(janela, dados.justificativa, id);
        else
            cancelarNotaImpressa(janela, id);
    }
    janela.remarcarSelecaoNFe(selecao);
}

void cancelarNotaImpressa(TF_eDoc& janela, double idNota) {
    db::Query nota(DataBaseName());
    nota.sql().setLines({
        QStringLiteral("SELECT NF.SITUACAO, NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE"),
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
    });
    nota.open({{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    if (nota.isEmpty() || nota.fieldByName("SITUACAO").asString() != u"A") {
        aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"));
        return;
    }
    if (!janela.dadosCancelamentoAtuais().cancelamento_nota) return;
    try {
        db::Transaction transacao(nota.database());
        janela.cancelarNFeBanco(idNota, nota.fieldByName("DATA_CANCELAMENTO_NFE").asDateTime());
        transacao.commit();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The transaction guard has rolled the note back by now.
        const QString mensagem = ui::exceptionMessage(e);
        if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860)
            ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem "
                                                   "destacada em vermelho no campo \"Progresso\" !"),
                                    ui::mtError, ui::mbOK);
        throw Exception(mensagem);
    }
}

void cancelarFacade(TF_eDoc& janela, db::Query& selecao) {
    if (!verificaSelecaoCancelamento(janela, selecao)) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    janela.RichProgresso->clear();
    janela.dadosCancelamento(QString(), QString(), false, 0, 0, 0);
    try {
        {
            TF_eDocCancelamento dialogo(janela, selecao);
            gerenciaCancelamento(janela, selecao, dialogo);
            // Only loads whose notes were really cancelled leave the trip monitoring.
            if (janela.utilizaSistemaMonitoramento && janela.dadosCancelamentoAtuais().cancelamento_nota)
                cancelarIntegracaoViagem(janela);
        }
        if (janela.dadosCancelamentoAtuais().cancelamento_nota && janela.TabSheetNFe->tabVisible())
            janela.GroupBoxCancelamento->show();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraFalha(janela, selecao, e);
    }
}

void cancelarImpressao(TF_eDoc& janela, db::Query& selecao, int pImprime) {
    TPainelImpressao painel(janela);
    auto reabilita = qScopeGuard([&painel] { painel.habilitaControlesImpressao(true); });
    if (!verificaSelecaoCancelamento(janela, selecao)) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    try {
        janela.dadosCancelamento(QString(), QString(), false, 0, 0, pImprime);
        {
            TF_eDocCancelamento dialogo(janela, selecao);
            painel.habilitaControlesImpressao(false);
            gerenciaCancelamento(janela, selecao, dialogo, pImprime);
        }
        if (janela.dadosCancelamentoAtuais().cancelamento_nota && janela.TabSheetNFe->tabVisible()) {
            janela.GroupBoxCancelamento->setFixedHeight(50);
            janela.GroupBoxCancelamento->show();
            // A paper note has no cancellation protocol to show.
            if (auto* linhas = qobject_cast<QFormLayout*>(janela.GroupBoxCancelamento->layout()))
                linhas->setRowVisible(janela.lblCancelamentoProtocolo, false);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraFalha(janela, selecao, e);
    }
}

void InstalaFacades(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Inutiliza, inutilizarMDFeFacade);
    const auto integral = [](TF_eDoc& j, db::Query& selecao) { cancelarImpressao(j, selecao, 0); };
    const auto formulario = [](TF_eDoc& j, db::Query& selecao) { cancelarImpressao(j, selecao, 1); };
    for (TPaginaEdoc pagina : {TPaginaEdoc::NFe, TPaginaEdoc::NFSe}) {
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Cancela, cancelarFacade);
        janela.defineRotinaAcao(pagina, TAcaoEdoc::CancelaIntegral, integral);
        janela.defineRotinaAcao(pagina, TAcaoEdoc::CancelaFormulario, formulario);
    }
}

} // namespace zelta
