// The reclassification webhook: its two queries, the document and the post.
#include "integration/rest/Webhooks.API.Reclassificacao.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zelta {

// One branch per kind, each guarded by its kind; rows by date and document.
const char* const TReclassificacao::kSqlCabecalho = R"(SELECT CODIGO_EMPRESA, DATA, DOCUMENTO
  FROM (SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO DATA, 'OP' || T.ID_TABELA_PCP DOCUMENTO
          FROM ZELTA_PCP.TABELA_PCP T
         WHERE :tipo = 'OP'
           AND T.ID_TABELA_PCP = :id_reclassificacao
           AND T.OPERACAO = 'C'
           AND EXISTS (SELECT 1
                         FROM ZELTA_PCP.ITEM_TABELA_PCP I, ZELTA_PCP.LOTE_ENTRADA L, ZELTA_VEN.PRODUTO P,
                              ZELTA_MAT.MATERIAL M, ZELTA_FIS.TIPO_ITEM_EFD E
                        WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP
                          AND L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP
                          AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                          AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
                          AND E.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD)
        UNION ALL
        SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA
          FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F
         WHERE :tipo = 'NF'
           AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao
           AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
           AND EXISTS (SELECT 1
                         FROM ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IR,
                              ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO PP, ZELTA_MAT.ITEM_ENTRADA IE
                        WHERE R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA
                          AND R.SERIE = N.SERIE
                          AND R.ID_ENTIDADE = F.ID_ENTIDADE
                          AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
                          AND (C.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO OR C.SEQUENCIAL_PRODUTO_PAI = IR.SEQUENCIAL_PRODUTO)
                          AND PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI
                          AND IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
                          AND IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL)
        UNION ALL
        SELECT P.CODIGO_EMPRESA, P.DATA_EMISSAO, 'ROM' || P.SEQUENCIAL_ROMANEIO
          FROM ZELTA_VEN.PEDIDO P
         WHERE :tipo = 'FAT'
           AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao
           AND EXISTS (SELECT 1
                         FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.ITEM_PEDIDO_LOTE L,
                              ZELTA_MAT.CONTA_CORRENTE_PRODUTO CC, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO PL,
                              ZELTA_MAT.MATERIAL M, ZELTA_FIS.TIPO_ITEM_EFD E
                        WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                          AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
                          AND CC.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE
                          AND CC.OPERACAO = 'E'
                          AND PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO
                          AND PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
                          AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
                          AND E.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD)
        UNION ALL
        SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO, 'EP' || T.ID_TABELA_PCP
          FROM ZELTA_PCP.TABELA_PCP T
         WHERE :tipo = 'EP'
           AND T.ID_TABELA_PCP = :id_reclassificacao
           AND EXISTS (SELECT 1
                         FROM ZELTA_PCP.ITEM_TABELA_PCP I, ZELTA_PEC.PESAGEM_DESOSSA D, ZELTA_VEN.COMPOSICAO C
                        WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP
                          AND D.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP
                          AND C.SEQUENCIAL_PRODUTO_PAI = D.SEQUENCIAL_PRODUTO))
 ORDER BY DATA, DOCUMENTO)";

// Items by kind, origin before destination; an item whose origin is its
// destination is no reclassification and is left out.
const char* const TReclassificacao::kSqlItens = R"(SELECT CODIGO_PRODUTO_ORIGEM, CODIGO_ALMOXARIFADO_ORIGEM, ID_ENDERECO_ORIGEM,
       CODIGO_PRODUTO_DESTINO, CODIGO_ALMOXARIFADO_DESTINO, ID_ENDERECO_DESTINO, QUANTIDADE, PESO
  FROM (SELECT PO.CODIGO_PRODUTO CODIGO_PRODUTO_ORIGEM, L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM,
               ' ' ID_ENDERECO_ORIGEM, PI.CODIGO_PRODUTO CODIGO_PRODUTO_DESTINO,
               L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO,
               COUNT(*) QUANTIDADE, SUM(L.PESO) PESO
          FROM ZELTA_PCP.TABELA_PCP T, ZELTA_VEN.PRODUTO PO, ZELTA_PCP.ITEM_TABELA_PCP I, ZELTA_VEN.PRODUTO PI,
               ZELTA_PCP.LOTE_ENTRADA L
         WHERE :tipo = 'OP'
           AND T.ID_TABELA_PCP = :id_reclassificacao
           AND PO.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO
           AND I.ID_TABELA_PCP = T.ID_TABELA_PCP
           AND PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
           AND L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP
         GROUP BY PO.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO
        UNION ALL
        SELECT ORIGEM, ALMOXARIFADO, ' ', DESTINO, ALMOXARIFADO, ' ', SUM(QTDE), SUM(PESO)
          FROM (SELECT (SELECT TO_CHAR(MAX(PP.CODIGO_MATERIAL))
                          FROM ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO PP, ZELTA_MAT.ITEM_ENTRADA IE
                         WHERE (C.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO OR C.SEQUENCIAL_PRODUTO_PAI = IR.SEQUENCIAL_PRODUTO)
                           AND PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI
                           AND IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
                           AND IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL) ORIGEM,
                       TO_CHAR(PR.CODIGO_MATERIAL) DESTINO, IR.CODIGO_ALMOXARIFADO ALMOXARIFADO, IR.PESO,
                       CASE WHEN NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1
                            THEN (SELECT NVL(SUM(C2.QUANTIDADE), 0) FROM ZELTA_VEN.COMPOSICAO C2
                                   WHERE C2.SEQUENCIAL_PRODUTO_PAI = PR.SEQUENCIAL_PRODUTO)
                            WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1
                            WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1
                            ELSE IR.QUANTIDADE END QTDE
                  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.RECEPCAO_PRODUTO R,
                       ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IR, ZELTA_VEN.PRODUTO PR
                 WHERE :tipo = 'NF'
                   AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao
                   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
                   AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA
                   AND R.SERIE = N.SERIE
                   AND R.ID_ENTIDADE = F.ID_ENTIDADE
                   AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
                   AND PR.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO)
         WHERE ORIGEM IS NOT NULL
         GROUP BY ORIGEM, DESTINO, ALMOXARIFADO
        UNION ALL
        SELECT PL.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, ' ', PR.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, ' ',
               COUNT(*), SUM(L.PESO)
          FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.ITEM_PEDIDO_LOTE L,
               ZELTA_MAT.CONTA_CORRENTE_PRODUTO CC, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO PL
         WHERE :tipo = 'FAT'
           AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao
           AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
           AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
           AND CC.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE
           AND CC.OPERACAO = 'E'
           AND PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO
           AND PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
         GROUP BY PL.CODIGO_PRODUTO, PR.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO
        UNION ALL
        SELECT TO_CHAR(MC.CODIGO_MATERIAL), D.CODIGO_ALMOXARIFADO, ' ', PD.CODIGO_PRODUTO, D.CODIGO_ALMOXARIFADO, ' ',
               COUNT(*), SUM(D.PESO)
          FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO CC, ZELTA_MAT.TIPO_MOVIMENTO TM, ZELTA_PEC.PESAGEM_DESOSSA D,
               ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO MC, ZELTA_VEN.PRODUTO PD
         WHERE :tipo = 'EP'
           AND CC.ID_TABELA_PCP = :id_reclassificacao
           AND TM.CODIGO_TIPO_MOVIMENTO = CC.CODIGO_TIPO_MOVIMENTO
           AND TM.CLASSIFICACAO = 'R'
           AND CC.OPERACAO = 'S'
           AND CC.QUANTIDADE > 0
           AND CC.PESO > 0
           AND D.ID_PESAGEM_DESOSSA = CC.ID_PESAGEM_DESOSSA
           AND C.SEQUENCIAL_PRODUTO_PAI = D.SEQUENCIAL_PRODUTO
           AND C.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO
           AND MC.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO
           AND PD.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO
         GROUP BY MC.CODIGO_MATERIAL, PD.CODIGO_PRODUTO, D.CODIGO_ALMOXARIFADO)
 WHERE CODIGO_PRODUTO_ORIGEM <> CODIGO_PRODUTO_DESTINO
 ORDER BY CODIGO_PRODUTO_ORIGEM, CODIGO_PRODUTO_DESTINO)";

namespace {

QString jsonTexto(const QString& texto) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

QString jsonNumero(double valor) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace

QString LinhaParaJson(db::DataSet& dados) {
    QStringList membros;
    for (db::Field* campo : dados.fields()) {
        QString valor;
        switch (campo->dataType()) {
        case db::FieldType::String:
        case db::FieldType::Memo:
            valor = jsonTexto(campo->isNull() ? QString() : campo->asString());
            break;
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Money:
            valor = jsonNumero(campo->isNull() ? 0.0 : campo->asFloat());
            break;
        case db::FieldType::DateTime:
            valor = campo->isNull() ? QStringLiteral("null")
                                    : jsonTexto(core::formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), campo->asDateTime()));
            break;
        default:
            throw Exception(QStringLiteral("Cannot find type for field \"%1\"").arg(campo->fieldName()));
        }
        membros << jsonTexto(campo->fieldName().toLower()) + u':' + valor;
    }
    return u'{' + membros.join(u',') + u'}';
}

QString LinhasParaJson(db::DataSet& dados) {
    QStringList linhas;
    for (dados.first(); !dados.eof(); dados.next()) linhas << LinhaParaJson(dados);
    return u'[' + linhas.join(u',') + u']';
}

TReclassificacao::TReclassificacao() = default;

void TReclassificacao::setTimeouts(int connectMs, int totalMs) {
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& AJsonRetorno, const QString& ATipoReclassificacao) {
    std::optional<Envio> envio;
    try {
        envio = Prepara(AId_Reclassificacao, AOperacao, AJsonRetorno, ATipoReclassificacao);
    } catch (const std::exception& erro) {
        // Only the resource check propagates; the document's own failures are answered.
        if (!documentoFalhou_) throw;
        return ui::exceptionMessage(erro);
    }
    return envio ? Envia(*envio) : QStringLiteral("OK");
}

std::optional<TReclassificacao::Envio> TReclassificacao::Prepara(const QString& AId_Reclassificacao,
                                                                 const QString& AOperacao, const QString& AJsonRetorno,
                                                                 const QString& ATipoReclassificacao) {
    const QString api = QStringLiteral("QuorvaneWebhooks");
    const QString recurso = QStringLiteral("Reclassificacao");
    documentoFalhou_ = false;
    TConexao conexao;
    if (!conexao.RecursoHabilitado(api, recurso)) return std::nullopt;

    documentoFalhou_ = true;
    bool numero = false;
    const qlonglong id = AId_Reclassificacao.trimmed().toLongLong(&numero);
    const db::Query::Binds binds{{QStringLiteral("tipo"), ATipoReclassificacao},
                                 {QStringLiteral("id_reclassificacao"), numero ? id : 0}};
    db::Query cabecalho(DataBaseName(), QStringLiteral("TReclassificacao"));
    cabecalho.open(QString::fromUtf8(kSqlCabecalho), binds);
    if (cabecalho.isEmpty()) return std::nullopt;
    db::Query itens(DataBaseName(), QStringLiteral("TItemReclassificacao"));
    itens.open(QString::fromUtf8(kSqlItens), binds);
    if (itens.isEmpty())
        throw Exception(QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") +
                        AId_Reclassificacao);

    cabecalho.first();
    QString dados = LinhaParaJson(cabecalho);
    dados.chop(1);
    dados += QStringLiteral(",\"itens\":") + LinhasParaJson(itens) + u'}';
    Envio envio;
    envio.id = AId_Reclassificacao;
    envio.operacao = AOperacao;
    envio.jsonRetorno = AJsonRetorno;
    envio.servico = conexao.RetornaNomeServico(api, recurso);
    envio.documento = QStringLiteral("{\"documento\":\"Reclassificacao\",\"operacao\":") +
                      jsonTexto(RetornaOperacao(AOperacao)) + QStringLiteral(",\"id_integracao\":") +
                      QString::number(numero ? id : 0) + QStringLiteral(",\"dados\":") + dados + u'}';
    documentoFalhou_ = false;
    return envio;
}

QString TReclassificacao::Envia(const Envio& envio) {
    semResposta_ = false;
    try {
        TConexao conexao;
        if (connectMs_ > 0) conexao.setTimeouts(connectMs_, totalMs_);
        conexao.setChaveIdempotencia(chaveIdempotencia_);
        int status = 0;
        // Always a POST; the log names the change being reported.
        return conexao.RequestJson(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("I"), envio.servico, envio.id,
                                   envio.documento.toUtf8(), status, envio.operacao, envio.jsonRetorno);
    } catch (const net::NetError& erro) {
        semResposta_ = true;
        return ui::exceptionMessage(erro);
    } catch (const std::exception& erro) {
        return ui::exceptionMessage(erro);
    }
}

} // namespace zelta
