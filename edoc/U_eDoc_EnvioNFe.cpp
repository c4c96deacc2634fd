/*
 * Sends notes to the manager service in batches and settles the ones whose outcome is still
 * unknown, keeping SITUACAO in NOTA_FISCAL in step with what the manager answers. A send marks
 * each note "P", builds the batch text, posts it, queries the result by batch number and matches
 * the reply rows to notes by access key. Resolving starts from the access key instead and asks the
 * manager about one note at a time. Both paths read a row into a TRetornoManager, and
 * aplicarRetornoNFe turns its letter into database writes. The marks must be committed before the
 * post, because they are what lets a later resolve find a note whose reply was lost.
 */
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Controles.h"

#include "edoc/U_eDocTX2.h"
#include "frame/XmlGuardado.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/NetError.h"
#include "platform/net/OwedCall.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/LogPane.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QScopeGuard>
#include <QSet>
#include <tuple>
#include <utility>

namespace zelta {

// Runs one PL/SQL block with named parameters and puts `prefixo` before the text of a failure. It
// opens no transaction, so a block that has to be permanent carries its own COMMIT, as the one in
// setarSituacaoNFeDenegada does.
void executaBloco(const QString& bloco, const QList<QPair<QString, QVariant>>& parametros, const QString& prefixo,
                  const QString& databaseName) {
    try {
        db::Query q(databaseName);
        q.sql().setText(bloco);
        for (const auto& [nome, valor] : parametros) q.paramByName(nome).setValue(valor);
        q.execSql();
    } catch (const Abort&) {
        // Abort is a silent stop, so it goes up unchanged; wrapped in an Exception it would reach
        // the clerk as an error message.
        throw;
    } catch (const std::exception& e) {
        throw Exception(prefixo + ui::exceptionMessage(e));
    }
}

// Gives `grava` a query on the same database as an open transaction and commits once it returns.
// An exception from `grava` skips the commit, so callers can signal a refused write by throwing
// from inside the lambda.
void executaGravacao(const QString& prefixo, const std::function<void(db::Query&)>& grava,
                     const QString& databaseName) {
    try {
        db::Query q(databaseName);
        db::Transaction transacao(q.database());
        grava(q);
        transacao.commit();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(prefixo + ui::exceptionMessage(e));
    }
}

// Same contract as executaGravacao, with replication mode switched on for as long as `grava` runs.
// Both steps share one failure prefix.
void executaGravacaoReplicada(const QString& prefixo, const std::function<void(db::Query&)>& grava,
                              const QString& databaseName) {
    executaGravacao(
        prefixo,
        [&](db::Query& q) {
            q.sql().setText(QStringLiteral("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
            q.execSql();
            // The guard is created after the enabling block has succeeded, so a failed enable
            // triggers no disable. It fires when this lambda ends, by return or by exception,
            // which is before executaGravacao reaches its commit.
            const auto desliga = qScopeGuard([&] {
                db::Query fim(databaseName);
                fim.sql().setText(QStringLiteral("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
                fim.execSql();
            });
            grava(q);
        },
        databaseName);
}

// Counts the note by id alone, without the conditions of the updates below. It goes to
// db::requireWritten after each guarded update, together with the id that update used.
const QString kContaNotaFiscal =
    QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota");

namespace {

// Runs the carrier rule of the database package on one note. An error raised there comes back as
// an exception, so while a batch is being built it stops the work before anything is posted.
void validaRegraTransportadora(double idNota) {
    executaBloco(QStringLiteral("BEGIN\n"
                                "  ZELTA_NFE.pkg_nota_fiscal.validaregratransportadora(:p_id_nota);\n"
                                "END;"),
                 {{QStringLiteral("p_id_nota"), idNota}}, QStringLiteral("Problemas na Validação\r"), DataBaseName());
}

// Runs a step another feature installed; an empty step is skipped.
template <class Passo, class... Args>
void executaPasso(const Passo& passo, Args&&... args) {
    if (passo) passo(std::forward<Args>(args)...);
}

// The order of these names matters because reply rows are read by position. `chave` must stay
// second, since transmitirLoteNFe takes it with campos.at(1), and `xmldestinatario` must stay
// last, since lerRetornoConsultaNFe takes the XML from what is left after the other fields are cut
// off.
const QString camposConsultaLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

} // namespace

// --- Situation of a note -----------------------------------------------------------------

void restaurarSituacaoNFe(double idNota, const QString& situacao, const QString& databaseName) {
    executaGravacao(
        QStringLiteral("Problemas ao restaurar a situação da NFe\r"),
        [&](db::Query& q) {
            // The condition on 'P' limits this to undoing a mark. If the note has moved on in the
            // meantime, for example to 'A', the update matches no row and the newer situation
            // survives.
            q.sql().setText(
                QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = :p_situacao\n"
                               " WHERE ID_NOTA_FISCAL = :p_id_nota AND SITUACAO = 'P'"));
            q.paramByName(QStringLiteral("p_situacao")).setValue(situacao);
            q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
            q.execSql();
            db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
        },
        databaseName);
}

void setarSituacaoNFeProcessamento(double idNota, const QString& databaseName) {
    executaGravacao(
        QStringLiteral("Problemas ao setar a NFe em processamento\r"),
        [&](db::Query& q) {
            // A null SITUACAO counts as 'D' here; without the NVL, Oracle would evaluate NULL NOT
            // IN (...) as unknown and skip the row. A note already in 'P' also matches, so marking
            // it twice is harmless. The database user who marked it last is kept in
            // USUARIO_TRANSMISSAO.
            q.sql().setText(
                QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)\n"
                               " WHERE ID_NOTA_FISCAL = :p_id_nota AND NVL(SITUACAO, 'D') NOT IN ('G', 'X')"));
            q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
            q.execSql();
            db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
        },
        databaseName);
}

void setarSituacaoNFeAutorizada(double idNota, const QString& dataAutorizacao, const QString& protocolo,
                                const QString& databaseName) {
    executaGravacao(
        QStringLiteral("Problemas ao setar a NFe para Autorizada\r"),
        [&](db::Query& q) {
            // Accepts a note in processing, or one already authorised under the same protocol, so
            // applying the same reply twice succeeds. A different protocol on an authorised note
            // matches no row and cannot replace the first. The NVL to a blank lets two missing
            // protocols compare as equal, which NULL = NULL would not.
            q.sql().setText(QStringLiteral(
                "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A',\n"
                "       DATA_AUTORIZACAO = TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'),\n"
                "       NUMERO_PROTOCOLO = :p_protocolo\n"
                " WHERE ID_NOTA_FISCAL = :p_id_nota\n"
                "   AND (SITUACAO = 'P' OR (SITUACAO = 'A' AND NVL(NUMERO_PROTOCOLO, ' ') = NVL(:p_protocolo, ' ')))"));
            q.paramByName(QStringLiteral("p_data")).setValue(dataAutorizacao);
            q.paramByName(QStringLiteral("p_protocolo")).setValue(protocolo);
            q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
            q.execSql();
            db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
        },
        databaseName);
}

void setarSituacaoNFeDenegada(double idNota, const QString& databaseName) {
    // The block commits for itself because executaBloco opens no transaction.
    executaBloco(QStringLiteral("BEGIN\n"
                                "  ZELTA_NFE.pkg_nota_fiscal.denegar_nfe_facade(:p_id_nota);\n"
                                "  COMMIT;\n"
                                "END;"),
                 {{QStringLiteral("p_id_nota"), idNota}},
                 QStringLiteral("Problemas ao setar a situação da NFe para Denegada!\r"), databaseName);
}

void gravarXMLNFe(double idNota, const QString& chave, const QString& xml, const QString& databaseName) {
    // No text is no copy: it never empties the one stored.
    if (!temXmlGuardado(xml)) return;
    executaGravacao(
        QStringLiteral("Problemas ao setar o XML na NFe!\r"),
        [&](db::Query& q) {
            // The key acts as a guard against storing the XML on the wrong note. A note with no
            // key yet takes the text, since NVL then compares p_chave with itself, while a note
            // holding another key matches no row. Both sides are trimmed, so padding in the column
            // or in the argument does not prevent a match.
            q.sql().setText(
                QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :p_xml\n"
                               " WHERE ID_NOTA_FISCAL = :p_id_nota AND NVL(TRIM(CHAVE_ACESSO), :p_chave) = :p_chave"));
            q.paramByName(QStringLiteral("p_xml")).setValue(xml);
            q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
            q.paramByName(QStringLiteral("p_chave")).setValue(chave.trimmed());
            q.execSql();
            db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
        },
        databaseName);
}

QString descricaoSituacao(const QString& letra, const QString& databaseName) {
    // The wording comes from the database function, cut to 100 characters, so each call costs one
    // query.
    return db::Query::scalar(
               QStringLiteral("SELECT SUBSTR(ZELTA_NFE.descricao_situacao(:p_situacao), 1, 100) FROM DUAL"),
               {{QStringLiteral("p_situacao"), letra}}, QVariant(), databaseName)
        .toString();
}

// --- Sending ---------------------------------------------------------------------------------

TEnvioNFe::TEnvioNFe(TF_eDoc& janela) : janela_(janela), tx2_(std::make_shared<TDataModule_TX2NFe>()) {
    // Company and environment label are read once, at construction, so a later change in the
    // window does not reach this object. The log and printer functions ask the window at the time
    // of the call.
    tx2_->codigoEmpresa = janela_.codigoEmpresaJanela();
    tx2_->conexaoManager = &janela_.conexaoManager;
    if (janela_.lblAmbiente) tx2_->rotuloAmbiente = janela_.lblAmbiente->text();
    tx2_->exibirLog = [this](const QString& texto, const QColor& cor) { janela_.exibirLog(texto, cor); };
    // The printer the clerk chose in the window, not only the one stored before.
    tx2_->impressoraEdoc = [this] { return janela_.impressoraEdocEscolhida(); };
    // This function holds its own reference to the module, whereas the two below capture `this`.
    // The object therefore has to stay where it was built for as long as they may be called.
    // enviarNFe and transmitirLoteNFe go through these members, so replacing one changes that step
    // without touching the flow.
    gerarTX2 = [modulo = tx2_](TNFe& registro) { modulo->gerarTX2NFe(registro); };
    validarSelecao = [this](db::Query& selecao, const QString& operacao) { return validarSelecaoEnvioNFe(selecao, operacao); };
    transmitirLote = [this](db::Query& selecao) { return transmitirLoteNFe(selecao); };
}

// Checks a selection for sending when `operacao` is "E" and for resolving otherwise, showing a
// warning for each problem found. Most failures just clear the result and let the next check run,
// so the clerk may see several warnings in one go. `formaEmissao` is a function so that the window
// is asked for its mode on a send alone.
bool validaSelecaoNFe(db::Query& selecao, const QString& operacao, const std::function<TFormaEmissao()>& formaEmissao) {
    const bool envio = operacao == u"E";
    auto aviso = [](const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); };
    bool valida = true;
    const int notas = selecao.active() ? selecao.recordCount() : 0;
    if (notas == 0) {
        aviso(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        valida = false;
    }
    // Exactly 50 notes pass. With 51 the function leaves at once, without the database check or
    // the contingency check.
    if (envio && notas > 50) {
        aviso(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return false;
    }

    db::Query pendentes(DataBaseName());
    // The situations are read from the database through key 1 of CLAUSULA_IN, not from `selecao`,
    // so that key must hold the same notes as the selection. This catches a note whose situation
    // changed after the list was read. A null situation becomes a blank, differs from both letters
    // and is refused.
    pendentes.sql().setLines({
        QStringLiteral("SELECT COUNT(*) QTDE FROM ZELTA_NFE.NOTA_FISCAL"),
        QStringLiteral(" WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"),
        QStringLiteral("   AND NVL(SITUACAO, ' ') <> :p_situacao"),
    });
    pendentes.paramByName(QStringLiteral("p_situacao")).setValue(envio ? QStringLiteral("D") : QStringLiteral("P"));
    pendentes.open();
    if (pendentes.fieldByName("QTDE").asInteger() > 0) {
        aviso(envio ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                     "caso tenha NFe em Processamento.")
                    : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                     "enviar caso tenha NFe em Digitação."));
        valida = false;
    }

    if (envio) {
        // Code 1 is the normal mode and needs no reason. Any other mode needs one of 15 to 256
        // characters, counted after trimming: "Falha na SEFAZ" followed by spaces counts as 14, so
        // it falls into the second branch and the warning shows 14.
        const TFormaEmissao forma = formaEmissao();
        const qsizetype tamanhoMotivo = forma.MotivoContingencia.trimmed().size();
        if (forma.codigo != 1 && tamanhoMotivo == 0) {
            aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
            valida = false;
        } else if (forma.codigo != 1 && (tamanhoMotivo < 15 || tamanhoMotivo > 256)) {
            // The authority refuses a note whose reason is shorter or longer.
            aviso(QStringLiteral(
                      "Atenção! O motivo da Contingência deve ter de 15 a 256 caracteres!\rInformado: %1 caracteres.")
                      .arg(tamanhoMotivo));
            valida = false;
        }
    }
    return valida;
}

bool TEnvioNFe::validarSelecaoEnvioNFe(db::Query& selecao, const QString& operacao) {
    return validaSelecaoNFe(selecao, operacao, [this] { return janela_.formaEmissaoNFe(); });
}

// Runs a whole send: validation, the steps that must precede it, the batch, then the steps that
// depend on its outcome. Validation sits outside the try, so an exception there goes up to the
// caller, while anything thrown later ends in the window's log.
void TEnvioNFe::enviarNFe(db::Query& selecao) {
    if (!validarSelecao(selecao, QStringLiteral("E"))) return;
    janela_.RichProgresso->clear();
    const TPassosEnvioNFe& passos = janela_.passosEnvioNFe;
    // Read once, so the steps before and after the batch agree on the page even if the visible tab
    // changes during the send.
    const bool paginaRomaneio = janela_.TabSheetRomaneio && janela_.TabSheetRomaneio->tabVisible();
    try {
        // These checks come first because an exception from either one skips transmitirLote, and
        // no note has been marked yet. In the same way, a failed transmission skips the invoicing,
        // payment slip and card capture steps below.
        if (paginaRomaneio) {
            executaPasso(passos.supplierPayValidarPreAutorizacoes, janela_);
            executaPasso(passos.verificarVendasCartao, janela_);
        }
        transmitirLote(selecao);
        if (paginaRomaneio) {
            executaPasso(passos.supplierPayEnviarFaturamento, janela_);
            executaPasso(passos.supplierPaySolicitarBoletos, janela_);
            executaPasso(passos.capturarVendasCartao, janela_);
        }
        janela_.exibirLog(QString());
        executaPasso(passos.gerenciarBoletosDocumentos, janela_, selecao);
        if (aposDocumentos) aposDocumentos(selecao);
        // The list is read again before the monitoring steps, so the clerk's view already shows
        // the new situations if one of those steps fails.
        janela_.remarcarSelecaoNFe(selecao);
        if (janela_.utilizaSistemaMonitoramento) executaPasso(passos.enviarXMLViagemMonitoramento, janela_);
        if (janela_.utilizaIntegracaoSafeTrace) executaPasso(passos.enviarXMLSafeTrace, janela_);
        // The parameter query is worth running only when the step is installed.
        if (passos.integrarMonitoramentoViagem) {
            db::Query Q_ValidaMonitoramentoInegracao(DataBaseName());
            Q_ValidaMonitoramentoInegracao.sql().setLines({
                QStringLiteral("SELECT NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,"),
                QStringLiteral("       COALESCE(P.LAYOUT_INTEGRACAO_MONITORAMENTO, P.LAYOUT_INTEGRACAO) LAYOUT_INTEGRACAO"),
                QStringLiteral("  FROM ZELTA_VEN.PARAMETROS P"),
                QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            });
            Q_ValidaMonitoramentoInegracao.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(janela_.codigoEmpresaJanela());
            Q_ValidaMonitoramentoInegracao.open();
            const QString layout = Q_ValidaMonitoramentoInegracao.isEmpty()
                                       ? QString()
                                       : Q_ValidaMonitoramentoInegracao.fieldByName("LAYOUT_INTEGRACAO").asString();
            // Three things are required: a parameter row for the company, the switch at 1, and
            // layout "T" or "A". With a null LAYOUT_INTEGRACAO_MONITORAMENTO and LAYOUT_INTEGRACAO
            // at "A", the COALESCE yields "A" and the step runs.
            if (!Q_ValidaMonitoramentoInegracao.isEmpty() &&
                Q_ValidaMonitoramentoInegracao.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() == 1 &&
                (layout == u"T" || layout == u"A"))
                passos.integrarMonitoramentoViagem(janela_);
        }
    } catch (const Abort&) {
        // A silent stop (the payment-code check) has said what it had to say.
        janela_.remarcarSelecaoNFe(selecao);
    } catch (const std::exception& e) {
        // An error can arrive here after the batch was accepted, for instance from a follow-up
        // step, so a red line does not mean that nothing was sent. Reading the list again shows
        // where each note really stands.
        janela_.remarcarSelecaoNFe(selecao);
        janela_.exibirLog(QString(), Qt::red);
        janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

// Builds, posts and settles one batch. The result describes the last reply row that matched a
// note, and stays at its defaults when none matched or the batch was not sent. Errors propagate to
// enviarNFe, which logs them.
TRetornoManager TEnvioNFe::transmitirLoteNFe(db::Query& selecao) {
    TRetornoManager retorno;
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;

    if (janela_.numeracaoAutomaticaManager(QStringLiteral("NFE")) == u"1")
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));

    // Return notes of a cattle purchase go after its entry notes, never in the same batch.
    if (janela_.TabSheetOrdemCompra && janela_.TabSheetOrdemCompra->tabVisible()) {
        // Type 0 sets `entrada` and type 1 sets `devolucao`. A selection with types 0, 0 and 1
        // sets both, so the clerk gets the message and the function returns before any note is
        // marked.
        bool entrada = false, devolucao = false;
        for (int linha = 0; linha < selecao.rowCount(); ++linha) {
            const qint64 tipo = selecao.atRow(linha, [&] {
                return selecao.fieldByName("TIPO_DOCUMENTO").asInteger();
            });
            entrada = entrada || tipo == 0;
            devolucao = devolucao || tipo == 1;
        }
        if (entrada && devolucao) {
            ui::Dialogs::messageDlg(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a "
                                                   "Nota de Devolução!"),
                                    ui::mtError, ui::mbOK);
            return retorno;
        }
    }

    janela_.exibirLog(QStringLiteral("Montando lote de envio NFe..."));
    QStringList lote;
    // gerarNumeroLote works on the list while it is still empty, so whatever it adds precedes the
    // format line and the notes. Its number is also the filter that finds the replies after the
    // post, so both must come from the same call.
    const qint64 numeroLote = gerarNumeroLote(lote);
    lote << tx2::Formato;

    // Notes marked "P" for this batch, with the situation they had. The marks
    // are committed before the call; they are undone only when the manager
    // surely took nothing (refused, or never reached). A lost reply leaves
    // them for "Resolve", which asks the manager instead of sending again.
    QList<QPair<double, QString>> marcadas;
    QList<QPair<double, QString>> chaves;   // id and key of every note of the batch
    QList<double> formasGravadas;           // notes that took the window's emission form
    // The mode the batch was built in: its replies are read in it whatever the list shows meanwhile.
    const TFormaEmissao forma = janela_.formaEmissaoNFe();
    // Turns true once the manager has accepted the post. `refused` reads it to tell a rejected
    // batch from a query that failed after the batch was taken.
    bool enviado = false;
    QString consulta;

    // The functions below share this method's locals by reference: `mark` fills the lists that
    // `unmark` and `record` read, and `call` fills `consulta`. They are valid only while this
    // method is running.
    net::OwedCall passos;
    passos.subject = QStringLiteral("O lote de NFe");
    passos.databaseName = DataBaseName();
    // The TX2 asks the manager for its environment; each note's reply settles
    // its own mark, fetching its XML or discarding a refused copy on the way.
    passos.asksOnTheWay = true;
    passos.mark = [&] {
        for (int linha = 0; linha < selecao.rowCount(); ++linha) {
            const auto [id, situacao, formaNota] = selecao.atRow(linha, [&] {
                return std::tuple{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                                  selecao.fieldByName("SITUACAO").asString(),
                                  selecao.fieldByName("FORMA_EMISSAO").asInteger()};
            });
            // Only notes in the normal form take the window's mode. With the window in mode 4 and
            // two notes in forms 1 and 5, the first is changed to 4 and remembered for `unmark`,
            // while the second keeps 5 throughout.
            if (formaNota == 1) {
                setarFormaEmissao(id, forma.codigo, forma.MotivoContingencia);
                formasGravadas << id;
            }
            // The mark commits in its own transaction, and the note joins `marcadas` straight
            // afterwards. If the carrier rule or the TX2 generation then throws, this note is
            // already listed for undoing; a note whose marking failed is not.
            setarSituacaoNFeProcessamento(id);
            marcadas << std::pair{id, situacao};
            validaRegraTransportadora(id);
            TNFe registro;
            registro.id_nota = int(id);
            gerarTX2(registro);
            lote << registro.NFe;
            // The key produced while generating the note is kept because it is the sole link
            // between a reply row and the note's id.
            chaves << std::pair{id, registro.chave_acesso};
            janela_.exibirLog(QStringLiteral("NFe ") + selecao.atRow(linha, [&] {
                return selecao.fieldByName("NUMERO_DOCUMENTO").asString();
            }) + QStringLiteral(" adicionado ao lote."));
        }
    };
    passos.unmark = [&] {
        for (const auto& [id, situacao] : std::as_const(marcadas)) restaurarSituacaoNFe(id, situacao);
        // Unsent notes wait in the normal form for whatever mode the next send finds.
        for (double id : std::as_const(formasGravadas)) setarFormaEmissao(id, 1, forma.MotivoContingencia);
    };
    // Two requests make up the call: the post that delivers the batch and the query that reads its
    // result. An error in the second one leaves a batch the manager already holds, which is why
    // `enviado` is set between them.
    passos.call = [&] {
        janela_.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
        const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("envia")),
                                              {{QStringLiteral("arquivo"), textoTX2(lote)}});
        conexao.validaException(resposta);
        enviado = true;
        janela_.exibirLog(QStringLiteral("Processando retorno..."));
        consulta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("consulta")),
                               {{QStringLiteral("Campos"), camposConsultaLote},
                                {QStringLiteral("Visao"), QStringLiteral("TspdNFe")},
                                {QStringLiteral("Filtro"), QStringLiteral("lote=") + QString::number(numeroLote)}});
        conexao.validaException(consulta);
    };
    // The manager's refusal of the batch itself; a refused query comes after it took the batch.
    passos.refused = [&](const std::exception& e) { return !enviado && dynamic_cast<const EManagerEdoc*>(&e); };
    // Rows with fewer than two fields, an empty key or a key outside this batch are passed over. A
    // note for which no row arrives keeps its "P" and is left for a resolve.
    passos.record = [&] {
        for (const QString& linha : TConexaoManagerEdoc::linhas(consulta)) {
            // The key is the row's second field, whatever the protocol's length.
            const QStringList campos = conexao.campos(linha);
            if (campos.size() < 2) continue;
            const QString chave = campos.at(1).trimmed();
            for (const auto& [id, chaveNota] : std::as_const(chaves)) {
                if (chave.isEmpty() || chaveNota != chave) continue;
                retorno = interpretarRetornoEnvio(id, chave, forma.descricao, linha);
                aplicarRetornoNFe(retorno);
                exibirRetorno(retorno, QStringLiteral("NFe"));
            }
        }
    };
    net::callOwed(passos);
    return retorno;
}

// Sends a single note again, outside any batch selection. aplicarRetornoNFe calls it for an EPEC
// note in processing, after discarding the manager's copy.
TRetornoManager TEnvioNFe::transmitirNFe(double idNota, const QString& chave) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    janela_.exibirLog(QStringLiteral("Envio NFe..."));
    QStringList lote;
    const qint64 numeroLote = gerarNumeroLote(lote);
    lote << tx2::Formato;
    // The situation to go back to if the send fails. When the call comes from aplicarRetornoNFe
    // the note has just been set to "P", so `anterior` is "P" and restoring it changes nothing. An
    // empty value is not restored.
    const QString anterior =
        db::Query::scalar(
            QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota"),
            {{QStringLiteral("p_id_nota"), idNota}})
            .toString();
    bool marcada = false;
    try {
        setarSituacaoNFeProcessamento(idNota);
        marcada = true;
        TNFe registro;
        registro.id_nota = int(idNota);
        gerarTX2(registro);
        lote << registro.NFe << tx2::IgnorarModo;
        janela_.exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"));
        const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("envia")),
                                              {{QStringLiteral("arquivo"), textoTX2(lote)}});
        conexao.validaException(resposta);
    } catch (const std::exception& e) {
        // Nothing reached the service, or it refused the note: the note keeps
        // the situation it had. After a lost reply it stays in processing for "Resolve".
        const bool nadaEnviado = net::neverReached(e) || dynamic_cast<const EManagerEdoc*>(&e) ||
                                 (!dynamic_cast<const net::NetError*>(&e));
        // The mark is undone for a manager refusal, for a connection that never got through, and
        // for any error unrelated to the network, such as one raised while generating the TX2.
        // What remains is a network error after contact, where the note may have been received.
        if (marcada && !anterior.isEmpty() && nadaEnviado) restaurarSituacaoNFe(idNota, anterior);
        throw;
    }
    // From here on the manager has accepted the note. The query is outside the try on purpose, so
    // a failure in it leaves the note in processing instead of restoring the earlier situation.
    janela_.exibirLog(QStringLiteral("Processando retorno..."));
    const QString consulta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("consulta")),
                                         {{QStringLiteral("Campos"), camposConsultaLote},
                                          {QStringLiteral("Visao"), QStringLiteral("TspdNFe")},
                                          {QStringLiteral("Filtro"), QStringLiteral("lote=") + QString::number(numeroLote)}});
    conexao.validaException(consulta);
    const QStringList linhas = TConexaoManagerEdoc::linhas(consulta);
    if (linhas.isEmpty()) throw Exception(QStringLiteral("O Manager eDoc não retornou a NFe ") + chave + u'.');
    const QString modo = janela_.formaEmissaoNFe().descricao;
    TRetornoManager retorno = interpretarRetornoEnvio(idNota, chave, modo, linhas.first());
    // The false forbids another resend: an EPEC reply still in processing would otherwise discard
    // the note and call this method again.
    aplicarRetornoNFe(retorno, false);
    exibirRetorno(retorno, QStringLiteral("NFe"));
    return retorno;
}

// Reads a reply row and then decides whether it registers the note in contingency, in which case
// the code, situation and texts of the result are replaced. `modo` must be the mode the note was
// sent in, because it selects the words the row has to contain.
TRetornoManager TEnvioNFe::interpretarRetornoEnvio(double idDocumento, const QString& /*chave*/, const QString& modo,
                                                   const QString& linha) {
    try {
        const QString resposta = linha.toUpper();
        const QString m = modo.toUpper();
        // The words are looked for in the whole upper-cased row. In mode EPEC, a row containing
        // "EPEC", "124" and "RECEBIDO" counts as registered and comes out with code 124 and
        // situation "P"; the same row read in a normal mode keeps the values the manager gave.
        const bool contingencia =
            (m == QLatin1String("FS-DA") && resposta.contains(QLatin1String("REGISTRADA")) && resposta.contains(QLatin1String("999"))) ||
            (m == QLatin1String("CONTINGENCIA") && resposta.contains(QLatin1String("REGISTRADA"))) ||
            (m == QLatin1String("DPEC") && resposta.contains(QLatin1String("DPEC")) && resposta.contains(QLatin1String("124")) &&
             resposta.contains(QLatin1String("RECEBIDO"))) ||
            (m == QLatin1String("EPEC") && resposta.contains(QLatin1String("EPEC")) && resposta.contains(QLatin1String("124")) &&
             (resposta.contains(QLatin1String("RECEBIDO")) || resposta.contains(QLatin1String("ENVIAD"))));

        TRetornoManager r = lerRetornoConsultaNFe(linha, idDocumento);
        r.id_documento = idDocumento;
        // Only the text grows here, to tell the clerk to wait and send again. The situation read
        // from the row still decides what happens to the note.
        if (r.EPEC && r.codigoRetorno.trimmed() == QLatin1String("468"))
            r.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional "
                                                 "e Realize a Trasmissão da NFe Novamente.");
        if (contingencia) {
            r.codigoRetorno = (m == QLatin1String("FS-DA") || m == QLatin1String("CONTINGENCIA")) ? QStringLiteral("999")
                                                                                                 : QStringLiteral("124");
            // "P" leads aplicarRetornoNFe into its processing branch, since a note registered in
            // contingency has yet to be authorised.
            r.situacao = QStringLiteral("P");
            r.descricaoSituacao = QStringLiteral("Processamento");
            r.descricaoRetorno = m == QLatin1String("CONTINGENCIA") ? QStringLiteral("MDFe emitido em Contingência")
                                                                    : QStringLiteral("NFe emitida em Contingência ") + modo;
            // Only a reply registered in contingency is of the contingency form:
            // a rejection in that mode keeps its code and shows red.
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                        ui::exceptionMessage(e));
    }
}

// Turns one query row into a result: the leading fields are cut off by position, the form and
// model come from the access key, and the remainder holds the recipient's XML if it was requested.
// Used for both the batch query and the query by key.
TRetornoManager TEnvioNFe::lerRetornoConsultaNFe(const QString& linha, double idDocumento) {
    try {
        TRetornoManager r;
        r.id_documento = idDocumento;
        TCortaCampos campos(linha, janela_.conexaoManager.delimitador());
        const QString textoSituacao = lerCamposConsulta(campos, r).trimmed().toUpper();

        // In the 44-digit access key, the first 20 digits hold state, year and month, and the
        // issuer's registration. Digits 21 and 22 are the model, then come 3 of series and 9 of
        // number, so the emission type is digit 35, at index 34. An empty key gives empty strings,
        // and the EPEC test below is then false.
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == QLatin1String("55") &&
                 (linha.toUpper().contains(QLatin1String(" EPEC ")) || r.formaEmissao == QLatin1String("4"));

        if (const QString& resto = campos.resto(); !resto.trimmed().isEmpty()) {
            // Drops the first nine characters of the remainder, then cuts right after the closing
            // tag. The tag has 10 characters, so if it is found at position 500 the first 510 are
            // kept. Without a closing tag the text stays uncut.
            QString xml = resto.mid(9);
            const QString fechamento = QStringLiteral("</nfeProc>");
            const qsizetype fim = xml.indexOf(fechamento);
            if (fim >= 0) xml = xml.left(fim + fechamento.size());
            r.xmlDestinatario = xml;
        }

        // The letter depends on the situation text together with the reply description and the
        // EPEC flag, so it has to be computed after them.
        r.situacao = letraSituacaoManager(textoSituacao, r.descricaoRetorno, r.EPEC, false);
        r.descricaoSituacao = descricaoSituacao(r.situacao);
        return r;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        ui::exceptionMessage(e));
    }
}

// Brings the database in line with a reply, by its letter. A letter outside these five, or an
// empty one, changes nothing. `permiteReenvio` says whether an EPEC note still in processing may
// be sent again from here.
void TEnvioNFe::aplicarRetornoNFe(const TRetornoManager& r, bool permiteReenvio) {
    const double id = r.id_documento;
    if (r.situacao == QLatin1String("A")) {
        // The authorisation and its protocol are committed before the XML is fetched, so a failed
        // download cannot lose them.
        setarSituacaoNFeAutorizada(id, r.dataAutorizacao, r.protocolo);
        QString xml = r.xmlDestinatario;
        if (xml.isEmpty()) {
            xml = janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("xml")),
                                             {{QStringLiteral("ChaveNota"), r.chaveAcesso}});
            // Text that the window does not accept is cleared, and gravarXMLNFe then returns
            // without touching the stored copy.
            if (!janela_.xmlDoManagerGravavel(xml, QStringLiteral("NFe: ") + r.numero_documento)) xml.clear();
        }
        gravarXMLNFe(id, r.chaveAcesso, xml);
    } else if (r.situacao == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (r.situacao == QLatin1String("C")) {
        janela_.setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, id);
    } else if (r.situacao == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
        validaRegraTransportadora(id);
        // The manager's copy is discarded before the note is sent again. If the discard fails, its
        // exception prevents the resend and the note stays in processing.
        if (r.EPEC && permiteReenvio) {
            descartarNFe(r.chaveAcesso);
            transmitirNFe(id, r.chaveAcesso);
        }
    } else if (r.situacao == QLatin1String("D")) {
        // The discard comes first here too: if it throws, the note is not reopened for typing
        // while the manager still holds the refused copy. The form returns to 1 so that the next
        // send can apply the mode then in use.
        descartarNFe(r.chaveAcesso);
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissao(id, 1, janela_.motivoContingencia());
    }
}

// Logs a result in a colour that tells the clerk whether to act. Authorised, cancelled, and
// processing under one of the four contingency forms show green without a code. With the code
// added, "P" without such a form, "D" and "G" show red, and any other letter shows black.
void TEnvioNFe::exibirRetorno(const TRetornoManager& r, const QString& tipo) {
    const QString& s = r.situacao;
    const QString forma = r.descricaoFormaEmissao;
    const QString inicio = tipo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ");
    const bool contingencia = forma == QLatin1String("FS-DA") || forma == QLatin1String("DPEC") ||
                              forma == QLatin1String("SCAN") || forma == QLatin1String("EPEC");
    if ((s == QLatin1String("P") && contingencia) || s == QLatin1String("C") || s == QLatin1String("A"))
        janela_.exibirLog(inicio + r.descricaoRetorno, Qt::darkGreen);
    else {
        const QString texto = inicio + QStringLiteral("Código ") + r.codigoRetorno.trimmed() + QStringLiteral("  ") +
                              r.descricaoRetorno;
        const bool falha = s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G");
        janela_.exibirLog(texto, falha ? QColor(Qt::red) : QColor(Qt::black));
    }
}

// Asks the manager to drop its copy of the note. Failure is thrown, not logged, because callers
// rely on it to stop before their next step.
void TEnvioNFe::descartarNFe(const QString& chave) {
    try {
        const QString resposta = janela_.conexaoManager.post(
            TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("descarta")), {{QStringLiteral("chaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + ui::exceptionMessage(e));
    }
}

// --- Resolve ---------------------------------------------------------------------------------

TRetornoManager TEnvioNFe::consultarNFePorChave(const QString& chave, double idNota) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    // This query leaves out the recipient's XML, so for a note found authorised aplicarRetornoNFe
    // fetches it with a separate request.
    const QString resposta = conexao.get(
        TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("consulta")),
        {{QStringLiteral("limite"), QStringLiteral("1")},
         {QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
                                                   "dtAutorizacao,numero,serie,nprotcanc")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
    conexao.validaException(resposta);
    const QStringList linhas = TConexaoManagerEdoc::linhas(resposta);
    // No row means the manager does not know the key. The result then carries just id and key, and
    // its empty situation makes resolverNFe go on to ask for a resolve.
    if (linhas.isEmpty()) {
        TRetornoManager vazio;
        vazio.id_documento = idNota;
        vazio.chaveAcesso = chave;
        return vazio;
    }
    return lerRetornoConsultaNFe(linhas.first(), idNota);
}

// Asks first and acts only if needed: a note the manager has already settled goes straight to
// aplicarRetornoNFe, which writes down what the database missed. Otherwise the manager is told to
// resolve it and is then queried again. Example: an empty first answer leads to the post, the
// second query says "A", and protocol and XML are stored.
TRetornoManager TEnvioNFe::resolverNFe(double idNota, const QString& chave) {
    janela_.exibirLog(QStringLiteral("Consultando NFe ..."));
    TRetornoManager r = consultarNFePorChave(chave, idNota);
    const QString s = r.situacao.toUpper();
    if (s == QLatin1String("P") || s.isEmpty() || s == QLatin1String("REGISTRADA") || s == QLatin1String("ENVIADA") ||
        s == QLatin1String("RECEBIDA")) {
        janela_.exibirLog(QStringLiteral("Setando parâmetros ..."));
        janela_.exibirLog(QStringLiteral("Resolvendo NFe..."));
        try {
            const QString resposta = janela_.conexaoManager.post(
                TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("resolve")),
                {{QStringLiteral("chaveNota"), chave}});
            janela_.conexaoManager.validaException(resposta);
        } catch (const std::exception& e) {
            const QString mensagem = ui::exceptionMessage(e);
            // The manager keeps its copy when it never had the note or the
            // certificate expired: the note is resolved again once that is mended.
            if (!mensagem.contains(QLatin1String("EspdManNFeHandleNotFoundException")) &&
                !mensagem.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                descartarNFe(chave);
                setarFormaEmissao(idNota, 1, janela_.motivoContingencia());
            }
            // A failed resolve puts the note back into typing whether or not the copy was
            // discarded. The error is then rethrown, so the steps after this block are skipped and
            // resolverNFeFacade logs it.
            setarSituacaoNFeDigitacao(idNota);
            throw;
        }
        // The second query replaces the whole result, so the form description is carried over by
        // hand for exibirRetorno, which picks the colour by it.
        const QString modo = r.descricaoFormaEmissao;
        r = consultarNFePorChave(chave, idNota);
        r.descricaoFormaEmissao = modo;
    }
    janela_.exibirLog(QStringLiteral("Processando retorno..."));
    aplicarRetornoNFe(r);
    exibirRetorno(r, QStringLiteral("NFe"));
    return r;
}

// Resolves the selected notes one after another and then runs the follow-up steps. It refuses any
// mode but the normal one, and both early returns happen before a note is touched or the list is
// read again.
void TEnvioNFe::resolverNFeFacade(db::Query& selecao) {
    try {
        janela_.RichProgresso->clear();
        if (janela_.formaEmissaoNFe().codigo != 1) {
            janela_.exibirLog(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), Qt::red);
            return;
        }
        if (!validarSelecaoEnvioNFe(selecao, QStringLiteral("R"))) return;
        QList<double> notas;
        for (int linha = 0; linha < selecao.rowCount(); ++linha) {
            const auto [id, chave] = selecao.atRow(linha, [&] {
                return std::pair{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                                 selecao.fieldByName("CHAVE_ACESSO").asString().trimmed()};
            });
            // Recorded before the attempt, so the cancelling step at the end also visits notes
            // whose resolve failed.
            notas << id;
            // Each note has its own try: one that fails is logged in red and the next is still
            // processed.
            try {
                // Without an access key there is nothing to ask the manager about, so the note
                // simply returns to typing.
                if (!chave.isEmpty()) {
                    resolverNFe(id, chave);
                } else {
                    janela_.exibirLog(QStringLiteral("Resolvendo NFe..."));
                    setarSituacaoNFeDigitacao(id);
                    janela_.exibirLog(QStringLiteral("NFe Resolvida!!"));
                }
            } catch (const std::exception& e) {
                janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
            }
            janela_.exibirLog(QString());
        }
        janela_.remarcarSelecaoNFe(selecao);
        const TPassosEnvioNFe& passos = janela_.passosEnvioNFe;
        // Unlike in enviarNFe, these steps do not depend on the visible page. They run after all
        // notes are settled, because a resolve may have authorised some of them.
        executaPasso(passos.supplierPayEnviarFaturamento, janela_);
        executaPasso(passos.supplierPaySolicitarBoletos, janela_);
        executaPasso(passos.capturarVendasCartao, janela_);
        for (double id : notas) executaPasso(passos.supplierPayCancelarNota, janela_, id);
    } catch (const std::exception& e) {
        janela_.remarcarSelecaoNFe(selecao);
        janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

// --- The lists after an action ------------------------------------------------------------------

void TF_eDoc::remarcarSelecaoNFe(db::Query& selecao) {
    try {
        db::Query* lista = TabSheetOrdemCompra->tabVisible() ? &Q_OrdemCompra
                           : TabSheetRomaneio->tabVisible()  ? &Q_Romaneio
                           : TabSheetNFSe->tabVisible()      ? &Q_NFSe
                           : TabSheetNFe->tabVisible()       ? &Q_NFe
                                                             : nullptr;
        if (!lista || !lista->active()) return;
        const QString chave = QStringLiteral("ID_NOTA_FISCAL");
        QSet<qint64> escolhidas;
        if (selecao.active())
            for (int linha = 0; linha < selecao.rowCount(); ++linha)
                escolhidas.insert(selecao.atRow(linha, [&] { return qint64(selecao.fieldByName(chave).asFloat()); }));

        // The clerk's ticks outside the selection stay as they were.
        lista->checkBrowseMode();
        // Ticks are saved by note id, not by row number, because reopening may change the order or
        // the set of rows. Ids are read as floating point and converted to qint64 so that the
        // lookups compare whole numbers.
        QHash<qint64, int> marcas;
        for (int linha = 0; linha < lista->rowCount(); ++linha)
            lista->atRow(linha, [&] {
                marcas.insert(qint64(lista->fieldByName(chave).asFloat()),
                              int(lista->fieldByName("SEL").asInteger()));
            });
        const QVariant atual = lista->isEmpty() ? QVariant() : lista->fieldByName(chave).value();

        // The notes' new situations show once the list is read again.
        lista->close();
        lista->open();
        // Controls are off while the loop walks and edits the rows; the guard switches them on
        // again even if a post throws.
        lista->disableControls();
        auto reabilita = qScopeGuard([lista] { lista->enableControls(); });
        for (lista->first(); !lista->eof(); lista->next()) {
            const qint64 id = qint64(lista->fieldByName(chave).asFloat());
            // A selected note is ticked, any other gets its earlier tick back, and a row that was
            // not listed before keeps what the query returned. With note 10 selected, 11 ticked by
            // hand and 12 new, 10 and 11 end at 1 and 12 keeps its own SEL.
            const int sel = escolhidas.contains(id) ? 1 : marcas.value(id, int(lista->fieldByName("SEL").asInteger()));
            // Rows that already have the right tick are skipped, which saves an edit and a post
            // for each.
            if (lista->fieldByName("SEL").asInteger() == sel) continue;
            lista->edit();
            lista->fieldByName("SEL").setValue(sel);
            lista->post();
        }
        // The note that was current may have left the list after its situation changed; the first
        // row then becomes current.
        if (atual.isNull() || !lista->locate(chave, atual)) lista->first();

        // Only the NFe page has details to refresh, and moving through the rows has changed which
        // note they belong to. The cancellation box belongs to situation "C".
        if (lista == &Q_NFe && !Q_NFe.isEmpty()) {
            mostraNFe();
            GroupBoxCancelamento->setVisible(Q_NFe.fieldByName("SITUACAO").asString() == u"C");
        }
    } catch (const std::exception& e) {
        // Errors end in the log and do not leave this method, so the catch blocks of enviarNFe and
        // resolverNFeFacade can call it and still report their own error.
        exibirLog(ui::exceptionMessage(e), Qt::black);
    }
}

// Registers the send and resolve actions of the NFe page. Each click builds a new TEnvioNFe that
// lives until the action returns, so company and environment are read afresh and the functions
// capturing `this` never outlive their object.
void InstalaEnvioNFe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
        TEnvioNFe envio(j);
        envio.resolverNFeFacade(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
        TEnvioNFe envio(j);
        envio.enviarNFe(selecao);
    });
}

} // namespace zelta
