// A description refused when it is built: each fault named with the layout,
// the part of the description and the position, and the forms that are
// right (condensed text that fits, alternatives that never print together,
// an overlap the member lists) let through.
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zelta::test {
namespace {

using namespace layouts;

QString S(const char* t) { return QString::fromUtf8(t); }

// A page of 20 lines and 60 columns at 10 cpi with the map as its header
// over the source "nota".
DescricaoLayout comCabecalho(std::span<const Posicao> mapa) {
    DescricaoLayout d;
    d.pagina = PaginaLayout{20, 60, print::Seis, print::S10cpp, false};
    d.cabecalho = {{S("nota"), mapa}};
    return d;
}

// The message the description is refused with; empty when it is accepted.
QString recusa(const DescricaoLayout& d) {
    try {
        VerificaDescricao(S("Teste"), d);
    } catch (const DescricaoInvalida& e) {
        return e.message();
    }
    return {};
}

TEST(DescricaoVerificada, EachFaultIsRefusedNamingTheLayoutAndThePosition) {
    static const Posicao kForaColunas[] = {{3, 61, S("NOME")}};
    static const Posicao kLiteralPassaBorda[] = {{3, 55, S("\"TOTAL GERAL\"")}};
    static const Posicao kLarguraPassaBorda[] = {{3, 52, S("VALOR"), {mascara("#,##0.00"), alinhaDireita(10)}}};
    static const Posicao kForaLinhas[] = {{21, 1, S("NOME")}};
    static const Posicao kMesmoLugar[] = {{3, 1, S("NOME")}, {3, 1, S("CIDADE")}};
    static const Posicao kLiteraisCruzados[] = {{3, 1, S("\"CLIENTE:\"")}, {3, 5, S("\"RUA\"")}};
    static const Posicao kNomeComBranco[] = {{3, 1, S("NOME CLIENTE")}};
    static const Posicao kLiteralAberto[] = {{3, 1, S("\"XX")}};
    static const Posicao kCondicaoTruncada[] = {{3, 1, S("NOME"), {}, {}, S("servico+")}};
    static const Posicao kColunaErrada[] = {{3, 1, S("RAZAO_SOCAIL")}};
    struct Caso {
        const char* nome;
        std::function<DescricaoLayout()> descricao;
        const char* mensagem;
    } casos[] = {
        {"a column past the page", [] { return comCabecalho(kForaColunas); },
         "Layout Teste, cabeçalho: campo fora da página de 60 colunas: NOME (linha 3, coluna 61)"},
        {"a literal running past the edge", [] { return comCabecalho(kLiteralPassaBorda); },
         "Layout Teste, cabeçalho: campo fora da página de 60 colunas: \"TOTAL GERAL\" (linha 3, coluna 55)"},
        {"a fixed width running past the edge", [] { return comCabecalho(kLarguraPassaBorda); },
         "Layout Teste, cabeçalho: campo fora da página de 60 colunas: VALOR (linha 3, coluna 52)"},
        {"a line below the page", [] { return comCabecalho(kForaLinhas); },
         "Layout Teste, cabeçalho: campo fora da página de 20 linhas: NOME (linha 21, coluna 1)"},
        {"two fields in one place", [] { return comCabecalho(kMesmoLugar); },
         "Layout Teste, cabeçalho: NOME (linha 3, coluna 1) e CIDADE (linha 3, coluna 1) ocupam a coluna 1"},
        {"a literal over another", [] { return comCabecalho(kLiteraisCruzados); },
         "Layout Teste, cabeçalho: \"CLIENTE:\" (linha 3, coluna 1) e \"RUA\" (linha 3, coluna 5) ocupam a coluna 5"},
        {"a page without its pitch",
         [] {
             DescricaoLayout d = comCabecalho(kLiteralPassaBorda);
             d.pagina.fonte.reset();
             return d;
         },
         "Layout Teste, cabeçalho: página sem fonte para medir \"TOTAL GERAL\" (linha 3, coluna 55)"},
        {"a name with a blank", [] { return comCabecalho(kNomeComBranco); },
         "Layout Teste, cabeçalho: nome de campo inválido em NOME CLIENTE (linha 3, coluna 1)"},
        {"a literal left open", [] { return comCabecalho(kLiteralAberto); },
         "Layout Teste, cabeçalho: texto sem aspas de fechamento em \"XX (linha 3, coluna 1)"},
        {"a condition cut short", [] { return comCabecalho(kCondicaoTruncada); },
         "Layout Teste, cabeçalho: condição inválida \"servico+\" em NOME (linha 3, coluna 1)"},
        {"a misspelt column of a declared source",
         [] {
             DescricaoLayout d = comCabecalho(kColunaErrada);
             d.colunas.insert(S("nota"), {S("RAZAO_SOCIAL"), S("CIDADE")});
             return d;
         },
         "Layout Teste, cabeçalho: campo desconhecido na fonte nota: RAZAO_SOCAIL (linha 3, coluna 1)"},
        {"a band row past the edge",
         [] {
             DescricaoLayout d = comCabecalho({});
             BandaLayout b;
             b.fonte = S("itens");
             b.tipos = {{{}, kForaColunas}};
             d.banda = b;
             return d;
         },
         "Layout Teste, banda: campo fora da página de 60 colunas: NOME (linha 3, coluna 61)"},
        {"a misspelt column of a declared band's rows",
         [] {
             DescricaoLayout d = comCabecalho({});
             BandaLayout b;
             b.fonte = S("itens");
             b.tipos = {{{}, kColunaErrada}};
             d.banda = b;
             d.colunas.insert(S("itens"), {S("RAZAO_SOCIAL")});
             return d;
         },
         "Layout Teste, banda: campo desconhecido na fonte itens: RAZAO_SOCAIL (linha 3, coluna 1)"},
        {"a misspelt column of a declared row block",
         [] {
             DescricaoLayout d = comCabecalho({});
             d.blocos = {{.tipo = BlocoLayout::Texto, .texto = S("FIM")},
                         {.tipo = BlocoLayout::Colocados, .fonte = S("titulos"), .mapa = kColunaErrada}};
             d.colunas.insert(S("titulos"), {S("RAZAO_SOCIAL")});
             return d;
         },
         "Layout Teste, bloco 2: campo desconhecido na fonte titulos: RAZAO_SOCAIL (linha 3, coluna 1)"},
        {"a block's fields in one place",
         [] {
             DescricaoLayout d = comCabecalho({});
             d.blocos = {{.tipo = BlocoLayout::Texto, .texto = S("FIM")},
                         {.tipo = BlocoLayout::Mapa, .fonte = S("nota"), .mapa = kMesmoLugar}};
             return d;
         },
         "Layout Teste, bloco 2: NOME (linha 3, coluna 1) e CIDADE (linha 3, coluna 1) ocupam a coluna 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(recusa(c.descricao()).toStdString(), std::string(c.mensagem));
        EXPECT_THROW(Verificada(S("Teste"), c.descricao()), DescricaoInvalida);
    }
}

TEST(DescricaoVerificada, WhatIsRightOnTheFormPasses) {
    // 11 characters at 20 cpi take six columns: from 55 the last reaches 60.
    static const Posicao kCondensado[] = {{3, 55, S("\"TOTAL GERAL\""), {}, print::comp20}};
    // One of the two prints, never both.
    static const Posicao kAlternativas[] = {{3, 1, S("NOME"), {}, {}, S("juridica")},
                                            {3, 1, S("APELIDO"), {}, {}, S("!juridica")}};
    // A padding that covers nothing, and boxes of asterisks run into each other.
    static const Posicao kEncostados[] = {
        {4, 1, S("\"TOTAL:   \"")}, {4, 8, S("\"R$\"")}, {5, 1, S("\"*****\"")}, {5, 5, S("\"**\"")}};
    // The row's own computed columns and a name over a source the member declares.
    static const Posicao kNomes[] = {{6, 1, S("#OBS_TOPO")}, {7, 1, S("RAZAO_SOCIAL")}};
    static const Posicao kListada[] = {{8, 53, S("UNIDADE")},
                                       {8, 53, S("QUANTIDADE"), {mascara("##0.000"), alinhaDireita(7)}}};
    static const SobreposicaoConhecida kConhecidas[] = {{"cabeçalho", 8, 53, "a quantidade cobre a unidade"}};
    for (std::span<const Posicao> mapa :
         std::vector<std::span<const Posicao>>{kCondensado, kAlternativas, kEncostados, kNomes, kListada}) {
        DescricaoLayout d = comCabecalho(mapa);
        d.colunas.insert(S("nota"),
                         {S("RAZAO_SOCIAL"), S("#OBS_TOPO"), S("NOME"), S("APELIDO"), S("UNIDADE"), S("QUANTIDADE")});
        d.sobreposicoes = kConhecidas;
        EXPECT_EQ(recusa(d).toStdString(), "") << mapa.front().conteudo.toStdString();
    }
    // Without the member's list the same overlap is refused.
    EXPECT_NE(recusa(comCabecalho(kListada)), QString());
}

// The columns a member declares come from the text its query runs: each
// item's alias, else its column, whatever commas, parentheses, quotes,
// comments and sub-queries the items hold.
TEST(DescricaoVerificada, ColumnsAreTakenFromTheSelectList) {
    struct Caso {
        const char* sql;
        QStringList colunas;
    } casos[] = {
        {"SELECT NOTA_SAIDA.NOTA_SAIDA, nota_saida.data_emissao, VALOR_TOTAL FROM ZELTA_MAT.NOTA_SAIDA",
         {S("NOTA_SAIDA"), S("DATA_EMISSAO"), S("VALOR_TOTAL")}},
        {"SELECT /*PRG #7653*/ DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE, NVL(T.RAZAO, 'O, PROPRIO') AS RAZAO, "
         "C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE FROM X",
         {S("TIPO_FRETE"), S("RAZAO"), S("ENDERECO_CLIENTE")}},
        {"SELECT (CASE WHEN (T.ID IS NULL) THEN 'O PROPRIO' ELSE T.NOME END) NOME, (SELECT SUM(I.QUANTIDADE) FROM "
         "ITEM I WHERE I.ID = N.ID) QUANTIDADE_VOLUMES, 0 DESCONTO, :PROP_UF UF_CLIENTE FROM N",
         {S("NOME"), S("QUANTIDADE_VOLUMES"), S("DESCONTO"), S("UF_CLIENTE")}},
        // A literal or an expression left unnamed names nothing; a name comes once.
        {"select distinct 0, NULL, A.B + 1, CASE WHEN X = 1 THEN 2 END, A.B, C.B \"Nome Livre\" -- fim\nfrom T",
         {S("B"), S("Nome Livre")}},
        // Only the first SELECT of a union names the columns.
        {"SELECT P.CODIGO, P.DESCRICAO FROM P UNION ALL SELECT 0, NSD.TEXTO OUTRO FROM NSD",
         {S("CODIGO"), S("DESCRICAO")}},
        {"SELECT V.OBSERVACAO FROM (SELECT DISTINCT(G.OBSERVACAO) OBSERVACAO FROM G) V", {S("OBSERVACAO")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ColunasDaConsulta(S(c.sql)), c.colunas);
    }
    EXPECT_EQ(ColunasDaConsulta(S("SELECT A.X FROM A"), {"NUMERO", "#TOPO"}),
              (QStringList{S("X"), S("NUMERO"), S("#TOPO")}));
    // A list that does not name its columns cannot declare them.
    for (const char* sql : {"SELECT I.*, COUNT(1) Over() QTD FROM I", "SELECT * FROM I", "UPDATE T SET A = 1",
                            "SELECT A, , B FROM T"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(ColunasDaConsulta(S(sql)), DescricaoInvalida);
    }
}

} // namespace
} // namespace zelta::test
