#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;
using core::Decimal;
using core::Rounding;

namespace {

db::Param entrada(const QString& nome, const QVariant& valor) {
    return db::Param{nome, valor, db::FieldType::Unknown, db::ParamDirection::In};
}

db::Params parametros(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores) p.append(entrada(QString::fromLatin1(nome), valor));
    return p;
}

QList<QVariantList> linhas(RoutineCall& call, const char* sql, db::Params p) {
    return call.connection.execute(QString::fromUtf8(sql), p).rows;
}

QVariant primeiro(RoutineCall& call, const char* sql, db::Params p) {
    const QList<QVariantList> r = linhas(call, sql, std::move(p));
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

void executa(RoutineCall& call, const char* sql, db::Params p) { call.connection.execute(QString::fromUtf8(sql), p); }

RoutineParam texto(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::text(4000)};
}
RoutineParam data(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)};
}

[[noreturn]] void erro(const QString& texto) { throw db::DatabaseError(QStringLiteral("ORA-20001: ") + texto, 20001); }

bool vazioOuZero(const QVariant& v) { return v.isNull() || !v.isValid() || Decimal::fromVariant(v).isZero(); }

// The titles the generation made for a bill go away again; a settled one stops it.
void desfazTitulos(RoutineCall& call, const QVariant& id) {
    db::Params p = parametros({{"ID", id}});
    const QVariant baixados = primeiro(
        call,
        "SELECT (SELECT COUNT(1) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = :ID AND DATA_BAIXA IS NOT NULL) + "
        "       (SELECT COUNT(1) FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_FRETE_CTRC = :ID AND DATA_BAIXA IS NOT NULL) "
        "FROM DUAL",
        p);
    if (baixados.toInt() > 0)
        erro(QStringLiteral("Título do frete %1 já baixado: não é possível desfazer a nota!").arg(id.toString()));
    executa(call, "DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = :ID", p);
    executa(call, "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_FRETE_CTRC = :ID", p);
    executa(call,
            "UPDATE ZELTA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = NULL, SEQUENCIAL_NOTA_SAIDA_FRETE = NULL "
            " WHERE ID_FRETE_CTRC = :ID",
            p);
}

const char* const kFrete = R"(SELECT F.CODIGO_EMPRESA, F.NUMERO_CTRC, F.DATA_EMISSAO, F.VALOR_TOTAL,
       DECODE(F.QUEMPAGA, 0, F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO), P.FORNECEDOR_TITULO_FRETE
  FROM ZELTA_PEC.FRETE_CTRC F, ZELTA_VEN.PARAMETROS P
 WHERE F.ID_FRETE_CTRC = :ID AND P.CODIGO_EMPRESA (+) = F.CODIGO_EMPRESA)";

// GERA_NOTA: the payable title (to the freight-title supplier) when a budget
// item is given, the receivable title (to the paying party) when a
// collection species is given, both for the bill's total; earlier titles of
// the bill are replaced.
QVariant geraNota(RoutineCall& call) {
    const QVariantList& a = call.args;
    const QVariant id = a.value(0);
    const QList<QVariantList> f = linhas(call, kFrete, parametros({{"ID", id}}));
    if (f.isEmpty()) erro(QStringLiteral("Frete %1 não encontrado!").arg(id.toString()));
    const QVariantList& frete = f.first();
    desfazTitulos(call, id);
    const QVariant empresa = frete.value(0), numero = frete.value(1), emissao = frete.value(2), valor = frete.value(3),
                   tomador = frete.value(4), fornecedor = frete.value(5);
    if (!vazioOuZero(a.value(9))) {
        if (fornecedor.isNull()) erro(QStringLiteral("Fornecedor Nota/Título não Configurado!"));
        executa(call,
                "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                "NUMERO_TITULO, "
                " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                "OBSERVACAO, "
                " USUARIO_CRIACAO, ID_FRETE_CTRC) "
                "VALUES (ZELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL, :E, :F, :N, :V, :EM, TRUNC(:VENC), TRUNC(:VENC), :EMP, "
                ":OC, :OBS, USER, :ID)",
                parametros({{"E", empresa},
                            {"F", fornecedor},
                            {"N", QStringLiteral("CTRC%1").arg(numero.toLongLong())},
                            {"V", valor},
                            {"EM", emissao},
                            {"VENC", a.value(3)},
                            {"EMP", a.value(9)},
                            {"OC", vazioOuZero(a.value(1)) ? QVariant() : a.value(1)},
                            {"OBS", a.value(2)},
                            {"ID", id}}));
    }
    if (!vazioOuZero(a.value(5))) {
        const QVariant cliente =
            primeiro(call, "SELECT MIN(CODIGO_CLIENTE) FROM ZELTA_FIN.CLIENTE WHERE ID_ENTIDADE = :T",
                     parametros({{"T", tomador}}));
        if (cliente.isNull())
            erro(QStringLiteral("O tomador do frete %1 não tem cadastro de cliente!").arg(numero.toLongLong()));
        executa(call,
                "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                "CODIGO_CLIENTE, "
                " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ID_ESPECIE_COBRANCA, CODIGO_EMPENHO, "
                " CODIGO_OBJETO_CUSTO, OBSERVACAO, USUARIO_CRIACAO, ID_FRETE_CTRC) "
                "VALUES (ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL, :E, :N, :C, :V, :EM, TRUNC(:VENC), TRUNC(:VENC), :ESP, "
                ":EMP, :OC, :OBS, "
                " USER, :ID)",
                parametros({{"E", empresa},
                            {"N", QStringLiteral("CTRC%1").arg(numero.toLongLong())},
                            {"C", cliente},
                            {"V", valor},
                            {"EM", emissao},
                            {"VENC", a.value(6)},
                            {"ESP", a.value(5)},
                            {"EMP", vazioOuZero(a.value(8)) ? QVariant() : a.value(8)},
                            {"OC", vazioOuZero(a.value(4)) ? QVariant() : a.value(4)},
                            {"OBS", a.value(7)},
                            {"ID", id}}));
    }
    return {};
}

// The invoices of key 1 of ZELTA.CLAUSULA_IN with what a bill copies of them.
const char* const kNotasGeracao =
    R"(SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL,
       NVL((SELECT SUM(I.PESO) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), 0) PESO,
       C.ID_ENTIDADE, TRIM(C.ENDERECO || ' ' || C.NUMERO), C.CIDADE, C.UF,
       (SELECT MIN(CE.CODIGO_CIDADE) FROM ZELTA_FIN.CEP CE WHERE CE.CEP = C.CEP),
       (SELECT MIN(NF.CHAVE_ACESSO) FROM ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
  FROM ZELTA.CLAUSULA_IN K, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C
 WHERE K.CHAVE = 1 AND N.SEQUENCIAL_NOTA_SAIDA = K.NUMERO AND C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE
   AND N.SITUACAO NOT IN ('C', 'R')
 ORDER BY N.NOTA_SAIDA)";

// GERAR_FRETE: one pending bill per invoice of key 1, its weight the
// invoice's share of the weight to charge (the last one takes the rest),
// valued at the price per ton, with the load's vehicle, the invoice as its
// transported NF-e and its number in NOTAS_MANIFESTO.
QVariant gerarFrete(RoutineCall& call) {
    const QVariantList& a = call.args;
    const QVariant romaneio = a.value(0), remetente = a.value(1), preco = a.value(2), natureza = a.value(3),
                   quemPaga = a.value(4), observacao = a.value(5), transportadora = a.value(6), tipoFrete = a.value(10);
    const Decimal considerar = Decimal::fromVariant(a.value(7)), valorTonelada = Decimal::fromVariant(a.value(8));
    const QList<QVariantList> notas = linhas(call, kNotasGeracao, {});
    if (notas.isEmpty()) erro(QStringLiteral("Nenhuma nota selecionada para gerar o frete!"));
    Decimal pesoNotas;
    for (const QVariantList& n : notas) pesoNotas += Decimal::fromVariant(n.value(6));
    const QList<QVariantList> carga = linhas(
        call,
        "SELECT PLACA_VEICULO, UF_PLACA, CODIGO_VEICULO, CODIGO_MOTORISTA, PLACA_CARRETA FROM ZELTA_VEN.ROMANEIO "
        " WHERE SEQUENCIAL_ROMANEIO = :R",
        parametros({{"R", romaneio}}));
    const QVariantList veiculo = carga.isEmpty() ? QVariantList(5) : carga.first();
    Decimal restante = considerar;
    for (int i = 0; i < notas.size(); ++i) {
        const QVariantList& n = notas[i];
        const Decimal pesoNota = Decimal::fromVariant(n.value(6));
        Decimal peso = i + 1 == notas.size() ? restante
                       : pesoNotas.isZero()  ? considerar.divided(notas.size(), 3, Rounding::HalfEven)
                                             : (considerar * pesoNota).divided(pesoNotas, 3, Rounding::HalfEven);
        restante -= peso;
        const Decimal valor =
            (peso.divided(1000) * valorTonelada).rounded(3, Rounding::HalfEven).rounded(2, Rounding::HalfEven);
        const QVariant empresa = n.value(1);
        const QVariant id = primeiro(call, "SELECT ZELTA_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL", {});
        const QVariant numeroCtrc =
            primeiro(call, "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM ZELTA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E",
                     parametros({{"E", empresa}}));
        const QVariant serie =
            primeiro(call,
                     "SELECT NVL(MIN(C.SERIE), 'U') FROM ZELTA_VEN.PARAMETROS P, ZELTA_VEN.CATEGORIA_PEDIDO C "
                     " WHERE P.CODIGO_EMPRESA = :E AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
                     parametros({{"E", empresa}}));
        const QVariant cfop = primeiro(
            call,
            "SELECT MIN(F.CODIGO_NATUREZA_OPERACAO) FROM ZELTA_VEN.NATUREZA_OPERACAO_FRETE F, ZELTA_VEN.ENTIDADE E "
            " WHERE E.ID_ENTIDADE = :REM AND F.UF_ORIGEM = E.UF AND F.UF_DESTINO = :UF",
            parametros({{"REM", remetente}, {"UF", n.value(10)}}));
        executa(
            call,
            R"(INSERT INTO ZELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO,
  SITUACAO, LIBERADO, SITUACAO_CTE, TIPO_CONHECIMENTO, TIPO_SERVICO, TIPO_VIAGEM, TIPO_FRETE, CODIGO_FRETE, NOTA_PROPRIA,
  ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO,
  ID_CIDADE_ENTREGA, PLACA, UF_PLACA, CODIGO_VEICULO, CODIGO_MOTORISTA, PLACA_CARRETA, TRANSPORTADORA,
  ID_NATUREZA_CARGA, PESO_FATURA, TOTAL_FATURA, UNIDADE_MEDIDA, NOTA_SAIDA_TRANSPORTADA, SERIE_NF_TRANSPORTADA,
  EMISSAO_NF_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA, ID_PRECO_FRETE, TIPO_PRECO, PESO_FRETE,
  VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, VALOR_TOTAL,
  CODIGO_NATUREZA_OPERACAO, QUEMPAGA, OBSERVACAO, NOTAS_MANIFESTO, DATA_INCLUSAO, USUARIO_INCLUSAO)
VALUES (:ID, :NS, :E, :NUM, :SERIE, TRUNC(SYSDATE), 'P', 0, 'D', 'N', 0, 'I', 'P', 0, 1, :REM, :DEST, :END, :CID, :UF,
  :CIDE, :PLACA, :UFP, :VEIC, :MOT, :CARRETA, :TRANSP, :NAT, :PESOF, :TOTALF, 1, :NOTA, :SERIENF, :EMISSAO, :TOTALF, '55',
  :PRECO, :TIPO, :PESO, :VALOR, 0, 0, 0, 0, :VALOR, 0, 0, :VALOR, :CFOP, :QUEM, UPPER(:OBS), :NOTAS, SYSDATE, USER))",
            parametros({{"ID", id},
                        {"NS", n.value(0)},
                        {"E", empresa},
                        {"NUM", numeroCtrc},
                        {"SERIE", serie},
                        {"REM", remetente},
                        {"DEST", n.value(7)},
                        {"END", n.value(8)},
                        {"CID", n.value(9)},
                        {"UF", n.value(10)},
                        {"CIDE", n.value(11)},
                        {"PLACA", veiculo.value(0)},
                        {"UFP", veiculo.value(1)},
                        {"VEIC", veiculo.value(2)},
                        {"MOT", veiculo.value(3)},
                        {"CARRETA", veiculo.value(4)},
                        {"TRANSP", vazioOuZero(transportadora) ? QVariant() : transportadora},
                        {"NAT", vazioOuZero(natureza) ? QVariant() : natureza},
                        {"PESOF", pesoNota.toVariant()},
                        {"TOTALF", n.value(5)},
                        {"NOTA", n.value(2)},
                        {"SERIENF", n.value(3)},
                        {"EMISSAO", n.value(4)},
                        {"PRECO", vazioOuZero(preco) ? QVariant() : preco},
                        {"TIPO", tipoFrete},
                        {"PESO", peso.toVariant()},
                        {"VALOR", valor.toVariant()},
                        {"CFOP", cfop},
                        {"QUEM", quemPaga},
                        {"OBS", observacao},
                        {"NOTAS", QString::number(n.value(2).toLongLong())}}));
        executa(
            call,
            "INSERT INTO ZELTA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, NOTA_FISCAL_PROPRIA, "
            " SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, CHAVE_ACESSO_NFE, SERIE, DATA_EMISSAO, VALOR_TOTAL_NF) "
            "VALUES (ZELTA_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :ID, '55', 1, :NS, :NOTA, :CHAVE, :SERIE, :EMISSAO, :TOTAL)",
            parametros({{"ID", id},
                        {"NS", n.value(0)},
                        {"NOTA", n.value(2)},
                        {"CHAVE", n.value(12)},
                        {"SERIE", n.value(3)},
                        {"EMISSAO", n.value(4)},
                        {"TOTAL", n.value(5)}}));
    }
    return {};
}

} // namespace

// Server routines of the road freight bills (ZELTA_PEC.PKG_FRETE_CTRC):
//  GERAR_FRETE: the bills of the invoices under key 1 of ZELTA.CLAUSULA_IN;
//  GERA_NOTA: the bill's titles; DESFAZER_NOTA: takes them back (refused
//  once one is settled); CANCELA_FRETE: takes them back and cancels the bill;
//  ZELTA_MAT.GERAR_NUMERO_CTE(company): the company's next CT-e number.
void registerPkgFreteCtrc(RoutineRegistry& registry) {
    Routine gera;
    gera.name = QStringLiteral("ZELTA_PEC.PKG_FRETE_CTRC.GERA_NOTA");
    gera.kind = Routine::Procedure;
    gera.params = {numero("P_ID_FRETE_CTRC"),    numero("P_OBJETO_CUSTO_PAGAR"),   texto("P_OBSERVACAO"),
                   data("P_VENCIMENTO_PAGAR"),   numero("P_OBJETO_CUSTO_RECEBER"), numero("P_ESPECIE_COBRANCA_RECEBER"),
                   data("P_VENCIMENTO_RECEBER"), texto("P_OBSERVACAO_RECEBER"),    numero("P_EMPENHO_RECEBER"),
                   numero("P_EMPENHO_PAGAR")};
    gera.body = geraNota;
    registry.add(gera);

    Routine desfazer;
    desfazer.name = QStringLiteral("ZELTA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA");
    desfazer.kind = Routine::Procedure;
    desfazer.params = {numero("P_ID_FRETE_CTRC")};
    desfazer.body = [](RoutineCall& call) -> QVariant {
        desfazTitulos(call, call.args.value(0));
        return {};
    };
    registry.add(desfazer);

    Routine cancela;
    cancela.name = QStringLiteral("ZELTA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE");
    cancela.kind = Routine::Procedure;
    cancela.params = {numero("P_ID_FRETE_CTRC")};
    cancela.body = [](RoutineCall& call) -> QVariant {
        desfazTitulos(call, call.args.value(0));
        executa(
            call,
            "UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = USER "
            " WHERE ID_FRETE_CTRC = :ID",
            parametros({{"ID", call.args.value(0)}}));
        return {};
    };
    registry.add(cancela);

    Routine gerar;
    gerar.name = QStringLiteral("ZELTA_PEC.PKG_FRETE_CTRC.GERAR_FRETE");
    gerar.kind = Routine::Procedure;
    gerar.params = {numero("P_SEQUENCIAL_ROMANEIO"),
                    numero("P_ID_ENTIDADE_REMETENTE"),
                    numero("P_ID_PRECO_FRETE"),
                    numero("P_ID_NATUREZA_CARGA"),
                    numero("P_QUEM_PAGA"),
                    texto("P_OBSERVACAO"),
                    numero("P_SEQUENCIAL_TRANSPORTADORA"),
                    numero("P_CONSIDERAR_PESO"),
                    numero("P_VALOR_FRETE"),
                    numero("P_PESO_NOTA"),
                    numero("P_TIPO_FRETE")};
    gerar.body = gerarFrete;
    registry.add(gerar);

    Routine numeroCte;
    numeroCte.name = QStringLiteral("ZELTA_MAT.GERAR_NUMERO_CTE");
    numeroCte.kind = Routine::Function;
    numeroCte.params = {numero("P_CODIGO_EMPRESA")};
    numeroCte.returnType = SqlType::number(10, 0, true);
    numeroCte.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call, "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM ZELTA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E",
                        parametros({{"E", call.args.value(0)}}));
    };
    registry.add(numeroCte);
}

} // namespace zelta::server
