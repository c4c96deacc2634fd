/*
 * Prints an incoming invoice on the Velumia form, which has separate areas for goods and services
 * and may run over several pages. The print function opens the invoice query, describes the page,
 * and supplies field values, rows and conditions through callbacks. AreasVelumia turns the goods
 * and service rows into one list in which each entry carries its kind and row, with page breaks
 * and carried totals placed between them. The layout engine then prints that list, and the invoice
 * is marked as printed only after this has succeeded.
 */
#include "layouts/incoming/U_NotaEntradaVelumia.h"

#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "layouts/incoming/FormatosNotaEntrada.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;

// An SQL comment passed to the invoice query. The statements below spell the same marker out in
// their own text, so a change here does not reach them.
const QString kTag = QStringLiteral("/*PRG #8153*/");

// Goods ("P", "M") or services ("S"): the product's fiscal classification,
// the service by the material's own name. %1 the description, %2 the types.
const char* const kSqlItens = R"(SELECT /*PRG #8153*/ I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, M.TIPO_MATERIAL, %1 DESCRICAO, C.CODIGO_NCM, C.CODIGO_CLASSIFICACAO,
       I.CODIGO_SITUACAO_TRIBUTARIA, 0 DESCONTO, I.ALIQUOTA_ICMS
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL
   AND C.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND M.TIPO_MATERIAL IN (%2)
 ORDER BY M.NOME)";

// Sums over the whole invoice, whatever page a service lands on. With no services SUM gives NULL,
// which is kept off the paper by the "servicos" condition in kTotaisServico.
const char* const kSqlTotalServico = R"(SELECT /*PRG #8153*/ SUM(I.VALOR_TOTAL) TOTAL_SERVICO
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M
 WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND M.TIPO_MATERIAL = 'S')";

// ISS is tax type 11.
const char* const kSqlIss = R"(SELECT /*PRG #8153*/ SUM(NVL(T.IMPOSTO_CREDITADO,0)) VALOR_ISS
  FROM ZELTA_MAT.TRIBUTACAO_ENTRADA T
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND T.CODIGO_TIPO_IMPOSTO = 11)";

// Shared by the goods, the services and the service totals, so these amounts keep one format.
const Passo kDinheiro = mascara("###,###,##0.00");
const Passo kQuantidade = mascara("#,##0.00");

const Posicao kCabecalho[] = {
    {3, 86, QStringLiteral("NOTA_ENTRADA"), {F1}},
    {4, 74, QStringLiteral("\"XX\"")},
    {11, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {11, 33, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {14, 2, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {14, 63, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {14, 86, QStringLiteral("DATA_EMISSAO")},
    {16, 2, QStringLiteral("ENDERECO_FORNECEDOR")},
    {16, 49, QStringLiteral("BAIRRO_FORNECEDOR")},
    {16, 73, QStringLiteral("CEP_FORNECEDOR")},
    {16, 86, QStringLiteral("DATA_ENTRADA")},
    {18, 2, QStringLiteral("CIDADE_FORNECEDOR")},
    {18, 45, QStringLiteral("FONE_FORNECEDOR")},
    {18, 59, QStringLiteral("UF_FORNECEDOR")},
    {18, 63, QStringLiteral("IE_FORNECEDOR")},
};

// Row 0 is a placeholder; the real row comes from the LINHA value that AreasVelumia gives the
// line. The description is cut to 28 characters, so from column 11 it ends at column 38.
const Posicao kMercadoria[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {padLeft(5)}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {primeiros(28)}, {}, {}, true},
    {0, 57, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 62, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 65, QStringLiteral("QUANTIDADE_UND"), {F9, kQuantidade, padLeft(7)}, {}, {}, true},
    {0, 74, QStringLiteral("VALOR_UNITARIO"), {F9, kDinheiro, padLeft(7)}, {}, {}, true},
    {0, 84, QStringLiteral("VALOR_TOTAL"), {F9, kDinheiro, padLeft(10)}, {}, {}, true},
    {0, 95, QStringLiteral("ALIQUOTA_ICMS"), {F9, mascara("#0")}, {}, {}, true},
};

const Posicao kServico[] = {
    {0, 5, QStringLiteral("DESCRICAO"), {primeiros(28)}, {}, {}, true},
    {0, 50, QStringLiteral("QUANTIDADE_UND"), {F9, kQuantidade, padLeft(7)}, {}, {}, true},
    {0, 65, QStringLiteral("VALOR_UNITARIO"), {F9, kDinheiro, padLeft(7)}, {}, {}, true},
    {0, 74, QStringLiteral("VALOR_TOTAL"), {F9, kDinheiro, padLeft(10)}, {}, {}, true},
};

// The vehicle plate is not printed on this form.
const Posicao kUltimaPagina[] = {
    {58, 8, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {58, 24, QStringLiteral("VALOR_ICMS"), {F2}},
    {58, 50, QStringLiteral("\"0,00\"")},
    {58, 70, QStringLiteral("\"0,00\"")},
    {58, 82, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {60, 8, QStringLiteral("FRETE"), {F2}},
    {60, 24, QStringLiteral("\"0,00\"")},
    {60, 70, QStringLiteral("VALOR_IPI"), {F2}},
    {60, 82, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {63, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 56, QStringLiteral("TIPO_FRETE")},
    {63, 75, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {65, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {65, 48, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {65, 70, QStringLiteral("UF_TRANSPORTADORA")},
    {65, 75, QStringLiteral("IE_TRANSPORTADORA")},
    {67, 10, QStringLiteral("QUANTIDADE_VOLUMES")},
    {67, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {67, 72, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {67, 85, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {84, 87, QStringLiteral("NOTA_ENTRADA"), {F1}},
};

// The inner quotes make this fixed text; without them it would be taken for a field name.
const QString kSeis = QStringLiteral("\"******\"");
const QString k16 = QStringLiteral("\"****************\"");
// Fills the totals and carrier boxes of a page that is continued, where kUltimaPagina and
// kTotaisServico would print on the last one. When a box moves in those tables, move its asterisks
// too.
const Posicao kAnulados[] = {
    {48, 86, kSeis, {}, {}, QStringLiteral("servicos")},
    {53, 86, kSeis, {}, {}, QStringLiteral("servicos")},
    {58, 8, kSeis}, {58, 24, kSeis}, {58, 50, kSeis}, {58, 70, kSeis}, {58, 82, kSeis},
    {60, 8, kSeis}, {60, 24, kSeis}, {60, 50, kSeis}, {60, 70, kSeis}, {60, 82, kSeis},
    {63, 4, k16}, {63, 56, QStringLiteral("\"*\"")}, {63, 60, kAsteriscos}, {63, 75, kAsteriscos},
    {65, 4, k16}, {65, 48, k16}, {65, 70, QStringLiteral("\"**\"")}, {65, 75, QStringLiteral("\"*********\"")},
    {67, 10, QStringLiteral("\"***\"")}, {67, 20, QStringLiteral("\"*****\"")},
    {67, 72, QStringLiteral("\"*******\"")}, {67, 85, QStringLiteral("\"*******\"")},
};

// The carried totals of both areas, and the continued page's number: its
// plain digits, the last six at most.
const Posicao kSaida[] = {
    {0, 28, QStringLiteral("TOTAL"), {mascara("##,###,##0.00"), prefixo("A TRANSPORTAR....    ")}, {}, {}, true}};
// One table serves both areas, since goods and services totals differ only in the row they are
// given. The same holds for kSaida.
const Posicao kEntrada[] = {
    {0, 2, QStringLiteral("TOTAL"), {mascara("###,###,##0.00"), prefixo("DE TRANSPORTE ..... ")}, {}, {}, true}};
const Posicao kObservacao[] = {{0, 2, QStringLiteral("TEXTO"), {}, {}, {}, true}};
// Same place as the last NOTA_ENTRADA entry of kUltimaPagina, so the number stands at one spot on
// continued and last pages.
const Posicao kNumeroContinuacao[] = {{84, 87, QStringLiteral("NUMERO_CONTINUACAO")}};

// The services' total and their ISS, only when the invoice has services.
const Posicao kTotaisServico[] = {
    {53, 84, QStringLiteral("TOTAL_SERVICO"), {kDinheiro, padLeft(10)}, {}, QStringLiteral("servicos")},
    {48, 84, QStringLiteral("VALOR_ISS"), {kDinheiro, padLeft(10)}, {}, QStringLiteral("servicos")},
};

// The kinds of the band's rows, as the planner below places them.
enum TipoLinha { kQuebra = -1, kLinhaMercadoria, kLinhaServico, kLinhaSaida, kLinhaEntrada, kLinhaObservacao };

// The two areas of one invoice, page by page. Each turn places a goods line
// (the last one waits while more than 12 services are left), then a services
// pass once the goods area is full or the goods are done, or when the last
// goods line waits: then the services go on this page and the goods line on
// the next. Every turn places something, so every invoice ends. The
// observation's lines follow the last page's goods.
class AreasVelumia {
public:
    // The invoice source is kept by reference and must outlive the call to linhas(); the two row
    // lists are taken by value and moved in.
    AreasVelumia(const FonteDados& nota, LinhasLayout mercadorias, LinhasLayout servicos)
        : nota_(nota), mercadorias_(std::move(mercadorias)), servicos_(std::move(servicos)) {}

    // Call it once per object: it uses up the two lists and moves the result out. A turn without a
    // page change just adds one goods line, so ten turns can pass before the services are looked
    // at.
    LinhasLayout linhas() {
        while (restaMercadoria() || restaServico()) {
            const size_t antes = m_ + s_;
            // With 2 goods and 13 services, the first goods line is placed, then the second waits:
            // 12 services go on this page, and the last goods line prints with the last service on
            // the next. With 12 services nothing waits and one page is enough.
            const bool espera = restaMercadoria() == 1 && restaServico() > 12;
            if (restaMercadoria() > 0 && !espera) {
                const QVariantHash& l = mercadorias_[m_++];
                totalMercadorias_ = totalMercadorias_ + db::values::toDecimal(l.value(QStringLiteral("VALOR_TOTAL")));
                coloca(l, kLinhaMercadoria, linhaMercadoria_++);
                ++mercadoriasNaPagina_;
            }
            servicosContinuacao(espera);
            // Guards against an endless loop should a change to the rules below let a turn place
            // nothing.
            if (m_ + s_ == antes)
                throw Exception(QStringLiteral("A nota %1 não pôde ser distribuída nas folhas do formulário.")
                                    .arg(nota_(QStringLiteral("NOTA_ENTRADA")).toString()));
        }
        // The count includes a carried total on row 26. With 11 goods, the last page has the total
        // on 26, the goods line on 27, a count of 2, and the observation from row 28.
        int l = 26 + mercadoriasNaPagina_;
        for (const QString& texto : LinhasQuebradas(nota_(QStringLiteral("OBSERVACOES")).toString()))
            coloca({{QStringLiteral("TEXTO"), texto}}, kLinhaObservacao, l++);
        return std::move(saida_);
    }

private:
    size_t restaMercadoria() const { return mercadorias_.size() - m_; }
    size_t restaServico() const { return servicos_.size() - s_; }

    // Takes a copy, so adding the two placement keys leaves the source row unchanged. These keys
    // are what banda.colocacao reads.
    void coloca(QVariantHash l, TipoLinha tipo, int linha) {
        l.insert(QStringLiteral("TIPO_LINHA"), int(tipo));
        l.insert(QStringLiteral("LINHA"), linha);
        saida_.push_back(std::move(l));
    }
    void total(TipoLinha tipo, int linha, const core::Decimal& valor) {
        coloca({{QStringLiteral("TOTAL"), valor.toVariant()}}, tipo, linha);
    }

    void servicosContinuacao(bool espera) {
        if (restaMercadoria() == 0 || mercadoriasNaPagina_ >= 10 || espera) {
            // The bound is inclusive, so a pass places up to 13 services: rows 42 to 54 on the
            // first page, or 43 to 55 under a carried total. The outgoing total then falls on row
            // 55 or 56, still above the boxes on row 58.
            for (int noPasso = 0; restaServico() > 0 && noPasso <= 12; ++noPasso) {
                // The last service waits for the page of the last goods line.
                if (restaMercadoria() > 0 && restaServico() == 1) break;
                const QVariantHash& l = servicos_[s_++];
                totalServicos_ = totalServicos_ + db::values::toDecimal(l.value(QStringLiteral("VALOR_TOTAL")));
                coloca(l, kLinhaServico, linhaServico_++);
            }
            // A pass leads either to a new page or to the end, so a page gets one services pass.
            continua_ = restaMercadoria() > 0 || restaServico() > 0;
        }
        if (continua_) mudaPagina();
    }

    // The order matters: outgoing totals go on the next free rows of the old page, then comes the
    // break, then the rows restart and the same totals open the new page. The totals are not
    // cleared, so they run on from the first page. A total that is not above zero is not printed.
    void mudaPagina() {
        if (totalMercadorias_ > 0) total(kLinhaSaida, linhaMercadoria_, totalMercadorias_);
        if (totalServicos_ > 0) total(kLinhaSaida, linhaServico_, totalServicos_);
        coloca({}, kQuebra, 0);
        linhaMercadoria_ = 26;
        linhaServico_ = 42;
        continua_ = false;
        if (totalMercadorias_ > 0) {
            total(kLinhaEntrada, 26, totalMercadorias_);
            // The carried total uses one of the ten goods places, leaving nine goods lines, rows
            // 27 to 35.
            mercadoriasNaPagina_ = 1;
            linhaMercadoria_ = 27;
        }
        if (totalServicos_ > 0) {
            total(kLinhaEntrada, 42, totalServicos_);
            linhaServico_ = 43;
        }
    }

    const FonteDados& nota_;
    LinhasLayout mercadorias_, servicos_, saida_;
    // Indexes of the next goods row and the next service row still to be placed.
    size_t m_ = 0, s_ = 0;
    int linhaMercadoria_ = 26, linhaServico_ = 42;
    int mercadoriasNaPagina_ = 0;
    core::Decimal totalMercadorias_, totalServicos_;
    bool continua_ = false;
};

// The two fragments go into the SQL text and must be fixed strings from this code; the invoice key
// is bound as a parameter. Both are replaced in one arg() call, so the first is not searched for
// %2.
LinhasLayout linhas(const char* descricao, const char* tipos, double nota) {
    db::Query q(DataBaseName());
    q.open(QString::fromLatin1(kSqlItens).arg(QString::fromLatin1(descricao), QString::fromLatin1(tipos)),
           {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    return LinhasDoConjunto(q);
}

QVariant soma(const char* sql, const QVariant& nota) {
    return db::Query::scalar(QString::fromLatin1(sql), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}}, QVariant(),
                             DataBaseName());
}

} // namespace

void ImprimeNotaEntradaVelumia(QObject*, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    // Stays open for the whole print, because the field callbacks below read from it by reference.
    db::Query notaEntrada(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    notaEntrada.open(SqlNotaEntrada(kTag, FornecedorNota::Fornecedor), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    print::RDprint& r = *impressora;
    DescricaoLayout descricao;
    descricao.pagina = PaginaLayout{88, 166, print::Oito, print::S12cpp, true};
    descricao.cabecalho = {{QStringLiteral("nota"), kCabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("areas");
    banda.colocacao = BandaLayout::Colocacao{QStringLiteral("TIPO_LINHA"), QStringLiteral("LINHA")};
    // The position in this list is the TipoLinha value: 0 goods, 1 services, 2 outgoing total, 3
    // incoming total, 4 observation. Reordering one without the other prints rows with the wrong
    // table; kQuebra, -1, has no entry.
    banda.tipos = {{{}, kMercadoria}, {{}, kServico}, {{}, kSaida}, {{}, kEntrada}, {{}, kObservacao}};
    banda.rodapeContinuacao = {QStringLiteral("nota"), kAnulados};
    banda.rodapes = {{QStringLiteral("nota"), kNumeroContinuacao}};
    descricao.banda = banda;
    descricao.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = QStringLiteral("nota"), .mapa = kTotaisServico},
        {.tipo = BlocoLayout::Mapa, .fonte = QStringLiteral("nota"), .mapa = kUltimaPagina},
    };
    AplicaDescricao(r, descricao);
    r.OpcoesPreview.Preview = true;
    TrabalhoImpressao trabalho(r);
    const FonteDados daNota = [&notaEntrada](const QString& c) { return notaEntrada.fieldByName(c).value(); };
    // Answers three computed names itself and passes other names to the invoice query. The two
    // sums run a query when they are asked for.
    const FonteDados campos = [&daNota](const QString& c) -> QVariant {
        // A number 1234567 gives 234567, while one of six digits or fewer comes out whole.
        if (c == QLatin1String("NUMERO_CONTINUACAO"))
            return AplicaFormato(daNota(QStringLiteral("NOTA_ENTRADA")), {}).right(6);
        if (c == QLatin1String("TOTAL_SERVICO"))
            return soma(kSqlTotalServico, daNota(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        if (c == QLatin1String("VALOR_ISS")) return soma(kSqlIss, daNota(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        return daNota(c);
    };
    LinhasLayout servicos;
    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), campos);
    dados.linhas.insert(QStringLiteral("areas"), [&] {
        // Filling servicos here is what the "servicos" condition relies on, so that condition
        // holds no answer until the rows have been loaded. The list is copied into AreasVelumia;
        // moving it would leave it empty and suppress the service totals.
        servicos = linhas("M.NOME", "'S'", nota);
        return AreasVelumia(campos, linhas("DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES)", "'P','M'", nota), servicos)
            .linhas();
    });
    dados.condicoes.insert(QStringLiteral("servicos"), [&servicos] { return !servicos.empty(); });
    // Without an invoice row, both the printing and the marking are skipped, but the print job is
    // still closed.
    const bool temNota = !notaEntrada.eof();
    VerificaDescricao(QStringLiteral("U_NotaEntradaVelumia"), descricao);
    try {
        if (temNota) ImprimeDescricao(r, descricao, dados);
    } catch (...) {
        // The pages laid out so far still go to the preview; the error goes on to the caller.
        trabalho.fechar();
        // A bare throw keeps the original exception type and skips the marking below, so a failed
        // print leaves the invoice unmarked by this function.
        throw;
    }
    trabalho.fechar();
    if (temNota) MarcaNotaEntradaImpressa(nota);
}

} // namespace zelta::layouts
