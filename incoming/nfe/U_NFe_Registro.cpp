// The NF-e text record: the records of a note and the choices of the layout.
#include "incoming/nfe/U_NFe_Registro.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDateTime>

#include <initializer_list>

namespace zelta {

namespace {

constexpr QChar kFimRegistro = u'\r';

// The value of a query column as the layout takes it: integers without
// decimals, other numbers with a decimal point, dates as YYYY-MM-DD.
QString textoValor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default: return v.toString();
    }
}

// A value as a field can carry it: the layout has no escape, so a separator
// in a name or a note's text would shift every later field, and a line break
// would end the record. The separator becomes a dash, line breaks a blank.
QString valorSeguro(QString valor) {
    valor.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : valor) {
        if (c == u'|')
            c = u'-';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return valor;
}

// The CST read as a number; -1 when it is not one.
int comoNumero(const QString& cst) {
    bool ok = false;
    const int n = cst.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Builds the records of one note, each "TAG|field|field|...|" and a carriage return.
class Escritor {
public:
    // A record whose fields are columns of `linha`.
    void registro(const QString& tag, const LinhaNFe& linha, std::initializer_list<const char*> colunas) {
        abre(tag);
        for (const char* c : colunas) campo(linha[QLatin1String(c)]);
        fecha();
    }
    void abre(const QString& tag) { texto_ += tag + u'|'; }
    void campo(const QString& valor) { texto_ += valorSeguro(valor) + u'|'; }
    void campos(const LinhaNFe& linha, std::initializer_list<const char*> colunas) {
        for (const char* c : colunas) campo(linha[QLatin1String(c)]);
    }
    void fecha() { texto_ += kFimRegistro; }
    void bruto(const QString& texto) { texto_ += texto; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The ICMS record of an item: orig and CST, then the fields of the CST.
void icms(Escritor& e, const LinhaNFe& item) {
    const QString cst = item["CST"];
    e.abre(u'N' + item["TAG_N"]);
    e.campos(item, {"orig"});
    e.campo(cst);
    const int numero = comoNumero(cst);
    if (cst == QLatin1String("00")) e.campos(item, {"modBC", "vBC", "pICMS", "vICMS"});
    else if (cst == QLatin1String("10"))
        e.campos(item, {"modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
    else if (cst == QLatin1String("20")) e.campos(item, {"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    else if (cst == QLatin1String("30")) e.campos(item, {"modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
    else if (numero == 40 || numero == 41 || numero == 50) {
    } else if (cst == QLatin1String("51")) e.campos(item, {"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    else if (cst == QLatin1String("60")) e.campos(item, {"vBCST", "vICMSST"});
    else if (cst == QLatin1String("70") || cst == QLatin1String("90"))
        e.campos(item, {"modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
    // A CST outside the table carries orig and the CST alone; the record is
    // still ended, so the next record does not run on into this one.
    e.fecha();
}

// The PIS or COFINS record by its CST; the columns differ only in their names.
struct ColunasContribuicao {
    const char* cst;
    const char* base;
    const char* aliquota;
    const char* valor;
    const char* quantidade;
    const char* valorUnidade;
};

void contribuicao(Escritor& e, const QString& tag, const LinhaNFe& item, const ColunasContribuicao& c) {
    e.abre(tag);
    const int cst = comoNumero(item[QLatin1String(c.cst)]);
    auto col = [&](const char* nome) { e.campo(item[QLatin1String(nome)]); };
    col(c.cst);
    if (cst == 1 || cst == 2) {
        col(c.base);
        col(c.aliquota);
        col(c.valor);
    } else if (cst == 3) {
        col(c.quantidade);
        col(c.valorUnidade);
        col(c.valor);
    } else if (cst == 99) {
        col(c.valor);
    }
    // 4, 6, 7, 8, 9 and any CST outside the table carry the CST alone.
    e.fecha();
}

const ColunasContribuicao kPis{"CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd"};
const ColunasContribuicao kCofins{"CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS"};

bool ipiTributado(const LinhaNFe& item) {
    const int cst = comoNumero(item["CST_IPI"]);
    return cst == 0 || cst == 49 || cst == 50 || cst == 99;
}

// The records of one item: product, ICMS, IPI when it is recovered, PIS and COFINS.
void item(Escritor& e, const LinhaNFe& i) {
    e.registro(QStringLiteral("H"), i, {"nItem", "infAdProd"});
    e.registro(QStringLiteral("I"), i,
               {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "cEANtrib", "uTrib",
                "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
    e.registro(QStringLiteral("M"), i, {});
    e.registro(QStringLiteral("N"), i, {});
    icms(e, i);
    if (i["CRIA_TAG_O"] == QLatin1String("SIM")) {
        e.registro(QStringLiteral("O"), i, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
        e.abre(u'O' + i["TAG_O07_O08"]);
        e.campos(i, {"CST_IPI"});
        if (ipiTributado(i)) e.campos(i, {"vIPI"});
        e.fecha();
        if (ipiTributado(i)) e.registro(QStringLiteral("O10"), i, {"vBCIPI", "pIPI"});
    }
    e.registro(QStringLiteral("Q"), i, {});
    contribuicao(e, u'Q' + i["TAG_Q"], i, kPis);
    const int cstPis = comoNumero(i["CST_PIS"]);
    if (cstPis == 99) e.registro(QStringLiteral("Q07"), i, {"vBC_PIS", "pPIS"});
    if (cstPis != 7) {
        e.registro(QStringLiteral("R"), i, {"vPIS"});
        e.registro(QStringLiteral("R02"), i, {"vBC_PIS", "pPIS"});
    }
    e.registro(QStringLiteral("S"), i, {});
    contribuicao(e, u'S' + i["TAG_S"], i, kCofins);
    if (comoNumero(i["CST_CONFINS"]) == 99) e.registro(QStringLiteral("S07"), i, {"vBC_COFINS", "pCOFINS"});
}

} // namespace

LinhaNFe::LinhaNFe(const QHash<QString, QVariant>& valores) {
    for (auto it = valores.begin(); it != valores.end(); ++it) valores_.insert(it.key().toUpper(), it.value());
}

LinhaNFe LinhaNFe::daConsulta(const db::DataSet& consulta) {
    QHash<QString, QVariant> valores;
    for (const db::Field* f : consulta.fields()) valores.insert(f->fieldName(), f->value());
    return LinhaNFe(valores);
}

QString LinhaNFe::operator[](const QString& coluna) const { return textoValor(valores_.value(coluna.toUpper())); }

QString RegistroNFe(const LinhaNFe& nf, const std::vector<LinhaNFe>& itens, const std::vector<LinhaNFe>& titulos,
                    qint64 numeroNota, const QString& textoAdicional) {
    Escritor e;
    e.registro(QStringLiteral("A"), nf, {"versao", "id"});
    e.abre(QStringLiteral("B"));
    e.campos(nf, {"cUF", "cNF", "natOp", "indPag", "mod", "serie"});
    e.campo(QString::number(numeroNota));
    e.campos(nf, {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc"});
    e.fecha();
    e.registro(QStringLiteral("C"), nf, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    e.registro(QStringLiteral("C02"), nf, {"CNPJ"});
    e.registro(QStringLiteral("C05"), nf, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    e.registro(QStringLiteral("E"), nf, {"xNomedest", "IEdest", "ISUF"});
    e.registro(u'E' + nf["TAG_E02_03"], nf, {"CNPJdest"});
    e.registro(QStringLiteral("E05"), nf,
               {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest", "cPaisdest", "xPaisdest",
                "fonedest"});
    if (!nf["SEQUENCIAL_LOCAL_ENTREGA"].trimmed().isEmpty())
        e.registro(QStringLiteral("G"), nf, {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});
    for (const LinhaNFe& i : itens) item(e, i);
    e.registro(QStringLiteral("W"), nf, {});
    e.registro(QStringLiteral("W02"), nf,
               {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"});
    e.registro(QStringLiteral("X"), nf, {"modFrete"});
    e.abre(QStringLiteral("X03"));
    e.campos(nf, {"xNome_TRANS"});
    e.campo(nf["IE_TRANS"] == QLatin1String("ISENTO") ? QStringLiteral(" ") : nf["IE_TRANS"]);
    e.campos(nf, {"xEnder_TRANS", "UF_TRANS", "xMun_TRANS"});
    e.fecha();
    // The column already begins with its record's tag ("X04|" or "X05|").
    e.bruto(nf["CPF_CNPJ_TRANS"]);
    e.campo(QString());
    e.fecha();
    e.registro(QStringLiteral("X18"), nf, {"placa", "UF_placa", "RNTC"});
    e.registro(QStringLiteral("X26"), nf, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    e.registro(QStringLiteral("X33"), nf, {"nLacre"});
    e.registro(QStringLiteral("Y"), nf, {});
    e.registro(QStringLiteral("Y02"), titulos.empty() ? LinhaNFe() : titulos.front(), {"NFAT", "VORIG", "VDESC", "VLIQ"});
    for (const LinhaNFe& t : titulos) e.registro(QStringLiteral("Y07"), t, {"NDUP", "DVENC", "VDUP"});
    e.abre(QStringLiteral("Z"));
    e.campos(nf, {"infAdFisco"});
    e.campo(nf["infCpl"] + textoAdicional);
    e.fecha();
    return e.texto();
}

QString ArquivoLoteNFe(int quantidadeNotas, const QString& registros) {
    return QStringLiteral("NOTA FISCAL|") + QString::number(quantidadeNotas) + u'|' + kFimRegistro + registros;
}

} // namespace zelta
