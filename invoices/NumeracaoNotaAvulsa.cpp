// The numbering of stand-alone outgoing notes.
#include "invoices/NumeracaoNotaAvulsa.h"

#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::notaavulsa {

namespace {

qint64 inteiro(const QVariant& v) { return v.isNull() ? 0 : db::values::toDecimal(v).toInt64(); }

// The company's greatest outgoing and own-issued incoming numbers of one
// species and series; the species compared as the caller says.
const char* const kSqlMaiorNumero = R"(SELECT /*PRG #4486*/ GREATEST(
       NVL((SELECT MAX(N.NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA N
             WHERE N.CODIGO_EMPRESA = :EMPRESA AND %1 AND N.SERIE = :SERIE), 0),
       NVL((SELECT MAX(E.NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA E
             WHERE E.CODIGO_EMPRESA = :EMPRESA AND %2 AND E.SERIE = :SERIE AND E.ORIGEM IN ('D', 'F')), 0)) MAIOR
  FROM DUAL)";

const char* const kSqlMaiorSemControle = R"(SELECT /*PRG #4486*/ GREATEST(
       NVL((SELECT MAX(N.NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA N
             WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.ESPECIE = 'NF' AND (:TODAS = 1 OR N.SERIE = :SERIE)), 0),
       NVL((SELECT MAX(E.NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA E
             WHERE E.CODIGO_EMPRESA = :EMPRESA AND E.ORIGEM IN ('D', 'F')), 0)) MAIOR
  FROM DUAL)";

struct Parametros {
    QVariant especie, serie, especieNfse, serieNfse;
    int controla = 0;
};

struct Categoria {
    int utilizaSerieEspecifica = 0;
    QString serieEspecifica, especieEspecifica, serie, especie;
    int notaServicoEletronica = 0;
    int nfeProdutorRural = 0;
};

Parametros leParametros(int empresa) {
    db::Query q(DataBaseName());
    q.open(
        QStringLiteral(
            "SELECT /*PRG #4486*/ ESPECIE, SERIE, ESPECIE_NFSE, SERIE_NFSE, NVL(CONTROLA_NUMERACAO_NOTA, 0) CONTROLA "
            "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    Parametros p;
    if (q.isEmpty()) return p;
    p.especie = q.fieldByName("ESPECIE").value();
    p.serie = q.fieldByName("SERIE").value();
    p.especieNfse = q.fieldByName("ESPECIE_NFSE").value();
    p.serieNfse = q.fieldByName("SERIE_NFSE").value();
    p.controla = int(q.fieldByName("CONTROLA").asInteger());
    return p;
}

Categoria leCategoria(const QVariant& categoria) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral(
               "SELECT /*PRG #4486*/ NVL(UTILIZA_SERIE_ESPECIFICA, 0) UTILIZA_SERIE_ESPECIFICA, SERIE_ESPECIFICA, "
               "ESPECIE_ESPECIFICA, SERIE, ESPECIE, NVL(NOTA_SERVICO_ELETRONICA, 0) NOTA_SERVICO_ELETRONICA, "
               "NVL(NFE_PRODUTOR_RURAL, 0) NFE_PRODUTOR_RURAL "
               "FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
           {{QStringLiteral("CATEGORIA"), categoria}});
    Categoria c;
    if (q.isEmpty()) return c;
    c.utilizaSerieEspecifica = int(q.fieldByName("UTILIZA_SERIE_ESPECIFICA").asInteger());
    c.serieEspecifica = q.fieldByName("SERIE_ESPECIFICA").asString();
    c.especieEspecifica = q.fieldByName("ESPECIE_ESPECIFICA").asString();
    c.serie = q.fieldByName("SERIE").asString();
    c.especie = q.fieldByName("ESPECIE").asString();
    c.notaServicoEletronica = int(q.fieldByName("NOTA_SERVICO_ELETRONICA").asInteger());
    c.nfeProdutorRural = int(q.fieldByName("NFE_PRODUTOR_RURAL").asInteger());
    return c;
}

qint64 geradorNfe(int empresa, const QString& tipo, bool comSerie, const QString& serie, const QString& especie,
                  const QString& base) {
    if (!comSerie)
        return inteiro(db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.GERAR_NUMERO_NFE(:EMPRESA, :TIPO) FROM DUAL"),
                                         {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("TIPO"), tipo}}, 0,
                                         base));
    return inteiro(db::Query::scalar(
        QStringLiteral("SELECT ZELTA_MAT.GERAR_NUMERO_NFE(:EMPRESA, :TIPO, :SERIE, :ESPECIE) FROM DUAL"),
        {{QStringLiteral("EMPRESA"), empresa},
         {QStringLiteral("TIPO"), tipo},
         {QStringLiteral("SERIE"), serie},
         {QStringLiteral("ESPECIE"), especie}},
        0, base));
}

bool ramoFrigorifico(const QString& ramo) { return ramo == u"FRIG" || ramo == u"SOAP"; }

} // namespace

qint64 SemSeisZeros(qint64 numero) {
    const QString texto = QString::number(numero);
    if (texto.size() > 6 && texto.endsWith(QStringLiteral("000000"))) return numero + 1;
    return numero;
}

qint64 ProximoNumero(int empresa, const QString& especie, const QString& serie, bool especieSemCaixa,
                     const QString& base) {
    const QString sql = QString::fromUtf8(kSqlMaiorNumero)
                            .arg(especieSemCaixa ? QStringLiteral("UPPER(N.ESPECIE) = UPPER(:ESPECIE)")
                                                 : QStringLiteral("N.ESPECIE = :ESPECIE"),
                                 especieSemCaixa ? QStringLiteral("UPPER(E.ESPECIE) = UPPER(:ESPECIE)")
                                                 : QStringLiteral("E.ESPECIE = :ESPECIE"));
    const QVariant maior = db::Query::scalar(
        sql,
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("ESPECIE"), especie}, {QStringLiteral("SERIE"), serie}},
        0, base);
    return SemSeisZeros(inteiro(maior) + 1);
}

qint64 ProximoNumeroSemControle(int empresa, const std::optional<QString>& serie, const QString& base) {
    const QVariant maior =
        db::Query::scalar(QString::fromUtf8(kSqlMaiorSemControle),
                          {{QStringLiteral("EMPRESA"), empresa},
                           {QStringLiteral("TODAS"), serie ? 0 : 1},
                           {QStringLiteral("SERIE"), serie ? QVariant(*serie) : QVariant(QString())}},
                          0, base);
    return SemSeisZeros(inteiro(maior) + 1);
}

qint64 RetomaNumero(const Numeracao& n, int empresa, const QString& base) {
    switch (n.fonte) {
    case Numeracao::Fonte::MaiorMaisUm:
        return ProximoNumero(empresa, n.especieConsulta, n.serieConsulta, n.especieSemCaixa, base);
    case Numeracao::Fonte::SemControle:
        return ProximoNumeroSemControle(empresa, n.serieSemControle, base);
    case Numeracao::Fonte::GeradorNfe:
        return geradorNfe(empresa, n.tipoNfe, n.nfeComSerie, n.serieConsulta, n.especieConsulta, base);
    case Numeracao::Fonte::Chave:
        break;
    }
    return n.numero;
}

Numeracao NumeracaoSemValidacao(const EmpresaNumeracao& empresa, const QVariant& categoria) {
    const Categoria c = leCategoria(categoria);
    Numeracao n;
    n.fonte = Numeracao::Fonte::MaiorMaisUm;
    n.especie = c.especie;
    n.serie = c.serie;
    n.especieConsulta = c.especie;
    n.serieConsulta = c.serie;
    n.especieSemCaixa = true;
    n.numero = RetomaNumero(n, empresa.codigo);
    return n;
}

Numeracao NumeracaoComValidacao(const EmpresaNumeracao& empresa, const QVariant& categoria, qint64 chaveNota) {
    const Parametros p = leParametros(empresa.codigo);
    const Categoria c = leCategoria(categoria);
    const bool servico = c.notaServicoEletronica == 1;
    Numeracao n;

    if (!servico && c.utilizaSerieEspecifica == 1) {
        n.fonte = Numeracao::Fonte::GeradorNfe;
        n.especie = c.especieEspecifica;
        n.serie = c.serieEspecifica;
        n.tipoNfe = QStringLiteral("NS");
        n.nfeComSerie = true;
        n.serieConsulta = c.serieEspecifica;
        n.especieConsulta = c.especieEspecifica;
        n.numero = RetomaNumero(n, empresa.codigo);
        return n;
    }

    n.especie = (servico ? p.especieNfse : p.especie).toString();

    const bool serieDosParametros =
        ramoFrigorifico(empresa.ramo) ||
        (empresa.calculo.isEmpty() &&
         (empresa.utilizaNfe == 0 || (empresa.utilizaNfe == 1 && empresa.tipoAmbiente == 2)));
    if (serieDosParametros) {
        if (p.serie.isNull() && !servico)
            throw SerieNaoInformada(
                QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                               "para a empresa ") +
                QString::number(empresa.codigo) + QStringLiteral("."));
        n.serie = p.serie.toString();
    }

    if (empresa.utilizaNfe == 1) {
        n.fonte = Numeracao::Fonte::GeradorNfe;
        n.tipoNfe = servico                   ? QStringLiteral("NFS")
                    : c.nfeProdutorRural == 1 ? QStringLiteral("NSP")
                                              : QStringLiteral("NS");
        n.nfeComSerie = c.utilizaSerieEspecifica != 0;
        n.serieConsulta = c.serieEspecifica;
        n.especieConsulta = c.especieEspecifica;
        n.numero = RetomaNumero(n, empresa.codigo);
        n.serie = (servico ? p.serieNfse : p.serie).toString();
        return n;
    }

    if (empresa.calculo == u"METODO_A" || empresa.calculo == u"METODO_I") {
        n.fonte = Numeracao::Fonte::Chave;
        n.numero = chaveNota;
        return n;
    }
    if (p.controla != 0) {
        n.fonte = Numeracao::Fonte::MaiorMaisUm;
        n.especie = p.especie.toString();
        n.serie = p.serie.toString();
        n.especieConsulta = p.especie.toString();
        n.serieConsulta = p.serie.toString();
        n.especieSemCaixa = true;
    } else {
        n.fonte = Numeracao::Fonte::SemControle;
        if (ramoFrigorifico(empresa.ramo) || empresa.calculo.isEmpty()) n.serieSemControle = p.serie.toString();
    }
    n.numero = RetomaNumero(n, empresa.codigo);
    return n;
}

} // namespace zelta::notaavulsa
