// The Agrelon form: its own invoice statement over the window's list (the
// customer's or the rural property's address), the number reserved before the
// pages, the position tables, the item units with the page break (16, then
// 15), the titles in their index and the printed mark with the lots' document.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"
#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// A customer column, or the rural property's when the invoice is addressed to one.
#define CLI_OU_PR(c, p, nome) "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN " c " ELSE " p " END " nome ","

// The invoices with their customer or rural property, carrier, driver, order
// and load. The order is the one the invoice's general or export load items
// name; an invoice whose items name it more than once still comes once.
const QString kSelecao =
    QStringList(
        {
            S("SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,"),
            S("       N.NOTA_SAIDA, N.SITUACAO, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO,"),
            S("       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.OBSERVACOES, N.DESCONTO, "
              "N.FRETE,"),
            S("       N.DESPESAS_ACESSORIAS, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES,"),
            S("       N.ESPECIE_VOLUMES, N.MARCA,"),
            S("       DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"),
            S("       N.PESO_BRUTO, N.PESO_LIQUIDO,"),
            S("       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"),
            S(CLI_OU_PR("C.ENDERECO || ' ' || C.NUMERO", "PR.NOME || '-' || PR.ENDERECO", "ENDERECO_CLIENTE")),
            S(CLI_OU_PR("C.BAIRRO", "' '", "BAIRRO_CLIENTE")),
            S("       C.CNPJ CGC_CLIENTE,"),
            S(CLI_OU_PR("C.INSCRICAO_ESTADUAL", "PR.INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL_CLIENTE")),
            S(CLI_OU_PR("C.FONE", "PR.FONE", "FONE_CLIENTE")),
            S(CLI_OU_PR("C.CIDADE", "PR.CIDADE", "CIDADE_CLIENTE")),
            S(CLI_OU_PR("C.CEP", "PR.CEP", "CEP_CLIENTE")),
            S(CLI_OU_PR("C.UF", "PR.UF", "UF_CLIENTE")),
            S("       C.TIPO_PESSOA, C.SUFRAMA, T.SEQUENCIAL_TRANSPORTADORA,"),
            S("       (CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) "
              "RAZAO_SOCIAL_TRANSPORTADORA,"),
            S("       NVL(R.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,"),
            S("       (CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) || ' "
              "- ' "
              "|| NVL(R.NOME_MOTORISTA, F.NOME) TRANSPORTATORA_E_MOTORISTA,"),
            S("       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,"),
            S("       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"),
            S("       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
            S("       P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, P.DESCONTO_ESPECIAL, P.NUMERO_PEDIDO, R.PLACA_VEICULO,"),
            S("       ZELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
            S("       ZELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
            S("       ZELTA_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
            S("       ZELTA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
            S("       ZELTA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
            S("       ZELTA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"),
            S("  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_AGR.PROPRIEDADE_RURAL PR, "
              "ZELTA_VEN.TRANSPORTADORA T,"),
            S("       ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R, ZELTA_RH.FUNCIONARIO F"),
            S(" WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
            S("   AND P.SEQUENCIAL_PEDIDO = (SELECT MIN(I.SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.ITEM_ROMANEIO I"),
            S("                               WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"),
            S("                                 AND I.TIPO_ITEM IN ('GE','EX') )"),
            S("   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"),
            S("   AND T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA"),
            S("   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL"),
            S("   AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA"),
            S(" AND N.SEQUENCIAL_NOTA_SAIDA IN ("),
        })
        .join(u'\n');
#undef CLI_OU_PR

const Posicao kCabecalho[] = {
    {2, 63, S("\"XX\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO")},
    {7, 34, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {10, 64, S("DOCUMENTO_CLIENTE_MASCARA")},
    {10, 87, S("DATA_EMISSAO_TEXTO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 48, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 87, S("DATA_SAIDA"), {primeiros(10)}},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 60, S("UF_CLIENTE")},
    {14, 64, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kItem[] = {
    {0, 2, S("CODIGO_PRODUTO"), {}, {}, {}, true},
    {0, 8, S("DESCRICAO_ITEM"), {}, print::comp17, {}, true},
    {0, 48, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 52, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 55, S("QUANTIDADE"), {mascara(",0.00"), alinhaDireita(6)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {mascara("#,##0.000000"), alinhaDireita(12)}, {}, {}, true},
    // The rate's padding starts on the total's last column: the total prints
    // after it, so no blank covers its last digit.
    {0, 92, S("ALIQUOTA_IMPRESSA"), {alinhaDireita(5)}, {}, {}, true},
    {0, 79, S("VALOR_TOTAL_PRODUTO"), {mascara("##,###,##0.00#"), alinhaDireita(14)}, {}, {}, true},
};

const Posicao kPedido[] = {
    {39, 8, S("PEDIDO_TEXTO")},
    {40, 78, S("REGISTRO_MINISTERIO")},
};

const Posicao kAnulados[] = {
    {42, 8, AST("******")},
    {42, 24, AST("******")},
    {42, 50, AST("******")},
    {42, 70, AST("******")},
    {42, 82, AST("******")},
    {44, 8, AST("******")},
    {44, 24, AST("******")},
    {44, 50, AST("******")},
    {44, 70, AST("******")},
    {44, 82, AST("******")},
    {47, 4, AST("****************")},
    {47, 58, AST("**")},
    {47, 60, AST("********")},
    {47, 75, AST("***")},
    {49, 4, AST("****************")},
    {49, 48, AST("****************")},
    {49, 71, AST("***")},
    {49, 75, AST("*********")},
    {51, 10, AST("***")},
    {51, 20, AST("*****")},
    {51, 72, AST("*******")},
    {51, 85, AST("*******")},
};

const Posicao kTotais[] = {
    {42, 3, S("BASE_ICMS"), {Dinheiro}},
    {42, 22, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 50, S("\"0,00\"")},
    {42, 70, S("\"0,00\"")},
    {42, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 3, S("FRETE"), {Dinheiro}},
    {44, 22, S("\"0,00\"")},
    {44, 50, S("\"0,00\"")},
    {44, 70, S("\"0,00\"")},
    {44, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 4, S("TRANSPORTATORA_E_MOTORISTA"), {}, print::comp17},
    {47, 58, S("TIPO_FRETE")},
    {47, 60, S("PLACA_VEICULO")},
    {47, 75, S("DOCUMENTO_TRANSPORTADORA")},
    {49, 4, S("ENDERECO_TRANSPORTADORA")},
    {49, 48, S("CIDADE_TRANSPORTADORA")},
    {49, 71, S("UF_TRANSPORTADORA")},
    {49, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 72, S("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {51, 85, S("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {54, 10, S("OBSERVACAO_UMA_LINHA")},
};

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }

// The issue date: the date, and its time when it is not midnight.
QString dataHora(const QVariant& v) {
    const QDateTime d = v.toDateTime();
    if (!d.isValid()) return QString();
    const QString data = d.date().toString(S("dd/MM/yyyy"));
    return d.time() == QTime(0, 0) ? data : data + u' ' + d.time().toString(S("hh:mm:ss"));
}

QString documento(const QString& tipo, const QString& id) {
    return tipo.trimmed() == QLatin1String("J") ? PictureCnpj(id) : PictureCpf(id);
}

// The carrier's tax id: its entity's document by the entity's kind, else the
// carrier's own as a company's.
QString documentoTransportadora(const db::Query& nota) {
    const QVariant transportadora = ValorColuna(nota, "SEQUENCIAL_TRANSPORTADORA");
    if (!transportadora.isNull()) {
        db::Query q(DataBaseName());
        q.sql().setLines({S(" SELECT /*PRG #6467*/ E.TIPO_ENTIDADE, E.CPF_CNPJ "), S(" FROM ZELTA_VEN.ENTIDADE E, "),
                          S(" ZELTA_VEN.TRANSPORTADORA T "),
                          S(" WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "),
                          S(" AND E.ID_ENTIDADE = T.ID_ENTIDADE ")});
        q.open({{S("SEQUENCIAL_TRANSP"), transportadora}});
        if (!q.eof()) {
            const QString doc =
                documento(q.fieldByName("TIPO_ENTIDADE").asString(), q.fieldByName("CPF_CNPJ").asString());
            if (!doc.isEmpty()) return doc;
        }
    }
    return PictureCnpj(ValorColuna(nota, "CGC_TRANSPORTADORA").toString());
}

// The factor the titles print in: 1 for the national currency and for titles
// in no index, else the index's value at the issue date.
core::Decimal fatorIndice(const db::Query& nota) {
    db::Query q(DataBaseName());
    q.sql().setLines(
        {S("SELECT /*PRG #6467*/ zelta_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,"),
         S("       i.descricao"), S("  FROM zelta_fin.titulo_receber t, zelta_mat.nota_saida n, zelta_ven.pedido p,"),
         S("       zelta_fin.indice i, zelta_fin.relacionamento_titulo_receber r"),
         S(" WHERE n.sequencial_nota_saida = :p_sequencial_nota_saida"),
         S("   AND p.sequencial_pedido = n.sequencial_pedido"), S("   AND r.sequencial_pedido = p.sequencial_pedido"),
         S("   AND t.sequencial_titulo_receber = r.sequencial_titulo_receber"),
         S("   AND i.codigo_indice = t.codigo_indice")});
    q.open({{S("p_data_base"), ValorColuna(nota, "DATA_EMISSAO").toDateTime()},
            {S("p_sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
    if (q.eof() || q.fieldByName("descricao").asString().trimmed().toUpper() == QLatin1String("REAL")) return 1;
    return q.fieldByName("valor_indice").asDecimal();
}

// Under form control 0 the number of an invoice not yet printed is reserved
// and written back, in its own unit of work that never commits other work of
// the session; one printed before keeps its number.
double reservaNumero(NotaParaImprimir& j) {
    const db::Query& nota = j.Q_Imprime_Nota;
    if (ValorColuna(nota, "SITUACAO").toString().trimmed() == QLatin1String("I"))
        return ValorColuna(nota, "NOTA_SAIDA").toDouble();
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    NumeracaoImpressao numeracao(DataBaseName());
    const NotaLida lida = NotaSaidaLida(nota);
    const qint64 proxima = qint64(numeracao.reserva(empresa, lida));
    // The form's six digits never read "000000".
    const double n = double(proxima > 999999 && proxima % 1000000 == 0 ? proxima + 1 : proxima);
    numeracao.grava(empresa, n, lida, [&] {
        db::Query& q = j.Q_Atualiza_Nota;
        q.paramByName(S("nota")).setValue(n);
        q.paramByName(S("empresa")).setValue(empresa);
        q.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble());
        q.paramByName(S("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA").toDouble());
        q.execSql();
    });
    return n;
}

// Marks the invoice printed (series "U" under form control) and writes its
// number on the stock entries of its order's lots, in one unit of work.
void marcaImpressa(NotaParaImprimir& j, double numero) {
    const db::Query& nota = j.Q_Imprime_Nota;
    db::Database* banco = db::Database::find(DataBaseName());
    if (!banco) throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    db::Transaction transacao(*banco);
    db::Query q(DataBaseName());
    if (j.controla_formulario != 0)
        q.sql().setLines({S("UPDATE /*PRG #6467*/ ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' ,"),
                          S("       SERIE = 'U' "), S(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ")});
    else
        q.sql().setLines({S("UPDATE /*PRG #6467*/ ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' "),
                          S(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ")});
    q.paramByName(S("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA").toDouble());
    q.execSql();
    db::Query lotes(DataBaseName());
    lotes.sql().setLines({S("UPDATE ZELTA_MAT.CONTA_CORRENTE_PRODUTO "),
                          S("       SET documento = :nota_saida                                "),
                          S(" WHERE sequencial_conta_corrente IN ("),
                          S(" SELECT /*PRG #6467*/ l.sequencial_conta_corrente"),
                          S("   FROM zelta_ven.item_pedido_lote l, zelta_ven.item_pedido i"),
                          S("  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido"),
                          S("    AND i.sequencial_pedido = :sequencial_pedido)")});
    lotes.paramByName(S("nota_saida")).setValue(QString::number(qint64(numero)));
    lotes.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble());
    lotes.execSql();
    transacao.commit();
}

// An item's units: the row, and one or two more for its observation.
int unidades(const QVariantHash& linha) {
    const QVariant obs = linha.value(S("OBSERVACAO_PRODUTO"));
    if (obs.isNull()) return 1;
    return obs.toString().size() <= 55 ? 2 : 3;
}

void imprimeNota(NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    if (j.controla_formulario == 0) j.numero_nota_inicial = reservaNumero(j);
    const double numero = j.numero_nota_inicial;
    const QString registro = LeConfiguracao(S("registro_ministerio_agrelon")).toString();

    j.Q_Item_Pedido.close();
    j.Q_Item_Pedido.open({{S("SEQ_NOTA"), seq}});
    j.Q_Item_Pedido.first();
    const LinhasLayout linhas = LinhasDoConjunto(j.Q_Item_Pedido);
    int total = 0;
    for (const QVariantHash& l : linhas) total += unidades(l);

    QVariantHash linhaAtual;
    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_CLIENTE_MASCARA"))
            return documento(ValorColuna(nota, "TIPO_PESSOA").toString(), ValorColuna(nota, "CGC_CLIENTE").toString());
        if (c == QLatin1String("DATA_EMISSAO_TEXTO")) return dataHora(ValorColuna(nota, "DATA_EMISSAO"));
        if (c == QLatin1String("PEDIDO_TEXTO"))
            return S("Nr. Pedido: ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {});
        if (c == QLatin1String("REGISTRO_MINISTERIO")) return registro;
        if (c == QLatin1String("DOCUMENTO_TRANSPORTADORA")) return documentoTransportadora(nota);
        if (c == QLatin1String("OBSERVACAO_UMA_LINHA"))
            return TextoEmUmaLinha(ValorColuna(nota, "OBSERVACAO_NOTA").toString());
        return nota.fieldByName(c).value();
    };
    const FonteDados dadosLinha = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("DESCRICAO_ITEM"))
            return linhaAtual.value(S("NOME_PRODUTO")).toString().left(25) + u'/' +
                   linhaAtual.value(S("NOME_LINHA")).toString().left(20);
        if (c == QLatin1String("ALIQUOTA_IMPRESSA")) {
            const QVariant a = linhaAtual.value(S("ALIQUOTA_ICMS"));
            return Picture(a.isNull() ? S("##%") : S("0%"), a);
        }
        return linhaAtual.value(c);
    };

    ImprimeMapa(r, kCabecalho, dados);

    // Due dates: the first four titles, two a column, in the titles' index.
    j.Q_TituloNota.close();
    j.Q_TituloNota.open({{S("Sequencial_Nota_Saida"), seq}});
    const core::Decimal fator = fatorIndice(nota);
    int k = 0;
    for (j.Q_TituloNota.first(); !j.Q_TituloNota.eof() && k < 4; j.Q_TituloNota.next(), ++k) {
        const int L = 17 + k % 2;
        const bool direita = k >= 2;
        const core::Decimal valor = j.Q_TituloNota.fieldByName("VALOR_PARCELA").asDecimal() * fator;
        r.Imp(L, direita ? 50 : 2, j.Q_TituloNota.fieldByName("NUMERO_TITULO").asString());
        r.Imp(L, direita ? 65 : 17, j.Q_TituloNota.fieldByName("VENCIMENTO").asString());
        r.Imp(L, direita ? 78 : 31,
              AlinhaDireita(Picture(S("###,###,##0.00"), QVariant::fromValue(valor)), direita ? 21 : 15));
    }
    j.Q_TituloNota.close();

    // Items: 16 units on the first page, 15 once a total was brought forward;
    // a text row of the statement takes a unit and prints nothing.
    int L = 21, naPagina = 0, marcaTransporte = 0;
    bool continua = false;
    core::Decimal carregado;
    for (const QVariantHash& linha : linhas) {
        linhaAtual = linha;
        if (continua && carregado > 0) {
            r.Imp(L, 1, S("DE TRANSPORTE .....  ") + Picture(S("###,###,##0.00"), QVariant::fromValue(carregado)));
            marcaTransporte = 1;
            continua = false;
            ++L;
        }
        ++naPagina;
        if (decimal(linha.value(S("ID_ITEM_SAIDA_PRODUTO"))) != 0) {
            ImprimeMapa(r, kItem, dadosLinha, L);
            const QVariant v = linha.value(S("OBSERVACAO_PRODUTO"));
            const QString obs = v.toString();
            if (v.isNull()) {
                L += 1;
            } else if (obs.size() <= 55) {
                r.ImpF(L + 1, 7, obs, print::comp17);
                L += 2;
                ++naPagina;
            } else {
                r.ImpF(L + 1, 7, obs.left(55), print::comp17);
                r.ImpF(L + 2, 7, obs.mid(55, 120), print::comp17);
                L += 3;
                naPagina += 2;
            }
            carregado = carregado + decimal(linha.value(S("VALOR_TOTAL_PRODUTO")));
        }
        if (naPagina >= 16 - marcaTransporte && total > 15 && naPagina < total) {
            continua = true;
            ++L;
            r.Imp(L, 28, S("A TRANSPORTAR....    ") + Picture(S("##,###,##0.00"), QVariant::fromValue(carregado)));
            ImprimeMapa(r, kPedido, dados);
            ImprimeMapa(r, kAnulados, dados);
            r.Novapagina();
            ImprimeMapa(r, kCabecalho, dados);
            L = 22;
            naPagina = 0;
        }
    }

    // Closing block: the observations from line 34, the totals, the carrier,
    // and the packaging declaration without accents in 17 cpi.
    j.Q_Obs_Agrelon.close();
    j.Q_Obs_Agrelon.open({{S("SEQ_NOTA"), seq}});
    int linhaObs = 33;
    for (j.Q_Obs_Agrelon.first(); !j.Q_Obs_Agrelon.eof(); j.Q_Obs_Agrelon.next())
        r.Imp(++linhaObs, 2, TextoEmUmaLinha(j.Q_Obs_Agrelon.fieldByName("OBSERVACAO").asString()));
    j.Q_Obs_Agrelon.close();
    ImprimeMapa(r, kPedido, dados);
    ImprimeMapa(r, kTotais, dados);
    const QStringList declaracao = DeclaracaoLoteValidade();
    for (int p = 0; p < declaracao.size(); ++p) r.ImpF(53 + p, 2, RemoveAcentos(declaracao[p]), print::comp17);

    marcaImpressa(j, numero);
    if (j.controla_formulario != 0) j.numero_nota_inicial += 1;
}

} // namespace

void ImprimeNotaSaidaAgrelon(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.impressora = &NotaParaImprimir::RDprint3;
        // 80 columns at 12 cpi, but the form's texts reach column 96 and a
        // product observation's second piece (120 characters in 17 cpi from
        // column 7) column 126: the grid is widened so that every one prints.
        l.descricao.pagina =
            PaginaLayout{66,
                         std::max(ColunasNecessarias(80, {kCabecalho, kItem, kPedido, kAnulados, kTotais}), 126),
                         {},
                         print::S12cpp,
                         {}};
        l.selecao = LayoutNotaSaida::Selecao::ClausulaIn;
        l.sqlProprio = kSelecao;
        l.ordemPropria = S(" ORDER BY N.NOTA_SAIDA");
        l.umTrabalho = true;
        l.setup = true;
        l.setupObrigatorio = true;
        l.imprimeNota = &imprimeNota;
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
