// The Glacen continuous forms: one engine (header on every page, the capacity
// test before every item-block line, the carried total, the voided boxes of a
// page that continues) and each form's tables.
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacenContinuo.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/AreaTransporte.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen_p.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <limits>
#include <optional>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;

// Shared by the totals, the title values, the unit prices and the item totals of the three forms,
// so a change here shows in all of them. Alignment is a separate step: the item rows and the
// titles add alinhaDireita(10), while the totals tables print the formatted text from its column
// as it comes.
const Passo Dinheiro = mascara("###,###,##0.00");
// The inner quotation marks make it literal text in a position table, as with "XX" and "0,00", and
// not the name of a column to look up.
const QString kAsteriscos = QStringLiteral("\"********\"");

// A column of titles: its first line, how many it holds, and the columns of
// number, due date and value.
struct ColunaTitulos {
    int primeira, quantos;
    // Columns are given as they stand on the form; the titles source subtracts 1, because the
    // positions of kTitulo start at column 1.
    int numero, vencimento, valor;
};

// The kind is only looked at when the invoice has freight above zero; otherwise no form prints a
// freight line.
enum class LinhaFrete {
    Nenhuma, // no freight line in the item block
    Cif,     // the CIF sentence with the amount
    CifOuMs  // base, ICMS and rate for a company in MS, the CIF sentence elsewhere
};

// All that differs between the three forms is data here; the engine below has no test for a
// particular form. The spans do not own their tables, and the layout keeps a reference to the
// form, so the form and its tables must live as long as the program prints. The file-level
// constants satisfy that.
struct FormularioContinuo {
    QString tag;                        // program tag of the NCM, driver and price-list statements
    std::span<const Posicao> cabecalho; // every page
    int linhaCabecalho;                 // L the header leaves (the item block starts on the next line)
    int capacidade;                     // counted item-block lines a page
    int linhaExtenso;                   // L before the amount in words; 0: none
    std::span<const ColunaTitulos> titulos;
    std::span<const Posicao> produto; // item rows, relative to the row's line
    std::span<const Posicao> texto;
    std::span<const Posicao> desconto; // a body note's discount, on the note's last line
    std::span<const Posicao> observacao; // a piece of 143 of the tax observations, on its line
    LinhaFrete frete;
    std::span<const Posicao> totais;   // totals, carrier, volumes and order (last page)
    std::span<const Posicao> anulados; // the boxes of a page that continues
    // The line itself, unlike linhaExtenso and linhaResumo, which name the line before;
    // descricao() takes 1 off for the block that prints it.
    int linhaProdutor;
    QString nomeEmpresa9; // the SIF line's name for company 9; empty: its legal name
    int linhaSuframa;
    int linhaResumo; // L before the first summary row
    std::span<const Posicao> resumo;
    std::optional<PautaGlacen> pauta;
    int linhaNcm, colunaNcm, ncmPorLinha; // the first code's line and column; 16 columns apart
    int linhaMotorista;
    std::span<const Posicao> canhoto; // the stub's texts (last page)
};

// Capacity and header line come from the form, so the carried-total area and the description agree
// on where the block starts. The two captions are for the foot of a page that continues and for
// the top of the next one, and have the same padded length.
const RegrasTransporte regrasTransporte(const FormularioContinuo& f) {
    return {f.capacidade,
            f.linhaCabecalho,
            10,
            QStringLiteral("A TRANSPORTAR....           "),
            QStringLiteral("DE TRANSPORTE....           "),
            QStringLiteral("##,###,##0.00")};
}

// A text at column 3 of its line (the producer's and the SUFRAMA line).
const Posicao kLinhaTexto[] = {{0, 3, QStringLiteral("TEXTO"), {}, {}, {}, true}};
// The driver line: its first 80 characters at column 2.
const Posicao kMotorista[] = {{0, 2, QStringLiteral("MOTORISTA"), {primeiros(80)}, {}, {}, true}};
// The amount in words from column 17, a piece a line.
const Posicao kExtenso[] = {{0, 17, QStringLiteral("TEXTO"), {}, {}, {}, true}};
// A title's number, due date and value, each placed at its column's position.
const Posicao kTitulo[] = {
    {0, 1, QStringLiteral("NUMERO"), {}, {}, QStringLiteral("NUMERO"), true},
    {0, 1, QStringLiteral("VENCIMENTO"), {}, {}, QStringLiteral("VENCIMENTO"), true},
    {0, 1, QStringLiteral("VALOR"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("VALOR"), true},
};
// The longest piece must fit the page's 165 columns: from column 14 it ends at 14 + 143 - 1 = 156,
// and from column 10 at 152. imprimeNota cuts the text with this same constant.
constexpr int kPedacoObservacao = 143;
// Continuo and Morendo start the observations under their description column, 14; Sorrada does the
// same at its own column 10 with the next table.
const Posicao kObservacao14[] = {{0, 14, QStringLiteral("TEXTO"), {}, {}, {}, true}};
const Posicao kObservacao10[] = {{0, 10, QStringLiteral("TEXTO"), {}, {}, {}, true}};
// A line of a body note, and the CIF freight sentence.
const Posicao kTextoNota[] = {{0, 11, QStringLiteral("TEXTO"), {}, {}, {}, true}};
// The freight line of a company in MS: its base, ICMS and rate.
const Posicao kFreteMs[] = {
    {0, 11, QStringLiteral("\"Base Cálculo FRETE:\""), {}, {}, {}, true},
    {0, 30, QStringLiteral("FRETE"), {mascara("#,###,##0.00"), alinhaDireita(9)}, {}, {}, true},
    {0, 42, QStringLiteral("\"Valor ICMS Frete:\""), {}, {}, {}, true},
    {0, 58, QStringLiteral("ICMS"), {mascara("##,##0.00"), alinhaDireita(9)}, {}, {}, true},
    {0, 67, QStringLiteral("\" Aliq:\""), {}, {}, {}, true},
    {0, 74, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// The form as data: the header on every page, the amount in words and the
// titles, the item block through the carried-total area (a capacity test
// before every line it takes, a note's carriage returns too), the freight
// line, the totals, the additional data and the stub.
DescricaoLayout descricao(const FormularioContinuo& f) {
    using B = BlocoLayout;
    // The source, hook and condition names set below are plain strings that imprimeNota must
    // register under the same spelling in its DadosLayout. Renaming one means changing both
    // functions.
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    // Positions in the tables have to fall within 88 lines and 165 columns. The lowest line they
    // use is 85 and the rightmost starting column is 153.
    d.pagina = {88, 165, print::Oito, print::S20cpp, true};
    // Written back only when not previewed and not printed before; the number
    // is reserved before the header and committed with the write-back.
    d.numeracao = RegraNumeracao{false, false};
    // This prints the header of the first page. The pages that follow get the same table from the
    // carried-total area's callback in imprimeNota, so both must keep using f.cabecalho.
    d.cabecalho = {{nota, f.cabecalho}};
    // Sorrada has 0 here and gets no block at all, so its "extenso" source is registered but has
    // no block that asks for it.
    if (f.linhaExtenso > 0) {
        B extenso{B::Resumo};
        extenso.fonte = QStringLiteral("extenso");
        extenso.linha = f.linhaExtenso;
        extenso.mapa = kExtenso;
        d.blocos.push_back(extenso);
    }
    // Each row brings its own line and column and holds just one of number, due date or value; the
    // condition of the same name in kTitulo selects the position that fits it.
    B titulos{B::Colocados};
    titulos.fonte = QStringLiteral("titulos");
    titulos.campo = QStringLiteral("LINHA");
    titulos.campo2 = QStringLiteral("COLUNA");
    titulos.mapa = kTitulo;
    B itens{B::Gancho};
    itens.gancho = QStringLiteral("itens");
    // Prints nothing: it opens the parameter and freight queries that the conditions of the totals
    // and of the summary read.
    B parametros{B::Gancho};
    parametros.gancho = QStringLiteral("parametros");
    B totais{B::Mapa};
    totais.fonte = nota;
    totais.mapa = f.totais;
    // This kind of block starts on the line after its own, hence the - 1: a producer line of 71 is
    // given as 70 and prints on 71.
    B produtor{B::Resumo};
    produtor.fonte = QStringLiteral("produtor");
    produtor.linha = f.linhaProdutor - 1;
    produtor.mapa = kLinhaTexto;
    // Copied for the table and block kind; source and line are replaced and a condition is added.
    // Changes to produtor made above this line reach the SUFRAMA line too.
    B suframa = produtor;
    suframa.fonte = QStringLiteral("suframa");
    suframa.linha = f.linhaSuframa - 1;
    suframa.quando = QStringLiteral("suframa");
    // No line limit: a long summary runs into the lines below, as on the form.
    B resumo{B::Resumo};
    // Rows go down from the line after linhaResumo. On Sorrada that is 71 and 72, and a third row
    // reaches 73, the line of the first NCM code.
    resumo.fonte = QStringLiteral("resumo");
    resumo.linha = f.linhaResumo;
    resumo.mapa = f.resumo;
    resumo.quando = QStringLiteral("resumo");
    // The order carries meaning. Titles come before the items so that they land on the first page.
    // The items must run before parametros, because they find the freight type its query needs,
    // and parametros before the totals and the summary, whose conditions read those queries. What
    // follows the items lands on the last page.
    d.blocos.insert(d.blocos.end(), {titulos, itens, parametros, totais, produtor, suframa, resumo});
    // Only Continuo sets a price list. Its block has to stay behind the items hook, since its rows
    // are worked out from the item list which that hook loads.
    if (f.pauta) d.blocos.push_back(BlocoPautaGlacen(*f.pauta));
    // Codes advance 16 columns until the line is full: Continuo, with 4 a line from column 88,
    // uses 88, 104, 120 and 136. The maximum is set to the largest int so that no code is dropped
    // for its count.
    B ncm{B::Pares};
    ncm.fonte = QStringLiteral("ncm");
    ncm.campo = QStringLiteral("CODIGO_CLASSIFICACAO");
    ncm.campo2 = QStringLiteral("CLASSIFICACAO_FISCAL");
    ncm.linha = f.linhaNcm;
    ncm.coluna = f.colunaNcm;
    ncm.passo = 16;
    ncm.porLinha = f.ncmPorLinha;
    ncm.maximo = std::numeric_limits<int>::max();
    B motorista{B::Fixas};
    motorista.fonte = QStringLiteral("motorista");
    motorista.linha = f.linhaMotorista;
    motorista.mapa = kMotorista;
    // Only the stub's texts wait for the last page. The invoice number near the foot belongs to
    // the header table and so prints on each page.
    B canhoto{B::Mapa};
    canhoto.fonte = nota;
    canhoto.mapa = f.canhoto;
    d.blocos.insert(d.blocos.end(), {ncm, motorista, canhoto});
    return d;
}

// The freight line counts as an item-block line and adds nothing to the carried total.
void imprimeFrete(const FormularioContinuo& f, NotaParaImprimir& j, print::RDprint& r, AreaTransporte& area,
                  const std::function<void()>& abreFrete) {
    // Returning before area.proxima() matters: an invoice with zero or negative freight, or a form
    // without the line, uses up none of the page's capacity and cannot cause a page break here.
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant frete = ValorColuna(nota, "FRETE");
    if (f.frete == LinhaFrete::Nenhuma || !(db::values::toDecimal(frete) > core::Decimal(0))) return;
    // Stays empty for a form that prints the CIF sentence everywhere, and also when the company
    // query finds no row; both cases then fall through to the sentence.
    QString uf;
    if (f.frete == LinhaFrete::CifOuMs) {
        // The rate read further down comes from this query, and the parametros hook that also
        // opens it runs only after the item block. The caller must have set the freight type
        // first.
        abreFrete();
        // The state of the invoice's own company, not of the grid's row.
        db::Query q(DataBaseName());
        q.sql().setLines({QStringLiteral(" SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf"),
                          QStringLiteral("   FROM zelta_mat.nota_saida ns,"),
                          QStringLiteral("        zelta_fis.empresa e"),
                          QStringLiteral("  WHERE ns.sequencial_nota_saida = :nota_saida"),
                          QStringLiteral("   and  e.codigo_empresa = ns.codigo_empresa")});
        q.open({{QStringLiteral("nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
        // Trimmed so that a value padded with blanks still compares equal to MS.
        if (!q.eof()) uf = q.fieldByName("uf").asString().trimmed();
    }
    // Takes one counted line, and may close the page and start the next before it returns. Call it
    // once for each line really printed, and use the line it returns at once.
    const int L = area.proxima();
    if (uf != QLatin1String("MS")) {
        ImprimeMapa(
            r, kTextoNota, [&frete](const QString&) { return TextoFreteCif(frete); }, L);
        return;
    }
    // The whole freight is the base. With freight of 250.00 and a rate of 12, the ICMS shown is
    // 250.00 * 12 / 100 = 30.00.
    const core::Decimal aliquota = db::values::toDecimal(ValorSeAberta(j.Q_Frete, "ALIQUOTA_ICMS"));
    const QVariantHash valores{
        {QStringLiteral("FRETE"), frete},
        {QStringLiteral("ICMS"), (db::values::toDecimal(frete) * aliquota / core::Decimal(100)).toVariant()},
        {QStringLiteral("ALIQUOTA"), aliquota.toVariant()}};
    ImprimeMapa(
        r, kFreteMs, [&valores](const QString& c) { return valores.value(c); }, L);
}

// Prints one invoice in three stages: settle its number, register the sources, conditions and
// hooks the description names, then run the description and store the number. The lambdas hold
// references to locals of this function and much of their work is delayed until ImprimeDescricao
// calls them, so what they read is the state at that moment, not at registration.
void imprimeNota(const FormularioContinuo& f, const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // A previewed invoice does not have its number written back, so the preview's print button is
    // switched off; otherwise paper could leave with a number that was not stored.
    r.OpcoesPreview.BotaoImprimir = r.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
    // The company of the invoice itself. It serves the number, the producer line and the
    // write-back, whereas the parameters hook asks for EmpresaAtual().
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    NumeroNotaSaida numero(j, d);
    // Has to come before ImprimeDescricao: the header prints numero_nota_inicial, and the titles
    // are renumbered from it.
    numero.determina(empresa, r.OpcoesPreview.Preview, ValorColuna(nota, "SITUACAO").toString());

    const FonteDados dadosNota = [&j](const QString& c) -> QVariant { return ValorNotaSaida(j, c); };
    // Decided once for the whole invoice. When true, the item rows leave out the ICMS rate, the
    // price list and the tax summary are skipped, and the SUFRAMA registration line appears.
    const bool suframa = IsencaoSuframaGlacen(nota);
    // A customer without a state counts as not national, which turns off the price list and the
    // tax summary.
    const bool nacional = !ValorColuna(nota, "UF_CLIENTE").toString().isEmpty();
    // The row being printed, shared by the row conditions and by dadosLinha. The conditions
    // dereference it without a test, so it must point at a row whenever a table is printed with
    // condicoesLinha.
    const QVariantHash* linha = nullptr;
    Condicoes condicoesLinha;
    // A row without a billing unit shows its net weight, a row with one shows its quantity. Both
    // entries stand at the same column of the item tables, so porPeso and porUnidade must stay
    // exact opposites or the two would overprint or leave the column blank.
    auto semUnidade = [&linha] { return linha->value(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")).isNull(); };
    condicoesLinha.insert(QStringLiteral("quantidade"), [&linha] {
        return db::values::toDecimal(linha->value(QStringLiteral("QUANTIDADE"))) != core::Decimal(0);
    });
    condicoesLinha.insert(QStringLiteral("porPeso"), semUnidade);
    condicoesLinha.insert(QStringLiteral("porUnidade"), [semUnidade] { return !semUnidade(); });
    condicoesLinha.insert(QStringLiteral("semSuframa"), [suframa] { return !suframa; });
    condicoesLinha.insert(QStringLiteral("desconto"), [&linha] {
        return db::values::toDecimal(linha->value(QStringLiteral("DESCONTO_SUFRAMA"))) != core::Decimal(0);
    });

    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), dadosNota);
    dados.condicoes.insert(QStringLiteral("volumes"), [&nota] {
        return db::values::toDecimal(ValorColuna(nota, "QUANTIDADE_VOLUMES")) != core::Decimal(0);
    });
    // Prints "0,00" only if the parameter is 0 and the freight type is not 1. Parameter 0 with
    // type 1 shows the amount, and so does parameter 1 with any type. A null parameter reads as 0.
    // It is evaluated when the totals print, after the parametros hook has opened both queries.
    auto freteZerado = [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    };
    dados.condicoes.insert(QStringLiteral("freteZerado"), freteZerado);
    // The exact negation, because both entries share one position in the totals tables and just
    // one of them may print.
    dados.condicoes.insert(QStringLiteral("freteValor"), [freteZerado] { return !freteZerado(); });
    dados.condicoes.insert(QStringLiteral("suframa"), [suframa] { return suframa; });
    dados.condicoes.insert(QStringLiteral("pauta"), [suframa, nacional] { return !suframa && nacional; });
    // Beyond the price list's two conditions, the summary needs PERCENTUAL_BASE to be zero. It
    // reads Q_Parametros when the block is reached, so the hook that opens that query must have
    // run.
    dados.condicoes.insert(QStringLiteral("resumo"), [&j, suframa, nacional] {
        return !suframa && nacional &&
               db::values::toDecimal(ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE")) == core::Decimal(0);
    });
    // An empty text gives no row instead of a blank one, so nothing is printed at the producer
    // line.
    auto umaLinha = [](const QString& texto) {
        return texto.isEmpty() ? LinhasLayout{} : LinhasLayout{{{QStringLiteral("TEXTO"), texto}}};
    };
    dados.linhas.insert(QStringLiteral("extenso"), [&nota] {
        LinhasLayout partes;
        for (const QString& p : ValorPorExtenso(db::values::toDecimal(ValorColuna(nota, "VALOR_TOTAL")), 80))
            partes.push_back({{QStringLiteral("TEXTO"), p}});
        return partes;
    });
    // Shown under the number this invoice prints; stored only by its write-back.
    dados.linhas.insert(QStringLiteral("titulos"), [&] {
        // Closed before opening so that the titles are those of this invoice and not of the one
        // printed before it; closed again once the rows are built.
        db::Query& fatura = j.Q_Fatura;
        fatura.close();
        fatura.open({{QStringLiteral("Sequencial_Nota_Saida"), seq}});
        LinhasLayout textos;
        // Makes a row with a single value. The column is reduced by 1 because kTitulo already adds
        // column 1: 107 is passed on as 106 and prints at 107.
        auto coloca = [&textos](int L, int coluna, const QString& nome, const QVariant& valor) {
            textos.push_back({{QStringLiteral("LINHA"), L}, {QStringLiteral("COLUNA"), coluna - 1}, {nome, valor}});
        };
        for (const ColunaTitulos& c : f.titulos)
            for (int i = 0; i < c.quantos && !fatura.eof(); ++i, fatura.next()) {
                const int L = c.primeira + i;
                QString numeroTitulo = fatura.fieldByName("numero_titulo").asString();
                // Renumbered only when this run will store the invoice number; in the other cases
                // the title keeps the number read from the query.
                if (numero.gravaNota()) numeroTitulo = TituloRenumerado(j.numero_nota_inicial, numeroTitulo);
                coloca(L, c.numero, QStringLiteral("NUMERO"), numeroTitulo);
                coloca(L, c.vencimento, QStringLiteral("VENCIMENTO"), fatura.fieldByName("data_vencimento").value());
                coloca(L, c.valor, QStringLiteral("VALOR"), fatura.fieldByName("valor").value());
            }
        fatura.close();
        return textos;
    });
    // Kept outside the hook because the price list reads these rows after the hook has ended.
    // tipoFrete is outside for the same reason: the parametros hook needs it.
    LinhasLayout itens;
    QVariant tipoFrete;
    // Uses the freight type held at the moment of the call, so it must not run before the item
    // hook has chosen one. It closes first because it can run twice for one invoice, for the MS
    // freight line and again for the totals.
    auto abreFrete = [&] {
        j.Q_Frete.close();
        j.Q_Frete.open({{QStringLiteral("sequencial_nota_saida"), seq}, {QStringLiteral("TIPO_FRETE"), tipoFrete}});
    };
    dados.ganchos.insert(QStringLiteral("itens"), [&](CorridaLayout& c) {
        itens = LinhasItensNota(j);
        // The first callback fills the voided boxes of the page being left, the second prints the
        // header of the page being started. Both use the invoice's fields and not the current
        // row's.
        AreaTransporte area(
            c.impressora, regrasTransporte(f), [&] { ImprimeMapa(c.impressora, f.anulados, dadosNota); },
            [&] { ImprimeMapa(c.impressora, f.cabecalho, dadosNota); });
        const FonteDados dadosLinha = [&linha](const QString& col) { return linha ? linha->value(col) : QVariant(); };
        for (const QVariantHash& l : itens) {
            // Points into itens, which therefore must not be changed while this loop runs.
            linha = &l;
            int L = area.proxima();
            // A row is one of three kinds: with a product code it is an item, with neither code
            // nor body note it is a text line, and otherwise it is a note that may take several
            // lines.
            if (!l.value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                ImprimeMapa(c.impressora, f.produto, dadosLinha, L, condicoesLinha);
                // Added after proxima() has given the row its line, because a page break in that
                // call prints the total so far. With rows of 100.00 and 50.00 and a break between
                // them, the first page carries 100.00; adding earlier would make it 150.00 with
                // the second row still to come.
                area.soma(db::values::toDecimal(l.value(QStringLiteral("TOTAL_ITEM"))));
            } else if (l.value(QStringLiteral("OBSERVACAO_CORPO")).isNull()) {
                ImprimeMapa(c.impressora, f.texto, dadosLinha, L, condicoesLinha);
                area.soma(db::values::toDecimal(l.value(QStringLiteral("TOTAL_ITEM"))));
            } else {
                // A line per carriage return, the first on L; empty pieces
                // between two carriage returns take a line, nothing follows a
                // final one.
                QStringList pedacos =
                    LinhasQuebradas(zelta::RemoveAcentos(l.value(QStringLiteral("OBSERVACAO_CORPO")).toString()));
                // A note of A, an empty line and B, ended by a carriage return, splits into A,
                // empty, B, empty and takes three lines after this. The size test keeps the single
                // piece of a note that has no break.
                if (pedacos.size() > 1 && pedacos.back().isEmpty()) pedacos.removeLast();
                for (int i = 0; i < pedacos.size(); ++i) {
                    // The first piece uses the line already taken at the top of the loop; asking
                    // again would leave a blank counted line before it.
                    if (i > 0) L = area.proxima();
                    ImprimeMapa(
                        c.impressora, kTextoNota, [&](const QString&) { return pedacos[i]; }, L);
                }
                // L is by now the line of the note's last piece, possibly on a later page than the
                // first. The discount is printed only, and does not enter the carried total.
                ImprimeMapa(c.impressora, f.desconto, dadosLinha, L, condicoesLinha);
            }
        }
        // No row is current from here on, so dadosLinha answers with an empty value instead of the
        // last row's.
        linha = nullptr;
        for (const QVariantHash& o : LinhasObservacoesNota(j)) {
            // Flattened to one line first, so that the cut by character count is also a cut by
            // printed width.
            QString resto = zelta::TextoEmUmaLinha(o.value(QStringLiteral("OBSERVACAO")).toString());
            // Testing the trimmed rest means that an observation of blanks, or blanks left after
            // the last piece, takes no line. A text of 300 characters gives pieces of 143, 143 and
            // 14, each on a counted line of its own.
            while (!resto.trimmed().isEmpty()) {
                const QString pedaco = resto.left(kPedacoObservacao);
                ImprimeMapa(
                    c.impressora, f.observacao, [&pedaco](const QString&) { return pedaco; }, area.proxima());
                resto = resto.mid(kPedacoObservacao);
            }
        }
        // The freight type of the last product row: a trailing text or note row
        // has none and would leave the freight query empty.
        for (auto it = itens.rbegin(); it != itens.rend(); ++it)
            if (!it->value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                tipoFrete = it->value(QStringLiteral("TIPO_FRETE"));
                break;
            }
        // Runs after the search above because opening the freight query needs tipoFrete, and after
        // the observations so that freight is the last line of the block.
        imprimeFrete(f, j, c.impressora, area, abreFrete);
        // The area lives only inside this hook, so the line and the page count it reached are
        // handed back to the run here.
        c.L = area.linha();
        c.folhas = area.paginas();
    });
    // Opens both queries even if the freight line opened one already, since most paths through
    // imprimeFrete leave it untouched and the totals depend on it.
    dados.ganchos.insert(QStringLiteral("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.close();
        j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        abreFrete();
    });
    dados.linhas.insert(QStringLiteral("produtor"),
                        [&, umaLinha] { return umaLinha(LinhaProdutorGlacen(empresa, f.nomeEmpresa9)); });
    // Always gives a row; whether it prints is left to the block's "suframa" condition.
    dados.linhas.insert(QStringLiteral("suframa"), [&nota] {
        return LinhasLayout{{{QStringLiteral("TEXTO"),
                              QStringLiteral("CADASTRO SUFRAMA Nº ") + ValorColuna(nota, "SUFRAMA").toString()}}};
    });
    dados.linhas.insert(QStringLiteral("resumo"), [&j] { return LinhasResumoNota(j); });
    // The item list is passed by reference and is still empty when this is registered; it is
    // filled by the time the price-list block asks for its rows.
    dados.linhas.insert(QStringLiteral("pauta"), [&] { return LinhasPautaGlacen(f.tag, j, itens); });
    dados.linhas.insert(QStringLiteral("ncm"), [&] { return LinhasNcmNota(f.tag, seq); });
    dados.linhas.insert(QStringLiteral("motorista"), [&f, &nota] { return MotoristaGlacen(f.tag, nota); });
    ImprimeDescricao(r, d, dados);

    // Comes after the whole form has been sent, so an exception during printing leaves the invoice
    // without the new number. The callback receives the number to store and fills in the
    // parameters of the update before executing it.
    numero.grava(empresa, [&](double n) {
        db::Query& q = j.Q_Atualiza_NotaC;
        q.close();
        q.paramByName(QStringLiteral("nota")).setValue(n);
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.paramByName(QStringLiteral("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(seq);
        q.paramByName(QStringLiteral("serie")).setValue(ValorColuna(nota, "SERIE_CATEGORIA"));
        q.paramByName(QStringLiteral("especie")).setValue(ValorColuna(nota, "ESPECIE_CATEGORIA"));
        q.execSql();
    });
}

// --- the item rows of Continuo and Morendo ---

const Posicao kProduto[] = {
    {0, 2, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 14, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0,
     61,
     QStringLiteral("QUANTIDADE"),
     {mascara("00#.###"), alinhaDireita(8)},
     {},
     QStringLiteral("quantidade"),
     true},
    {0, 71, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},
    {0, 79, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 89, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0,
     100,
     QStringLiteral("PESO_LIQUIDO"),
     {mascara("#####.00"), alinhaDireita(10)},
     {},
     QStringLiteral("porPeso"),
     true},
    {0,
     100,
     QStringLiteral("QUANTIDADE"),
     {mascara("00#.###"), alinhaDireita(8)},
     {},
     QStringLiteral("porUnidade"),
     true},
    {0, 120, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 140, QStringLiteral("TOTAL_ITEM"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 153, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};
// A text row prints no quantity, so its description may run to 50 characters, up to column 63,
// where an item's is cut at 40 to stay clear of column 61. Its total is shown only when positive.
const Posicao kTexto[] = {
    {0, 14, QStringLiteral("DESCRICAO"), {primeiros(50)}, {}, {}, true},
    {0, 140, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, alinhaDireita(10)}, {}, {}, true},
};
// Used by all three forms, Sorrada included, so moving its column here moves the discount on each
// of them.
const Posicao kDesconto[] = {
    {0, 140, QStringLiteral("DESCONTO_SUFRAMA"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("desconto"), true},
};

// --- Continuo ---

const Posicao kCabecalhoContinuo[] = {
    {3, 102, QStringLiteral("\"XX\"")},
    {4, 147, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {10, 3, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {10, 55, QStringLiteral("CFOP")},
    {13, 3, QStringLiteral("NOME_CLIENTE")},
    {13, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {13, 150, QStringLiteral("DATA_EMISSAO")},
    {15, 3, QStringLiteral("ENDERECO_CLIENTE")},
    {15, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {15, 119, QStringLiteral("CEP_CLIENTE")},
    {15, 150, QStringLiteral("DATA_SAIDA")},
    {17, 3, QStringLiteral("CIDADE_CLIENTE")},
    {17, 64, QStringLiteral("FONE_CLIENTE")},
    {17, 93, QStringLiteral("UF_CLIENTE")},
    {17, 103, QStringLiteral("INSCRICAO_CLIENTE")},
    {17, 150, QStringLiteral("HORA_SAIDA")},
    {85, 147, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};
const ColunaTitulos kTitulosContinuo[] = {{21, 4, 107, 130, 149}};
const Posicao kTotaisContinuo[] = {
    {57, 19, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {57, 50, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {57, 85, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {57, 115, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {57, 145, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {59, 19, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {59, 19, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {59, 50, QStringLiteral("\"0,00\"")},
    {59, 85, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 115, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 145, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {63, 3, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 99, QStringLiteral("TIPO_FRETE")},
    {63, 107, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {63, 133, QStringLiteral("CGC_TRANSPORTADORA")},
    {65, 3, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {65, 96, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {65, 126, QStringLiteral("UF_TRANSPORTADORA")},
    {65, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {67, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {67, 23, QStringLiteral("ESPECIE_VOLUMES")},
    {67, 55, QStringLiteral("MARCA")},
    {67, 125, QStringLiteral("PESO_BRUTO"), {mascara("###.00"), alinhaDireita(10)}},
    {67, 149, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00"), alinhaDireita(10)}},
    {70, 23, QStringLiteral("PEDIDO")},
};
// Printed on a page that continues, in place of the totals. The state gets a shorter mark because
// eight asterisks from column 126 would reach column 133, where the next box starts.
const Posicao kAnuladosContinuo[] = {
    {57, 19, kAsteriscos},
    {57, 50, kAsteriscos},
    {57, 85, kAsteriscos},
    {57, 115, kAsteriscos},
    {57, 145, kAsteriscos},
    {59, 19, kAsteriscos},
    {59, 50, kAsteriscos},
    {59, 85, kAsteriscos},
    {59, 115, kAsteriscos},
    {59, 145, kAsteriscos},
    {63, 2, kAsteriscos},
    {63, 99, QStringLiteral("\"*\"")},
    {63, 107, kAsteriscos},
    {63, 133, kAsteriscos},
    {65, 2, kAsteriscos},
    {65, 96, kAsteriscos},
    {65, 126, QStringLiteral("\"**\"")},
    {65, 133, kAsteriscos},
    {67, 5, kAsteriscos},
    {67, 23, kAsteriscos},
    {67, 128, kAsteriscos},
    {67, 151, kAsteriscos},
};
// The base's first blank covers the nature code's last digit (5101 shows 510), as on the form.
const Posicao kResumoContinuo[] = {
    {0, 87, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 93, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 110, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 125, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 143, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
const Posicao kCanhotoContinuo[] = {
    {85, 40, QStringLiteral("CLIENTE_RODAPE")},
    {85, 108, QStringLiteral("VALOR_RODAPE")},
};

const FormularioContinuo kContinuo{
    .tag = QStringLiteral("/*PRG#7780*/"),
    .cabecalho = kCabecalhoContinuo,
    .linhaCabecalho = 27,
    .capacidade = 25,
    .linhaExtenso = 19,
    .titulos = kTitulosContinuo,
    .produto = kProduto,
    .texto = kTexto,
    .desconto = kDesconto,
    .observacao = kObservacao14,
    .frete = LinhaFrete::CifOuMs,
    .totais = kTotaisContinuo,
    .anulados = kAnuladosContinuo,
    .linhaProdutor = 71,
    .nomeEmpresa9 = {},
    .linhaSuframa = 73,
    .linhaResumo = 71,
    .resumo = kResumoContinuo,
    .pauta = PautaGlacen{73, 73, 77, 3, 11, 24},
    .linhaNcm = 76,
    .colunaNcm = 88,
    .ncmPorLinha = 4,
    .linhaMotorista = 78,
    .canhoto = kCanhotoContinuo,
};

// --- Sorrada ---

const Posicao kCabecalhoSorrada[] = {
    {1, 147, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {3, 104, QStringLiteral("\"XX\"")},
    {9, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp20},
    {9, 48, QStringLiteral("CFOP")},
    {13, 3, QStringLiteral("NOME_CLIENTE")},
    {13, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {13, 150, QStringLiteral("DATA_EMISSAO")},
    {16, 3, QStringLiteral("ENDERECO_CLIENTE")},
    {16, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {16, 119, QStringLiteral("CEP_CLIENTE")},
    {16, 150, QStringLiteral("DATA_SAIDA")},
    {19, 3, QStringLiteral("CIDADE_CLIENTE")},
    {19, 66, QStringLiteral("FONE_CLIENTE")},
    {19, 95, QStringLiteral("UF_CLIENTE")},
    {19, 103, QStringLiteral("INSCRICAO_CLIENTE")},
    {19, 150, QStringLiteral("HORA_SAIDA")},
    {81, 147, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};
const ColunaTitulos kTitulosSorrada[] = {{22, 4, 22, 34, 50}, {22, 5, 60, 75, 85}};
// Same fields, masks and conditions as kProduto at narrower places. A change to a rule of the item
// rows, as opposed to a position, has to be made in both tables.
const Posicao kProdutoSorrada[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 10, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0,
     53,
     QStringLiteral("QUANTIDADE"),
     {mascara("00#.###"), alinhaDireita(8)},
     {},
     QStringLiteral("quantidade"),
     true},
    {0, 64, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},
    {0, 70, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 75, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0,
     79,
     QStringLiteral("PESO_LIQUIDO"),
     {mascara("#####.00"), alinhaDireita(10)},
     {},
     QStringLiteral("porPeso"),
     true},
    {0,
     79,
     QStringLiteral("QUANTIDADE"),
     {mascara("00#.###"), alinhaDireita(8)},
     {},
     QStringLiteral("porUnidade"),
     true},
    {0, 88, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 110, QStringLiteral("TOTAL_ITEM"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 132, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};
const Posicao kTextoSorrada[] = {
    {0, 10, QStringLiteral("DESCRICAO"), {primeiros(50)}, {}, {}, true},
    {0, 140, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, alinhaDireita(10)}, {}, {}, true},
};
const Posicao kTotaisSorrada[] = {
    {53, 18, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {53, 45, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {53, 80, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {53, 110, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {53, 145, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {56, 19, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {56, 19, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {56, 45, QStringLiteral("\"0,00\"")},
    {56, 80, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {56, 110, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {56, 145, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {60, 3, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {60, 92, QStringLiteral("TIPO_FRETE")},
    {60, 98, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {60, 133, QStringLiteral("CGC_TRANSPORTADORA")},
    {62, 3, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {62, 80, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {62, 119, QStringLiteral("UF_TRANSPORTADORA")},
    {62, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {65, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {65, 23, QStringLiteral("ESPECIE_VOLUMES")},
    {65, 55, QStringLiteral("MARCA")},
    {65, 117, QStringLiteral("PESO_BRUTO"), {mascara("###.00"), alinhaDireita(10)}},
    {65, 145, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00"), alinhaDireita(10)}},
    {67, 23, QStringLiteral("PEDIDO")},
};
// The freight type gets a single asterisk because the plate starts only six columns further on, at
// 98, and eight asterisks from 92 would run into it.
const Posicao kAnuladosSorrada[] = {
    {53, 18, kAsteriscos},
    {53, 45, kAsteriscos},
    {53, 80, kAsteriscos},
    {53, 110, kAsteriscos},
    {53, 145, kAsteriscos},
    {56, 19, kAsteriscos},
    {56, 45, kAsteriscos},
    {56, 80, kAsteriscos},
    {56, 110, kAsteriscos},
    {56, 145, kAsteriscos},
    {60, 2, kAsteriscos},
    {60, 92, QStringLiteral("\"*\"")},
    {60, 98, kAsteriscos},
    {60, 133, kAsteriscos},
    {62, 3, kAsteriscos},
    {62, 80, kAsteriscos},
    {62, 119, QStringLiteral("\"**\"")},
    {62, 133, kAsteriscos},
    {65, 5, kAsteriscos},
    {65, 23, kAsteriscos},
    {65, 117, kAsteriscos},
    {65, 145, kAsteriscos},
};
// The code takes columns 3 to 9 and the base starts at 10, so here the nature code shows in full,
// unlike on Continuo.
const Posicao kResumoSorrada[] = {
    {0, 3, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 10, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 26, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 44, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 60, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
const Posicao kCanhotoSorrada[] = {
    {84, 2, QStringLiteral("CLIENTE_RODAPE")},
    {84, 68, QStringLiteral("VALOR_RODAPE")},
};

const FormularioContinuo kSorrada{
    .tag = QStringLiteral("/*PRG#7780*/"),
    .cabecalho = kCabecalhoSorrada,
    .linhaCabecalho = 27,
    .capacidade = 24,
    .linhaExtenso = 0,
    .titulos = kTitulosSorrada,
    .produto = kProdutoSorrada,
    .texto = kTextoSorrada,
    .desconto = kDesconto,
    .observacao = kObservacao10,
    .frete = LinhaFrete::Nenhuma,
    .totais = kTotaisSorrada,
    .anulados = kAnuladosSorrada,
    .linhaProdutor = 68,
    .nomeEmpresa9 = {},
    .linhaSuframa = 69,
    .linhaResumo = 70,
    .resumo = kResumoSorrada,
    .pauta = std::nullopt,
    .linhaNcm = 73,
    .colunaNcm = 3,
    .ncmPorLinha = 1,
    .linhaMotorista = 76,
    .canhoto = kCanhotoSorrada,
};

// --- Morendo ---

const Posicao kCabecalhoMorendo[] = {
    {2, 102, QStringLiteral("\"XX\"")},
    {3, 145, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {9, 3, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 55, QStringLiteral("CFOP")},
    {12, 3, QStringLiteral("NOME_CLIENTE")},
    {12, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {12, 150, QStringLiteral("DATA_EMISSAO")},
    {14, 3, QStringLiteral("ENDERECO_CLIENTE")},
    {14, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {14, 119, QStringLiteral("CEP_CLIENTE")},
    {14, 150, QStringLiteral("DATA_SAIDA")},
    {16, 3, QStringLiteral("CIDADE_CLIENTE")},
    {16, 64, QStringLiteral("FONE_CLIENTE")},
    {16, 93, QStringLiteral("UF_CLIENTE")},
    {16, 103, QStringLiteral("INSCRICAO_CLIENTE")},
    {16, 150, QStringLiteral("HORA_SAIDA")},
    {83, 145, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};
const ColunaTitulos kTitulosMorendo[] = {{19, 6, 107, 130, 149}};
const Posicao kTotaisMorendo[] = {
    {52, 19, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {52, 50, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {52, 85, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {52, 115, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {52, 145, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {54, 19, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {54, 19, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {54, 50, QStringLiteral("\"0,00\"")},
    {54, 85, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {54, 115, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {54, 145, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {58, 3, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {58, 99, QStringLiteral("TIPO_FRETE")},
    {58, 107, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {58, 133, QStringLiteral("CGC_TRANSPORTADORA")},
    {60, 3, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {60, 96, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {60, 126, QStringLiteral("UF_TRANSPORTADORA")},
    {60, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {62, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {62, 23, QStringLiteral("ESPECIE_VOLUMES")},
    {62, 55, QStringLiteral("MARCA")},
    {62, 125, QStringLiteral("PESO_BRUTO"), {mascara("###.00"), alinhaDireita(10)}},
    {62, 149, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00"), alinhaDireita(10)}},
    {65, 3, QStringLiteral("PEDIDO")},
};
// The first boxes' line is the carried-total line: the asterisks cover part of its caption, not the total.
const Posicao kAnuladosMorendo[] = {
    {52, 19, kAsteriscos},
    {52, 50, kAsteriscos},
    {52, 85, kAsteriscos},
    {52, 115, kAsteriscos},
    {52, 145, kAsteriscos},
    {54, 19, kAsteriscos},
    {54, 50, kAsteriscos},
    {54, 85, kAsteriscos},
    {54, 115, kAsteriscos},
    {54, 145, kAsteriscos},
    {58, 2, kAsteriscos},
    {58, 99, QStringLiteral("\"*\"")},
    {58, 107, kAsteriscos},
    {58, 133, kAsteriscos},
    {60, 3, kAsteriscos},
    {60, 96, kAsteriscos},
    {60, 126, QStringLiteral("\"**\"")},
    {60, 133, kAsteriscos},
    {62, 5, kAsteriscos},
    {62, 23, kAsteriscos},
    {62, 125, kAsteriscos},
    {62, 149, kAsteriscos},
};
const Posicao kResumoMorendo[] = {
    {0, 3, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 12, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 26, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 46, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 65, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
const Posicao kCanhotoMorendo[] = {
    {84, 40, QStringLiteral("CLIENTE_RODAPE")},
    {84, 108, QStringLiteral("VALOR_RODAPE")},
    {69, 108, QStringLiteral("numero_nota_inicial"), {mascara("000000")}},
};

// Shares the item, text, discount and observation tables with Continuo, so an edit to those
// changes both forms. The freight line is the CIF sentence whatever the company's state, and this
// is the only form that gives company 9 a name of its own.
const FormularioContinuo kMorendo{
    .tag = QStringLiteral("/*PRG#7780*/"),
    .cabecalho = kCabecalhoMorendo,
    .linhaCabecalho = 26,
    .capacidade = 25,
    .linhaExtenso = 18,
    .titulos = kTitulosMorendo,
    .produto = kProduto,
    .texto = kTexto,
    .desconto = kDesconto,
    .observacao = kObservacao14,
    .frete = LinhaFrete::Cif,
    .totais = kTotaisMorendo,
    .anulados = kAnuladosMorendo,
    .linhaProdutor = 66,
    .nomeEmpresa9 = QStringLiteral("DORUNA IND. COM. ALIM. LTDA."),
    .linhaSuframa = 67,
    .linhaResumo = 68,
    .resumo = kResumoMorendo,
    .pauta = std::nullopt,
    .linhaNcm = 70,
    .colunaNcm = 3,
    .ncmPorLinha = 1,
    .linhaMotorista = 75,
    .canhoto = kCanhotoMorendo,
};

// Invoices of the plants print on their own forms, chosen by each invoice's company.
const LayoutNotaSaida::MembroEmpresa kPlantas[] = {{4, &MembroSaidaGlacenRavelo}, {5, &MembroSaidaGlacenTavesso}};

// Builds what the shared runner needs for one form: the description, the forms of the plants and
// the function that prints an invoice. The argument must outlive the result, which goes on
// referring to it.
LayoutNotaSaida membro(const FormularioContinuo& f) {
    LayoutNotaSaida l;
    l.descricao = Verificada(QStringLiteral("U_ImpressaoNotaSaidaGlacenContinuo"), descricao(f));
    // Every field of the invoice source is the print query's or ValorNotaSaida's.
    l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaGlacenContinuo"), {}};
    l.setup = true; // shown for every invoice; its answer is not consulted
    l.membrosPorNota = kPlantas;
    // The form is held by reference, but the description is copied into the lambda: l is a local
    // that is returned, and a reference to it could dangle.
    l.imprimeNota = [&f, d = l.descricao](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(f, d, j, r); };
    return l;
}

} // namespace

// The layout is built and its description verified on the first call, then kept for later ones.
// The static must therefore hold nothing that belongs to a single invoice or window; that arrives
// through forma.
void ImprimeNotaSaidaGlacenContinuo(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = membro(kContinuo);
    ExecutaLayoutNotaSaida(forma, l);
}

void ImprimeNotaSaidaGlacenSorrada(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = membro(kSorrada);
    ExecutaLayoutNotaSaida(forma, l);
}

void ImprimeNotaSaidaGlacenMorendo(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = membro(kMorendo);
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
