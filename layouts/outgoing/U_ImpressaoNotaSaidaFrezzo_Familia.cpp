// The Frezzo family's way of printing one invoice: header, the continuing
// item area, NCM line, observations, totals, the lower block (ICMS summary and
// fiscal price list, or the export block), footers, series and write-back.
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo_p.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta::layouts::frezzo {

namespace {

// Compared whole with an item's DESCRICAO in ImprimeNota, so the dots and the two spaces before
// the last one count: a row that carries a seal number, or is spaced otherwise, is treated as an
// ordinary row.
const QString kLacreVazio = QStringLiteral("NUMERO DO LACRE..........:  .");

// The values the position tables name that are not plain columns of the print query.
FonteDados fonteNota(NotaParaImprimir& j) {
    // The function returned keeps a reference to the job, not a copy, so it reads the current row
    // of Q_Imprime_Nota each time it is called and must not outlive `j`. The names tested here are
    // the ones ColunasNota lists; any other name goes on to ValorNotaSaida.
    return [&j](const QString& c) -> QVariant {
        const db::Query& q = j.Q_Imprime_Nota;
        if (c == QLatin1String("CLIENTE_RODAPE_INTEIRO"))
            return QStringLiteral("Cliente: ") + ValorColuna(q, "NOME_CLIENTE").toString();
        if (c == QLatin1String("TOTAL_RODAPE"))
            return QStringLiteral("Total: ") + Picture(QStringLiteral("###,###,##0.00"), ValorColuna(q, "VALOR_TOTAL"));
        if (c == QLatin1String("ENTREGA_RODAPE")) {
            const QVariant local = ValorColuna(q, "FILIAL_LOCAL_ENTREGA");
            // Without a delivery place the result is an invalid QVariant, not the label alone, so
            // no "Local de Entrega: " is returned with nothing after it.
            if (local.isNull())
                return {};
            // The limit of 70 covers label and place together, and the cut comes before the
            // accents are removed. The label takes 18 characters, which leaves 52 for the place.
            return zelta::RemoveAcentos((QStringLiteral("Local de Entrega: ") + local.toString()).left(70));
        }
        return ValorNotaSaida(j, c);
    };
}

Condicoes condicoesNota(NotaParaImprimir& j) {
    // The conditions are functions that run after this one has returned. `q` refers to the job's
    // own query, so it may be captured by reference; the local lambdas `texto` and `freteZerado`
    // have to be captured by copy.
    const db::Query& q = j.Q_Imprime_Nota;
    auto texto = [&q](const char* c) { return ValorColuna(q, c).toString().trimmed(); };
    Condicoes c;
    // The parameter is read when the condition is asked for. Q_Parametros and Q_Frete are opened
    // by the "parametros" hook of ImprimeNota, in the middle of printing, so a value taken here
    // would come from before that.
    c.insert(QStringLiteral("selo"),
             [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    // Freight shows as "0,00" when the company does not print it and the freight price is not of type 1.
    auto freteZerado = [&j] {
        // Both halves must hold, and a null counts as 0 through toInt. With IMPRIME_FRETE_NOTA 0
        // and TIPO_FRETE 2 the freight is zeroed; with 0 and 1, or with 1 and any type, the real
        // value shows.
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    };
    c.insert(QStringLiteral("freteZerado"), freteZerado);
    // Defined as the negation of the condition above, so that exactly one of the two holds and a
    // position table can give the zero and the value as alternatives for the same place.
    c.insert(QStringLiteral("freteValor"), [freteZerado] { return !freteZerado(); });
    c.insert(QStringLiteral("volumes"), [&q] { return ValorColuna(q, "QUANTIDADE_VOLUMES").toDouble() != 0; });
    c.insert(QStringLiteral("marca"), [texto] {
        // Any one of the four values is enough to suppress the mark: species NS or NA, or category
        // 99 or 150. The category is compared as text, and both columns are trimmed first because
        // blanks around a value would defeat the comparison.
        const QString especie = texto("ESPECIE"), categoria = texto("CATEGORIA_PEDIDO_NOTA");
        return especie != QLatin1String("NS") && especie != QLatin1String("NA") && categoria != QLatin1String("99") &&
               categoria != QLatin1String("150");
    });
    return c;
}

// The series of the invoice's company; without one the warning and the silent abort.
QString verificaSerie(const Familia& f, const QVariant& empresa) {
    // The lookup goes by the company of the invoice being printed, which the caller passes in. The
    // parameters hook in ImprimeNota uses EmpresaAtual() instead, so the two need not read the
    // same company's row.
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("select %1 controla_numeracao_nota, serie from zelta_ven.parametros ").arg(f.tag),
                      QStringLiteral(" where codigo_empresa = :empresa ")});
    q.open({{QStringLiteral("empresa"), empresa}});
    // No parameter row, a null series and an empty one all end in the same warning: the first
    // gives an invalid QVariant, for which isNull() is also true.
    const QVariant serie = q.eof() ? QVariant() : q.fieldByName("serie").value();
    if (serie.isNull() || serie.toString().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                               "Faturamento, para a empresa ") +
                                    QString::number(empresa.toLongLong()) + u'.',
                                ui::mtWarning, ui::mbOK);
        // The function relies on this call not returning. If it did, the empty series would go
        // back to ImprimeNota, which would print the form and record the invoice with it.
        zelta::abort();
    }
    return serie.toString();
}

QString sqlObservacaoPropria(const Familia& f, bool variantA) {
    // This fragment leaves one parenthesis open on purpose; the "OR ... = 0))" line after it in
    // both statements closes it. Without that outer pair the OR would escape the AND chain, and
    // the joins and the invoice filter would no longer bind. Its meaning: an observation with
    // regime 1 needs a client with regime 1, one with regime 0 goes to any client.
    const QString regime = QStringLiteral(
        "(((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))");
    // The two variants differ in where the client comes from: here it is the order's client, in
    // the other statement the invoice's own. The client's state then decides the region matched
    // with DESTINO, so the choice can change which observations are found.
    if (variantA)
        return QStringList({QStringLiteral("SELECT %1 DISTINCT REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'') OBSERVACAO").arg(f.tag),
                            QStringLiteral("  FROM ZELTA_MAT.ESTADO,"), QStringLiteral("       ZELTA_VEN.PRODUTO,"),
                            QStringLiteral("       ZELTA_FIN.CLIENTE,"), QStringLiteral("       ZELTA_VEN.PEDIDO,"),
                            QStringLiteral("       ZELTA_MAT.NOTA_SAIDA,"), QStringLiteral("       ZELTA_VEN.ITEM_SAIDA_PRODUTO,"),
                            QStringLiteral("       ZELTA_VEN.ITEM_GRUPO_ICMS"),
                            QStringLiteral(" WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
                            QStringLiteral("   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO"),
                            QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA"),
                            QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"),
                            QStringLiteral("   AND ESTADO.UF = CLIENTE.UF"),
                            QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"),
                            QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
                            QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE"),
                            QStringLiteral("   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF"),
                            QStringLiteral("   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
                            QStringLiteral("   AND ") + regime,
                            QStringLiteral("            OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))")})
            .join(u'\n');
    // DISTINCT works on the first 150 characters, so a text shared by several items comes once,
    // and two texts that differ only after character 150 merge into one. The cut is made before
    // the carriage returns are taken out, so those count towards the 150.
    return QStringList({QStringLiteral("SELECT %1 distinct(REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'')) OBSERVACAO").arg(f.tag),
                        QStringLiteral("  FROM ZELTA_VEN.ITEM_GRUPO_ICMS,"), QStringLiteral("       ZELTA_MAT.ESTADO,"),
                        QStringLiteral("       ZELTA_VEN.ITEM_SAIDA_PRODUTO,"), QStringLiteral("       ZELTA_MAT.NOTA_SAIDA,"),
                        QStringLiteral("       ZELTA_VEN.PEDIDO,"), QStringLiteral("       ZELTA_FIN.CLIENTE,"),
                        QStringLiteral("       ZELTA_VEN.PRODUTO"),
                        QStringLiteral(" WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO"),
                        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("   AND ESTADO.UF = CLIENTE.UF"),
                        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"),
                        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
                        QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
                        QStringLiteral("   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF"),
                        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"),
                        QStringLiteral("   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
                        QStringLiteral("  AND ") + regime,
                        QStringLiteral("         OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))")})
        .join(u'\n');
}

// The order's body note; a failure of this step leaves the note out and printing goes on.
LinhasLayout leTextoPedido(const Familia& f, NotaParaImprimir& j) {
    // Declared outside the try so that a database error in opening or reading leaves an empty list
    // to return. Only DatabaseError is caught; any other exception still stops the printing.
    LinhasLayout rows;
    try {
        db::Query q(DataBaseName());
        // Carriage returns are removed before the text is cut, so here they do not use up the
        // length: with the default of 85, up to 85 characters remain after the removal. Line feeds
        // are not touched by this statement.
        q.sql().setText(QStringLiteral("SELECT %1 SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1,%2) OBSERVACAO   "
                                       "FROM ZELTA_VEN.PEDIDO                                                 , "
                                       "ZELTA_MAT.NOTA_SAIDA                                         WHERE "
                                       "NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO        AND "
                                       "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida   ")
                            .arg(f.tag)
                            .arg(f.tamanhoTextoPedido));
        q.open({{QStringLiteral("Sequencial_Nota_Saida"), ValorColuna(j.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA")}});
        rows = LinhasDoConjunto(q);
    } catch (const db::DatabaseError&) {
        // The note is an extra of the form: without it the invoice is still complete.
    }
    return rows;
}

// The fiscal price list: the products sold below the list's price, each with
// the ICMS base of the difference (less its reduction) and the tax on it.
LinhasLayout lePautaFiscal(const Familia& f, NotaParaImprimir& j, const std::vector<Linha>& linhas) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // The price table is one setting for the whole program, so it is read once before the loop and
    // not again for each item.
    const QVariant tabela = db::Query::scalar(
        QStringLiteral("SELECT %1 C.tabela_pauta  \n  FROM zelta.config_zelta C").arg(f.tag));
    LinhasLayout rows;
    for (const Linha& item : linhas) {
        // Both queries belong to the job and are opened again for each item with new parameters.
        // What they return has to be used before the next turn of the loop, which is why the
        // values are copied into `rows`.
        j.Q_VerificaReducao.open(
            {{QStringLiteral("Sequencial_Produto"), item.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
             {QStringLiteral("Sequencial_Pedido"), ValorColuna(nota, "SEQUENCIAL_PEDIDO")}});
        j.Q_VerificaPauta.open({{QStringLiteral("Sequencial_Produto"), item.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                {QStringLiteral("Sequencial_Tabela_Preco"), tabela}});
        // A product that is not in the price table has nothing to be compared with and gives no
        // row, however low its price was.
        if (j.Q_VerificaPauta.eof())
            continue;
        // Money on paper: exact decimals, so a half cent rounds as it should.
        using core::Decimal;
        const Decimal preco = Decimal::fromVariant(j.Q_VerificaPauta.fieldByName("PRECO").value());
        // The comparison is strict: an item sold exactly at the list price is left out, as is one
        // sold above it. This also means that a row is made only where the list price exceeds the
        // unit value.
        if (!(preco > Decimal::fromVariant(item.value(QStringLiteral("VALOR_UNITARIO"))))) continue;
        Decimal reducao, aliquota;
        // Reduction and rate are taken together or not at all. If the row is missing or either
        // column is null, both keep their initial value, so a reduction without a rate is not
        // applied on its own.
        if (!j.Q_VerificaReducao.eof() && !j.Q_VerificaReducao.fieldByName("reducao").isNull() &&
            !j.Q_VerificaReducao.fieldByName("aliquota").isNull()) {
            reducao = Decimal::fromVariant(j.Q_VerificaReducao.fieldByName("reducao").value()) / 100;
            aliquota = Decimal::fromVariant(j.Q_VerificaReducao.fieldByName("aliquota").value()) / 100;
        }
        // The list price multiplies the net weight, not a quantity. Example: weight 100, list
        // price 10.00 and item total 900.00 give a difference of 100.00; a reduction of 20 leaves
        // a base of 80.00, and a rate of 18 gives an ICMS of 14.40.
        const Decimal diferenca = Decimal::fromVariant(item.value(QStringLiteral("PESO_LIQUIDO"))) * preco -
                                  Decimal::fromVariant(item.value(QStringLiteral("TOTAL_ITEM")));
        const Decimal base = diferenca - diferenca * reducao;
        // The keys are the column names kPauta asks for, so a rename has to be made in both
        // places. Base and tax go in without rounding to cents here; the masks of kPauta bring
        // them to two decimals on paper.
        rows.push_back({{QStringLiteral("CODIGO_PRODUTO"), item.value(QStringLiteral("CODIGO_PRODUTO")).toString()},
                        {QStringLiteral("BASE"), QVariant::fromValue(base)},
                        {QStringLiteral("ICMS"), QVariant::fromValue(base * aliquota)}});
    }
    return rows;
}

// The ICMS prints after the base it partly covers (a known overlap of the form).
const Posicao kPauta[] = {
    {0, 16, QStringLiteral("CODIGO_PRODUTO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 28, QStringLiteral("BASE"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 35, QStringLiteral("ICMS"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
};
// Shared by the two price list blocks in Descricao, one for a single page and one for several.
// Their conditions are opposites, so the heading belongs to just one of them on a given invoice.
const QString kTituloPauta = QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS");

// A text a line, each on the line after the last.
const Posicao kTextoLinha[] = {{0, 2, QStringLiteral("TEXTO"), {}, {}, {}, true}};

// The due dates of the invoice's titles. A single due date prints alone; with
// several, every one follows " / " (the row numbers the query also gives are
// not used to decide this: the groups come in no set order, and reading the
// first group's number would drop all but one date of an instalment plan).
LinhasLayout leVencimentos(const Familia& f, const db::Query& nota) {
    // Grouping by date gives one row for each different due date, so two titles of the invoice
    // that fall on the same day print as one date. The "vencimentos" block reads only
    // DATA_VENCIMENTO from these rows.
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT %1 tr.Data_Vencimento, max(ROWNUM) num                            ").arg(f.tag),
                      QStringLiteral("  FROM ZELTA_MAT.nota_saida ns,                                       "),
                      QStringLiteral("       zelta_fin.titulo_receber tr,                                   "),
                      QStringLiteral("       zelta_fin.relacionamento_titulo_receber rtr                    "),
                      QStringLiteral(" WHERE ns.CODIGO_EMPRESA               = :codigo_empresa              "),
                      QStringLiteral("   AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida       "),
                      QStringLiteral("   AND ns.SEQUENCIAL_NOTA_SAIDA(+)     = rtr.SEQUENCIAL_NOTA_SAIDA    "),
                      QStringLiteral("   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber"),
                      QStringLiteral("   GROUP BY tr.Data_Vencimento                                        ")});
    q.open({{QStringLiteral("sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")},
            {QStringLiteral("codigo_empresa"), ValorColuna(nota, "CODIGO_EMPRESA")}});
    return LinhasDoConjunto(q);
}

// Contract, order note and exchange rate of an export sale.
QVariant leContrato(const Familia& f, const db::Query& nota) {
    return db::Query::scalar(
        QStringLiteral("SELECT %1 ZELTA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO \n"
                       "  FROM ZELTA_MAT.NOTA_SAIDA N\n WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida")
            .arg(f.tag),
        {{QStringLiteral("seq_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
}

LinhasLayout leNotaPedido(const Familia& f, const db::Query& nota) {
    db::Query obs(DataBaseName());
    obs.sql().setLines({QStringLiteral(" select %1 REPLACE(observacao_nota,CHR(13),'') observacao from zelta_ven.pedido ").arg(f.tag),
                        QStringLiteral("  where sequencial_pedido = :sequencial ")});
    obs.open({{QStringLiteral("sequencial"), ValorColuna(nota, "SEQUENCIAL_PEDIDO")}});
    // An order that is not found gives no row at all, while an order with an empty note gives one
    // row with an empty text. The "notaPedido" block cuts the text into pieces of 73; with the
    // default of three pieces there is room for 3 x 73 = 219 characters.
    if (obs.eof()) return {};
    return {{{QStringLiteral("OBSERVACAO"), obs.fieldByName("observacao").asString()}}};
}

// The first container's exchange rate only.
LinhasLayout leCambio(const Familia& f, const db::Query& nota) {
    db::Query cambio(DataBaseName());
    // The description is put together in SQL, so a currency called DOLAR gives "COTACAO DOLAR R$",
    // and the rate prints right after it. The join with container_produto repeats a container for
    // each of its products, which does no harm as only one row is read; a container without
    // products gives no rate.
    cambio.sql().setLines({QStringLiteral("           SELECT %1 ").arg(f.tag),
                           QStringLiteral("                  'COTACAO ' || m.descricao || ' R$' desc_cotacao,   "),
                           QStringLiteral("                                   C.valor_taxa_cambio valor_cotacao   "),
                           QStringLiteral("                              FROM zelta_ven.container_produto CP,     "),
                           QStringLiteral("                                   zelta_ven.invoice I,                "),
                           QStringLiteral("                                   zelta_ven.container C,               "),
                           QStringLiteral("                                   zelta_ven.ordem_venda O,             "),
                           QStringLiteral("                                   zelta_fin.indice m                   "),
                           QStringLiteral("                             WHERE CP.id_container       = C.id_container  "),
                           QStringLiteral("                               AND I.id_invoice          = C.id_invoice    "),
                           QStringLiteral("                               AND i.id_ordem_venda      = O.id_ordem_venda "),
                           QStringLiteral("                               AND o.codigo_moeda        = m.codigo_indice   "),
                           QStringLiteral("                               AND C.sequencial_pedido   = :sequencial_pedido ")});
    cambio.open({{QStringLiteral("sequencial_pedido"), ValorColuna(nota, "SEQUENCIAL_PEDIDO")}});
    // An order without a container gives no row, so there is neither a description nor a rate to
    // print on the exchange line.
    if (cambio.eof()) return {};
    return {{{QStringLiteral("DESC_COTACAO"), cambio.fieldByName("desc_cotacao").asString()},
             {QStringLiteral("VALOR_COTACAO"), cambio.fieldByName("valor_cotacao").value()}}};
}

// The line offset is 0 because the line itself comes from the block in Descricao
// (f.linhaContrato), which lets members move the contract number without a table of their own. The
// same holds for kCambio and f.linhaCambio.
const Posicao kContrato[] = {{0, 60, QStringLiteral("NUMERO_CONTRATO"), {}, {}, {}, true}};
// The rate follows its description directly.
const Posicao kCambio[] = {
    {0, 0, QStringLiteral("DESC_COTACAO")},
    {0, 0, QStringLiteral("VALOR_COTACAO"), {mascara("###,###,##0.000")}},
};
// The order note's pieces.
constexpr int kLarguraNotaPedido = 73;
// The form's width: the exchange line never wraps within it.
constexpr int kLarguraFormulario = 96;

// The columns are packed closely: the code takes 2 to 8, the base 11 to 22, the observation 24 to
// 45 and the tax 49 to 60, with the rate from 66. Widening a field or its mask means moving its
// neighbours and the heading text of the "resumo" block as well.
const Posicao kResumo[] = {
    {0, 2, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 11, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 24, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 49, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 66, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

} // namespace

// The family's form as a description: what differs between members is in `f`.
DescricaoLayout Descricao(const Familia& f) {
    using B = BlocoLayout;
    // Sources, conditions and hooks are tied to the description by name only. Each string used
    // here has to match a key that ImprimeNota puts into DadosLayout; the compiler does not notice
    // a misspelt one.
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    d.cabecalho = {{nota, f.cabecalho}};
    d.primeiraPagina = {{nota, f.cabecalhoPrimeiraPagina}};
    d.sobreposicoes = f.sobreposicoes;
    // The tables in `f` are spans, which do not own their rows. The member's position tables
    // therefore have to live as long as any description that still refers to them.
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    // The initialiser goes by position, and the closing and opening carry-over texts have the same
    // shape (text, number, mask). Swapping the two groups would still compile and would exchange
    // the lines at the foot and the head of a page.
    banda.area = {f.R,
                  f.linhaItens,
                  QStringLiteral("A TRANSPORTAR....    "),
                  28,
                  QStringLiteral("##,###,##0.00"),
                  QStringLiteral("DE TRANSPORTE .....  "),
                  10,
                  QStringLiteral("###,###,##0.00")};
    banda.colunaTotal = QStringLiteral("TOTAL_ITEM");
    // This column does not come from the database: ImprimeNota adds it to each row that prints. An
    // unquoted Oracle column name cannot begin with "#", so it does not clash with one from the
    // item query.
    banda.colunaNaoConta = QStringLiteral("#NAO_CONTA");
    // A row's kind is told by a column name: a product by CODIGO_PRODUTO, body text by
    // OBSERVACAO_CORPO, which has no position table and uses the column f.colunaTexto instead. The
    // entry without a name carries the description table and stands last.
    banda.tipos = {{QStringLiteral("CODIGO_PRODUTO"), f.produto},
                   {QStringLiteral("OBSERVACAO_CORPO"), {}, f.colunaTexto},
                   {QString(), f.descricao}};
    banda.rodapeContinuacao = {nota, f.rodapeContinuacao};
    banda.linhaFolha = f.linhaFolhaContinua;
    banda.colunaFolha = f.colunaFolhaContinua;
    banda.sufixoFolha = QStringLiteral(" - Continua...");
    // The same footer table is used once more by the last block below when the member leaves
    // f.rodapeUltima empty.
    banda.rodapes = {{nota, f.rodape}};
    d.banda = banda;
    // Copied from the span into a vector once, because the tax observations and the order's note
    // are both laid out with the same parts.
    const std::vector<ParteObservacao> partes(f.partesObservacao.begin(), f.partesObservacao.end());
    // The order of the blocks matters. The "parametros" hook has to come before the totals and the
    // ICMS summary, since the seal, freight and summary conditions read the queries it opens. The
    // domestic blocks (summary, price list or NS/99 texts, due dates) and the export blocks
    // (contract, order note, exchange rate) exclude each other through "nacional" and
    // "exportacao", so they can share the same lines of the form.
    d.blocos = {
        {.tipo = B::Lista,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("CLASSIFICACAO_FISCAL"),
         .deslocamento = 1,
         .coluna = 2,
         .texto = QStringLiteral("NCM: "),
         .separador = QStringLiteral(" / ")},
        {.tipo = B::Linha, .linha = f.linhaObservacoes},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacoes"),
         .campo = QStringLiteral("OBSERVACAO"),
         .partes = partes},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("textoPedido"),
         .campo = QStringLiteral("OBSERVACAO"),
         .linha = f.linhaTextoPedido,
         .partes = partes},
        {.tipo = B::Texto,
         .linha = f.linhaEmissaoAutorizada,
         .coluna = 88,
         .texto = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"),
         .quando = QStringLiteral("emissaoAutorizada+") + kVariasFolhas},
        {.tipo = B::Gancho, .gancho = QStringLiteral("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.totais},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("resumo"),
         .linha = f.linhaResumo,
         .coluna = f.colunaResumo,
         .texto = QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"),
         .mapa = kResumo,
         .quando = QStringLiteral("resumo"),
         .sempre = true},
        // The firm's own texts of an NS/99 invoice take the price list's place.
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("ns99"),
         .mapa = kTextoLinha,
         .quando = QStringLiteral("nacional+ns99")},
        // The price list's heading stands on its line, one lower when the summary ended there; an
        // invoice of several pages leaves the list's last line free.
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("pauta"),
         .linha = f.linhaPauta,
         .coluna = 2,
         .texto = kTituloPauta,
         .mapa = kPauta,
         .quando = QStringLiteral("nacional+!ns99+!") + kVariasFolhas,
         .linhaMaxima = f.ultimaLinhaPauta,
         .desceSeOcupada = true},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("pauta"),
         .linha = f.linhaPauta,
         .coluna = 2,
         .texto = kTituloPauta,
         .mapa = kPauta,
         .quando = QStringLiteral("nacional+!ns99+") + kVariasFolhas,
         .linhaMaxima = f.ultimaLinhaPauta - 1,
         .desceSeOcupada = true},
        {.tipo = B::Vencimentos,
         .fonte = QStringLiteral("vencimentos"),
         .campo = QStringLiteral("DATA_VENCIMENTO"),
         .linha = 56,
         .coluna = 5,
         .texto = QStringLiteral("Data Vencimento: "),
         .largura = 60,
         .quando = QStringLiteral("vencimentos")},
        {.tipo = B::Linha, .linha = f.linhaFinalNacional, .quando = QStringLiteral("nacional")},
        {.tipo = B::Mapa,
         .fonte = QStringLiteral("contrato"),
         .linha = f.linhaContrato,
         .mapa = kContrato,
         .quando = QStringLiteral("exportacao")},
        {.tipo = B::Pedacos,
         .fonte = QStringLiteral("notaPedido"),
         .campo = QStringLiteral("OBSERVACAO"),
         .linha = f.linhaNotaPedido,
         .coluna = 2,
         .maximo = f.pedacosNotaPedido,
         .largura = kLarguraNotaPedido,
         .quando = QStringLiteral("exportacao")},
        {.tipo = B::Fluxo,
         .fonte = QStringLiteral("cambio"),
         .linha = f.linhaCambio,
         .coluna = 2,
         .mapa = kCambio,
         .largura = kLarguraFormulario,
         .quando = QStringLiteral("exportacao")},
        {.tipo = B::Linha, .linha = f.linhaFinalExportacao, .quando = QStringLiteral("exportacao")},
        {.tipo = B::Folha, .linha = f.linhaFolhaFixa, .coluna = f.colunaFolha},
        {.tipo = B::Pares,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("CODIGO_CLASSIFICACAO"),
         .campo2 = QStringLiteral("CLASSIFICACAO_FISCAL"),
         .linha = f.linhaPares,
         .deslocamento = f.linhaPares ? 0 : 1,
         .coluna = 2,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8,
         .colunaPrimeiro = f.colunaPares},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.rodapeUltima.empty() ? f.rodape : f.rodapeUltima},
    };
    return d;
}

LayoutNotaSaida::ColunasNota ColunasNota(const QString& layout) {
    // These are the names fonteNota answers itself rather than taking them from a plain column. A
    // computed value added there has to be named here too.
    return {layout,
            {QStringLiteral("CLIENTE_RODAPE_INTEIRO"), QStringLiteral("TOTAL_RODAPE"), QStringLiteral("ENTREGA_RODAPE")}};
}

void ImprimeNota(const Familia& f, const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // The series is checked before anything prints: an invoice that cannot be
    // recorded must not leave a printed form behind.
    const QString serie = verificaSerie(f, ValorColuna(nota, "CODIGO_EMPRESA"));
    // Set after the series check, so an invoice stopped there leaves the window's number as it
    // was.
    j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();

    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), fonteNota(j));
    // This assigns the whole set and would discard whatever was in it, so it has to come before
    // the insert calls further down that add the conditions depending on `f` and on the client's
    // state.
    dados.condicoes = condicoesNota(j);

    // Read once and kept, because two blocks use it: the NCM line under the items and the pairs
    // near the foot of the form.
    const LinhasLayout ncm = LinhasNcmNota(f.tag, ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA"));
    dados.linhas.insert(QStringLiteral("ncm"), [&ncm] { return ncm; });

    // The full item list stays unchanged. The freight lookup and the price list work on it, while
    // the item area prints the reduced copy made below.
    const LinhasLayout linhas = LinhasItensNota(j);

    // The rows that print: an empty seal row right after a printed row is
    // skipped; one that prints is not counted.
    auto lacreVazio = [&](const Linha& l) { return f.lacreVazio && l.value(QStringLiteral("DESCRICAO")).toString() == kLacreVazio; };
    const QString naoConta = QStringLiteral("#NAO_CONTA");
    LinhasLayout impressas;
    // The index moves inside the body, and at most one row is skipped after each printed one. For
    // product, empty seal, empty seal, product: the first product prints, the first seal is
    // dropped, the second seal prints with the not-counted mark, and the last product prints. An
    // empty seal in the very first place prints too.
    for (size_t i = 0; i < linhas.size();) {
        Linha l = linhas[i++];
        l.insert(naoConta, lacreVazio(l));
        impressas.push_back(l);
        if (i < linhas.size() && lacreVazio(linhas[i])) ++i;
    }
    dados.linhas.insert(QStringLiteral("itens"), [&impressas] { return impressas; });

    dados.linhas.insert(QStringLiteral("observacoes"), [&] {
        // For a member with the flag on, equal amounts mean no observation: products 1000.00 and
        // base 1000.00 print nothing, a base of 800.00 prints the texts. Both sides are compared
        // as decimals, so binary rounding cannot make equal amounts look different.
        const bool imprime =
            !f.observacaoSoComBaseDiferente || db::values::toDecimal(ValorColuna(nota, "TOTAL_PRODUTOS")) !=
                                                   db::values::toDecimal(ValorColuna(nota, "BASE_ICMS"));
        if (!f.observacaoPropria) {
            // The query runs whatever `imprime` says, and only its rows are dropped. The branch
            // below does the same, so there too Q_Observacao ends up open on this invoice.
            LinhasLayout rows = LinhasObservacoesNota(j);
            return imprime ? rows : LinhasLayout();
        }
        db::Query& obs = j.Q_Observacao;
        // Q_Observacao belongs to the job and may still be open with another statement, so it is
        // closed before its SQL is replaced.
        obs.close();
        obs.sql().setText(sqlObservacaoPropria(f, ObservacaoMarchant(j)));
        obs.open({{QStringLiteral("sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
        return imprime ? LinhasDoConjunto(obs) : LinhasLayout();
    });
    dados.linhas.insert(QStringLiteral("textoPedido"), [&] { return leTextoPedido(f, j); });
    dados.linhas.insert(QStringLiteral("resumo"), [&j] { return LinhasResumoNota(j); });
    dados.linhas.insert(QStringLiteral("vencimentos"), [&] { return leVencimentos(f, nota); });

    dados.condicoes.insert(QStringLiteral("emissaoAutorizada"), [&f] { return f.emissaoAutorizada; });
    // The client's state alone decides: an empty or null UF_CLIENTE makes the invoice an export.
    // "exportacao" is the negation of this same function, so an invoice gets one of the two lower
    // blocks and not both.
    auto nacional = [&nota] { return !ValorColuna(nota, "UF_CLIENTE").toString().isEmpty(); };
    dados.condicoes.insert(QStringLiteral("nacional"), nacional);
    dados.condicoes.insert(QStringLiteral("exportacao"), [nacional] { return !nacional(); });
    // A null PERCENTUAL_BASE counts as 0 and lets the summary print; any other value suppresses
    // it. The value comes from Q_Parametros, so the answer depends on the hook below having run.
    dados.condicoes.insert(QStringLiteral("resumo"), [&j, nacional] {
        return nacional() && ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE").toDouble() == 0;
    });
    dados.condicoes.insert(QStringLiteral("vencimentos"), [&f, nacional] { return nacional() && f.vencimentos; });

    // Runs when printing reaches the hook block, after the items and observations and before the
    // totals.
    dados.ganchos.insert(QStringLiteral("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        // The freight type is taken from the last item row, which stands for the whole invoice.
        // With no items, or with a null type, the parameter is passed on as null rather than as an
        // empty text.
        const QVariant tipoFrete = linhas.empty() ? QVariant() : linhas.back().value(QStringLiteral("TIPO_FRETE"));
        j.Q_Frete.open(
            {{QStringLiteral("sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")},
             {QStringLiteral("TIPO_FRETE"), tipoFrete.isNull() ? QVariant() : QVariant(tipoFrete.toString())}});
    });
    // All three must hold: the member has such texts, the species is NS and the category is 99. A
    // member without texts therefore prints the price list for these invoices like for any other.
    dados.condicoes.insert(QStringLiteral("ns99"), [&] {
        return !f.textosNs99.empty() && ValorColuna(nota, "ESPECIE").toString().trimmed() == QLatin1String("NS") &&
               ValorColuna(nota, "CATEGORIA_PEDIDO_NOTA").toString().trimmed() == QLatin1String("99");
    });
    dados.linhas.insert(QStringLiteral("ns99"), [&f] {
        LinhasLayout rows;
        for (const QString& texto : f.textosNs99) rows.push_back({{QStringLiteral("TEXTO"), texto}});
        return rows;
    });
    // Uses the full list and not `impressas`, so dropping seal rows from the paper has no effect
    // on which products are checked.
    dados.linhas.insert(QStringLiteral("pauta"), [&] { return lePautaFiscal(f, j, linhas); });
    // A field source receives the name of the column wanted; it is ignored here because kContrato
    // asks for a single one.
    dados.campos.insert(QStringLiteral("contrato"), [&](const QString&) { return leContrato(f, nota); });
    dados.linhas.insert(QStringLiteral("notaPedido"), [&] { return leNotaPedido(f, nota); });
    dados.linhas.insert(QStringLiteral("cambio"), [&] { return leCambio(f, nota); });

    // Most of the functions stored in `dados` refer to locals of this method, so `dados` is of use
    // only until it returns. The queries behind them run during this call, wherever a block asks
    // for them.
    ImprimeDescricao(r, d, dados);
    // Recording comes last: if printing throws, the invoice is not written back as printed. The
    // series is the one checked at the start, so it is not read a second time.
    GravaNotaImpressa(f.tag, ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA"), ValorColuna(nota, "SEQUENCIAL_PEDIDO"), serie);
}

} // namespace zelta::layouts::frezzo
