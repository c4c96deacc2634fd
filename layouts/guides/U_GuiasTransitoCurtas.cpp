/*
 * Prints eight short guides by describing each one and handing the description to a common
 * printing class. A print function fills a MembroCurtoJanela with the item area, the header, the
 * observation and the closing block, and only then runs ImpressaoCurtaJanela, so every setting
 * must stand before imprime(). The blocks come either from cell tables through QuadroCurto or, for
 * Wendora, Ombrel and Pelorra, from the foot blocks of U_QuadrosGuiaTransito with their data
 * sources. The window supplies the shared state: its Col, its totals, Memo1 and its open queries.
 */
#include "layouts/guides/U_GuiasTransitoCurtas.h"

#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CertificadosCurtos.h"
#include "layouts/certificates/U_CurtoJanela.h"
#include "layouts/guides/U_QuadrosGuiaTransito.h"

#include <QPlainTextEdit>

namespace zelta::layouts {

namespace {

using V = ValorCurto;
using Q = QuandoCurto;
constexpr auto N = print::normal;
// Written out in the cells that carry a condition too, because the font comes before the condition
// in a cell's initializer.
constexpr auto C17 = print::comp17;

// Pelmark's block from row 26 (the row after the ten item rows and one more).
constexpr CelulaCurta kPelmark[] = {
    {26, 20, V::Notas}, {26, 53, V::Serie}, {26, 77, V::Peso}, {26, 97, V::Quantidade3}, {26, 114, V::Graus},
    {28, 34, V::PontoEmbarque}, {28, 90, V::RemetenteLinha}, {29, 34, V::Marca}, {29, 90, V::Consignatario},
    {30, 34, V::Origem}, {30, 90, V::EmbarcadorLinha}, {31, 34, V::Placa}, {31, 90, V::Destino},
    {32, 34, V::HoraLacre}, {32, 90, V::Lacre}, {34, 70, V::ViasSempre},
    {36, 95, V::Dia, N}, {36, 108, V::Mes, N}, {36, 131, V::Ano2, N}, {0, 0, V::ReabreSif},
};

// WendoraFalnesse's block, rows 24 to 36; "METODO_C" prints the totals the
// window keeps for the sheet and moves the SIF list, the copies and the date
// line.
constexpr CelulaCurta kWendoraFalnesse[] = {
    {24, 20, V::Notas}, {24, 50, V::Serie}, {24, 68, V::Peso, C17, Q::ForaMetodoC},
    {24, 68, V::PesoFormulario, C17, Q::MetodoC}, {24, 91, V::Quantidade, C17, Q::ForaMetodoC},
    {24, 91, V::QuantidadeFormulario, C17, Q::MetodoC}, {24, 107, V::Graus},
    {26, 21, V::PontoEmbarque}, {26, 84, V::Remetente}, {27, 20, V::Marca}, {27, 85, V::Consignatario},
    {28, 22, V::OrigemForaMetodoC}, {28, 28, V::Texto, C17, Q::MetodoC, "S.I.F."},
    {28, 33, V::ListaSif, C17, Q::MetodoC, " "}, {28, 47, V::ListaSif, C17, Q::ForaMetodoC, ","},
    {28, 84, V::Embarcador}, {29, 20, V::Meio}, {29, 79, V::Destino}, {30, 31, V::HoraLacre}, {30, 83, V::Lacre},
    {31, 59, V::Vias, C17, Q::MetodoC}, {31, 55, V::Vias, C17, Q::ForaMetodoC},
    {32, 10, V::Obs1, C17, Q::ForaMetodoC}, {33, 10, V::Obs2, C17, Q::ForaMetodoC},
    {35, 40, V::Cidade24, N, Q::MetodoC}, {35, 81, V::Dia, N, Q::MetodoC}, {35, 91, V::Mes, N, Q::MetodoC},
    {36, 120, V::Ano4, N, Q::MetodoC},
    {34, 20, V::Cidade24, N, Q::ForaMetodoC}, {34, 70, V::Dia, N, Q::ForaMetodoC}, {34, 90, V::Mes, N, Q::ForaMetodoC},
    {34, 115, V::Ano2, N, Q::ForaMetodoC},
};

// WDXBeef's block for goods not edible, from row 25; the layout goes on at row 26.
constexpr CelulaCurta kWDXBeef[] = {
    {25, 25, V::Notas}, {25, 57, V::Serie}, {25, 70, V::Peso}, {25, 90, V::Quantidade3}, {25, 110, V::Graus},
    {27, 32, V::PontoEmbarque}, {27, 92, V::Remetente}, {28, 30, V::Marca}, {28, 97, V::Consignatario},
    {29, 37, V::Origem}, {29, 95, V::EmbarcadorLinha}, {30, 30, V::Texto, C17, Q::Sempre, "RODOVIARIO"},
    {30, 55, V::EmbarcadorLayout}, {30, 90, V::Destino}, {31, 39, V::HoraLacre}, {31, 92, V::Lacre},
    {33, 78, V::Vias}, {35, 50, V::CidadeVirgula24, N}, {35, 95, V::Dia, N}, {35, 108, V::Mes, N},
    {35, 134, V::Ano2, N},
};

// WDXBeef's block for edible goods, rows two apart from row 29; the layout goes on at row 30.
constexpr CelulaCurta kWDXBeefPlaca[] = {
    {29, 32, V::Notas}, {29, 63, V::Serie}, {29, 70, V::Peso}, {29, 90, V::Quantidade3}, {29, 114, V::Graus},
    {31, 27, V::PontoEmbarque}, {31, 98, V::Remetente}, {33, 26, V::Marca}, {33, 103, V::Consignatario},
    {35, 35, V::Origem}, {35, 102, V::Embarcador}, {37, 28, V::Placa}, {37, 97, V::Destino},
    {39, 36, V::HoraLacre}, {39, 100, V::Lacre}, {41, 75, V::Vias}, {49, 50, V::CidadeVirgula24, N},
    {49, 92, V::Dia, N}, {49, 103, V::Mes, N}, {49, 134, V::Ano2, N},
};

// QZRAlimentos' block (both forms) from row 24, the row the layout stays on.
constexpr CelulaCurta kQZRAlimentos[] = {
    {24, 33, V::Notas}, {24, 64, V::Serie}, {24, 75, V::Peso}, {24, 95, V::Quantidade3}, {24, 119, V::Graus},
    {25, 36, V::PontoEmbarque}, {25, 100, V::Remetente}, {26, 30, V::MarcaTransferencia, C17, Q::Transferencia},
    {26, 34, V::MarcaLinha, C17, Q::SemTransferencia}, {26, 104, V::Consignatario34}, {27, 44, V::Origem},
    {27, 102, V::Embarcador}, {28, 36, V::Placa}, {28, 97, V::Destino}, {29, 45, V::HoraLacre}, {29, 101, V::Lacre},
    {30, 87, V::Vias}, {33, 38, V::CidadeVirgula24, N}, {33, 84, V::Dia, N}, {33, 95, V::Mes, N},
    {33, 132, V::Ano2, N},
};

// One name serves three places: the short block's condition, its negation on the full block, and
// the key registered in the data. They must stay the same string, or the blocks would ask for a
// condition that is not there.
const QString kResumido = QStringLiteral("resumido");

// Wendora's and Ombrel's choice, at each sheet end, between their own full
// block and the short one.
QuadroMembroCurto quadroEscolhido(TF_CertificadoInspecao& f, RodapeQuadroGuia (*completo)(int, const QString&)) {
    RodapeQuadroGuia resumido = RodapeQuadroResumidoGuiaTransito(f.Col, kResumido);
    // The full block splits further by billing method, giving "!resumido+metodoC" and
    // "!resumido+!metodoC". Together with "resumido" that makes three conditions that exclude each
    // other, so a sheet end gets one form and never two on top of each other.
    RodapeQuadroGuia proprio = completo(f.Col, u'!' + kResumido);
    QuadroMembroCurto q;
    q.blocos = std::move(resumido.blocos);
    q.blocos.insert(q.blocos.end(), proprio.blocos.begin(), proprio.blocos.end());
    q.dados = [](TF_CertificadoInspecao& janela, DadosLayout& dados) {
        DadosQuadrosGuia(janela, dados);
        // DadosQuadrosGuia does not register this condition, so it is added here. It is a function
        // and not a stored answer, and it holds a reference to the window, which must outlive the
        // data.
        dados.condicoes.insert(kResumido, [&janela] { return GuiaComQuadroResumido(janela); });
    };
    // This step copies the sheet's own totals over Total_Peso and Total_Quantidade, but only when
    // "!resumido" holds and the method is "METODO_C". The short block therefore prints the totals
    // as they were.
    q.antes = std::move(proprio.antes);
    return q;
}

// For a block without a choice between forms: the sources and conditions of DadosQuadrosGuia are
// enough. The argument is taken by value so that its parts can be moved out.
QuadroMembroCurto quadroGuia(RodapeQuadroGuia rodape) {
    QuadroMembroCurto q;
    q.blocos = std::move(rodape.blocos);
    q.dados = DadosQuadrosGuia;
    q.antes = std::move(rodape.antes);
    return q;
}

} // namespace

bool GuiaComQuadroResumido(const TF_CertificadoInspecao& f) {
    const db::DataSet& q = f.Q_Verifica_Imprime_Dados;
    // The query is not opened here. Closed or without rows, it gives false, and the guides fall
    // back to their full block.
    if (!q.active() || q.isEmpty()) return false;
    // A null counts as 0, which works differently on the two fields: 1 with a null SOMA_FRETE_NOTA
    // gives true, while a null IMPRIME_DADOS_CERTIFICADO gives false.
    const auto numero = [&q](const char* nome) { return q.fieldByName(nome).isNull() ? 0 : q.fieldByName(nome).asInteger(); };
    return numero("IMPRIME_DADOS_CERTIFICADO") == 1 && numero("SOMA_FRETE_NOTA") == 0;
}

void ImprimeGuiaTransitoWendora(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    MembroCurtoJanela m = MembroCurtoJanela::Itens(11, 12, 10, 68, 92, 108);
    m.linhasMemo(73, 8);
    // Col is copied into the blocks here, so the window must have its final value before this
    // call.
    m.bloco = quadroEscolhido(f, &RodapeQuadroGuiaTransitoWendora);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeGuiaTransitoOmbrel(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    // Nine rows from 13 end at row 21, just above the short block, which starts at row 22; the
    // full block starts at 23.
    MembroCurtoJanela m = MembroCurtoJanela::Itens(13, 9, 10, 71, 92, 108);
    m.cabecalho = CabecalhoCurto::SoConsignatario;
    m.linhasMemo(73, 8);
    m.bloco = quadroEscolhido(f, &RodapeQuadroGuiaTransitoOmbrel);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeGuiaTransitoPelorra(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    MembroCurtoJanela m = MembroCurtoJanela::Itens(15, 9, 7, 80, 101, 117);
    m.fimFolha = FimFolhaCurta::Nunca;
    m.cabecalho = CabecalhoCurto::EdicaoAparada;
    m.linhasMemo(73, 6);
    // The same 9 as the item rows given to Itens; change the two together.
    m.fechamentoSoAntesDe = 9;
    m.bloco = quadroGuia(RodapeQuadroGuiaTransitoPelorra(f.Col));
    // The first row's observation joins the memo for this print; the memo
    // is given back as one line, also when the print fails.
    f.Q_Relatorio.first();
    // Taken before the observation is added, so that the added text is not given back with the
    // memo.
    const QString memo = TextoEmUmaLinha(f.Memo1->toPlainText());
    const QString observacao = f.Q_Relatorio.fieldByName("OBSERVACAO_CERTIFICADO").asString().trimmed();
    // A blank observation leaves the memo as it is for the print. The outer trim serves an empty
    // memo: "" and "B" give "B", not " B".
    if (!observacao.isEmpty())
        f.Memo1->setPlainText((f.Memo1->toPlainText().trimmed() + u' ' + observacao).trimmed());
    // The destructor gives the text back on a normal return and when an exception passes through.
    // The object must stay declared before the print and in this scope. Its member memo is the
    // widget, while the local memo is the saved text.
    struct Devolve {
        QPlainTextEdit* memo;
        QString texto;
        ~Devolve() { memo->setPlainText(texto); }
    } devolve{f.Memo1, memo};
    // Only the closing block ends the single sheet.
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeGuiaTransitoPelmark(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    // No result is kept, since this guide has one form for all goods. The call stands first so
    // that an abort inside it leaves nothing printed.
    TesteComestivel(EscopoComestivel::Selecao, {}, QStringLiteral("/*PRG#8637*/"));
    // Columns 77, 97 and 114 are also those of weight, quantity and degrees in kPelmark, which
    // keeps the totals under the item columns.
    MembroCurtoJanela m = MembroCurtoJanela::Itens(15, 10, 5, 77, 97, 114);
    m.continuaEm(ContinuaCurta::Atual, 125);
    m.pecas(FonteObs::ObsGeralMemoObsPedido, QString(), 132, 5);
    m.bloco = QuadroCurto(kPelmark, 26);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeGuiaTransitoWendoraFalnesse(TF_CertificadoInspecao** forma) {
    MembroCurtoJanela m = MembroCurtoJanela::Itens(11, 12, 2, 68, 92, 108);
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.linhasMemo(76, 2);
    m.bloco = QuadroCurto(kWendoraFalnesse);
    // Nothing above needs the window, so forma is first read here.
    ImpressaoCurtaJanela(JanelaInformada(forma), m).imprime();
}

void ImprimeGuiaTransitoAustrena(TF_CertificadoInspecao** forma) {
    MembroCurtoJanela m = MembroCurtoJanela::Itens(15, 22, 7, 93, 113, 130);
    // Among these guides only this one moves the sheet end to Seguinte and sets validade.
    m.fimFolha = FimFolhaCurta::Seguinte;
    m.validade = true;
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.continuaEm(ContinuaCurta::Atual, 135);
    m.pecas(FonteObs::Memo, QString(), 150, 7);
    // The cells come from a function declared elsewhere and not from a table above, so a change to
    // them may reach its other callers.
    m.bloco = QuadroCurto(CelulasQuadroAustrena(true));
    ImpressaoCurtaJanela(JanelaInformada(forma), m).imprime();
}

void ImprimeGuiaTransitoWDXBeef(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    // Any value other than 0 counts as edible. The flag is read once because the item area and the
    // block must come from the same form: edible goods use rows 16 to 27 with the block from 29,
    // the others rows 15 to 23 with the block from 25. The degrees column moves with it, 114 or
    // 110 in both places.
    const bool comestivel = f.layout_comestivel != 0;
    MembroCurtoJanela m = comestivel ? MembroCurtoJanela::Itens(16, 12, 8, 70, 90, 114)
                                     : MembroCurtoJanela::Itens(15, 9, 8, 70, 90, 110);
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.continuaEm(ContinuaCurta::Atual, 125);
    m.pecas(FonteObs::ObsGeralMemoObsPedido, QString(), 128, 8);
    m.bloco = comestivel ? QuadroCurto(kWDXBeefPlaca, 30) : QuadroCurto(kWDXBeef, 26);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeGuiaTransitoQZRAlimentos(TF_CertificadoInspecao** forma) {
    // Both forms print the same block over the same item area.
    MembroCurtoJanela m = MembroCurtoJanela::Itens(12, 12, 13, 75, 95, 119);
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.continuaEm(ContinuaCurta::Atual, 125);
    m.pecas(FonteObs::ObsGeralMemoObsPedido, QString(), 125, 13);
    m.bloco = QuadroCurto(kQZRAlimentos);
    ImpressaoCurtaJanela(JanelaInformada(forma), m).imprime();
}

} // namespace zelta::layouts
