// The Glacen plant forms, Ravelo (company 4) and Tavesso (company 5): one
// design, each plant's positions as data.
#include "layouts/standalone/CorpoLimitado.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"

namespace zelta::layouts {

namespace {

using print::comp12;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

struct Vencimento {
    int linha;
    int colunas[3];
};

struct FormaPlanta {
    const char* membro;
    VariacaoQ1 q1;
    std::span<const Posicao> cabecalho;
    std::span<const Vencimento> vencimentos;
    CorpoLimitado corpo;
    std::span<const Posicao> totais; // totals, carrier and volumes
    int linhaSif;                    // the producer text's first line
    int linhaQ5;                     // the ICMS rows' running line
    int linhaQ6;
    std::span<const Posicao> canhoto;
    bool secaoInferior;
};

const Posicao kCabecalhoRavelo[] = {
    {3, 87, S("\"XX\"")},
    {3, 120, S("NUMERO"), {mascara("000000")}, comp12},
    {8, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {8, 48, S("CFOP")},
    {11, 5, S("NOME_CLIENTE")},
    {11, 92, S("DOCUMENTO")},
    {11, 123, S("DATA_EMISSAO")},
    {13, 5, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 104, S("CEP_CLIENTE")},
    {13, 123, S("DATA_SAIDA")},
    {15, 5, S("CIDADE_CLIENTE")},
    {15, 61, S("FONE_CLIENTE")},
    {15, 83, S("UF_CLIENTE")},
    {15, 123, S("HORA_SAIDA")},
    {15, 92, S("INSCRICAO")},
};
const Posicao kCabecalhoTavesso[] = {
    {2, 85, S("\"XX\"")},
    {2, 120, S("NUMERO"), {mascara("000000")}, comp12},
    {7, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {7, 47, S("CFOP")},
    {10, 5, S("NOME_CLIENTE")},
    {11, 88, S("DOCUMENTO")},
    {11, 123, S("DATA_EMISSAO")},
    {12, 5, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 103, S("CEP_CLIENTE")},
    {13, 123, S("DATA_SAIDA")},
    {14, 5, S("CIDADE_CLIENTE")},
    {15, 61, S("FONE_CLIENTE")},
    {15, 81, S("UF_CLIENTE")},
    {15, 123, S("HORA_SAIDA")},
    {15, 92, S("INSCRICAO")},
};

const Vencimento kVencimentosRavelo[] = {
    {17, {12, 38, 57}}, {17, {79, 104, 123}}, {18, {12, 38, 57}}, {18, {79, 104, 123}}, {19, {79, 104, 123}}};
const Vencimento kVencimentosTavesso[] = {
    {17, {12, 38, 57}}, {17, {79, 104, 123}}, {18, {12, 38, 57}}, {18, {79, 104, 123}}};

const Posicao kItemRavelo[] = {
    {0, 6, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 68, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 78, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 82, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 104, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 134, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};
const Posicao kItemTavesso[] = {
    {0, 6, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 72, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 83, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 87, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 100, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 118, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 133, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kTotaisRavelo[] = {
    {43, 21, S("BASE_ICMS"), {Dinheiro}},
    {43, 46, S("IMPOSTO_ICMS"), {Dinheiro}},
    {43, 75, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {43, 101, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {43, 126, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {45, 21, S("FRETE_CAIXA")},
    {45, 46, S("\"0,00\"")},
    {45, 75, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {45, 101, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {45, 126, S("VALOR_TOTAL"), {Dinheiro}},
    {48, 5, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {48, 89, S("TIPO_FRETE")},
    {48, 92, S("PLACA_VEICULO"), {}, comp12},
    {48, 120, S("CGC_TRANSPORTADORA")},
    {50, 5, S("ENDERECO_TRANSPORTADORA")},
    {50, 74, S("CIDADE_TRANSPORTADORA")},
    {50, 102, S("UF_TRANSPORTADORA")},
    {50, 120, S("INSCRICAO_ESTADUAL_TRANSP")},
    {52, 11, S("QUANTIDADE_VOLUMES")},
    {52, 32, S("ESPECIE_VOLUMES")},
    {52, 100, S("PESO_BRUTO"), {mascara("###.00")}},
    {52, 120, S("PESO_LIQUIDO"), {mascara("###.00")}},
};
const Posicao kTotaisTavesso[] = {
    {39, 21, S("BASE_ICMS"), {Dinheiro}},
    {39, 46, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 75, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {39, 101, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {39, 126, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 21, S("FRETE_CAIXA")},
    {41, 46, S("\"0,00\"")},
    {41, 75, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 101, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 126, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 5, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, S("TIPO_FRETE")},
    {45, 91, S("PLACA_VEICULO"), {}, comp12},
    {45, 120, S("CGC_TRANSPORTADORA")},
    {46, 5, S("ENDERECO_TRANSPORTADORA")},
    {47, 74, S("CIDADE_TRANSPORTADORA")},
    {47, 102, S("UF_TRANSPORTADORA")},
    {47, 120, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 11, S("QUANTIDADE_VOLUMES")},
    {48, 32, S("ESPECIE_VOLUMES")},
    {49, 100, S("PESO_BRUTO"), {mascara("###.00")}},
    {49, 120, S("PESO_LIQUIDO"), {mascara("###.00")}},
};

const Posicao kCanhotoRavelo[] = {
    {66, 20, S("DATA_EMISSAO")},
    {66, 36, S("CLIENTE_CANHOTO"), {primeiros(52)}},
    {66, 90, S("VALOR_CANHOTO")},
    {66, 118, S("NUMERO"), {mascara("000000")}, comp12},
};
const Posicao kCanhotoTavesso[] = {
    {64, 20, S("DATA_EMISSAO")},
    {64, 36, S("CLIENTE_CANHOTO"), {primeiros(52)}},
    {64, 90, S("VALOR_CANHOTO")},
    {64, 118, S("NUMERO"), {mascara("000000")}, comp12},
};

const Posicao kSecaoInferior[] = {
    {70, 11, S("NOME_CLIENTE"), {primeiros(52)}},
    {70, 75, S("NUMERO"), {mascara("000000")}},
    {70, 114, S("DATA_EMISSAO")},
};
const Posicao kItemInferior[] = {
    {0, 9, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 17, S("DESCRICAO_LIMPA"), {primeiros(50)}, {}, {}, true},
    {0, 101, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

CorpoLimitado corpoPlanta(int linhaAntes, std::span<const Posicao> item) {
    CorpoLimitado c;
    c.linhaAntes = linhaAntes;
    c.item = item;
    c.colunaDescricao = 16;
    c.larguraDescricao = 50;
    c.pecasDescricao = 4;
    c.colunaCorpo = 16;
    c.larguraCorpo = 122;
    c.pecasCorpo = 2;
    c.colunaQ4 = 16;
    c.colunaQ4Demais = 11;
    c.larguraQ4 = 122;
    c.pecasQ4 = 3;
    c.colunaFrete = 16;
    c.limiteBranco = 19;
    c.capacidade = 20;
    return c;
}

const FormaPlanta kRavelo{"Glacen_Ravelo",
                          {QString(), true, true, true},
                          kCabecalhoRavelo,
                          kVencimentosRavelo,
                          corpoPlanta(21, kItemRavelo),
                          kTotaisRavelo,
                          55,
                          54,
                          62,
                          kCanhotoRavelo,
                          true};
const FormaPlanta kTavesso{"Glacen_Tavesso",
                           {QStringLiteral("/*PRG#7919*/"), true, true, false},
                           kCabecalhoTavesso,
                           kVencimentosTavesso,
                           corpoPlanta(20, kItemTavesso),
                           kTotaisTavesso,
                           51,
                           51,
                           59,
                           kCanhotoTavesso,
                           false};

const int kColunasQ6[] = {54, 70, 86, 102};

// Each non-empty piece at column 5 of the running line, which moves down one.
void pecasNaColuna5(print::RDprint& r, int& linha, const QString& texto, int pecas) {
    for (const QString& p : PartesTexto(zelta::TextoEmUmaLinha(texto), 48, pecas)) r.Imp(linha++, 5, p);
}

void imprimeNota(const FormaPlanta& f, NotaAvulsaCorrente& nota, const QString& tag) {
    print::RDprint& r = nota.impressora;
    const QVariant seq = nota.sequencial();
    const LinhasLayout itens = LinhasDaNota(SqlQ3(tag), QStringLiteral("SEQ_NOTA"), seq);
    const LinhasLayout observacoes = LinhasDaNota(SqlQ4(tag), QStringLiteral("sequencial_nota"), seq);
    const FonteDados dados = [&](const QString& col) -> QVariant {
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return QStringLiteral("Cliente: ") + nota.valor(QStringLiteral("NOME_CLIENTE")).toString();
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), nota.valor(QStringLiteral("VALOR_TOTAL")));
        return nota.valor(col);
    };
    // The body is counted first: an invoice that does not fit leaves its form blank.
    VerificaCorpoLimitado(nota, f.corpo, itens, observacoes);
    ImprimeMapa(r, f.cabecalho, dados);
    const LinhasLayout titulos = LinhasDaNota(SqlQ2(tag), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq);
    for (size_t i = 0; i < titulos.size() && i < f.vencimentos.size(); ++i) {
        const Vencimento& v = f.vencimentos[i];
        r.Imp(v.linha, v.colunas[0], titulos[i].value(QStringLiteral("NUMERO_TITULO")).toString());
        r.Imp(v.linha, v.colunas[1], AplicaFormato(titulos[i].value(QStringLiteral("DATA_VENCIMENTO")), {}));
        r.Imp(v.linha, v.colunas[2],
              zelta::AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), titulos[i].value(QStringLiteral("VALOR"))),
                                   10));
    }
    int linha = ImprimeCorpoLimitado(nota, f.corpo, itens, observacoes);
    ImprimeMapa(r, f.totais, dados);
    const QVariant sif = nota.valor(QStringLiteral("SIF"));
    if (!sif.isNull() && !sif.toString().isEmpty()) {
        linha = f.linhaSif;
        pecasNaColuna5(r, linha,
                       QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                           NomeProdutor(nota.empresa(), nota.valor(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString()) +
                           QStringLiteral(" SIF ") + sif.toString(),
                       3);
    }
    pecasNaColuna5(r, linha, nota.valor(QStringLiteral("OBSERVACOES_ADICIONAIS")).toString(), 6);
    int l5 = f.linhaQ5;
    for (const QVariantHash& q5 : LinhasDaNota(SqlQ5(tag), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq)) {
        ++l5;
        r.Imp(l5, 54, zelta::AlinhaDireita(AplicaFormato(q5.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), {}), 7));
        r.Imp(l5, 63,
              zelta::AlinhaDireita(Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("BASE_CALCULO"))),
                                   12));
        r.Imp(l5, 76, zelta::AlinhaEsquerda(q5.value(QStringLiteral("OBSERVACAO")).toString(), 22));
        r.Imp(l5, 95,
              zelta::AlinhaDireita(
                  Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("IMPOSTO_DEBITADO"))), 12));
        r.Imp(l5, 111, Picture(QStringLiteral("##0.00"), q5.value(QStringLiteral("ALIQUOTA"))));
    }
    ImprimeClassificacoes(r, LinhasDaNota(SqlQ6(tag), QStringLiteral("SEQ_NOTA"), seq), f.linhaQ6, kColunasQ6, 8);
    ImprimeMapa(r, f.canhoto, dados);
    if (f.secaoInferior) {
        ImprimeMapa(r, kSecaoInferior, dados);
        int l = 71;
        for (const QVariantHash& item : itens) {
            ++l;
            ImprimeMapa(
                r, kItemInferior,
                [&](const QString& col) -> QVariant {
                    if (col == QLatin1String("DESCRICAO_LIMPA"))
                        return zelta::TextoEmUmaLinha(
                            zelta::RemoveAcentos(item.value(QStringLiteral("DESCRICAO")).toString()));
                    return item.value(col);
                },
                l);
        }
    }
}

void imprimePlanta(const FormaPlanta& f, print::RDprint* impressora) {
    const MembroNotaAvulsa& membro = MembroNotaAvulsaPorNome(f.membro);
    const QString tag = QString::fromLatin1(membro.tag);
    ExecutaNotaAvulsa(membro, f.q1, *impressora, [&](NotaAvulsaCorrente& nota) { imprimeNota(f, nota, tag); });
}

} // namespace

void ImprimeNotaAvulsaGlacenRavelo(QObject*, print::RDprint* impressora) { imprimePlanta(kRavelo, impressora); }

void ImprimeNotaAvulsaGlacenTavesso(QObject*, print::RDprint* impressora) { imprimePlanta(kTavesso, impressora); }

} // namespace zelta::layouts
