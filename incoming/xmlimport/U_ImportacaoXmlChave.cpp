#include "incoming/xmlimport/U_ImportacaoXmlChave.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace zelta {

namespace {

[[noreturn]] void recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    abort();
}

} // namespace

void ImportaXmlPorChaveAcesso(double codigoEmpresa, const QString& chave, QWidget* owner,
                              const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& aposCarregar) {
    db::Query xml(DataBaseName());
    xml.open(QStringLiteral("SELECT /*PRG #1753*/ ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE "
                            "ORDER BY ID_MDE_XMLNFE DESC"),
             {{QStringLiteral("CHAVE"), chave}});
    if (xml.isEmpty() || xml.fieldByName(QStringLiteral("ARQUIVO_XML")).isNull())
        recusa(QStringLiteral("XML não encontrado para a Chave de Acesso: ") + chave);
    const QString texto = QString::fromUtf8(xml.fieldByName(QStringLiteral("ARQUIVO_XML")).asBytes());
    // The layout decides the window; only NF-e 4.00 and CT-e come to this one.
    const QDomElement raiz = net::xml::parse(texto, QStringLiteral("XML da chave ") + chave).documentElement();
    const bool nfe = raiz.localName() == QLatin1String("nfeProc") || raiz.tagName() == QLatin1String("nfeProc");
    const QString especie = nfe ? QStringLiteral("NFE") : QStringLiteral("CTE");
    if (nfe) {
        QString versao = raiz.attribute(QStringLiteral("versao"));
        if (versao.isEmpty()) versao = net::xml::find(raiz, QStringLiteral("NFe/infNFe")).attribute(QStringLiteral("versao"));
        if (versao != QLatin1String("4.00"))
            recusa(QStringLiteral("Layout da NF-e (") + versao + QStringLiteral(") não suportado pela importação por chave de acesso."));
    }

    auto janela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(owner);
    janela->CodigoEmpresa = codigoEmpresa;
    janela->UfEmpresa = db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                          {{QStringLiteral("EMPRESA"), codigoEmpresa}}, QString())
                            .toString();
    janela->nChaveAcesso = chave;
    janela->XMLDocument1 = texto;
    janela->ExecutaWS(especie);

    db::Query existente(DataBaseName());
    existente.open(QStringLiteral("SELECT /*PRG #1753*/ NUMERO_NOTA, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                                  "WHERE CODIGO_EMPRESA = :EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE"),
                   {{QStringLiteral("EMPRESA"), codigoEmpresa}, {QStringLiteral("CHAVE"), chave}});
    if (!existente.isEmpty())
        recusa(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\nDocumento: ") +
               existente.fieldByName(QStringLiteral("NUMERO_NOTA")).asString() + QStringLiteral(" - Data Entrada: ") +
               existente.fieldByName(QStringLiteral("DATA_ENTRADA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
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
