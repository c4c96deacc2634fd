// The document without fiscal validity of the billed-invoices window: an A4
// page per invoice (those under key 0 whose category asks for it) with its
// items and titles; once it is printed those invoices count as printed.
#include "billing/U_Nota_Faturada.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QFont>

namespace zelta {

namespace {

// Drives the whole document: each row becomes one page, and its SEQUENCIAL_NOTA_SAIDA is the
// parameter later handed to the item and title queries. The join to the category is an inner one,
// so an invoice without a category drops out, while the left joins keep an invoice whose company,
// client, carrier or load is absent. HORA_SAIDA is the database clock when the query opens, not a
// stored time. The selection by key 0 and category flag is repeated in
// ppReport_DocPrintingComplete, and the two must stay equal.
const char* const kSqlDoc =
    R"(SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(NS.NOTA_SAIDA, 'FM00000000') NUMERO_NOTA,
       NS.SERIE, NS.DATA_EMISSAO, NS.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,
       E.RAZAO_SOCIAL NOME_EMPRESA, TRIM(NVL(E.ENDERECO, E.LOGRADOURO || ' ' || E.NUMERO)) ENDERECO_EMPRESA,
       'CEP ' || E.CEP || ' ' || E.MUNICIPIO || ' - ' || E.UF LINHA_CEP_EMPRESA,
       'Fone ' || E.FONE || '    Fax ' || E.FAX LINHA_FONE_EMPRESA, 'Site ' || E.HOME_PAGE LINHA_SITE_EMPRESA,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, NVL(C.CNPJ, C.CGC) CNPJ_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,
       TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE,
       C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE,
       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, DECODE(NS.TIPO_FRETE, 'C', '1', 'F', '2') FRETE_POR_CONTA,
       NVL(NS.PLACA_VEICULO, R.PLACA_VEICULO) PLACA_VEICULO, NVL(NS.UF_PLACA, R.UF_PLACA) UF_PLACA,
       NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES, NS.MARCA, NS.PESO_BRUTO, NS.PESO_LIQUIDO,
       NS.TOTAL_PRODUTOS, NS.FRETE, NS.DESPESAS_ACESSORIAS, NS.VALOR_TOTAL
  FROM ZELTA_MAT.NOTA_SAIDA NS
  JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
   AND CP.GERA_DOC_SEM_VALIDADE_FISCAL = 1
 ORDER BY NS.NOTA_SAIDA)";

// The weight column carries the quantity for units sold by area or volume.
const char* const kSqlItem =
    R"(SELECT /*PRG#4492*/ P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO,
       I.QUANTIDADE, NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) UNIDADE,
       DECODE(LOWER(NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)), 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO) PESO,
       I.VALOR_UNITARIO, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS,
       DECODE(LOWER(NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)), 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO)
         * I.VALOR_UNITARIO TOTAL_ITEM
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 ORDER BY P.CODIGO_PRODUTO)";

// The original due date under the species' 'O' rule, as every other title
// statement of the window reads it.
const char* const kSqlTit = R"(SELECT /*PRG#4492*/ T.NUMERO_TITULO NDUP,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO), T.DATA_VENCIMENTO) DVENC,
       T.VALOR * NVL(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NS.DATA_EMISSAO), 1) VDUP
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_FIN.TITULO_RECEBER T,
       ZELTA_FIN.ESPECIE_COBRANCA EC
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
   AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
   AND NVL(RT.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA) = NS.SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA
 ORDER BY T.NUMERO_TITULO)";

QFont fonte(double tamanho, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The floating-point setter is needed because the page uses fractional sizes such as 5.5 and
    // 7.5.
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    return f;
}

// A null field gives an empty text instead of a formatted zero, so a blank cell means no value was
// recorded and 0.00 means a real zero.
QString valor(const print::ReportContext& c, const char* campo, const char* mascara = "###,###,##0.00") {
    const QVariant v = c.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : core::formatFloat(QString::fromLatin1(mascara), core::Decimal::fromVariant(v));
}

// Drops the time part and prints day first whatever the locale: 2024-03-05 14:30 becomes
// 05/03/2024. Null gives an empty text.
QString dataTexto(const print::ReportContext& c, const char* campo) {
    const QVariant v = c.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// A caption over its value.
void celula(print::Band& b, const QString& nome, const QRectF& r, const QString& titulo,
            std::function<QString(const print::ReportContext&)> conteudo, Qt::Alignment alinhamento = Qt::AlignLeft) {
    // The three pieces share a prefix, and the bare name belongs to the value. In a cell 24 high
    // the caption takes 1 to 8 and the value 8 to 23, which leaves one unit free above the lower
    // edge; a cell must be more than 9 high for the value to have any room.
    b.addBox(nome + QStringLiteral("Moldura"), r);
    b.addLabel(nome + QStringLiteral("Titulo"), QRectF(r.x() + 2, r.y() + 1, r.width() - 4, 7), titulo).font =
        fonte(5.5);
    print::ReportItem& v =
        b.addExpression(nome, QRectF(r.x() + 2, r.y() + 8, r.width() - 4, r.height() - 9), std::move(conteudo));
    // The reference returned by the band is used to style the value after it was added; the
    // caller's alignment is only the horizontal part, and the top flag is joined to it here.
    v.font = fonte(7.5);
    v.alignment = alinhamento | Qt::AlignTop;
}

// The closure keeps the pointer and not a copy of the name, and it runs at print time, long after
// the page was built. Pass string literals only; the buffer of a temporary string would be gone by
// then.
std::function<QString(const print::ReportContext&)> campo(const char* nome) {
    return [nome](const print::ReportContext& c) { return c.text(QString::fromLatin1(nome)); };
}

} // namespace

// Builds the layout on the first call and returns the same report afterwards, so whatever is
// changed on it, such as the loaded logo, carries over to later printings. No query is opened
// here: the report's beforePrint opens Q_Doc, and the group header opens the titles and items of
// each invoice.
print::Report& TF_Nota_Faturada::ppReport_Doc() {
    if (ppReport_Doc_) return *ppReport_Doc_;
    Q_Doc.sql().setText(QString::fromUtf8(kSqlDoc));
    // Weight and total follow the unit, compared in lower case: 10 'M2' at 3.00 totals 30.00
    // whatever the weight, while a 'kg' line weighing 12.5 totals 37.50. A null weight on such a
    // line makes the total null, and the cell stays blank.
    Q_Item.sql().setText(QString::fromUtf8(kSqlItem));
    // Titles are reached through the invoice's order. A relation row with no invoice of its own
    // counts for every invoice of that order, and one that names another invoice is left out. The
    // value is converted by the index at the issue date, with 1 when there is none: 100.00 at 1.25
    // prints as 125.00.
    Q_Tit.sql().setText(QString::fromUtf8(kSqlTit));
    // The reports receive plain pointers to these pipelines, so the window owns them and they must
    // live as long as the report.
    dadosDoc_ = std::make_unique<print::DataSetPipeline>(Q_Doc);
    dadosItem_ = std::make_unique<print::DataSetPipeline>(Q_Item);
    dadosTit_ = std::make_unique<print::DataSetPipeline>(Q_Tit);
    ppReport_Doc_ = std::make_unique<print::Report>();
    print::Report& r = *ppReport_Doc_;
    r.title = QStringLiteral("Documento sem Validade Fiscal");
    r.data = dadosDoc_.get();
    r.device = QStringLiteral("Screen");
    // When none of the selected invoices belongs to a category that asks for this document,
    // nothing is printed.
    r.printIfEmpty = false;
    r.beforePrint = [this](print::Report&) { ppReport_DocBeforePrint(); };
    const double w = r.bandWidth();

    // Breaks on the key and not on the printed number, so number 00000123 of series 1 and the same
    // number of series 2 get a page each.
    print::Group& nota = r.addGroup(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    nota.newPage = true;
    print::Band& cab = nota.header;
    cab.height = 244;
    // Runs before the sub-reports of the same invoice, so their queries already stand on it when
    // they start.
    cab.beforePrint = [this](print::Band&, const print::ReportContext& c) {
        ppHeaderBand2BeforePrint(c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    };
    // Starts empty; ppReport_DocBeforePrint looks this item up by its name to put the logo in, so
    // the two names must change together.
    cab.addImage(QStringLiteral("ppImage1"), QRectF(0, 0, 90, 56), QImage());
    cab.addImage(QStringLiteral("ppImage2"), QRectF(w - 90, 0, 90, 56), QImage()).visible = false;
    // The text starts at 96 and ends at w - 194, four units before the document box at w - 190.
    cab.addField(QStringLiteral("ppNomeEmpresa"), QRectF(96, 0, w - 290, 14), QStringLiteral("NOME_EMPRESA")).font =
        fonte(10, true);
    const char* linhasEmpresa[] = {"ENDERECO_EMPRESA", "LINHA_CEP_EMPRESA", "LINHA_FONE_EMPRESA", "LINHA_SITE_EMPRESA"};
    for (int i = 0; i < 4; ++i)
        cab.addField(QStringLiteral("ppEmpresa%1").arg(i + 1), QRectF(96, 15 + i * 10, w - 290, 10),
                     QString::fromLatin1(linhasEmpresa[i]))
            .font = fonte(7);
    cab.addBox(QStringLiteral("ppCaixaDocumento"), QRectF(w - 190, 0, 190, 56));
    cab.addLabel(QStringLiteral("ppTituloDocumento"), QRectF(w - 186, 2, 182, 12),
                 QStringLiteral("DOCUMENTO SEM VALOR FISCAL"))
        .font = fonte(8, true);
    cab.addExpression(QStringLiteral("ppNumero"), QRectF(w - 186, 16, 182, 12),
                      [](const print::ReportContext& c) {
                          return QStringLiteral("Nº ") + c.text(QStringLiteral("NUMERO_NOTA")) +
                                 QStringLiteral("   Série ") + c.text(QStringLiteral("SERIE"));
                      })
        .font = fonte(9, true);
    // The three cells, 63, 63 and 64 wide, fill the 190 of the document box exactly.
    celula(cab, QStringLiteral("ppEmissao"), QRectF(w - 190, 30, 63, 24), QStringLiteral("EMISSÃO"),
           [](const print::ReportContext& c) { return dataTexto(c, "DATA_EMISSAO"); });
    celula(cab, QStringLiteral("ppSaida"), QRectF(w - 127, 30, 63, 24), QStringLiteral("SAÍDA"),
           [](const print::ReportContext& c) { return dataTexto(c, "DATA_SAIDA"); });
    celula(cab, QStringLiteral("ppHora"), QRectF(w - 64, 30, 64, 24), QStringLiteral("HORA"), campo("HORA_SAIDA"));

    cab.addLabel(QStringLiteral("ppSecaoDestinatario"), QRectF(0, 62, w, 9), QStringLiteral("DESTINATÁRIO")).font =
        fonte(6.5, true);
    // In each row of the client block the fractions of w add up to 1, here 0.6 + 0.2 + 0.2;
    // widening one cell means narrowing a neighbour and moving the ones after it.
    celula(cab, QStringLiteral("ppRazaoCliente"), QRectF(0, 72, w * 0.6, 24), QStringLiteral("NOME/RAZÃO SOCIAL"),
           campo("RAZAO_SOCIAL_CLIENTE"));
    celula(cab, QStringLiteral("ppCnpjCliente"), QRectF(w * 0.6, 72, w * 0.2, 24), QStringLiteral("CNPJ/CPF"),
           campo("CNPJ_CLIENTE"));
    celula(cab, QStringLiteral("ppIeCliente"), QRectF(w * 0.8, 72, w * 0.2, 24), QStringLiteral("INSCRIÇÃO ESTADUAL"),
           campo("INSCRICAO_CLIENTE"));
    celula(cab, QStringLiteral("ppEnderecoCliente"), QRectF(0, 96, w * 0.45, 24), QStringLiteral("ENDEREÇO"),
           campo("ENDERECO_CLIENTE"));
    celula(cab, QStringLiteral("ppBairroCliente"), QRectF(w * 0.45, 96, w * 0.2, 24), QStringLiteral("BAIRRO"),
           campo("BAIRRO_CLIENTE"));
    celula(cab, QStringLiteral("ppCepCliente"), QRectF(w * 0.65, 96, w * 0.1, 24), QStringLiteral("CEP"),
           campo("CEP_CLIENTE"));
    celula(cab, QStringLiteral("ppCidadeCliente"), QRectF(w * 0.75, 96, w * 0.2, 24), QStringLiteral("MUNICÍPIO"),
           campo("CIDADE_CLIENTE"));
    celula(cab, QStringLiteral("ppUfCliente"), QRectF(w * 0.95, 96, w * 0.05, 24), QStringLiteral("UF"),
           campo("UF_CLIENTE"));

    cab.addLabel(QStringLiteral("ppSecaoTransporte"), QRectF(0, 126, w, 9), QStringLiteral("TRANSPORTADOR / VOLUMES"))
        .font = fonte(6.5, true);
    celula(cab, QStringLiteral("ppTransportadora"), QRectF(0, 136, w * 0.45, 24), QStringLiteral("RAZÃO SOCIAL"),
           campo("RAZAO_SOCIAL_TRANSPORTADORA"));
    celula(
        cab, QStringLiteral("ppFretePorConta"), QRectF(w * 0.45, 136, w * 0.2, 24), QStringLiteral("FRETE POR CONTA"),
        [](const print::ReportContext& c) {
            const QString t = c.text(QStringLiteral("FRETE_POR_CONTA"));
            // The query yields 1 for freight type C and 2 for F; any other type arrives as null
            // and leaves the cell blank.
            return t == u"1" ? QStringLiteral("1-Emitente") : t == u"2" ? QStringLiteral("2-Destinatário") : QString();
        });
    celula(cab, QStringLiteral("ppPlaca"), QRectF(w * 0.65, 136, w * 0.2, 24), QStringLiteral("PLACA DO VEÍCULO"),
           campo("PLACA_VEICULO"));
    celula(cab, QStringLiteral("ppUfPlaca"), QRectF(w * 0.85, 136, w * 0.15, 24), QStringLiteral("UF"),
           campo("UF_PLACA"));
    celula(cab, QStringLiteral("ppVolumes"), QRectF(0, 160, w * 0.15, 24), QStringLiteral("QUANTIDADE"),
           campo("QUANTIDADE_VOLUMES"), Qt::AlignRight);
    celula(cab, QStringLiteral("ppEspecie"), QRectF(w * 0.15, 160, w * 0.25, 24), QStringLiteral("ESPÉCIE"),
           campo("ESPECIE_VOLUMES"));
    celula(cab, QStringLiteral("ppMarca"), QRectF(w * 0.4, 160, w * 0.2, 24), QStringLiteral("MARCA"), campo("MARCA"));
    celula(
        cab, QStringLiteral("ppPesoBruto"), QRectF(w * 0.6, 160, w * 0.2, 24), QStringLiteral("PESO BRUTO"),
        [](const print::ReportContext& c) { return valor(c, "PESO_BRUTO", "###,###,##0.000"); }, Qt::AlignRight);
    celula(
        cab, QStringLiteral("ppPesoLiquido"), QRectF(w * 0.8, 160, w * 0.2, 24), QStringLiteral("PESO LÍQUIDO"),
        [](const print::ReportContext& c) { return valor(c, "PESO_LIQUIDO", "###,###,##0.000"); }, Qt::AlignRight);

    cab.addLabel(QStringLiteral("ppSecaoTotais"), QRectF(0, 190, w, 9), QStringLiteral("TOTAIS")).font =
        fonte(6.5, true);
    const struct {
        const char* titulo;
        const char* campo;
    } totais[] = {{"VALOR DOS PRODUTOS", "TOTAL_PRODUTOS"},
                  {"VALOR DO FRETE", "FRETE"},
                  {"OUTRAS DESPESAS", "DESPESAS_ACESSORIAS"},
                  {"VALOR TOTAL", "VALOR_TOTAL"}};
    for (int i = 0; i < 4; ++i) {
        // The closure outlives this function and the local table, so it takes the pointer to the
        // literal, which stays valid, and not a reference into the table.
        const char* nomeCampo = totais[i].campo;
        celula(
            cab, QStringLiteral("ppTotal%1").arg(i + 1), QRectF(i * w / 4, 200, w / 4, 24),
            QString::fromUtf8(totais[i].titulo),
            [nomeCampo](const print::ReportContext& c) { return valor(c, nomeCampo); }, Qt::AlignRight);
    }

    // The titles, then the items, each reopened for the invoice being printed.
    cab.addLabel(QStringLiteral("ppSecaoFatura"), QRectF(0, 232, w, 9), QStringLiteral("FATURA")).font =
        fonte(6.5, true);
    // The main detail has no items of its own; what follows the header comes from the two
    // sub-reports, in the order they are added below.
    r.detail.height = 1;
    auto titulos = std::make_unique<print::Report>();
    titulos->data = dadosTit_.get();
    // An invoice without titles prints no title list, though the FATURA caption stays because it
    // belongs to the group header.
    titulos->printIfEmpty = false;
    titulos->titleBand.height = 10;
    titulos->detail.height = 10;
    const char* const colunasTit[][2] = {{"Duplicata", "NDUP"}, {"Vencimento", "DVENC"}, {"Valor", "VDUP"}};
    for (int i = 0; i < 3; ++i)
        titulos->titleBand
            .addLabel(QStringLiteral("ppTitTitulo%1").arg(i), QRectF(i * 110, 0, 108, 9),
                      QString::fromUtf8(colunasTit[i][0]))
            .font = fonte(6.5, true);
    titulos->detail.addField(QStringLiteral("ppNdup"), QRectF(0, 0, 108, 9), QStringLiteral("NDUP")).font = fonte(7.5);
    titulos->detail
        .addExpression(QStringLiteral("ppDvenc"), QRectF(110, 0, 108, 9),
                       [](const print::ReportContext& c) { return dataTexto(c, "DVENC"); })
        .font = fonte(7.5);
    print::ReportItem& vdup =
        titulos->detail.addExpression(QStringLiteral("ppVdup"), QRectF(220, 0, 108, 9),
                                      [](const print::ReportContext& c) { return valor(c, "VDUP"); });
    vdup.font = fonte(7.5);
    vdup.alignment = Qt::AlignRight | Qt::AlignTop;
    // Ownership passes to the main report here, so the sub-report has to be complete before this
    // call. The callback asks for the same invoice the header has already loaded, and in that case
    // the queries are left as they are.
    r.addSubReport(std::move(titulos), [this](print::Report&, const print::ReportContext& c) {
        ppHeaderBand2BeforePrint(c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    });

    auto itens = std::make_unique<print::Report>();
    itens->data = dadosItem_.get();
    itens->printIfEmpty = false;
    itens->titleBand.height = 22;
    itens->detail.height = 11;
    itens->titleBand.addLabel(QStringLiteral("ppSecaoItens"), QRectF(0, 2, w, 9), QStringLiteral("DADOS DOS PRODUTOS"))
        .font = fonte(6.5, true);
    // One row per column, left to right. A width of 0 marks the column that takes the space left
    // over, and a null mask prints the field's text unformatted.
    const struct {
        const char* titulo;
        const char* campo;
        double largura;
        bool numero;
        const char* mascara;
    } colunas[] = {{"CÓDIGO", "CODIGO_PRODUTO", 50, false, nullptr},
                   {"DESCRIÇÃO", "DESCRICAO", 0, false, nullptr},
                   {"QTDE.", "QUANTIDADE", 45, true, "###,##0.###"},
                   {"UN.", "UNIDADE", 28, false, nullptr},
                   {"PESO", "PESO", 55, true, "###,##0.000"},
                   {"VL. UNIT.", "VALOR_UNITARIO", 55, true, "###,##0.0000"},
                   {"CST", "CODIGO_SITUACAO_TRIBUTARIA", 28, false, nullptr},
                   {"ICMS %", "ALIQUOTA_ICMS", 35, true, "##0.00"},
                   {"VL. TOTAL", "TOTAL_ITEM", 65, true, "###,###,##0.00"}};
    // The fixed widths add up to 361, so the description gets w - 361. Only one column may have
    // width 0, since each such column would take the whole remainder.
    double fixas = 0;
    for (const auto& c : colunas) fixas += c.largura;
    double x = 0;
    for (const auto& c : colunas) {
        const double largura = c.largura > 0 ? c.largura : w - fixas;
        itens->titleBand
            .addLabel(QStringLiteral("ppItemTitulo_") + QString::fromLatin1(c.campo), QRectF(x, 12, largura - 2, 9),
                      QString::fromUtf8(c.titulo))
            .font = fonte(6, true);
        // Copied out of the loop's element because the closure runs after the table is gone.
        const char* nomeCampo = c.campo;
        const char* mascara = c.mascara;
        print::ReportItem& item = itens->detail.addExpression(
            QStringLiteral("ppItem_") + QString::fromLatin1(c.campo), QRectF(x, 1, largura - 2, 9),
            [nomeCampo, mascara](const print::ReportContext& ctx) {
                return mascara ? valor(ctx, nomeCampo, mascara) : ctx.text(QString::fromLatin1(nomeCampo));
            });
        item.font = fonte(7);
        // Numbers are tested first, so ICMS % goes to the right although it is narrower than 40.
        // The narrow texts, UN. and CST, are centred, and the test for a width above 0 keeps the
        // description out of that case.
        if (c.numero)
            item.alignment = Qt::AlignRight | Qt::AlignTop;
        else if (c.largura > 0 && c.largura < 40)
            item.alignment = Qt::AlignHCenter | Qt::AlignTop;
        // Advances by the full width while the items are 2 narrower, which leaves the gap between
        // columns.
        x += largura;
    }
    r.addSubReport(std::move(itens), [this](print::Report&, const print::ReportContext& c) {
        ppHeaderBand2BeforePrint(c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    });
    return r;
}

void TF_Nota_Faturada::ppReport_DocBeforePrint() {
    // Closed and opened at each printing because the invoices under key 0 may have changed since
    // the last one, and an open query would still hold the old rows.
    Q_Doc.close();
    Q_Doc.open();
    print::ReportItem* logo = nullptr;
    for (auto& g : ppReport_Doc().groups())
        if (!logo) logo = g->header.item(QStringLiteral("ppImage1"));
    // The company's logo is read once; a company without one prints without it.
    if (logo && logo->visible && logo->tag == 0) {
        // A failure to read the logo must not stop the document, so the exception ends here and
        // the image stays empty.
        try {
            logo->image = LogotipoEmpresa();
        } catch (const std::exception&) {
        }
        // Set after a failure as well as a success, so a failed read is not tried again while this
        // report object lives.
        logo->tag = 1;
    }
}

// Puts the title and item queries on one invoice. It is called by the group header and again by
// both sub-reports: for invoice 501 the first call closes, binds and opens both, the later ones
// find 501 and do nothing, and the header of 502 starts the cycle again.
void TF_Nota_Faturada::ppHeaderBand2BeforePrint(const QVariant& sequencialNota) {
    for (db::Query* q : {&Q_Tit, &Q_Item}) {
        // The active test matters because a closed query can still carry the same parameter value
        // and would then be skipped without any rows. A query that passes both tests is not
        // rewound.
        if (q->active() && q->paramByName(QStringLiteral("sequencial_nota")).value() == sequencialNota) continue;
        q->close();
        q->paramByName(QStringLiteral("sequencial_nota")).setValue(sequencialNota);
        q->open();
    }
}

// Meant to run once the printing has finished, while key 0 still holds the invoices that were
// printed, since the selection is read again here and not taken from Q_Doc.
void TF_Nota_Faturada::ppReport_DocPrintingComplete() {
    db::Query q(DataBaseName(), QStringLiteral("Q_Doc_Impresso"));
    db::Transaction transacao(q.database());
    // The category condition keeps the other selected invoices untouched: with 501, 502 and 503
    // under key 0 and 502 in a category without the flag, only 501 and 503 become 'I'. The
    // previous status is not tested, so a second printing simply writes 'I' again.
    q.sql().setText(
        QStringLiteral("update /*PRG 4492*/ zelta_mat.nota_saida n set n.situacao = 'I' "
                       " where n.sequencial_nota_saida in (select numero from zelta.clausula_in where chave = 0) "
                       "   and n.sequencial_categoria_pedido in (select c.sequencial_categoria_pedido "
                       "                                           from zelta_ven.categoria_pedido c "
                       "                                          where c.gera_doc_sem_validade_fiscal = 1)"));
    q.execSql();
    // Reached only if the update succeeded; an exception from execSql leaves the method before the
    // commit.
    transacao.commit();
}

} // namespace zelta
