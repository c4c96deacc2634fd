// NF-e cancellation of the local-component manager: the cancellation event
// goes to the tax authority through the NF-e component, and the database's
// cancellation and the cancelled state are written together once the
// authority confirms. No transaction is held open while the authority is
// asked: a slow or lost answer leaves the note in processing, for "Resolve".
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_ControleTipoDocumento.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace zelta {

namespace {

// Last resort for the justification sent with the event, used when the dialog's text is blank and
// the note's own field is null.
const QString kJustificativaPadrao = QStringLiteral("Erro na Digitação da Nota Fiscal");

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Returns an empty string when the file is absent or cannot be opened, and raises nothing. Callers
// therefore see "no XML" as empty text, which guardaEventoPendente turns into a null parameter.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The authority's answer kept on a note the database could not record as
// cancelled: it stays in processing and "Resolve" finishes it.
void guardaEventoPendente(double idNota, const QString& protocolo, const QString& xml) {
    // The block commits by itself, so the answer is kept even though the transaction that should
    // have recorded the cancellation did not complete. SITUACAO is left untouched, which keeps the
    // note in "P".
    db::Query q(DataBaseName());
    q.sql().setLines({
        QStringLiteral("BEGIN"),
        QStringLiteral("  UPDATE ZELTA_NFE.NOTA_FISCAL"),
        QStringLiteral("     SET XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO),"),
        QStringLiteral("         NUMERO_PROTOCOLO_CANCELAMENTO = NVL(:p_protocolo, NUMERO_PROTOCOLO_CANCELAMENTO)"),
        QStringLiteral("   WHERE ID_NOTA_FISCAL = :p_id_nota;"),
        QStringLiteral("  COMMIT;"),
        QStringLiteral("END;"),
    });
    // Empty text goes in as null so that NVL keeps what the column already holds. For example,
    // with a protocol but no XML file, only NUMERO_PROTOCOLO_CANCELAMENTO changes.
    q.paramByName(QStringLiteral("p_xml")).setValue(xml.isEmpty() ? QVariant() : QVariant(xml));
    q.paramByName(QStringLiteral("p_protocolo")).setValue(protocolo.isEmpty() ? QVariant() : QVariant(protocolo));
    q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
    q.execSql();
}

// Puts back in "A" a note the authority still holds as authorised.
void restauraAutorizada(double idNota) {
    // The filter on 'P' limits the update to a note still in processing: if its situation has
    // moved on in the meantime, no row matches and nothing is overwritten.
    executaBloco(
        QStringLiteral(
            "BEGIN\n"
            "  UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :p_id_nota AND SITUACAO = 'P';\n"
            "  COMMIT;\n"
            "END;"),
        {{QStringLiteral("p_id_nota"), idNota}}, QStringLiteral("Problemas ao restaurar a situação da NFe\r"));
}

} // namespace

// The path comes from the component, so this finds only an event file the component has already
// written for the key; before that the result is empty.
QString TF_eDoc_Nativo::xmlCancelamentoNota(const QString& chave) {
    return leArquivo(spdNFe().ArquivoXmlCancelamento(chave));
}

// Test and change are one UPDATE, so the database decides who wins. With two clerks on the same
// note, the first update matches one row and returns true; the second then finds 'P', matches none
// and returns false.
bool TF_eDoc_Nativo::marcarCancelamentoEmProcessamento(double idNota) {
    // Only the clerk who finds the note still authorised goes on: a second
    // clerk cancelling it at the same time is told, and sends nothing.
    db::Query q(DataBaseName());
    q.sql().setLines({
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)"),
        QStringLiteral(" WHERE ID_NOTA_FISCAL = :p_id_nota AND SITUACAO = 'A'"),
    });
    q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
    db::Transaction t(q.database());
    q.execSql();
    // The row count is the answer, read before the commit. The commit then makes the mark visible
    // to other sessions and releases the row before the authority is contacted.
    const bool marcada = q.rowsAffected() == 1;
    t.commit();
    return marcada;
}

// Joins the database's own cancellation and the note's cancelled state. The commit is reached only
// after both calls return, so a failure in either raises to the caller, which then stores the
// authority's answer separately.
void TF_eDoc_Nativo::setarSituacaoNFeCanceladaNativo(double idNota, const QDateTime& dataCancelamentoBanco,
                                                     const QString& protocolo, const QString& dataCancelamento,
                                                     const QString& xml) {
    db::Query q(DataBaseName());
    db::Transaction t(q.database());
    cancelarNFeBanco(idNota, dataCancelamentoBanco);
    gravaNFeCancelada(idNota, protocolo, dataCancelamento, xml);
    t.commit();
}

// Runs in three stages: checks that can still return with nothing changed, the processing mark,
// then the exchange with the authority. After the mark, the note leaves "P" only through
// restauraAutorizada or setarSituacaoNFeCanceladaNativo.
void TF_eDoc_Nativo::CancelarNFeEletronica(double idNota) {
    db::Query nota(DataBaseName(), QStringLiteral("Q_cancelamento"));
    nota.sql().setLines({
        QStringLiteral("SELECT NF.CHAVE_ACESSO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.SITUACAO,"),
        QStringLiteral("       NF.JUSTIFICATIVA_CANCELAMENTO, NF.DATA_EMISSAO,"),
        QStringLiteral("       NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE, NF.NUMERO_PROTOCOLO,"),
        QStringLiteral("       NVL(ES.FUSO_HORARIO, '-03:00') FUSO_HORARIO"),
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.EMPRESA E, ZELTA_MAT.ESTADO ES"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA"),
        QStringLiteral("   AND ES.UF(+) = E.UF"),
        QStringLiteral("   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
    });
    // The outer joins keep the note in the result even when its company or state is not found; the
    // time zone then falls back to '-03:00'.
    nota.open({{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    if (nota.isEmpty() || nota.fieldByName("SITUACAO").asString() != u"A") {
        aviso(QStringLiteral(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
        return;
    }
    QString descricaoMDFe;
    if (existeMDFeVigenteDocumento(0, idNota, &descricaoMDFe)) {
        aviso(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com "
                             "a situação \"") +
              descricaoMDFe + QStringLiteral("\"!"));
        return;
    }
    // The clerk did not confirm the cancellation in the dialog's data: leave without a message,
    // before the note is marked.
    if (!dadosCancelamentoAtuais().cancelamento_nota) return;
    // The situation read above may be stale by now, since another clerk can act between that query
    // and this point. This conditional update is the check that counts.
    if (!marcarCancelamentoEmProcessamento(idNota)) {
        aviso(QStringLiteral(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
        return;
    }

    const QString chave = nota.fieldByName("CHAVE_ACESSO").asString().trimmed();
    const QDateTime dataBanco = nota.fieldByName("DATA_CANCELAMENTO_NFE").asDateTime();
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."));
        // Order of preference: the dialog's text, the note's stored justification, then the
        // default.
        QString justificativa = dadosCancelamentoAtuais().justificativa.trimmed();
        if (justificativa.isEmpty()) {
            const db::Field& daNota = nota.fieldByName("JUSTIFICATIVA_CANCELAMENTO");
            justificativa = daNota.isNull() ? kJustificativaPadrao : daNota.asString();
        }
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        exibirLog(QStringLiteral("Recebendo Retorno..."));
        // The event time is taken from the database clock, not from the workstation's.
        const QDateTime agora = db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
        const QString resposta = spdNFe().CancelarNFeEvento(
            chave, nota.fieldByName("NUMERO_PROTOCOLO").asString(), justificativa,
            FormatarDataHoraSefaz(QString(), agora), 1, nota.fieldByName("FUSO_HORARIO").asString(),
            QStringLiteral("1"));
        const TRetornoManager evento = LerRetornoEvento(resposta);

        // The queried situation, not the event reply, decides the outcome. If the query fails, an
        // event reply containing "135" is read in its place; without that text the failure goes to
        // the outer handler and the note stays in "P".
        TRetornoManager consulta;
        try {
            TEnvioNFeNativo envio(*this, spdNFe());
            consulta = envio.consultarNFe(chave, idNota);
        } catch (const std::exception&) {
            if (!resposta.contains(QLatin1String("135"))) throw;
            consulta = LerRetornoCancelamentoEvento(resposta, chave);
        }
        const QString xml = xmlCancelamentoNota(chave);

        // Any situation other than "C" ends here. "A" is put back as authorised; anything else
        // leaves the note in "P" for "Resolve".
        if (consulta.situacao != u"C") {
            // Nothing changed in the database but the processing mark: a note
            // the authority still holds as authorised goes back to "A".
            if (consulta.situacao == u"A") restauraAutorizada(idNota);
            exibirLog(QString(), Qt::red);
            exibirLog(evento.descricaoRetorno.isEmpty() ? consulta.descricaoSituacao : evento.descricaoRetorno,
                      Qt::red);
            return;
        }
        // The query's protocol and date take precedence, and the event reply fills in whichever is
        // empty.
        const QString protocolo =
            consulta.protocoloCancelamento.isEmpty() ? evento.protocoloCancelamento : consulta.protocoloCancelamento;
        const QString data = consulta.dataCancelamento.isEmpty() ? evento.dataCancelamento : consulta.dataCancelamento;
        try {
            setarSituacaoNFeCanceladaNativo(idNota, dataBanco, protocolo, data, xml);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            // Cancelled at the authority, refused here: the note stays in
            // processing with the authority's answer, and "Resolve" records it.
            guardaEventoPendente(idNota, protocolo, xml);
            // Thrown inside the outer try, so the handler below shows this text and raises it
            // again.
            throw Exception(QStringLiteral("A NFe foi cancelada na SEFAZ (protocolo ") + protocolo +
                            QStringLiteral("), mas o cancelamento não pôde ser gravado: ") + ui::exceptionMessage(e) +
                            QStringLiteral("\rA nota ficou em processamento; use \"Resolve\" para concluir."));
        }
        // The partner hears only of a cancellation that committed.
        if (passosEnvioNFe.supplierPayCancelarNota) passosEnvioNFe.supplierPayCancelarNota(*this, idNota);
        exibirLog(QString(), Qt::darkGreen);
        exibirLog(consulta.descricaoRetorno.isEmpty() ? evento.descricaoRetorno : consulta.descricaoRetorno,
                  Qt::darkGreen);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        // Counts as true when the sales parameters are closed or empty. Only an explicit zero
        // selects the message that carries the error text itself.
        const bool utilizaNFe = !Q_ParametrosVendas.active() || Q_ParametrosVendas.isEmpty() ||
                                Q_ParametrosVendas.fieldByName("UTILIZA_NFE").asInteger() != 0;
        ui::Dialogs::messageDlg(
            utilizaNFe ? QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                        "destacada em vermelho no campo \"Progresso\" !")
                       : QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                                        "retornado.\r") +
                             mensagem,
            ui::mtError, ui::mbOK);
        // Raised again so the caller learns that this note failed; it carries the message text,
        // not the original exception type.
        throw Exception(mensagem);
    }
}

} // namespace zelta
