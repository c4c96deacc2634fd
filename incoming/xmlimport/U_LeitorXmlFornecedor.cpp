// The supplier document's reader, apart from the import window: the
// structure, the item limit and the signature are checked here once, so the
// window and every other caller meet only documents that passed them.
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include "edoc/ComponentesFiscais.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/EsquemaXml.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <utility>

namespace zelta {

namespace {

constexpr const char* kNamespaceAssinatura = "http://www.w3.org/2000/09/xmldsig#";

// Elements of that local name in any namespace, the start included.
int contaElementos(const QDomElement& inicio, const QString& nome) {
    int n = inicio.localName() == nome || inicio.tagName() == nome;
    for (QDomElement e = inicio.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) n += contaElementos(e, nome);
    return n;
}

// A signature verifies against the certificate it carries, whoever made it:
// only a certificate of the issuer's own company (its CNPJ root, or its CPF)
// makes the document the issuer's. The certificate is the one whose key
// verified the signature, never one read apart from it.
void confereTitularAssinatura(const QDomElement& inf, bool nfe, const QByteArray& der) {
    const QString titular = DocumentoTitularCertificado(der);
    const ParticipantesDocumentoFornecedor p = LeParticipantesDocumentoFornecedor(inf, nfe);
    QString emitente;
    for (QChar c : p.emitente)
        if (c.isDigit()) emitente += c;
    const bool cnpj = emitente.size() == 14;
    if (!titular.isEmpty() && !emitente.isEmpty() &&
        (cnpj ? titular.size() == 14 && titular.left(8) == emitente.left(8) : titular == emitente))
        return;
    throw RecusaDocumentoFornecedor(
        (titular.isEmpty()
             ? QStringLiteral("O certificado que assinou o XML não identifica o CNPJ ou CPF do seu titular")
             : QStringLiteral("O XML foi assinado com o certificado de %1 %2, que não é do emitente (%3 %4)")
                   .arg(titular.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), titular,
                        cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                        emitente.isEmpty() ? QStringLiteral("não informado") : emitente)) +
        QStringLiteral(
            ". O documento não foi carregado: peça ao fornecedor o XML original ou baixe-o novamente da SEFAZ."));
}

QString digitosDe(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// The emission's date and time: dhEmi, or the date alone of the layouts before 3.10 (dEmi).
QString emissaoDocumento(const QDomElement& inf) {
    const QString dh = net::xml::text(inf, QStringLiteral("ide/dhEmi"));
    return dh.isEmpty() ? net::xml::text(inf, QStringLiteral("ide/dEmi")) : dh;
}

// A value of the layouts' decimal kinds (vProd, qCom, pICMS...): none of them may be negative.
bool campoDecimal(const QString& nome) {
    return nome.size() > 1 && (nome.at(0) == u'v' || nome.at(0) == u'q' || nome.at(0) == u'p') && nome.at(1).isUpper();
}

// The first value of those kinds under `e` that is negative or not a number at all, as "det[2]/prod/qCom = -10".
QString valorInvalido(const QDomElement& e, const QString& caminho) {
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        const QString nome = f.localName().isEmpty() ? f.tagName() : f.localName();
        QString aqui = caminho.isEmpty() ? nome : caminho + u'/' + nome;
        if (nome == QLatin1String("det")) aqui += u'[' + f.attribute(QStringLiteral("nItem")) + u']';
        if (f.firstChildElement().isNull()) {
            if (!campoDecimal(nome)) continue;
            // The layouts' decimal form: digits with a decimal point, no sign, no exponent, no comma.
            static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
            const QString texto = f.text().trimmed();
            if (!texto.isEmpty() && !decimal.match(texto).hasMatch()) return aqui + QStringLiteral(" = ") + texto;
            continue;
        }
        if (QString r = valorInvalido(f, aqui); !r.isEmpty()) return r;
    }
    return QString();
}

// What the import books from the document must be there and be a value the
// layouts allow: a note without its totals or with a negative quantity is
// not one the authority could have authorised.
QString recusaForma(const QDomElement& inf, bool nfe) {
    const auto falta = [&inf](const char* caminho) { return net::xml::find(inf, QString::fromLatin1(caminho)).isNull(); };
    QString motivo;
    if (nfe) {
        if (falta("total/ICMSTot/vNF") || falta("total/ICMSTot/vProd"))
            motivo = QStringLiteral("falta o grupo de totais (total/ICMSTot com vProd e vNF)");
    } else if (falta("vPrest/vTPrest")) {
        motivo = QStringLiteral("falta o valor da prestação (vPrest/vTPrest)");
    }
    if (motivo.isEmpty())
        if (const QString v = valorInvalido(inf, QString()); !v.isEmpty())
            motivo = QStringLiteral("valor inválido ou negativo em %1").arg(v);
    if (motivo.isEmpty()) return QString();
    return QStringLiteral("O XML do documento não atende ao leiaute da %1: %2. O documento não foi carregado.")
        .arg(nfe ? QStringLiteral("NF-e") : QStringLiteral("CT-e"), motivo);
}

// The modals of a CT-e: its code (ide/modal), the element under infModal, its schema.
struct ModalCTe {
    const char *codigo, *elemento, *esquema;
};
constexpr ModalCTe kModaisCTe[] = {
    {"01", "rodo", "cteModalRodoviario"},   {"02", "aereo", "cteModalAereo"},
    {"03", "aquav", "cteModalAquaviario"},  {"04", "ferrov", "cteModalFerroviario"},
    {"05", "duto", "cteModalDutoviario"},   {"06", "multimodal", "cteMultiModal"},
};

// The layouts require the issuer's xmldsig Signature after infNFe/infCte (and
// its optional supplement). A document without it is the unsigned one, which
// the clerk may book on their recorded word: the schema's error that the
// NFe/CTe element ends where that Signature belongs is left to that question.
// Only that error: the element is the document's own NFe/CTe, its content
// stops short, it holds no Signature, and what it holds is the content (and
// supplement) in order.
bool faltaSoAssinatura(const net::xml::ErroEsquema& e, bool nfe) {
    const QString ns = nfe ? QStringLiteral("http://www.portalfiscal.inf.br/nfe") : QStringLiteral("http://www.portalfiscal.inf.br/cte");
    if (!e.conteudoIncompleto || e.espacoNomes != ns || e.elemento != (nfe ? u"NFe" : u"CTe")) return false;
    const QString inf = u'{' + ns + u'}' + (nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte"));
    const QString supl = u'{' + ns + u'}' + (nfe ? QStringLiteral("infNFeSupl") : QStringLiteral("infCTeSupl"));
    return e.filhos == QStringList{inf} || e.filhos == QStringList{inf, supl};
}

} // namespace

QString RecusaEsquemaDocumentoFornecedor(const QString& texto, const QDomElement& inf, bool nfe) {
    if (inf.isNull()) return QString();
    const QString versao = inf.attribute(QStringLiteral("versao")).trimmed();
    const bool publicado = nfe ? versao == u"3.10" || versao == u"4.00" : versao == u"3.00" || versao == u"4.00";
    // The earlier layouts are read by their shape; a version that is no layout at all is no document to read.
    const bool anterior =
        nfe ? versao == u"1.00" || versao == u"1.10" || versao == u"2.00" : versao == u"1.04" || versao == u"2.00";
    if (!publicado && !anterior)
        return QStringLiteral("O XML da %1 traz a versão \"%2\" do leiaute (atributo versao de %3), que não é uma "
                              "versão publicada pela SEFAZ. O documento não foi carregado.")
            .arg(nfe ? QStringLiteral("NF-e") : QStringLiteral("CT-e"), versao,
                 nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte"));
    if (!publicado) return QString();
    const QString pasta = nfe ? QStringLiteral("nfe-4.00") : QStringLiteral("cte-") + versao;
    const QString documento = nfe ? QStringLiteral("NF-e") : QStringLiteral("CT-e");
    const QString raiz = inf.ownerDocument().documentElement().localName();
    const bool envelope = raiz == (nfe ? u"nfeProc" : u"cteProc");
    QList<std::pair<QString, QString>> conferir; // schema, element (empty: the whole document)
    conferir << std::pair{QStringLiteral("%1/%2_v%3.xsd")
                              .arg(pasta, envelope ? (nfe ? QStringLiteral("procNFe") : QStringLiteral("procCTe"))
                                                   : (nfe ? QStringLiteral("nfe") : QStringLiteral("cte")),
                                   versao),
                          envelope ? QString() : (nfe ? QStringLiteral("NFe") : QStringLiteral("CTe"))};
    // The CT-e schema leaves its modal's content open: the modal's own schema closes it.
    if (!nfe) {
        const QString modal = net::xml::text(inf, QStringLiteral("ide/modal")).trimmed();
        for (const ModalCTe& m : kModaisCTe)
            if (modal == QLatin1String(m.codigo))
                conferir << std::pair{QStringLiteral("%1/%2_v%3.xsd").arg(pasta, QString::fromLatin1(m.esquema), versao),
                                      QString::fromLatin1(m.elemento)};
    }
    for (const auto& [esquema, elemento] : std::as_const(conferir)) {
        // A missing schema is the installation's fault, not the document's.
        if (!QFileInfo::exists(QDir(net::xml::pastaEsquemas()).filePath(esquema)))
            return QStringLiteral("O esquema %1 publicado pela SEFAZ não foi encontrado em %2 (configuração "
                                  "ZELTA_PASTA_ESQUEMAS): o documento não pôde ser conferido e não foi carregado.")
                .arg(esquema, QDir::toNativeSeparators(net::xml::pastaEsquemas()));
        for (const net::xml::ErroEsquema& erro : net::xml::errosEsquemaDetalhados(texto, esquema, elemento)) {
            if (faltaSoAssinatura(erro, nfe)) continue;
            return QStringLiteral("O XML da %1 não atende ao leiaute %2 publicado pela SEFAZ: %3. O documento não foi "
                                  "carregado.")
                .arg(documento, versao, net::xml::motivoEsquema(erro.texto));
        }
    }
    return QString();
}

QString RecusaChaveDocumentoFornecedor(const QDomElement& inf, bool nfe) {
    static const QRegularExpression formato(QStringLiteral("^(NFe|CTe)([0-9]{44})$"));
    const QString id = inf.attribute(QStringLiteral("Id")).trimmed();
    const QRegularExpressionMatch m = formato.match(id);
    if (!m.hasMatch() || m.captured(1) != (nfe ? u"NFe" : u"CTe"))
        return QStringLiteral("O Id do XML (%1) não é uma chave de acesso de %2. O documento não foi importado.")
            .arg(id, nfe ? QStringLiteral("NF-e") : QStringLiteral("CT-e"));
    const QString chave = m.captured(2);
    // A key whose check digit fails was never issued by the authority: a made-up or mistyped document.
    const int digito = core::digitoModulo11(QStringView(chave).left(43));
    if (chave.at(43).digitValue() != digito)
        return QStringLiteral("A chave de acesso ") + chave + QStringLiteral(" tem o dígito verificador inválido (") +
               chave.at(43) + QStringLiteral("; pelo módulo 11 seria ") + QString::number(digito) +
               QStringLiteral("): não é a chave de um documento autorizado. O documento não foi importado.");
    // The key is made of the document's own fields: one that tells another
    // issuer, month or number than the document is not the key's document.
    const auto t = [&inf](const char* caminho) { return net::xml::text(inf, QString::fromLatin1(caminho)).trimmed(); };
    const QString emissao = emissaoDocumento(inf);
    QString emitente = digitosDe(t("emit/CNPJ"));
    if (emitente.isEmpty() && nfe) emitente = digitosDe(t("emit/CPF"));
    const QString modelo = t("ide/mod");
    const struct {
        const char* campo;
        qsizetype inicio, tamanho;
        QString documento;
    } campos[] = {
        {"a UF do emitente (cUF)", 0, 2, t("ide/cUF")},
        {"o ano e mês de emissão", 2, 4,
         emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : emissao},
        {"o CNPJ/CPF do emitente", 6, 14, emitente.isEmpty() ? QString() : emitente.rightJustified(14, u'0')},
        {"o modelo", 20, 2, modelo.isEmpty() && !nfe ? QStringLiteral("57") : modelo},
        {"a série", 22, 3, t("ide/serie").isEmpty() ? QString() : t("ide/serie").rightJustified(3, u'0')},
        {"o número", 25, 9,
         t(nfe ? "ide/nNF" : "ide/nCT").isEmpty() ? QString() : t(nfe ? "ide/nNF" : "ide/nCT").rightJustified(9, u'0')},
    };
    for (const auto& c : campos) {
        const QString naChave = chave.mid(c.inicio, c.tamanho);
        if (naChave == c.documento) continue;
        return QStringLiteral("A chave de acesso %1 não confere com o documento: %2 é %3 na chave e %4 no XML. "
                              "O documento não foi importado.")
            .arg(chave, QString::fromUtf8(c.campo), naChave,
                 c.documento.isEmpty() ? QStringLiteral("não informado") : c.documento);
    }
    return QString();
}

QDomElement ConteudoDocumentoFornecedor(const QDomDocument& documento, bool nfe) {
    const QDomElement doc = documento.documentElement();
    const QString raiz = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const QString inf = nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte");
    return doc.localName() == raiz ? net::xml::child(doc, inf) : net::xml::find(doc, raiz + u'/' + inf);
}

DocumentoFornecedor LeDocumentoFornecedor(const QString& texto, const QString& especie) {
    const bool nfe = especie == QLatin1String("NFE");
    DocumentoFornecedor d;
    d.xml = net::xml::parse(texto.toUtf8(), QStringLiteral("XML do documento"));
    d.inf = ConteudoDocumentoFornecedor(d.xml, nfe);
    // One document per file: a second content, in whatever namespace or wrapper, could be the one signed while the
    // other is the one read.
    const QString inf = nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte");
    if (const int conteudos = contaElementos(d.xml.documentElement(), inf); conteudos > 1)
        throw RecusaDocumentoFornecedor(QStringLiteral("O XML traz %1 elementos %2: um arquivo deve conter um único documento. "
                                       "O documento não foi carregado.")
                            .arg(conteudos)
                            .arg(inf));
    // The authority's layouts are in its namespace: a document of the same
    // names in another one is someone else's, whatever it says.
    if (!d.inf.isNull()) {
        const QString esperado = nfe ? QStringLiteral("http://www.portalfiscal.inf.br/nfe")
                                     : QStringLiteral("http://www.portalfiscal.inf.br/cte");
        for (QDomElement e = d.inf; !e.isNull(); e = e.parentNode().toElement())
            if (e.namespaceURI() != esperado)
                throw RecusaDocumentoFornecedor(QStringLiteral("O XML traz o elemento <%1> no espaço de nomes \"%2\", que não é o da "
                                               "%3 (%4). O documento não foi carregado.")
                                    .arg(e.localName().isEmpty() ? e.tagName() : e.localName(), e.namespaceURI(),
                                         nfe ? QStringLiteral("NF-e") : QStringLiteral("CT-e"), esperado));
    }
    if (nfe) {
        // A longer document is not one the authority could have authorised.
        d.itens = int(net::xml::children(d.inf, QStringLiteral("det")).size());
        if (d.itens > kMaximoItensNFe)
            throw RecusaDocumentoFornecedor(QStringLiteral("O XML do documento tem %1 itens (det): uma NF-e tem no máximo %2 itens. "
                                           "O documento não foi carregado.")
                                .arg(d.itens)
                                .arg(kMaximoItensNFe));
    }
    // The issuer's signature sits beside the content it signs. A document that
    // carries one anywhere is trusted only when it is there and still matches
    // what was signed: a signature moved away from its content is no signature.
    if (d.inf.isNull()) return d;
    if (!d.xml.elementsByTagNameNS(QString::fromLatin1(kNamespaceAssinatura), QStringLiteral("Signature")).isEmpty()) {
        QString erro;
        QList<AssinaturaVerificada> verificadas;
        d.assinaturas = VerificarAssinaturasDocumento(texto, nfe ? "infNFe" : "infCte", &erro, &verificadas);
        // The signature verified covers the very content read here.
        const QByteArray id = d.inf.attribute(QStringLiteral("Id")).toUtf8();
        if (d.assinaturas >= 0 && (verificadas.size() != 1 || verificadas.first().id != id)) {
            erro = QStringLiteral("a assinatura verificada não se refere ao documento %1").arg(QString::fromUtf8(id));
            d.assinaturas = -1;
        }
        if (d.assinaturas < 0)
            throw RecusaDocumentoFornecedor(QStringLiteral("A assinatura digital do XML não confere com o seu conteúdo (%1). "
                                           "O documento pode ter sido alterado depois de assinado pelo emitente e não "
                                           "foi carregado: peça ao fornecedor o XML original ou baixe-o novamente da "
                                           "SEFAZ.")
                                .arg(erro));
        confereTitularAssinatura(d.inf, nfe, verificadas.first().certificado);
        // Anyone can make a certificate naming the issuer: only one issued under a root the firm trusts shows who
        // signed. Otherwise the document is taken as an unsigned one.
        QDateTime emissao = QDateTime::fromString(emissaoDocumento(d.inf), Qt::ISODate);
        if (!emissao.isValid())
            emissao = QDate::fromString(emissaoDocumento(d.inf), Qt::ISODate).startOfDay(QTimeZone::utc());
        d.semConfianca = RecusaCadeiaCertificado(verificadas.first(), emissao);
    }
    if (const QString r = RecusaChaveDocumentoFornecedor(d.inf, nfe); !r.isEmpty()) throw RecusaDocumentoFornecedor(r);
    if (const QString r = recusaForma(d.inf, nfe); !r.isEmpty()) throw RecusaDocumentoFornecedor(r);
    // Then the whole of the authority's published schema; the earlier
    // layouts, which it no longer publishes, get the shape check alone.
    if (const QString r = RecusaEsquemaDocumentoFornecedor(texto, d.inf, nfe); !r.isEmpty()) throw RecusaDocumentoFornecedor(r);
    return d;
}

ConfirmacaoSemAssinatura ConfirmaDocumentoSemAssinatura(int assinaturas, const QString& semConfianca,
                                                        const QString& documento) {
    if (assinaturas > 0 && semConfianca.isEmpty()) return {};
    if (assinaturas < 0) return {};
    // Nothing shows who wrote an unsigned file, nor that it was not changed on the way; a certificate no trusted
    // authority issued shows no more than that.
    const QString motivo =
        assinaturas == 0
            ? QStringLiteral("O XML do documento %1 não traz a assinatura digital do emitente: não é possível conferir "
                             "que foi emitido pelo fornecedor nem que não foi alterado depois.")
                  .arg(documento)
            : QStringLiteral("A assinatura digital do XML do documento %1 não pôde ser confirmada: %2. Não é possível "
                             "conferir que foi emitido pelo fornecedor nem que não foi alterado depois.")
                  .arg(documento, semConfianca);
    if (ui::Dialogs::messageDlg(motivo + QStringLiteral("\n\nDeseja importá-lo assim mesmo? A confirmação fica "
                                                        "registrada no histórico da nota."),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        abort();
    return {UsuarioAtual(), DataHoraServidor(), assinaturas == 0 ? QString() : semConfianca};
}

void RegistraDocumentoSemAssinatura(const QVariant& nota, const ConfirmacaoSemAssinatura& c, const QString& documento) {
    if (!c.dada()) return;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_HISTORICO (ID_NOTA_ENTRADA_HISTORICO, SEQUENCIAL_NOTA_ENTRADA, DATA, "
        "USUARIO, DESCRICAO) VALUES (ZELTA_MAT.SQ_NOTA_ENTRADA_HISTORICO.NEXTVAL, :NOTA, :DATA, :USUARIO, "
        ":DESCRICAO)"));
    q.paramByName(QStringLiteral("NOTA")).setValue(nota);
    q.paramByName(QStringLiteral("DATA")).setValue(c.quando);
    q.paramByName(QStringLiteral("USUARIO")).setValue(c.usuario);
    const QString quando = c.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    q.paramByName(QStringLiteral("DESCRICAO"))
        .setValue(c.semConfianca.isEmpty()
                      ? QStringLiteral("%1 importado sem assinatura digital do emitente, confirmado pelo usuário %2 em "
                                       "%3.")
                            .arg(documento, c.usuario, quando)
                      : QStringLiteral("%1 importado com assinatura digital não confirmada (%2), confirmado pelo "
                                       "usuário %3 em %4.")
                            .arg(documento, c.semConfianca, c.usuario, quando));
    q.execSql();
}

ParticipantesDocumentoFornecedor LeParticipantesDocumentoFornecedor(const QDomElement& inf, bool nfe) {
    auto primeiro = [&inf](const char* a, const char* b) {
        const QString v = net::xml::text(inf, QString::fromLatin1(a));
        return v.isEmpty() && b ? net::xml::text(inf, QString::fromLatin1(b)) : v;
    };
    return {primeiro("dest/CNPJ", "dest/CPF"), primeiro("emit/CNPJ", nfe ? "emit/CPF" : nullptr)};
}

QString DataDocumentoXml(const QString& d) { return d.mid(8, 2) + u'/' + d.mid(5, 2) + u'/' + d.left(4); }

CabecalhoDocumentoFornecedor LeCabecalhoDocumentoFornecedor(const QDomElement& inf, bool nfe) {
    auto t = [&inf](const char* caminho) { return net::xml::text(inf, QString::fromLatin1(caminho)); };
    CabecalhoDocumentoFornecedor c;
    const QString id = inf.attribute(QStringLiteral("Id"));
    c.DataEmissao = DataDocumentoXml(t("ide/dhEmi"));
    c.Serie = t("ide/serie");
    if (nfe) {
        c.ChaveAcessoNFe = id;
        c.NumeroNota = t("ide/nNF");
        c.Especie = t("ide/mod");
        c.DespesasAcessorias = t("total/ICMSTot/vOutro");
        c.ValorTotal = t("total/ICMSTot/vNF");
        c.Descontos = t("total/ICMSTot/vDesc");
        c.TotalProdutos = t("total/ICMSTot/vProd");
        c.ValorIPINota = t("total/ICMSTot/vIPI");
        c.ValorFrete = t("total/ICMSTot/vFrete");
        c.SubstituicaoICMS = t("total/ICMSTot/vST");
        return c;
    }
    c.ChaveAcessoNFe = id.size() == 47 ? id.mid(3) : id;
    c.NumeroNota = t("ide/nCT");
    c.Especie = QStringLiteral("57");
    c.ValorTotal = c.valorServico = t("vPrest/vTPrest");
    c.DespesasAcessorias = c.Descontos = c.TotalProdutos = c.ValorIPINota = c.ValorIPI = c.ValorFrete =
        c.SubstituicaoICMS = QStringLiteral("0");
    c.cMunicipioOrigem = t("ide/cMunIni");
    c.cMunicipioDestino = t("ide/cMunFim");
    c.UFIni = t("ide/UFIni");
    c.UFFim = t("ide/UFFim");
    return c;
}

} // namespace zelta
