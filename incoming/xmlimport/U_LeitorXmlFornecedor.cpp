// The supplier document's reader, apart from the import window: the
// structure, the item limit and the signature are checked here once, so the
// window and every other caller meet only documents that passed them.
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include "edoc/ComponentesFiscais.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"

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
// makes the document the issuer's.
void confereTitularAssinatura(const QDomElement& inf, bool nfe) {
    const QString ns = QString::fromLatin1(kNamespaceAssinatura);
    QDomElement assinatura;
    for (QDomElement e = inf.parentNode().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == QLatin1String("Signature") && e.namespaceURI() == ns) assinatura = e;
    const QDomNodeList certificados = assinatura.elementsByTagNameNS(ns, QStringLiteral("X509Certificate"));
    const QByteArray der = certificados.isEmpty()
                               ? QByteArray()
                               : QByteArray::fromBase64(certificados.at(0).toElement().text().toLatin1());
    const QString titular = DocumentoTitularCertificado(der);
    const ParticipantesDocumentoFornecedor p = LeParticipantesDocumentoFornecedor(inf, nfe);
    QString emitente;
    for (QChar c : p.emitente)
        if (c.isDigit()) emitente += c;
    const bool cnpj = emitente.size() == 14;
    if (!titular.isEmpty() && !emitente.isEmpty() &&
        (cnpj ? titular.size() == 14 && titular.left(8) == emitente.left(8) : titular == emitente))
        return;
    throw Exception(
        (titular.isEmpty()
             ? QStringLiteral("O certificado que assinou o XML não identifica o CNPJ ou CPF do seu titular")
             : QStringLiteral("O XML foi assinado com o certificado de %1 %2, que não é do emitente (%3 %4)")
                   .arg(titular.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), titular,
                        cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                        emitente.isEmpty() ? QStringLiteral("não informado") : emitente)) +
        QStringLiteral(
            ". O documento não foi carregado: peça ao fornecedor o XML original ou baixe-o novamente da SEFAZ."));
}

} // namespace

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
        throw Exception(QStringLiteral("O XML traz %1 elementos %2: um arquivo deve conter um único documento. "
                                       "O documento não foi carregado.")
                            .arg(conteudos)
                            .arg(inf));
    if (nfe) {
        // A longer document is not one the authority could have authorised.
        d.itens = int(net::xml::children(d.inf, QStringLiteral("det")).size());
        if (d.itens > kMaximoItensNFe)
            throw Exception(QStringLiteral("O XML do documento tem %1 itens (det): uma NF-e tem no máximo %2 itens. "
                                           "O documento não foi carregado.")
                                .arg(d.itens)
                                .arg(kMaximoItensNFe));
    }
    // The issuer's signature sits beside the content it signs. A document that
    // carries one anywhere is trusted only when it is there and still matches
    // what was signed: a signature moved away from its content is no signature.
    if (d.inf.isNull()) return d;
    if (d.xml.elementsByTagNameNS(QString::fromLatin1(kNamespaceAssinatura), QStringLiteral("Signature")).isEmpty())
        return d;
    QString erro;
    d.assinaturas = nfe ? VerificarAssinaturasNFe(texto, &erro) : VerificarAssinaturasCTe(texto, &erro);
    if (d.assinaturas < 0)
        throw Exception(QStringLiteral("A assinatura digital do XML não confere com o seu conteúdo (%1). "
                                       "O documento pode ter sido alterado depois de assinado pelo emitente e não foi "
                                       "carregado: peça ao fornecedor o XML original ou baixe-o novamente da SEFAZ.")
                            .arg(erro));
    confereTitularAssinatura(d.inf, nfe);
    return d;
}

ConfirmacaoSemAssinatura ConfirmaDocumentoSemAssinatura(int assinaturas, const QString& documento) {
    if (assinaturas != 0) return {};
    // Nothing shows who wrote an unsigned file, nor that it was not changed on the way.
    if (ui::Dialogs::messageDlg(
            QStringLiteral("O XML do documento %1 não traz a assinatura digital do emitente: não é possível conferir "
                           "que foi emitido pelo fornecedor nem que não foi alterado depois.\n\nDeseja importá-lo "
                           "assim mesmo? A confirmação fica registrada no histórico da nota.")
                .arg(documento),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        abort();
    return {UsuarioAtual(), DataHoraServidor()};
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
    q.paramByName(QStringLiteral("DESCRICAO"))
        .setValue(QStringLiteral("%1 importado sem assinatura digital do emitente, confirmado pelo usuário %2 em %3.")
                      .arg(documento, c.usuario, c.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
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
