// The server's side of billing a load: the outgoing invoices of its orders
// with their items, NF-e rows and receivable titles, advance billing of a
// container load, the merchant invoices, the digitable lines the DANFE
// prints, the load's MDF-e, and the text helpers the renumbering uses.
#include "server/StandIns.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

db::Result executa(RoutineCall& call, const char* sql, Binds binds = {}) {
    db::Params p;
    for (const auto& [nome, valor] : binds)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

QVariant valor(RoutineCall& call, const char* sql, Binds binds = {}) {
    return executa(call, sql, binds).rows.value(0).value(0);
}

[[noreturn]] void erroAplicacao(const QString& mensagem) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + mensagem, 20001);
}

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

Routine rotina(const char* nome, Routine::Kind tipo, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = tipo;
    r.variadic = true;
    r.body = std::move(corpo);
    return r;
}

QVariant exigeRomaneio(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    if (romaneio.isNull() || valor(call, "SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
                                   {{"R", romaneio}})
                                     .toInt() == 0)
        erroAplicacao(QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio.toString()));
    return romaneio;
}

// The billing day: the one given, else the company's open billing day.
QVariant diaFaturamento(RoutineCall& call, const QVariant& dada, const QVariant& empresa) {
    if (!dada.isNull() && dada.toDateTime().isValid()) return QDateTime(dada.toDateTime().date(), QTime(0, 0));
    return valor(call, "SELECT TRUNC(ZELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:E)) FROM DUAL", {{"E", empresa}});
}

struct Pedido {
    QVariant id, empresa, cliente, categoria, especie, condicao, representante, transportadora;
};

// One invoice of an order: its items, its NF-e row in typing, its titles by
// the instalments of the payment condition (one on the day without them);
// the order becomes billed. Answers the invoice id, null for an order
// without billable items.
QVariant faturaPedido(RoutineCall& call, const Pedido& p, const QVariant& romaneio, const QVariant& dia) {
    const db::Result itens = executa(call,
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE_EXPEDIDO, NVL(I.QUANTIDADE, 0)), "
        "       NVL(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_PESO, 0)), NVL(I.VALOR_UNITARIO, 0), "
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') "
        "  FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(I.CANCELADO, 0) = 0 "
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
        {{"P", p.id}});
    if (itens.rows.isEmpty()) return QVariant();
    const QVariant nota = valor(call, "SELECT ZELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
    const QVariant idNfe = valor(call, "SELECT ZELTA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL");
    const QVariant numero = valor(call,
        "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND SERIE = '1'",
        {{"E", p.empresa}});
    double total = 0, liquido = 0, bruto = 0;
    for (const QVariantList& i : itens.rows) {
        const bool peso = i.value(6).toString() == QLatin1String("KG");
        const double quantidade = peso ? i.value(3).toDouble() : i.value(2).toDouble();
        total += centavos(quantidade * i.value(5).toDouble());
        liquido += i.value(3).toDouble();
        bruto += i.value(4).toDouble();
    }
    total = centavos(total);
    executa(call,
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, "
        " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_CATEGORIA_PEDIDO, PESO_LIQUIDO, PESO_BRUTO, "
        " ORIGEM, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, FRETE, ALIQUOTA_FRETE) "
        "VALUES (:NS, :E, :NUM, :NF, :R, :P, 'NF', '1', :DIA, :DIA, :TOTAL, :TOTAL, 'G', :C, :T, :CAT, :LIQ, :BRUTO, "
        " 'A', :ESP, :COND, 'C', 0, 0)",
        {{"NS", nota}, {"E", p.empresa}, {"NUM", numero}, {"NF", idNfe}, {"R", romaneio}, {"P", p.id}, {"DIA", dia},
         {"TOTAL", total}, {"C", p.cliente}, {"T", p.transportadora}, {"CAT", p.categoria}, {"LIQ", liquido},
         {"BRUTO", bruto}, {"ESP", p.especie}, {"COND", p.condicao}});
    for (const QVariantList& i : itens.rows)
        executa(call,
            "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            " SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (ZELTA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NS, :PR, :IP, :Q, :PESO, :VU, :UN)",
            {{"NS", nota}, {"PR", i.value(1)}, {"IP", i.value(0)}, {"Q", i.value(2)}, {"PESO", i.value(3)},
             {"VU", i.value(5)}, {"UN", i.value(6)}});
    executa(call,
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
        " TIPO_DOCUMENTO, EMISSAO_PROPRIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, DATA_SAIDA, "
        " VALOR_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, DEST_NOME, DEST_CNPJ_CPF, DEST_UF, "
        " USUARIO_CRIACAO, DATA_CRIACAO) "
        "SELECT :NF, :E, 'D', :NUM, 1, 1, 1, :P, :CAT, :DIA, :DIA, :TOTAL, :TOTAL, :LIQ, :BRUTO, "
        "       NVL(C.RAZAO_SOCIAL, C.NOME), ZELTA.SO_NUMERO(NVL(C.CGC, C.CNPJ)), C.UF, USER, SYSDATE "
        "  FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C",
        {{"NF", idNfe}, {"E", p.empresa}, {"NUM", numero}, {"P", p.id}, {"CAT", p.categoria}, {"DIA", dia},
         {"TOTAL", total}, {"LIQ", liquido}, {"BRUTO", bruto}, {"C", p.cliente}});
    executa(call, "UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = ZELTA_MAT.CHAVE_ACESSO_NFE(:NS, 'S') WHERE ID_NOTA_FISCAL = :NF",
            {{"NS", nota}, {"NF", idNfe}});

    db::Result parcelas = executa(call,
        "SELECT PARCELA, NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) FROM ZELTA_VEN.PARCELA_CONDICAO "
        " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :COND ORDER BY PARCELA",
        {{"COND", p.condicao}});
    if (parcelas.rows.isEmpty()) parcelas.rows.append(QVariantList{1, 0, 100});
    // The instalments' fine and daily interest come from the collection species,
    // as the slips print them: "METODO_C" takes the interest as the species'
    // percentage and the fine as an amount; otherwise interest is an amount a
    // day and the fine a percentage.
    const QVariantList cobranca = executa(call,
        "SELECT NVL(MULTA, 0), NVL(PERCENTUAL_MORA_DIARIA, 0) FROM ZELTA_FIN.ESPECIE_COBRANCA "
        " WHERE ID_ESPECIE_COBRANCA = :ESP", {{"ESP", p.especie}}).rows.value(0);
    const QVariantList calculo = executa(call,
        "SELECT UPPER(MAX(CALCULO_MORA)), UPPER(MAX(CALCULO_MULTA)) FROM ZELTA.CONFIG_ZELTA").rows.value(0);
    const double multaEspecie = cobranca.value(0).toDouble(), moraEspecie = cobranca.value(1).toDouble();
    const bool moraPercentual = calculo.value(0).toString() == QLatin1String("METODO_C");
    const bool multaValor = calculo.value(1).toString() == QLatin1String("METODO_C");
    double lancado = 0;
    for (qsizetype n = 0; n < parcelas.rows.size() && total > 0; ++n) {
        const QVariantList& parcela = parcelas.rows.at(n);
        const bool ultima = n == parcelas.rows.size() - 1;
        const double v = ultima ? centavos(total - lancado) : centavos(total * parcela.value(2).toDouble() / 100.0);
        lancado += v;
        const QVariant titulo = valor(call, "SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        const QDateTime vencimento = dia.toDateTime().addDays(parcela.value(1).toInt());
        executa(call,
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
            " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, "
            " CODIGO_REPRESENTANTE, SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, MULTA, MORA_DIARIA) "
            "SELECT :T, :E, :NUMERO, :C, :V, :DIA, :VENC, :VENC, :ESP, :NS, :REP, "
            "       MIN(CC.SEQUENCIAL_CONTA_CORRENTE), MIN(CC.CODIGO_BANCO), :MULTA, :MORA "
            "  FROM ZELTA_FIN.CONTA_CORRENTE_ESPECIE CE, ZELTA_FIN.CONTA_CORRENTE CC "
            " WHERE CE.ID_ESPECIE_COBRANCA = :ESP AND CC.SEQUENCIAL_CONTA_CORRENTE = CE.SEQUENCIAL_CONTA_CORRENTE "
            "   AND NVL(CE.CODIGO_EMPRESA, :E) = :E",
            {{"T", titulo}, {"E", p.empresa},
             {"NUMERO", QStringLiteral("%1-%2").arg(numero.toString()).arg(parcela.value(0).toInt())}, {"C", p.cliente},
             {"V", v}, {"DIA", dia}, {"VENC", vencimento}, {"ESP", p.especie}, {"NS", nota}, {"REP", p.representante},
             {"MULTA", multaValor ? centavos(v * multaEspecie / 100.0) : multaEspecie},
             {"MORA", moraPercentual ? moraEspecie : std::round(v * moraEspecie / 100.0 * 10000.0) / 10000.0}});
        executa(call,
            "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            " SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:T, :NS, :P, 0)",
            {{"T", titulo}, {"NS", nota}, {"P", p.id}});
    }
    executa(call, "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :DIA WHERE SEQUENCIAL_PEDIDO = :P",
            {{"DIA", dia}, {"P", p.id}});
    return nota;
}

QList<Pedido> pedidosAFaturar(RoutineCall& call, const QVariant& romaneio) {
    const db::Result r = executa(call,
        "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), P.CODIGO_CLIENTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, "
        "       P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_REPRESENTANTE, R.SEQUENCIAL_TRANSPORTADORA "
        "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R "
        " WHERE P.SEQUENCIAL_ROMANEIO = :R AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "   AND NVL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C') "
        " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO",
        {{"R", romaneio}});
    QList<Pedido> lista;
    for (const QVariantList& l : r.rows)
        lista << Pedido{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5), l.value(6), l.value(7)};
    return lista;
}

} // namespace

// ZELTA_VEN.PKG_NOTA_SAIDA, billing a load:
//  FATURAMENTO(load [, day]): one outgoing invoice "G" per approved order of
//    the load (orders pending "E", billed or cancelled are left), numbered in
//    series 1 after the company's highest, with its items, its NF-e row in
//    typing ("D", with access key) and its receivable titles, one per
//    instalment of the order's payment condition (ZELTA_VEN.PARCELA_CONDICAO;
//    one due on the day without instalments), each linked to the invoice and
//    its order, on the species' collection account of the company
//    (ZELTA_FIN.CONTA_CORRENTE_ESPECIE); the orders become "F". The day defaults to the company's
//    billing day. A load with nothing to bill is refused.
//  FATURAMENTO_ANTECIPADO(load, advance invoice): bills the load against an
//    invoice issued in advance: the load's approved orders become "F" and the
//    advance invoice moves to the load. Refuses an unknown or cancelled one.
//  GERA_NOTA_MARCHANT(load, day): the merchant's customers' invoices of a
//    distributed load, one per customer of the distribution.
//  TRIBUTACAO(invoice): recomputes the invoice's totals from its items.
// ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL(load, company): copies the
//   digitable lines of the titles of each invoice of the load (and its child
//   loads) into the NF-e row, " / " between them.
// ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(load, 1): an MDF-e in typing for the
//   load when it has none.
// ZELTA.POS(text, search): the 1-based position of search in text, 0 when absent.
// ZELTA.SO_CARACTER(text): the text without its digits.
void registerPkgNotaSaidaFaturamento(RoutineRegistry& registry) {
    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const QList<Pedido> pedidos = pedidosAFaturar(call, romaneio);
        int notas = 0;
        for (const Pedido& p : pedidos) {
            const QVariant dia = diaFaturamento(call, call.args.value(1), p.empresa);
            if (!faturaPedido(call, p, romaneio, dia).isNull()) ++notas;
        }
        if (notas == 0 && !pedidos.isEmpty())
            erroAplicacao(QStringLiteral("Romaneio %1 sem itens a faturar.").arg(romaneio.toString()));
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const QVariant nota = call.args.value(1);
        const QString situacao = valor(call, "SELECT MAX(SITUACAO) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                       {{"N", nota}})
                                     .toString();
        if (situacao.isEmpty() || situacao == QLatin1String("C") || situacao == QLatin1String("R"))
            erroAplicacao(QStringLiteral("Nota Fiscal antecipada %1 inválida.").arg(nota.toString()));
        executa(call, "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :R WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"R", romaneio}, {"N", nota}});
        executa(call,
                "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = TRUNC(SYSDATE) "
                " WHERE SEQUENCIAL_ROMANEIO = :R AND NVL(SITUACAO, 'A') NOT IN ('E', 'F', 'C')",
                {{"R", romaneio}});
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const db::Result r = executa(call,
            "SELECT DISTINCT P.SEQUENCIAL_PEDIDO, DI.CODIGO_CLIENTE, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), "
            "       P.SEQUENCIAL_CATEGORIA_PEDIDO, P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "       P.CODIGO_REPRESENTANTE, R.SEQUENCIAL_TRANSPORTADORA "
            "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PEDIDO P, "
            "       ZELTA_VEN.ROMANEIO R "
            " WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT AND P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
            "   AND P.SEQUENCIAL_ROMANEIO = :R AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
            {{"R", romaneio}});
        for (const QVariantList& l : r.rows) {
            const Pedido p{l.value(0), l.value(2), l.value(1), l.value(3), l.value(4), l.value(5), l.value(6), l.value(7)};
            const QVariant dia = diaFaturamento(call, call.args.value(1), p.empresa);
            const QVariant nota = valor(call, "SELECT ZELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
            const QVariant numero = valor(call,
                "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND SERIE = '1'",
                {{"E", p.empresa}});
            const QVariant total = valor(call,
                "SELECT NVL(SUM(ROUND(NVL(DI.PESO, 0) * NVL(IP.VALOR_UNITARIO, 0), 2)), 0) "
                "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.ITEM_PEDIDO IP "
                " WHERE D.SEQUENCIAL_PEDIDO = :P AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
                "   AND DI.CODIGO_CLIENTE = :C AND IP.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
                "   AND IP.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO",
                {{"P", p.id}, {"C", p.cliente}});
            executa(call,
                "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
                " SEQUENCIAL_PEDIDO, ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, "
                " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM, TIPO_FRETE, FRETE) "
                "VALUES (:NS, :E, :NUM, :R, :P, 'NF', '1', :DIA, :DIA, :TOTAL, :TOTAL, 'G', :C, :CAT, 'A', 'C', 0)",
                {{"NS", nota}, {"E", p.empresa}, {"NUM", numero}, {"R", romaneio}, {"P", p.id}, {"DIA", dia},
                 {"TOTAL", total}, {"C", p.cliente}, {"CAT", p.categoria}});
        }
        return QVariant();
    }));

    registry.add(rotina("ZELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        executa(call,
                "UPDATE ZELTA_MAT.NOTA_SAIDA N SET TOTAL_PRODUTOS = (SELECT NVL(SUM(ROUND(DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', "
                " NVL(I.PESO, 0), NVL(I.QUANTIDADE, 0)) * NVL(I.VALOR_UNITARIO, 0), 2)), N.TOTAL_PRODUTOS) "
                " FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", call.args.value(0)}});
        executa(call,
                "UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = NVL(TOTAL_PRODUTOS, 0) + NVL(FRETE, 0) "
                " + NVL(DESPESAS_ACESSORIAS, 0) - NVL(DESCONTO, 0) WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", call.args.value(0)}});
        return QVariant();
    }));

    registry.add(rotina("ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        const db::Result notas = executa(call,
            "SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R "
            " WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.ID_NOTA_FISCAL IS NOT NULL "
            "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :R AND NS.CODIGO_EMPRESA = :E",
            {{"R", romaneio}, {"E", call.args.value(1)}});
        for (const QVariantList& n : notas.rows) {
            const db::Result linhas = executa(call,
                "SELECT T.LINHA_DIGITAVEL_BOLETO FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :NS AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
                "   AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
                {{"NS", n.value(1)}});
            QStringList texto;
            for (const QVariantList& l : linhas.rows) texto << l.value(0).toString();
            executa(call, "UPDATE ZELTA_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :L WHERE ID_NOTA_FISCAL = :NF",
                    {{"L", texto.isEmpty() ? QVariant() : QVariant(texto.join(QStringLiteral(" / ")))}, {"NF", n.value(0)}});
        }
        return QVariant();
    }));

    registry.add(rotina("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", Routine::Procedure, [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = exigeRomaneio(call);
        if (valor(call, "SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", romaneio}}).toInt() > 0)
            return QVariant();
        executa(call,
                "INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, SEQUENCIAL_ROMANEIO, "
                " DATA_EMISSAO) SELECT NVL((SELECT MAX(ID_MDFE) FROM ZELTA_FIS.MDFE), 0) + 1, R.CODIGO_EMPRESA, "
                " NVL((SELECT MAX(NUMERO_DOCUMENTO) FROM ZELTA_FIS.MDFE M WHERE M.CODIGO_EMPRESA = R.CODIGO_EMPRESA), 0) + 1, "
                " 1, 'D', R.SEQUENCIAL_ROMANEIO, SYSDATE FROM ZELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R",
                {{"R", romaneio}});
        return QVariant();
    }));

    Routine pos = rotina("ZELTA.POS", Routine::Function, [](RoutineCall& call) -> QVariant {
        if (call.args.value(0).isNull() || call.args.value(1).isNull()) return QVariant();
        return call.args.value(0).toString().indexOf(call.args.value(1).toString()) + 1;
    });
    pos.returnType = SqlType::of(SqlType::Number);
    registry.add(pos);

    Routine soCaracter = rotina("ZELTA.SO_CARACTER", Routine::Function, [](RoutineCall& call) -> QVariant {
        if (call.args.value(0).isNull()) return QVariant();
        QString s = call.args.value(0).toString();
        s.remove(QRegularExpression(QStringLiteral("[0-9]")));
        return s.isEmpty() ? QVariant() : QVariant(s);
    });
    soCaracter.returnType = SqlType::text(4000);
    registry.add(soCaracter);
}

} // namespace zelta::server
