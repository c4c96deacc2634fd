// The NF-e of a stand-alone outgoing note, as the database makes it when the
// note is closed: the NF-e row with issuer, recipient, totals, transport and
// volumes, one NF-e item per line with its NCM, CFOP and ICMS, ICMS-ST, relief,
// DIFAL, IPI, PIS and COFINS groups as its taxation has them, the instalments
// of the note's titles and the means of payment, and the access key.
#include "server/NotaAvulsaNFe.h"

#include "server/NFeSaida.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

#include <QDateTime>
#include <initializer_list>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;
using core::Decimal;

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

db::Result sql(db::Connection& c, const char* texto, Binds binds = {}) {
    db::Params p;
    for (const auto& [nome, valor] : binds)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return c.execute(QString::fromUtf8(texto), p);
}

QVariant um(db::Connection& c, const char* texto, Binds binds = {}) {
    return sql(c, texto, binds).rows.value(0).value(0);
}

Decimal dec(const QVariant& v) { return v.isNull() || !v.isValid() ? Decimal() : db::values::toDecimal(v); }
Decimal centavos(const Decimal& d) { return d.rounded(2, core::Rounding::HalfUp); }
// Money as the NUMBER columns take it.
QVariant numero(const Decimal& d) { return d.toVariant(); }
// A value the NF-e item carries only when it has one.
QVariant seHouver(const Decimal& d) { return d.isZero() ? QVariant() : numero(d); }

QString digitos(const QString& texto) {
    QString d;
    for (QChar ch : texto)
        if (ch.isDigit() && ch.unicode() < 128) d += ch;
    return d;
}

// The NF-e freight mode of the note's TIPO_FRETE: "C" the issuer's (0), "F"
// the recipient's (1), a digit that mode, none 9.
int modalidadeFrete(const QString& tipo) {
    if (tipo == QLatin1String("C")) return 0;
    if (tipo == QLatin1String("F")) return 1;
    bool ok = false;
    const int n = tipo.toInt(&ok);
    return ok ? n : 9;
}

// One line of the note as the NF-e carries it.
struct Linha {
    QVariant codigo, descricao;
    QString unidade, ncm, cst, cstIpi, cstPis, cstCofins;
    int cfop = 0;
    QVariant modalidade, modalidadeSt, motivoDesoneracao;
    Decimal quantidade, unitario, produto, frete, desconto, outras;
    Decimal reducao, base, aliquota, icms, operacao, diferimento, diferido, desonerado;
    Decimal reducaoSt, baseSt, aliquotaSt, icmsSt;
    Decimal baseStRetido, aliquotaStRetido, stRetido;
    Decimal baseIpi, aliquotaIpi, ipi;
    Decimal basePis, aliquotaPis, pis, baseCofins, aliquotaCofins, cofins;
    Decimal baseDestino, aliquotaDestino, aliquotaInter, partilha, fcp, aliquotaFcp, difalDestino, difalRemetente;
};

QList<Linha> linhas(db::Connection& c, const QVariant& nota) {
    const db::Result r =
        sql(c,
            "SELECT NVL(I.CODIGO_PRODUTO, TO_CHAR(I.CODIGO_MATERIAL)), NVL(I.DESCRICAO, PR.DESCRICAO), "
            "       NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(I.UNIDADE, 'UN')), NVL(I.CODIGO_NCM, CF.CODIGO_NCM), "
            "       I.CODIGO_NATUREZA_OPERACAO, NVL(I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS), "
            "       I.SITUACAO_TRIBUTARIA_IPI, I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS, "
            "       NVL(I.QUANTIDADE, 0), NVL(I.PESO, 0), NVL(I.VALOR_UNITARIO, 0), NVL(I.VALOR_TOTAL, 0), "
            "       NVL(I.VALOR_FRETE, 0), NVL(I.DESCONTO_VALOR, 0), NVL(I.VALOR_DESCONTO_NOTA, 0), "
            "       NVL(I.DESPESAS_ACESSORIAS, 0), I.MODALIDADE_ICMS, NVL(I.REDUCAO_BASE_ICMS, 0), "
            "       NVL(I.BASE_CALCULO_ICMS, 0), NVL(I.ICMS, NVL(I.ALIQUOTA_ICMS_NFE, 0)), NVL(I.VALOR_ICMS_NFE, 0), "
            "       NVL(I.ICMS_DIFERIDO, 0), NVL(I.VALOR_DESONERACAO, 0), I.MOTIVO_DESONERACAO_ICMS, "
            "       I.MODALIDADE_ICMS_ST, NVL(I.REDUCAO_BASE_ICMS_ST, 0), NVL(I.BASE_CALCULO_ICMS_ST, 0), "
            "       NVL(I.ALIQUOTA_ICMS_ST, 0), NVL(I.VALOR_ICMS_ST, 0), NVL(I.BASE_CALCULO_ICMS_ST_RETIDO, 0), "
            "       NVL(I.ALIQUOTA_ICMS_ST_RETIDO, 0), NVL(I.VALOR_ICMS_ST_RETIDO, 0), NVL(I.BASE_CALCULO_IPI, 0), "
            "       NVL(I.IPI, NVL(I.ALIQUOTA_IPI_NFE, 0)), NVL(I.IPI_VALOR, NVL(I.VALOR_IPI_NFE, 0)), "
            "       NVL(I.BASE_CALCULO_PIS, 0), NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0), NVL(I.VALOR_PIS_NFE, 0), "
            "       NVL(I.BASE_CALCULO_COFINS, 0), NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0), NVL(I.VALOR_COFINS_NFE, 0), "
            "       NVL(I.BASE_CALCULO_ICMS_UF_DESTINO, 0), NVL(I.ALIQ_ICMS_INTERNA_UF_DESTINO, 0), "
            "       NVL(I.ALIQUOTA_ICMS_INTER, 0), NVL(I.PERCENTUAL_ICMS_INTER_PART, 0), "
            "       NVL(I.PERCENTUAL_COMBATE_POBREZA, 0), NVL(I.VALOR_COMBATE_POBREZA, 0), "
            "       NVL(I.VALOR_ICMS_INTER_UF_DESTINO, 0), NVL(I.VALOR_ICMS_INTER_UF_REM, 0) "
            "  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_VEN.PRODUTO PR, ZELTA_FIS.CLASSIFICACAO_FISCAL CF "
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO "
            "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = PR.ID_CLASSIFICACAO_FISCAL "
            " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO",
            {{"N", nota}});
    QList<Linha> lista;
    for (const QVariantList& l : r.rows) {
        Linha i;
        i.codigo = l.value(0);
        i.descricao = l.value(1);
        i.unidade = l.value(2).toString().trimmed().toUpper();
        i.ncm = digitos(l.value(3).toString()).left(8);
        i.cfop = digitos(l.value(4).toString()).left(4).toInt();
        i.cst = digitos(l.value(5).toString()).rightJustified(3, u'0').right(3);
        i.cstIpi = digitos(l.value(6).toString()).right(2);
        i.cstPis = digitos(l.value(7).toString()).right(2);
        i.cstCofins = digitos(l.value(8).toString()).right(2);
        // A line priced by the kilo is billed by its weight.
        const Decimal peso = dec(l.value(10));
        i.quantidade = i.unidade == QLatin1String("KG") && !peso.isZero() ? peso : dec(l.value(9));
        i.unitario = dec(l.value(11));
        const Decimal total = dec(l.value(12)), descontoItem = dec(l.value(14));
        // The line's total is net of its own discount when it falls short of the gross value.
        const Decimal bruto = centavos(i.quantidade * i.unitario);
        i.produto = !descontoItem.isZero() && centavos(total + descontoItem) == bruto ? bruto : total;
        i.frete = dec(l.value(13));
        i.desconto = descontoItem + dec(l.value(15));
        i.outras = dec(l.value(16));
        i.modalidade = l.value(17).isNull() ? QVariant(3) : l.value(17);
        i.reducao = dec(l.value(18));
        i.base = dec(l.value(19));
        i.aliquota = dec(l.value(20));
        i.icms = centavos(dec(l.value(21)));
        i.diferimento = dec(l.value(22));
        i.desonerado = centavos(dec(l.value(23)));
        i.motivoDesoneracao = l.value(24).isNull() ? QVariant(9) : l.value(24);
        i.modalidadeSt = l.value(25).isNull() ? QVariant(4) : l.value(25);
        i.reducaoSt = dec(l.value(26));
        i.baseSt = dec(l.value(27));
        i.aliquotaSt = dec(l.value(28));
        i.icmsSt = centavos(dec(l.value(29)));
        i.baseStRetido = dec(l.value(30));
        i.aliquotaStRetido = dec(l.value(31));
        i.stRetido = centavos(dec(l.value(32)));
        i.baseIpi = dec(l.value(33));
        i.aliquotaIpi = dec(l.value(34));
        i.ipi = centavos(dec(l.value(35)));
        i.basePis = dec(l.value(36));
        i.aliquotaPis = dec(l.value(37));
        i.pis = centavos(dec(l.value(38)));
        i.baseCofins = dec(l.value(39));
        i.aliquotaCofins = dec(l.value(40));
        i.cofins = centavos(dec(l.value(41)));
        i.baseDestino = dec(l.value(42));
        i.aliquotaDestino = dec(l.value(43));
        i.aliquotaInter = dec(l.value(44));
        i.partilha = dec(l.value(45));
        i.aliquotaFcp = dec(l.value(46));
        i.fcp = centavos(dec(l.value(47)));
        i.difalDestino = centavos(dec(l.value(48)));
        i.difalRemetente = centavos(dec(l.value(49)));
        // A deferred line keeps the operation's ICMS and what is deferred beside the ICMS due.
        if (i.cst.mid(1) == QLatin1String("51")) {
            i.operacao = centavos(i.base.percent(i.aliquota));
            i.diferido = i.operacao - i.icms;
        }
        if (i.cstIpi.isEmpty()) i.cstIpi = QStringLiteral("53");
        if (i.cstPis.isEmpty()) i.cstPis = QStringLiteral("07");
        if (i.cstCofins.isEmpty()) i.cstCofins = i.cstPis;
        lista << i;
    }
    return lista;
}

// The groups of the ICMS situation: which of the line's values its group holds.
struct GrupoIcms {
    bool proprio = false, reducao = false, st = false, retido = false, desoneracao = false, diferimento = false;
};

GrupoIcms grupoIcms(const QString& cst) {
    const QString c = cst.mid(1);
    GrupoIcms g;
    g.proprio = c == u"00" || c == u"10" || c == u"20" || c == u"51" || c == u"70" || c == u"90";
    g.reducao = c == u"20" || c == u"51" || c == u"70" || c == u"90";
    g.st = c == u"10" || c == u"30" || c == u"70" || c == u"90";
    g.retido = c == u"60";
    g.desoneracao = c == u"20" || c == u"30" || c == u"40" || c == u"41" || c == u"50" || c == u"70" || c == u"90";
    g.diferimento = c == u"51";
    return g;
}

bool tributaPisCofins(const QString& cst) { return cst == u"01" || cst == u"02" || cst.toInt() >= 49; }

bool tributaIpi(const QString& cst) { return cst == u"00" || cst == u"49" || cst == u"50" || cst == u"99"; }

// The note's titles as the NF-e's instalments, and its means of payment:
// the species' payment code for the total, "90" (none) without a species.
void escreveCobranca(db::Connection& c, const QVariant& nota, const QVariant& idNfe) {
    sql(c, "DELETE FROM ZELTA_NFE.NOTA_FISCAL_DUPLICATA WHERE ID_NOTA_FISCAL = :NF", {{"NF", idNfe}});
    sql(c, "DELETE FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO WHERE ID_NOTA_FISCAL = :NF", {{"NF", idNfe}});
    const db::Result titulos =
        sql(c,
            "SELECT T.DATA_VENCIMENTO, T.VALOR, T.DATA_EMISSAO FROM ZELTA_FIN.TITULO_RECEBER T, "
            "       ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            " WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
            "   AND NVL(R.TITULO_ADIANTAMENTO, 0) = 0 "
            " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
            {{"N", nota}});
    int parcela = 0;
    bool aVista = titulos.rows.size() <= 1;
    for (const QVariantList& t : titulos.rows) {
        if (t.value(0).toDateTime().date() > t.value(2).toDateTime().date()) aVista = false;
        sql(c,
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL_DUPLICATA (ID_NOTA_FISCAL_DUPLICATA, ID_NOTA_FISCAL, NUMERO_PARCELA, "
            " DATA_VENCIMENTO, VALOR) VALUES ((SELECT NVL(MAX(ID_NOTA_FISCAL_DUPLICATA), 0) + 1 FROM "
            "ZELTA_NFE.NOTA_FISCAL_DUPLICATA), :NF, :P, :V, :VALOR)",
            {{"NF", idNfe}, {"P", ++parcela}, {"V", t.value(0)}, {"VALOR", t.value(1)}});
    }
    const QVariantList especie =
        sql(c,
            "SELECT EC.TIPO, SUBSTR(EC.DESCRICAO, 1, 60) FROM ZELTA_MAT.NOTA_SAIDA N, "
            "       ZELTA_FIN.ESPECIE_COBRANCA EC "
            " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND EC.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA",
            {{"N", nota}})
            .rows.value(0);
    const bool semPagamento = especie.isEmpty() && titulos.rows.isEmpty();
    sql(c,
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, TIPO_PAGAMENTO, "
        " DESCRICAO_PAGAMENTO, VALOR, PAGAMENTO_CARTAO) "
        "SELECT (SELECT NVL(MAX(ID_NOTA_FISCAL_PAGAMENTO), 0) + 1 FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO), :NF, :TIPO, "
        "       :DESCR, CASE WHEN :SEM = 1 THEN 0 ELSE NF.VALOR_TOTAL END, 0 "
        "  FROM ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :NF",
        {{"NF", idNfe},
         {"TIPO", semPagamento ? QStringLiteral("90") : tipoPagamentoNFe(especie.value(0).toString())},
         {"DESCR", especie.value(1)},
         {"SEM", semPagamento ? 1 : 0}});
    sql(c, "UPDATE ZELTA_NFE.NOTA_FISCAL SET INDICADOR_PAGAMENTO = :I WHERE ID_NOTA_FISCAL = :NF",
        {{"I", aVista ? 0 : 1}, {"NF", idNfe}});
}

// The NF-e row of a stand-alone note, when the note may have one: the NF-e id
// (null when it has none), and whether it is still in typing, so it may be
// written again.
struct Situacao {
    QVariant idNfe;
    bool emDigitacao = false;
};

Situacao situacaoNFe(db::Connection& c, const QVariant& nota) {
    const QVariantList r = sql(c,
                               "SELECT N.ID_NOTA_FISCAL, NF.ID_NOTA_FISCAL, NVL(NF.SITUACAO, 'D') "
                               "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_NFE.NOTA_FISCAL NF "
                               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND NF.ID_NOTA_FISCAL (+) = N.ID_NOTA_FISCAL",
                               {{"N", nota}})
                               .rows.value(0);
    Situacao s;
    s.idNfe = r.value(1);
    s.emDigitacao = !s.idNfe.isNull() && r.value(2).toString() == QLatin1String("D");
    return s;
}

} // namespace

bool notaAvulsaTemNFe(db::Connection& conexao, const QVariant& nota) {
    // Printed by hand, of a company without NF-e, or an electronic service note: no NF-e of its own.
    return um(conexao,
              "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PARAMETROS P, ZELTA_VEN.CATEGORIA_PEDIDO C "
              " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND N.ORIGEM = 'M' AND NVL(N.NOTA_MANUAL, 0) = 0 "
              "   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND NVL(P.UTILIZA_NFE, 0) = 1 "
              "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO (+) = N.SEQUENCIAL_CATEGORIA_PEDIDO "
              "   AND NVL(C.NOTA_SERVICO_ELETRONICA, 0) = 0",
              {{"N", nota}})
               .toInt() > 0;
}

QVariant geraNFeNotaAvulsa(db::Connection& c, const QVariant& nota) {
    if (!notaAvulsaTemNFe(c, nota)) return {};
    Situacao s = situacaoNFe(c, nota);
    // A note sent to the authority keeps the NF-e it was sent with.
    if (!s.idNfe.isNull() && !s.emDigitacao) return s.idNfe;

    // The freight as the items carry it, in cents, before they are read (plain statements: this
    // runs inside the statement that closed the note, where a block cannot run).
    const Decimal freteNota =
        dec(um(c, "SELECT NVL(FRETE, 0) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}}));
    if (freteNota > Decimal()) rateiaFreteNotaAvulsa(c, nota);
    const QList<Linha> itens = linhas(c, nota);

    Decimal produtos, frete, desconto, outras, base, icms, desonerado, baseSt, icmsSt, ipi, pis, cofins, fcp, difal,
        remetente;
    for (const Linha& i : itens) {
        const GrupoIcms g = grupoIcms(i.cst);
        produtos += i.produto;
        frete += i.frete;
        desconto += i.desconto;
        outras += i.outras;
        if (g.proprio) {
            base += i.base;
            icms += i.icms;
        }
        if (g.desoneracao) desonerado += i.desonerado;
        if (g.st) {
            baseSt += i.baseSt;
            icmsSt += i.icmsSt;
        }
        if (tributaIpi(i.cstIpi)) ipi += i.ipi;
        if (tributaPisCofins(i.cstPis)) pis += i.pis;
        if (tributaPisCofins(i.cstCofins)) cofins += i.cofins;
        if (i.difalDestino > Decimal()) {
            fcp += i.fcp;
            difal += i.difalDestino;
            remetente += i.difalRemetente;
        }
    }
    const Decimal total = produtos - desconto + icmsSt + frete + outras + ipi;

    if (s.idNfe.isNull()) {
        s.idNfe = um(c, "SELECT ZELTA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL");
        sql(c,
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, "
            "TIPO_DOCUMENTO, "
            " EMISSAO_PROPRIA, EMITENTE, ORIGEM, SEQUENCIAL_NOTA, USUARIO_CRIACAO, DATA_CRIACAO) "
            "SELECT :NF, CODIGO_EMPRESA, 'D', 1, 1, 1, 0, 'A', SEQUENCIAL_NOTA_SAIDA, USER, SYSDATE "
            "  FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
            {{"NF", s.idNfe}, {"N", nota}});
        sql(c, "UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :NF WHERE SEQUENCIAL_NOTA_SAIDA = :N",
            {{"NF", s.idNfe}, {"N", nota}});
    } else {
        sql(c, "DELETE FROM ZELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NF", {{"NF", s.idNfe}});
    }

    // The note's header, and the recipient: its customer, or the supplier a return goes back to.
    const QVariantList n =
        sql(c,
            "SELECT N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR, N.TIPO_FRETE, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, "
            "       N.DATA_SAIDA, N.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_CATEGORIA_PEDIDO, N.FINALIDADE_EMISSAO, "
            "       N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO, N.UF_PLACA, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, "
            "       N.MARCA, N.PESO_LIQUIDO, N.PESO_BRUTO, "
            "       SUBSTR(NVL(N.OBSERVACOES_ADICIONAIS, N.OBSERVACOES_CORPO), 1, 4000), "
            "       (SELECT SUBSTR(C.DESCRICAO, 1, 60) FROM ZELTA_VEN.CATEGORIA_PEDIDO C "
            "         WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO) "
            "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
            {{"N", nota}})
            .rows.value(0);
    const char* destinatario =
        !n.value(0).isNull()
            ? "SELECT C.ID_ENTIDADE, NVL(C.RAZAO_SOCIAL, C.NOME), ZELTA.SO_NUMERO(NVL(C.CGC, C.CNPJ)), C.ENDERECO, "
              "       NVL(C.NUMERO, 'S/N'), C.BAIRRO, C.CEP, C.CIDADE, C.UF, ZELTA.SO_NUMERO(C.FONE), "
              "       C.INSCRICAO_ESTADUAL "
              "  FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :D"
            : "SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, ZELTA.SO_NUMERO(F.CGC), F.ENDERECO, NVL(F.NUMERO, 'S/N'), "
              "       F.BAIRRO, F.CEP, F.CIDADE, F.UF, NULL, F.INSCRICAO_ESTADUAL "
              "  FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :D";
    const QVariantList d = sql(c, destinatario, {{"D", n.value(0).isNull() ? n.value(1) : n.value(0)}}).rows.value(0);
    const QString uf = d.value(8).toString();
    const QVariantList municipio = sql(c,
                                       "SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE), MAX(CI.NOME) FROM ZELTA_FIN.CEP CE, "
                                       "       ZELTA_FIN.CIDADE CI "
                                       " WHERE CE.CEP = :CEP AND CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
                                       {{"CEP", d.value(6)}})
                                       .rows.value(0);
    const QString ie = d.value(10).toString().trimmed();
    const int indicadorIe = ie.isEmpty() ? 9 : ie.toUpper().startsWith(QLatin1String("ISENT")) ? 2 : 1;
    const QVariant natureza = itens.isEmpty() ? QVariant()
                                              : um(c,
                                                   "SELECT SUBSTR(DESCRICAO, 1, 60) FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                   " WHERE CODIGO_NATUREZA_OPERACAO = :CFOP",
                                                   {{"CFOP", itens.first().cfop}});
    const int finalidade = n.value(9).toString().toInt();

    sql(c,
        "UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = :NUM, SERIE = :SERIE, DATA_EMISSAO = :EMISSAO, "
        " DATA_SAIDA = :SAIDA, SEQUENCIAL_PEDIDO = :PED, SEQUENCIAL_CATEGORIA_PEDIDO = :CAT, CATEGORIA = :CAT, "
        " FINALIDADE_EMISSAO = :FIN, CODIGO_TRANSPORTADORA = :TRANSP, PLACA_VEICULO = :PLACA, UF_VEICULO = :UFPLACA, "
        " QUANTIDADE_VOLUMES = :VOL, ESPECIE_VOLUMES = :ESPVOL, MARCA_VOLUMES = :MARCA, PESO_LIQUIDO = :LIQ, "
        " PESO_BRUTO = :BRUTO, INFORMACOES_COMPLEMENTARES = :OBS, NATUREZA_OPERACAO = :NAT, "
        " ID_MODELO_DOCUMENTO_EFD = (SELECT MIN(M.ID_MODELO_DOCUMENTO_EFD) FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD M "
        "                             WHERE M.CODIGO = '55'), "
        " INDICADOR_PRESENCA = 9, ID_ENTIDADE_DEST = :ENT, DEST_NOME = :NOME, DEST_CNPJ_CPF = :DOC, "
        " DEST_LOGRADOURO = :RUA, DEST_NUMERO = :NUMERO, DEST_BAIRRO = :BAIRRO, DEST_CODIGO_MUNICIPIO = :MUN, "
        " DEST_MUNICIPIO = :CIDADE, DEST_UF = :UF, DEST_CEP = :CEP, DEST_CODIGO_PAIS = :PAIS, DEST_PAIS = :NOMEPAIS, "
        " DEST_FONE = :FONE, DEST_INDICADOR_IE = :INDIE, DEST_INSCRICAO_ESTADUAL = :IE, "
        " VALOR_BASE_ICMS = :BICMS, VALOR_ICMS = :ICMS, VALOR_ICMS_DESONERADO = :DESON, VALOR_FCP = 0, "
        " VALOR_FCP_UF_DEST = :FCP, VALOR_ICMS_UF_DEST = :DIFAL, VALOR_ICMS_UF_REMET = :REMET, "
        " VALOR_BASE_ICMS_ST = :BST, VALOR_ICMS_ST = :ST, VALOR_FCP_ST = 0, VALOR_FCP_ST_RETIDO = 0, "
        " VALOR_PRODUTOS = :PROD, VALOR_FRETE = :FRETE, VALOR_SEGURO = 0, VALOR_DESCONTO = :DESC, VALOR_II = 0, "
        " VALOR_IPI = :IPI, VALOR_IPI_DEVOLVIDO = 0, VALOR_PIS = :PIS, VALOR_COFINS = :COF, "
        " VALOR_OUTRAS_DESPESAS = :OUTRAS, VALOR_TOTAL = :TOTAL, MODALIDADE_FRETE = :MODFRETE "
        " WHERE ID_NOTA_FISCAL = :NF",
        {{"NF", s.idNfe},
         {"NUM", n.value(3)},
         {"SERIE", digitos(n.value(4).toString()).toInt()},
         {"EMISSAO", n.value(5)},
         {"SAIDA", n.value(6)},
         {"PED", n.value(7)},
         {"CAT", n.value(8)},
         {"FIN", finalidade == 0 ? 1 : finalidade},
         {"TRANSP", n.value(10)},
         {"PLACA", n.value(11)},
         {"UFPLACA", n.value(12)},
         {"VOL", n.value(13)},
         {"ESPVOL", n.value(14)},
         {"MARCA", n.value(15)},
         {"LIQ", n.value(16)},
         {"BRUTO", n.value(17)},
         {"OBS", n.value(18)},
         {"NAT",
          natureza.isNull() ? (n.value(19).isNull() ? QVariant(QStringLiteral("VENDA")) : n.value(19)) : natureza},
         {"ENT", d.value(0)},
         {"NOME", d.value(1)},
         {"DOC", d.value(2)},
         {"RUA", d.value(3)},
         {"NUMERO", d.value(4)},
         {"BAIRRO", d.value(5)},
         {"MUN", municipio.value(0)},
         {"CIDADE", municipio.value(1).isNull() ? d.value(7) : municipio.value(1)},
         {"UF", uf},
         {"CEP", digitos(d.value(6).toString())},
         {"PAIS", uf == QLatin1String("EX") ? QVariant() : QVariant(1058)},
         {"NOMEPAIS", uf == QLatin1String("EX") ? QVariant() : QVariant(QStringLiteral("BRASIL"))},
         {"FONE", d.value(9)},
         {"INDIE", indicadorIe},
         {"IE", indicadorIe == 1 ? QVariant(digitos(ie)) : QVariant()},
         {"BICMS", numero(base)},
         {"ICMS", numero(icms)},
         {"DESON", numero(desonerado)},
         {"FCP", numero(fcp)},
         {"DIFAL", numero(difal)},
         {"REMET", numero(remetente)},
         {"BST", numero(baseSt)},
         {"ST", numero(icmsSt)},
         {"PROD", numero(produtos)},
         {"FRETE", numero(frete)},
         {"DESC", numero(desconto)},
         {"IPI", numero(ipi)},
         {"PIS", numero(pis)},
         {"COF", numero(cofins)},
         {"OUTRAS", numero(outras)},
         {"TOTAL", numero(total)},
         {"MODFRETE", modalidadeFrete(n.value(2).toString())}});

    const ChaveNFe chave = chaveAcessoNFe(c, nota, s.idNfe);
    sql(c,
        "UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, SENHA_CHAVE_ACESSO = :CODIGO WHERE ID_NOTA_FISCAL = "
        ":NF",
        {{"CHAVE", chave.chave}, {"CODIGO", chave.codigo}, {"NF", s.idNfe}});

    int numeroItem = 0;
    for (const Linha& i : itens) {
        const GrupoIcms g = grupoIcms(i.cst);
        const bool comIpi = tributaIpi(i.cstIpi), comPis = tributaPisCofins(i.cstPis),
                   comCofins = tributaPisCofins(i.cstCofins), comDifal = i.difalDestino > Decimal();
        const bool desonera = g.desoneracao && i.desonerado > Decimal();
        sql(c,
            "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
            " DESCRICAO_PRODUTO, CODIGO_NCM, CFOP, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, "
            " VALOR_PRODUTO, VALOR_FRETE, VALOR_DESCONTO, VALOR_OUTRAS_DESPESAS, INDICADOR_TOTAL, ORIGEM_MERCADORIA, "
            " CST_ICMS, MODALIDADE_BC_ICMS, PERCENTUAL_REDUCAO_BC, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
            " VALOR_ICMS_OPERACAO, PERCENTUAL_DIFERIMENTO, VALOR_ICMS_DIFERIDO, VALOR_ICMS_DESONERADO, "
            " MOTIVO_DESONERACAO, MODALIDADE_BC_ST, PERCENTUAL_REDUCAO_BC_ST, BASE_ICMS_ST, ALIQUOTA_ICMS_ST, "
            " VALOR_ICMS_ST, BASE_ICMS_ST_RETIDO, ALIQUOTA_ST_CONSUMIDOR, VALOR_ICMS_SUBSTITUTO, VALOR_ICMS_ST_RETIDO, "
            " CODIGO_ENQUADRAMENTO_IPI, CST_IPI, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, CST_PIS, BASE_PIS, ALIQUOTA_PIS, "
            " VALOR_PIS, CST_COFINS, BASE_COFINS, ALIQUOTA_COFINS, VALOR_COFINS, BASE_ICMS_UF_DEST, BASE_FCP_UF_DEST, "
            " ALIQUOTA_FCP_UF_DEST, ALIQUOTA_ICMS_UF_DEST, ALIQUOTA_ICMS_INTERESTADUAL, PERCENTUAL_PARTILHA, "
            " VALOR_FCP_UF_DEST, VALOR_ICMS_UF_DEST, VALOR_ICMS_UF_REMET) "
            "VALUES ((SELECT NVL(MAX(ID_ITEM_NOTA), 0) + 1 FROM ZELTA_NFE.ITEM_NOTA), :NF, :NUM, :COD, :DESCR, :NCM, "
            " :CFOP, :UN, :Q, :VU, :V, :FRETE, :DESC, :OUTRAS, 1, :ORIG, :CST, :MOD, :RED, :BICMS, :AICMS, :ICMS, "
            " :OP, :PDIF, :DIF, :DESON, :MOTDES, :MODST, :REDST, :BST, :AST, :ST, :BRET, :ARET, :SUBST, :RET, "
            " '999', :CSTIPI, :BIPI, :AIPI, :IPI, :CSTPIS, :BPIS, :APIS, :PIS, :CSTCOF, :BCOF, :ACOF, :COF, "
            " :BDEST, :BFCP, :AFCP, :ADEST, :AINTER, :PART, :FCP, :DIFAL, :REMET)",
            {{"NF", s.idNfe},
             {"NUM", ++numeroItem},
             {"COD", i.codigo},
             {"DESCR", i.descricao},
             {"NCM", i.ncm.isEmpty() ? QVariant() : QVariant(i.ncm)},
             {"CFOP", i.cfop == 0 ? QVariant() : QVariant(i.cfop)},
             {"UN", i.unidade},
             {"Q", numero(i.quantidade)},
             {"VU", numero(i.unitario)},
             {"V", numero(i.produto)},
             {"FRETE", seHouver(i.frete)},
             {"DESC", seHouver(i.desconto)},
             {"OUTRAS", seHouver(i.outras)},
             {"ORIG", i.cst.left(1).toInt()},
             {"CST", i.cst},
             {"MOD", g.proprio ? i.modalidade : QVariant()},
             {"RED", g.reducao && !i.reducao.isZero() ? numero(i.reducao) : QVariant()},
             {"BICMS", g.proprio ? numero(i.base) : QVariant()},
             {"AICMS", g.proprio ? numero(i.aliquota) : QVariant()},
             {"ICMS", g.proprio ? numero(i.icms) : QVariant()},
             {"OP", g.diferimento ? numero(i.operacao) : QVariant()},
             {"PDIF", g.diferimento ? numero(i.diferimento) : QVariant()},
             {"DIF", g.diferimento ? numero(i.diferido) : QVariant()},
             {"DESON", desonera ? numero(i.desonerado) : QVariant()},
             {"MOTDES", desonera ? i.motivoDesoneracao : QVariant()},
             {"MODST", g.st ? i.modalidadeSt : QVariant()},
             {"REDST", g.st && !i.reducaoSt.isZero() ? numero(i.reducaoSt) : QVariant()},
             {"BST", g.st ? numero(i.baseSt) : QVariant()},
             {"AST", g.st ? numero(i.aliquotaSt) : QVariant()},
             {"ST", g.st ? numero(i.icmsSt) : QVariant()},
             // ST withheld earlier: the base and value the supplier's note carried, the rate the
             // final consumer bears, and the substitute's own ICMS on that base.
             {"BRET", g.retido ? numero(i.baseStRetido) : QVariant()},
             {"ARET", g.retido ? numero(i.aliquotaStRetido) : QVariant()},
             {"SUBST",
              g.retido ? numero(centavos(i.baseStRetido.percent(i.aliquotaStRetido)) - i.stRetido) : QVariant()},
             {"RET", g.retido ? numero(i.stRetido) : QVariant()},
             {"CSTIPI", i.cstIpi},
             {"BIPI", comIpi ? numero(i.baseIpi) : QVariant()},
             {"AIPI", comIpi ? numero(i.aliquotaIpi) : QVariant()},
             {"IPI", comIpi ? numero(i.ipi) : QVariant()},
             {"CSTPIS", i.cstPis},
             {"BPIS", comPis ? numero(i.basePis) : QVariant()},
             {"APIS", comPis ? numero(i.aliquotaPis) : QVariant()},
             {"PIS", comPis ? numero(i.pis) : QVariant()},
             {"CSTCOF", i.cstCofins},
             {"BCOF", comCofins ? numero(i.baseCofins) : QVariant()},
             {"ACOF", comCofins ? numero(i.aliquotaCofins) : QVariant()},
             {"COF", comCofins ? numero(i.cofins) : QVariant()},
             {"BDEST", comDifal ? numero(i.baseDestino) : QVariant()},
             {"BFCP", comDifal && !i.fcp.isZero() ? numero(i.baseDestino) : QVariant()},
             {"AFCP", comDifal ? numero(i.aliquotaFcp) : QVariant()},
             {"ADEST", comDifal ? numero(i.aliquotaDestino) : QVariant()},
             {"AINTER", comDifal ? numero(i.aliquotaInter) : QVariant()},
             {"PART", comDifal ? numero(i.partilha.isZero() ? Decimal(100) : i.partilha) : QVariant()},
             {"FCP", comDifal ? numero(i.fcp) : QVariant()},
             {"DIFAL", comDifal ? numero(i.difalDestino) : QVariant()},
             {"REMET", comDifal ? numero(i.difalRemetente) : QVariant()}});
    }
    escreveCobranca(c, nota, s.idNfe);
    return s.idNfe;
}

namespace {

// The NF-e row of a closed note as the authority's layout takes it, after
// every write that belongs to it (the note's lines, its instalments); raises
// ORA-20001 with the layout's refusal, so the write that broke it is undone.
void confereNFeEntregue(db::Connection& conexao, const QVariant& idNfe) {
    const ConferenciaNFe& conferencia = conferenciaNFe();
    if (!conferencia) return;
    const QVariantList nfe = sql(conexao,
                                 "SELECT CODIGO_EMPRESA, NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                 " WHERE ID_NOTA_FISCAL = :NF",
                                 {{"NF", idNfe}})
                                 .rows.value(0);
    const QString motivo = conferencia(idNfe, nfe.value(0).toInt());
    if (!motivo.isEmpty())
        throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal %1 não pode ser fechada: o XML da NF-e que ela gera "
                                               "é recusado pelo leiaute da NF-e.\n%2")
                                    .arg(nfe.value(1).toString(), motivo.trimmed()),
                                20001);
}

} // namespace

void atualizaCobrancaNFeAvulsa(db::Connection& conexao, const QVariant& nota) {
    const Situacao s = situacaoNFe(conexao, nota);
    if (!s.emDigitacao) return;
    escreveCobranca(conexao, nota, s.idNfe);
    // The instalments belong to what is handed over: a closed note's NF-e is checked again with them.
    if (um(conexao, "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SITUACAO = 'G'",
           {{"N", nota}})
            .toInt() > 0)
        confereNFeEntregue(conexao, s.idNfe);
}

// The database's side of a stand-alone note's NF-e:
//  a row trigger of ZELTA_MAT.NOTA_SAIDA: a stand-alone note (ORIGEM "M")
//    that becomes ready ("G") or issued outside ("I") gets its NF-e row, or
//    has the one still in typing written again from its lines;
//  a row trigger of ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER: the titles of a
//    stand-alone note, added or removed, become the instalments of its NF-e
//    still in typing.
void registerNotaAvulsaNFe(RoutineRegistry& registry) {
    TableTrigger nota;
    nota.name = QStringLiteral("ZELTA_MAT.TRG_NOTA_SAIDA_AVULSA_NFE");
    nota.table = QStringLiteral("ZELTA_MAT.NOTA_SAIDA");
    nota.events = TriggerCall::Update;
    nota.columns = {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("SITUACAO"), QStringLiteral("ORIGEM")};
    nota.body = [](TriggerCall& call) {
        if (call.newValue(QStringLiteral("ORIGEM")).toString() != QLatin1String("M")) return;
        const QString nova = call.newValue(QStringLiteral("SITUACAO")).toString();
        if (nova == call.oldValue(QStringLiteral("SITUACAO")).toString()) return;
        if (nova != QLatin1String("G") && nova != QLatin1String("I")) return;
        const QVariant nota = call.newValue(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        const QVariant idNfe = geraNFeNotaAvulsa(call.connection, nota);
        // A note issued outside went to the authority already; one to be sent is checked as billing checks its own.
        if (idNfe.isNull() || nova != QLatin1String("G")) return;
        confereNFeEntregue(call.connection, idNfe);
    };
    registry.addTrigger(nota);

    TableTrigger titulos;
    titulos.name = QStringLiteral("ZELTA_FIN.TRG_RELACIONAMENTO_TITULO_NFE_AVULSA");
    titulos.table = QStringLiteral("ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    titulos.events = TriggerCall::Insert | TriggerCall::Delete;
    titulos.columns = {QStringLiteral("SEQUENCIAL_NOTA_SAIDA")};
    titulos.body = [](TriggerCall& call) {
        const QVariant nota = call.event == TriggerCall::Delete
                                  ? call.oldValue(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
                                  : call.newValue(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        if (nota.isNull()) return;
        if (um(call.connection,
               "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND ORIGEM = 'M' "
               "   AND ID_NOTA_FISCAL IS NOT NULL",
               {{"N", nota}})
                .toInt() == 0)
            return;
        atualizaCobrancaNFeAvulsa(call.connection, nota);
    };
    registry.addTrigger(titulos);
}

} // namespace zelta::server
