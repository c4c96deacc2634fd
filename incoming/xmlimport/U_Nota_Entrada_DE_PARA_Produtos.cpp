// The NF-e 2.00 / CT-e 1.04 import window: what it reads of the XML-data
// window, its CT-e service taker and referenced documents, and the page of
// the chosen orders' items.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QLayout>
#include <QVBoxLayout>

namespace zelta {

namespace importacaoxml {
// The XML-data window works this window through an adapter: ExecutaWS hands over the origin's
// text, the engine parses it, and the issuer, the CT-e taker and the key stay in members that the
// adapter reads back. FormShow then corrects the loaded header for the 2.00 layout and fills the
// order page. That page has one path: the memo's lines go into ZELTA.CLAUSULA_IN under key 0, and
// kSqlItensCompra reads them from there, so the rows must be written before the query opens. The
// origin is held by reference and consulted again on both loading and showing, so it must outlive
// the window.
QPointer<TF_Nota_Entrada_DE_PARA_Produtos> F_Nota_Entrada_DE_PARA_Produtos;
}

namespace {

using importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos;
namespace xml = net::xml;

// An order is matched as the text year/number with no padding, so a memo line must read exactly
// like "2024/15". The IN keeps a line entered twice from doubling the items, and the LEFT JOIN
// keeps items whose material the view lacks. The sort is by text too: "2024/10" comes before
// "2024/9".
const char* const kSqlItensCompra =
    "SELECT /*PRG #1766*/ O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA, I.CODIGO_MATERIAL, "
    "M.NOME DESCRICAO_MATERIAL, I.QUANTIDADE, NVL(I.UNIDADE, M.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, "
    "I.VALOR_UNITARIO, I.VALOR_TOTAL "
    "FROM ZELTA_MAT.ITEM_COMPRA I "
    "JOIN ZELTA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA "
    "LEFT JOIN ZELTA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
    "WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA IN (SELECT CI.CARACTER FROM ZELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 0) "
    "ORDER BY 1, 2";

// The taker's code, where it stands in the document, and its role.
struct Tomador {
    const char* toma;
    // Relative to the content element, not to ide, which is why code 4 spells out ide/toma4/CNPJ.
    const char* caminho;
    const char* papel;
};
constexpr Tomador kTomadores[] = {
    {"0", "rem/CNPJ", "Remetente"},     {"1", "exped/CNPJ", "Expedidor"},      {"2", "receb/CNPJ", "Recebedor"},
    {"3", "dest/CNPJ", "Destinatario"}, {"4", "ide/toma4/CNPJ", "Tomador"},
};

// The window of this generation as the XML-data window drives it.
class DeParaXmlPrimeiraGeracao final : public JanelaDeParaXml {
public:
    DeParaXmlPrimeiraGeracao(OrigemDeParaXml& origem, QWidget* dono) : janela_(std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(origem, dono)) {}
    // The text must be in XMLDocument1 before the window's ExecutaWS, which parses that member and
    // takes no argument. It is fetched again at each call, so a repeated call reads the origin's
    // current document.
    void ExecutaWS() override {
        janela_->XMLDocument1 = janela_->origem().TextoDeParaXml();
        janela_->ExecutaWS();
    }
    QString CNPJEmitente() const override { return janela_->CNPJEmitente; }
    // Empty for an NF-e: ExecutaWS clears it and fills it only for a CT-e.
    QString CNPJTomadorCTe() const override { return janela_->CNPJEmitenteCTe; }
    void setCodigoFornecedor(double codigo) override { janela_->codigo_fornecedor = codigo; }
    void Mostra() override { janela_->showModal(); }
    QWidget* Janela() override { return janela_.get(); }

private:
    // Sole owner on this side: the pointer given by Janela() ends with the adapter.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos> janela_;
};

} // namespace

std::unique_ptr<JanelaDeParaXml> CriaNotaEntradaDeParaProdutos(OrigemDeParaXml& origem, QWidget* dono) {
    return std::make_unique<DeParaXmlPrimeiraGeracao>(origem, dono);
}

// The base is built first, so the grid and header panel that the two set-up calls rearrange
// already exist. dsItensCompra points at qryItensCompra, hence their order of declaration in the
// class.
Janela::TF_Nota_Entrada_DE_PARA_Produtos(OrigemDeParaXml& origem, QWidget* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(owner, GeracaoImportacaoXml::Nfe200()),
      qryItensCompra(DataBaseName(), QStringLiteral("qryItensCompra")),
      dsItensCompra(QStringLiteral("dsItensCompra"), &qryItensCompra), origem_(origem) {
    criaPaginasItens();
    ajustaGradeItens();
    // The value kinds are set in afterOpen because atualizaItensCompra closes and reopens the
    // query, and the fields are looked up anew at each opening.
    qryItensCompra.afterOpen = [this](db::DataSet&) {
        ui::setValueKind(qryItensCompra.fieldByName("QUANTIDADE"), ui::ValueKind::Money);
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            ui::setValueKind(qryItensCompra.fieldByName(c), ui::ValueKind::Money);
    };
    importacaoxml::F_Nota_Entrada_DE_PARA_Produtos = this;
}

Janela::~TF_Nota_Entrada_DE_PARA_Produtos() {
    // A window created later may have taken the variable over; only the window it still names may
    // clear it.
    if (importacaoxml::F_Nota_Entrada_DE_PARA_Produtos == this) importacaoxml::F_Nota_Entrada_DE_PARA_Produtos = nullptr;
}

void Janela::ajustaGradeItens() {
    // The columns of this generation's grid; the engine's others are not shown.
    static const QStringList campos{
        QStringLiteral("ProdutoDe"),     QStringLiteral("ProdutoDescricao"),     QStringLiteral("ProdutoQtde"),
        QStringLiteral("UnidadeMedida"), QStringLiteral("ProdutoUnitario"),      QStringLiteral("ProdutoValor"),
        QStringLiteral("ProdutoPara"),   QStringLiteral("DescricaoProdutoPara"), QStringLiteral("UnidadeMaterial"),
        QStringLiteral("FatorConversao"), QStringLiteral("QuantidadeConvertida"), QStringLiteral("AplicacaoDireta"),
        QStringLiteral("CodigoAlmoxarifado"), QStringLiteral("CfopDe"),          QStringLiteral("CfopPara"),
        QStringLiteral("IcmsDe"),        QStringLiteral("IcmsPara"),             QStringLiteral("IpiDe"),
        QStringLiteral("IpiPara"),       QStringLiteral("CofinsDe"),             QStringLiteral("CofinsPara")};
    // Visibility is decided by this list alone, so a column added to the engine's grid stays
    // hidden here until its field name is listed.
    for (ui::GridColumn* c : cxGrid1->columns()) c->setVisible(campos.contains(c->fieldName()));
    if (ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("ProdutoValor"))) {
        c->setCaption(QStringLiteral("Valor"));
        c->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    }
    if (ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("QuantidadeConvertida"))) c->setCaption(QStringLiteral("Quantidade"));
    // Nothing is grouped here, so the grouping column's note goes too.
    for (QLabel* l : Panel_Dados->findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("*Agrupar Qtde"))) l->setVisible(false);
}

void Janela::criaPaginasItens() {
    pgcItens = new QTabWidget(this);
    pgcItens->setObjectName(QStringLiteral("pgcItens"));
    QLayout* dono = cxGrid1->parentWidget()->layout();
    // replaceWidget hands back the layout item that held the grid, and the caller owns it.
    // Deleting it frees the item only; the grid itself lives on and moves to the first page below.
    delete dono->replaceWidget(cxGrid1, pgcItens);
    tabItensNota = new QWidget(pgcItens);
    tabItensNota->setObjectName(QStringLiteral("tabItensNota"));
    auto* nota = new QVBoxLayout(tabItensNota);
    nota->setContentsMargins(0, 0, 0, 0);
    nota->addWidget(cxGrid1);
    pgcItens->addTab(tabItensNota, QStringLiteral("Itens Nota"));

    tabItensCompra = new QWidget(pgcItens);
    tabItensCompra->setObjectName(QStringLiteral("tabItensCompra"));
    auto* compra = new QVBoxLayout(tabItensCompra);
    compra->setContentsMargins(0, 0, 0, 0);
    grdItensCompra = new ui::DataGrid(QStringLiteral("grdItensCompra"), tabItensCompra);
    grdItensCompra->setReadOnly(true);
    grdItensCompra->setDataSource(&dsItensCompra);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "ORDEM_COMPRA", "Ordem Compra", 100},    {nullptr, "CODIGO_MATERIAL", "Código Material", 100},
        {nullptr, "DESCRICAO_MATERIAL", "Descrição", 320}, {nullptr, "QUANTIDADE", "Qtde Compra", 90},
        {nullptr, "CODIGO_UNIDADE_MEDIDA", "Unidade", 60}, {nullptr, "VALOR_UNITARIO", "Valor Unitário", 100},
        {nullptr, "VALOR_TOTAL", "Valor Total", 100},
    };
    grdItensCompra->addColumns(colunas, QStringLiteral("grdItensCompra"));
    compra->addWidget(grdItensCompra);
    pgcItens->addTab(tabItensCompra, QStringLiteral("Itens Compra"));
}

// Any kind other than exactly "NFE" is taken as a CT-e.
void Janela::leOrigem() {
    CodigoEmpresa = origem_.EmpresaDeParaXml().toDouble();
    nEspecie = origem_.EspecieDeParaXml() == QLatin1String("NFE") ? QStringLiteral("NFE") : QStringLiteral("CTE");
}

void Janela::ExecutaWS() {
    leOrigem();
    // The call is qualified because this class's ExecutaWS without arguments hides the engine's.
    // The recipient and the parsed root used below exist only after it.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(nEspecie);
    origem_.setCNPJDestinatario(CNPJDestinatario);
    const QDomElement inf = raizDocumento();
    // Cleared first, so that an NF-e loaded after a CT-e does not keep the earlier taker and role.
    CNPJEmitenteCTe.clear();
    CNPJTipoCTe.clear();
    if (nEspecie == QLatin1String("NFE")) {
        // An issuer known by its CPF only is not looked up.
        CNPJEmitente = xml::text(inf, QStringLiteral("emit/CNPJ")).trimmed();
    } else {
        CNPJEmitenteCTe = buscaCNPJTomadorCTe(xml::child(inf, QStringLiteral("ide")));
    }
    // The DANFE is asked for the document read, whatever key was typed.
    nChaveAcesso = SomenteNumeros(inf.attribute(QStringLiteral("Id")));
}

QString Janela::buscaCNPJTomadorCTe(const QDomElement& ide) {
    // A document that names the taker under "toma3" is read as one under
    // "toma03"; one that names a fourth party carries its code in "toma4".
    QString toma = xml::text(ide, QStringLiteral("toma3/toma")).trimmed();
    if (toma.isEmpty()) toma = xml::text(ide, QStringLiteral("toma03/toma")).trimmed();
    if (toma.isEmpty()) toma = xml::text(ide, QStringLiteral("toma4/toma")).trimmed();
    // The parties' paths start at the content element, which is the parent of ide.
    const QDomElement inf = ide.parentNode().toElement();
    // With toma "3" the fourth entry matches: the role becomes "Destinatario" and the CNPJ is read
    // from dest/CNPJ.
    for (const Tomador& t : kTomadores)
        if (toma == QLatin1String(t.toma)) {
            CNPJTipoCTe = QString::fromLatin1(t.papel);
            return xml::text(inf, QString::fromLatin1(t.caminho)).trimmed();
        }
    // A missing code, or one outside the table, counts as the sender, so the role is never left
    // empty.
    CNPJTipoCTe = QStringLiteral("Remetente");
    return xml::text(inf, QStringLiteral("rem/CNPJ")).trimmed();
}

void Janela::FormShow(QObject* sender) {
    leOrigem();
    const bool nfe = nEspecie == QLatin1String("NFE");
    pgcItens->setCurrentWidget(tabItensNota);
    // A CT-e has no order page, and its item area needs less height.
    pgcItens->setTabVisible(pgcItens->indexOf(tabItensCompra), nfe);
    pgcItens->setMinimumHeight(nfe ? 347 : 135);
    cxGrid1->setMinimumHeight(0);
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow(sender);
    cxGrid1->setMinimumHeight(0);
    // An NF-e's IPI total is the header's IPI; no route of a CT-e is kept.
    if (nfe) ValorIPI = ValorIPINota;
    // Layout 2.00 dates an NF-e in dEmi (dhEmi came with 3.10).
    const QString dEmi = xml::text(raizDocumento(), QStringLiteral("ide/dEmi")).trimmed();
    // Only an NF-e whose header came out without a date gets here. A dEmi of "2013-05-07" becomes
    // "07/05/2013" and locks the date field; one that is no valid date leaves both the "//" and
    // the field as they were.
    if (nfe && DataEmissao == QLatin1String("//") && !dEmi.isEmpty()) {
        const QDate emissao = QDate::fromString(dEmi, Qt::ISODate);
        if (emissao.isValid()) {
            DataEmissao = DataDocumentoXml(dEmi);
            edt_DataEmi->setDate(emissao);
            edt_DataEmi->setEnabled(false);
        }
    }
    // Done after the base FormShow, since the header read for a CT-e can carry both city codes.
    cMunicipioOrigem.clear();
    cMunicipioDestino.clear();
    if (nfe) atualizaItensCompra();
}

void Janela::ordensCompraAlteradas() {
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ordensCompraAlteradas();
    atualizaItensCompra();
}

void Janela::atualizaItensCompra() {
    // Without this the orders removed from the memo would still be selected. An empty memo leaves
    // no rows under key 0, and the page then opens empty.
    LimpaClausulaIn(0);
    for (const QString& linha : Memo_OrdemCompra) {
        const QString ordem = linha.trimmed();
        if (!ordem.isEmpty()) InsereClausulaIn(0, ordem);
    }
    qryItensCompra.close();
    qryItensCompra.open(QString::fromLatin1(kSqlItensCompra));
}

void Janela::carregaDocumentosReferenciados(const QDomElement& inf) {
    QList<QDomElement> papel = xml::findAll(inf, QStringLiteral("rem/infNF"));
    // The two places are alternatives and are never merged: one note under rem is enough for those
    // under infCTeNorm to be ignored.
    if (papel.isEmpty()) papel = xml::findAll(inf, QStringLiteral("infCTeNorm/infNF"));
    listaDocumentosReferenciados(papel, xml::findAll(inf, QStringLiteral("rem/infNFe")));
}

} // namespace zelta
