#include "incoming/xmlimport/U_ImportacaoXmlChave.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <memory>

namespace zelta {

namespace {

[[noreturn]] void recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    abort();
}

} // namespace

QString EspecieDocumentoXml(const QDomElement& raiz) {
    const QString nome = raiz.localName().isEmpty() ? raiz.tagName() : raiz.localName();
    if ((nome == QLatin1String("nfeProc") || nome == QLatin1String("NFe")) &&
        raiz.namespaceURI() == QLatin1String(kNamespaceNFe))
        return QStringLiteral("NFE");
    if ((nome == QLatin1String("cteProc") || nome == QLatin1String("CTe")) &&
        raiz.namespaceURI() == QLatin1String(kNamespaceCTe))
        return QStringLiteral("CTE");
    return QString();
}

QDomElement InformacoesDocumentoXml(const QDomElement& raiz) {
    const QString especie = EspecieDocumentoXml(raiz);
    if (especie.isEmpty()) return QDomElement();
    const bool nfe = especie == QLatin1String("NFE");
    const QString ns = QString::fromLatin1(nfe ? kNamespaceNFe : kNamespaceCTe);
    const QString documento = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const QString inf = nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte");
    const QDomElement d = raiz.localName() == documento ? raiz : net::xml::child(raiz, documento, ns);
    return net::xml::child(d, inf, ns);
}

QString ChaveDocumentoXml(const QDomElement& inf) {
    static const QRegularExpression id(QStringLiteral("^(NFe|CTe)([0-9]{44})$"));
    const QRegularExpressionMatch m = id.match(inf.attribute(QStringLiteral("Id")).trimmed());
    return m.hasMatch() ? m.captured(2) : QString();
}

QString NotaEntradaComChave(const QString& chave) {
    if (chave.trimmed().isEmpty()) return QString();
    db::Query existente(DataBaseName());
    existente.open(QStringLiteral("SELECT /*PRG #1753*/ NUMERO_NOTA, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                  "CHAVE_ACESSO_NFE = :CHAVE"),
                   {{QStringLiteral("CHAVE"), chave.trimmed()}});
    if (existente.isEmpty()) return QString();
    return QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\nDocumento: ") +
           existente.fieldByName("NUMERO_NOTA").asString() + QStringLiteral(" - Data Entrada: ") +
           existente.fieldByName("DATA_ENTRADA").asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString QuemXml(const QString& chave) {
    return chave.trimmed().isEmpty() ? QStringLiteral("O XML informado") : QStringLiteral("O XML da chave ") + chave;
}

QString RecusaEspecieXml(const QString& chave, const QDomElement& raiz, QString* especie) {
    const QString e = EspecieDocumentoXml(raiz);
    if (especie) *especie = e;
    if (!e.isEmpty()) return QString();
    return QuemXml(chave) + QStringLiteral(" não é de uma NF-e nem de um CT-e (elemento <") +
           raiz.tagName() + QStringLiteral("> no namespace \"") + raiz.namespaceURI() + QStringLiteral("\").");
}

QString RecusaChaveXml(const QString& chave, const QDomElement& raiz) {
    const QDomElement inf = InformacoesDocumentoXml(raiz);
    // The document names itself: a stored XML that is another document's, or
    // no document's, is not booked under this key.
    const QString chaveDocumento = ChaveDocumentoXml(inf);
    if (chaveDocumento.isEmpty() || chaveDocumento != chave.trimmed())
        return QStringLiteral("A chave de acesso do XML (") + inf.attribute(QStringLiteral("Id")) +
               QStringLiteral(") não confere com a Chave de Acesso ") + chave +
               QStringLiteral(": o XML guardado não é deste documento.");
    // Its check digit, and the issuer, month, model, series and number it is made of.
    return RecusaChaveDocumentoFornecedor(inf, EspecieDocumentoXml(raiz) == QLatin1String("NFE"));
}

QString RecusaDestinoXml(double codigoEmpresa, const QString& chave, const QDomElement& raiz) {
    const bool nfe = EspecieDocumentoXml(raiz) == QLatin1String("NFE");
    const QDomElement inf = InformacoesDocumentoXml(raiz);
    if (const QString r = RecusaChaveXml(chave, raiz); !r.isEmpty()) return r;
    // The company the document is addressed to (for a CT-e, one of its parties).
    const QString cnpjEmpresa = SomenteNumeros(
        db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), codigoEmpresa}}, QString())
            .toString());
    if (cnpjEmpresa.isEmpty()) return QString();
    QStringList partes;
    const QStringList participantes =
        nfe ? QStringList{QStringLiteral("dest")}
            : QStringList{QStringLiteral("dest"), QStringLiteral("rem"), QStringLiteral("exped"),
                          QStringLiteral("receb"), QStringLiteral("ide/toma4")};
    for (const QString& parte : participantes)
        for (const char* doc : {"CNPJ", "CPF"}) {
            const QString v = net::xml::text(inf, parte + u'/' + QString::fromLatin1(doc));
            if (!v.isEmpty()) partes << SomenteNumeros(v);
        }
    if (partes.contains(cnpjEmpresa)) return QString();
    QString destinatario = partes.value(0);
    if (nfe && destinatario.isEmpty()) {
        // Addressed abroad: the foreign document and the country say who it is for.
        const QString estrangeiro = net::xml::text(inf, QStringLiteral("dest/idEstrangeiro")).trimmed();
        const QString pais = net::xml::text(inf, QStringLiteral("dest/enderDest/xPais")).trimmed();
        destinatario = QStringLiteral("estrangeiro, documento ") +
                       (estrangeiro.isEmpty() ? QStringLiteral("não informado") : estrangeiro) +
                       QStringLiteral(", país ") + (pais.isEmpty() ? QStringLiteral("não informado") : pais);
    }
    return QStringLiteral("O documento da chave ") + chave + QStringLiteral(" não é destinado a esta empresa (CNPJ ") +
           cnpjEmpresa + QStringLiteral("). ") +
           (nfe ? QStringLiteral("Destinatário: ") + destinatario
                : QStringLiteral("Participantes: ") + partes.join(QStringLiteral(", "))) +
           QStringLiteral(". Importe-o na empresa destinatária.");
}

QString RecusaDocumentoXml(double codigoEmpresa, const QString& chave, const QDomElement& raiz, QString* especie) {
    const QString recusa = RecusaEspecieXml(chave, raiz, especie);
    return recusa.isEmpty() ? RecusaDestinoXml(codigoEmpresa, chave, raiz) : recusa;
}

void ImportaXmlPorChaveAcesso(double codigoEmpresa, const QString& chave, QWidget* owner,
                              const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& aposCarregar) {
    db::Query xml(DataBaseName());
    xml.open(QStringLiteral("SELECT /*PRG #1753*/ ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE "
                            "ORDER BY ID_MDE_XMLNFE DESC"),
             {{QStringLiteral("CHAVE"), chave}});
    if (xml.isEmpty() || xml.fieldByName("ARQUIVO_XML").isNull())
        recusa(QStringLiteral("XML não encontrado para a Chave de Acesso: ") + chave);
    const QString texto = QString::fromUtf8(xml.fieldByName("ARQUIVO_XML").asBytes());
    // The layout decides the window; only NF-e 4.00 and CT-e come to this one.
    const QDomElement raiz = net::xml::parse(texto, QStringLiteral("XML da chave ") + chave).documentElement();
    QString especie;
    if (const QString r = RecusaEspecieXml(chave, raiz, &especie); !r.isEmpty()) recusa(r);
    const bool nfe = especie == QLatin1String("NFE");
    const QDomElement inf = InformacoesDocumentoXml(raiz);
    if (nfe) {
        QString versao = raiz.attribute(QStringLiteral("versao"));
        if (versao.isEmpty()) versao = inf.attribute(QStringLiteral("versao"));
        if (versao != QLatin1String("4.00"))
            recusa(QStringLiteral("Layout da NF-e (") + versao + QStringLiteral(") não suportado pela importação por chave de acesso."));
    }
    if (const QString r = RecusaDestinoXml(codigoEmpresa, chave, raiz); !r.isEmpty()) recusa(r);
    const QString chaveDocumento = ChaveDocumentoXml(inf);

    auto janela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(owner);
    janela->CodigoEmpresa = codigoEmpresa;
    janela->UfEmpresa = db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                          {{QStringLiteral("EMPRESA"), codigoEmpresa}}, QString())
                            .toString();
    janela->nChaveAcesso = chave;
    janela->XMLDocument1 = texto;
    try {
        janela->ExecutaWS(especie);
    } catch (const RecusaDocumentoFornecedor& e) {
        recusa(e.message()); // told like the refusals above, once
    }

    const QString existente = NotaEntradaComChave(chaveDocumento);
    if (!existente.isEmpty()) recusa(existente);
    if (nfe) {
        const QVariant fornecedor = db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1753*/ MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ENTIDADE E "
                           "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CNPJ"),
            {{QStringLiteral("CNPJ"), janela->CNPJEmitente}});
        if (fornecedor.isNull()) recusa(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + chave);
        janela->codigo_fornecedor = fornecedor.toDouble();
    }
    janela->nEspecie = especie;
    if (aposCarregar) {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* j = janela.get();
        janela->aposCarregar = [j, aposCarregar] { aposCarregar(*j); };
    }
    janela->showModal();
}

} // namespace zelta
