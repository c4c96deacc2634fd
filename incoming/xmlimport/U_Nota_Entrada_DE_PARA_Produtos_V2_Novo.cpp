// The NF-e 3.10 / CT-e 2.00 import window: what it has beside the shared
// engine (the orders memo, the paper notes of a CT-e, the NF-e records
// lookup) and what it leaves out of the NF-e 4.00 window.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QGridLayout>

namespace zelta {

// The orders live in the list Memo_OrdemCompra, and the memo on screen is only its picture: the
// buttons change the list and then call the virtual ordensCompraAlteradas, which a derived window
// extends. Referenced documents take two steps, one method choosing the elements by layout and
// another filling the table, so a different layout overrides only the first. ImportaXmlNotaV310
// runs the whole import: it sets company and text, parses, finds the supplier of an NF-e and shows
// the window until it closes.
QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
namespace xml = net::xml;

// The company is part of the search, so a key recorded under another company counts as unknown.
const char* const kSqlBuscaNfe =
    "SELECT /*PRG #1766*/ ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO "
    "FROM ZELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :chave_acesso AND CODIGO_EMPRESA = :codigo_empresa";

// A paper note's species by its model: "01" a plain invoice, "04" a producer's.
QString especieNotaPapel(const QString& modelo) {
    // The model is accepted with or without its leading zero; any other model leaves the species
    // empty.
    if (modelo == QLatin1String("01") || modelo == QLatin1String("1")) return QStringLiteral("NF");
    if (modelo == QLatin1String("04") || modelo == QLatin1String("4")) return QStringLiteral("NFP");
    return QString();
}

// A number of the document into a numeric field; a text that is no number leaves it empty.
void numero(db::Field& campo, const QString& texto) {
    // The -1 stands for a text that is no number, so a negative number is left out as well, while
    // "0" is stored.
    const double n = TextoParaNumero(texto.trimmed(), -1);
    if (n >= 0) campo.setAsFloat(n);
}

} // namespace

// Only this constructor sets the form variable; a derived generation comes in through the other
// one and leaves it alone.
Janela::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget* owner) : Janela(owner, GeracaoImportacaoXml::Nfe310()) {
    F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = this;
}

Janela::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget* owner, const GeracaoImportacaoXml& geracao)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(owner, geracao), Q_BuscaNfe(DataBaseName(), QStringLiteral("Q_BuscaNfe")) {
    criaMemoOrdemCompra();
    escondeRecursos400();
}

void Janela::criaMemoOrdemCompra() {
    // The header panel's layout must be a grid: the cast gives null for any other kind, and the
    // rows below are added to it directly.
    auto* cab = qobject_cast<QGridLayout*>(Panel_Dados->layout());
    Label2 = new QLabel(QStringLiteral("Ordem Compra"), Panel_Dados);
    Label2->setObjectName(QStringLiteral("Label2"));
    Memo_OrdemCompraTela = new QPlainTextEdit(Panel_Dados);
    Memo_OrdemCompraTela->setObjectName(QStringLiteral("Memo_OrdemCompra"));
    Memo_OrdemCompraTela->setReadOnly(true);
    Memo_OrdemCompraTela->setEnabled(false);
    Memo_OrdemCompraTela->setMaximumHeight(52);
    B_OrdemCompra = new ui::SpeedButton(QStringLiteral("B_OrdemCompra"), QStringLiteral("+"), Panel_Dados,
                                        QStringLiteral("Adicionar Ordem de Compra"));
    B_LimpaOC = new ui::SpeedButton(QStringLiteral("B_LimpaOC"), QStringLiteral("Limpar"), Panel_Dados, QStringLiteral("Limpar"));
    // Read once before anything is added, so the label, memo and buttons share one new row under
    // the existing ones. The memo spans columns 1 to 3, which leaves 4 and 5 for the buttons.
    const int linha = cab->rowCount();
    cab->addWidget(Label2, linha, 0);
    cab->addWidget(Memo_OrdemCompraTela, linha, 1, 1, 3);
    cab->addWidget(B_OrdemCompra, linha, 4);
    cab->addWidget(B_LimpaOC, linha, 5);
    ui::bindClick(B_OrdemCompra, this, &Janela::B_OrdemCompraClick);
    ui::bindClick(B_LimpaOC, this, &Janela::B_LimpaOCClick);
}

void Janela::escondeRecursos400() {
    // The groups are hidden and not deleted, so the engine's pointers to them stay valid.
    for (QGroupBox* g : {gbOrdemCompra, gbBoletimOcorrencia, gbOrdemCompraAnimais, gbContratoDespesas}) g->setVisible(false);
    // The orders are the memo's lines: the order table is filled only by the
    // material button and the mapping, and nothing rebuilds the memo from it.
    RxMemoryOrdemCompra.afterPost = nullptr;
    RxMemoryOrdemCompra.afterDelete = nullptr;
    if (ui::GridColumn* c = cxGrid2DBTableView1->columnByField(QStringLiteral("AdiantamentoDescricao"))) c->setVisible(false);
    if (ui::GridColumn* c = cxGridDBTableView1->columnByField(QStringLiteral("tipo_doc"))) c->setVisible(false);
    // Nothing marks a referenced document or an advance title here.
    cxGridDBTableView1->onDrawCell = nullptr;
    cxGrid2DBTableView1->onDrawCell = nullptr;
    cxGrid2DBTableView1->onValidateCell = nullptr;
    // A paper note's number is a whole number.
    RxMemoryDocRelacionados.fieldByName("Nota").setDisplayFormat(QStringLiteral("0"));
}

void Janela::FormShow(QObject* sender) {
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(sender);
    // TipoDocumentoXML is written "NFe", unlike the "NFE" of nEspecie, and the comparison is
    // case-sensitive. The orders' controls are shown for an NF-e only.
    const bool nfe = TipoDocumentoXML == QLatin1String("NFe");
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Memo_OrdemCompraTela, B_OrdemCompra, B_LimpaOC}) w->setVisible(nfe);
}

// The whole text is rewritten from the list, so a change to the list stays unseen until this runs.
void Janela::ordensCompraAlteradas() { Memo_OrdemCompraTela->setPlainText(Memo_OrdemCompra.join(u'\n')); }

void Janela::B_OrdemCompraClick(QObject*) {
    const QVariant escolha = pesquisaOrdemCompra();
    // A null choice means no order was picked, and the list stays untouched.
    if (escolha.isNull()) return;
    Memo_OrdemCompra << escolha.toString();
    // The list and what depends on it are brought up to date before the items' materials are
    // validated.
    ordensCompraAlteradas();
    validaMateriaisItens();
}

void Janela::B_LimpaOCClick(QObject*) {
    Memo_OrdemCompra.clear();
    ordensCompraAlteradas();
}

// Both kinds sit under infDoc in this layout; the earlier layout keeps them elsewhere and
// overrides this method.
void Janela::carregaDocumentosReferenciados(const QDomElement& inf) {
    listaDocumentosReferenciados(xml::findAll(inf, QStringLiteral("infCTeNorm/infDoc/infNF")),
                                 xml::findAll(inf, QStringLiteral("infCTeNorm/infDoc/infNFe")));
}

void Janela::listaDocumentosReferenciados(const QList<QDomElement>& notasPapel, const QList<QDomElement>& notasEletronicas) {
    db::MemDataset& d = RxMemoryDocRelacionados;
    // Emptied first, so a repeated loading replaces the rows instead of adding to them.
    d.emptyTable();
    auto campo = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
    for (const QDomElement& nf : notasPapel) {
        const QString emissao = xml::text(nf, QStringLiteral("dEmi")).trimmed();
        const QString modelo = xml::text(nf, QStringLiteral("mod")).trimmed();
        d.append();
        campo("chaveacesso").setAsString(QString());
        // The empty case is tested here because DataDocumentoXml would turn an empty text into
        // "//".
        campo("DataEmissao").setAsString(emissao.isEmpty() ? QString() : DataDocumentoXml(emissao));
        campo("serie").setAsString(xml::text(nf, QStringLiteral("serie")).left(19));
        numero(campo("Nota"), xml::text(nf, QStringLiteral("nDoc")));
        campo("Mod").setAsString(modelo.left(20));
        campo("Valor").setAsString(xml::text(nf, QStringLiteral("vNF")).left(20));
        campo("especie").setAsString(especieNotaPapel(modelo));
        d.post();
    }
    for (const QDomElement& nfe : notasEletronicas) {
        const QString chave = xml::text(nfe, QStringLiteral("chave")).trimmed();
        Q_BuscaNfe.close();
        // One search per key, with the window's CodigoEmpresa, which must therefore be set before
        // the documents are listed.
        Q_BuscaNfe.open(QString::fromLatin1(kSqlBuscaNfe),
                        {{QStringLiteral("chave_acesso"), chave}, {QStringLiteral("codigo_empresa"), CodigoEmpresa}});
        d.append();
        campo("chaveacesso").setAsString(chave.left(44));
        campo("especie").setAsString(QStringLiteral("NFe"));
        campo("Mod").setAsString(QStringLiteral("NFe"));
        // A key the NF-e records do not know keeps only the key.
        if (!Q_BuscaNfe.isEmpty()) {
            // A record without a date leaves the column empty; otherwise the date gets the same
            // dd/MM/yyyy text as a paper note's.
            const db::Field& data = Q_BuscaNfe.fieldByName("DATA_EMISSAO");
            if (!data.isNull()) campo("DataEmissao").setAsString(data.asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
            campo("serie").setValue(Q_BuscaNfe.fieldByName("SERIE").value());
            campo("Nota").setValue(Q_BuscaNfe.fieldByName("NUMERO_DOCUMENTO").value());
        }
        d.post();
    }
}

void ImportaXmlNotaV310(double codigoEmpresa, const QString& texto, const QString& especie, QWidget* owner,
                        const std::function<void(Janela&)>& aposCarregar) {
    // The window belongs to this function, so the exception below and the normal return both
    // destroy it.
    auto janela = std::make_unique<Janela>(owner);
    janela->CodigoEmpresa = codigoEmpresa;
    // A company that is not found gives an empty state, not an error.
    janela->UfEmpresa = db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                          {{QStringLiteral("EMPRESA"), codigoEmpresa}}, QString())
                            .toString();
    janela->XMLDocument1 = texto;
    janela->nEspecie = especie;
    janela->ExecutaWS(especie);
    // Taken from the parsed document, so it has to follow ExecutaWS.
    janela->nChaveAcesso = SomenteNumeros(janela->raizDocumento().attribute(QStringLiteral("Id")));
    if (especie == QLatin1String("NFE")) {
        // MIN yields one row even without a match, and that row is null. When several suppliers
        // share the CNPJ, the lowest code is taken.
        const QVariant fornecedor = db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1753*/ MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ENTIDADE E "
                           "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CNPJ"),
            {{QStringLiteral("CNPJ"), janela->CNPJEmitente}});
        // Raised before the window is shown, so an NF-e from an unregistered supplier never
        // reaches the clerk. A CT-e skips this search.
        if (fornecedor.isNull())
            throw Exception(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + janela->nChaveAcesso);
        janela->codigo_fornecedor = fornecedor.toDouble();
    }
    if (aposCarregar) {
        // The callback is stored inside the window it points to, so a plain pointer lasts as long
        // as the callback does.
        Janela* j = janela.get();
        janela->aposCarregar = [j, aposCarregar] { aposCarregar(*j); };
    }
    // Returns when the window closes, and the window is destroyed right after, so aposCarregar
    // must not keep its reference.
    janela->showModal();
}

} // namespace zelta
