#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_EnvioNFe.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

// Recording an NF-e as cancelled, whether the clerk cancelled it from the
// window or the manager service reports it cancelled.
namespace zelta {
namespace {

const QString kJustificativaPadrao = QStringLiteral("Erro na Digitação da Nota Fiscal");

// Q_cancelamento on the note. A query left open on another note (the previous
// note of a run) is read again: its justification and date are that note's.
void abreCancelamento(db::Query& q, double idNota) {
    if (q.sql().isEmpty()) {
        q.setDatabaseName(DataBaseName());
        q.sql().setLines({
            QStringLiteral("SELECT NF.CHAVE_ACESSO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.SITUACAO,"),
            QStringLiteral("       NF.JUSTIFICATIVA_CANCELAMENTO, NF.DATA_EMISSAO,"),
            QStringLiteral("       NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE"),
            QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF"),
            QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        });
    }
    if (q.active() && !q.isEmpty() && q.fieldByName("ID_NOTA_FISCAL").asFloat() == idNota) return;
    q.close();
    q.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(idNota);
    q.open();
}

// A column of the note's row in the selection; 0 when the selection does not carry it.
double valorNaSelecao(const db::Query& selecao, double idNota, const QString& campo) {
    if (!selecao.active() || !selecao.findField(campo)) return 0;
    return selecao.lookup(QStringLiteral("ID_NOTA_FISCAL"), idNota, campo).toDouble();
}

// The handed-over id, or the note's own one when the dialog asks for it; null
// when neither is set.
QVariant idCancelamento(int entregue, double daNota, bool usaDaNota) {
    if (entregue < 1 && daNota < 1) return QVariant();
    return usaDaNota ? QVariant(daNota) : QVariant(entregue);
}

// The cancellation event's XML as the manager keeps it; empty when it cannot be read.
QString xmlCancelamento(const TConexaoManagerEdoc& conexao, const QString& chave) {
    try {
        const QString resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("consulta")),
                                             {{QStringLiteral("limite"), QStringLiteral("1")},
                                              {QStringLiteral("Campos"), QStringLiteral("xmlcancdestinatario")},
                                              {QStringLiteral("Visao"), QStringLiteral("TspdNFe")},
                                              {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
        conexao.validaException(resposta);
        QString xml = resposta.mid(9);
        const QString fechamento = QStringLiteral("</procCancNFe>");
        const qsizetype fim = xml.indexOf(fechamento);
        if (fim >= 0) xml = xml.left(fim + fechamento.size());
        return xml;
    } catch (const std::exception&) {
        // The note is cancelled at the tax authority all the same; the XML can be fetched again later.
        return QString();
    }
}

} // namespace

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, bool cancelamento_nota,
                                int sequencial_pedido_destino, int id_recepcao_produto, int reimprime) {
    dadosCancelamento_.justificativa = justificativa;
    dadosCancelamento_.motivo = motivo;
    dadosCancelamento_.cancelamento_nota = cancelamento_nota;
    dadosCancelamento_.sequencial_pedido_destino = sequencial_pedido_destino;
    dadosCancelamento_.id_recepcao_produto = id_recepcao_produto;
    dadosCancelamento_.reimprime = reimprime;
}

void TF_eDoc::cancelarNFeBanco(double idNota, const QDateTime& dataCancelamento) {
    abreCancelamento(Q_cancelamento, idNota);
    QString justificativa = dadosCancelamento_.justificativa;
    if (justificativa.isEmpty()) {
        const db::Field* daNota =
            Q_cancelamento.isEmpty() ? nullptr : &Q_cancelamento.fieldByName("JUSTIFICATIVA_CANCELAMENTO");
        justificativa = daNota && !daNota->isNull() ? daNota->asString() : kJustificativaPadrao;
    }
    const bool usaDaNota = dadosCancelamento_.variosDocumentosComLeitor;
    const QVariant recepcao =
        idCancelamento(dadosCancelamento_.id_recepcao_produto,
                       valorNaSelecao(Q_NFeSelecionada, idNota, QStringLiteral("ID_RECEPCAO_PRODUTO")), usaDaNota);
    const QVariant pedidoDestino =
        idCancelamento(dadosCancelamento_.sequencial_pedido_destino,
                       valorNaSelecao(Q_NFeSelecionada, idNota, QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")), usaDaNota);
    try {
        db::Query q(DataBaseName());
        q.sql().setLines({
            QStringLiteral("BEGIN"),
            QStringLiteral("  ZELTA.PKG_ZELTA.SET_USUARIO(USER);"),
            QStringLiteral("  ZELTA_NFE.PKG_NOTA_FISCAL.cancelar_nfe(:id_nota_fiscal, :reimprime_nota, :justificativa,"),
            QStringLiteral("                                         :data_cancelamento, :motivo_cancelamento,"),
            QStringLiteral("                                         :id_recepcao_fisica, :sequencia_pedido_destino);"),
            QStringLiteral("END;"),
        });
        q.paramByName(QStringLiteral("id_nota_fiscal")).setValue(idNota);
        q.paramByName(QStringLiteral("reimprime_nota")).setValue(dadosCancelamento_.reimprime);
        q.paramByName(QStringLiteral("justificativa")).setValue(justificativa);
        q.paramByName(QStringLiteral("data_cancelamento")).setValue(dataCancelamento);
        q.paramByName(QStringLiteral("motivo_cancelamento")).setValue(dadosCancelamento_.motivo);
        q.paramByName(QStringLiteral("id_recepcao_fisica")).setValue(recepcao);
        q.paramByName(QStringLiteral("sequencia_pedido_destino")).setValue(pedidoDestino);
        q.execSql();
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        const QString traduzida =
            db::Query::scalar(QStringLiteral("select zelta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"),
                              {{QStringLiteral("mensagem"), mensagem}})
                .toString();
        throw Exception(traduzida.isEmpty() ? mensagem : traduzida);
    }
}

QString TF_eDoc::xmlCancelamentoNota(const QString& chave) { return xmlCancelamento(conexaoManager, chave); }

void TF_eDoc::gravaNFeCancelada(double idNota, const QString& protocolo, const QString& dataCancelamento,
                                const QString& xml) {
    executaGravacaoReplicada(QStringLiteral("Problemas ao setar a NFe Cancelada\r"), [&](db::Query& q) {
        q.sql().setText(QStringLiteral(
            // An XML that cannot be had now keeps the one the cancellation
            // stored before; a reply without a date keeps the one the
            // database's cancellation recorded.
            "UPDATE ZELTA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO),\n"
            "       NUMERO_PROTOCOLO_CANCELAMENTO = :p_protocolo, SITUACAO = 'C',\n"
            "       DATA_CANCELAMENTO = NVL(TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)\n"
            " WHERE ID_NOTA_FISCAL = :p_id_nota\n"
            "   AND (SITUACAO IN ('P', 'A')\n"
            "        OR (SITUACAO = 'C' AND NVL(NUMERO_PROTOCOLO_CANCELAMENTO, :p_protocolo) = :p_protocolo))"));
        q.paramByName(QStringLiteral("p_xml")).setValue(xml.isEmpty() ? QVariant() : QVariant(xml));
        q.paramByName(QStringLiteral("p_protocolo")).setValue(protocolo);
        q.paramByName(QStringLiteral("p_data")).setValue(dataCancelamento.trimmed());
        q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
        q.execSql();
        db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
    });
}

void TF_eDoc::setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& dataCancelamento,
                                        double idNota) {
    try {
        abreCancelamento(Q_cancelamento, idNota);
        if (Q_cancelamento.isEmpty())
            throw Exception(QStringLiteral("Nota fiscal %1 não encontrada.").arg(idNota, 0, 'f', 0));
        const QString xml = xmlCancelamentoNota(chave);
        // The database's side and the state are one: a note another clerk
        // changed meanwhile keeps neither.
        db::Transaction transacao(*db::Database::find(DataBaseName()));
        cancelarNFeBanco(idNota, Q_cancelamento.fieldByName("DATA_CANCELAMENTO_NFE").asDateTime());
        gravaNFeCancelada(idNota, protocolo, dataCancelamento, xml);
        transacao.commit();
        // The cancelled note's credit-service billing is cancelled too; its
        // failure reaches the caller like any other of the cancellation.
        if (passosEnvioNFe.supplierPayCancelarNota) passosEnvioNFe.supplierPayCancelarNota(*this, idNota);
    } catch (const std::exception& e) {
        throw Exception(ui::exceptionMessage(e));
    }
}

} // namespace zelta
