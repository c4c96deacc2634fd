/*
 * Builds the window for one incoming invoice over the list window's Q_Nota_Entrada record and
 * takes that record through saving, closing, reopening and sending for analysis. The constructor
 * lays out the controls and binds their events; FormShow then reads the details, settings and
 * category flags of the note at hand. SITUACAO steers the rest: ativaDesativaTela turns it into
 * enabled controls and captions, and the caption of b_conferir_nota in turn tells the closing code
 * whether to close or reopen. B_GravaClick and B_NovoClick try the closing before the base class
 * does its work. Tipo_Operacao and EnviaWebHooks carry the need for a reclassification notice from
 * there to the commit.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "frame/ChamadorNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/FechamentoNotaEntrada.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/DetalheSobDemanda.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace zelta {

using detalhe_entrada::editando;

namespace {


// How long the save waits for the reclassification webhook, posted once the
// note's save has committed.
constexpr int kWebhookConexaoMs = 5000;
// Goes to setTimeouts as the second argument, after kWebhookConexaoMs, in FormShow, Grava and
// b_conferir_notaClick. Resending old notices, a plain save and a closing share the pair, so
// change the limits here and not at one of the calls.
constexpr int kWebhookTotalMs = 20000;

// Ties a page pointer of the window to the name and title of its tab. CriaPaginas walks the array
// from top to bottom, so the order of the rows is the order of the tabs. The pointers are pointers
// to members, since the table exists before any window does; a new page needs a member and a row
// here.
const struct {
    ui::TabSheet* TF_Nota_Entrada_Detalhe_Novo::*pagina;
    // Read with fromLatin1, while the title beside it is read with fromUtf8. Keep this one to
    // plain ASCII; accents belong in the title, as in "Conferência".
    const char* nome;
    // An ampersand marks the access key by the Qt convention, so "I&tens" answers to Alt+T and
    // "Imp&ostos" to Alt+O. Two titles should not mark the same letter.
    const char* titulo;
} kPaginas[] = {
    {&TF_Nota_Entrada_Detalhe_Novo::TabSheetItens, "TabSheetItens", "I&tens"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsImpostos, "tbsImpostos", "Imp&ostos"},
    {&TF_Nota_Entrada_Detalhe_Novo::TabSheetCusto, "TabSheetCusto", "Financeiro"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsTransporte, "tbsTransporte", "Transporte"},
    {&TF_Nota_Entrada_Detalhe_Novo::TabSheetConferencia, "TabSheetConferencia", "Conferência"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsDocumentosRelacionados, "tbsDocumentosRelacionados", "Documentos Relacionados"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsHistoricoBem, "tbsHistoricoBem", "Histórico do Bem"},
    {&TF_Nota_Entrada_Detalhe_Novo::TabInvoice, "TabInvoice", "Invoices"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsContabil, "tbsContabil", "Contábil"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsEnergia, "tbsEnergia", "Energia"},
    {&TF_Nota_Entrada_Detalhe_Novo::tbsAnexos, "tbsAnexos", "Anexos"},
};

} // namespace

// The result is typed as NotaEntradaDetalhe, so a caller can work with the window without knowing
// its class. The list window becomes the base class's argument and is kept in lista_; its query
// and data source are used as long as the window lives, so the list has to outlive it.
NotaEntradaDetalhe* CriaDetalheNotaEntrada(TF_Nota_Entrada_Novo* lista) {
    return new TF_Nota_Entrada_Detalhe_Novo(lista);
}

// Members are constructed in the order the class declares them, whatever the order written here. A
// query therefore has to be declared ahead of the DataSource that takes its address, and stays
// valid until that source is gone, because destruction runs the other way round.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista)
    : TF_DetailGrid2(lista),
      Q_Item_Entrada(DataBaseName(), QStringLiteral("Q_Item_Entrada")),
      Upd_Item_Entrada(QStringLiteral("Upd_Item_Entrada")),
      DS_Item_Entrada(QStringLiteral("DS_Item_Entrada"), &Q_Item_Entrada),
      Q_Ordem_Compra_Entregue(DataBaseName(), QStringLiteral("Q_Ordem_Compra_Entregue")),
      Upd_Ordem_Compra_Entregue(QStringLiteral("Upd_Ordem_Compra_Entregue")),
      DS_Ordem_Compra_Entregue(QStringLiteral("DS_Ordem_Compra_Entregue"), &Q_Ordem_Compra_Entregue),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_NumeroNFe(DataBaseName(), QStringLiteral("Q_NumeroNFe")),
      Q_EspecieSerie(DataBaseName(), QStringLiteral("Q_EspecieSerie")),
      Q_ContaContabil(DataBaseName(), QStringLiteral("Q_ContaContabil")),
      Q_Grid_Tributacao(DataBaseName(), QStringLiteral("Q_Grid_Tributacao")),
      Upd_Grid_Tributacao(QStringLiteral("Upd_Grid_Tributacao")),
      DS_Grid_Tributacao(QStringLiteral("DS_Grid_Tributacao"), &Q_Grid_Tributacao),
      Q_Titulo_Pagar(DataBaseName(), QStringLiteral("Q_Titulo_Pagar")),
      DS_Titulo_Pagar(QStringLiteral("DS_Titulo_Pagar"), &Q_Titulo_Pagar),
      Q_Empenho(DataBaseName(), QStringLiteral("Q_Empenho")),
      Q_VerificaNotasReferenciadas(DataBaseName(), QStringLiteral("Q_VerificaNotasReferenciadas")),
      Q_Outra_Tributacao(DataBaseName(), QStringLiteral("Q_Outra_Tributacao")),
      Upd_Outra_Tributacao(QStringLiteral("Upd_Outra_Tributacao")),
      DS_Outra_Tributacao(QStringLiteral("DS_Outra_Tributacao"), &Q_Outra_Tributacao),
      Q_Compra(DataBaseName(), QStringLiteral("Q_Compra")),
      DS_Compra(QStringLiteral("DS_Compra"), &Q_Compra),
      Q_DivergenciaRecepcaoFisica(DataBaseName(), QStringLiteral("Q_DivergenciaRecepcaoFisica")),
      DS_DivergenciaRecepcaoFisica(QStringLiteral("DS_DivergenciaRecepcaoFisica"), &Q_DivergenciaRecepcaoFisica),
      Q_Divergencias(DataBaseName(), QStringLiteral("Q_Divergencias")),
      Q_VerificaTransportadora(DataBaseName(), QStringLiteral("Q_VerificaTransportadora")),
      Q_Titulo_Compensacao(DataBaseName(), QStringLiteral("Q_Titulo_Compensacao")),
      Up_Titulo_Compensacao(QStringLiteral("Up_Titulo_Compensacao")),
      DS_Titulo_Compensacao(QStringLiteral("DS_Titulo_Compensacao"), &Q_Titulo_Compensacao),
      Q_NotaEntradaAnexos(DataBaseName(), QStringLiteral("Q_NotaEntradaAnexos")),
      Upd_NotaEntradaAnexos(QStringLiteral("Upd_NotaEntradaAnexos")),
      DS_NotaEntradaAnexos(QStringLiteral("DS_NotaEntradaAnexos"), &Q_NotaEntradaAnexos),
      lista_(lista) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    setCaption(QStringLiteral("Detalhes Nota Entrada"));
    PreparaConsultas();
    CriaCabecalho();
    CriaConsultaChaveAcesso();
    CriaOrdensCompra();
    CriaBoletins();
    CriaContrato();
    CriaFechamentos();
    CriaOrdensAnimais();
    CriaOrdensAbastecimento();
    CriaCartaFrete();
    CriaPaginas();
    CriaTotais();
    CriaBotoes();
    // Comes after the steps that create controls, because it binds through pointers such as
    // b_conferir_nota and DBEdit23, which are set in CriaBotoes and CriaPaginas. A control created
    // after this line would need its events bound where it is made.
    LigaEventos();
    CriaProtocolo();
    F_Item = new TF_Nota_Entrada_Detalhe_Item_Novo(this);
    // A second name for the same item window, not another one. Both pointers have to be changed
    // together should the window ever be created again.
    F_Nota_Entrada_Detalhe_Item_Novo = F_Item;
    F_Tributacao = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(this);

    resize(1150, 720);
    fireCreate();
    // The flag tells whether the commit was a deletion. EnviaWebhookReclassificacao returns at
    // once for deletions, so it is for saves that a notice may be prepared.
    OnCommit = [this](bool exclusao) { EnviaWebhookReclassificacao(exclusao); };
}

// The statements of the window's own datasets.
void TF_Nota_Entrada_Detalhe_Novo::PreparaConsultas() {
    Q_Item_Entrada.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlItens));
    {
        // Every stored column the item window edits; the looked-up ones stay out.
        const QStringList colunas = ColunasGravadasItem();
        // Both lists grow in step with colunas: a column named QUANTIDADE would add "QUANTIDADE =
        // :QUANTIDADE" to sets and ":QUANTIDADE" to valores. The INSERT joins colunas and valores
        // separately, so their equal order is what puts each value under its own column.
        QStringList sets, valores;
        for (const QString& c : colunas) {
            sets << c + QStringLiteral(" = :") + c;
            valores << QStringLiteral(":") + c;
        }
        // The row is found by the key as it was read, through the OLD_ parameter, and the key
        // itself is not among the columns written in the text added here.
        Upd_Item_Entrada.modifySQL().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET ") +
                                             sets.join(QStringLiteral(", ")) +
                                             QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        // The item's key and the note's key are named by hand ahead of the joined columns.
        // ColunasGravadasItem must not return either of them, or the statement would name a column
        // twice and the database would refuse it.
        Upd_Item_Entrada.insertSQL().setText(
            QStringLiteral("INSERT /*PRG #1754*/ INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, ") +
            colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, ") +
            valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    }
    Upd_Item_Entrada.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiItem));
    // Item changes are held in memory until the updates are applied, and are then written with the
    // three statements set above. Leaving the update object out would leave the cached rows
    // without these statements.
    Q_Item_Entrada.setCachedUpdates(true);
    Q_Item_Entrada.setUpdateObject(&Upd_Item_Entrada);
    Q_Ordem_Compra_Entregue.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlOrdens));
    // Of the three statements an update object can hold, the delete is the one given here: the
    // grid of orders is read only, and rows leave it through the Exclui button.
    Upd_Ordem_Compra_Entregue.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiOrdem));
    Q_Ordem_Compra_Entregue.setCachedUpdates(true);
    Q_Ordem_Compra_Entregue.setUpdateObject(&Upd_Ordem_Compra_Entregue);
    Q_Parametros.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlParametros));
    Q_NumeroNFe.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlNumeroNFe));
    Q_EspecieSerie.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlEspecieSerie));
}

// Two tables describe the halves of the header. In a row, line and column give the place in the
// grid, and into names the member that receives the control made for it. The fields are bound to
// the list's DS_Nota_Entrada, so what the clerk types goes to the very record the list holds. The
// currency and the rural property have a code, a button and a name in one cell, so they get small
// layouts of their own.
void TF_Nota_Entrada_Detalhe_Novo::CriaCabecalho() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    // Header: company, category and party on the left; the document on the right.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cabecalho = new QHBoxLayout(Panel1);
    pnTopoEsquerdo = new QFrame(Panel1);
    pnTopoEsquerdo->setObjectName(QStringLiteral("pnTopoEsquerdo"));
    auto* esquerda = new QGridLayout(pnTopoEsquerdo);
    // Company, category and party: caption, code, search and name a line (the party's document before its name).
    using ui::ControlKind;
    constexpr auto Minimo = ui::WidthRule::Minimum;
    // clang-format off
    const ui::FieldRow esquerdo[] = {
        {.name = "DBEdit5", .field = "CODIGO_EMPRESA", .label = "Empresa", .width = 70, .widthRule = Minimo, .into = DBEdit5, .line = 0, .column = 1},
        {.name = "b_empresa", .kind = ControlKind::Button, .into = b_empresa, .line = 0, .column = 2},
        {.name = "lblRazaoEmpresa", .field = "RAZAO_SOCIAL_EMPRESA", .kind = ControlKind::Text, .into = lblRazaoEmpresa, .line = 0, .column = 3, .columnSpan = 2},
        {.name = "DBEdit28", .field = "SEQUENCIAL_CATEGORIA_ENTRADA", .label = "Categoria", .width = 70, .widthRule = Minimo, .into = DBEdit28, .line = 1, .column = 1},
        {.name = "b_categoria", .kind = ControlKind::Button, .into = b_categoria, .line = 1, .column = 2},
        {.name = "dbcategoria", .field = "NOME_CATEGORIA", .kind = ControlKind::Text, .into = dbcategoria, .line = 1, .column = 3, .columnSpan = 2},
        {.name = "Label1", .caption = "Fornecedor", .kind = ControlKind::Label, .into = Label1, .line = 2, .column = 0},
        {.name = "DBEdit1", .field = "CODIGO_FORNECEDOR", .width = 70, .widthRule = Minimo, .into = DBEdit1, .line = 2, .column = 1},
        {.name = "b_fornecedor", .kind = ControlKind::Button, .into = b_fornecedor, .line = 2, .column = 2},
        {.name = "DBEdtCNPJPessoa", .field = "CGC_FORNECEDOR", .width = 140, .widthRule = Minimo, .into = DBEdtCNPJPessoa, .line = 2, .column = 3},
        {.name = "lblRazaoEmitente", .field = "RAZAO_SOCIAL_FORNECEDOR", .kind = ControlKind::Text, .into = lblRazaoEmitente, .line = 2, .column = 4},
    };
    // clang-format on
    ui::placeFields(esquerda, esquerdo, fonte, pnTopoEsquerdo);
    // Captions in the same cells as the party edits, in front while both are empty.
    edtCodTransparente = new QLineEdit(QStringLiteral("Código"), pnTopoEsquerdo);
    edtCodTransparente->setObjectName(QStringLiteral("edtCodTransparente"));
    edtCNPJTransparente = new QLineEdit(QStringLiteral("CNPJ"), pnTopoEsquerdo);
    edtCNPJTransparente->setObjectName(QStringLiteral("edtCNPJTransparente"));
    for (QLineEdit* capa : {edtCodTransparente, edtCNPJTransparente}) {
        // These edits are hints and not fields: they hold fixed grey text, have no data field, and
        // must not take typing. Entering one hands the focus on to the real edit, as bound in
        // LigaEventos.
        capa->setReadOnly(true);
        QPalette p = capa->palette();
        p.setColor(QPalette::Text, Qt::gray);
        capa->setPalette(p);
    }
    esquerda->addWidget(edtCodTransparente, 2, 1);
    esquerda->addWidget(edtCNPJTransparente, 2, 3);
    // The hints were created after the edits and would lie on top of them. Raising the edits makes
    // them the visible ones from the start, until ExibeCamposTransparentes is called at the end of
    // FormShow.
    DBEdit1->raise();
    DBEdtCNPJPessoa->raise();
    pnPropriedade = new QFrame(pnTopoEsquerdo);
    pnPropriedade->setObjectName(QStringLiteral("pnPropriedade"));
    {
        auto* gp = new QHBoxLayout(pnPropriedade);
        gp->setContentsMargins(0, 0, 0, 0);
        const ui::FieldRow propriedade[] = {
            {.name = "", .caption = "Propriedade Rural", .kind = ControlKind::Label},
            {.name = "DBEdit32", .field = "ID_PROPRIEDADE_RURAL", .width = 70, .widthRule = Minimo, .into = DBEdit32},
            {.name = "b_propriedade", .kind = ControlKind::Button, .into = b_propriedade},
            {.name = "lblPropriedade",
             .field = "DESC_PROPRIEDADE_RURAL",
             .kind = ControlKind::Text,
             .into = lblPropriedade,
             .fill = true},
        };
        ui::fillLine(gp, propriedade, fonte, pnPropriedade);
    }
    pnPropriedade->setVisible(false);
    // Spans the five columns, 0 to 4, so that the property's own row of controls does not widen
    // the code and button columns above it.
    esquerda->addWidget(pnPropriedade, 3, 0, 1, 5);
    // Column 4 holds the party's name, so the width left over goes to the longest text and the
    // codes keep their size.
    esquerda->setColumnStretch(4, 1);
    cabecalho->addWidget(pnTopoEsquerdo, 1);

    auto* direita = new QFrame(Panel1);
    direita->setObjectName(QStringLiteral("pnTopoDireito"));
    auto* gd = new QGridLayout(direita);
    // The dates, the document's identity and its key, each under its caption; the password and situation to read.
    constexpr auto Data = ControlKind::Date, Texto = ControlKind::Text;
    // clang-format off
    const ui::FieldRow direito[] = {
        {.name = "DBDateEdit1", .field = "DATA_ENTRADA", .label = "Entrada", .kind = Data, .width = 105, .widthRule = Minimo, .into = DBDateEdit1, .line = 1, .column = 0, .captionAbove = true},
        {.name = "dbDataEmissao", .field = "DATA_EMISSAO", .label = "Emissão", .kind = Data, .width = 105, .widthRule = Minimo, .into = dbDataEmissao, .line = 1, .column = 1, .captionAbove = true},
        {.name = "edtModelo", .field = "CODIGO_MODELO_DOCUMENTO", .label = "Modelo", .into = edtModelo, .line = 1, .column = 2, .captionAbove = true},
        {.name = "DBEdit2", .field = "ESPECIE", .label = "Espécie", .into = DBEdit2, .line = 1, .column = 3, .captionAbove = true},
        {.name = "DBEdit3", .field = "SERIE", .label = "Série", .into = DBEdit3, .line = 1, .column = 4, .captionAbove = true},
        {.name = "DBEdit4", .field = "NOTA_ENTRADA", .label = "Número", .into = DBEdit4, .line = 1, .column = 5, .captionAbove = true},
        {.name = "DBEdit25", .field = "DOCUMENTO", .label = "Documento", .into = DBEdit25, .line = 1, .column = 6, .captionAbove = true},
        {.name = "DBEdit30", .field = "NUMERO_COMPLEMENTO", .label = "Complemento", .into = DBEdit30, .line = 1, .column = 7, .captionAbove = true},
        {.name = "edtChaveAcesso", .field = "CHAVE_ACESSO_NFE", .label = "Chave de Acesso", .width = 430, .widthRule = Minimo, .into = edtChaveAcesso, .line = 3, .column = 2, .columnSpan = 4, .captionAbove = true},
        {.name = "edtNotaComplemento", .field = "NOTA_COMPLEMENTO", .label = "NF Origem", .into = edtNotaComplemento, .line = 3, .column = 6, .captionAbove = true},
        {.name = "edtSerieComplemento", .field = "SERIE_COMPLEMENTO", .label = "Série NF Origem", .into = edtSerieComplemento, .line = 3, .column = 7, .captionAbove = true},
        {.name = "lblSenha", .field = "SEQUENCIAL_NOTA_ENTRADA", .label = "Senha", .kind = Texto, .into = lblSenha, .line = 3, .column = 0, .captionAbove = true},
        {.name = "lblSituacao", .field = "DESCRICAO_SITUACAO", .label = "Situação", .kind = Texto, .into = lblSituacao, .line = 3, .column = 1, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(gd, direito, fonte, direita, [this](QWidget* e, QLabel* rotulo) {
        // Called for a control together with its caption. The captions of DBEdit controls are kept
        // under the control, which lets mostraCampo hide both at once; controls that fail the cast
        // leave no entry there.
        if (qobject_cast<ui::DBEdit*>(e)) rotulos_.insert(e, rotulo);
        if (e == edtNotaComplemento) lblNFOrigem = rotulo;
    });
    {
        auto* moeda = new QHBoxLayout();
        ui::makeField({.name = "DBEdit31", .field = "CODIGO_INDICE", .into = DBEdit31}, fonte, direita);
        DBEdit31->setFixedWidth(60);
        b_moeda = new ui::SpeedButton(QStringLiteral("b_moeda"), QStringLiteral("..."), direita,
                                      QStringLiteral("Pesquisa a moeda (F3)"));
        ui::makeField(
            {.name = "lblMoeda", .field = "DESCRICAO_INDICE", .kind = ui::ControlKind::Text, .into = lblMoeda}, fonte,
            direita);
        moeda->addWidget(DBEdit31);
        moeda->addWidget(b_moeda);
        moeda->addWidget(lblMoeda, 1);
        gd->addWidget(new QLabel(QStringLiteral("Moeda"), direita), 4, 0);
        gd->addLayout(moeda, 5, 0, 1, 2);
    }
    // Stretch 2 against 1 for the left half: as far as the minimum widths allow, a header 1140
    // pixels wide gives about 760 to the document and 380 to the party.
    cabecalho->addWidget(direita, 2);
    ClientLayout()->addWidget(Panel1);
}

// Sets the delivered orders, the requester and the destination state side by side. The orders come
// from Q_Ordem_Compra_Entregue, which abreDetalhes opens with the note's key, while the requester
// and the state are fields of the note itself and are saved with it.
void TF_Nota_Entrada_Detalhe_Novo::CriaOrdensCompra() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    // Delivered purchase orders and the requester.
    auto* meio = new QHBoxLayout();
    GroupBox1 = new QGroupBox(QStringLiteral("Ordem Compra"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* go = new QGridLayout(GroupBox1);
    grd_OrdemCompra = new ui::DataGrid(QStringLiteral("grd_OrdemCompra"), GroupBox1);
    grd_OrdemCompra->setReadOnly(true);
    grd_OrdemCompra->setDataSource(&DS_Ordem_Compra_Entregue);
    grd_OrdemCompra->addColumn(QStringLiteral("grd_OrdemCompraAno"), QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("Ano"), 50);
    grd_OrdemCompra->addColumn(QStringLiteral("grd_OrdemCompraNumero"), QStringLiteral("NUMERO_ORDEM_COMPRA"), QStringLiteral("Ordem"), 70);
    grd_OrdemCompra->addColumn(QStringLiteral("grd_OrdemCompraEmissao"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
    grd_OrdemCompra->setMaximumHeight(90);
    b_add_ordem = new ui::SpeedButton(QStringLiteral("b_add_ordem"), QStringLiteral("Adiciona"), GroupBox1);
    b_exclui_ordem = new ui::SpeedButton(QStringLiteral("b_exclui_ordem"), QStringLiteral("Exclui"), GroupBox1);
    go->addWidget(grd_OrdemCompra, 0, 0, 2, 1);
    go->addWidget(b_add_ordem, 0, 1);
    go->addWidget(b_exclui_ordem, 1, 1);
    meio->addWidget(GroupBox1, 1);
    // Its visibility is also a rule: B_GravaClick demands a requester while this panel and
    // GroupBox1 are both visible. Hiding the panel waives that demand, so do not hide it for looks
    // alone.
    panel_Solicitante = new QFrame(this);
    panel_Solicitante->setObjectName(QStringLiteral("panel_Solicitante"));
    auto* gs = new QVBoxLayout(panel_Solicitante);
    gs->addWidget(new QLabel(QStringLiteral("Solicitante"), panel_Solicitante));
    ui::makeField({.name = "edtSolicitante", .field = "CODIGO_FUNCIONARIO", .into = edtSolicitante}, fonte,
                  panel_Solicitante);
    {
        auto* linha = new QHBoxLayout();
        linha->addWidget(edtSolicitante);
        b_solicitante = new ui::SpeedButton(QStringLiteral("b_solicitante"), QStringLiteral("..."), panel_Solicitante);
        linha->addWidget(b_solicitante);
        gs->addLayout(linha);
    }
    gs->addWidget(ui::makeField({.name = "DBText_Solicitante", .field = "NOME", .kind = ui::ControlKind::Text}, fonte,
                                panel_Solicitante));
    gs->addStretch(1);
    meio->addWidget(panel_Solicitante);
    lblUfDestino = new QLabel(QStringLiteral("UF Destino"), this);
    ui::makeField({.name = "DBLookupComboBox1", .field = "UF_DESTINO", .into = edtUfDestino}, fonte, this);
    meio->addWidget(lblUfDestino);
    meio->addWidget(edtUfDestino);
    ClientLayout()->addLayout(meio);
}

// The pages: items, the note's accounts on the invoices page, then the pages of their own files.
void TF_Nota_Entrada_Detalhe_Novo::CriaPaginas() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    // Sets the page members before anything else in this method, since the pages are the parents
    // of the controls made below and of those made in criaAbas, criaAbaAnexos and
    // criaAbaDocumentos. Until this loop has run the members point to no page.
    for (const auto& p : kPaginas) this->*p.pagina = PageControl1->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));
    auto* itens = new QGridLayout(TabSheetItens);
    grd_ItensEntrada = new ui::DataGrid(QStringLiteral("grd_ItensEntrada"), TabSheetItens);
    grd_ItensEntrada->setReadOnly(true);
    grd_ItensEntrada->setStyles(EstiloGrade());
    grd_ItensEntrada->setDataSource(&DS_Item_Entrada);
    // Read only, each named after the grid and its field.
    static const ui::ColumnSpec colunasItens[] = {
        {nullptr, "SEQUENCIAL_ITEM_ENTRADA", "Item", 60, true},
        {nullptr, "CODIGO_MATERIAL", "Material", 70, true},
        {nullptr, "NOME_MATERIAL", "Descrição", 260, true},
        {nullptr, "QUANTIDADE", "Quantidade", 90, true},
        {nullptr, "VALOR_UNITARIO", "Valor Unitário", 100, true},
        {nullptr, "VALOR_TOTAL", "Valor Total", 100, true},
        {nullptr, "CUSTO_MEDIO", "Custo Médio", 90, true},
    };
    grd_ItensEntrada->setReadOnly(false);   // only the tick column takes input
    // An empty title, not a missing one (which would show the field's name over the ticks).
    grd_ItensEntrada
        ->addColumn(QStringLiteral("grd_ItensEntradaSELECIONADO"), QStringLiteral("SELECIONADO"), QStringLiteral(""),
                    24)
        ->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    // Items are ticked only while no item is being edited.
    DS_Item_Entrada.onStateChange = [this](db::DataSource&) {
        // The column is looked up again at each change of state and tested for null, so the
        // handler does nothing while the grid has no SELECIONADO column. The source is connected
        // before that column is added, which makes the test necessary.
        if (ui::GridColumn* c = grd_ItensEntrada->columnByField(QStringLiteral("SELECIONADO")))
            c->setReadOnly(detalhe_entrada::editando(Q_Item_Entrada));
    };
    // Added after the tick column, which therefore stays leftmost. The last value of each
    // specification marks its column read only; that is what still protects the data now that the
    // grid as a whole accepts input.
    grd_ItensEntrada->addColumns(colunasItens, grd_ItensEntrada->objectName());
    b_add_item = new ui::SpeedButton(QStringLiteral("b_add_item"), QStringLiteral("Adiciona"), TabSheetItens);
    b_modifica_item = new ui::SpeedButton(QStringLiteral("b_modifica_item"), QStringLiteral("Modifica"), TabSheetItens);
    b_exclui_item = new ui::SpeedButton(QStringLiteral("b_exclui_item"), QStringLiteral("Exclui"), TabSheetItens);
    itens->addWidget(grd_ItensEntrada, 0, 0, 4, 1);
    itens->addWidget(b_add_item, 0, 1);
    itens->addWidget(b_modifica_item, 1, 1);
    itens->addWidget(b_exclui_item, 2, 1);
    b_Historico_OC = new ui::SpeedButton(QStringLiteral("b_Historico_OC"), QStringLiteral("Histórico OC"), TabSheetItens);
    itens->addWidget(b_Historico_OC, 3, 1);
    Q_ItensOrdemCompra = std::make_unique<db::Query>(DataBaseName(), QStringLiteral("Q_ItensOrdemCompra"));
    Q_ItensOrdemCompra->sql().setText(QString::fromUtf8(detalhe_entrada::kSqlItensOrdemCompra));
    // Receives a bare pointer to the query, which the unique_ptr goes on owning. The query must
    // not be replaced or released while this source is still in use.
    DS_ItensOrdemCompra = std::make_unique<db::DataSource>(QStringLiteral("DS_ItensOrdemCompra"), Q_ItensOrdemCompra.get());
    montaPesquisaItens(itens);
    itens->setColumnStretch(0, 1);
    {
        // The note's commitment (or ledger account) and cost object, on the accounting tab.
        QWidget* pagina = tbsContabil;
        auto* conta = new QGridLayout();
        conta->addWidget(new QLabel(QStringLiteral("Empenho"), pagina), 0, 0);
        ui::makeField({.name = "DBEdit23", .field = "CODIGO_EMPENHO", .into = DBEdit23}, fonte, pagina);
        b_empenho = new ui::SpeedButton(QStringLiteral("b_empenho"), QStringLiteral("..."), pagina);
        conta->addWidget(DBEdit23, 0, 1);
        conta->addWidget(b_empenho, 0, 2);
        conta->addWidget(
            ui::makeField({.name = "DBText_Empenho", .field = "DESCRICAO_EMPENHO", .kind = ui::ControlKind::Text},
                          fonte, pagina),
            0, 3);
        conta->addWidget(new QLabel(QStringLiteral("Objeto de Custo"), pagina), 1, 0);
        ui::makeField({.name = "DBEdit24", .field = "CODIGO_OBJETO_CUSTO", .into = DBEdit24}, fonte, pagina);
        b_objeto_custo = new ui::SpeedButton(QStringLiteral("b_objeto_custo"), QStringLiteral("..."), pagina);
        conta->addWidget(DBEdit24, 1, 1);
        conta->addWidget(b_objeto_custo, 1, 2);
        conta->addWidget(
            ui::makeField(
                {.name = "DBText_ObjetoCusto", .field = "DESCRICAO_OBJETO_CUSTO", .kind = ui::ControlKind::Text}, fonte,
                pagina),
            1, 3);
        conta->setColumnStretch(3, 1);
        auto* lc = new QVBoxLayout(pagina);
        lc->addLayout(conta);
        lc->addStretch(1);
        auto* l = new QVBoxLayout(TabInvoice);
        criaAbaInvoices(l);
    }
    // The pages handed out by kPaginas are filled from here on by their own methods. They need the
    // page members set above, so they cannot move ahead of the loop.
    criaAbas();
    criaAbaAnexos();
    criaAbaDocumentos();
    energia_ = std::make_unique<DadosEnergiaNota>(tbsEnergia, fonte, DataBaseName());
    // Stretch 1 gives the pages the window's spare height; the header, the orders row and the
    // totals are added without a stretch and keep the height they need.
    ClientLayout()->addWidget(PageControl1, 1);
}

// The totals panel.
void TF_Nota_Entrada_Detalhe_Novo::CriaTotais() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* totais = new QGridLayout(Panel3);
    // Left to right, each under its caption.
    // clang-format off
    const ui::FieldRow valores[] = {
        {.name = "DBEdit7", .field = "TOTAL_PRODUTOS", .label = "Valor Produtos", .into = DBEdit7, .line = 1, .column = 0, .captionAbove = true},
        {.name = "DBEdit6", .field = "FRETE", .label = "Frete", .into = DBEdit6, .line = 1, .column = 1, .captionAbove = true},
        {.name = "DBEdit27", .field = "VALOR_IPI", .label = "Valor IPI", .into = DBEdit27, .line = 1, .column = 2, .captionAbove = true},
        {.name = "DBEdit29", .field = "VALOR_SERVICO", .label = "Valor Serviços", .into = DBEdit29, .line = 1, .column = 3, .captionAbove = true},
        {.name = "DBEdit8", .field = "DESCONTOS", .label = "Descontos", .into = DBEdit8, .line = 1, .column = 4, .captionAbove = true},
        {.name = "DBEdit9", .field = "DESPESAS_ACESSORIAS", .label = "Despesas Acessórias", .into = DBEdit9, .line = 1, .column = 5, .captionAbove = true},
        {.name = "DBEdit26", .field = "SUBSTITUICAO_ICMS", .label = "Subst. Tributária", .into = DBEdit26, .line = 1, .column = 6, .captionAbove = true},
        {.name = "DBEdit10", .field = "VALOR_TOTAL", .label = "Valor Total", .into = DBEdit10, .line = 1, .column = 7, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(totais, valores, fonte, Panel3);
    // The values a CIAP credit empties.
    camposValores = {DBEdit7, DBEdit29, DBEdit8, DBEdit9, DBEdit10};
    ClientLayout()->addWidget(Panel3);
}

// The toolbar's own buttons, in their order, and the menu.
void TF_Nota_Entrada_Detalhe_Novo::CriaBotoes() {
    b_conferir_nota = AdicionaBotao(QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"));
    b_baixar = AdicionaBotao(QStringLiteral("b_baixar"), QStringLiteral("&Baixar Divergências"));
    b_reabrir = AdicionaBotao(QStringLiteral("b_reabrir"), QStringLiteral("Reabrir Divergências"));
    btnProtocolo = AdicionaBotao(QStringLiteral("btnProtocolo"), QStringLiteral("Protocolo"));
    b_EnviarAnalise = AdicionaBotao(QStringLiteral("b_EnviarAnalise"), QStringLiteral("Enviar para Análise"));
    int ordem = 0;
    // The exit button gets 1000 and the others count up from 0 in the order they stand. With five
    // other buttons the tags are 0 to 4 and 1000, so arranging by tag puts the exit button last,
    // behind those just added.
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    // The menu entries repeat toolbar buttons, so code that enables or renames a button has to do
    // the same for its entry, as ativaDesativaTela does with FecharNota1 and b_conferir_nota. The
    // empty key sequence means no shortcut.
    FecharNota1 = PopupMenu1->addItem(QStringLiteral("FecharNota1"), QStringLiteral("Fechar Nota"), QKeySequence());
    BaixarDivergencias1 = PopupMenu1->addItem(QStringLiteral("BaixarDivergencias1"), QStringLiteral("Baixar Divergências"), QKeySequence());
    ReabrirDivergencias1 = PopupMenu1->addItem(QStringLiteral("ReabrirDivergencias1"), QStringLiteral("Reabrir Divergências"), QKeySequence());
    Protocolo1 = PopupMenu1->addItem(QStringLiteral("Protocolo1"), QStringLiteral("Protocolo"), QKeySequence());
}

// Every event of the window's own controls and datasets.
void TF_Nota_Entrada_Detalhe_Novo::LigaEventos() {
    ui::bindClick(b_conferir_nota, this, &TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick);
    ui::bindClick(b_EnviarAnalise, this, &TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick);
    ui::bindClick(b_categoria, this, &TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick);
    ui::bindExit(DBEdit28, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
    ui::bindClick(b_empresa, this, &TF_Nota_Entrada_Detalhe_Novo::b_empresaClick);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit);
    ui::bindExit(DBEdtCNPJPessoa, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit);
    // The party's code and document are two ways into the same choice, so both edits share the
    // enter and change handlers, and the change handler is told which of the two was typed in.
    for (ui::DBEdit* parte : {DBEdit1, DBEdtCNPJPessoa}) {
        ui::bindEnter(parte, this, &TF_Nota_Entrada_Detalhe_Novo::ParteEnter);
        // Qt emits textEdited for typing and not for text set by the program. Filling the edit
        // from the record therefore does not count as the clerk changing the party, which
        // textChanged would report as well.
        connect(parte, &QLineEdit::textEdited, this,
                [this, parte] { ui::runGuarded(this, [&] { ParteChange(parte); }); });
    }
    // Entering a caption hands the focus to the party edit behind it.
    for (const auto& [capa, campo] : {std::pair<QLineEdit*, ui::DBEdit*>{edtCodTransparente, DBEdit1},
                                      std::pair<QLineEdit*, ui::DBEdit*>{edtCNPJTransparente, DBEdtCNPJPessoa}}) {
        // The pointers are copied into the lambda, because it runs long after the loop and its
        // temporary pairs are gone.
        ui::bindEnter(capa, this, [capa = capa, campo = campo] {
            // The stacking changes before the focus moves, so the edit is already in front when it
            // starts to take typing.
            capa->lower();
            campo->raise();
            // On a locked header the party edit is disabled; the focus is then not sent to a
            // control that cannot take it.
            if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
        });
        ui::bindExit(capa, this, &TF_Nota_Entrada_Detalhe_Novo::ExibeCamposTransparentes);
    }
    ui::bindClick(b_propriedade, this, &TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick);
    ui::bindExit(DBEdit32, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit);
    // F3 works through the search button instead of calling the handler itself. Whatever disables
    // the button, such as a locked header, disables the key as well; the other F3 bindings here
    // follow the same rule.
    ui::bindKeyDown(DBEdit32, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_propriedade->isEnabled()) b_propriedade->click();
    });
    // F3 in the issuer code or CNPJ, or in the company, opens its search.
    for (QWidget* campo : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdtCNPJPessoa)})
        ui::bindKeyDown(campo, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b_fornecedor->isEnabled()) b_fornecedor->click();
        });
    ui::bindKeyDown(DBEdit5, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_empresa->isEnabled()) b_empresa->click();
    });
    ui::bindExit(DBEdit5, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit);
    ui::bindExit(edtChaveAcesso, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit);
    ui::bindExit(edtModelo, this, &TF_Nota_Entrada_Detalhe_Novo::edtModeloExit);
    ui::bindExit(DBEdit3, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit);
    ui::bindExit(DBEdit6, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit);
    ui::bindExit(DBEdit27, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit27Exit);
    ui::bindExit(DBEdit7, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit);
    ui::bindExit(DBEdit8, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit);
    ui::bindExit(DBEdit9, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit);
    ui::bindEnter(DBEdit10, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter);
    ui::bindEnter(DBEdit7, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter);
    ui::bindEnter(DBEdit9, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter);

    ui::bindClick(b_empenho, this, &TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick);
    ui::bindClick(b_objeto_custo, this, &TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick);
    ui::bindExit(DBEdit23, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit);
    ui::bindExit(DBEdit24, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit);
    ui::bindClick(b_solicitante, this, &TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick);
    ui::bindClick(b_moeda, this, &TF_Nota_Entrada_Detalhe_Novo::b_moedaClick);
    ui::bindExit(DBEdit31, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit);
    ui::bindKeyDown(DBEdit31, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_moeda->isEnabled()) b_moeda->click();
    });
    ui::bindExit(edtSolicitante, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit);
    ui::bindKeyDown(edtSolicitante, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_solicitante->isEnabled()) b_solicitante->click();
    });
    for (const auto& par : {std::pair{DBEdit23, b_empenho}, std::pair{DBEdit24, b_objeto_custo}}) {
        // Copied to a local pointer so that the lambda can hold it by value; par itself lives for
        // one turn of the loop.
        auto* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    ui::bindClick(b_baixar, this, &TF_Nota_Entrada_Detalhe_Novo::b_baixarClick);
    ui::bindClick(b_reabrir, this, &TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick);
    // Menu entry and button lead to the same handler, and the handler is given the action as its
    // sender. The enabled test is made again when the action fires.
    connect(ReabrirDivergencias1, &QAction::triggered, this, [this] {
        if (ReabrirDivergencias1->isEnabled()) ui::runGuarded(this, [this] { b_reabrirClick(ReabrirDivergencias1); });
    });
    connect(BaixarDivergencias1, &QAction::triggered, this, [this] { b_baixarClick(BaixarDivergencias1); });
    ui::bindClick(b_Historico_OC, this, &TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick);
    ui::bindClick(b_add_item, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick);
    ui::bindClick(b_modifica_item, this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick);
    ui::bindClick(b_exclui_item, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick);
    // Hooked to the dataset and not to the item buttons, so they run whichever code inserts,
    // edits, posts or opens the items. The afterOpen hook is set here in the constructor's course,
    // ahead of the first opening by abreDetalhes.
    Q_Item_Entrada.afterInsert = [this](db::DataSet&) { Q_Item_EntradaAfterInsert(); };
    Q_Item_Entrada.beforePost = [this](db::DataSet&) { Q_Item_EntradaBeforePost(); };
    Q_Item_Entrada.afterPost = [this](db::DataSet&) { Q_Item_EntradaAfterPost(); };
    Q_Item_Entrada.afterEdit = [this](db::DataSet&) { Q_Item_EntradaAfterEdit(); };
    Q_Item_Entrada.afterOpen = [this](db::DataSet&) { Q_Item_EntradaAfterOpen(); };
}

// The payables windows stop seeing this window by themselves: the registry's
// pointer to it clears when it goes (the registry may already be gone when the
// library unloads, so it is not touched here).
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() = default;

// The record belongs to the list window and there is no copy of it here: a change made through
// this reference is at once a change to the list's current row. It is reached through a pointer,
// which is why a const method can hand it out for writing.
db::Query& TF_Nota_Entrada_Detalhe_Novo::nota() const { return lista_->Q_Nota_Entrada; }

// Read from the record at each call, so a caller sees a change made in between; B_NovoClick relies
// on this after FechamentoNota. Among the values tested in this code, A is an open note, D one
// with divergences, F a closed one and O one awaiting analysis. Code that keeps the result in a
// local, as FormShow does, works with the value at that moment.
QString TF_Nota_Entrada_Detalhe_Novo::situacao() const {
    return nota().fieldByName("SITUACAO").asString();
}

// Hides or shows a field with its caption. rotulos_ gives null for a control whose caption was not
// kept by CriaCabecalho, and then the control alone changes.
void TF_Nota_Entrada_Detalhe_Novo::mostraCampo(QWidget* campo, bool visivel) {
    campo->setVisible(visivel);
    if (QLabel* rotulo = rotulos_.value(campo)) rotulo->setVisible(visivel);
}

// Opens the company and the dates, which a new note has to have filled in. It reverses the locks
// of PreparaAlteracao; the category is not handled here, since FormShow enables it for an insert.
void TF_Nota_Entrada_Detalhe_Novo::PreparaNovo() {
    for (QWidget* w : {static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(b_empresa),
                       static_cast<QWidget*>(DBDateEdit1), static_cast<QWidget*>(dbDataEmissao)})
        w->setEnabled(true);
    PintaCampo(DBEdit5, true);
}

// A stored note keeps its company and its entry date, so both are locked, together with the
// company's search button, through which the code could otherwise still be changed. The issue date
// is left as it stands.
void TF_Nota_Entrada_Detalhe_Novo::PreparaAlteracao() {
    DBEdit5->setEnabled(false);
    PintaCampo(DBEdit5, false);
    b_empresa->setEnabled(false);
    DBDateEdit1->setEnabled(false);
    PageControl1->setActivePage(TabSheetItens);
}

// Locks the field and its search together. With the button left enabled, the category could still
// be changed through the search although the edit refuses typing. PintaCampo makes the look follow
// the state.
void TF_Nota_Entrada_Detalhe_Novo::TravaCategoria() {
    DBEdit28->setEnabled(false);
    PintaCampo(DBEdit28, false);
    b_categoria->setEnabled(false);
}

// Takes the same three steps for the company as PreparaAlteracao, but leaves the dates and the
// active page alone. Disabling the button also stops F3, which works through it.
void TF_Nota_Entrada_Detalhe_Novo::TravaEmpresa() {
    DBEdit5->setEnabled(false);
    PintaCampo(DBEdit5, false);
    b_empresa->setEnabled(false);
}

// The value 1 turns code, document and name to the CLIENTE columns; any other value, 0 for
// example, turns them back to FORNECEDOR. The three must change together, or one party's code
// would stand beside the other's name. The caption follows, so the clerk can tell which of the two
// is being typed.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    const bool cliente = Devolucao == 1;
    Label1->setText(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->setDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->setDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    lblRazaoEmitente->setDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

// The key can be typed when the document model is electronic and IMPRIME_NOTA is 0. With
// ELETRONICO 1 and IMPRIME_NOTA 0 the field is enabled; with IMPRIME_NOTA 1, or with no model at
// all, it is locked. The button for consulting the key is brought up to date afterwards.
void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    const QVariant modelo = nota().fieldByName("ID_MODELO_DOCUMENTO_EFD").value();
    // A note without a model stops at the null test, so the model table is not searched with a
    // null key and the note counts as not electronic.
    const bool eletronico = !modelo.isNull() &&
                            BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                                       QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo)
                                    .toInt() == 1;
    const bool habilita = eletronico && nota().fieldByName("IMPRIME_NOTA").asInteger() == 0;
    edtChaveAcesso->setEnabled(habilita);
    PintaCampo(edtChaveAcesso, habilita);
    ExibeConsultaChaveAcesso();
}

// Reads again what depends on the current note: the company's parameters, the freight mode, the
// delivered orders and the items. Each query is closed before its parameter changes and opened
// after, because an open result would still belong to the note shown before.
void TF_Nota_Entrada_Detalhe_Novo::abreDetalhes() {
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(nota().fieldByName("CODIGO_EMPRESA").value());
    Q_Parametros.open();
    AbreModalidadeFrete();
    Q_Ordem_Compra_Entregue.close();
    Q_Ordem_Compra_Entregue.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(chave);
    Q_Ordem_Compra_Entregue.open();
    // Up while the items open, which includes the run of Q_Item_EntradaAfterOpen, since that hook
    // fires inside open(). The scope guard takes it down again even when the opening throws, so a
    // failed read cannot leave it up.
    vSelecao = true;
    const auto fim = qScopeGuard([this] { vSelecao = false; });
    Q_Item_Entrada.close();
    Q_Item_Entrada.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(chave);
    Q_Item_Entrada.open();
}

// Brings the state left by the note shown before back to known values, then reads the note at
// hand. The order counts: the details come first, then the category's flags with the helpers that
// follow them, then the locks of habilitaDesabilitaCampos and ativaDesativaTela, and the analysis
// state last, since it has to prevail over the general locks.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(QObject* sender) {
    db::Query& n = nota();
    // Down for the whole of the loading and raised near the end of this method, once the fields
    // have settled.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    // Assigned again at each showing, to the same handler as in the constructor, so that a hook
    // put here in the meantime does not carry over to the next note.
    OnCommit = [this](bool exclusao) { EnviaWebhookReclassificacao(exclusao); };
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    vCGCFornecedorold = n.fieldByName("CODIGO_FORNECEDOR").asString();
    TF_DetailGrid2::FormShow(sender);
    // Notices of earlier saves that never reached the partner go out now.
    avisoReclassificacao.setTimeouts(kWebhookConexaoMs, kWebhookTotalMs);
    // The limits are set just before, so the resending at opening is held to the same times as a
    // notice sent by a save.
    avisoReclassificacao.ReenviaPendentes();
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = vNF_Frete = 0;
    const bool inserindo = n.state() == db::State::Insert;
    auxT = inserindo ? 0 : 1;
    v_codigo_cliente_old = n.fieldByName("CODIGO_CLIENTE").value();
    v_codigo_fornecedor_old = n.fieldByName("CODIGO_FORNECEDOR").value();
    GERAR_ITEM_ENTRADA = LeConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();

    abreDetalhes();
    ConfiguraDadosEnergia();
    ConfiguraAbaTitulosReceber();

    PageControl1->setActivePage(TabSheetItens);
    const bool complemento = LeConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    mostraCampo(DBEdit30, complemento);
    mostraCampo(DBEdit25, LeConfiguracao(QStringLiteral("DOCUMENTO_NOTA_ENTRADA")).toInt() == 1);
    tbsContabil->setTabVisible(LeConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);

    // Notes of origin "R" take no items or orders, whatever their situation.
    const bool origemR = n.fieldByName("ORIGEM").asString() == QLatin1String("R");
    GroupBox1->setEnabled(!origemR);
    // ativaDesativaTela runs further down and sets both buttons again, which is why it tests
    // ORIGEM too. Without that second test an open note of origin R would get them back.
    b_add_item->setEnabled(!origemR);
    b_exclui_item->setEnabled(!origemR);

    // The category and model the note was shown with: only a change of either
    // applies the category's transport defaults.
    v_codigo_modelo_documento_old = n.fieldByName("CODIGO_MODELO_DOCUMENTO").value();
    v_sequencial_categoria_entrada_old = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    // Run as if the clerk had just left the category field, so the window takes on what the
    // category asks for. The two old values have to be set first, since they are what the exit
    // compares with.
    DBEdit28Exit(this);
    // The category is chosen while the note is being inserted and stays fixed afterwards, as later
    // steps read its flags from the table by this code.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit28), static_cast<QWidget*>(b_categoria)}) w->setEnabled(inserindo);
    PintaCampo(DBEdit28, inserindo);

    const QString s = situacao();
    b_baixar->setEnabled(s == QLatin1String("V"));
    BaixarDivergencias1->setEnabled(s == QLatin1String("V"));
    b_reabrir->setEnabled(false);
    ReabrirDivergencias1->setEnabled(false);
    // Notes in C or R are neither closed nor reopened from this window. In F the button stays
    // enabled, because there it does the reopening.
    b_conferir_nota->setEnabled(s != QLatin1String("C") && s != QLatin1String("R"));
    btnProtocolo->setEnabled(s == QLatin1String("F"));
    Protocolo1->setEnabled(s == QLatin1String("F"));
    // The number that B_GravaClick compares with to find out whether the clerk has changed it and
    // an audit line is due.
    if (n.state() == db::State::Edit) numero_antigo = n.fieldByName("NOTA_ENTRADA").asFloat();

    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    // verifica_conta_contabil may write the cost object into the note and opens it for edit if
    // need be, so it is called for a note that is already being edited.
    if (plano_contas_unificado == 1 && n.state() == db::State::Edit)
        verifica_conta_contabil(n.fieldByName("CODIGO_EMPENHO").value());
    // A category without the column asks for a purchase order.
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(OBRIGATORIO_ORDEM_COMPRA, 1) OBRIGATORIO_ORDEM_COMPRA, "
                                  "NVL(CONTRATO_DESPESA, 0) CONTRATO_DESPESA, VALIDA_COMISSAO, VALIDA_COMISSAO_COMPRA, "
                                  "VALIDA_FECHAMENTO_FRETE_COMPRA, SOLICITAR_BOLETIM_OCORRENCIA, EXIGE_ORDEM_ABASTECIMENTO, "
                                  "EFD_REGISTROC100, OBRIGATORIO_TITULO_PAGAR, NVL(REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                   {{QStringLiteral("CATEGORIA"), n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    auto flag = [&categoria](const char* c) { return int(categoria.fieldByName(c).asInteger()); };
    // The value 1 has two sources: NVL supplies it for a null column, and the empty test supplies
    // it when the note has no category and the query finds no row.
    obriga_ordem_compra = categoria.isEmpty() ? 1 : flag("OBRIGATORIO_ORDEM_COMPRA");
    contrato_despesa = flag("CONTRATO_DESPESA");
    mostraContrato();
    valida_comissao = flag("VALIDA_COMISSAO") == 1;
    valida_comissao_compra = flag("VALIDA_COMISSAO_COMPRA") == 1;
    valida_fechamento_frete_compra = flag("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
    mostraFechamentos();
    mostraOrdensAnimais();
    abreCartaFrete();
    abreDocumentosRelacionados();
    solicita_boletim_ocorrencia = flag("SOLICITAR_BOLETIM_OCORRENCIA");
    exige_ordem_abastecimento = flag("EXIGE_ORDEM_ABASTECIMENTO");
    utiliza_registroc100 = flag("EFD_REGISTROC100");
    vObrigatorioTituloPagar = flag("OBRIGATORIO_TITULO_PAGAR");
    vRealizaApontamentoRetornoNotaRemessa = flag("REALIZAR");
    utiliza_workflow = 0;
    panel_Solicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);

    valida_ordem_compra_animais = true;
    // Each pair starts out equal, so old and new differ only after one of the two has been
    // assigned again. All three are kept as decimals, which spares the comparison the rounding
    // noise of binary floats.
    old_total_produtos = new_total_produtos = n.fieldByName("TOTAL_PRODUTOS").asDecimal();
    old_descontos = new_descontos = n.fieldByName("DESCONTOS").asDecimal();
    old_despesas_acessorias = new_despesas_acessorias =
        n.fieldByName("DESPESAS_ACESSORIAS").asDecimal();
    // The active test comes first, so the country is not read from a query that was never opened;
    // the caption then falls to the ICMS text.
    const bool iva = lista_->Q_ConfigZelta.active() &&
                     lista_->Q_ConfigZelta.fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860;
    tbsImpostos->setCaption(iva ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));

    habilitaDesabilitaCampos();
    ConfiguraBoletins();
    // Any situation outside F, C, R and O leaves the note open for changes, A and D for example.
    // The call comes after the category's flags and the field locks have been worked out, and it
    // calls habilitaDesabilitaCampos again itself when the note is editable.
    ativaDesativaTela(s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R") && s != QLatin1String("O"));
    // Taken a second time now that the helpers above have run, so whatever they left in the two
    // fields is the starting point for later comparisons.
    v_codigo_modelo_documento_old = n.fieldByName("CODIGO_MODELO_DOCUMENTO").value();
    v_sequencial_categoria_entrada_old = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    ErroChaveAcessoSefaz = QStringLiteral("N");
    v_ChaveAcessoNfe.clear();
    SincronizaTecnoSpeed = 0;
    SBConsultaSEFAZ->setEnabled(false);
    SBSinconizaSEFAZ->setEnabled(false);
    ExibeConsultaChaveAcesso();
    verificaWorkflow();
    ConfiguraTransportePorModelo();
    // The plate is shown when the stored note has no transport mode yet, or has one that uses a
    // plate. An insert is passed over here.
    if (n.state() != db::State::Insert)
        ExibePlacaVeiculo(n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE").isNull() ||
                          n.fieldByName("UTILIZA_PLACA").asInteger() == 1);
    VerificaPropriedadeRural();
    ExibeCamposTransparentes();
    V_Carrega_CPF_CNPJ = true;

    // Awaiting analysis: only items, conference and the send button stay.
    const bool emAnalise = n.fieldByName("SITUACAO_NOTA").asString() == QLatin1String("O");
    HabilitaEdicaoNota(!emAnalise);
    if (emAnalise) {
        // b_EnviarAnaliseClick compares this caption to learn its direction, so the texts set here
        // and there must agree to the letter. A renamed button would turn every click into an
        // undo.
        b_EnviarAnalise->setText(QStringLiteral("Desfazer Envio"));
        b_conferir_nota->setText(QStringLiteral("&Fechar Nota"));
        FecharNota1->setText(QStringLiteral("Fechar Nota"));
    } else {
        b_EnviarAnalise->setText(QStringLiteral("Enviar para Análise"));
    }
    b_EnviarAnalise->setEnabled(true);
}

// Turns the wish to allow changes, together with SITUACAO, into the state of the whole window.
// HabilitaControles first switches whole panels, and the single setEnabled calls below it then
// make the exceptions, so moving them ahead of the panels would lose them. With status false the
// rows can still be viewed. Besides FormShow, it is called when a new note is begun, after a
// closing or reopening, and around the sending for analysis.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    const QString s = situacao();
    // A note awaiting analysis is locked but not closed, so it keeps the closing caption: status
    // false with O gives "Fechar Nota", status false with F gives "Reabrir Nota".
    // b_conferir_notaClick takes its direction from this text, so a wrong caption would make it do
    // the opposite.
    const bool mantemFechar = status || s == QLatin1String("O");
    b_conferir_nota->setText(mantemFechar ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
    FecharNota1->setText(mantemFechar ? QStringLiteral("Fechar Nota") : QStringLiteral("Reabrir Nota"));
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel3), static_cast<QWidget*>(GroupBox1)})
        HabilitaControles(w, status);
    HabilitaControles(TabSheetConferencia, status);
    HabilitaControles(TabInvoice, status);
    HabilitaControles(tbsHistoricoBem, status);
    // Without edits the rows can still be opened for viewing.
    b_add_item->setEnabled(status && nota().fieldByName("ORIGEM").asString() != QLatin1String("R"));
    b_exclui_item->setEnabled(b_add_item->isEnabled());
    b_modifica_item->setEnabled(true);
    // For a note that is not closed, the related documents page follows the category's leave for
    // manual typing. A note without a category skips the lookup, gets an empty text and so a
    // disabled page. On a closed note the page keeps the state it had.
    if (s != QLatin1String("F")) {
        const QVariant categoria = nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
        const QString manual = categoria.isNull()
                                   ? QString()
                                   : BuscaValor(QStringLiteral("ZELTA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                                QStringLiteral("PERMITIR_DIGITACAO_MANUAL"), QStringLiteral("CODIGO_CATEGORIA"),
                                                QString(), categoria)
                                         .toString();
        tbsDocumentosRelacionados->setEnabled(manual == QLatin1String("1"));
    }
    pnTopoEsquerdo->setEnabled(status);
    // A note that cannot be changed keeps its references as they are.
    for (QWidget* b : {static_cast<QWidget*>(b_addDocumentosRelacionados), static_cast<QWidget*>(B_modificaRef),
                       static_cast<QWidget*>(b_delDocumentosRelacionados)})
        b->setEnabled(status);
    // Works in one direction: with status true the two controls keep whatever state other code
    // gave them.
    if (!status) {
        dbcomboTipo->setEnabled(false);
        checkRateioManual->setEnabled(false);
    }
    b_baixar->setEnabled(s == QLatin1String("V"));
    b_reabrir->setEnabled(false);
    BaixarDivergencias1->setEnabled(s == QLatin1String("V"));
    ReabrirDivergencias1->setEnabled(false);
    btnProtocolo->setEnabled(s == QLatin1String("F"));
    Protocolo1->setEnabled(s == QLatin1String("F"));
    const bool importadaEmAlteracao =
        nota().fieldByName("IMPORTADA").asInteger() == 1 && nota().state() != db::State::Insert;
    // A stored note that was imported takes neither new items nor new orders. This stands after
    // the general setting of b_add_item and takes it back; a note still being inserted is not held
    // to it.
    if (!importadaEmAlteracao) {
        // Orders are accepted in A and D. A note in V can be edited and still takes no order.
        b_add_ordem->setEnabled(status && (s == QLatin1String("A") || s == QLatin1String("D")));
    } else {
        b_add_item->setEnabled(false);
        b_add_ordem->setEnabled(false);
    }
    // Follows the add button, so orders are removed under the same conditions as they are added.
    b_exclui_ordem->setEnabled(b_add_ordem->isEnabled());
    // Titles are neither added nor removed on a closed note, nor on categories
    // whose ICMS is credited on fixed assets.
    if (b_add_vencimento) {
        // On a closed note status is false, and with v_credito_icms_ativo_permanente at 1 the
        // second test fails; either one is enough to stop titles being added or removed.
        const bool titulos = status && v_credito_icms_ativo_permanente != 1;
        b_add_vencimento->setEnabled(titulos);
        b_exclui_vencimento->setEnabled(titulos);
        // Does not depend on status, so on a closed note the titles can still be opened from here,
        // while adding and removing are off. The ICMS credit category turns off all three.
        b_modifica_vencimento->setEnabled(v_credito_icms_ativo_permanente != 1);
    }
    // Enabling the header gives no way round the lock of a note with items or titles.
    if (status) habilitaDesabilitaCampos();
    controlaBotoesTitulosPagar();
}

// Saves in two stages: a note outside F, C and R first goes through the closing, and then the base
// class saves. A refused closing leaves by an exception, so the base save below is not reached. A
// successful one puts the record back into edit, which is the state the base save then finds it
// in.
void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(QObject* sender) {
    db::Query& n = nota();
    const QString s = situacao();
    if (s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R")) {
        // Asks for the requester when no order was delivered, none was typed and both groups are
        // visible. The return comes before the closing and before any write, so nothing has been
        // stored when the message appears.
        if (GroupBox1->isVisible() && panel_Solicitante->isVisible() && Q_Ordem_Compra_Entregue.isEmpty() &&
            n.fieldByName("CODIGO_FUNCIONARIO").isNull()) {
            PageControl1->setActivePage(TabSheetItens);
            edtSolicitante->setFocus();
            ui::Dialogs::messageDlg(QStringLiteral("Informe o solicitante da ordem de compra!"), ui::mtError, ui::mbOK);
            return;
        }
        // Moving the focus away runs the exit handler of the field the clerk was in, so its
        // effects are in place before the closing reads the note.
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        // The save of an unclosed note is its closing: the server validates
        // what the clerk typed, and only a note without divergences closes.
        if (n.fieldByName("DATA_BAIXA_DIVERGENCIA").isNull() && b_conferir_nota->isEnabled()) {
            // Reached while DATA_BAIXA_DIVERGENCIA is empty and the button is enabled. A note
            // whose divergences have been written off is thus saved without being put through the
            // closing again.
            FechamentoNota();
            // The closing told the partner (or left the notice pending in the
            // integration log): the save below has nothing more to tell.
            Tipo_Operacao = QStringLiteral("N");
        }
    }
    // The audit line of a number change is written once per change: the
    // number saved becomes the old number of the next save.
    const double numeroNovo = n.fieldByName("NOTA_ENTRADA").asFloat();
    const bool auditaNumero = n.state() == db::State::Edit && numeroNovo != numero_antigo;
    if (auditaNumero) {
        // The user of the database session as Oracle reports it, not a name kept by the window.
        Usuario = db::Query::scalar(QStringLiteral("select /*PRG #1754*/ user from dual")).toString();
        // With the number changed from 120 to 125 the text begins "(Alteração) Numero Antigo da
        // Nota: 120 - Numero Novo da Nota: 125". The format 'f' with 0 decimals keeps long numbers
        // out of exponent notation. The date is the server's and not the workstation's.
        Log_Zelta = QStringLiteral("(Alteração) Numero Antigo da Nota: ") + QString::number(numero_antigo, 'f', 0) +
                    QStringLiteral(" - Numero Novo da Nota: ") + QString::number(numeroNovo, 'f', 0) +
                    QStringLiteral(" - Usuário: ") + Usuario + QStringLiteral(" - Data: ") +
                    DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        GravaLogAuditoria(Log_Zelta, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
    }
    // Call-log rows of the webhook wait for the end of the save's transaction.
    AdiaLogIntegracao adiaLog;
    TF_DetailGrid2::B_GravaClick(sender);
    // Skipped when the save throws, so the comparison goes on using the number that is still
    // stored.
    if (auditaNumero) numero_antigo = numeroNovo;
    adiaLog.grava();
}

// Finishes the note at hand before starting another. If the closing leaves it in D, the window
// returns to that note in edit and no new one is begun, so the clerk cannot walk past its
// divergences. A refused closing throws and ends the method even earlier.
void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(QObject* sender) {
    const QString s = situacao();
    if (s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R")) {
        DBEdit1->setEnabled(true);
        DBEdtCNPJPessoa->setEnabled(true);
        if (nota().fieldByName("DATA_BAIXA_DIVERGENCIA").isNull() && b_conferir_nota->isEnabled()) {
            FechamentoNota();
            Tipo_Operacao = QStringLiteral("N"); // told by the closing
        }
        if (situacao() == QLatin1String("D")) {
            Altera();
            return;
        }
    }
    // The note just left may have locked the window, for instance by being closed, so the controls
    // are opened before the base class starts the new record.
    ativaDesativaTela(true);
    AdiaLogIntegracao adiaLog;
    TF_DetailGrid2::B_NovoClick(sender);
    PintaCampo(DBEdit5, true);
    adiaLog.grava();
}

// Stands between the saves and the button's handler. On a closed note the same handler would
// reopen it, so a save may pass only while the caption says closing.
void TF_Nota_Entrada_Detalhe_Novo::FechamentoNota() {
    // Only a note the button would close: one awaiting analysis keeps its state.
    if (b_conferir_nota->text() != QLatin1String("&Fechar Nota") || situacao() == QLatin1String("O")) return;
    b_conferir_notaClick(b_conferir_nota);
}

// Closes or reopens the note in five stages: refusals that need the note alone, the question to
// the tax authority, the storing of a new note, one transaction with all the changes, and the
// refresh of the window. Each stage is reached only when the ones before it raised no objection.
// It also serves the XML import, which supplies its own key and skips the issue date test and the
// question to the authority.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(QObject*) {
    // Reset first, so values left by an earlier closing cannot prompt a notice for a run that ends
    // in a refusal.
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    // The caption alone says the direction.
    const bool fechar = b_conferir_nota->text() == QLatin1String("&Fechar Nota");
    db::Query& n = nota();
    const auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    // Shows the refusal and then throws, so no statement after a call to it runs. Used inside the
    // transaction below, the same throw is what undoes the work done up to that point.
    const auto para = [](const QString& texto, ui::MsgDlgType tipo) {
        ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
        throw Abort();
    };
    // During an import the key set aside by it is used as long as there is one; otherwise the key
    // comes from the record. All the detail steps below work with this value.
    const QVariant chave = ImportandoXML && !SequenceNotaEntradaImportacao.isNull()
                               ? SequenceNotaEntradaImportacao
                               : campo("SEQUENCIAL_NOTA_ENTRADA").value();

    // Refusals that read the note alone come first: the tax authority hears
    // of a note (the recipient's confirmation is an event there) only once
    // nothing here stops its closing.
    if (!campo("IMPORTACAO_QUORVANE_API").isNull())
        para(QStringLiteral(
                 "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
                 "cadastro de Manutenção Nota Entrada! "),
             ui::mtError);
    // A return with bulletins needs its financial rule.
    ValidaRegraFinanceiraBoletim();
    if (campo("DATA_EMISSAO").isNull() && !ImportandoXML)
        para(QStringLiteral("Data de Emissão deve ser preenchida! "), ui::mtError);
    if (campo("ORIGEM").asString() == QLatin1String("A"))
        para(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser "
                            "reaberta. Por favor Verifique."),
             ui::mtWarning);
    // isVisibleTo asks whether the box would be seen if this window were shown, so the answer also
    // holds while the window itself is not on screen. The pointer is tested first because the box
    // may not exist.
    if (fechar && gbBoletim && gbBoletim->isVisibleTo(this)) VerificaDiferencaRecepcaoBoletim(chave);

    // The tax authority's word on the key. The import has just read the
    // document from the authority's own distribution and asks nothing.
    const QString especie = campo("ESPECIE").asString().trimmed().toUpper();
    const QString chaveAcesso = campo("CHAVE_ACESSO_NFE").asString().trimmed();
    // The authority is asked when a typed key is being closed, the document kind is NFE or CTE and
    // the setting is 1. Since the kind was trimmed and put in upper case, " nfe" counts as NFE.
    // The setting is read last, after the tests that cost nothing.
    if (fechar && !ImportandoXML && !chaveAcesso.isEmpty() &&
        (especie == QLatin1String("NFE") || especie == QLatin1String("CTE")) &&
        LeConfiguracao(QStringLiteral("valida_situacao_ne_fechamento")).toInt() == 1) {
        // An empty text means no objection; any other text is the reason, and it ends the closing.
        const QString recusa = detalhe_entrada::VerificaSituacaoSefazFechamento(
            {campo("NOTA_ENTRADA").asString(), chaveAcesso, especie, int(campo("CODIGO_EMPRESA").asInteger())}, DataBaseName());
        if (!recusa.isEmpty()) para(recusa, ui::mtError);
    }
    // A new note is stored first, open, as its own save stores it: the
    // closing reads it back. A stored one is written as typed inside the
    // closing's transaction below, so that a refusal undoes that too.
    if (n.state() == db::State::Insert) {
        // This save commits by itself, ahead of the closing's transaction. If the closing is
        // refused afterwards, the new note therefore stays in the database, open, and is not lost
        // with the rest.
        Grava();
        detalhe_entrada::ReleNotaInserida(n, DataBaseName());
    }
    // What the note was, to be put back when the closing is refused or cannot be saved.
    const char* const guardados[] = {"SITUACAO", "DESCRICAO_SITUACAO", "USUARIO_BAIXA_DIVERGENCIA",
                                     "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"};
    // Taken after a new note was stored and before the block below changes the record, so it holds
    // what the clerk had typed together with the situation from before the closing.
    const detalhe_entrada::TRegistroGuardado guardado(n);

    // From here on the closing or reopening is one transaction: a refusal or a
    // failed save undoes the taxation, the batches, the return's flag and the
    // titles as well; the reclassification notice goes out only once it has committed.
    db::Database& base = n.database();
    try {
        avisoReclassificacao.setTimeouts(kWebhookConexaoMs, kWebhookTotalMs);
        const bool avisada = avisoReclassificacao.Grava(base, [&] {
            db::Transaction transacao(base);
            // The header as the clerk typed it: the server validates what is written here.
            if (editando(n)) {
                // Calls the base class and not the window's own Grava, which would enter
                // avisoReclassificacao.Grava a second time from within itself. The save takes the
                // record out of edit, and the steps below still write fields, so it is opened
                // again.
                TF_DetailGrid2::Grava();
                n.edit();
            }
            if (campo("IMPORTADA").asInteger() == 1) b_gera_tributacaoClick(b_gera_tributacao);
            // A return invoice of the note: one that stands keeps a closed note closed;
            // a cancelled one no longer makes it an imported return.
            db::Query devolucao(DataBaseName());
            devolucao.open(QStringLiteral(
                               "SELECT /*PRG #1754*/ NFE.SITUACAO FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, "
                               "ZELTA_MAT.NOTA_DEVOLUCAO NE, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NFE "
                               "WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NE.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO "
                               "AND NE.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                               "AND NS.ID_NOTA_FISCAL = NFE.ID_NOTA_FISCAL"),
                           {{QStringLiteral("NOTA"), chave}});
            if (!devolucao.isEmpty()) {
                const QString situacaoDevolucao = devolucao.fields().value(0)->asString();
                // Three cases. A standing return with the note in F refuses the reopening. A
                // standing return with the note in any other situation changes nothing and the
                // closing goes on. A cancelled one, C, sets IMPORTADA to 0, and the save further
                // down writes that.
                if (situacaoDevolucao != QLatin1String("C") && situacao() == QLatin1String("F"))
                    para(QStringLiteral("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota "
                                        "de Devolução.\rPor favor, verifique!"),
                         ui::mtError);
                if (situacaoDevolucao == QLatin1String("C")) {
                    if (!editando(n)) n.edit();
                    campo("IMPORTADA").setAsInteger(0);
                }
            }
            // The return batches are finished with the note (a reopening clears them again below).
            detalhe_entrada::MarcaLotesDevolucao(chave, true, DataBaseName());
            // The caption was read into fechar at the start. The steps in between may change the
            // note, but not the direction chosen by the click.
            if (!fechar) {
                Reabre(chave);
            } else {
                if (ExisteInventarioPosterior(QStringLiteral("Fechar"))) throw Abort();
                // Runs after the taxation and the batches, inside the same transaction, so it
                // judges the note as it has just been written and its own changes are undone with
                // the others.
                Verifica_Divergencia();
                Tipo_Operacao = QStringLiteral("I");
            }
            // The steps above may have left the record out of edit, and the final save needs it
            // open to write the new situation.
            if (!editando(n)) n.edit();
            TF_DetailGrid2::Grava();
            transacao.commit();
        });
        // The notice for this operation has been dealt with. Clearing the mark keeps the ordinary
        // save that may follow, in B_GravaClick for instance, from preparing a second one.
        if (avisada) EnviaWebHooks = QStringLiteral("N");
        // Back into edit after the commit, so the clerk can go on and the base save in
        // B_GravaClick finds an open record.
        n.edit();
    } catch (...) {
        // The transaction is undone: the record goes back to the note as
        // stored, kept in edit with its situation and what the clerk typed so
        // that it may be saved again; a write the database refused leaves no
        // update of its own pending (dropping the typed values leaves nothing to save).
        if (editando(n)) n.cancel();
        if (n.updatesPending()) n.cancelUpdates();
        guardado.restaura(n);
        // During an import any failure caught here raises this flag, a refusal and a database
        // error alike.
        if (ImportandoXML) encontrouDivergencia = true;
        // Written after restaura, so the five fields that a closing or reopening changes end up
        // with the values they had before, whatever the undone steps put there.
        for (const char* c : guardados) campo(c).setValue(guardado.valor(c));
        EnviaWebHooks = QStringLiteral("N");
        Tipo_Operacao = QStringLiteral("N");
        // Thrown on so that B_GravaClick and B_NovoClick stop too; otherwise they would go on to
        // save or leave a note whose closing had failed.
        throw;
    }
    // Shown after the commit: a closing that found divergences is still a finished operation, and
    // the clerk sees what is stored.
    if (fechar) MostraDivergencias();
    AtualizaAposFechamento(chave);
}

// Does the reopening's part inside the transaction begun by b_conferir_notaClick and must not be
// called outside it. The three checks come first, each ending in Abort, so a refusal here comes
// before any of this method's own changes. The note's fields are only set; the caller saves and
// commits them.
void TF_Nota_Entrada_Detalhe_Novo::Reabre(const QVariant& chave) {
    db::Query& n = nota();
    const auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    if (ExisteInventarioPosterior(QStringLiteral("Reabrir"))) throw Abort();
    if (ApuracaoFechada(chave.toDouble())) throw Abort();
    if (detalhe_entrada::RecusaReaberturaTitulosAprovados(chave, campo("CODIGO_EMPRESA").value(),
                                                          campo("ORIGEM").asString(), DataBaseName()))
        throw Abort();
    db::Query titulos(DataBaseName());
    titulos.sql().setText(QStringLiteral("BEGIN\n ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; \n"
                                         " ZELTA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);\n"
                                         " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \nEND;"));
    titulos.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(chave);
    titulos.execSql();
    // Takes back the mark that the caller set for closing and reopening alike a moment earlier, so
    // the batches of a reopened note are unfinished again.
    detalhe_entrada::MarcaLotesDevolucao(chave, false, DataBaseName());
    db::Query recepcao(DataBaseName());
    recepcao.sql().setText(QStringLiteral("BEGIN\n UPDATE ZELTA_VEN.RECEPCAO_PRODUTO\n"
                                          "    SET DATA_FIM_PROCESSO    = NULL\n"
                                          "       ,USUARIO_FIM_PROCESSO = NULL\n"
                                          "  WHERE NUMERO_NOTA_ENTRADA = :NOTA_ENTRADA\n"
                                          "    AND SERIE               = :SERIE;\n"
                                          " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \nEND;"));
    recepcao.paramByName(QStringLiteral("NOTA_ENTRADA")).setValue(campo("NOTA_ENTRADA").value());
    recepcao.paramByName(QStringLiteral("SERIE")).setValue(campo("SERIE").value());
    recepcao.execSql();
    if (!editando(n)) n.edit();
    campo("SITUACAO").setAsString(QStringLiteral("A"));
    campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("Aberta"));
    // With DATA_BAIXA_DIVERGENCIA empty again, the next save can go through the closing, as
    // B_GravaClick and B_NovoClick test that field before trying it.
    for (const char* c : {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
        campo(c).clear();
    // These two values together let EnviaWebhookReclassificacao through at the commit; with either
    // of them at N the reopening would go unreported.
    Tipo_Operacao = QStringLiteral("D");
    EnviaWebHooks = QStringLiteral("S");
}

// Brings the window in line with the situation just stored. It runs after the commit, so what it
// reads again is the final state.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaAposFechamento(const QVariant& chave) {
    // Read again only when the query was already open; a closing does not load the physical
    // reception for a clerk who never looked at it.
    if (Q_DivergenciaRecepcaoFisica.active()) {
        Q_DivergenciaRecepcaoFisica.close();
        Q_DivergenciaRecepcaoFisica.open({{QStringLiteral("p_sequencial_nota_entrada"), chave}});
        AbreComponentesRecepcao(chave);
    }
    const QString s = situacao();
    const bool aberta =
        s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R") && s != QLatin1String("O");
    if (aberta) ativaDesativaTela(true);
    // Stands after ativaDesativaTela, which allows the button for V alone. Right after a closing D
    // counts as well, so the divergences just found can be written off at once.
    b_baixar->setEnabled(s == QLatin1String("D") || s == QLatin1String("V"));
    ConfiguraTransportePorModelo();
}

// Runs as the OnCommit hook and merely prepares the notice; avisoReclassificacao.Grava, around the
// save, takes it from there. A reopening arrives with D and S, so a note with a composite item
// gets a notice, while a plain save with N gets none. The tests on the two strings come before the
// count of composite items, which costs a query.
void TF_Nota_Entrada_Detalhe_Novo::EnviaWebhookReclassificacao(bool exclusao) {
    if (exclusao) return;
    if (!RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao"))) return;
    const double chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    if ((Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S") ||
        !NotaPossuiItemComposto(chave))
        return;
    avisoReclassificacao.Prepara(chave, Tipo_Operacao);
}

// Replaces the base save with the same save inside avisoReclassificacao, which needs the database
// and the work to run. A true result means the notice is dealt with, and the mark is cleared so
// that the next save does not repeat it.
void TF_Nota_Entrada_Detalhe_Novo::Grava() {
    avisoReclassificacao.setTimeouts(kWebhookConexaoMs, kWebhookTotalMs);
    if (avisoReclassificacao.Grava(nota().database(), [this] { TF_DetailGrid2::Grava(); }))
        EnviaWebHooks = QStringLiteral("N");
}

// Counts the component rows below the note's items. Both the item's material and the component's
// have to exist in MATERIAL, or the joins drop the row. Two components give true; no rows give the
// default 0 and so false. Inside this method the parameter hides the nota() accessor.
bool TF_Nota_Entrada_Detalhe_Novo::NotaPossuiItemComposto(double nota) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_COMPOSTO C, "
                                            "ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_MAT.MATERIAL MC "
                                            "WHERE I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA "
                                            "AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND MC.CODIGO_MATERIAL = C.CODIGO_MATERIAL "
                                            "AND I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                             {{QStringLiteral("NOTA"), nota}}, 0)
               .toInt() > 0;
}

// Reaches the electronic document through the note's ID_NOTA_FISCAL. A note without such a link
// finds no row and returns an empty text, so a caller has to allow for that besides the situations
// themselves.
QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double nota) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF, "
                                            "ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                            "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
                             {{QStringLiteral("NOTA"), nota}}, QString())
        .toString();
}

// Closes and reopens the shared query at each call, so the number is read anew for the company and
// type and not taken from an earlier result. The query stays open on return.
QVariant TF_Nota_Entrada_Detalhe_Novo::ProximoNumeroNFe(const QVariant& empresa, const QString& tipo) {
    Q_NumeroNFe.close();
    Q_NumeroNFe.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_NumeroNFe.paramByName(QStringLiteral("TIPO_NOTA")).setAsString(tipo);
    Q_NumeroNFe.open();
    return Q_NumeroNFe.fieldByName("NUMERO_NOTA").value();
}

// Sends the note to analysis or takes it back, by a direct update of the table and not through the
// record. The steps are the confirmation, dropping the pending edit, an update that depends on the
// situation read, reading the row again, and the new state of the window. Whatever was typed and
// not saved is given up on the way.
void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(QObject*) {
    db::Query& n = nota();
    const QVariant id = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const bool enviar = b_EnviarAnalise->text() == QStringLiteral("Enviar para Análise");
    if (enviar) {
        if (ui::Dialogs::messageDlg(QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
    } else {
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        // Counts the divergences that are not in P. NVL makes a null situation count as well,
        // since a comparison with null would drop the row: P, P and null give 1, and the undo is
        // refused.
        const int resolvidas = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(SITUACAO, ' ') <> 'P'"),
                                                 {{QStringLiteral("NOTA"), id}}, 0)
                                   .toInt();
        if (resolvidas > 0) {
            ui::Dialogs::messageDlg(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos "
                                                   "antes de Desfazer o Envio!"),
                                    ui::mtError, ui::mbOK);
            return;
        }
    }
    // Leaves the edit first, so the situation read next is the stored one and not a value pending
    // in the record.
    if (n.state() == db::State::Edit || n.state() == db::State::Insert) n.cancel();
    // Only over the situation the clerk sees: another clerk may have closed or
    // sent the note since it was read.
    const QString situacaoLida = n.fieldByName("SITUACAO").asString();
    db::Query q(DataBaseName());
    // SQL takes the right-hand sides from the row as it was, so both assignments can stand in one
    // statement. Sending a note in D stores D in SITUACAO_ANTERIOR and O in SITUACAO; the undo
    // brings the D back.
    q.sql().setText(enviar ? QStringLiteral("update ZELTA_MAT.NOTA_ENTRADA set SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O' "
                                            "where sequencial_nota_entrada = :id_nota_entrada")
                           : QStringLiteral("update ZELTA_MAT.NOTA_ENTRADA set SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = '' "
                                            "where sequencial_nota_entrada = :id_nota_entrada"));
    // The blank stands in for null on both sides, because in SQL null = null is not true and a
    // note without a situation would never match itself.
    q.sql().add(QStringLiteral("and nvl(situacao, ' ') = nvl(:situacao_lida, ' ')"));
    q.paramByName(QStringLiteral("id_nota_entrada")).setValue(id);
    q.paramByName(QStringLiteral("situacao_lida")).setAsString(situacaoLida);
    q.execSql();
    // No row touched means the situation in the table is no longer the one read. The answer is
    // kept for later, so that the record is read again before the clerk is told.
    const bool alterada = q.rowsAffected() == 0;
    n.disableControls();
    {
        // Switches the controls on again even if the reading throws; otherwise the list and this
        // window would stay cut off from the record.
        const auto volta = qScopeGuard([&n] { n.enableControls(); });
        // The note's row read again; the whole list when it left the list's situations.
        if (!n.refreshRecord()) {
            n.close();
            n.open();
            n.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), id);
        }
    }
    // Thrown after the row was read again, so the clerk gets the message with the present
    // situation on screen, and before the captions change, since nothing was sent or undone.
    if (alterada) throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    b_EnviarAnalise->setText(enviar ? QStringLiteral("Desfazer Envio") : QStringLiteral("Enviar para Análise"));
    // The record has been read again by now, so the situation examined inside is the new one.
    ativaDesativaTela(!enviar);
    HabilitaEdicaoNota(!enviar);
    // In either direction the note is not closed, so the button offers the closing again.
    b_conferir_nota->setText(QStringLiteral("&Fechar Nota"));
    FecharNota1->setText(QStringLiteral("Fechar Nota"));
}

// Puts up to two questions before the window goes: one on invoices that do not add up to the
// total, one on divergences still standing. A no to either sets CloseAction::None and the window
// stays. The base class can refuse as well, and the items are closed only once all have agreed.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(QObject* sender, ui::CloseAction& action) {
    db::Query& n = nota();
    // The invoices tab belongs to categories that use invoices; a note without one has none to sum.
    const bool usaInvoices =
        n.active() && !n.isEmpty() &&
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1754*/ NVL(UTILIZA_INVOICE, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                           " WHERE CODIGO_CATEGORIA = :CATEGORIA"),
            {{QStringLiteral("CATEGORIA"), n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0)
                .toInt() == 1;
    // Both tests are needed: the tab may be visible for a category that does not use invoices, and
    // then there is no sum to compare.
    if (TabInvoice->tabVisible() && usaInvoices) {
        const core::Decimal invoices = core::Decimal::fromVariant(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE "
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{QStringLiteral("NOTA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}}, 0));
        const core::Decimal total = n.fieldByName("VALOR_TOTAL").asDecimal();
        // Compared as decimals at two places: 100.004 against 100.00 passes, 99.99 against 100.00
        // raises the question. It is a warning and not a bar, since a yes closes the window all
        // the same.
        if (invoices.rounded(2) != total.rounded(2) &&
            ui::Dialogs::messageDlg(
                QStringLiteral(
                    "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            action = ui::CloseAction::None;
            return;
        }
    }
    // Not asked while v_AprovacaoTituloPagar is set in the list window, nor when the query is
    // closed or empty; those tests come before situacao(), which needs a current record.
    if (!lista_->v_AprovacaoTituloPagar && n.active() && !n.isEmpty() && situacao() == QLatin1String("D") &&
        ui::Dialogs::messageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        action = ui::CloseAction::None;
        // The clerk chose to stay with the divergences, so a note that is merely being browsed is
        // opened for change again.
        if (n.state() == db::State::Browse) Altera();
        return;
    }
    TF_DetailGrid2::FormClose(sender, action);
    // The base class may have turned the close down. The items then have to stay open, because the
    // window goes on showing them.
    if (action == ui::CloseAction::None) return;
    Q_Item_Entrada.close();
    MostraNotaComoGravada(n);
}

} // namespace zelta

namespace zelta {

namespace {

// The account whose number is the commitment code, of the company or of the
// head company of which it is a branch (the company's own account first),
// with the cost objects linked to it.
const char* const kSqlContaContabil = R"(SELECT /*PRG #1754*/ X.*, O.DESCRICAO
  FROM (SELECT E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,
               (SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
                 WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
               (SELECT DECODE(COUNT(*), 1, MAX(CO.CODIGO_OBJETO_CUSTO)) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
                 WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,
               C.CODIGO_CONTA_CONTABIL, C.CONTA,
               DECODE(C.CODIGO_EMPRESA, :CODIGO_EMPRESA, 0, 1) ORDEM
          FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL C
         WHERE E.CODIGO_EMPENHO = C.CONTA
           AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
           AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
                OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F
                                         WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) X
  LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO
 ORDER BY X.ORDEM)";

} // namespace

// Settles the note's cost object from the ledger account of its commitment. An account with a cost
// centre and exactly one object fills that object in and locks the field. With a cost centre and
// no or several objects, 3 for example, the clerk chooses. Without an account or a cost centre the
// object is cleared and the field locked. The query sorts the company's own account ahead of the
// head company's, and its first row is the one used.
void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant& codigo_empenho) {
    db::Query& n = nota();
    Q_ContaContabil.close();
    Q_ContaContabil.open(QString::fromUtf8(kSqlContaContabil),
                         {{QStringLiteral("CODIGO_EMPENHO"), codigo_empenho},
                          {QStringLiteral("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()}});
    // Two of the three outcomes below write to the note, so it is put into edit beforehand unless
    // it is already being edited or inserted.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    const int centroCusto = int(Q_ContaContabil.fieldByName("POSSUI_CENTRO_CUSTO").asInteger());
    const int objetos = int(Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger());
    // Button, edit and colour change together. Disabling the button also stops F3 in DBEdit24,
    // which works through it, so a locked object cannot be replaced by a search.
    auto trava = [this](bool travado) {
        b_objeto_custo->setEnabled(!travado);
        DBEdit24->setReadOnly(travado);
        PintaCampo(DBEdit24, !travado);
    };
    if (!Q_ContaContabil.isEmpty() && centroCusto == 1 && objetos == 1) {
        // The query yields an object code only when the account has exactly one, which is the case
        // tested above. Code and description are set together, so the name shown belongs to the
        // code stored.
        n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("CODIGO_OBJETO_CUSTO").value());
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("DESCRICAO").value());
        trava(true);
    } else if (!Q_ContaContabil.isEmpty() && centroCusto != 0) {
        // On a closed note nothing is unlocked here, and the object it already has is left as it
        // is.
        if (situacao() != QLatin1String("F")) trava(false);
    } else {
        n.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        trava(true);
    }
}

} // namespace zelta
