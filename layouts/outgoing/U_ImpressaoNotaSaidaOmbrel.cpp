// The Ombrel form: its position tables (the body's columns by whether the
// company prints the IPI), the promotional-discount block and the observation
// start by item count, the ICMS summary or the freight-service statement, the
// closing lines and the stub.
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");

const Posicao kCabecalho[] = {
    {7, 148, S("numero_nota_inicial"), {mascara("000000")}, expandido},
    {8, 105, S("\"XX\""), {}, {}, S("tipoNota")},
    {14, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {14, 48, S("CODIGO_NATUREZA_OPERACAO")},
    {17, 5, S("NOME_CLIENTE")},
    {17, 115, S("DOCUMENTO_OMBREL")},
    {17, 150, S("DATA_EMISSAO")},
    {19, 5, S("ENDERECO_CLIENTE")},
    {19, 85, S("BAIRRO_CLIENTE")},
    {19, 128, S("CEP_CLIENTE")},
    {19, 150, S("DATA_SAIDA")},
    {21, 5, S("CIDADE_CLIENTE")},
    {21, 70, S("FONE_CLIENTE")},
    {21, 98, S("UF_CLIENTE")},
    {21, 120, S("INSCRICAO_OMBREL")},
    {24, 9, S("SELO"), {}, {}, S("selo")},
    {26, 65, S("\"NCM\"")},
};

// One body row; "ipi": the company prints the IPI columns.
const Posicao kItem[] = {
    {0, 5, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 15, S("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 60, S("CODIGO_NCM"), {padLeft(8)}, {}, {}, true},
    {0, 70, S("PESO_LIQUIDO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("ipi"), true},
    {0, 77, S("PESO_LIQUIDO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("!ipi"), true},
    {0, 86, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("ipi"), true},
    {0, 92, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("!ipi"), true},
    {0, 92, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("ipi"), true},
    {0, 97, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("!ipi"), true},
    {0, 95, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("ipi"), true},
    {0, 105, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("!ipi"), true},
    {0, 103, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 121, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 127, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 147, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 142, S("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 159, S("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, S("!ipi"), true},
    {0, 148, S("ALIQUOTA_IPI"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 154, S("VALOR_IPI"), {mascara("##0.00"), alinhaDireita(8)}, {}, S("ipi"), true},
};

const Posicao kTotais[] = {
    {43, 45, S("OBSERVACOES")},
    {45, 26, S("\"0,00\""), {}, {}, S("substituicaoZera")},
    {45, 26, S("BASE_ICMS"), {Dinheiro}, {}, S("!substituicaoZera")},
    {45, 60, S("\"0,00\""), {}, {}, S("substituicaoZera")},
    {45, 60, S("IMPOSTO_ICMS"), {Dinheiro}, {}, S("!substituicaoZera+destaca")},
    {45, 60, S("\"0,00\""), {}, {}, S("!substituicaoZera+!destaca")},
    {45, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 116, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("ipi")},
    {45, 120, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("!ipi")},
    {45, 148, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {47, 26, S("FRETE"), {Dinheiro}, {}, S("serosa")},
    {47, 26, S("\"0,00\""), {}, {}, S("!serosa")},
    {47, 60, S("\"0,00\"")},
    {47, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {47, 116, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("ipi")},
    {47, 120, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("!ipi")},
    {47, 148, S("VALOR_TOTAL"), {Dinheiro}},
    {50, 9, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {50, 94, S("TIPO_FRETE")},
    {50, 103, S("PLACA_VEICULO"), {}, comp12},
    {50, 138, S("CGC_TRANSPORTADORA")},
    {52, 9, S("ENDERECO_TRANSPORTADORA")},
    {52, 79, S("CIDADE_TRANSPORTADORA")},
    {52, 124, S("UF_TRANSPORTADORA")},
    {52, 138, S("INSCRICAO_ESTADUAL_TRANSP")},
    {54, 20, S("QUANTIDADE_VOLUMES")},
    {54, 34, S("ESPECIE_OMBREL")},
    {54, 130, S("PESO_BRUTO"), {mascara("###.000")}},
    {54, 152, S("PESO_OMBREL"), {mascara("###.000")}},
};

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
QString texto(const QVariant& v) { return v.toString().trimmed(); }
QString dinheiro(const QString& mascara, const core::Decimal& v) { return Picture(mascara, QVariant::fromValue(v)); }

// The discount block's first line, and the observations' first line.
int linhaDesconto(int itens) {
    if (itens <= 9) return 35;
    if (itens == 10) return 38;
    return itens <= 12 ? 36 : 37;
}
int linhaObservacoes(int itens, int linhaAtual) {
    if (itens == 10) return linhaAtual;
    return itens <= 12 ? 39 : 41;
}

void imprimeNota(NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString situacao = texto(ValorColuna(nota, "SITUACAO"));

    // An invoice printed before prints again under its own number and is not
    // written back (renumbering it would rename its titles and burn a number).
    NumeroNotaSaida numero(j, RegraNumeracao{false, false});
    double impresso = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    if (situacao != QLatin1String("I")) impresso = numero.determina(empresa, r.OpcoesPreview.Preview, situacao);

    const QString ramo = RamoAtividadeEmpresa(empresa);
    const bool soap = ramo == QLatin1String("SOAP");
    const core::Decimal frete = decimal(ValorColuna(nota, "FRETE"));
    const auto parametro = [&j](const char* c) { return ValorSeAberta(j.Q_Parametros, c); };

    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("numero_nota_inicial")) return impresso;
        if (c == QLatin1String("DOCUMENTO_OMBREL")) {
            const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
            return texto(ValorColuna(nota, "TIPO_PESSOA")) == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
        }
        if (c == QLatin1String("INSCRICAO_OMBREL"))
            return texto(ValorColuna(nota, "TIPO_PESSOA")) == QLatin1String("J")
                       ? ValorColuna(nota, "INSCRICAO_ESTADUAL_CLIENTE")
                       : QVariant(S("ISENTO"));
        if (c == QLatin1String("ESPECIE_OMBREL")) {
            const QString e = texto(ValorColuna(nota, "ESPECIE_VOLUMES"));
            return e.isEmpty() ? S("DIVERSOS") : ValorColuna(nota, "ESPECIE_VOLUMES").toString();
        }
        if (c == QLatin1String("PESO_OMBREL")) {
            const QVariant p = ValorSeAberta(j.Q_PesoNota, "PESO_LIQUIDO");
            return decimal(p) > 0 ? p : ValorColuna(nota, "PESO_LIQUIDO");
        }
        return ValorNotaSaida(j, c);
    };
    Condicoes condicoes;
    condicoes.insert(S("tipoNota"), [parametro] {
        const int t = parametro("IMPRIME_TIPO_NOTA").toInt();
        return t == 1 || t == 3;
    });
    condicoes.insert(S("selo"), [parametro] { return parametro("UTILIZA_SELO_FISCAL").toInt() == 1; });
    condicoes.insert(S("ipi"), [parametro] { return parametro("IMPRIME_IPI_NOTA").toInt() == 1; });
    condicoes.insert(S("substituicaoZera"),
                     [&nota, soap] { return decimal(ValorColuna(nota, "BASE_ICMS_SUBSTITUICAO")) > 0 && !soap; });
    condicoes.insert(S("destaca"), [&nota] { return ValorColuna(nota, "DESTACA_ICMS").toInt() == 1; });
    condicoes.insert(S("serosa"), [&nota] { return ValorColuna(nota, "CATEGORIA_SEROSA").toInt() == 1; });

    ImprimeMapa(r, kCabecalho, dados, 0, condicoes);

    // The body: always the one-row-per-item statement, which carries the NCM
    // and the products' total the form prints.
    j.Q_Item_Nota.close();
    j.Q_Item_Nota.sql().clear();
    j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_MetodoC.sql().text());
    j.Q_Item_Nota.open({{S("sequencial_nota_saida"), seq}});
    j.Q_Item_Nota.first();
    const LinhasLayout itens = LinhasDoConjunto(j.Q_Item_Nota);
    const QVariantHash ultimo = itens.empty() ? QVariantHash() : itens.back();
    int L = 28;
    for (const QVariantHash& item : itens) {
        ImprimeMapa(
            r, kItem, [&item](const QString& c) { return item.value(c); }, L, condicoes);
        ++L;
    }
    const int n = int(itens.size());

    const core::Decimal descontoPromocional = decimal(ValorColuna(nota, "DESCONTO_PROMOCIONAL"));
    if (descontoPromocional > 0) {
        const core::Decimal produtos = decimal(ultimo.value(S("TOTAL_PRODUTOS")));
        int s = linhaDesconto(n);
        r.Imp(s, 121, S("SUBTOTAL.........: "));
        r.Imp(s, 147, PadLeft(dinheiro(S("###,###,##0.00"), produtos), 10));
        r.Imp(s + 1, 121, S("DESCONTO (") + dinheiro(S("##0.00"), descontoPromocional) + S("%) :"));
        r.Imp(s + 1, 147, PadLeft(dinheiro(S("###,###,##0.00"), descontoPromocional * produtos / 100), 10));
        r.Imp(s + 2, 147, S("................. "));
        r.Imp(s + 3, 121, S("VALOR TOTAL......: "));
        r.Imp(s + 3, 147, PadLeft(Picture(S("###,###,##0.00"), ValorColuna(nota, "VALOR_TOTAL")), 10));
        L = s + 3;
    }

    int O = linhaObservacoes(n, L);
    const QString corpo = TextoEmUmaLinha(ValorColuna(nota, "OBSERVACOES_CORPO").toString());
    for (const QString& parte : PartesTexto(corpo, 150, 3)) r.Imp(O++, 9, parte);
    for (const QVariantHash& obs : LinhasObservacoesNota(j))
        for (const QString& parte : PartesTexto(TextoEmUmaLinha(obs.value(S("OBSERVACAO")).toString()), 139, 3))
            r.Imp(O++, 9, parte);

    j.Q_Parametros.close();
    j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
    j.Q_Frete.close();
    j.Q_Frete.open({{S("sequencial_nota_saida"), seq}, {S("TIPO_FRETE"), ultimo.value(S("TIPO_FRETE")).toString()}});
    j.Q_PesoNota.close();
    j.Q_PesoNota.open({{S("sequencial_nota_saida"), seq}});
    j.Q_PesquisaEmpresa.close();
    j.Q_PesquisaEmpresa.open({{S("codigo_empresa"), empresa}, {S("sequencial_nota_saida"), seq}});

    ImprimeMapa(r, kTotais, dados, 0, condicoes);

    // The fiscal area by the company's base percentage.
    const core::Decimal percentualBase = decimal(parametro("PERCENTUAL_BASE"));
    const bool imprimeFrete = parametro("IMPRIME_FRETE_NOTA").toInt() == 1;
    const bool serosa = ValorColuna(nota, "CATEGORIA_SEROSA").toInt() == 1;
    const core::Decimal aliquotaFrete = decimal(ValorSeAberta(j.Q_Frete, "ALIQUOTA_ICMS"));
    const core::Decimal icmsFrete = aliquotaFrete * frete / 100;
    const auto valor12 = [](const core::Decimal& v) { return AlinhaDireita(dinheiro(S("#,###,##0.00"), v), 12); };
    if (percentualBase == 0) {
        r.Imp(57, 10, S("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        L = 57;
        const bool semFrete =
            (!imprimeFrete && !serosa) || (ValorColuna(nota, "CALCULA_ICMS_SOBRE_FRETE").toInt() == 0 && serosa);
        for (const QVariantHash& l : LinhasResumoNota(j)) {
            ++L;
            const core::Decimal base = decimal(l.value(S("BASE_CALCULO")));
            const core::Decimal imposto = decimal(l.value(S("IMPOSTO_DEBITADO")));
            r.Imp(L, 10, AlinhaDireita(l.value(S("CODIGO_NATUREZA_OPERACAO")).toString(), 7));
            r.Imp(L, 19, valor12(semFrete ? base : base - frete));
            r.Imp(L, 32, AlinhaEsquerda(l.value(S("OBSERVACAO")).toString(), 22));
            r.Imp(L, 57, valor12(semFrete ? imposto : imposto - icmsFrete));
            r.Imp(L, 74, Picture(S("##0.00"), l.value(S("ALIQUOTA"))));
        }
        if (imprimeFrete || serosa) {
            ++L;
            r.Imp(L, 10, QString::fromUtf8("Base Cálculo FRETE:"));
            r.Imp(L, 30, AlinhaDireita(dinheiro(S("##,##0.00"), frete), 9));
            r.Imp(L, 42, S("Valor ICMS Frete:"));
            r.Imp(L, 58, AlinhaDireita(dinheiro(S("##,##0.00"), icmsFrete), 9));
            r.Imp(L, 67, S(" Aliq:"));
            r.Imp(L, 74, dinheiro(S("##0.00"), aliquotaFrete));
        }
    } else if (percentualBase > 0 && imprimeFrete) {
        r.Imp(57, 10, S("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        r.Imp(58, 10, S("VALOR DA PRESTACAO R$        ") + valor12(frete));
        L = 58;
        if (ValorSeAberta(j.Q_PesquisaEmpresa, "UF_EMPRESA").toString() !=
            ValorSeAberta(j.Q_PesquisaEmpresa, "UF_NOTA").toString()) {
            const core::Decimal base = percentualBase * frete / 100;
            r.Imp(59, 10, S("BASE DE CALCULO    R$        ") + valor12(base));
            r.Imp(60, 10, S("ICMS A SER RETIDO  R$        ") + valor12(aliquotaFrete * base / 100));
            L = 60;
        }
        ++L;
        r.Imp(L, 10,
              ValorSeAberta(j.Q_Nota_Fiscal, "TIPO_FRETE").toString().trimmed() != QLatin1String("F")
                  ? S("RESPONSAVEL PELO ICMS - WENDORA EXPORT. DE ALIM. E LOGISTICA LTDA")
                  : S(" "));
    } else {
        // Nothing here: the closing lines follow the observations' line.
        L = O;
    }

    // Closing lines, each on the line after the current one.
    {
        db::Query q(DataBaseName());
        q.sql().setLines(
            {S("SELECT *"), S("  FROM(SELECT SUM(base_calculo) base_calculo,"),
             S("              SUM(t.imposto_debitado) imposto_debitado"), S("         FROM zelta_mat.nota_saida n,"),
             S("              zelta_fis.tributacao_saida t"),
             S("        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida"),
             S("          AND t.codigo_tipo_imposto   = 1"), S("          AND n.codigo_empresa        = 6"),
             S("          AND n.sequencial_nota_saida = :sequencial_nota_saida"), S(")WHERE imposto_debitado > 0")});
        q.open({{S("sequencial_nota_saida"), seq}});
        if (!q.eof())
            r.Imp(++L, 10,
                  S("BASE ICMS(R$ ") + Picture(S("##,###,##0.00"), q.fieldByName("base_calculo").value()) + u')');
    }
    if (soap) {
        r.Imp(++L, 10, S("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        r.Imp(++L, 10, S("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        r.Imp(++L, 10, S("DO RICMS."));
    }
    r.Imp(++L, 10, S("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    ++L;
    r.Imp(L, 10, S("Pedido No. - ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {}));
    r.Imp(L, 33, S(" - ") + AplicaFormato(ValorColuna(nota, "SEQUENCIAL_REGIAO_VENDA"), {}));
    r.Imp(L, 38, S(" - ") + AplicaFormato(ValorColuna(nota, "DATA_PEDIDO"), {}));

    r.ImpF(68, 107, Picture(S("000000"), impresso), expandido);
    if (empresa == 60) r.Imp(69, 115, S("Pedido No. - ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {}));

    numero.grava(empresa, [&](double n) {
        db::Query& q = j.Q_Atualiza_NotaC;
        q.paramByName(S("nota")).setValue(n);
        q.paramByName(S("empresa")).setValue(empresa);
        q.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
        q.paramByName(S("sequencial_nota_saida")).setValue(seq);
        q.paramByName(S("serie")).setValue(ValorColuna(nota, "SERIE_CATEGORIA"));
        q.paramByName(S("especie")).setValue(ValorColuna(nota, "ESPECIE_CATEGORIA"));
        q.execSql();
    });
}

} // namespace

void ImprimeNotaSaidaOmbrel(NotaParaImprimir** forma) {
    LayoutNotaSaida l;
    l.umTrabalho = true;
    l.dialogoImpressora = true;
    l.imprimeNota = &imprimeNota;
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
