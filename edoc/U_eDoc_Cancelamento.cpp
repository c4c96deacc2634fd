/*
 * Collects why a fiscal note is to be cancelled, then carries the cancellation out with the
 * document manager and the database. The dialog works on the caller's selection: one
 * scanner-shipped note is handled through two edit boxes, several through a grid that writes on
 * the selection's own rows. FormShow counts those notes and lays out the panels, a change of
 * reason lays them out again, and OK runs the checks before entrega hands the answers to the
 * window. Shipped boxes moved to another order are asked back while nothing is confirmed.
 * cancelarNotaFiscal rehearses the database side, calls the manager and records the outcome.
 */
#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/Indisponivel.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Facades.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_ManagerEdoc.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_TransferenciaExpedicao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <functional>
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Closed physical receptions of the company that hold items and received
// the goods of the note's own outgoing invoice, when that invoice bills an
// order shipped by label scanning (only scanned boxes come back through a
// reception).
const char* const kSqlRecepcao = R"(SELECT COUNT(*)
  FROM ZELTA_VEN.RECEPCAO_PRODUTO R
 WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
   AND R.TIPO_RECEPCAO = 'N'
   AND R.DATA_ENCERRAMENTO IS NOT NULL
   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)
   AND EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ITEM_PEDIDO IP
                WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
                  AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
                  AND IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                  AND IP.MODO_EMBARQUE = 'L'))";

// The destination order as the checks read it: approved orders of the note's
// company with a load, the load's shipped flag, and the lot items of the
// load's other orders and of this one.
const char* const kSqlPedidoDestino = R"(SELECT COUNT(*) TOTAL, NVL(MAX(R.EXPEDIDO), 0) EXPEDIDO,
       NVL(MAX((SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO P2, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L
                 WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND P2.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO
                   AND I.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)), 0)
         EXPEDIDO_PEDIDO,
       NVL(MAX((SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)), 0)
         EXPEDIDO_PEDIDO_ATUAL
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R
 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND P.SITUACAO = 'A'
   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND R.SEQUENCIAL_ROMANEIO(+) = P.SEQUENCIAL_ROMANEIO)";

// Counts the destination's items whose product stands on either side of GRUPO_PRODUTO, as
// SEQUENCIAL_PRODUTO or as PRODUTO_SUBSTITUIDO. One such item is enough for ValidaPedidoDestino to
// send the clerk to a manual transfer.
const char* const kSqlSimilarDestino = R"(SELECT COUNT(*)
  FROM ZELTA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO
   AND I.SEQUENCIAL_PRODUTO IN (SELECT G.SEQUENCIAL_PRODUTO FROM ZELTA_VEN.GRUPO_PRODUTO G
                                UNION
                                SELECT G.PRODUTO_SUBSTITUIDO FROM ZELTA_VEN.GRUPO_PRODUTO G))";

// The order is judged by its first item alone, the one with the lowest SEQUENCIAL_ITEM_PEDIDO:
// with items 501, 502 and 503 only the product of 501 is looked at. An order without items gives a
// null MIN, which matches nothing, so the count is 0.
const char* const kSqlCompostoDestino = R"(SELECT COUNT(*)
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I2.SEQUENCIAL_ITEM_PEDIDO) FROM ZELTA_VEN.ITEM_PEDIDO I2
                                    WHERE I2.SEQUENCIAL_PEDIDO = :PEDIDO)
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND (PR.ROMANEIO_COMPOSICAO = 1 OR ZELTA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL) = 1))";

// The searches: closed receptions of the company that hold items and received the note's invoice's goods, and
// approved orders of the company with a load and no shipped box yet, newest
// first. Only the company's number (an integer) goes into the text.
const char* const kSqlPesquisaRecepcao =
    R"(SELECT R.ID_RECEPCAO_PRODUTO "Nº Recepção Física", R.DATA_RECEPCAO "Data Recepção"
  FROM ZELTA_VEN.RECEPCAO_PRODUTO R
 WHERE R.TIPO_RECEPCAO = 'N'
   AND R.DATA_ENCERRAMENTO IS NOT NULL
   AND R.CODIGO_EMPRESA = %1
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)
   AND EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ITEM_PEDIDO IP
                WHERE NS.SEQUENCIAL_NOTA_SAIDA = %2
                  AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
                  AND IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                  AND IP.MODO_EMBARQUE = 'L')
 ORDER BY R.DATA_RECEPCAO DESC, R.ID_RECEPCAO_PRODUTO DESC)";

// The %1 takes the company. The outer join keeps an order in the list when its client row is
// absent, and the NOT EXISTS is the same lot test that caixasDoPedido makes on a number typed by
// hand.
const char* const kSqlPesquisaPedido = R"(SELECT P.SEQUENCIAL_PEDIDO "Nº Pedido Destino", C.RAZAO_SOCIAL "Cliente",
       C.NOME_FANTAZIA "Nome Fantasia", P.DATA_EMISSAO "Data Emissao"
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE
   AND P.SITUACAO = 'A'
   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL
   AND P.CODIGO_EMPRESA = %1
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L
                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
 ORDER BY P.DATA_EMISSAO DESC, P.SEQUENCIAL_PEDIDO DESC)";

const QString kAtencao = QStringLiteral("ATENÇÃO! ");

// The button takes no focus, so a click leaves the cursor in the edit box beside it and does not
// set off that box's editingFinished check before the search has run. The parent widget owns the
// button.
QToolButton* botaoPesquisa(const char* nome, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QGroupBox* painel(const char* nome, const QString& titulo, QWidget* pai) {
    auto* p = new QGroupBox(titulo, pai);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

} // namespace

// Keeps references to the window and its selection, so both must outlive the dialog. The controls
// are built before fireCreate, and the panels get their real state later, in FormShow.
TF_eDocCancelamento::TF_eDocCancelamento(TF_eDoc& janela, db::Query& selecao)
    : TF_Single_Form5(&janela), janela_(janela), selecao_(selecao) {
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    setCaption(QStringLiteral("Cancelamento"));
    // The working columns of the selection are the dialog's to fill; nothing of them reaches the database.
    cacheAnterior_ = selecao_.cachedUpdates();
    // Caching is turned on only when the four working columns exist, because only then does the
    // dialog write on the rows.
    if (temColunasDocumentos()) selecao_.setCachedUpdates(true);
    // Moving to another note of the grid checks the reception it names.
    afterScrollAnterior_ = selecao_.afterScroll;
    // The handler that was there before still runs, and runs first. The lambda holds this, which
    // is why the destructor has to put the old handler back.
    selecao_.afterScroll = [this](db::DataSet& d) {
        if (afterScrollAnterior_) afterScrollAnterior_(d);
        linhaMudou();
    };
    montaTela();
    fireCreate();
}

// The old scroll handler returns before anything else, since removing the filter may move the
// cursor and the dialog's own handler must not run in a half-destroyed object.
TF_eDocCancelamento::~TF_eDocCancelamento() {
    selecao_.afterScroll = afterScrollAnterior_;
    percorrendo_ = true;
    removeFiltro();
    // The data source is a member and is destroyed before the base class deletes the child
    // widgets, so the grid has to let go of it here or it would be left pointing at a dead object.
    if (grdDocumentosLeitor) grdDocumentosLeitor->setDataSource(nullptr);
}

// The grid mode needs all four columns together. The active test comes first, so no field is
// looked up on a closed selection, and a selection lacking any of the columns makes the dialog do
// without the grid.
bool TF_eDocCancelamento::temColunasDocumentos() const {
    return selecao_.active() && selecao_.findField(QStringLiteral("ID_RECEPCAO_PRODUTO")) &&
           selecao_.findField(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")) &&
           selecao_.findField(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")) &&
           selecao_.findField(QStringLiteral("QTD_ITENS_LEITOR"));
}

// Taking the filter off can move the cursor, which would reach linhaMudou and raise a warning
// nobody asked for. The flag is put back to its earlier value rather than to false, because
// prepararDocumentosLeitor calls this while its own walk still needs the flag set.
void TF_eDocCancelamento::removeFiltro() {
    if (!selecao_.active() || !selecao_.filtered()) return;
    const bool antes = percorrendo_;
    percorrendo_ = true;
    selecao_.setFiltered(false);
    percorrendo_ = antes;
}

// Builds the whole screen once, with each panel present whatever the selection holds. Which of
// them show and which boxes accept input is left to configurarPaineis, ajustarPorMotivo and
// ajustarTransferencia, so those can be called again on each change of reason.
void TF_eDocCancelamento::montaTela() {
    B_OK = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QStringLiteral("Confirma os dados"));
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));
    ui::bindClick(B_OK, this, &TF_eDocCancelamento::SpeedButton3Click);

    ClientLayout()->addWidget(new QLabel(QStringLiteral("Justificativa"), this));
    MemoJustificativaCancelamento = new QPlainTextEdit(this);
    MemoJustificativaCancelamento->setObjectName(QStringLiteral("MemoJustificativaCancelamento"));
    ClientLayout()->addWidget(MemoJustificativaCancelamento, 1);

    pnlMotivoCancelamento = painel("pnlMotivoCancelamento", QStringLiteral("Motivo"), this);
    auto* motivo = new QHBoxLayout(pnlMotivoCancelamento);
    rdbDesistenciaVenda = new QRadioButton(QStringLiteral("Desistência da Venda"), pnlMotivoCancelamento);
    rdbDesistenciaVenda->setObjectName(QStringLiteral("rdbDesistenciaVenda"));
    rdbNovoFaturamento = new QRadioButton(QStringLiteral("Novo Faturamento"), pnlMotivoCancelamento);
    rdbNovoFaturamento->setObjectName(QStringLiteral("rdbNovoFaturamento"));
    // Checked before the toggled handlers are connected below. Otherwise the handler would run now
    // and reach edit boxes and a grid that have not been built yet.
    rdbDesistenciaVenda->setChecked(true);
    motivo->addWidget(rdbDesistenciaVenda);
    motivo->addWidget(rdbNovoFaturamento);
    ClientLayout()->addWidget(pnlMotivoCancelamento);
    for (QRadioButton* r : {rdbDesistenciaVenda, rdbNovoFaturamento})
        ui::connect(r, &QRadioButton::toggled, this, [this, r](bool marcado) {
            // A change of reason emits toggled twice, once from the button that goes off and once
            // from the one that comes on. Only the second does the work.
            if (!marcado) return;
            // Giving up the sale first takes the shipped boxes back; while they cannot come back the reason stays.
            if (r == rdbDesistenciaVenda && !desfazendoMotivo_ && !desfazerTransferencia()) {
                // Checking the other button again runs that button's own handler, which lays the
                // panels out for a new invoicing. The destination and its tick are still in place,
                // because ajustarPorMotivo has not yet run for the refused reason.
                desfazendoMotivo_ = true;
                rdbNovoFaturamento->setChecked(true);
                desfazendoMotivo_ = false;
                return;
            }
            ajustarPorMotivo();
            // Has to follow ajustarPorMotivo, which decides vVariosDocumentosComLeitor and thereby
            // whether the transfer button belongs to the single box or to the grid.
            ajustarTransferencia();
        });

    pnlRecepcaoFisica = painel("pnlRecepcaoFisica", QStringLiteral("Recepção Física"), this);
    auto* recepcao = new QHBoxLayout(pnlRecepcaoFisica);
    edtRecepcaoFisica = new QLineEdit(pnlRecepcaoFisica);
    edtRecepcaoFisica->setObjectName(QStringLiteral("edtRecepcaoFisica"));
    recepcao->addWidget(edtRecepcaoFisica);
    spBtnPesquisaRecepFisica = botaoPesquisa("spBtnPesquisaRecepFisica", pnlRecepcaoFisica);
    recepcao->addWidget(spBtnPesquisaRecepFisica);
    ui::bindClick(spBtnPesquisaRecepFisica, this, [this](QObject*) { spBtnPesquisaRecepFisicaClick(); });
    // The result is dropped on purpose of the flow: leaving the box only warns, and
    // SpeedButton3Click repeats the check before it accepts the dialog.
    connect(edtRecepcaoFisica, &QLineEdit::editingFinished, this, [this] {
        if (edtRecepcaoFisica->isEnabled() && rdbDesistenciaVenda->isChecked()) ValidarRecepcaoFisica();
    });
    ClientLayout()->addWidget(pnlRecepcaoFisica);

    pnlPedidoDestino = painel("pnlPedidoDestino", QStringLiteral("Pedido Destino"), this);
    auto* destino = new QHBoxLayout(pnlPedidoDestino);
    edtPedidoDestino = new QLineEdit(pnlPedidoDestino);
    edtPedidoDestino->setObjectName(QStringLiteral("edtPedidoDestino"));
    btnTranferenciaExpedicao = new QToolButton(pnlPedidoDestino);
    btnTranferenciaExpedicao->setObjectName(QStringLiteral("btnTranferenciaExpedicao"));
    btnTranferenciaExpedicao->setText(QStringLiteral("Transferir Expedição"));
    btnTranferenciaExpedicao->setToolTip(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    ui::bindClick(btnTranferenciaExpedicao, this, [this](QObject*) { btnTranferenciaExpedicaoClick(); });
    // Leaving the destination box does more than check it: edtPedidoDestinoExit may also ask back
    // boxes moved to the previous destination. The guard keeps that from happening when the box
    // loses focus because it has just been disabled.
    connect(edtPedidoDestino, &QLineEdit::editingFinished, this, [this] {
        if (edtPedidoDestino->isEnabled() && rdbNovoFaturamento->isChecked()) edtPedidoDestinoExit();
    });
    destino->addWidget(edtPedidoDestino);
    spBtnPesquisaPedidoDestino = botaoPesquisa("spBtnPesquisaPedidoDestino", pnlPedidoDestino);
    destino->addWidget(spBtnPesquisaPedidoDestino);
    ui::bindClick(spBtnPesquisaPedidoDestino, this, [this](QObject*) { spBtnPesquisaPedidoDestinoClick(); });
    destino->addWidget(btnTranferenciaExpedicao);
    ClientLayout()->addWidget(pnlPedidoDestino);

    // F3 in a box runs its search while the search is offered.
    for (auto [caixa, botao] : {std::pair{edtRecepcaoFisica, spBtnPesquisaRecepFisica},
                                std::pair{edtPedidoDestino, spBtnPesquisaPedidoDestino}})
        ui::bindKeyDown(caixa, this, [b = botao](QObject*, int& key, Qt::KeyboardModifiers) {
            // The lambda takes the button as b through an init capture, since a structured binding
            // cannot be captured by its own name before C++20.
            if (key != Qt::Key_F3) return;
            key = 0;
            if (b->isEnabled()) b->click();
        });

    pnlRealizouTransferencia = new QWidget(this);
    pnlRealizouTransferencia->setObjectName(QStringLiteral("pnlRealizouTransferencia"));
    auto* transf = new QHBoxLayout(pnlRealizouTransferencia);
    ckbRealizaTransferencia = new QCheckBox(QStringLiteral("Realizou Transferência dos Produtos Expedidos"),
                                            pnlRealizouTransferencia);
    ckbRealizaTransferencia->setObjectName(QStringLiteral("ckbRealizaTransferencia"));
    // The clerk cannot tick this box. It reflects what the transfer reported, is cleared when a
    // transfer is undone, and SpeedButton3Click reads it as proof that no box was left behind.
    ckbRealizaTransferencia->setEnabled(false);
    transf->addWidget(ckbRealizaTransferencia);
    ClientLayout()->addWidget(pnlRealizouTransferencia);

    pnlDocumentosItensLeitor = new QWidget(this);
    pnlDocumentosItensLeitor->setObjectName(QStringLiteral("pnlDocumentosItensLeitor"));
    auto* documentos = new QVBoxLayout(pnlDocumentosItensLeitor);
    documentos->setContentsMargins(0, 0, 0, 0);
    grpBoxVariasNotasSelecionadas = painel("grpBoxVariasNotasSelecionadas", QStringLiteral(" Documentos com Leitor "),
                                           pnlDocumentosItensLeitor);
    auto* grupo = new QVBoxLayout(grpBoxVariasNotasSelecionadas);
    // The grid shows the caller's selection itself, not a copy: its current row is the selection's
    // current row, and the checks that read selecao_ see what the clerk has picked in the grid.
    DS_Documentos = std::make_unique<db::DataSource>(QStringLiteral("DS_DocumentosLeitor"), &selecao_);
    grdDocumentosLeitor = new ui::DataGrid(QStringLiteral("grdDocumentosLeitor"), grpBoxVariasNotasSelecionadas);
    grdDocumentosLeitor->setDataSource(DS_Documentos.get());
    grdDocumentosLeitor->addColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 90)
        ->setReadOnly(true);
    grdDocumentosLeitor->addColumn(QStringLiteral("ID_RECEPCAO_PRODUTO"), QStringLiteral("ID_RECEPCAO_PRODUTO"),
                                   QStringLiteral("Recepção Física"), 110);
    grdDocumentosLeitor->addColumn(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"),
                                   QStringLiteral("Pedido Destino"), 110);
    ui::GridColumn* finalizada = grdDocumentosLeitor->addColumn(
        QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"), QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"),
        QStringLiteral("Transferência Expedição"), 140);
    finalizada->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    finalizada->setReadOnly(true);
    grupo->addWidget(grdDocumentosLeitor, 1);
    btnTransferenciaDocumento = new QToolButton(grpBoxVariasNotasSelecionadas);
    btnTransferenciaDocumento->setObjectName(QStringLiteral("botao_tranferencia_pedido"));
    btnTransferenciaDocumento->setText(QStringLiteral("Transferir Expedição"));
    btnTransferenciaDocumento->setToolTip(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    ui::bindClick(btnTransferenciaDocumento, this, [this](QObject*) { transferirDocumento(); });
    btnPesquisaDocumento = new QToolButton(grpBoxVariasNotasSelecionadas);
    btnPesquisaDocumento->setObjectName(QStringLiteral("btnPesquisaDocumento"));
    btnPesquisaDocumento->setText(QStringLiteral("Pesquisar"));
    btnPesquisaDocumento->setToolTip(QStringLiteral("Pesquisa a Recepção Física ou o Pedido Destino do documento (F3)"));
    ui::bindClick(btnPesquisaDocumento, this, [this](QObject*) { pesquisaDocumento(); });
    grdDocumentosLeitor->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { teclaGrade(key); };
    auto* botoesGrade = new QHBoxLayout;
    botoesGrade->addStretch();
    botoesGrade->addWidget(btnPesquisaDocumento);
    botoesGrade->addWidget(btnTransferenciaDocumento);
    grupo->addLayout(botoesGrade);
    documentos->addWidget(grpBoxVariasNotasSelecionadas);
    ClientLayout()->addWidget(pnlDocumentosItensLeitor, 1);
    resize(560, 420);
}

// The order matters: the scanner notes are counted first, because the panels depend on the count;
// then the rows are reset, the panels laid out, and the filter set last, since
// prepararDocumentosLeitor removes it. With three notes whose QTD_ITENS_LEITOR is 0, 4 and 2 the
// count is 2, so the single boxes stay hidden and the grid is the candidate. With 0, 4 and 0 the
// count is 1 and the edit boxes are used.
void TF_eDocCancelamento::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    vConfirma = false;
    vQtdNfeSelecComLeitor = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    ckbRealizaTransferencia->setChecked(false);
    // Notes whose orders were shipped by label scanning; a selection that
    // does not carry the count has none.
    if (selecao_.active() && selecao_.findField(QStringLiteral("QTD_ITENS_LEITOR"))) {
        for (int linha = 0; linha < selecao_.rowCount(); ++linha)
            if (selecao_.atRow(linha, [&] { return selecao_.fieldByName("QTD_ITENS_LEITOR").asInteger(); }) > 0)
                ++vQtdNfeSelecComLeitor;
    }
    vExistePedidoItensLeitor = vQtdNfeSelecComLeitor > 0;
    prepararDocumentosLeitor();
    configurarPaineis();
    ajustarPorMotivo();
    ajustarTransferencia();
    // The grid lists only the notes whose goods were read at the dock.
    if (temColunasDocumentos()) {
        // Filtering moves the cursor, and the flag keeps linhaMudou quiet meanwhile. The scope
        // guard lowers it again even if setting the filter throws.
        percorrendo_ = true;
        const auto fim = qScopeGuard([this] { percorrendo_ = false; });
        // The filter matters for a single scanner note too. The edit-box checks read the company,
        // the invoice and the source order from the current row, and with the other notes filtered
        // out that row is the scanner note.
        selecao_.setFilter(QStringLiteral("QTD_ITENS_LEITOR >= 1"));
        selecao_.setFiltered(true);
    }
    MemoJustificativaCancelamento->setFocus();
}

// Writes 0 in the three working columns of each row, where 0 stands for nothing given yet in the
// later checks. The remembered transfers are dropped along with them, so that the map and the rows
// tell the same story.
void TF_eDocCancelamento::prepararDocumentosLeitor() {
    if (!temColunasDocumentos()) return;
    percorrendo_ = true;
    const auto fim = qScopeGuard([this] { percorrendo_ = false; });
    destinosTransferidos_.clear();
    // The filter goes first, so that the walk reaches the whole selection and not just the rows
    // listed by an earlier showing.
    removeFiltro();
    for (selecao_.first(); !selecao_.eof(); selecao_.next()) {
        selecao_.edit();
        for (const char* campo : {"ID_RECEPCAO_PRODUTO", "SEQUENCIAL_PEDIDO_DESTINO", "FINALIZADA_TRANFERENCIA_PEDIDO"})
            selecao_.fieldByName(campo).setAsInteger(0);
        selecao_.post();
    }
    selecao_.first();
}

// Reads the company's two parameters from the row the cursor is on and lays out the panels. Both
// parameters stay false when the selection is closed or empty or the company has no parameter row.
// With one scanner note and EXIGE = 1 the reception and destination panels show; with three notes
// the grid takes their place. ajustarPorMotivo decides the grid again afterwards, by reason.
void TF_eDocCancelamento::configurarPaineis() {
    // The visibility of the window's TabSheetRomaneio tab is the switch for all the reception and
    // transfer work. While it is hidden, OK asks for nothing beyond the justification.
    vNotaFaturamento = janela_.TabSheetRomaneio->tabVisible();
    vExigeRecepcaoFisicaDesistencia = vRecepcaoAutomatica = false;
    if (selecao_.active() && !selecao_.isEmpty()) {
        db::Query p(DataBaseName());
        p.open(QStringLiteral("SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0) EXIGE, NVL(REALIZA_RECEPCAO_AUTO, 0) AUTO "
                              "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
               {{QStringLiteral("CODIGO_EMPRESA"), selecao_.fieldByName("CODIGO_EMPRESA").value()}});
        if (!p.isEmpty()) {
            vExigeRecepcaoFisicaDesistencia = p.fieldByName("EXIGE").asInteger() == 1;
            vRecepcaoAutomatica = p.fieldByName("AUTO").asInteger() == 1;
        }
    }
    const bool comLeitor = vNotaFaturamento && vExistePedidoItensLeitor;
    pnlMotivoCancelamento->setVisible(comLeitor);
    pnlRecepcaoFisica->setVisible(comLeitor && vQtdNfeSelecComLeitor == 1 && vExigeRecepcaoFisicaDesistencia);
    pnlPedidoDestino->setVisible(comLeitor && vQtdNfeSelecComLeitor == 1);
    pnlDocumentosItensLeitor->setVisible(comLeitor && vQtdNfeSelecComLeitor > 1 && vExigeRecepcaoFisicaDesistencia &&
                                         temColunasDocumentos());
    // Asked with isVisibleTo, since isVisible answers false for any child while the dialog itself
    // is not on screen yet.
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->isVisibleTo(this);
}

// Empties, enables and shows the inputs for the chosen reason, and settles
// vVariosDocumentosComLeitor, which the checks, the undo and entrega all rely on. With several
// scanner notes comLeitor is false, so both edit boxes end up disabled and the grid alone takes
// input.
void TF_eDocCancelamento::ajustarPorMotivo() {
    const bool comLeitor = vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    // The box of the other reason is emptied before it is disabled: leaving it must not check a stale value.
    if (comLeitor && desistencia) {
        edtPedidoDestino->clear();
        ckbRealizaTransferencia->setChecked(false);
        pnlRecepcaoFisica->setVisible(vExigeRecepcaoFisicaDesistencia);
    } else if (comLeitor) {
        edtRecepcaoFisica->clear();
    }
    edtRecepcaoFisica->setEnabled(comLeitor && desistencia && vExigeRecepcaoFisicaDesistencia);
    spBtnPesquisaRecepFisica->setEnabled(edtRecepcaoFisica->isEnabled());
    // The destination panel stays visible under either reason and only its box is switched.
    // desfazerTransferencia relies on that: an enabled box tells it that a single-note transfer
    // may have to be undone.
    edtPedidoDestino->setEnabled(comLeitor && !desistencia);
    spBtnPesquisaPedidoDestino->setEnabled(edtPedidoDestino->isEnabled());

    // Several scanner notes: each row takes the value of its reason.
    const bool varios = vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor > 1 && temColunasDocumentos();
    // A new invoicing needs the grid whatever the parameters say. Giving up the sale needs it only
    // when a reception is demanded or made automatically: with EXIGE = 0 and AUTO = 1 the grid
    // shows but its reception column is read-only, and with both at 0 it is hidden.
    const bool mostra = varios && (desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) : true);
    pnlDocumentosItensLeitor->setVisible(mostra);
    vVariosDocumentosComLeitor = mostra;
    if (ui::GridColumn* c = grdDocumentosLeitor->column(QStringLiteral("ID_RECEPCAO_PRODUTO"))) {
        c->setVisible(desistencia);
        // An automatic reception is the system's to name.
        c->setReadOnly(!desistencia || vRecepcaoAutomatica);
    }
    if (ui::GridColumn* c = grdDocumentosLeitor->column(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))) {
        c->setVisible(!desistencia);
        c->setReadOnly(desistencia);
    }
    btnPesquisaDocumento->setEnabled(!desistencia || !vRecepcaoAutomatica);
}

// Shows the transfer controls for a new invoicing in one place only: beside the edit box for a
// single note, under the grid for several. It reads what ajustarPorMotivo has just decided, so it
// is called after it.
void TF_eDocCancelamento::ajustarTransferencia() {
    const bool novo = rdbNovoFaturamento->isChecked() && pnlPedidoDestino->isVisibleTo(this) && !vVariosDocumentosComLeitor;
    btnTranferenciaExpedicao->setVisible(novo);
    pnlRealizouTransferencia->setVisible(novo);
    const bool porDocumento = vVariosDocumentosComLeitor && rdbNovoFaturamento->isChecked();
    if (ui::GridColumn* c = grdDocumentosLeitor->column(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")))
        c->setVisible(porDocumento);
    btnTransferenciaDocumento->setVisible(porDocumento);
}

// Yields 0 for a blank box, for text that is not a whole number and for one too large for an int,
// and the checks read 0 as no number given. So " 42 " gives 42, while "42a" gives 0.
int TF_eDocCancelamento::numeroDaCaixa(const QLineEdit* caixa) const {
    bool ok = false;
    const int n = caixa->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Checks the number in the edit box or, with several scanner notes, the one in the grid's current
// row. An empty document name picks the short warning; a given one puts the note's number in the
// text, so the clerk knows which row is meant.
bool TF_eDocCancelamento::ValidarRecepcaoFisica() {
    if (!vVariosDocumentosComLeitor) return recepcaoEncerrada(numeroDaCaixa(edtRecepcaoFisica), QString());
    if (!temColunasDocumentos() || selecao_.isEmpty()) return true;
    return recepcaoEncerrada(selecao_.fieldByName("ID_RECEPCAO_PRODUTO").asInteger(), documentoAtual());
}

// The outgoing invoice the current note was issued from (null when the selection lacks it).
QVariant TF_eDocCancelamento::sequencialNota() const {
    // With no such column the value stays null. A null equals nothing in SQL, so recepcaoEncerrada
    // then finds no matching reception, and pesquisaRecepcao turns the null into 0.
    const db::Field* campo = selecao_.findField(QStringLiteral("SEQUENCIAL_NOTA"));
    return campo ? campo->value() : QVariant();
}

QString TF_eDocCancelamento::documentoAtual() const {
    return selecao_.fieldByName("NUMERO_DOCUMENTO").asString();
}

// A closed reception of the company that holds items; `documento` names the note when several are listed.
bool TF_eDocCancelamento::recepcaoEncerrada(int recepcao, const QString& documento) {
    // A missing number passes, because this only judges a reception that was given. Whether one is
    // mandatory is asked by SpeedButton3Click for a single note and by validaDocumentos for the
    // grid.
    if (recepcao == 0 || !selecao_.active() || selecao_.isEmpty()) return true;
    const int fechadas = db::Query::scalar(QString::fromUtf8(kSqlRecepcao),
                                           {{QStringLiteral("ID_RECEPCAO_PRODUTO"), recepcao},
                                            {QStringLiteral("CODIGO_EMPRESA"),
                                             selecao_.fieldByName("CODIGO_EMPRESA").value()},
                                            {QStringLiteral("SEQUENCIAL_NOTA"), sequencialNota()}},
                                           0)
                             .toInt();
    if (fechadas > 0) return true;
    ui::Dialogs::messageDlg(documento.isEmpty()
                                ? QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                                 "Encerrado! Por favor, verifique!")
                                : QStringLiteral("Documento Nº ") + documento +
                                      QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada "
                                                     "não foi Encerrado! Por favor, verifique!"),
                            ui::mtWarning, ui::mbOK);
    return false;
}

// Decides whether the destination order can take the boxes, reading it from the grid's row or from
// the edit box. The steps run from existence, to the load's shipping state, to products that
// cannot be moved in one go, and each refusal shows its own warning. No destination at all counts
// as valid here; the callers at OK time are the ones that demand it.
bool TF_eDocCancelamento::ValidaPedidoDestino() {
    if (!selecao_.active() || selecao_.isEmpty()) return true;
    // With several scanner notes the grid's current row names the order.
    const bool porLinha = vVariosDocumentosComLeitor && temColunasDocumentos();
    const int destino = porLinha ? selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger()
                                 : numeroDaCaixa(edtPedidoDestino);
    // After a finished transfer the destination holds the moved lots, which the shipping tests
    // below could take for an order already shipped. Such a destination is therefore passed as it
    // stands.
    const bool transferido =
        porLinha ? selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger() > 0
                 : ckbRealizaTransferencia->isChecked() && rdbNovoFaturamento->isChecked() &&
                       pnlRealizouTransferencia->isVisibleTo(this);
    if (destino == 0 || transferido) return true;
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlPedidoDestino),
           {{QStringLiteral("PEDIDO"), destino},
            {QStringLiteral("CODIGO_EMPRESA"), selecao_.fieldByName("CODIGO_EMPRESA").value()}});
    const auto aviso = [](const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); };
    // The query has no GROUP BY, so it returns one row even when no order matches: TOTAL is then 0
    // and the NVLs turn the null maxima into 0. The number typed is left alone here, and
    // edtPedidoDestinoExit restores the previous one.
    if (q.fieldByName("TOTAL").asInteger() == 0) {
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
                             "Romaneio ou não está na situação de Aprovado! Por favor, verifique!"));
        return false;
    }
    const bool expedido = q.fieldByName("EXPEDIDO").asInteger() == 1;
    // Refuses and also wipes the number, in the row or in the box, so that a destination from a
    // shipped load cannot stay on screen. Clearing the box from code does not emit
    // editingFinished, so the exit check is not entered again.
    const auto recusa = [&](const QString& texto) {
        aviso(texto);
        if (porLinha) {
            selecao_.edit();
            selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(0);
            selecao_.post();
        } else {
            edtPedidoDestino->clear();
            ckbRealizaTransferencia->setChecked(false);
        }
        return false;
    };
    // Lots alone do not refuse the order; the load must be flagged as shipped too. With EXPEDIDO =
    // 1 and 5 lots in the load's other orders the destination is refused. With EXPEDIDO = 1 and no
    // lots anywhere, or with EXPEDIDO = 0 and 5 lots, it goes on to the next tests.
    if (expedido && q.fieldByName("EXPEDIDO_PEDIDO").asInteger() > 0)
        return recusa(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! "
                                     "Por favor, verifique!"));
    if (expedido && q.fieldByName("EXPEDIDO_PEDIDO_ATUAL").asInteger() > 0)
        return recusa(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! "
                                     "Por favor, verifique!"));
    // Composed or similar products cannot move at once: the clerk is told the boxes go by hand.
    if (db::Query::scalar(QString::fromUtf8(kSqlSimilarDestino), {{QStringLiteral("PEDIDO"), destino}}, 0).toInt() > 0) {
        aviso(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer "
                             "a transferência de produtos Expedidos manualmente! "));
        // The number is not wiped in this case. The edit box gets its previous destination back
        // from edtPedidoDestinoExit, while a grid row keeps what was typed.
        return false;
    }
    if (db::Query::scalar(QString::fromUtf8(kSqlCompostoDestino), {{QStringLiteral("PEDIDO"), destino}}, 0).toInt() > 0) {
        aviso(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer "
                             "a transferência de produtos Expedidos manualmente!"));
        return false;
    }
    return true;
}

// Compares the destination with the note's own order and with the one it replaces.
// transferirDocumento and validaLinhaDocumento call it with equal destination and source simply to
// raise the first warning.
bool TF_eDocCancelamento::ValidaPedido(int anterior, int destino, int origem) {
    if (destino == origem) {
        ui::Dialogs::messageDlg(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    // An unchanged destination skips the count, as its lots may be the very ones this note moved
    // there. With anterior 200, typing 200 again passes, while 300 passes only if it holds no
    // lots.
    if (destino != anterior && caixasDoPedido(destino) > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! "
                                               "Por favor, verifique!"),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

// Counts the lot rows tied to the order's items, which is how the dialog knows that goods were
// already shipped under it.
int TF_eDocCancelamento::caixasDoPedido(int pedido) const {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L"
                                            " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"
                                            "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"),
                             {{QStringLiteral("PEDIDO"), pedido}}, 0)
        .toInt();
}

// The order comes from the selection's current row. A closed or empty selection, or one without
// the column, gives 0.
int TF_eDocCancelamento::pedidoOrigem() const {
    const db::Field* pedido =
        selecao_.active() && !selecao_.isEmpty() ? selecao_.findField(QStringLiteral("SEQUENCIAL_PEDIDO")) : nullptr;
    return pedido ? pedido->asInteger() : 0;
}

// Accepts or rejects a new destination for the single note; oldPedido holds the last one accepted.
// Going from 100 to 200 first has 200 checked against the note's order and its own lots, then asks
// the boxes back from 100, and only then makes 200 the remembered one. If the boxes cannot come
// back, the box shows 100 again.
void TF_eDocCancelamento::edtPedidoDestinoExit() {
    const int destino = numeroDaCaixa(edtPedidoDestino);
    // An oldPedido of 0 means there was no earlier destination, so the box goes blank instead of
    // showing a zero.
    const auto volta = [this] { edtPedidoDestino->setText(oldPedido > 0 ? QString::number(oldPedido) : QString()); };
    // An order that cannot take the goods never stays in the box: the previous destination comes back.
    if (!ValidaPedidoDestino()) {
        if (!edtPedidoDestino->text().isEmpty()) volta();
        return;
    }
    // Runs before the undo, so a destination refused here leaves the boxes already moved where
    // they are.
    if (destino > 0 && !ValidaPedido(oldPedido, destino, pedidoOrigem())) {
        volta();
        return;
    }
    // Boxes already moved to the replaced destination go back to the note's order first.
    if (oldPedido > 0 && destino != oldPedido) {
        if (!desfazerPedido(oldPedido)) {
            volta();
            return;
        }
        // The tick spoke for the replaced destination. Left on, it would let OK through with
        // nothing moved to the new one.
        ckbRealizaTransferencia->setChecked(false);
    }
    // An emptied box arrives here as 0 as well: it counts as a change of destination, so the boxes
    // were asked back just above and the memory is now cleared.
    oldPedido = destino;
}

// With no undo routine installed, or no destination, there is nothing to take back, and that
// counts as success. Returning false would block the change of destination, the change of reason
// and the closing of the dialog.
bool TF_eDocCancelamento::desfazerPedido(int destino) {
    const TTransferenciaExpedicao& transferencia = TransferenciaExpedicao();
    if (!transferencia.desfazer || destino <= 0) return true;
    return transferencia.desfazer(this, pedidoOrigem(), destino);
}

// Takes back whatever was moved for a cancellation not yet confirmed. It is called when the reason
// changes to giving up the sale and when the dialog closes, and a false answer makes both of them
// stop.
bool TF_eDocCancelamento::desfazerTransferencia() {
    // Once vConfirma is set the moved boxes belong to the destination for good, so the closing
    // that follows OK passes straight through.
    if (!vNotaFaturamento || !selecao_.active() || vConfirma) return true;
    if (vVariosDocumentosComLeitor && temColunasDocumentos()) {
        const TTransferenciaExpedicao& transferencia = TransferenciaExpedicao();
        if (!transferencia.desfazer) return true;
        // Row by row, stopping at the first whose boxes cannot come back.
        for (int linha = 0; linha < selecao_.rowCount(); ++linha) {
            const bool desfeita = selecao_.atRow(linha, [&] {
                const int destino = selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger();
                if (destino <= 0 || selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger() == 0)
                    return true;
                if (!transferencia.desfazer(this, selecao_.fieldByName("SEQUENCIAL_PEDIDO").asFloat(), destino))
                    return false;
                // The memory and the tick are reset row by row, as each undo succeeds. If rows 1
                // and 2 come back and row 3 fails, a new attempt skips the first two and starts
                // again at row 3.
                destinosTransferidos_.remove(selecao_.fieldByName("ID_NOTA_FISCAL").asFloat());
                selecao_.edit();
                selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").setAsInteger(0);
                selecao_.post();
                return true;
            });
            if (!desfeita) return false;
        }
        return true;
    }
    const int destino = numeroDaCaixa(edtPedidoDestino);
    if (!edtPedidoDestino->isEnabled() || destino <= 0) return true;
    // The undo is asked for without looking at the tick, so boxes moved by a transfer that did not
    // finish are covered as well.
    if (!desfazerPedido(destino)) return false;
    ckbRealizaTransferencia->setChecked(false);
    return true;
}

// Moves the shipped boxes of the note's order to the one in the box. The transfer reports true
// when nothing remains to be moved, and its answer becomes the tick that OK looks for. After a
// partial run the clerk can press the button again.
void TF_eDocCancelamento::btnTranferenciaExpedicaoClick() {
    const TTransferenciaExpedicao& transferencia = TransferenciaExpedicao();
    if (!transferencia.transferir) {
        AvisaIndisponivel(QStringLiteral("Atenção! A transferência da expedição entre pedidos ainda não está "
                                         "disponível nesta instalação."),
                          ui::mtWarning);
        return;
    }
    const int destino = numeroDaCaixa(edtPedidoDestino);
    if (destino < 1) return;
    ckbRealizaTransferencia->setChecked(transferencia.transferir(this, pedidoOrigem(), destino));
    // Remembered even when the transfer was incomplete, since some boxes may already be at the
    // destination and a later change of order has to ask them back.
    oldPedido = destino;
    if (ckbRealizaTransferencia->isChecked())
        ui::Dialogs::messageDlg(QStringLiteral("Transferência Concluída"), ui::mtInformation, ui::mbOK);
    else
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da "
                                               "expedição pra serem transferidos para o Pedido de Destino! Por favor, "
                                               "clique novamente em \"Transferência Expedição\""),
                                ui::mtWarning, ui::mbOK);
}

// Does for the grid's current row what btnTranferenciaExpedicaoClick does for the single note. An
// incomplete transfer gives no message here; the row's tick stays off and validaDocumentos stops
// the OK.
void TF_eDocCancelamento::transferirDocumento() {
    const TTransferenciaExpedicao& transferencia = TransferenciaExpedicao();
    if (!transferencia.transferir) {
        AvisaIndisponivel(QStringLiteral("Atenção! A transferência da expedição entre pedidos ainda não está "
                                         "disponível nesta instalação."),
                          ui::mtWarning);
        return;
    }
    if (!selecao_.active() || selecao_.isEmpty() || !rdbNovoFaturamento->isChecked()) return;
    const int destino = selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger();
    const int origem = selecao_.fieldByName("SEQUENCIAL_PEDIDO").asInteger();
    if (destino <= 0) return;
    // Called only to show the warning about equal orders; its answer is already known.
    if (destino == origem) {
        ValidaPedido(0, destino, origem);
        return;
    }
    const bool finalizada = transferencia.transferir(this, origem, destino);
    // Keyed by the note's id and stored whether or not the transfer finished, so
    // validaLinhaDocumento can ask the boxes back if the row's destination is changed afterwards.
    destinosTransferidos_[selecao_.fieldByName("ID_NOTA_FISCAL").asFloat()] = destino;
    selecao_.edit();
    selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").setAsInteger(finalizada ? 1 : 0);
    selecao_.post();
    if (finalizada) ui::Dialogs::messageDlg(QStringLiteral("Transferência Concluída"), ui::mtInformation, ui::mbOK);
}

// Every listed note has what its reason asks for, and with a new invoicing its boxes moved.
bool TF_eDocCancelamento::validaDocumentos() {
    // Two walks are made on purpose of the messages: the first asks for the missing reception or
    // destination in each row, and only when those are filled does the second look for transfers
    // left unfinished. Both stop at the first row that fails, so the clerk gets one warning at a
    // time.
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    for (int linha = 0; linha < selecao_.rowCount(); ++linha) {
        const bool ok = selecao_.atRow(linha, [&] {
            const QString documento = selecao_.fieldByName("NUMERO_DOCUMENTO").asString();
            // Where the company does not demand a reception, a note given up passes without any
            // number.
            if (desistencia && vExigeRecepcaoFisicaDesistencia) {
                const int recepcao = selecao_.fieldByName("ID_RECEPCAO_PRODUTO").asInteger();
                if (recepcao <= 0) {
                    ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO!\nPara o motivo \"Desistência da Venda\" é obrigatório "
                                                           "informar uma Recepção Física encerrada para Documento Nº ") +
                                                documento +
                                                QStringLiteral(",\n e a mesma se encontra sem preenchimento! Por favor, "
                                                               "verifique!"),
                                            ui::mtWarning, ui::mbOK);
                    return false;
                }
                return recepcaoEncerrada(recepcao, documento);
            }
            if (!desistencia && selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger() <= 0) {
                ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO!\nPara o motivo \"Novo Faturamento\" é obrigatório informar um "
                                                       "Pedido de Destino para Documento Nº ") +
                                            documento +
                                            QStringLiteral(",\n e o mesmo se encontra sem preenchimento! Por favor, verifique!"),
                                        ui::mtWarning, ui::mbOK);
                return false;
            }
            return true;
        });
        if (!ok) return false;
    }
    if (desistencia) return true;
    for (int linha = 0; linha < selecao_.rowCount(); ++linha)
        if (selecao_.atRow(linha, [&] { return selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger(); }) != 1) {
            ui::Dialogs::messageDlg(kAtencao + QStringLiteral("\nNão é possível prosseguir com o Cancelamento porque "
                                                              "restaram itens da expedição pra serem transferidos para o "
                                                              "Pedido de Destino! Por favor, clique novamente em "
                                                              "\"Transferência Expedição."),
                                    ui::mtWarning, ui::mbOK);
            return false;
        }
    return true;
}

// --- Searches and the grid's own checks -----------------------------------------------------

QVariant TF_eDocCancelamento::pesquisaRecepcao() {
    // The invalid value returned here looks to the callers like a search closed without a choice,
    // so they leave the box or the row as it was.
    if (!F_PesquisaGlobal2 || !selecao_.active() || selecao_.isEmpty()) return {};
    const qlonglong empresa = selecao_.fieldByName("CODIGO_EMPRESA").value().toLongLong();
    // Each arg call fills the lowest marker still in the text, so the company has to come first.
    // With company 3 and invoice 1500, %1 becomes 3 and then %2 becomes 1500. Both are converted
    // to integers beforehand, so no free text enters the SQL.
    return F_PesquisaGlobal2->Open(QString::fromUtf8(kSqlPesquisaRecepcao).arg(empresa).arg(sequencialNota().toLongLong()), 1, 1, 1,
                                   pgWordSearch);
}

QVariant TF_eDocCancelamento::pesquisaPedidoDestino() {
    if (!F_PesquisaGlobal2 || !selecao_.active() || selecao_.isEmpty()) return {};
    const qlonglong empresa = selecao_.fieldByName("CODIGO_EMPRESA").value().toLongLong();
    return F_PesquisaGlobal2->Open(QString::fromUtf8(kSqlPesquisaPedido).arg(empresa), 1, 1, 1, pgWordSearch);
}

void TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick() {
    const QVariant escolhida = pesquisaRecepcao();
    if (escolhida.isNull()) return;
    edtRecepcaoFisica->setText(QString::number(escolhida.toLongLong()));
    edtRecepcaoFisica->setFocus();
    // Setting the text from code does not emit editingFinished, so the chosen reception is checked
    // here at once instead of waiting for the clerk to leave the box.
    if (rdbDesistenciaVenda->isChecked()) ValidarRecepcaoFisica();
}

void TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick() {
    const QVariant escolhido = pesquisaPedidoDestino();
    if (escolhido.isNull()) return;
    edtPedidoDestino->setText(QString::number(escolhido.toLongLong()));
    edtPedidoDestino->setFocus();
    // Called by hand for the same reason as in the reception search; it also asks back the boxes
    // of the destination being replaced.
    if (rdbNovoFaturamento->isChecked()) edtPedidoDestinoExit();
}

// One button serves both reasons: the reason picks the search and the column that receives the
// chosen number. The row is posted straight away, so the next read of the current row sees the new
// value.
void TF_eDocCancelamento::pesquisaDocumento() {
    if (!vVariosDocumentosComLeitor || !temColunasDocumentos() || selecao_.isEmpty()) return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    // An automatic reception is the system's to name.
    if (desistencia && vRecepcaoAutomatica) return;
    const QVariant escolhido = desistencia ? pesquisaRecepcao() : pesquisaPedidoDestino();
    if (escolhido.isNull()) return;
    selecao_.edit();
    selecao_.fieldByName(desistencia ? QStringLiteral("ID_RECEPCAO_PRODUTO") : QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))
        .setAsInteger(escolhido.toInt());
    selecao_.post();
}

// F3 is swallowed even while the search is disabled. Enter is taken over only on the column that
// belongs to the reason; on any other column the key goes on unchanged.
void TF_eDocCancelamento::teclaGrade(int& key) {
    if (key == Qt::Key_F3) {
        key = 0;
        if (btnPesquisaDocumento->isEnabled()) pesquisaDocumento();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const ui::GridColumn* coluna = grdDocumentosLeitor->selectedColumn();
        const QString campo = rdbDesistenciaVenda->isChecked() ? QStringLiteral("ID_RECEPCAO_PRODUTO")
                                                                : QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO");
        if (!coluna || coluna->fieldName() != campo) return;
        // The focus stays on the reason's column.
        key = 0;
        validaLinhaDocumento();
    }
}

// Checks the grid's current row after Enter. For a given-up sale that is the reception check. For
// a new invoicing, boxes sent to a replaced destination are settled first, then the note's own
// order is ruled out, and the general destination check comes last.
bool TF_eDocCancelamento::validaLinhaDocumento() {
    if (!vVariosDocumentosComLeitor || !temColunasDocumentos() || selecao_.isEmpty()) return true;
    // A value still being typed is posted first, so that the reads below see it and the edit and
    // post pairs start from a row at rest.
    if (selecao_.state() != db::State::Browse) selecao_.post();
    if (rdbDesistenciaVenda->isChecked()) return ValidarRecepcaoFisica();
    const double nota = selecao_.fieldByName("ID_NOTA_FISCAL").asFloat();
    const int destino = selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger();
    // The map gives 0 for a note with no transfer so far, which skips the undo. If the boxes went
    // to 200 and the row now says 300, the undo is asked for 200. On success the tick is cleared
    // and 300 goes on to the checks; on failure the row shows 200 again and the check ends.
    const int anterior = destinosTransferidos_.value(nota, 0);
    // Boxes moved to a replaced destination go back to the note's order first; while they cannot, it stays.
    if (anterior > 0 && anterior != destino) {
        const TTransferenciaExpedicao& transferencia = TransferenciaExpedicao();
        const double origem = selecao_.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
        const bool desfeita = !transferencia.desfazer || transferencia.desfazer(this, origem, anterior);
        selecao_.edit();
        if (desfeita) {
            destinosTransferidos_.remove(nota);
            selecao_.fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").setAsInteger(0);
        } else {
            selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(anterior);
        }
        selecao_.post();
        if (!desfeita) return false;
    }
    // The note's own order cannot be its destination, so the row goes back to 0, and
    // validaDocumentos will ask for a number again.
    if (destino > 0 && destino == selecao_.fieldByName("SEQUENCIAL_PEDIDO").asInteger()) {
        ValidaPedido(0, destino, destino);
        selecao_.edit();
        selecao_.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(0);
        selecao_.post();
        return false;
    }
    return ValidaPedidoDestino();
}

// Runs on each scroll of the selection, so it has to stay silent while code walks the rows, before
// the dialog is on screen and when the row holds a destination instead of a reception. It only
// warns; the cursor has already moved.
void TF_eDocCancelamento::linhaMudou() {
    if (percorrendo_ || !isVisible() || !vVariosDocumentosComLeitor || !rdbDesistenciaVenda->isChecked()) return;
    ValidarRecepcaoFisica();
}

// Reached after OK as well as after the exit button. After OK the undo answers true at once
// because vConfirma is set, so the same path serves both.
void TF_eDocCancelamento::FormClose(QObject* sender, ui::CloseAction& action) {
    // Boxes moved for a cancellation that did not happen go back; while they cannot, the dialog stays.
    if (!desfazerTransferencia()) {
        action = ui::CloseAction::None;
        return;
    }
    TF_Single_Form5::FormClose(sender, action);
}

bool TF_eDocCancelamento::validaJustificativa(const QString& texto) {
    if (texto.size() >= 15) return true;
    ui::Dialogs::messageDlg(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), ui::mtError, ui::mbOK);
    return false;
}

// Each failed check returns with the dialog still open. The justification is asked for in any
// case, the grid's rows only with several scanner notes, and the block for the edit boxes only
// with exactly one. With none, the justification is enough.
void TF_eDocCancelamento::SpeedButton3Click(QObject*) {
    if (!validaJustificativa(MemoJustificativaCancelamento->toPlainText())) return;
    if (vNotaFaturamento && vVariosDocumentosComLeitor && !validaDocumentos()) return;
    if (vNotaFaturamento && vQtdNfeSelecComLeitor == 1) {
        if (!rdbDesistenciaVenda->isChecked() && !rdbNovoFaturamento->isChecked()) {
            ui::Dialogs::messageDlg(kAtencao + QStringLiteral("Informe o Motivo do Cancelamento. Por favor verifique!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        // ValidarRecepcaoFisica accepts an empty box, so the missing number has to be caught here,
        // before that check runs.
        if (rdbDesistenciaVenda->isChecked() && vExigeRecepcaoFisicaDesistencia &&
            edtRecepcaoFisica->text().trimmed().isEmpty()) {
            ui::Dialogs::messageDlg(kAtencao + QStringLiteral("Para o motivo \"Desistência da Venda\" é obrigatório informar "
                                                              "uma Recepção Física encerrada e a mesma se encontra sem "
                                                              "preenchimento! Por favor, verifique!"),
                                    ui::mtWarning, ui::mbOK);
            edtRecepcaoFisica->setFocus();
            return;
        }
        // A reception typed but never left must pass its check too.
        if (rdbDesistenciaVenda->isChecked() && !ValidarRecepcaoFisica()) return;
        if (rdbNovoFaturamento->isChecked() && edtPedidoDestino->text().trimmed().isEmpty()) {
            ui::Dialogs::messageDlg(kAtencao + QStringLiteral("Para o motivo \"Novo Faturamento\" é obrigatório informar uma "
                                                              "Pedido de Destino e o mesmo se encontra sem preenchimento! "
                                                              "Por favor, verifique!"),
                                    ui::mtWarning, ui::mbOK);
            edtPedidoDestino->setFocus();
            return;
        }
        // The panel shows only for a new invoicing of a single note, so its visibility is what
        // limits this demand to that case.
        if (pnlRealizouTransferencia->isVisibleTo(this) && !ckbRealizaTransferencia->isChecked()) {
            ui::Dialogs::messageDlg(kAtencao + QStringLiteral("\nNão é possível prosseguir com o Cancelamento porque "
                                                              "restaram itens da expedição pra serem transferidos para o "
                                                              "Pedido de Destino! Por favor, clique novamente em "
                                                              "\"Transferência Expedição."),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
    }
    entrega(true);
    // Must be set before close, because FormClose calls desfazerTransferencia, which would
    // otherwise send the boxes back to the note's order.
    vConfirma = true;
    close();
}

void TF_eDocCancelamento::B_SairClick(QObject*) {
    entrega(false);
    close();
}

// Hands the window the answers, confirmed or not. The filter comes off first, so the window gets
// back its whole selection and not just the scanner notes. Only the number that fits the reason is
// passed and the other is sent as 0. With several notes both are 0, because the boxes were left
// empty and the numbers stand in the selection's rows.
void TF_eDocCancelamento::entrega(bool confirmado) {
    removeFiltro();
    janela_.setVariosDocumentosComLeitor(vVariosDocumentosComLeitor);
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    janela_.dadosCancelamento(MemoJustificativaCancelamento->toPlainText(), desistencia ? QStringLiteral("D") : QStringLiteral("N"),
                              confirmado, desistencia ? 0 : numeroDaCaixa(edtPedidoDestino),
                              desistencia ? numeroDaCaixa(edtRecepcaoFisica) : 0, 0);
}

} // namespace zelta

// --- The cancellation run -------------------------------------------------------------------

namespace zelta {

namespace {

// The note as the cancellation reads it.
struct NotaCancelamento {
    QString chave, situacao, cnpj, grupo, cidade, serie;
    double numero = 0;
    QDateTime dataCancelamento;
    int empresa = 0;
};

// Reads the note with its company and parameters in one query. The outer joins keep the note when
// either of those rows is absent, leaving the related fields empty.
NotaCancelamento leNota(double idNota) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NF.CHAVE_ACESSO, NF.SITUACAO, NF.NUMERO_DOCUMENTO, NF.CODIGO_EMPRESA,\n"
                          "       NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE,\n"
                          "       ZELTA.SO_NUMERO(E.CGC) CNPJ, P.EDOC_GRUPO, E.MUNICIPIO, NF.SERIE\n"
                          "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.EMPRESA E, ZELTA_NFE.PARAMETROS P\n"
                          " WHERE E.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA\n"
                          "   AND P.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA\n"
                          "   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
           {{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    NotaCancelamento n;
    // A note not found comes back with an empty situation, which cancelarNotaFiscal refuses like
    // any note that is not authorised.
    if (q.isEmpty()) return n;
    n.chave = q.fieldByName("CHAVE_ACESSO").asString().trimmed();
    n.situacao = q.fieldByName("SITUACAO").asString();
    n.numero = q.fieldByName("NUMERO_DOCUMENTO").asFloat();
    n.empresa = q.fieldByName("CODIGO_EMPRESA").asInteger();
    // Comes from the database clock when the note has no date yet. It is read once, so the
    // rehearsal and the real write in cancelarNotaFiscal work with the same moment.
    n.dataCancelamento = q.fieldByName("DATA_CANCELAMENTO_NFE").asDateTime();
    n.cnpj = q.fieldByName("CNPJ").asString();
    n.grupo = q.fieldByName("EDOC_GRUPO").asString();
    n.cidade = q.fieldByName("MUNICIPIO").asString();
    n.serie = q.fieldByName("SERIE").asString();
    return n;
}

// The reply's text after its first two fields.
QString textoRetornoCancelamento(const QString& resposta, const QString& delimitador) {
    return TCortaCampos::depoisDosCampos(resposta, delimitador, 2).trimmed();
}

// The service note as the manager holds it after the cancellation, found by
// its integration id: situation letter ("C", "A", or the manager's own word),
// cancellation protocol and date.
struct NFSeConsultada {
    QString situacao, protocoloCancelamento, dataCancelamento, motivo;
};

NFSeConsultada consultarNFSeCancelada(TConexaoManagerEdoc& conexao, double idNota) {
    // The id is written with format 'f' and no decimals because Qt's default for a double is six
    // significant digits: 12345678 would go out as 1.23457e+07 and match no note.
    const QString resposta = conexao.get(
        TConexaoManagerEdoc::caminho(QStringLiteral("nfse"), QStringLiteral("consulta")),
        {{QStringLiteral("Campos"), QStringLiteral("nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
                                                   "dtAutorizacao,nrps,serie,nprotcanc")},
         {QStringLiteral("visao"), QStringLiteral("TspdNFSe")},
         {QStringLiteral("Filtro"), QStringLiteral("idintegracao=") + QString::number(idNota, 'f', 0)}});
    conexao.validaException(resposta);
    NFSeConsultada n;
    const QStringList linhas = TConexaoManagerEdoc::linhas(resposta);
    // With no line in the reply the situation stays empty, which the caller treats as not
    // cancelled.
    if (linhas.isEmpty()) return n;
    const QStringList campos = conexao.campos(linhas.first());
    // The positions follow the order of the names in Campos, counted from 0: motivo is 2, situacao
    // 3, dtCancelamento 6 and nprotcanc 10. Adding or moving a name in that list means changing
    // these numbers too. A reply with fewer fields gives empty text rather than a failure.
    const QString situacao = campos.value(3).trimmed().toUpper();
    // Full words and single letters are brought to one letter, so "Cancelada " becomes "C". Any
    // other word passes through in upper case and equals neither of the letters the caller tests.
    n.situacao = situacao == u"CANCELADA" || situacao == u"C"    ? QStringLiteral("C")
                 : situacao == u"AUTORIZADA" || situacao == u"A" ? QStringLiteral("A")
                                                                 : situacao;
    n.motivo = campos.value(2).trimmed();
    n.dataCancelamento = campos.value(6).trimmed();
    n.protocoloCancelamento = campos.value(10).trimmed();
    return n;
}

} // namespace

// Cancels one note from start to end. It refuses what cannot be cancelled, marks the note as in
// processing, rehearses the database work, asks the manager, and then believes only a fresh query
// of the note, not the reply to the request. Service notes and product notes take separate
// branches, and each ends by writing its outcome to the log.
void cancelarNotaFiscal(TF_eDoc& janela, const QString& justificativa, double idNota) {
    const NotaCancelamento nota = leNota(idNota);
    if (nota.situacao != u"A") {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                               "\"Autorizada\"!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // A note carried by a manifest still in force cannot go: the manifest would list a cancelled document.
    if (QString mdfe; existeMDFeVigenteDocumento(0, idNota, &mdfe)) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que "
                                               "está com a situação \"") +
                                    mdfe + QStringLiteral("\"!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    setarSituacaoNFeProcessamento(idNota);
    if (!janela.dadosCancelamentoAtuais().cancelamento_nota) return;
    TConexaoManagerEdoc& conexao = janela.conexaoManager;
    try {
        janela.exibirLog(QStringLiteral("Configurando Cancelamento..."));
        db::Query base(DataBaseName());
        // The database's side is tried first and undone: what it refuses (a
        // title settled, a closed period) stops before the manager hears of
        // it. The manager is called with no transaction open (it answers in
        // its own time; every workstation would wait on the locks), and what
        // it decided is written after, in one unit.
        {
            // The inner block ends the rehearsal's transaction before the manager is called. An
            // exception from cancelarNFeBanco goes straight to the handlers below, and no request
            // is sent.
            db::Transaction ensaio(base.database());
            janela.cancelarNFeBanco(idNota, nota.dataCancelamento);
            ensaio.rollback();
        }
        // Repeats the rehearsed work for real, together with any further write the caller passes
        // in. The commit is reached only when both ran without an exception, so the two stand or
        // fall together.
        const auto cancelaNoBanco = [&](const std::function<void()>& alemDisso) {
            db::Transaction transacao(base.database());
            janela.cancelarNFeBanco(idNota, nota.dataCancelamento);
            if (alemDisso) alemDisso();
            transacao.commit();
        };
        janela.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        janela.exibirLog(QStringLiteral("Recebendo Retorno..."));
        // The page open in the window decides the kind of note. A service note is addressed by
        // city, RPS series and number, while a product note goes by its access key.
        if (janela.paginaAtiva() == TPaginaEdoc::NFSe) {
            const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfse"), QStringLiteral("cancela")),
                                                  {{QStringLiteral("NomeCidade"), nota.cidade},
                                                   {QStringLiteral("SerieRPS"), nota.serie},
                                                   {QStringLiteral("NumRPS"), QString::number(nota.numero, 'f', 0)},
                                                   {QStringLiteral("IDIntegracao"), QString::number(idNota, 'f', 0)},
                                                   {QStringLiteral("CNPJ"), nota.cnpj},
                                                   {QStringLiteral("Grupo"), nota.grupo}});
            conexao.validaException(resposta);
            const QString resultado = textoRetornoCancelamento(resposta, conexao.delimitador());
            // The city hall's answer decides, as the manager records it: a
            // refusal must not leave the note marked cancelled.
            const NFSeConsultada r = consultarNFSeCancelada(conexao, idNota);
            // Tested on the queried note, since a reply accepted by validaException only shows
            // that the request was taken.
            if (r.situacao == u"C") {
                cancelaNoBanco([&] {
                    db::Query grava(DataBaseName());
                    // The date is kept from the row when the manager sent none. The condition lets
                    // the write through for a note not yet cancelled, or for a cancelled one whose
                    // protocol is absent or equal. A note already cancelled under protocol 111 is
                    // not touched by an answer carrying 222.
                    grava.sql().setLines({
                        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL"),
                        QStringLiteral("   SET SITUACAO = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,"),
                        QStringLiteral(
                            "       DATA_CANCELAMENTO = NVL(TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)"),
                        QStringLiteral(" WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                        // A cancellation another clerk recorded meanwhile keeps its protocol.
                        QStringLiteral("   AND (NVL(SITUACAO, 'D') <> 'C'"),
                        QStringLiteral("        OR NVL(NUMERO_PROTOCOLO_CANCELAMENTO, :PROTOCOLO) = :PROTOCOLO)"),
                    });
                    grava.paramByName(QStringLiteral("PROTOCOLO")).setValue(r.protocoloCancelamento);
                    grava.paramByName(QStringLiteral("DATA")).setValue(r.dataCancelamento);
                    grava.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(idNota);
                    grava.execSql();
                    // Runs ahead of the commit, so an exception raised here keeps the whole
                    // cancellation from being committed.
                    db::requireWritten(
                        grava, QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                        {{QStringLiteral("ID"), idNota}});
                });
                janela.exibirLog(QString(), Qt::darkGreen);
                janela.exibirLog(QStringLiteral("Cancelamento de NFSe feito com sucesso!"), Qt::darkGreen);
                return;
            }
            // Only a clear "A" puts the note back as authorised. With any other word, or no answer
            // at all, the situation set before the call stays, since the outcome is still open.
            if (r.situacao == u"A") restaurarSituacaoNFe(idNota, QStringLiteral("A"));
            janela.exibirLog(QString(), Qt::darkGreen);
            // Shows the first text that is not empty: the text of the reply, then the reason found
            // in the query, then the raw reply, so the log has something to show for a refusal.
            janela.exibirLog(!resultado.isEmpty() ? resultado : !r.motivo.isEmpty() ? r.motivo : resposta.trimmed(), Qt::red);
            return;
        }
        // The justification goes to the manager in this branch; the request for a service note
        // carries none.
        const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("cancela")),
                                              {{QStringLiteral("ChaveNota"), nota.chave},
                                               {QStringLiteral("Justificativa"), justificativa},
                                               {QStringLiteral("CNPJ"), nota.cnpj},
                                               {QStringLiteral("Grupo"), nota.grupo}});
        conexao.validaException(resposta);
        const QString resultado = textoRetornoCancelamento(resposta, conexao.delimitador());
        TEnvioNFe envio(janela);
        const TRetornoManager r = envio.consultarNFePorChave(nota.chave, idNota);
        if (r.situacao == u"C") {
            // A null pointer makes an empty std::function, so the transaction holds just
            // cancelarNFeBanco's work. The protocol and date are recorded by the call that
            // follows.
            cancelaNoBanco(nullptr);
            janela.setarSituacaoNFeCancelada(nota.chave, r.protocoloCancelamento, r.dataCancelamento, idNota);
            janela.exibirLog(QString(), Qt::darkGreen);
            janela.exibirLog(resultado, Qt::darkGreen);
            return;
        }
        // The manager still holds the note authorised: it is, and must not
        // wait in processing for a resolve that has nothing to do.
        if (r.situacao == u"A") restaurarSituacaoNFe(idNota, QStringLiteral("A"));
        janela.exibirLog(QString(), Qt::darkGreen);
        janela.exibirLog(resultado.isEmpty() ? resposta.trimmed() : resultado, Qt::red);
    } catch (const Abort&) {
        // Caught ahead of the general handler so that an Abort leaves without the error box below.
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        // The parameter only chooses the wording. A value other than 0 points the clerk to the
        // progress field; 0, also used when the company has no parameter row, puts the error text
        // in the box itself.
        const int utilizaNfe =
            db::Query::scalar(QStringLiteral("SELECT NVL(UTILIZA_NFE, 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                              {{QStringLiteral("E"), nota.empresa}}, 0)
                .toInt();
        ui::Dialogs::messageDlg(
            utilizaNfe != 0
                ? QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho "
                                 "no campo \"Progresso\" !")
                : QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") + mensagem,
            ui::mtError, ui::mbOK);
        // Thrown again after the box is closed, so the caller also learns that the cancellation
        // failed. The text was taken out beforehand and travels on in the new exception.
        throw Exception(mensagem);
    }
}

} // namespace zelta
