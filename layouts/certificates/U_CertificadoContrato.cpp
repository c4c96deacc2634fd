/*
 * Holds the database work and the DIVERSOS decision that certificate and guide layouts share.
 * TesteComestivel queries the products of an order or selection to choose the set-up.
 * MarcacaoLotes opens a transaction when built, writes document kind and number on matching lots
 * through one PL/SQL block per call, and keeps them only at conclui(). DiversosCertificado is
 * reset by iniciaImpressao, decides at the first check after an item, and then answers the
 * consignee and destination texts from that decision.
 */
#include "layouts/certificates/U_CertificadoContrato.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace zelta::layouts {

// Only the first row returned decides. A product with no COMESTIVEL value counts as 0, hence
// inedible.
bool TesteComestivel(EscopoComestivel escopo, const QVariant& pedido, const QString& tag) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL").arg(tag),
                      QStringLiteral("  FROM ZELTA_MAT.NOTA_SAIDA NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO ITEM, ZELTA_VEN.PRODUTO PROD"),
                      QStringLiteral(" WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"),
                      QStringLiteral("   AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO")});
    // The selection scope ignores pedido and reads its order numbers from the clause table, so
    // those must be in place before the call.
    if (escopo == EscopoComestivel::Selecao) {
        q.sql().add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE=0)"));
        q.open();
    } else {
        q.sql().add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
        q.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    }
    if (q.eof()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    return q.fieldByName("COMESTIVEL").asInteger() == 1;
}

// Any value but 0 gives "C", including -1 for a choice with nothing selected.
QString TipoDocumentoCertificado(int itemTipoDocumento) {
    return itemTipoDocumento == 0 ? QStringLiteral("G") : QStringLiteral("C");
}

MarcacaoLotes::MarcacaoLotes(const QString& tipoDocumento, int numeroDocumento, const QString& tagSelect,
                             const QString& tagUpdate)
    : tipo_(tipoDocumento), numero_(numeroDocumento), tagSelect_(tagSelect), tagUpdate_(tagUpdate) {
    db::Database* base = db::Database::find(DataBaseName());
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    transacao_ = std::make_unique<db::Transaction>(*base);
}

// Defined here because the header only forward-declares db::Transaction, and unique_ptr needs the
// complete type to destroy it.
MarcacaoLotes::~MarcacaoLotes() = default;

// Builds a block that loops over the lots found and updates them one by one. The text opens "FOR
// REG IN (SELECT" without closing it: escopo must add its conditions and the final parenthesis,
// and binds must cover each parameter it names.
void MarcacaoLotes::executa(const QString& escopo, const QList<std::pair<QString, QVariant>>& binds) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("BEGIN"), tagSelect_.isEmpty() ? QStringLiteral("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA")
                                           : QStringLiteral("FOR REG IN (SELECT %1 LE.ID_LOTE_ENTRADA").arg(tagSelect_),
                      QStringLiteral("               FROM ZELTA_FIS.EMPRESA E, ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP,"),
                      QStringLiteral("                    ZELTA_VEN.ITEM_PEDIDO_LOTE IPL, ZELTA_PCP.LOTE_ENTRADA LE"),
                      QStringLiteral("              WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
                      QStringLiteral("                AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"),
                      QStringLiteral("                AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"),
                      QStringLiteral("                AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"),
                      QStringLiteral("                AND TO_CHAR(E.SIF) = LE.CODIGO_SIF")});
    q.sql().add(escopo);
    q.sql().add(QStringLiteral(" LOOP"));
    q.sql().add(tagUpdate_.isEmpty() ? QStringLiteral("   UPDATE ZELTA_PCP.LOTE_ENTRADA")
                                     : QStringLiteral("   UPDATE %1 ZELTA_PCP.LOTE_ENTRADA").arg(tagUpdate_));
    for (const char* linha : {"      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                              "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO", "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
                              " END LOOP;", "END;"})
        q.sql().add(QString::fromLatin1(linha));
    // Set after the whole text is assembled, since these parameters appear only in its last part.
    q.paramByName(QStringLiteral("TIPO_DOCUMENTO")).setValue(tipo_);
    q.paramByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(numero_);
    for (const auto& [nome, valor] : binds)
        q.paramByName(nome).setValue(valor);
    q.execSql();
}

void MarcacaoLotes::marcaItem(const QVariant& pedido, const QVariant& produto) {
    executa(QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                           "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}, {QStringLiteral("SEQUENCIAL_PRODUTO"), produto}});
}

// No binds are needed: the scope reads the order numbers from key 0 of the clause table.
void MarcacaoLotes::marcaSelecao() {
    executa(QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO IN (select numero from zelta.clausula_in where chave = 0))"), {});
}

// The transaction is released after the commit, so a second call does nothing. Marks must come
// before this call to belong to the print's unit.
void MarcacaoLotes::conclui() {
    if (transacao_)
        transacao_->commit();
    transacao_.reset();
}

// QuantidadeDiversos and the _Formulario fields are left as they are; the host sets them.
void DiversosCertificado::iniciaImpressao(const QString& consignatario, const QString& destino) {
    Consignatario_Ini = consignatario;
    Destino_Ini = destino;
    ChecouDiversos = false;
    ImprimeDiversos = false;
}

void DiversosCertificado::VerificaDiversosCertificado(const QString& consignatarioLinha, const QString& destinoLinha,
                                                      bool metodoC) {
    // The caller must have filled the _Formulario fields by now, as they replace the values given
    // to iniciaImpressao.
    if (metodoC) {
        Consignatario_Ini = Consignatario_Formulario;
        Destino_Ini = Destino_Formulario;
    }
    Consignatario_Fim = consignatarioLinha;
    Destino_Fim = destinoLinha;
    // Later calls still refresh the first and last values above, but the decision stays as first
    // taken.
    if (ChecouDiversos)
        return;
    // Going from A/X to B/Y with a count of 2 gives "DIVERSOS"; going to B/X does not, because the
    // destination is the same, and that answer then holds for the rest of the print.
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim && QuantidadeDiversos >= 2;
    ChecouDiversos = true;
}

// Falls back to the first consignee kept by the rule, whereas destino() falls back to the row
// passed in.
QString DiversosCertificado::consignatario(const QString& digitado) const {
    if (!digitado.isEmpty())
        return digitado;
    return ImprimeDiversos ? QStringLiteral("DIVERSOS") : Consignatario_Ini;
}

QString DiversosCertificado::destino(const QString& digitado, const QString& destinoLinha) const {
    if (!digitado.isEmpty())
        return digitado;
    return ImprimeDiversos ? QStringLiteral("DIVERSOS") : destinoLinha;
}

} // namespace zelta::layouts
