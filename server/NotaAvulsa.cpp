#include "server/NotaAvulsaNFe.h"
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

namespace zelta::server {

using namespace db::oracompat;

void registerCancelamentoNotaAvulsa(RoutineRegistry& registry);
void registerExportacaoNotaAvulsa(RoutineRegistry& registry);
void registerNotaAvulsaNFe(RoutineRegistry& registry);

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariant primeiro(RoutineCall& call, const QString& sql, const QVariant& argumento) {
    db::Params p{entrada("P", argumento)};
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first();
}

db::Result executa(db::Connection& conexao, const char* sql,
                   std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return conexao.execute(QString::fromUtf8(sql), p);
}

db::Result executa(RoutineCall& call, const char* sql,
                   std::initializer_list<std::pair<const char*, QVariant>> valores) {
    return executa(call.connection, sql, valores);
}

core::Decimal dec(const QVariant& v) {
    return v.isNull() || !v.isValid() ? core::Decimal(0) : db::values::toDecimal(v);
}

// A divergence of the note: what it says, and the two values it compares.
void divergencia(RoutineCall& call, const QVariant& nota, const QString& descricao, const QVariant& a = {},
                 const QVariant& b = {}) {
    executa(call,
            "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR_A, VALOR_B) VALUES "
            "(:N, :D, :A, :B)",
            {{"N", nota}, {"D", descricao}, {"A", a}, {"B", b}});
}

QString dinheiro(const core::Decimal& d) { return d.rounded(2, core::Rounding::HalfUp).toString(2); }

// ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(note): the note's divergences
// written again: a note without items, items whose values do not add up to
// the products' value, a total other than products + freight + IPI + accessory
// expenses + ICMS-ST - discount, a note without customer.
void validarNotaAvulsa(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    executa(call, "DELETE FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    const db::Result n =
        executa(call,
                "SELECT TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, VALOR_IPI, DESPESAS_ACESSORIAS, DESCONTO, CODIGO_CLIENTE "
                "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const QVariantList& r = n.rows.first();
    const db::Result itens =
        executa(call,
                "SELECT COUNT(*), SUM(VALOR_TOTAL), NVL(SUM(VALOR_ICMS_ST), 0) FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                " WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    const int quantos = itens.rows.value(0).value(0).toInt();
    const core::Decimal produtos = dec(r.value(0));
    if (quantos == 0) {
        divergencia(call, nota, QStringLiteral("Nota fiscal sem itens."));
    } else {
        const core::Decimal somaItens = dec(itens.rows.value(0).value(1));
        if (somaItens.rounded(2, core::Rounding::HalfUp) != produtos.rounded(2, core::Rounding::HalfUp))
            divergencia(call, nota, QStringLiteral("Valor dos produtos difere da soma dos itens."), dinheiro(produtos),
                        dinheiro(somaItens));
    }
    // The ICMS-ST the lines charge is part of the total, as the note's totals add it.
    const core::Decimal esperado = produtos + dec(r.value(2)) + dec(r.value(3)) + dec(r.value(4)) - dec(r.value(5)) +
                                   dec(itens.rows.value(0).value(2));
    const core::Decimal total = dec(r.value(1));
    if (esperado.rounded(2, core::Rounding::HalfUp) != total.rounded(2, core::Rounding::HalfUp))
        divergencia(call, nota,
                    QStringLiteral("Valor total da nota difere de produtos + frete + IPI + despesas - desconto."),
                    dinheiro(total), dinheiro(esperado));
    if (r.value(6).isNull()) divergencia(call, nota, QStringLiteral("Nota fiscal sem cliente."));
}

// ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(note): a note with
// a collection species and no titles gets one title per instalment of its
// payment condition (one at sight without instalments), numbered
// "<note>-<instalment>", each its share of the total in cents (the last takes
// the rest), of the species' title species and commitment, linked to the note.
void gerarTituloNotaAvulsa(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    if (executa(call, "SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}})
            .rows.value(0)
            .value(0)
            .toInt() > 0)
        return;
    const db::Result n =
        executa(call,
                "SELECT N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.CODIGO_CLIENTE, N.VALOR_TOTAL, N.DATA_EMISSAO, "
                "       N.SEQUENCIAL_CONDICAO_PAGAMENTO, N.ID_ESPECIE_COBRANCA, N.CODIGO_INDICE, N.ESPECIE, N.SERIE, "
                "       EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO "
                "  FROM ZELTA_MAT.NOTA_SAIDA N JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
                "N.ID_ESPECIE_COBRANCA "
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const QVariantList& r = n.rows.first();
    db::Result parcelas =
        executa(call,
                "SELECT PARCELA, NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) FROM ZELTA_VEN.PARCELA_CONDICAO "
                " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C ORDER BY PARCELA",
                {{"C", r.value(5)}});
    if (parcelas.rows.isEmpty()) parcelas.rows.append(QVariantList{1, 0, 100});
    QList<core::Decimal> partes;
    for (const QVariantList& p : parcelas.rows) partes << dec(p.value(2));
    const QList<core::Decimal> valores = core::splitByShares(dec(r.value(3)), partes, 2, core::Rounding::HalfUp);
    for (qsizetype i = 0; i < parcelas.rows.size(); ++i) {
        const QVariant titulo =
            executa(call, "SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {}).rows.value(0).value(0);
        const QDateTime vencimento = r.value(4).toDateTime().addDays(parcelas.rows[i].value(1).toInt());
        executa(
            call,
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
            "CODIGO_CLIENTE, VALOR, "
            " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_INDICE, "
            " ORIGEM, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, NOTA_SAIDA, ESPECIE_NOTA, SERIE_NOTA, VALOR_RECEBIDO) "
            "VALUES (:T, :E, :NUMERO, :C, :V, :DIA, :VENC, :VENC, :ESP, :NS, :I, 'F', :ET, :EMP, :NOTA, :ESPN, :SERIE, "
            "0)",
            {{"T", titulo},
             {"E", r.value(0)},
             {"NUMERO", QStringLiteral("%1-%2").arg(r.value(1).toLongLong()).arg(parcelas.rows[i].value(0).toInt())},
             {"C", r.value(2)},
             {"V", valores.value(i).toVariant()},
             {"DIA", r.value(4)},
             {"VENC", vencimento},
             {"ESP", r.value(6)},
             {"NS", nota},
             {"I", r.value(7)},
             {"ET", r.value(10)},
             {"EMP", r.value(11)},
             {"NOTA", r.value(1)},
             {"ESPN", r.value(8)},
             {"SERIE", r.value(9)}});
        executa(call,
                "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) "
                "VALUES (:T, :NS, 0)",
                {{"T", titulo}, {"NS", nota}});
    }
}

// Spreads `total` over the note's items by their values, in cents (the last
// item takes the rest), into the items' column `coluna`.
void rateiaPorValor(db::Connection& conexao, const QVariant& nota, const core::Decimal& total, const char* coluna) {
    const db::Result itens =
        executa(conexao,
                "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                " WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO",
                {{"N", nota}});
    QList<core::Decimal> valores;
    for (const QVariantList& i : itens.rows) valores << dec(i.value(1));
    const core::Decimal soma = core::Decimal::sum(valores);
    if (itens.rows.isEmpty() || soma == 0) return;
    QList<core::Decimal> partes;
    for (const core::Decimal& v : valores) partes << v * 100 / soma;
    const QList<core::Decimal> rateio = core::splitByShares(total, partes, 2, core::Rounding::HalfUp);
    const QByteArray sql = QByteArray("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET ") + coluna +
                           " = :F WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I";
    for (qsizetype i = 0; i < itens.rows.size(); ++i)
        executa(conexao, sql.constData(), {{"F", rateio.value(i).toVariant()}, {"I", itens.rows[i].value(0)}});
}

// ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(note): the note's
// freight over its items by their share of the items' total, in cents (the
// last item takes the rest).
void rateioValorFrete(RoutineCall& call) { rateiaFreteNotaAvulsa(call.connection, call.args.value(0)); }

// The note's own discounts (its NOTA_SAIDA_DESCONTO rows), shared by its items.
void rateioValorDesconto(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    const core::Decimal desconto = dec(
        executa(call, "SELECT NVL(SUM(VALOR), 0) FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}})
            .rows.value(0)
            .value(0));
    rateiaPorValor(call.connection, nota, desconto, "VALOR_DESCONTO_NOTA");
}

// One row of the taxation summary: a tax of a kind of taxation, nature of
// operation and rate, with the sums of its items' bases and values.
struct LinhaTributacao {
    int imposto = 0, tributacao = 0;
    QVariant cfop;
    core::Decimal aliquota, base, valor;
};

void soma(QList<LinhaTributacao>& linhas, int imposto, int tributacao, const QVariant& cfop,
          const core::Decimal& aliquota, const core::Decimal& base, const core::Decimal& valor) {
    for (LinhaTributacao& l : linhas)
        if (l.imposto == imposto && l.tributacao == tributacao && l.cfop.toString() == cfop.toString() &&
            l.aliquota == aliquota) {
            l.base += base;
            l.valor += valor;
            return;
        }
    linhas << LinhaTributacao{imposto, tributacao, cfop, aliquota, base, valor};
}

// ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): the rows
// generated before ("A") give way to the taxes the items carry now, one row
// per tax (1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 5 ISS), kind of taxation (1 taxed,
// 2 exempt, 3 other, 4 the destination's DIFAL, 5 substitution), nature of
// operation and rate, with the sums of the items' bases and values. Goods
// always have their ICMS row (exempt for CST 40/41, other when untaxed); the
// other taxes show when an item owes them; a service's ISS at its rate. A tax
// of a nature of operation the clerk typed by hand is left to that row.
void geraTributacaoNotaAvulsa(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    executa(call, "DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND ORIGEM = 'A'",
            {{"N", nota}});
    const db::Result manuais =
        executa(call,
                "SELECT DISTINCT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO FROM ZELTA_FIS.TRIBUTACAO_SAIDA "
                " WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    const db::Result itens = executa(
        call,
        "SELECT CODIGO_NATUREZA_OPERACAO, NVL(CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS), "
        "       CASE WHEN TIPO = 'P' OR CODIGO_PRODUTO IS NOT NULL OR SEQUENCIAL_PRODUTO IS NOT NULL "
        "                 OR CODIGO_NCM IS NOT NULL THEN 1 ELSE 0 END, TIPO, NVL(VALOR_TOTAL, 0), "
        "       NVL(ICMS, NVL(ALIQUOTA_ICMS_NFE, 0)), NVL(BASE_CALCULO_ICMS, 0), NVL(VALOR_ICMS_NFE, 0), "
        "       NVL(ALIQUOTA_ICMS_ST, 0), NVL(BASE_CALCULO_ICMS_ST, 0), NVL(VALOR_ICMS_ST, 0), "
        "       NVL(ALIQ_ICMS_INTERNA_UF_DESTINO, 0), NVL(BASE_CALCULO_ICMS_UF_DESTINO, 0), "
        "       NVL(VALOR_ICMS_INTER_UF_DESTINO, 0), NVL(IPI, NVL(ALIQUOTA_IPI_NFE, 0)), NVL(BASE_CALCULO_IPI, 0), "
        "       NVL(IPI_VALOR, NVL(VALOR_IPI_NFE, 0)), NVL(ALIQUOTA_PERCENTUAL_PIS, 0), NVL(BASE_CALCULO_PIS, 0), "
        "       NVL(VALOR_PIS_NFE, 0), NVL(ALIQUOTA_PERCENTUAL_COFINS, 0), NVL(BASE_CALCULO_COFINS, 0), "
        "       NVL(VALOR_COFINS_NFE, 0), NVL(ALIQUOTA_ISS, NVL(ISS, 0)), BASE_CALCULO_ISS, VALOR_ISS "
        "  FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO",
        {{"N", nota}});
    QList<LinhaTributacao> linhas;
    const auto centavos = [](const core::Decimal& d) { return d.rounded(2, core::Rounding::HalfUp); };
    for (const QVariantList& i : itens.rows) {
        const QVariant cfop = i.value(0);
        const QString cst = i.value(1).toString().trimmed().rightJustified(3, u'0').mid(1);
        const core::Decimal total = dec(i.value(4));
        const bool mercadoria = i.value(2).toInt() == 1 || !i.value(1).isNull() || dec(i.value(5)) > 0;
        if (mercadoria && i.value(3).toString() != QLatin1String("S")) {
            const bool tributado = (cst == u"00" || cst == u"10" || cst == u"20" || cst == u"51" || cst == u"70" ||
                                    cst == u"90" || i.value(1).isNull()) &&
                                   dec(i.value(5)) > 0;
            if (tributado)
                soma(linhas, 1, 1, cfop, dec(i.value(5)), dec(i.value(6)), centavos(dec(i.value(7))));
            else
                soma(linhas, 1, cst == u"40" || cst == u"41" ? 2 : 3, cfop, core::Decimal(), total, core::Decimal());
            if (dec(i.value(10)) > 0)
                soma(linhas, 1, 5, cfop, dec(i.value(8)), dec(i.value(9)), centavos(dec(i.value(10))));
            if (dec(i.value(13)) > 0)
                soma(linhas, 1, 4, cfop, dec(i.value(11)), dec(i.value(12)), centavos(dec(i.value(13))));
        }
        if (dec(i.value(16)) > 0)
            soma(linhas, 2, 1, cfop, dec(i.value(14)), dec(i.value(15)), centavos(dec(i.value(16))));
        if (dec(i.value(19)) > 0)
            soma(linhas, 3, 1, cfop, dec(i.value(17)), dec(i.value(18)), centavos(dec(i.value(19))));
        if (dec(i.value(22)) > 0)
            soma(linhas, 4, 1, cfop, dec(i.value(20)), dec(i.value(21)), centavos(dec(i.value(22))));
        const core::Decimal aliquotaIss = dec(i.value(23));
        if (aliquotaIss > 0 || i.value(3).toString() == QLatin1String("S") || !mercadoria) {
            const core::Decimal base = i.value(24).isNull() ? total : dec(i.value(24));
            soma(linhas, 5, 1, cfop, aliquotaIss, base,
                 i.value(25).isNull() ? centavos(base.percent(aliquotaIss)) : centavos(dec(i.value(25))));
        }
    }
    for (const LinhaTributacao& l : linhas) {
        bool manual = false;
        for (const QVariantList& m : manuais.rows)
            manual = manual || (m.value(0).toInt() == l.imposto && m.value(1).toString() == l.cfop.toString());
        if (manual) continue;
        executa(call,
                "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                "IMPOSTO_DEBITADO, ORIGEM) VALUES (ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :N, :IMP, :TRIB, :CFOP, "
                ":BASE, :ALIQ, :VALOR, 'A')",
                {{"N", nota},
                 {"IMP", l.imposto},
                 {"TRIB", l.tributacao},
                 {"CFOP", l.cfop},
                 {"BASE", l.base.toVariant()},
                 {"ALIQ", l.aliquota.toVariant()},
                 {"VALOR", l.valor.toVariant()}});
    }
}
} // namespace

void rateiaFreteNotaAvulsa(db::Connection& conexao, const QVariant& nota) {
    const core::Decimal frete =
        dec(executa(conexao, "SELECT FRETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
                .rows.value(0)
                .value(0));
    rateiaPorValor(conexao, nota, frete, "VALOR_FRETE");
}

// The server routines of stand-alone outgoing invoices:
//  ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(note) -> 1 when the note
//    is printed on paper (typed as printed by hand, of a company without NF-e,
//    a service note, or one without its NF-e row yet), else 0.
//  ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): the
//    note's taxation written again from its items (see geraTributacaoNotaAvulsa).
//  ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(note): the note's
//    discounts shared by its items in cents (VALOR_DESCONTO_NOTA).
//  ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF-e) -> the digitable line of
//    the first slip of the note's receivable titles; null when none has one.
void registerNotaAvulsa(RoutineRegistry& registry) {
    Routine papel;
    papel.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL");
    papel.kind = Routine::Function;
    papel.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    papel.returnType = SqlType::number(1, 0);
    papel.body = [](RoutineCall& call) -> QVariant {
        // Paper unless the company issues the note as an NF-e and the note has one.
        const QVariant nota = call.args.value(0);
        if (!notaAvulsaTemNFe(call.connection, nota)) return 1;
        return primeiro(call,
                        QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_NFE.NOTA_FISCAL NF "
                                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = :P AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
                        nota)
                           .toInt() > 0
                   ? 0
                   : 1;
    };
    registry.add(papel);

    Routine tributacao;
    tributacao.name = QStringLiteral("ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA");
    tributacao.kind = Routine::Procedure;
    tributacao.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    tributacao.body = [](RoutineCall& call) -> QVariant {
        geraTributacaoNotaAvulsa(call);
        return QVariant();
    };
    registry.add(tributacao);

    Routine linha;
    linha.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA");
    linha.kind = Routine::Function;
    linha.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    linha.returnType = SqlType::text(60);
    linha.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call,
                        QStringLiteral("SELECT MIN(T.LINHA_DIGITAVEL_BOLETO) FROM ZELTA_FIN.TITULO_RECEBER T, "
                                       "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS "
                                       "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NS.ID_NOTA_FISCAL = :P"),
                        call.args.value(0));
    };
    registry.add(linha);

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA", {numero("P_NOTA")}, validarNotaAvulsa));
    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", {numero("P_NOTA")},
                              gerarTituloNotaAvulsa));
    registry.add(
        procedimento("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE", {numero("P_NOTA")}, rateioValorFrete));
    registry.add(
        procedimento("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", {numero("P_NOTA")}, rateioValorDesconto));
    registerCancelamentoNotaAvulsa(registry);
    registerExportacaoNotaAvulsa(registry);
    registerNotaAvulsaNFe(registry);
}

} // namespace zelta::server
