#pragma once
// The frame every incoming-invoice layout is built on: the calling contract
// (owner, printer component, invoice id), the invoice, instalment and item
// queries, the family's formats, the item-area check, the closing sequence
// and the print mark. A member is its page, its position tables and its
// capacity; LayoutNotaEntrada prints any such member. Members on continuous
// stationery are LayoutNotaEntradaContinua: their items run on over further
// pages with the running total carried.
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"

#include <QObject>

namespace zelta::layouts {

// The signature every incoming-invoice layout routine has.
using RotinaNotaEntrada = void (*)(QObject* owner, print::RDprint* impressora, double nota);

// Whose entity the invoice query reads as the supplier.
enum class FornecedorNota {
    Cliente,   // the invoice's CODIGO_CLIENTE through ZELTA_FIN.CLIENTE, with the hour of printing
    Fornecedor, // the invoice's CODIGO_FORNECEDOR through ZELTA_MAT.FORNECEDOR, no hour
    // The customer record itself (ZELTA_FIN.CLIENTE, *_CLIENTE columns) of the
    // invoice's CODIGO_CLIENTE, dates as stored, TIPO_FRETE "2", and the
    // invoice's carrier ("O Mesmo" without one).
    ClienteDaNota
};

// An incoming-invoice member written as data.
struct LayoutNotaEntrada {
    QString tag;                        // program tag of the member's queries ("/*PRG#7783*/")
    PaginaLayout pagina;
    std::span<const Posicao> cabecalho; // header, totals, carrier and volumes rows
    // Instalment slots in filling order: line, then the columns of NUMERO_TITULO, DATA_VENCIMENTO and VALOR.
    struct Parcela {
        int linha, colunaTitulo, colunaVencimento, colunaValor;
    };
    std::span<const Parcela> parcelas = {};
    int linhaItens = 0;                 // the first item's line
    std::span<const Posicao> item;      // rows of one item, line 0 = the item's line
    int larguraObservacao = 0;          // F8: piece width (0: no observations)
    int colunaObservacao = 0;
    int capacidade = 0;                 // M2: item plus observation rows
    int linhaSegundaLista = 0;          // second item list (0: none)
    std::span<const Posicao> itemSegundaLista = {};
    FornecedorNota fornecedor = FornecedorNota::Cliente;
    // Lines from the last item to the first observation piece; 2 leaves one
    // blank line, which the item-area check does not count.
    int linhasAntesObservacao = 1;
    // The amount in words (F10): pieces of `largura`, at most `maximo`, the
    // first on `linha` at `coluna` and each further one on the next line
    // (largura 0: none). With `parcelasNaUltima` the instalment slots move
    // down so that the first stands on the last line the words took.
    struct Extenso {
        int linha = 0, coluna = 0, largura = 0, maximo = 0;
        bool parcelasNaUltima = false;
    } extenso = {};
    // Extra item-query columns: after CODIGO_SITUACAO_TRIBUTARIA.
    const char* colunasItem = "";
    // The item's unit value as the item query reads it.
    const char* colunaValorUnitario = "I.VALOR_UNITARIO_ITEM";
    // The instalments as one running line of entries instead of slots (linha
    // 0: slots): each entry NUMERO_TITULO, `separador`, DATA_VENCIMENTO,
    // `separador`, VALOR (F2, not aligned), from `linha` and `coluna`. With a
    // `limite`, an entry whose column plus length passes it goes on to the
    // next line at `coluna`, and the column advances by the entry's length
    // plus `passo`; without one the entries follow one another in one text.
    struct ParcelasEmLinha {
        int linha = 0, coluna = 1;
        const char* separador = "  ";
        int limite = 0, passo = 0;
    } parcelasEmLinha = {};
    // The observation on fixed lines instead of after the items (linha 0:
    // after them): `pecas` pieces of `largura` from `linha` at `coluna`, the
    // last trimmed, printed also when empty; `juntaLinhas` joins its lines
    // first, else it is cut as stored. The item-area check then counts the
    // items alone and comes before it.
    struct ObservacaoFixa {
        int linha = 0, coluna = 0, largura = 80, pecas = 3;
        bool juntaLinhas = true;
    } observacaoFixa = {};
    // The set-up dialog right after Abrir at every print, besides M3's.
    bool setupAposAbrir = false;
    // The number at the first print: an invoice not yet marked prints the
    // company's next number, which the print mark stores in it.
    bool numeraNaImpressao = false;
    // The items' fiscal classification through their product (ZELTA_VEN.PRODUTO),
    // with its CODIGO_CLASSIFICACAO.
    bool classificacaoPeloProduto = false;
    // The observation's lines, whole, one a line from the line after the
    // last item at this column (0: none), after the item-area check, which
    // they do not count toward.
    int colunaObservacaoEmLinhas = 0;
    // Fechar hands the document to the kit's preview.
    bool preview = false;
};

// A map row may name the condition "tipoNota": the invoice's company prints
// the entry mark (ZELTA_VEN.PARAMETROS.IMPRIME_TIPO_NOTA 2 or 3).
extern const QString kCondicaoTipoNota;

// Prints the invoice through the member on the caller's printer component:
// page set-up, Abrir, header, amount in words, instalments (M1), items and
// observations, capacity check (M2), totals, second item list, Novapagina,
// the set-up dialog at the component's first print (M3), Fechar, the print
// mark (M4). An invoice id that matches no invoice prints nothing. An abort
// or an error discards the job.
void ImprimeNotaEntrada(const LayoutNotaEntrada& layout, QObject* owner, print::RDprint* impressora, double nota);

// An incoming-invoice member on continuous stationery: the header on every
// page, the items from the line after `linhaCabecalho`, at most `capacidade`
// lines a page, a page that continues ending with "A TRANSPORTAR" and the
// running total and with its boxes masked, the next one starting with "DE
// TRANSPORTE" and the same total. The last item goes on with its observation
// rows when they would not fit together; an observation longer than the page
// goes on over further pages the same way. Totals, carrier, volumes and any
// stub only on the last page.
struct LayoutNotaEntradaContinua {
    QString tag;
    PaginaLayout pagina;
    std::span<const Posicao> cabecalho;    // every page
    int linhaCabecalho = 0;                // the line the header leaves; the first item prints on the next
    int capacidade = 0;
    std::span<const Posicao> item;         // line 0 = the item's line
    int colunaObservacao = 0;              // pieces of 130
    int colunaTransporte = 0;              // both carry lines
    std::span<const Posicao> ultimaPagina; // totals, carrier, volumes, stub
    std::span<const Posicao> anulados;     // the masks of a page that continues
};

// Prints the invoice on continuous stationery: page set-up, Abrir, the pages,
// then the set-up dialog at the component's first print and Fechar, also when
// an error ends the pages (the pages made so far print; the error goes on to
// the caller); the print mark once the job is sent. An id that matches no
// invoice sends an empty document and marks nothing.
void ImprimeNotaEntradaContinua(const LayoutNotaEntradaContinua& layout, QObject* owner, print::RDprint* impressora,
                                double nota);

// A company whose invoices another member prints.
struct RepasseNotaEntrada {
    int empresa;
    RotinaNotaEntrada layout;
};
// How a member reads the invoice's company before it prints.
enum class LeituraEmpresa {
    Direta,   // a failing read goes on to the caller
    ComAviso  // a failing read shows "Nota Fiscal não encontrada para impressão." and reads as company 0
};
// Reads the invoice's company (0 when there is no invoice) and, when the list
// names it, runs that member with the same arguments and ends the caller's
// run with the silent abort. `tag` goes after SELECT (empty: none).
void RepassaNotaEntradaPorEmpresa(std::span<const RepasseNotaEntrada> repasses, const QString& tag,
                                  LeituraEmpresa leitura, QObject* owner, print::RDprint* impressora, double nota);

// The family's invoice query with the member's tag and supplier join.
QString SqlNotaEntrada(const QString& tag, FornecedorNota fornecedor);

// The print mark: USO_INTERNO = 'I' on the invoice, inside a unit of work of
// its own, so that it never commits work the caller holds uncommitted.
void MarcaNotaEntradaImpressa(double nota);

// The incoming invoice `nota` as the print query `q` read it (its mark and
// number), for the numbering to read again under its lock.
NotaLida NotaEntradaLida(const db::DataSet& q, double nota);

// Money and weights (F2) as printed right-aligned in ten.
QString ValorF2Alinhado(const QVariant& valor);

extern const QString kMensagemItensExcedidos;
// A company without its parameters row has no incoming-invoice series.
QString MensagemSemParametrosNumeracao(int empresa);
extern const QString kNotaEntradaNaoEncontrada;
extern const QString kCaptionAdvertenciaNotaEntrada;

// The incoming-invoice layouts by export name, as the incoming-invoice
// windows find the one CONFIG_ZELTA.imprime_nota_entrada names; null for an
// unknown name.
RotinaNotaEntrada LayoutNotaEntradaPorExportacao(const QString& exportacao);

} // namespace zelta::layouts
