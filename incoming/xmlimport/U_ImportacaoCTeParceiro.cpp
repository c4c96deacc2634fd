#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"

#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "edoc/ComponentesFiscais.h"
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QPointer>
#include <QScopeGuard>
#include <memory>

namespace zelta {

namespace {

// CT-e of layouts 2.00, 3.00 and 4.00 share what the import reads (issuer,
// parties, service value, ICMS, documents, invoice): the one reader serves
// them all, filled and saved as a clerk would, with the batch switch on so
// that every refusal raises its text.
void importaCTe(QWidget* dono, const CTeParaImportar& c) { ImportaCTeParceiro(dono, c, nullptr); }

const ImportadorCTeMultiCTe kImportador{&ImpostoEntradaAutomaticoAtivo, &RetornaInicioImpostoEntradaAuto, &importaCTe,
                                        &ConfereCTeParceiro};

// The import windows and the list in use while one import runs; the
// clerk's own windows, and the interactive mode, are back afterwards.
class JanelasDaImportacao {
public:
    JanelasDaImportacao()
        : lista_(F_Nota_Entrada_Novo), v3_(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo),
          v2_(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo) {}
    ~JanelasDaImportacao() {
        ImportacaoEmLote = false;
        F_Nota_Entrada_Novo = lista_;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = v3_;
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = v2_;
    }
    JanelasDaImportacao(const JanelasDaImportacao&) = delete;
    JanelasDaImportacao& operator=(const JanelasDaImportacao&) = delete;

private:
    QPointer<TF_Nota_Entrada_Novo> lista_;
    QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> v3_;
    QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> v2_;
};

// The window's document and company, set as the interactive import sets them,
// with the batch switch on so that every refusal raises its text.
void entregaDocumento(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& janela, const CTeParaImportar& c) {
    janela.CodigoEmpresa = c.codigoEmpresa;
    janela.UfEmpresa = c.ufEmpresa;
    janela.nChaveAcesso = c.chaveAcesso;
    janela.nEspecie = QStringLiteral("CTE");
    ImportacaoEmLote = true;
    janela.XMLDocument1 = c.xml;
    janela.ExecutaWS(QStringLiteral("CTE"));
}

// Both dates of the invoice. The emission is the document's own, which its key names; the partner's only when
// the document gives none.
void informaDatas(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& janela, const CTeParaImportar& c) {
    if (!janela.edt_DataEmi->date().isValid()) janela.edt_DataEmi->setDate(c.emissao);
    janela.edt_Data->setDate(c.entrada);
}

void informaCategoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& janela, const CTeParaImportar& c) {
    janela.edt_CategoriaEntrada->setText(QString::number(qint64(c.categoria)));
    janela.edt_CategoriaEntradaExit(janela.edt_CategoriaEntrada);
}

} // namespace

void ConfereCTeParceiro(const QString& xml) {
    const QDomDocument documento = net::xml::parse(xml, QStringLiteral("XML do CTe"));
    const QDomElement raiz = documento.documentElement();
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");
    if (raiz.localName() != u"cteProc" || raiz.namespaceURI() != ns)
        throw Exception(QStringLiteral("O XML do CTe não é um CTe autorizado pela SEFAZ (elemento <%1>%2, esperado "
                                       "<cteProc> de %3). O CTe não foi importado.")
                            .arg(raiz.localName().isEmpty() ? raiz.tagName() : raiz.localName(),
                                 raiz.namespaceURI().isEmpty() ? QStringLiteral(" sem espaço de nomes")
                                                               : QStringLiteral(" de ") + raiz.namespaceURI(),
                                 ns));
    // Its own key, check digit and the fields it is made of, as on every other road.
    if (QString r = RecusaChaveDocumentoFornecedor(InformacoesDocumentoXml(raiz), false); !r.isEmpty())
        throw Exception(r.replace(QStringLiteral("O documento não foi importado."), QStringLiteral("O CTe não foi "
                                                                                                   "importado.")));
    // The layouts whose published schema the installation ships, as on every road; 2.00 left the authority's
    // services before any of them and has its signature only.
    if (QString r = RecusaEsquemaDocumentoFornecedor(xml, InformacoesDocumentoXml(raiz), false); !r.isEmpty())
        throw Exception(r.replace(QStringLiteral("O documento não foi carregado."), QStringLiteral("O CTe não foi "
                                                                                                   "importado."))
                            .replace(QStringLiteral("o documento não pôde ser conferido e não foi carregado."),
                                     QStringLiteral("o CTe não pôde ser conferido e não foi importado.")));
    QString erro;
    if (VerificarAssinaturasCTe(xml, &erro) != 1)
        throw Exception(QStringLiteral("O XML do CTe não traz a assinatura digital válida do emitente (%1). "
                                       "O CTe não foi importado.")
                            .arg(erro));
    // A signature no trusted authority confirms is asked about at the save, as on every road.
}

void ImportaCTeParceiro(QWidget* dono, const CTeParaImportar& c, TF_Nota_Entrada_Novo* listaAberta) {
    ConfereCTeParceiro(c.xml);
    // The list window exists while the import saves, as when a clerk imports from it.
    const JanelasDaImportacao restaura;
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    if (listaAberta) {
        F_Nota_Entrada_Novo = listaAberta;
    } else {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(dono);
        F_Nota_Entrada_Novo = lista.get();
        lista->FormShow(nullptr);
    }

    const auto janela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(dono);
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = janela.get();
    entregaDocumento(*janela, c);
    janela->HabilitaDesabilitaImpostoEntradaAutomatico();
    janela->CarregaDadosNotaFiscal();
    informaDatas(*janela, c);
    // The entry date just given decides whether the automatic rules apply.
    janela->HabilitaDesabilitaImpostoEntradaAutomatico();
    informaCategoria(*janela, c);
    janela->MultiCte_CONTA = c.conta;
    janela->MultiCte_OBJETO_CUSTO = c.objetoCusto;
    janela->MultiCte_DESCR_CONTA_CONTABIL_MC = c.descricaoConta;
    janela->MultiCte_DESCR_OBJETO_CUSTO_MC = c.descricaoObjetoCusto;
    janela->B_GravaClick(nullptr);
}

void ImportaCTeMultiCTeV2(TF_Nota_Entrada_Novo* lista, const CTeParaImportar& c) {
    ConfereCTeParceiro(c.xml);
    const JanelasDaImportacao restaura;
    F_Nota_Entrada_Novo = lista;
    // This window takes no distribution presets; its showing loads the document.
    const auto janela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(lista);
    entregaDocumento(*janela, c);
    janela->FormShow(janela.get());
    informaDatas(*janela, c);
    informaCategoria(*janela, c);
    janela->B_GravaClick(nullptr);
}

void RegistraImportacaoCTeParceiro() { RegistraImportadorCTeMultiCTe(&kImportador); }

} // namespace zelta
