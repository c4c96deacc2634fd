#include "edoc/U_eDoc_AverbacaoSeguro.h"

#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/OwedCall.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

// The endorsement runs of the manager window around the insurer client:
// the CT-e sent, the log of each answer and what is stored.

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
const QString kProblemas = QStringLiteral("Problemas ao gravar o retorno da averbação!\r");

struct LinhaCTe {
    double id = 0;
    QString situacao, numero;
};

QList<LinhaCTe> linhasCTe(db::Query& lista) {
    QList<LinhaCTe> l;
    if (!lista.active()) return l;
    for (int i = 0; i < lista.rowCount(); ++i)
        l << lista.atRow(i, [&] {
            return LinhaCTe{lista.fieldByName("ID_CTE").asFloat(),
                            lista.fieldByName("SITUACAO").asString(),
                            lista.fieldByName("NUMERO_DOCUMENTO").asString()};
        });
    return l;
}

// One statement of the storing; the caller's transaction holds them all, so
// a CT-e is never endorsed while its manifest lacks the number.
void executa(const QString& comando, const QList<QPair<QString, QVariant>>& parametros) {
    executaBloco(QStringLiteral("BEGIN\n  ") + comando + QStringLiteral(";\nEND;"), parametros, kProblemas);
}

// Q_insereAverbacao and Q_ExcluiAverbacao.
void insereAverbacaoMDFe(double idMdfeSeguro, const QString& numero) {
    executa(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)\n"
                           "  VALUES (ZELTA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, :NUMERO_AVERBACAO)"),
            {{QStringLiteral("ID_MDFE_SEGURO"), idMdfeSeguro}, {QStringLiteral("NUMERO_AVERBACAO"), numero}});
}
// The cancelled endorsement's number leaves the manifests that carry the CT-e.
void excluiAverbacaoMDFe(double idCte, const QString& numero) {
    executa(QStringLiteral(R"SQL(DELETE FROM ZELTA_FIS.MDFE_SEGURO_AVERBACAO A
   WHERE A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO
     AND EXISTS (SELECT 1 FROM ZELTA_FIS.MDFE_SEGURO S
                  WHERE S.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO
                    AND S.ID_MDFE IN (SELECT D.ID_MDFE FROM ZELTA_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE)))SQL"),
            {{QStringLiteral("NUMERO_AVERBACAO"), numero}, {QStringLiteral("ID_CTE"), idCte}});
}

// The insurer's endorsement or its cancellation on the CT-e's insurance, over
// the state the write states: one another run recorded otherwise meanwhile
// is refused, and nothing of this answer is kept.
void gravaSeguroContado(const QString& comando, const QList<QPair<QString, QVariant>>& parametros, double idCte) {
    executaGravacao(kProblemas, [&](db::Query& q) {
        q.sql().setText(comando);
        for (const auto& [nome, valor] : parametros) q.paramByName(nome).setValue(valor);
        q.execSql();
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_SEGURO WHERE ID_CTE = :ID_CTE"),
                           {{QStringLiteral("ID_CTE"), idCte}});
    });
}

// The endorsement of that number on an insurance row of an MDF-e carrying the CT-e.
QVariant averbacaoMDFeDoCTe(double idCte, const QString& numero) {
    return db::Query::scalar(QStringLiteral(R"SQL(SELECT MIN(A.ID_MDFE_SEGURO_AVERBACAO)
  FROM ZELTA_FIS.MDFE_SEGURO_AVERBACAO A, ZELTA_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO
   AND A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO
   AND S.ID_MDFE IN (SELECT D.ID_MDFE FROM ZELTA_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE))SQL"),
                             {{QStringLiteral("NUMERO_AVERBACAO"), numero}, {QStringLiteral("ID_CTE"), idCte}}, QVariant(),
                             DataBaseName());
}

// The first insurance row of an MDF-e carrying the CT-e.
QVariant primeiroSeguroMDFeDoCTe(double idCte) {
    return db::Query::scalar(QStringLiteral(R"SQL(SELECT MIN(S.ID_MDFE_SEGURO)
  FROM ZELTA_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE IN (SELECT D.ID_MDFE FROM ZELTA_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE))SQL"),
                             {{QStringLiteral("ID_CTE"), idCte}}, QVariant(), DataBaseName());
}

bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }

void gravarRetornoAverbacaoNaTransacao(const TXMLAverbacao& r, int tipo, double idCte);

} // namespace

TRegrasAverbacao RegrasAverbacaoComponente() { return TRegrasAverbacao{false, false}; }

void btnAverbarSeguroClick(TF_eDoc& janela, db::Query& selecao, const TRegrasAverbacao& regras) {
    if (regras.exigeControle && janela.FSemControle) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."),
            ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    janela.RichProgresso->clear();
    janela.exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."));
    try {
        averbarSeguroCTes(janela, selecao, regras);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The run has logged its failure in red; the button adds no box to it.
    }
}

void averbarSeguroCTes(TF_eDoc& janela, db::Query& selecao, const TRegrasAverbacao& regras) {
    TCTeEdoc cte(janela);
    try {
        // After a send, resolve or cancellation the log keeps what that action said.
        if (regras.consultaStatus && selecao.active() && selecao.rowCount() > 0) cte.consultarStatusServicoCTe(true);
        processarAverbacaoCTes(janela, selecao);
        processarAverbacaoCTes(janela, selecionarCTeAverbacaoPendente(janela));
        cte.remarcarSelecaoCTe(janela.Q_CTeSelecionada);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        cte.remarcarSelecaoCTe(janela.Q_CTeSelecionada);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

void processarAverbacaoCTes(TF_eDoc& janela, db::Query& lista) {
    const QString inicio = QStringLiteral("Averbação Seguro. CTe ");
    for (const LinhaCTe& linha : linhasCTe(lista)) {
        const int tipo = linha.situacao == QLatin1String("C") ? 1 : 0;
        const QString rotulo = tipo == 1 ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        TXMLAverbacao r;
        // The insurer's answer and the endorsement's three rows are written
        // together, once the insurer has answered.
        net::OwedCall passos;
        passos.subject = QStringLiteral("O pedido de averbação do CTe ") + linha.numero;
        passos.databaseName = DataBaseName();
        passos.call = [&] { r = EnviarAverbacaoCTe(tipo, linha.id); };
        passos.record = [&] {
            if (r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trErroAverbacao ||
                r.tipoRetorno == TTipoRetorno::trTeste)
                gravarRetornoAverbacao(r, tipo, linha.id);
        };
        // The integrator has no query of its endorsements: an endorsement it may
        // hold is asked for by the same CT-e document, which it answers with the
        // protocol it holds ("already endorsed"), never endorsing it twice. The
        // document is the CT-e's stored one, so the mark keeps no copy.
        if (CarregarEnvioAverbacao(linha.id).utilizaWebService) {
            passos.repeats = true;
            net::OwedMark(QStringLiteral("averbaCTe20/") + QString::number(tipo), QString::number(qint64(linha.id)), DataBaseName())
                .attach(passos, [] { return QString(); });
        }
        net::callOwed(passos);
        switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
            janela.exibirLog(QString(), kVerde);
            janela.exibirLog(inicio + r.NumDoc + u' ' + rotulo + QStringLiteral(" com Sucesso! Protocolo Averbação: ") +
                                 r.ProtocoloAverbacao,
                             kVerde);
            break;
        case TTipoRetorno::trErroAverbacao:
            janela.exibirLog(QString(), kVermelho);
            janela.exibirLog(inicio + linha.numero + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") +
                                 r.DescCompletaErro,
                             kVermelho);
            break;
        case TTipoRetorno::trTeste:
            // The integrator's test environment endorses nothing: the CT-e stays
            // pending and goes again once the insurer is in production.
            janela.exibirLog(QString(), kVermelho);
            janela.exibirLog(inicio + r.NumDoc + u' ' + rotulo +
                                 QStringLiteral(" em ambiente de TESTE do integrador! Averbação pendente. Protocolo: ") +
                                 r.ProtocoloAverbacao,
                             kVermelho);
            break;
        case TTipoRetorno::trNaoUtilizaWebService:
        case TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

db::Query& selecionarCTeAverbacaoPendente(TF_eDoc& janela) {
    db::Query pendentes(DataBaseName());
    pendentes.open(QStringLiteral(R"SQL(SELECT C.ID_CTE
  FROM ZELTA_FIS.CTE C, ZELTA_FIS.CTE_SEGURO CS, ZELTA_FIS.SEGURADORA S
 WHERE C.SITUACAO = 'C'
   AND CS.ID_CTE_SEGURO = (SELECT MIN(X.ID_CTE_SEGURO)
                             FROM ZELTA_FIS.CTE_SEGURO X
                            WHERE X.ID_CTE = C.ID_CTE
                              AND X.RESPONSAVEL_SEGURO = 4
                              AND NVL(X.SITUACAO_AVERBACAO, 'P') = 'P'
                              AND X.XML_RETORNO_AVERBACAO IS NOT NULL)
   AND S.ID_SEGURADORA = CS.ID_SEGURADORA
   AND S.BO_ENVIAR_AVERBACAO_PENDENTE = 1
   AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= S.NUMERO_DIA_ENVIO)SQL"));
    LimpaClausulaIn(1);
    for (pendentes.first(); !pendentes.eof(); pendentes.next())
        InsereClausulaIn(1, pendentes.fieldByName("ID_CTE").asFloat());
    janela.Q_CTeSelecionada.close();
    janela.Q_CTeSelecionada.open();
    return janela.Q_CTeSelecionada;
}

void gravarRetornoAverbacao(const TXMLAverbacao& r, int tipo, double idCte) {
    db::Transaction transacao(*db::Database::find(DataBaseName()));
    gravarRetornoAverbacaoNaTransacao(r, tipo, idCte);
    transacao.commit();
}

namespace {

void gravarRetornoAverbacaoNaTransacao(const TXMLAverbacao& r, int tipo, double idCte) {
    const QString data = r.DataAverbacao.trimmed().isEmpty()
        ? db::Query::scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"), {}, QVariant(),
                            DataBaseName())
              .toString()
        : r.DataAverbacao + u' ' + r.HoraAverbacao;
    const bool averbado = r.tipoRetorno == TTipoRetorno::trAverbado;
    const QString situacao = averbado ? (tipo == 1 ? QStringLiteral("C") : QStringLiteral("A")) : QStringLiteral("P");
    const QPair<QString, QVariant> cte{QStringLiteral("ID_CTE"), idCte};

    if (!averbado) {
        // A refusal never undoes the endorsement (or its cancellation) another
        // run recorded meanwhile: that one stands.
        executa(QStringLiteral("UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = :SITUACAO WHERE ID_CTE = :ID_CTE\n"
                               "   AND NVL(SITUACAO_AVERBACAO, 'P') <> :SITUACAO_FEITA"),
                {{QStringLiteral("SITUACAO"), situacao},
                 cte,
                 {QStringLiteral("SITUACAO_FEITA"), tipo == 1 ? QStringLiteral("C") : QStringLiteral("A")}});
        return;
    }
    const QPair<QString, QVariant> numero{QStringLiteral("NUMERO_AVERBACAO"), r.ProtocoloAverbacao};
    const QPair<QString, QVariant> xml{QStringLiteral("XML"), r.XML};
    const QPair<QString, QVariant> quando{QStringLiteral("DATA"), data};
    if (tipo == 1) {
        // Once cancelled, only the same cancellation again (a retry).
        gravaSeguroContado(
            QStringLiteral("UPDATE ZELTA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO_AVERBACAO,\n"
                           "         USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                           "         SITUACAO_AVERBACAO = :SITUACAO\n"
                           "   WHERE ID_CTE = :ID_CTE\n"
                           "     AND (NVL(SITUACAO_AVERBACAO, 'P') <> 'C' OR NVL(NUMERO_AVERBACAO, :NUMERO_AVERBACAO) = :NUMERO_AVERBACAO)"),
            {xml, numero, quando, {QStringLiteral("SITUACAO"), situacao}, cte}, idCte);
        excluiAverbacaoMDFe(idCte, r.ProtocoloAverbacao);
        return;
    }
    // An endorsement cancelled meanwhile is never endorsed back by a late answer.
    gravaSeguroContado(
        QStringLiteral("UPDATE ZELTA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML,\n"
                       "         NUMERO_AVERBACAO = :NUMERO_AVERBACAO, USUARIO_AVERBACAO = USER,\n"
                       "         DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = :SITUACAO\n"
                       "   WHERE ID_CTE = :ID_CTE AND NVL(SITUACAO_AVERBACAO, 'P') <> 'C'"),
        {xml, numero, quando, {QStringLiteral("SITUACAO"), situacao}, cte}, idCte);
    // The trip's rows of the insurers whose endorsement of the CT-e stands.
    executa(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO VPS SET NUMERO_AVERBACAO = :NUMERO_AVERBACAO\n"
                           "   WHERE VPS.ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO VP\n"
                           "                                       WHERE VP.ID_CTE = :ID_CTE)\n"
                           "     AND EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_SEGURO CS WHERE CS.ID_CTE = :ID_CTE\n"
                           "                    AND CS.ID_SEGURADORA = VPS.ID_SEGURADORA AND CS.SITUACAO_AVERBACAO = 'A')"),
            {numero, cte});
    // One endorsement number per manifest: an answer given again (the
    // integrator's "already endorsed") must not add it to a second row.
    if (!vazio(averbacaoMDFeDoCTe(idCte, r.ProtocoloAverbacao))) return;
    const QVariant seguro = primeiroSeguroMDFeDoCTe(idCte);
    if (!vazio(seguro)) insereAverbacaoMDFe(seguro.toDouble(), r.ProtocoloAverbacao);
}

} // namespace

void AverbarAposAcao(TF_eDoc& janela, TAcaoEdoc acao) {
    const TF_eDoc::TRotinaAcao anterior = janela.rotinaAcao(TPaginaEdoc::CTe, acao);
    if (!anterior) return;
    janela.defineRotinaAcao(TPaginaEdoc::CTe, acao, [anterior](TF_eDoc& j, db::Query& selecao) {
        anterior(j, selecao);
        // The action changed the CT-e: their situations decide the kind of endorsement.
        selecao.close();
        selecao.open();
        averbarSeguroCTes(j, selecao);
    });
}

void InstalaBotaoAverbacaoSeguro(TF_eDoc& janela, const TRegrasAverbacao& regras) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::AverbarSeguro,
                            [regras](TF_eDoc& j, db::Query& selecao) { btnAverbarSeguroClick(j, selecao, regras); });
}

void InstalaAverbacaoSeguro(TF_eDoc& janela) {
    InstalaBotaoAverbacaoSeguro(janela, TRegrasAverbacao{});
    AverbarAposAcao(janela, TAcaoEdoc::Envia);
    AverbarAposAcao(janela, TAcaoEdoc::Resolve);
}

} // namespace zelta
