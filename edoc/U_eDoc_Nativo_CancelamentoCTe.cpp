// CT-e cancellation of the local-component manager: the cancellation event
// goes to the tax authority through the CT-e component, and the database's
// cancellation, the protocol and the cancelled state are written together
// once the authority registers it. No transaction is held open while the
// authority is asked: a slow or lost answer leaves the bill in processing,
// for "Resolve". The run ends with the insurance endorsement, which cancels
// the endorsement of every bill now cancelled.
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Nativo.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QFile>
#include <QPlainTextEdit>

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
const QString kJustificativaPadrao = QStringLiteral("Erro na Digitação da Nota Fiscal");
const QString kSomenteAutorizada = QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Runs a statement of the cancellation inside the caller's transaction.
void executa(const QString& sql, const QList<QPair<QString, QVariant>>& parametros) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : parametros) q.paramByName(nome).setValue(valor);
    q.execSql();
}

class TCancelamentoCTeNativo {
public:
    explicit TCancelamentoCTeNativo(TF_eDoc_Nativo& janela) : janela_(janela), cte_(janela) {}

    // The run of the selection: checks, question, dialog, each bill in order,
    // then the endorsement. Failures are logged in red.
    void executar(db::Query& selecao) {
        if (!cte_.verificaSelecaoCancelamentoCTe(selecao)) return;
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        janela_.RichProgresso->clear();
        janela_.dadosCancelamento(QString(), QString(), false, 0, 0, 0);
        janela_.habilitarBotoes(false);
        try {
            if (cancelarCTes(selecao)) AverbarSeguroCTeNativo(janela_, selecao);
        } catch (const Abort&) {
            janela_.habilitarBotoes(true);
            throw;
        } catch (const std::exception& e) {
            cte_.remarcarSelecaoCTe(selecao);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
        janela_.habilitarBotoes(true);
    }

    // False when the clerk gave the dialog up.
    bool cancelarCTes(db::Query& selecao) {
        {
            TF_eDocCancelamento dialogo(janela_, selecao);
            dialogo.MemoJustificativaCancelamento->clear();
            dialogo.showModal();
        }
        if (!janela_.dadosCancelamentoAtuais().cancelamento_nota) return false;
        QList<double> ids;
        for (int i = 0; i < selecao.rowCount(); ++i)
            ids << selecao.atRow(i, [&] { return selecao.fieldByName("ID_CTE").asFloat(); });
        for (double id : ids) cancelarCTe(id);
        cte_.remarcarSelecaoCTe(selecao);
        return true;
    }

    // One bill; true once it is recorded cancelled.
    bool cancelarCTe(double idCte) {
        const TCTeCancelamento cte = leCancelamentoCTe(idCte);
        if (cte_.recusaCancelamentoCTe(idCte, cte)) return false;
        if (!janela_.dadosCancelamentoAtuais().cancelamento_nota) return false;
        if (!marcarEmProcessamento(idCte)) {
            ui::Dialogs::messageDlg(kSomenteAutorizada, ui::mtWarning, ui::mbOK);
            return false;
        }
        const QString justificativa = justificativaDoCancelamento(cte);
        try {
            janela_.exibirLog(QStringLiteral("Configurando Cancelamento..."));
            if (janela_.cteEmitidoForaSistema(idCte) != 0) {
                // Issued outside the system: the authority never heard of it
                // from here, so the cancellation is the database's alone, committed.
                db::Query base(DataBaseName());
                db::Transaction transacao(base.database());
                cancelarNoBanco(idCte, cte.data);
                cte_.gravarEventoCancelamentoCTe(idCte, QString(), justificativa, QString(), QString(), false);
                transacao.commit();
                janela_.exibirLog(QString(), kVerde);
                return true;
            }
            janela_.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
            janela_.exibirLog(QStringLiteral("Recebendo Retorno..."));
            const QDateTime agora = db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
            TspdCTe& componente = janela_.spdCTe();
            const QString resposta = componente.CancelarCTEvento(cte.chave, cte.protocolo, justificativa,
                                                                 FormatarDataHoraSefaz(QString(), agora), 1, cte.fuso);
            janela_.conexaoManager.validaException(resposta);
            const TRetornoManager evento = LerRetornoEvento(resposta);
            const QString codigo = evento.situacao.trimmed();
            const QString texto = evento.descricaoSituacao;
            if (codigo != u"101" && codigo != u"135") throw Exception(texto.isEmpty() ? resposta : texto);
            gravarCancelada(idCte, cte.data, evento, justificativa, leArquivo(componente.ArquivoXmlCancelamento(cte.chave)));
            janela_.exibirLog(QString(), kVerde);
            janela_.exibirLog(texto, kVerde);
            return true;
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                                   "destacada em vermelho no campo \"Progresso\" !"),
                                    ui::mtError, ui::mbOK);
            throw Exception(ui::exceptionMessage(e));
        }
    }

private:
    // Only the clerk who finds the bill still authorised goes on: a second
    // clerk cancelling it at the same time is told, and sends nothing.
    bool marcarEmProcessamento(double idCte) {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)\n"
                                       " WHERE ID_CTE = :p_id_cte AND SITUACAO = 'A'"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        db::Transaction t(q.database());
        q.execSql();
        const bool marcada = q.rowsAffected() == 1;
        t.commit();
        return marcada;
    }

    // The dialog's justification, else the bill's own, else the default.
    QString justificativaDoCancelamento(const TCTeCancelamento& cte) {
        TF_eDoc::TDadosCancelamento dados = janela_.dadosCancelamentoAtuais();
        if (dados.justificativa.trimmed().isEmpty()) {
            dados.justificativa = cte.justificativa.trimmed().isEmpty() ? kJustificativaPadrao : cte.justificativa;
            janela_.dadosCancelamento(dados.justificativa, dados.motivo, dados.cancelamento_nota,
                                      dados.sequencial_pedido_destino, dados.id_recepcao_produto, dados.reimprime);
        }
        return dados.justificativa;
    }

    void cancelarNoBanco(double idCte, const QDateTime& data) {
        executa(QStringLiteral("BEGIN\n"
                               "  ZELTA.PKG_ZELTA.SET_USUARIO(USER);\n"
                               "  ZELTA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, :data_cancelamento, 'C');\n"
                               "END;"),
                {{QStringLiteral("id_cte"), idCte}, {QStringLiteral("data_cancelamento"), data}});
    }

    // The database's cancellation, the authority's protocol and date and the
    // event's XML, in one transaction. Refused here after the authority
    // registered it, the bill keeps the answer and stays in processing.
    void gravarCancelada(double idCte, const QDateTime& dataBanco, const TRetornoManager& evento,
                         const QString& justificativa, const QString& xml) {
        const QVariant data = evento.dataCancelamento.trimmed().isEmpty() ? QVariant() : QVariant(evento.dataCancelamento);
        const QVariant xmlEvento = xml.isEmpty() ? QVariant() : QVariant(xml);
        try {
            db::Query base(DataBaseName());
            db::Transaction transacao(base.database());
            cancelarNoBanco(idCte, dataBanco);
            cte_.gravarEventoCancelamentoCTe(idCte, evento.protocoloCancelamento, justificativa, data.toString(),
                                             xmlEvento.toString(), true);
            transacao.commit();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            executaBloco(QStringLiteral("BEGIN\n"
                                        "  UPDATE ZELTA_FIS.CTE SET XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO),\n"
                                        "         NUMERO_PROTOCOLO_CANCELAMENTO = :p_protocolo\n"
                                        "   WHERE ID_CTE = :p_id_cte;\n"
                                        "  COMMIT;\n"
                                        "END;"),
                         {{QStringLiteral("p_xml"), xmlEvento},
                          {QStringLiteral("p_protocolo"), evento.protocoloCancelamento},
                          {QStringLiteral("p_id_cte"), idCte}},
                         QStringLiteral("Problemas ao setar a CTe Cancelado\r"));
            throw Exception(QStringLiteral("O CTe foi cancelado na SEFAZ (protocolo ") + evento.protocoloCancelamento +
                            QStringLiteral("), mas o cancelamento não pôde ser gravado: ") + ui::exceptionMessage(e) +
                            QStringLiteral("\rO CTe ficou em processamento; use \"Resolve\" para concluir."));
        }
    }

    TF_eDoc_Nativo& janela_;
    TCTeEdoc cte_;
};

} // namespace

void InstalaCancelamentoCTeNativo(TF_eDoc_Nativo& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Cancela, [](TF_eDoc& j, db::Query& selecao) {
        TCancelamentoCTeNativo(static_cast<TF_eDoc_Nativo&>(j)).executar(selecao);
    });
}

} // namespace zelta
