// The load-detail form: its layout, opening, general data with their exit
// handlers, the save, and the closing and reopening of the load.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "shipping/U_DistribuicaoMarchant.h"
#include "shipping/U_DistribuicaoMarchantPeso.h"
#include "shipping/U_Faturamento_Agrupar_Romaneios.h"
#include "shipping/U_VerificaPeso.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_DetalheRomaneio.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Guard.h"
#include "shipping/U_Romaneio_Regras.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QThread>

namespace zelta {

namespace {

// Makes an edit bound to one column of the given source. A width of 0 leaves the field free to
// grow with its layout.
ui::DBEdit* edit(const QString& nome, const QString& campo, db::DataSource& fonte, QWidget* pai, int largura = 0) {
    auto* e = new ui::DBEdit(nome, pai);
    e->setDataSource(&fonte);
    e->setDataField(campo);
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}

ui::DBText* texto(const QString& nome, const QString& campo, db::DataSource& fonte, QWidget* pai) {
    auto* t = new ui::DBText(nome, pai);
    t->setDataSource(&fonte);
    t->setDataField(campo);
    return t;
}

// A code with its description beside it.
QWidget* linha(QWidget* pai, QWidget* codigo, QWidget* descricao) {
    // Adding the widgets to the layout makes this new row their parent in place of the panel they
    // were created on. ConfiguraPesquisas relies on that: it looks at the parent's layout to find
    // where the search button goes.
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(codigo);
    if (descricao) l->addWidget(descricao, 1);
    return w;
}

QGroupBox* painel(const QString& nome, const QString& titulo, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    return g;
}

// Blank text counts as empty like null does, but a stored 0 does not: its text is not blank.
// Checks that must treat 0 as missing compare the number instead, as B_GravaClick does.
bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// These two captions double as the state of the load: reabrir() compares the button's text with
// kReabrir to choose between closing and reopening. Setting any other text on btnEncerrar would
// make every click a closing.
const QString kFechar = QStringLiteral("&Fechar Romaneio");
const QString kReabrir = QStringLiteral("&Reabrir Romaneio");

} // namespace

// Builds the whole window in code: the general data in three columns, then the pages, then the
// queries and lookups, and finally the events. DS_Romaneio has no data set yet, so the bound
// fields stay empty until FormShow connects MainTable. Espera holds the waiting step as a
// callable, by default a sleep of the current thread, so that it can be replaced.
TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(QWidget* owner)
    : TF_DetailGrid2(owner), DS_Romaneio(QStringLiteral("DS_Romaneio")),
      Q_ModalidadePadrao(QStringLiteral("Data_Base"), QStringLiteral("Q_ModalidadePadrao")),
      Q_Certificado(QStringLiteral("Data_Base"), QStringLiteral("Q_Certificado")), Upd_Certificado(QStringLiteral("Upd_Certificado")),
      DS_Certificado(QStringLiteral("DS_Certificado")),
      Q_PagamentoFrete(QStringLiteral("Data_Base"), QStringLiteral("Q_PagamentoFrete")),
      Q_CteValePedagio(QStringLiteral("Data_Base"), QStringLiteral("Q_CteValePedagio")),
      Upd_PagamentoFrete(QStringLiteral("Upd_PagamentoFrete")), Upd_CteValePedagio(QStringLiteral("Upd_CteValePedagio")),
      DS_PagamentoFrete(QStringLiteral("DS_PagamentoFrete")), DS_CteValePedagio(QStringLiteral("DS_CteValePedagio")),
      Q_Item_Pedido(QStringLiteral("Data_Base"), QStringLiteral("Q_Item_Pedido")),
      Upd_Item_Pedido(QStringLiteral("Upd_Item_Pedido")), DS_Item_Pedido(QStringLiteral("DS_Item_Pedido")),
      Q_ItensSemLeitorCamdrel(QStringLiteral("Data_Base"), QStringLiteral("Q_ItensSemLeitorCamdrel")),
      DS_ItensSemLeitorCamdrel(QStringLiteral("DS_ItensSemLeitorCamdrel")),
      Q_Credito_Cliente(QStringLiteral("Data_Base"), QStringLiteral("Q_Credito_Cliente")),
      Q_PedidoFrete(QStringLiteral("Data_Base"), QStringLiteral("Q_PedidoFrete")),
      Q_FretePedidoAutomatico(QStringLiteral("Data_Base"), QStringLiteral("Q_FretePedidoAutomatico")),
      Q_ValoresTelaAutomatico(QStringLiteral("Data_Base"), QStringLiteral("Q_ValoresTelaAutomatico")),
      Qr_TipoTabelaFrete(QStringLiteral("Data_Base"), QStringLiteral("Qr_TipoTabelaFrete")),
      Q_TabelaPreco(QStringLiteral("Data_Base"), QStringLiteral("Q_TabelaPreco")),
      Upd_PedidoFrete(QStringLiteral("Upd_PedidoFrete")), Upd_FretePedidoAutomatico(QStringLiteral("Upd_FretePedidoAutomatico")),
      DS_PedidoFrete(QStringLiteral("DS_PedidoFrete")), DS_FretePedidoAutomatico(QStringLiteral("DS_FretePedidoAutomatico")),
      Espera([](int ms) { QThread::msleep(ms); }) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio"));
    setCaption(QStringLiteral("Detalhes Romaneio"));
    resize(1000, 770);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    btnImportarPesos = ToolBar1->addButton(QStringLiteral("btnImportarPesos"), QStringLiteral("Importar Pesos"));
    btnEncerrar = ToolBar1->addButton(QStringLiteral("btnEncerrar"), kFechar);

    auto* corpo = new QWidget(this);
    auto* colunas = new QHBoxLayout(corpo);
    Panel1 = painel(QStringLiteral("Panel1"), QString(), corpo);
    auto* campos = new QFormLayout(Panel1);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("PLACA_VEICULO"), DS_Romaneio, Panel1, 100);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("UF_PLACA"), DS_Romaneio, Panel1, 40);
    campos->addRow(QStringLiteral("Placa / UF"), linha(Panel1, DBEdit1, DBEdit2));
    edtPlacaCarreta = edit(QStringLiteral("edtPlacaCarreta"), QStringLiteral("PLACA_CARRETA"), DS_Romaneio, Panel1, 100);
    edtPlacaCarreta2 = edit(QStringLiteral("edtPlacaCarreta2"), QStringLiteral("PLACA_CARRETA2"), DS_Romaneio, Panel1, 100);
    campos->addRow(QStringLiteral("Carretas"), linha(Panel1, edtPlacaCarreta, edtPlacaCarreta2));
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("NUMERO_LACRE"), DS_Romaneio, Panel1);
    edtHorarioLacre = edit(QStringLiteral("edtHorarioLacre"), QStringLiteral("HORARIO_LACRE"), DS_Romaneio, Panel1, 70);
    campos->addRow(QStringLiteral("Lacre / Horário"), linha(Panel1, DBEdit6, edtHorarioLacre));
    edtCertificado = edit(QStringLiteral("edtCertificado"), QStringLiteral("NUMERO_CERTIFICADO"), DS_Romaneio, Panel1);
    campos->addRow(QStringLiteral("Certificado"), edtCertificado);
    edtSeloNumero = edit(QStringLiteral("edtSeloNumero"), QStringLiteral("SELO_FISCAL_NUMERO"), DS_Romaneio, Panel1, 110);
    edtSeloDigito = edit(QStringLiteral("edtSeloDigito"), QStringLiteral("SELO_FISCAL_DIGITO"), DS_Romaneio, Panel1, 40);
    edtSeloSerie = edit(QStringLiteral("edtSeloSerie"), QStringLiteral("SELO_FISCAL_SERIE"), DS_Romaneio, Panel1, 50);
    // linha takes a code and at most one description, so the seal's digit and series are added to
    // the same row afterwards. The row as a whole is pnlSeloFiscal, which lets FormShow hide the
    // three fields together.
    pnlSeloFiscal = linha(Panel1, edtSeloNumero, nullptr);
    pnlSeloFiscal->setObjectName(QStringLiteral("pnlSeloFiscal"));
    pnlSeloFiscal->layout()->addWidget(edtSeloDigito);
    pnlSeloFiscal->layout()->addWidget(edtSeloSerie);
    campos->addRow(QStringLiteral("Selo Fiscal"), pnlSeloFiscal);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), DS_Romaneio, Panel1, 90);
    DBText_Transportadora = texto(QStringLiteral("DBText_Transportadora"), QStringLiteral("RAZAO_SOCIAL"), DS_Romaneio, Panel1);
    campos->addRow(QStringLiteral("Transportadora"), linha(Panel1, DBEdit3, DBText_Transportadora));
    // These six modalities only stand in until the form is shown: AbreModalidades replaces both
    // lists with what the database offers. The first list is the text shown and the second the
    // value stored in the column, so both must keep the same length and order.
    rgModalidadeFrete = new ui::DBRadioGroup(QStringLiteral("rgModalidadeFrete"), QStringLiteral("Modalidade do Frete"), Panel1);
    rgModalidadeFrete->setItems({QStringLiteral("0 - Emitente (CIF)"), QStringLiteral("1 - Destinatário (FOB)"),
                                 QStringLiteral("2 - Terceiros"), QStringLiteral("3 - Próprio Remetente"),
                                 QStringLiteral("4 - Próprio Destinatário"), QStringLiteral("9 - Sem Frete")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("9")});
    rgModalidadeFrete->setDataSource(&DS_Romaneio);
    rgModalidadeFrete->setDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    campos->addRow(rgModalidadeFrete);
    edtPedidoCTe = edit(QStringLiteral("edtPedidoCTe"), QStringLiteral("ID_CTE_PEDIDO"), DS_Romaneio, Panel1, 90);
    campos->addRow(QStringLiteral("Pedido CT-e"), edtPedidoCTe);
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("ID_TIPO_OPERACAO_TRANSP"), DS_Romaneio, Panel1, 90);
    campos->addRow(QStringLiteral("Tipo Operação"), DBEdit10);
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_SETOR_ENTREGA"), DS_Romaneio, Panel1, 90);
    DBText_Setor = texto(QStringLiteral("DBText_Setor"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"), DS_Romaneio, Panel1);
    campos->addRow(QStringLiteral("Setor de Entrega"), linha(Panel1, DBEdit9, DBText_Setor));
    colunas->addWidget(Panel1, 3);

    auto* meio = new QWidget(corpo);
    auto* meioLayout = new QVBoxLayout(meio);
    meioLayout->setContentsMargins(0, 0, 0, 0);
    auto* equipe = painel(QStringLiteral("pnlEquipe"), QStringLiteral("Veículo e Equipe"), meio);
    auto* camposEquipe = new QFormLayout(equipe);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("CODIGO_VEICULO"), DS_Romaneio, equipe, 90);
    DBText_Veiculo = texto(QStringLiteral("DBText_Veiculo"), QStringLiteral("VEICULO_DESCRICAO"), DS_Romaneio, equipe);
    camposEquipe->addRow(QStringLiteral("Veículo"), linha(equipe, DBEdit8, DBText_Veiculo));
    DBEdit7 = edit(QStringLiteral("DBEdit7"), QStringLiteral("CODIGO_MOTORISTA"), DS_Romaneio, equipe, 90);
    DBText_Motorista = texto(QStringLiteral("DBText_Motorista"), QStringLiteral("MOTORISTA_NOME"), DS_Romaneio, equipe);
    camposEquipe->addRow(QStringLiteral("Motorista"), linha(equipe, DBEdit7, DBText_Motorista));
    edtEntregador = edit(QStringLiteral("edtEntregador"), QStringLiteral("CODIGO_ENTREGADOR"), DS_Romaneio, equipe, 90);
    DBText_Entregador = texto(QStringLiteral("DBText_Entregador"), QStringLiteral("ENTREGADOR_NOME"), DS_Romaneio, equipe);
    camposEquipe->addRow(QStringLiteral("Entregador 1"), linha(equipe, edtEntregador, DBText_Entregador));
    edtEntregador2 = edit(QStringLiteral("edtEntregador2"), QStringLiteral("CODIGO_ENTREGADOR2"), DS_Romaneio, equipe, 90);
    DBText_Entregador2 = texto(QStringLiteral("DBText_Entregador2"), QStringLiteral("ENTREGADOR_NOME2"), DS_Romaneio, equipe);
    camposEquipe->addRow(QStringLiteral("Entregador 2"), linha(equipe, edtEntregador2, DBText_Entregador2));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("ID_PESAGEM"), DS_Romaneio, equipe, 90);
    DBText_Pesagem = texto(QStringLiteral("DBText_Pesagem"), QStringLiteral("DESCRICAO_PESAGEM"), DS_Romaneio, equipe);
    camposEquipe->addRow(QStringLiteral("Pesagem"), linha(equipe, DBEdit5, DBText_Pesagem));
    meioLayout->addWidget(equipe);
    Panel2 = painel(QStringLiteral("Panel2"), QString(), meio);
    auto* camposGancho = new QFormLayout(Panel2);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("QUANTIDADE_GANCHO"), DS_Romaneio, Panel2, 90);
    edtPallet = edit(QStringLiteral("edtPallet"), QStringLiteral("QUANTIDADE_PALLET"), DS_Romaneio, Panel2, 90);
    camposGancho->addRow(QStringLiteral("Ganchos / Pallets"), linha(Panel2, DBEdit4, edtPallet));
    cbImportarPesos = new QCheckBox(QStringLiteral("Importar Pesos"), Panel2);
    cbImportarPesos->setObjectName(QStringLiteral("cbImportarPesos"));
    lblImportacao = new QLabel(Panel2);
    lblImportacao->setObjectName(QStringLiteral("lblImportacao"));
    camposGancho->addRow(cbImportarPesos, lblImportacao);
    meioLayout->addWidget(Panel2);
    Panel5 = painel(QStringLiteral("Panel5"), QStringLiteral("Container"), meio);
    auto* camposContainer = new QFormLayout(Panel5);
    edtContainer = edit(QStringLiteral("edtContainer"), QStringLiteral("NUMERO_CONTAINER"), DS_Romaneio, Panel5);
    edtLacreAgencia = edit(QStringLiteral("edtLacreAgencia"), QStringLiteral("NUMERO_LACRE_AGENCIA"), DS_Romaneio, Panel5);
    camposContainer->addRow(QStringLiteral("Container / Lacre Agência"), linha(Panel5, edtContainer, edtLacreAgencia));
    edtLacreNavio = edit(QStringLiteral("edtLacreNavio"), QStringLiteral("LACRE_NAVIO"), DS_Romaneio, Panel5);
    edtLacreInspecao = edit(QStringLiteral("edtLacreInspecao"), QStringLiteral("LACRE_INSPECAO"), DS_Romaneio, Panel5);
    camposContainer->addRow(QStringLiteral("Lacre Navio / Inspeção"), linha(Panel5, edtLacreNavio, edtLacreInspecao));
    meioLayout->addWidget(Panel5);
    gbFrete = new QGroupBox(QStringLiteral("Frete"), meio);
    gbFrete->setObjectName(QStringLiteral("gbFrete"));
    auto* frete = new QFormLayout(gbFrete);
    edtFrete = edit(QStringLiteral("edtFrete"), QStringLiteral("FRETE"), DS_Romaneio, gbFrete, 120);
    frete->addRow(QStringLiteral("Valor do Frete"), edtFrete);
    DBMemo_Justificativa = new ui::DBMemo(QStringLiteral("DBMemo_Justificativa"), gbFrete);
    DBMemo_Justificativa->setDataSource(&DS_Romaneio);
    DBMemo_Justificativa->setDataField(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
    DBMemo_Justificativa->setMaximumHeight(60);
    frete->addRow(QStringLiteral("Justificativa"), DBMemo_Justificativa);
    meioLayout->addWidget(gbFrete);
    meioLayout->addStretch(1);
    colunas->addWidget(meio, 3);

    GroupBox4 = painel(QStringLiteral("GroupBox4"), QStringLiteral("Situação do Cliente "), corpo);
    auto* credito = new QFormLayout(GroupBox4);
    // The titles pair by position with lblCredito. The last title label is kept in lblLimite
    // because FormShow rewords it according to the customer's kind of limit.
    const char* const titulos[6] = {"Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes", "Saldo", "Limite p/ Pedido"};
    for (int i = 0; i < 6; ++i) {
        lblCredito[i] = new QLabel(QStringLiteral("-"), GroupBox4);
        lblCredito[i]->setObjectName(QStringLiteral("lblCredito%1").arg(i));
        lblCredito[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* titulo = new QLabel(QString::fromUtf8(titulos[i]), GroupBox4);
        if (i == 5) {
            lblLimite = titulo;
            lblLimite->setObjectName(QStringLiteral("lblLimite"));
        }
        credito->addRow(titulo, lblCredito[i]);
    }
    colunas->addWidget(GroupBox4, 2);
    ClientLayout()->addWidget(corpo);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    tsPedidosSemLeitor = PageControl1->addPage(QStringLiteral("tsPedidosSemLeitor"), QStringLiteral("Pedidos Sem Leitor"));
    auto* itens = new QVBoxLayout(tsPedidosSemLeitor);
    gridItens = new ui::DataGrid(QStringLiteral("gridItens"), tsPedidosSemLeitor);
    itens->addWidget(gridItens, 1);
    auto* rodape = new QHBoxLayout;
    btnObterPeso = new ui::SpeedButton(QStringLiteral("btnObterPeso"), QStringLiteral("Obter Peso"), tsPedidosSemLeitor);
    btnObterPeso->setToolTip(QStringLiteral("Obter Peso Líquido da Pesagem Balanção informada"));
    rodape->addWidget(btnObterPeso);
    rodape->addStretch(1);
    lblValorTotal = new QLabel(tsPedidosSemLeitor);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    rodape->addWidget(lblValorTotal);
    itens->addLayout(rodape);
    tsPedidoSemLeitor = PageControl1->addPage(QStringLiteral("tsPedidoSemLeitor"), QStringLiteral("Pedido Sem Leitor"));
    auto* semLeitor = new QVBoxLayout(tsPedidoSemLeitor);
    gridItensSemLeitor = new ui::DataGrid(QStringLiteral("gridItensSemLeitor"), tsPedidoSemLeitor);
    semLeitor->addWidget(gridItensSemLeitor, 1);
    lblTotaisSemLeitor = new QLabel(tsPedidoSemLeitor);
    lblTotaisSemLeitor->setObjectName(QStringLiteral("lblTotaisSemLeitor"));
    semLeitor->addWidget(lblTotaisSemLeitor);
    tsCertificado = PageControl1->addPage(QStringLiteral("tsCertificado"), QStringLiteral("Certificado Sanitário Nacional"));
    auto* certificados = new QHBoxLayout(tsCertificado);
    gridCertificado = new ui::DataGrid(QStringLiteral("gridCertificado"), tsCertificado);
    certificados->addWidget(gridCertificado, 1);
    auto* botoes = new QVBoxLayout;
    btnAdicionaCertificado = new ui::SpeedButton(QStringLiteral("btnAdicionaCertificado"), QStringLiteral("Adiciona"), tsCertificado);
    btnModificaCertificado = new ui::SpeedButton(QStringLiteral("btnModificaCertificado"), QStringLiteral("Modifica"), tsCertificado);
    btnExcluiCertificado = new ui::SpeedButton(QStringLiteral("btnExcluiCertificado"), QStringLiteral("Exclui"), tsCertificado);
    btnModificaCertificado->setEnabled(false);
    for (auto* b : {btnAdicionaCertificado, btnModificaCertificado, btnExcluiCertificado}) botoes->addWidget(b);
    botoes->addStretch(1);
    certificados->addLayout(botoes);
    tsTransporte = PageControl1->addPage(QStringLiteral("tsTransporte"), QStringLiteral("Transporte"));
    auto* transporte = new QFormLayout(tsTransporte);
    edtProduto = edit(QStringLiteral("edtProduto"), QStringLiteral("CODIGO_PRODUTO"), DS_Romaneio, tsTransporte, 90);
    DBText_Produto = texto(QStringLiteral("DBText_Produto"), QStringLiteral("DESC_PRODUTO"), DS_Romaneio, tsTransporte);
    transporte->addRow(QStringLiteral("Produto Predominante"), linha(tsTransporte, edtProduto, DBText_Produto));
    lblNCM = new QLabel(QStringLiteral("-"), tsTransporte);
    lblNCM->setObjectName(QStringLiteral("lblNCM"));
    lblGTIN = new QLabel(tsTransporte);
    lblGTIN->setObjectName(QStringLiteral("lblGTIN"));
    transporte->addRow(QStringLiteral("NCM / GTIN"), linha(tsTransporte, lblNCM, lblGTIN));
    edtTipoCarga = edit(QStringLiteral("edtTipoCarga"), QStringLiteral("TIPO_CARGA"), DS_Romaneio, tsTransporte, 60);
    transporte->addRow(QStringLiteral("Tipo de Carga"), edtTipoCarga);
    edtCepInicial = edit(QStringLiteral("edtCepInicial"), QStringLiteral("CEP_INICIAL"), DS_Romaneio, tsTransporte, 110);
    edtCepFinal = edit(QStringLiteral("edtCepFinal"), QStringLiteral("CEP_FINAL"), DS_Romaneio, tsTransporte, 110);
    transporte->addRow(QStringLiteral("CEP Inicial / Final"), linha(tsTransporte, edtCepInicial, edtCepFinal));
    ConfiguraPagamentoFrete(tsTransporte);
    ConfiguraArmazem();
    ConfiguraRemessaLote();
    ClientLayout()->addWidget(PageControl1, 1);

    // These calls work on widgets, so they come after the pages are built. ConfiguraPesquisas in
    // particular dereferences every field named in kPesquisas, edtNotaRetorno included, and a
    // field not yet created would be a null pointer there.
    ConfiguraItens();
    ConfiguraItensSemLeitor();
    ConfiguraPesquisas();
    ConfiguraCertificados();
    ConfiguraFrete();

    // The exit handlers are what turn a typed code into its description and check it. Code that
    // sets one of these columns itself has to call the handler too, as Pesquisa and
    // TripulacaoDoVeiculo do.
    ui::bindExit(DBEdit2, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit);
    ui::bindExit(DBEdit3, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit3Exit);
    ui::bindExit(DBEdit5, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit5Exit);
    ui::bindExit(DBEdit7, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
    ui::bindExit(DBEdit8, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
    ui::bindExit(DBEdit9, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
    ui::bindExit(edtEntregador, this, &TF_Faturamento_Detalhe_Romaneio::edtEntregadorExit);
    ui::bindExit(edtEntregador2, this, &TF_Faturamento_Detalhe_Romaneio::edtEntregador2Exit);
    ui::bindExit(edtPedidoCTe, this, &TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit);
    ui::bindExit(edtProduto, this, &TF_Faturamento_Detalhe_Romaneio::edtProdutoExit);
    ui::bindExit(edtCepInicial, this, &TF_Faturamento_Detalhe_Romaneio::edtCepInicialExit);
    ui::bindExit(edtCepFinal, this, &TF_Faturamento_Detalhe_Romaneio::edtCepFinalExit);
    ui::bindClick(btnEncerrar, this, &TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick);
    ui::bindClick(btnImportarPesos, this, &TF_Faturamento_Detalhe_Romaneio::ImportarPesosClick);
    ui::bindClick(btnObterPeso, this, &TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem);
    // The clicked signal answers the user, not a setChecked from code, which is why FormShow calls
    // cbImportarPesosClick itself after deciding whether the box is visible.
    connect(cbImportarPesos, &QCheckBox::clicked, this, [this] { cbImportarPesosClick(); });
    fireCreate();
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    // The grid and the labels go with the window; the queries must not call back into them.
    Q_Item_Pedido.afterScroll = nullptr;
    Q_Item_Pedido.close();
}

// Without a table the answer is 0. It is the key bound to nearly every query of this form.
double TF_Faturamento_Detalhe_Romaneio::romaneio() const {
    return MainTable ? MainTable->fieldByName("SEQUENCIAL_ROMANEIO").asFloat() : 0;
}

// The caption is the only record of the mode, and AplicaBloqueioLacre is what sets it from the
// seal.
bool TF_Faturamento_Detalhe_Romaneio::reabrir() const { return btnEncerrar->text() == kReabrir; }

// A Brazilian state code gives the mask with a space after the letters, anything else the one
// without. For example " sp" is trimmed and raised to "SP" and gives "lll 9a99", while "XX" or an
// empty state gives "lll9a99".
QString TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const QString& uf) {
    static const QStringList estados = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return estados.contains(uf.trimmed().toUpper()) ? QStringLiteral("lll 9a99") : QStringLiteral("lll9a99");
}

// Prepares the window for the load in MainTable. The order matters: the table is connected first,
// the items are opened before the pages that depend on them are shown, and the seal lock comes
// after the general release of the fields. Several steps may put the load row into edit mode just
// by opening the form, such as the default freight modality or the container number.
void TF_Faturamento_Detalhe_Romaneio::FormShow(QObject* sender) {
    DS_Romaneio.setDataSet(MainTable);
    TF_Faturamento* faturamento = F_Faturamento;
    // The billing window's frete flag says that the form was opened to close the freight. In that
    // mode the weight import, the hook panel and the customer's credit are hidden.
    const bool fechaFrete = faturamento && faturamento->frete;
    db::Field& uf = MainTable->fieldByName("UF_PLACA");
    mascaraPlaca_ = MascaraPlaca(uf.asString());
    vCodigoModalidadeFrete = MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").asInteger();
    // Remembers the vehicle the load came with, so that leaving the field unchanged does not run
    // the vehicle checks again.
    vCodigoVeiculoOld = MainTable->fieldByName("CODIGO_VEICULO").asFloat();
    FirstTabField = DBEdit3;
    gbFrete->setEnabled(fechaFrete);
    // The parameters are read only when their query is open; otherwise the integration counts as
    // switched off.
    const bool multiCTe = faturamento && faturamento->Q_Parametros.active() &&
                          faturamento->Q_Parametros.fieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").asInteger() == 1;
    // The carrier's operation type belongs to the partner CT-e integration only.
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout())) form->setRowVisible(DBEdit10, multiCTe);
    DBEdit10->setEnabled(multiCTe);
    TF_DetailGrid2::FormShow(sender);

    // A load with at least one invoice has its general, hook and container panels disabled as a
    // whole.
    const bool faturado = MainTable->fieldByName("NOTAS_FISCAIS").asFloat() > 0;
    for (QWidget* p : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel5)})
        p->setEnabled(!faturado);
    vExecutouAtualizacaoLimiteCredCliente = false;

    // Weighing: its plate and state come from it.
    const bool comPesagem = !Vazio(MainTable->fieldByName("ID_PESAGEM"));
    DBEdit1->setEnabled(!comPesagem);
    DBEdit2->setEnabled(!comPesagem);

    // Export loads: a foreign customer or a company outside Brazil.
    v_pedido_exportacao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E "
                       " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       "   AND E.ID_ENTIDADE = C.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'E'"),
        {{QStringLiteral("ROMANEIO"), romaneio()}}, 0).toInt() > 0;
    // A company outside Brazil types its plates as they are.
    const QVariant paisEmpresa = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ PA.CODIGO_PAIS FROM ZELTA_FIS.EMPRESA E, ZELTA_FIS.PAIS PA "
                       " WHERE E.CODIGO_EMPRESA = :EMPRESA AND PA.ID_PAIS (+) = E.ID_PAIS"),
        {{QStringLiteral("EMPRESA"), MainTable->fieldByName("CODIGO_EMPRESA").value()}});
    // A company without a country code is not treated as foreign: only a known code other than 55
    // turns the load into an export one here.
    if (!paisEmpresa.isNull() && paisEmpresa.toInt() != 55) v_pedido_exportacao = true;
    // The mask has to be cleared before it is applied below. DBEdit2Exit returns at once for these
    // loads, so a later change of state does not bring a mask back.
    if (v_pedido_exportacao) mascaraPlaca_.clear();
    DBEdit1->setEditMask(mascaraPlaca_);
    if (v_pedido_exportacao)
        for (ui::DBEdit* placa : {edtPlacaCarreta, edtPlacaCarreta2}) placa->setEditMask(QString());

    // The orders of a load may belong to customers with different kinds of limit; the ordering
    // makes the lowest order number decide the wording.
    const QVariant limite = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ C.TIPO_LIMITE_PEDIDO FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C "
                       " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       " ORDER BY P.SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("ROMANEIO"), romaneio()}});
    lblLimite->setText(limite.toString() == QLatin1String("D") ? QStringLiteral("Limite p/ Dia") : QStringLiteral("Limite p/ Pedido"));

    // The container number is typed with the exporting company's mask, read
    // for the company chosen in the billing window's filter.
    const QVariant empresaFiltro = faturamento ? QVariant(faturamento->EmpresaSelecionada())
                                               : MainTable->fieldByName("CODIGO_EMPRESA").value();
    const QString mascaraContainer =
        db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ MASCARA_NUMERO_CONTAINER FROM ZELTA_VEN.PARAMETRO_EXPORTACAO "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), empresaFiltro}})
            .toString();
    // A company without a container mask leaves the field as free text.
    if (!mascaraContainer.trimmed().isEmpty()) edtContainer->setEditMask(mascaraContainer);

    const int empresa = MainTable->fieldByName("CODIGO_EMPRESA").asInteger();
    // This query stays open on purpose: its LOTE column is used further down, once the items are
    // open, to decide on the lot column of the grid.
    db::Query parametros(QStringLiteral("Data_Base"));
    parametros.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(UTILIZA_SELO_FISCAL, 0) SELO, NVL(INF_NUMERO_LOTE_PRODUTO, 0) LOTE "
                                   "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                    {{QStringLiteral("EMPRESA"), empresa}});
    const bool selo = !parametros.isEmpty() && parametros.fieldByName("SELO").asInteger() == 1;
    // Hiding the row widget alone would leave its "Selo Fiscal" label behind, so the form row is
    // hidden as well. A company without a parameter row counts as not using the seal.
    pnlSeloFiscal->setVisible(selo);
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout())) form->setRowVisible(pnlSeloFiscal, selo);
    // Runs after MainTable is connected because it may write a default modality into the load row.
    AbreModalidades(empresa);
    if (fechaFrete) {
        btnImportarPesos->setVisible(false);
        cbImportarPesos->setVisible(false);
        Panel2->setVisible(false);
        GroupBox4->setVisible(false);
    } else {
        if (db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(IMPORTA_PESOS_PEDIDO, 0) FROM ZELTA_VEN.PARAMETROS "
                                             " WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{QStringLiteral("EMPRESA"), empresa}}, 0).toInt() == 1)
            PreencheItensDosPedidos();
        vRamoAtividade = BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAMO_ATIVIDADE"),
                                    QStringLiteral("CODIGO_EMPRESA"), QString(), QString::number(empresa)).toString();
    }
    try {
        vUtilizaLimiteCreditoRpl = db::Query::scalar(
            QStringLiteral("SELECT /*PRG#4407*/ NVL(UTILIZA_LIMITE_CREDITO_RPL, 0) FROM ZELTA_VEN.PARAMETROS "
                           " WHERE CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), EmpresaAtual()}}, 0);
    } catch (const std::exception&) {
        // A company without the setting works with the live credit figures.
        vUtilizaLimiteCreditoRpl = 0;
    }
    // The branch "OUTR" decides which item page is used: such companies see "Pedido Sem Leitor"
    // and the others "Pedidos Sem Leitor". The conditions below contradict each other on this
    // flag, so the two pages are not shown together.
    const bool outr = vRamoAtividade == QLatin1String("OUTR");
    const bool semLeitor = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I "
                                                            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                                            "   AND I.MODO_EMBARQUE = 'B'"),
                                             {{QStringLiteral("ROMANEIO"), romaneio()}}, 0).toInt() > 0;
    tsPedidoSemLeitor->setTabVisible(semLeitor && outr);
    if (semLeitor && outr) {
        AbreItensSemLeitor();
        RegravaItensSemLeitor();
    }
    // The items must be opened before comItens is worked out, since an inactive or empty query
    // hides their page and the weight import.
    AbreItens();
    gridItens->column(QStringLiteral("colLote"))
        ->setVisible(v_pedido_exportacao || (!parametros.isEmpty() && parametros.fieldByName("LOTE").asInteger() == 1));
    const bool comItens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() && !outr;
    if (!fechaFrete) {
        btnImportarPesos->setVisible(comItens);
        cbImportarPesos->setVisible(comItens);
        // Called by hand because changing the visibility of the box raises no click.
        cbImportarPesosClick();
    }
    tsPedidosSemLeitor->setTabVisible(comItens);
    const bool csn = !fechaFrete &&
                     db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(UTILIZA_CONTROLE_CSN, 0) FROM ZELTA_VEN.PARAMETROS "
                                                      " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                       {{QStringLiteral("EMPRESA"), empresa}}, 0).toInt() == 1;
    tsCertificado->setTabVisible(csn);
    // The certificates are read only for companies that control them. Elsewhere the query stays
    // closed, which GravaCertificadoPendente takes as nothing to save.
    if (csn) Q_Certificado.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    // Both calls settle the visibility of their own page, so they come before the line that hides
    // the page control when no page is left to show.
    MostraTransporte();
    MostraArmazem();
    PageControl1->setVisible(comItens || csn || tsTransporte->tabVisible() || tsPedidoSemLeitor->tabVisible() ||
                             tsExpedicaoArmazem->tabVisible());
    // The item page wins when it is there, then the page of items without reader; with neither,
    // the page control keeps whichever page it had.
    if (comItens) PageControl1->setActivePage(tsPedidosSemLeitor);
    else if (tsPedidoSemLeitor->tabVisible()) PageControl1->setActivePage(tsPedidoSemLeitor);
    if (comItens && !fechaFrete) GroupBox4->setVisible(true);
    MostraCredito();
    ExibeRemessaFormacaoLote();

    // Hooks and pallets by the user's rights.
    usuario = UsuarioAtual();
    db::Query direitos(QStringLiteral("Data_Base"));
    direitos.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(PERMITE_INF_QTDE_GANCHOS_ROMAN, 0) GANCHOS, "
                                 "       NVL(PERMITE_INF_QTDE_PALLET_ROMAN, 0) PALLETS "
                                 "  FROM ZELTA_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(:USUARIO)"),
                  {{QStringLiteral("USUARIO"), usuario}});
    HabilitaComponente(DBEdit4, !direitos.isEmpty() && direitos.fieldByName("GANCHOS").asInteger() != 0);
    HabilitaComponente(edtPallet, !direitos.isEmpty() && direitos.fieldByName("PALLETS").asInteger() != 0);

    ProtegeDadosFaturados();
    // A load that already has a billing date can be neither closed nor reopened from here.
    btnEncerrar->setEnabled(MainTable->fieldByName("DATA_FATURAMENTO").isNull());
    // The form opens in the mode the stored seal dictates: with a seal the button offers reopening
    // and the container data are locked.
    AplicaBloqueioLacre(MainTable->fieldByName("NUMERO_LACRE").asString());
    PreparaFrete(fechaFrete);
    MostraContainer();
    // With the plate asked at shipping, a weighed load keeps the weighing's plate.
    if (faturamento && faturamento->Q_Parametros.active() &&
        faturamento->Q_Parametros.fieldByName("SOLICITA_PLACA_EXPEDICAO").asInteger() == 1 &&
        comPesagem)
        for (QWidget* w :
             {static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2)})
            w->setEnabled(false);
    MostraPedidoCTe();
    // Saving a typed freight closes it: only a clerk with the freight-closing right may type it.
    if (!permiteFecharFrete_) gbFrete->setEnabled(false);
}

// The freight modalities the company's NF-e version offers; a load without
// one takes the list's first.
void TF_Faturamento_Detalhe_Romaneio::AbreModalidades(int empresa) {
    // A null setting and a missing parameter row both fall back to 3.10, the first through NVL in
    // the SQL and the second through the default of the call.
    const QString versao = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(VERSAO_XML_NFE, '3.10') FROM ZELTA_VEN.PARAMETROS "
                                                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                             {{QStringLiteral("EMPRESA"), empresa}}, QStringLiteral("3.10"))
                               .toString();
    Q_ModalidadePadrao.close();
    // Only the leading digit is passed on. "3.10" gives 3 and the query returns just the
    // modalities 0, 1, 2, 3, 4 and 9; "4.00" gives 4, the test :VERSAO > 3 holds and the whole
    // table is offered.
    Q_ModalidadePadrao.open({{QStringLiteral("VERSAO"), versao.left(1).toInt()}});
    QStringList titulos, codigos;
    for (Q_ModalidadePadrao.first(); !Q_ModalidadePadrao.eof(); Q_ModalidadePadrao.next()) {
        codigos << Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").asString();
        titulos << Q_ModalidadePadrao.fieldByName("DESCRICAO").asString();
    }
    rgModalidadeFrete->setItems(titulos, codigos);
    db::Field& modalidade = MainTable->fieldByName("CODIGO_MODALIDADE_FRETE");
    // Only a null modality takes the default; a stored 0 is a real choice and stays. The row is
    // put into edit mode first, so opening such a load already leaves a change waiting to be
    // saved.
    if (modalidade.isNull() && !codigos.isEmpty()) {
        if (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert) MainTable->edit();
        modalidade.setValue(codigos.first().toInt());
    }
}

void TF_Faturamento_Detalhe_Romaneio::ProtegeDadosFaturados() {
    // The edits sit inside row widgets, not directly in the panels; findChildren searches all
    // levels and so reaches them. Every edit of the three panels gets the same answer here, so a
    // step that locks a single field has to run after this one.
    const bool faturado = MainTable->fieldByName("NOTAS_FISCAIS").asFloat() > 0;
    for (QWidget* p : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel5)})
        for (auto* e : p->findChildren<ui::DBEdit*>()) HabilitaComponente(e, !faturado);
}

// The seal number alone decides between the two modes, not the release date. "A123" locks the
// container panel and offers "&Reabrir Romaneio"; a null or blank seal unlocks it and offers
// "&Fechar Romaneio". FormShow and btnEncerrarClick both come through here, so the caption and the
// locks change together.
void TF_Faturamento_Detalhe_Romaneio::AplicaBloqueioLacre(const QString& lacre) {
    const bool lacrado = !lacre.trimmed().isEmpty();
    // The transport data stay open: the billing window's rules check every
    // save of a sealed load; the container data and the items are locked.
    HabilitaControlesMarcados(Panel5, !lacrado, 99);
    btnEncerrar->setText(lacrado ? kReabrir : kFechar);
    AtualizaEditabilidadeItens();
}

// The flag is set before the inherited close because that is where the question about saving may
// be asked. An item row still being edited is posted only once the close was not refused; with
// CloseAction::None the window stays and so does the edit.
void TF_Faturamento_Detalhe_Romaneio::FormClose(QObject* sender, ui::CloseAction& action) {
    // A save offered on closing is a save of this editor.
    if (F_Faturamento) F_Faturamento->grava_romaneio = true;
    TF_DetailGrid2::FormClose(sender, action);
    if (action != ui::CloseAction::None && Q_Item_Pedido.active() &&
        (Q_Item_Pedido.state() == db::State::Edit || Q_Item_Pedido.state() == db::State::Insert))
        Q_Item_Pedido.post();
}

// With the risk service's trip monitoring, a load with a planned route needs carrier and driver.
void TF_Faturamento_Detalhe_Romaneio::VerificaMonitoramento() {
    // Used both by the save and by the closing of a load. It stays silent unless the company's
    // integration layout is "T" and the load has a stored route. The route is read from the
    // database, while carrier and driver are judged by the text on screen. A refusal ends in
    // abort(), so callers have no result to test.
    const QVariant layout = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ LAYOUT_INTEGRACAO FROM ZELTA_VEN.PARAMETROS "
                                                             " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                              {{QStringLiteral("EMPRESA"), MainTable->fieldByName("CODIGO_EMPRESA").value()}});
    if (layout.toString() != QLatin1String("T")) return;
    const QString rota = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ POLYLINE_ROTEIRIZADOR FROM ZELTA_VEN.ROMANEIO "
                                                          " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                           {{QStringLiteral("ROMANEIO"), romaneio()}}).toString();
    if (rota.trimmed().isEmpty()) return;
    if (DBEdit3->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento "
                                               "de Viagens Trafegus!"), ui::mtWarning, ui::mbOK);
        abort();
    }
    if (DBEdit7->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento "
                                               "de Viagens Trafegus!"), ui::mtWarning, ui::mbOK);
        abort();
    }
}

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(QObject* sender) {
    // Leaves the focused field first, so that a code typed just before the click is checked and
    // described before the row is judged.
    ExecutaOnExit();
    VerificaMonitoramento();
    if (F_Faturamento) {
        const db::DataSet& p = F_Faturamento->Q_Parametros;
        // findField is asked first because the parameter may be missing from the query's columns;
        // then the check is skipped.
        if (p.active() && p.findField(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")) &&
            p.fieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").asInteger() == 1) {
            const QString m = QString::number(vCodigoModalidadeFrete);
            // A code of 0 counts as not filled in. With modality 0, driver 15, vehicle 0 and
            // carrier 7 the save is refused because of the vehicle alone.
            const auto zero = [this](const char* c) { return !(MainTable->fieldByName(c).asFloat() != 0); };
            if ((m.startsWith(u'0') || m.startsWith(u'3')) &&
                (zero("CODIGO_MOTORISTA") || zero("CODIGO_VEICULO") || zero("SEQUENCIAL_TRANSPORTADORA"))) {
                ui::Dialogs::messageBox(QStringLiteral("Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\r"
                                                       "Neste caso, os campos, Motorista, Veículo e Transportadora são "
                                                       "Obrigatórios. Verifique!"),
                                        QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
                abort();
            }
        }
    }
    // Comes after the refusals above: posting a certificate writes it to the database at once, and
    // a save refused later would not take it back.
    GravaCertificadoPendente();
    // Only the page in front is rewritten, since that is the one the user may have been typing in.
    if (tsPedidoSemLeitor->tabVisible() && PageControl1->activePage() == tsPedidoSemLeitor) RegravaItensSemLeitor();
    // An item row still being edited has to be posted before the inherited save, or its typed
    // values would stay in the edit buffer.
    if (Q_Item_Pedido.active() && (Q_Item_Pedido.state() == db::State::Edit || Q_Item_Pedido.state() == db::State::Insert))
        Q_Item_Pedido.post();
    TF_DetailGrid2::B_GravaClick(sender);
}

// Writes the load row. When the form was opened to close the freight, a changed freight value also
// records who closed it and when.
void TF_Faturamento_Detalhe_Romaneio::Grava() {
    ExecutaOnExit();
    TF_Faturamento* faturamento = F_Faturamento;
    if (faturamento) faturamento->grava_romaneio = true;
    // Clears the flag however this method ends, by a normal return, a refusal or a database error.
    // The billing window therefore sees GravandoFreteRomaneio raised only while the row is being
    // written.
    const auto fim = qScopeGuard([faturamento] {
        if (faturamento) faturamento->GravandoFreteRomaneio = false;
    });
    if (faturamento && faturamento->frete && MainTable &&
        (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert)) {
        db::Field& valor = MainTable->fieldByName("FRETE");
        // Null is compared apart from the value: going from null to 0 is a change and closes the
        // freight, while 1500 left at 1500 is not. The values are compared as decimals, so the
        // type the old value is held in does not matter.
        const bool mudou = valor.value().isNull() != valor.oldValue().isNull() ||
                           (!valor.isNull() && valor.asDecimal() != db::values::toDecimal(valor.oldValue()));
        // An unchanged freight passes without the right, so such a user can still save the rest of
        // the load.
        if (mudou && !permiteFecharFrete_) {
            ui::Dialogs::messageDlg(QStringLiteral("Usuário sem permissão para fechar o frete !"), ui::mtError,
                                    ui::mbOK);
            abort();
        }
        if (mudou) {
            faturamento->GravandoFreteRomaneio = true;
            MainTable->fieldByName("USUARIO_FECHAMENTO_FRETE").setAsString(UsuarioAtual());
            // The time comes from the server, so closings made at different workstations share one
            // clock.
            MainTable->fieldByName("DATA_FECHAMENTO_FRETE").setAsDateTime(DataHoraServidor());
        }
    }
    GravaRegistro();
}

// --- Closing and reopening ------------------------------------------------------------------

// Posts the load row and writes it at once; the row goes back to edit mode.
void TF_Faturamento_Detalhe_Romaneio::GravaRomaneioJa() {
    if (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert) MainTable->post();
    // commitUpdates, which marks the cached changes as written, comes after the transaction on
    // purpose: if applyUpdates throws, that line is not reached and the changes remain pending.
    // The final edit() is needed because the form goes on being used with an editable row.
    ExecutaNaTransacao(MainTable->database(), [this] { MainTable->applyUpdates(); });
    MainTable->commitUpdates();
    MainTable->edit();
}

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(QObject*) {
    // Raised before either path, since Fechar tests this flag when it looks for an unclosed
    // freight.
    if (F_Faturamento) F_Faturamento->grava_romaneio = true;
    if (reabrir())
        Reabrir();
    else
        Fechar();
    // Reopening clears the seal and closing demands one, so reading it again after a completed run
    // turns the button into its opposite. A refusal leaves through abort() and does not reach this
    // line.
    AplicaBloqueioLacre(MainTable->fieldByName("NUMERO_LACRE").asString());
}

// Undoes a closing: it clears the release data and the seal and takes the items back to not
// shipped. The orders are asked in the database for a billing date, because another clerk may have
// billed one since this form was opened.
void TF_Faturamento_Detalhe_Romaneio::Reabrir() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reabrir o romaneio? "), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_VEN.PEDIDO "
                                         " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND DATA_FATURAMENTO IS NOT NULL"),
                          {{QStringLiteral("ROMANEIO"), romaneio()}}, 0).toInt() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"),
                                ui::mtError, ui::mbOK);
        abort();
    }
    if (MainTable->state() != db::State::Edit) MainTable->edit();
    MainTable->fieldByName("DATA_LIBERACAO_FATURAMENTO").clear();
    MainTable->fieldByName("USUARIO_LIBERACAO_FATURAMENTO").clear();
    MainTable->fieldByName("NUMERO_LACRE").clear();
    if (Q_Item_Pedido.active()) {
        // The row being edited is posted before the loop moves the cursor away from it.
        if (Q_Item_Pedido.state() == db::State::Edit) Q_Item_Pedido.post();
        for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next()) {
            Q_Item_Pedido.edit();
            // Reverses what Fechar did to a cancelled item. An item of 40 was set to quantity 0
            // with the label "CANCELADO"; here the label goes and QUANTIDADE_ORIGINAL brings the
            // 40 back.
            if (Q_Item_Pedido.fieldByName("CANCELADO").asInteger() == 1 &&
                Q_Item_Pedido.fieldByName("MODO_EMBARQUE").asString() == QLatin1String("B")) {
                Q_Item_Pedido.fieldByName("ROTULO").clear();
                Q_Item_Pedido.fieldByName("QUANTIDADE")
                    .setValue(Q_Item_Pedido.fieldByName("QUANTIDADE_ORIGINAL").value());
            }
            // Applies to each item, cancelled or not, so the next closing decides on all of them
            // afresh.
            Q_Item_Pedido.fieldByName("EXPEDIDO").setValue(0);
            Q_Item_Pedido.post();
        }
    }
    GravaRomaneioJa();
}

// Closes the load for billing. It asks for confirmation and then checks the seal, the monitoring
// data, the freight and each item, before it stamps the release date and user. The stamps come
// last, so a load refused on any check is not released.
void TF_Faturamento_Detalhe_Romaneio::Fechar() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja fechar o Romaneio? "), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The seal typed last reaches the row when its field is left.
    if (DBEdit6->hasFocus()) ExecutaOnExit();
    if (Vazio(MainTable->fieldByName("NUMERO_LACRE"))) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É necessário informar o número do lacre!"), ui::mtError, ui::mbOK);
        abort();
    }
    VerificaMonitoramento();
    TF_Faturamento* faturamento = F_Faturamento;
    // Read again from the row because the modality may have been changed since the form was shown.
    vCodigoModalidadeFrete = MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").asInteger();
    bool consistePeso = false;
    if (faturamento) {
        const db::DataSet& p = faturamento->Q_Parametros;
        const bool fechamentoFrete = p.active() && p.fieldByName("FECHAMENTO_FRETE_FATURAMENTO").asInteger() == 1;
        // The freight has to be closed only if the company works that way and the modality is 0,
        // or 3 with a freight charged to the customer. Modality 1 gives false even with the
        // parameter on. The result goes into the billing window's shared flag, which Grava and
        // FormShow read as well.
        faturamento->frete = fechamentoFrete && (vCodigoModalidadeFrete == 0 ||
                                                 (vCodigoModalidadeFrete == 3 && faturamento->cobrarFreteCliente(romaneio())));
        // A freight that needs closing but has no closing date stops the load here, before any
        // item is touched.
        if (faturamento->grava_romaneio && faturamento->frete &&
            MainTable->fieldByName("DATA_FECHAMENTO_FRETE").isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"),
                                    ui::mtWarning, ui::mbOK);
            abort();
        }
        // The net weight is checked only where the parameter exists and is 1; without the billing
        // window the check stays off.
        consistePeso = p.active() && p.findField(QStringLiteral("CONSISTE_EXPED_PESO_LIQUIDO")) &&
                       p.fieldByName("CONSISTE_EXPED_PESO_LIQUIDO").asInteger() == 1;
    }
    if (Q_Item_Pedido.active()) {
        if (Q_Item_Pedido.state() == db::State::Edit) Q_Item_Pedido.post();
        for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next()) {
            // Returns the field of the current row, so the same lambda serves for reading the
            // values and, after edit(), for writing them.
            const auto valor = [this](const char* c) -> db::Field& { return Q_Item_Pedido.fieldByName(c); };
            ItemFechamento item;
            item.pedido = valor("NUMERO_PEDIDO").asFloat();
            item.produto = valor("CODIGO_PRODUTO").asString();
            item.descricao = valor("DESCRICAO").asString();
            item.peso = valor("QUANTIDADE_PESO").asDecimal();
            item.quantidade = valor("QUANTIDADE_EXPEDIDO").asDecimal();
            item.pesoLiquido = valor("PESO_LIQUIDO").asDecimal();
            item.cancelado = valor("CANCELADO").asInteger() == 1;
            // The rule itself lives in VerificaItemFechamento, which answers the refusal text or
            // an empty string. Copying the values into a plain structure keeps that rule free of
            // any data set.
            const QString recusa = VerificaItemFechamento(item, consistePeso);
            if (!recusa.isEmpty()) {
                ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
                abort();
            }
            if (item.cancelado) {
                // A cancelled item counts as handled: it is marked as shipped with quantity 0. The
                // original quantity remains in its own column, from which Reabrir restores it.
                Q_Item_Pedido.edit();
                valor("ROTULO").setAsString(QStringLiteral("CANCELADO"));
                valor("EXPEDIDO").setValue(1);
                valor("QUANTIDADE").setValue(0);
                Q_Item_Pedido.post();
            } else if (item.quantidade > 0 && valor("MODO_EMBARQUE").asString() == QLatin1String("B")) {
                // Only items of mode "B" with a quantity shipped are marked here. With 0 shipped,
                // or with another mode, the row stays as it was.
                Q_Item_Pedido.edit();
                valor("EXPEDIDO").setValue(1);
                Q_Item_Pedido.post();
            }
        }
    }
    // The load row may have left edit mode since the form was opened, and setting a field needs it
    // there.
    if (MainTable->state() != db::State::Edit) MainTable->edit();
    MainTable->fieldByName("DATA_LIBERACAO_FATURAMENTO").setAsDateTime(DataHoraServidor());
    MainTable->fieldByName("USUARIO_LIBERACAO_FATURAMENTO").setAsString(UsuarioAtual());
    GravaRomaneioJa();
}

// --- Exit handlers ----------------------------------------------------------------------------

namespace {

// The description of a typed code into its field; an unknown code is refused
// with `erro` and its description cleared.
void Descreve(db::Query* tabela, const QString& campoCodigo, const QString& campoDescricao, const QString& sql,
              const QString& erro) {
    if (!tabela || !tabela->active()) return;
    db::Field& codigo = tabela->fieldByName(campoCodigo);
    db::Field& descricao = tabela->fieldByName(campoDescricao);
    // An empty code is accepted: it only clears the description. The description is touched only
    // if it holds something, so leaving an empty field changes nothing in the row.
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
        if (!descricao.isNull()) descricao.clear();
        return;
    }
    // A null answer means either that the code does not exist or that its record has no
    // description; both are refused in the same way.
    const QVariant valor = db::Query::scalar(sql, {{QStringLiteral("CODIGO"), codigo.value()}});
    if (valor.isNull()) {
        descricao.clear();
        ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
        abort();
    }
    // Written only when it differs, so tabbing through an unchanged field does not mark the row as
    // modified.
    if (descricao.asString() != valor.toString()) descricao.setValue(valor);
}

// An employee's name; an inactive employee is refused with `inativo`.
void DescreveFuncionario(db::Query* tabela, const char* campoCodigo, const char* campoNome, const char* inativo) {
    if (!tabela || !tabela->active()) return;
    db::Field& codigo = tabela->fieldByName(campoCodigo);
    db::Field& nome = tabela->fieldByName(campoNome);
    db::Query f(QStringLiteral("Data_Base"));
    f.open(QStringLiteral("SELECT /*PRG#4407*/ NOME, ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo.value()}});
    // Unlike Descreve, an unknown code is not refused: the name simply becomes null. An empty code
    // takes the same path, because a comparison with null finds no row. Only an employee who
    // exists but whose entity is inactive stops the user.
    const QVariant valor = f.isEmpty() ? QVariant() : f.fieldByName("NOME").value();
    if (nome.value() != valor) nome.setValue(valor);
    if (!valor.isNull() && EntidadeAtiva(f.fieldByName("ID_ENTIDADE").asFloat()) == 0) {
        ui::Dialogs::messageDlg(QString::fromUtf8(inativo), ui::mtError, ui::mbOK);
        abort();
    }
}

} // namespace

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit() {
    // Export loads type their plates without a mask, so the state has no say there.
    if (v_pedido_exportacao || !MainTable) return;
    mascaraPlaca_ = MascaraPlaca(MainTable->fieldByName("UF_PLACA").asString());
    DBEdit1->setEditMask(mascaraPlaca_);
}

// Checks the carrier and then refreshes what hangs on it: the trip page, the CT-e order row and
// the freight. An unknown or inactive carrier leaves through abort() before any of these.
void TF_Faturamento_Detalhe_Romaneio::DBEdit3Exit() {
    Descreve(MainTable, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
             QStringLiteral("SELECT NVL(RAZAO_SOCIAL, NOME) FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :CODIGO"),
             QStringLiteral("Transportadora não cadastrada!"));
    // A CT-e order is issued by one carrier, so it cannot outlive the removal of the carrier and
    // is cleared with it.
    if (!MainTable || Vazio(MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA"))) {
        if (MainTable && !MainTable->fieldByName("ID_CTE_PEDIDO").isNull())
            MainTable->fieldByName("ID_CTE_PEDIDO").clear();
        return;
    }
    db::Query t(QStringLiteral("Data_Base"));
    t.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR, ID_ENTIDADE "
                          "  FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :CODIGO"),
           {{QStringLiteral("CODIGO"), MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").value()}});
    // The query is read without testing for an empty result, because Descreve has just found this
    // carrier.
    if (EntidadeAtiva(t.fieldByName("ID_ENTIDADE").asFloat()) == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. "
                                               "Verificar o Cadastro de Entidades! "),
                                ui::mtError, ui::mbOK);
        abort();
    }
    MostraTransporte();
    MostraPedidoCTe();
    edtPedidoCTe->setToolTip(t.fieldByName("GERAR").asInteger() == 1
                                 ? QStringLiteral("A transportadora gera Conhecimento de Transporte: informe o Pedido CT-e.")
                                 : QString());
    RefrescaFrete();
}

// Copies the container number of the load's orders into the load row. With containers on orders 10
// and 12, the one of order 10 is taken, as the query sorts by order number.
void TF_Faturamento_Detalhe_Romaneio::MostraContainer() {
    db::Query containers(QStringLiteral("Data_Base"));
    containers.open(
        QStringLiteral("SELECT /*PRG#4407*/ C.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER FROM ZELTA_VEN.CONTAINER C, "
                       "       ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                       "   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO ORDER BY C.SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("ROMANEIO"), romaneio()}});
    const bool paraguai =
        LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString().trimmed() == QLatin1String("5860");
    Panel5->setVisible(!containers.isEmpty() || paraguai);
    // Without containers on the orders, a number typed into the load itself is left alone.
    if (containers.isEmpty()) return;
    db::Field& numero = MainTable->fieldByName("NUMERO_CONTAINER");
    const QVariant primeiro = containers.fieldByName("NUMERO_CONTAINER").value();
    // Compared first so that a load already in step is not put into edit mode just by being
    // opened.
    if (numero.value() != primeiro) {
        if (MainTable->state() == db::State::Browse) MainTable->edit();
        numero.setValue(primeiro);
    }
}

void TF_Faturamento_Detalhe_Romaneio::MostraPedidoCTe() {
    if (!MainTable) return;
    // Shown for a carrier that issues CT-e; an order already set stays reachable so it can be cleared.
    const bool gera =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG#4407*/ NVL(GERAR_CONHECIMENTO_TRANSPORTE, 0) "
                           "  FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :CODIGO"),
            {{QStringLiteral("CODIGO"), MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").value()}},
            0)
            .toInt() == 1;
    // A load without a carrier finds no record and counts as not issuing, so the row then shows
    // only for an order that is already set.
    const bool mostra = gera || !Vazio(MainTable->fieldByName("ID_CTE_PEDIDO"));
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout())) form->setRowVisible(edtPedidoCTe, mostra);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit5Exit() {
    if (!MainTable) return;
    db::Field& pesagem = MainTable->fieldByName("ID_PESAGEM");
    // Removing the weighing gives the plate and the state back to the keyboard. The values it had
    // filled in stay in the row; only its description goes.
    if (Vazio(pesagem)) {
        DBEdit1->setEnabled(true);
        DBEdit2->setEnabled(true);
        if (!MainTable->fieldByName("DESCRICAO_PESAGEM").isNull())
            MainTable->fieldByName("DESCRICAO_PESAGEM").clear();
        return;
    }
    // The rule answers a message, or an empty string for a weighing that may be used. It receives
    // the load's number as well, so that the weighing is judged for this load.
    const QString invalida = ValidaPesagemRomaneio(pesagem.asFloat(), romaneio());
    if (!invalida.isEmpty()) {
        ui::Dialogs::messageDlg(invalida, ui::mtWarning, ui::mbOK);
        if (DBEdit5->isVisible()) DBEdit5->setFocus();
        abort();
    }
    db::Query p(QStringLiteral("Data_Base"));
    p.open(QStringLiteral("SELECT /*PRG#4407*/ PLACA, UF_PLACA, "
                          "       TRIM(PLACA) || ' - ' || TO_CHAR(DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') DESCRICAO "
                          "  FROM ZELTA_PEC.PESAGEM WHERE ID_PESAGEM = :PESAGEM AND NVL(CANCELADO, 0) = 0"),
           {{QStringLiteral("PESAGEM"), pesagem.value()}});
    // A cancelled weighing is filtered out by the query and so looks the same as an unknown one; a
    // weighing without a plate is refused too.
    const QString placa = p.isEmpty() ? QString() : p.fieldByName("PLACA").asString().trimmed();
    if (placa.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!"),
                                ui::mtWarning, ui::mbOK);
        abort();
    }
    MainTable->fieldByName("PLACA_VEICULO").setAsString(placa);
    const QVariant uf = p.fieldByName("UF_PLACA").value();
    // A weighing without a state does not wipe one typed earlier. This line has to run before the
    // last one of the method, which leaves the state editable only while it is still empty.
    if (!uf.isNull()) MainTable->fieldByName("UF_PLACA").setValue(uf);
    MainTable->fieldByName("DESCRICAO_PESAGEM").setValue(p.fieldByName("DESCRICAO").value());
    DBEdit1->setEnabled(false);
    DBEdit2->setEnabled(Vazio(MainTable->fieldByName("UF_PLACA")));
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit() {
    DescreveFuncionario(MainTable, "CODIGO_MOTORISTA", "MOTORISTA_NOME",
                        "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Faturamento_Detalhe_Romaneio::edtEntregadorExit() {
    DescreveFuncionario(MainTable, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
                        "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Faturamento_Detalhe_Romaneio::edtEntregador2Exit() {
    DescreveFuncionario(MainTable, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                        "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

// Checks a changed vehicle, takes over its description and capacity, proposes its crew and prices
// the freight again. The freight comes last because the steps before it change what it is
// calculated from.
void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit() {
    if (!MainTable) return;
    db::Field& veiculo = MainTable->fieldByName("CODIGO_VEICULO");
    // The freight follows the vehicle: its capacity and fleet type price the load.
    if (Vazio(veiculo)) {
        if (!MainTable->fieldByName("VEICULO_DESCRICAO").isNull())
            MainTable->fieldByName("VEICULO_DESCRICAO").clear();
        RefrescaFrete();
        return;
    }
    // The vehicle the load was opened with is not looked up again, so one made inactive in the
    // meantime does not block other changes to an old load.
    if (veiculo.asFloat() == vCodigoVeiculoOld) {
        RefrescaFrete();
        return;
    }
    vCodigoVeiculoOld = veiculo.asFloat();
    db::Query e(QStringLiteral("Data_Base"));
    e.open(QStringLiteral("SELECT /*PRG#4407*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO, "
                          "       NVL(CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, NVL(ATIVO_INATIVO, 'A') ATIVO_INATIVO "
                          "  FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :VEICULO"),
           {{QStringLiteral("VEICULO"), veiculo.value()}});
    if (e.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), ui::mtWarning, ui::mbOK);
        abort();
    }
    if (e.fieldByName("ATIVO_INATIVO").asString() != QLatin1String("A")) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), ui::mtWarning,
                                ui::mbOK);
        abort();
    }
    MainTable->fieldByName("VEICULO_DESCRICAO").setValue(e.fieldByName("DESCRICAO").value());
    // The capacity is copied only if the load's query has that column.
    if (db::Field* capacidade = MainTable->findField(QStringLiteral("CAPACIDADE_CARGA")))
        capacidade->setValue(e.fieldByName("CAPACIDADE_CARGA").value());
    // The freight page may not exist or may be hidden, and its handler is needed only while the
    // page is in use.
    if (tsFrete && tsFrete->tabVisible()) DBEdit101Exit();
    TripulacaoDoVeiculo();
    RefrescaFrete();
}

// A vehicle brings its usual crew when the load has neither driver nor
// deliverer yet, and its plate when the load has none.
void TF_Faturamento_Detalhe_Romaneio::TripulacaoDoVeiculo() {
    // A load that already has a driver or a deliverer is left as it is, plate included, because
    // the method ends here.
    if (!Vazio(MainTable->fieldByName("CODIGO_MOTORISTA")) ||
        !Vazio(MainTable->fieldByName("CODIGO_ENTREGADOR")))
        return;
    // The left join keeps a vehicle without crew parameters in the result, with 0 for both people.
    // It can still supply its plate, the trailer's first and its own otherwise.
    db::Query p(QStringLiteral("Data_Base"));
    p.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(PE.CODIGO_MOTORISTA, 0) MOTORISTA, NVL(PE.CODIGO_ENTREGADOR, 0) ENTREGADOR, "
                          "       NVL(E.PLACA_CARRETA, E.PLACA) PLACA "
                          "  FROM ZELTA_FRO.EQUIPAMENTO E "
                          "  LEFT JOIN ZELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO "
                          " WHERE E.CODIGO_EQUIPAMENTO = :VEICULO"),
           {{QStringLiteral("VEICULO"), MainTable->fieldByName("CODIGO_VEICULO").value()}});
    if (p.isEmpty()) return;
    const double motorista = p.fieldByName("MOTORISTA").asFloat();
    const double entregador = p.fieldByName("ENTREGADOR").asFloat();
    // Turns 0, which stands for nobody, into null. With driver 15 and deliverer 0 the load gets
    // driver 15 and an empty deliverer code, and the exit handler called next clears the
    // deliverer's name.
    const auto poe = [this](const char* campo, double valor) {
        db::Field& f = MainTable->fieldByName(campo);
        if (valor > 0)
            f.setValue(valor);
        else
            f.clear();
    };
    if (motorista > 0 || entregador > 0) {
        poe("CODIGO_MOTORISTA", motorista);
        // Setting the column from code does not leave the field, so the handler is called to fill
        // in the name and to refuse an inactive person.
        DBEdit7Exit();
        poe("CODIGO_ENTREGADOR", entregador);
        edtEntregadorExit();
    } else {
        for (const char* c : {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"})
            MainTable->fieldByName(c).clear();
    }
    if (Vazio(MainTable->fieldByName("PLACA_VEICULO")))
        MainTable->fieldByName("PLACA_VEICULO").setValue(p.fieldByName("PLACA").value());
}

// --- Lookups ----------------------------------------------------------------------------------

namespace {

// One lookup field: its search, the column of the chosen row it takes (and
// the column searched first), and the exit handler that follows the choice.
struct CampoPesquisa {
    // A pointer to member, so one constant table serves every window; this->* resolves it to the
    // field of the window at hand.
    ui::DBEdit* TF_Faturamento_Detalhe_Romaneio::*campo;
    const char* coluna;
    // Counted from 1 over the columns of the search. The carrier search lists name, code and CNPJ,
    // so 2 takes the code; the weighing search has its id in third place, hence 3.
    int resultado;
    int padrao;
    // May be null, in which case nothing runs after the choice and the field is checked when the
    // user leaves it.
    void (TF_Faturamento_Detalhe_Romaneio::*saida)();
    // When true, closing the search without a choice empties the column instead of keeping its
    // value.
    bool limpaAoCancelar;
};

// The position of each row is its case number in Pesquisa: DBEdit3 is 0, DBEdit5 is 6,
// edtPedidoCTe falls to the default as 7 and edtNotaRetorno is 8. A row added in the middle would
// shift the searches of all rows after it.
const CampoPesquisa kPesquisas[] = {
    {&TF_Faturamento_Detalhe_Romaneio::DBEdit3, "SEQUENCIAL_TRANSPORTADORA", 2, 1, &TF_Faturamento_Detalhe_Romaneio::DBEdit3Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::DBEdit8, "CODIGO_VEICULO", 2, 1, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::DBEdit7, "CODIGO_MOTORISTA", 2, 1, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::edtEntregador, "CODIGO_ENTREGADOR", 2, 1, &TF_Faturamento_Detalhe_Romaneio::edtEntregadorExit, false},
    {&TF_Faturamento_Detalhe_Romaneio::edtEntregador2, "CODIGO_ENTREGADOR2", 2, 1, &TF_Faturamento_Detalhe_Romaneio::edtEntregador2Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::DBEdit9, "CODIGO_SETOR_ENTREGA", 2, 1, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::DBEdit5, "ID_PESAGEM", 3, 1, &TF_Faturamento_Detalhe_Romaneio::DBEdit5Exit, false},
    {&TF_Faturamento_Detalhe_Romaneio::edtPedidoCTe, "ID_CTE_PEDIDO", 1, 3, nullptr, true},
    {&TF_Faturamento_Detalhe_Romaneio::edtNotaRetorno, "SEQUENCIAL_NOTA_ENTRADA", 2, 1,
     &TF_Faturamento_Detalhe_Romaneio::edtNotaRetornoExit, false},
};

} // namespace

void TF_Faturamento_Detalhe_Romaneio::ConfiguraPesquisas() {
    // Gives each lookup field the F3 key and, where it sits in a horizontal row, a button as well.
    // A field placed directly in a form layout, such as edtPedidoCTe, fails the cast and gets the
    // key alone.
    for (const CampoPesquisa& p : kPesquisas) {
        ui::DBEdit* campo = this->*(p.campo);
        campo->setToolTip(QStringLiteral("F3 - Pesquisa"));
        if (auto* linha = qobject_cast<QHBoxLayout*>(campo->parentWidget()->layout()); linha && linha->indexOf(campo) >= 0) {
            auto* botao = new ui::SpeedButton(campo->objectName() + QStringLiteral("_Pesquisa"), QStringLiteral("..."),
                                              campo->parentWidget(), QStringLiteral("Pesquisa"));
            // The button must not take the focus: the field would otherwise be left first, and its
            // exit handler could refuse a half-typed code before the search opens.
            botao->setFocusPolicy(Qt::NoFocus);
            // Placed right after the field, which puts it between the code and its description.
            linha->insertWidget(linha->indexOf(campo) + 1, botao);
            connect(botao, &QAbstractButton::clicked, this, [this, campo] {
                // The search ends in an exit handler that may call abort(), so it runs inside the
                // guard instead of letting that pass through a Qt signal.
                ui::runGuarded(this, [&] { Pesquisa(campo); });
            });
        }
        ui::bindKeyDown(campo, this, [this, campo](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            // Zero marks the key as used up, so F3 is not handled a second time.
            key = 0;
            Pesquisa(campo);
        });
    }
}

// Runs the search that belongs to a field, stores the chosen key in the load row and then behaves
// as if the user had typed it. A widget outside the table, a missing load or a missing search
// window makes it do nothing.
void TF_Faturamento_Detalhe_Romaneio::Pesquisa(QWidget* alvo) {
    const auto* p = std::find_if(std::begin(kPesquisas), std::end(kPesquisas),
                                 [this, alvo](const CampoPesquisa& x) { return this->*(x.campo) == alvo; });
    if (p == std::end(kPesquisas) || !MainTable || !F_PesquisaGlobal2) return;
    // Only numbers of the load itself enter the search text.
    const QString empresa = QString::number(MainTable->fieldByName("CODIGO_EMPRESA").asInteger());
    // Converted to a whole number first, because QString::number on a double keeps six significant
    // digits: 1234567 would become "1.23457e+06" inside the SQL.
    const QString transportadora =
        QString::number(static_cast<qint64>(MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat()));
    QString sql;
    switch (p - std::begin(kPesquisas)) {
    case 0:
        sql = QStringLiteral("SELECT /*PRG#4407*/ NVL(T.RAZAO_SOCIAL, V.NOME) \"Razão Social\", T.CODIGO_TRANSPORTADORA \"Código\", "
                             "       T.CNPJ_CPF \"CNPJ/CPF\" FROM ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.ENTIDADE V "
                             " WHERE V.ID_ENTIDADE = T.ID_ENTIDADE");
        break;
    case 1:
        sql = QStringLiteral("SELECT DISTINCT /*PRG#4407*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) "
                             "       \"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", REPLACE(E.PLACA, '-', ' ') \"Placa\", "
                             "       (SELECT F.NOME FROM ZELTA_VEN.PARAMETRO_EQUIPAMENTO PE, ZELTA_RH.FUNCIONARIO F "
                             "         WHERE PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO "
                             "           AND F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA) \"Motorista\" "
                             "  FROM ZELTA_FRO.EQUIPAMENTO E WHERE E.ATIVO_INATIVO = 'A'");
        break;
    case 2: case 3: case 4:
        // Driver and both deliverers share one search. Inactive people are not filtered out here;
        // DescreveFuncionario refuses them after the choice.
        sql = QStringLiteral("SELECT /*PRG#4407*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" "
                             "  FROM ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE V WHERE V.ID_ENTIDADE = F.ID_ENTIDADE");
        break;
    case 5:
        sql = QStringLiteral("SELECT /*PRG#4407*/ DESCRICAO \"Descrição\", CODIGO_SETOR_ENTREGA \"Código\" FROM ZELTA_VEN.SETOR_ENTREGA");
        break;
    case 6:
        // Offers weighings of the load's company that have a tare above zero and are not
        // cancelled. The choice is checked again in DBEdit5Exit, since a weighing may also be
        // typed.
        sql = QStringLiteral("SELECT /*PRG #7918*/ P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\", "
                             "       P.DATA_TARA \"Data Pesagem Tara\", C.DESCRICAO \"Observação\" "
                             "  FROM ZELTA_PEC.PESAGEM P, ZELTA_PEC.CATEGORIA_PESAGEM C "
                             " WHERE C.ID_CATEGORIA_PESAGEM(+) = P.ID_CATEGORIA_PESAGEM AND P.CODIGO_EMPRESA = ") + empresa +
              QStringLiteral("   AND NVL(P.TARA, 0) > 0 AND NVL(P.CANCELADO, 0) = 0 "
                             "   AND P.DATA_CRIACAO BETWEEN TRUNC(SYSDATE) - 3 AND TRUNC(SYSDATE) ORDER BY P.ID_PESAGEM DESC");
        break;
    default:
        // Lists just what edtPedidoCTeExit would accept for this carrier: orders neither closed
        // nor cancelled that still have a balance. Without a carrier the code is 0.
        sql = QStringLiteral("SELECT /*PRG#4407*/ CP.ID_CTE_PEDIDO \"Pedido\", CP.DATA_EMISSAO \"Data Emissao\", V.NOME \"Emitente\", "
                             "       ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) \"Saldo Pedido\" "
                             "  FROM ZELTA_FIS.CTE_PEDIDO CP, ZELTA_VEN.ENTIDADE V, ZELTA_VEN.TRANSPORTADORA T "
                             " WHERE V.ID_ENTIDADE = CP.ID_ENTIDADE_EMITENTE AND T.ID_ENTIDADE = CP.ID_ENTIDADE_EMITENTE "
                             "   AND T.CODIGO_TRANSPORTADORA = ") + transportadora +
              QStringLiteral("   AND CP.SITUACAO IN ('P', 'A') AND ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) > 0 "
                             " ORDER BY CP.ID_CTE_PEDIDO");
        break;
    case 8: {
        // The warehouse's supplier's notes that no load references yet.
        const QString armazem = QString::number(static_cast<qint64>(MainTable->fieldByName("ID_ARMAZEM_EXPORTACAO").asFloat()));
        sql = QStringLiteral("SELECT /*PRG#4407*/ NE.NUMERO_NOTA \"Numero Nota\", NE.SEQUENCIAL_NOTA_ENTRADA \"Chave\", "
                             "       NE.DATA_EMISSAO \"Data Emissão\" "
                             "  FROM ZELTA_MAT.NOTA_ENTRADA NE, ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ARMAZEM_EXPORTACAO AE "
                             " WHERE F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR AND F.ID_ENTIDADE = AE.ID_ENTIDADE_ADMINISTRADOR "
                             "   AND AE.ID_ARMAZEM_EXPORTACAO = ") + armazem +
              QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ROMANEIO R "
                             "                    WHERE R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) "
                             " ORDER BY NE.DATA_EMISSAO DESC");
        break;
    }
    }
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, p->resultado, p->padrao, 1, pgWordSearch);
    db::Field& campo = MainTable->fieldByName(p->coluna);
    if (escolhido.isNull()) {
        // The CT-e order is optional, so leaving its search without a choice is the way to remove
        // it; the other fields keep what they had.
        if (p->limpaAoCancelar) campo.clear();
        return;
    }
    // The search can be opened while the row is only being browsed, and the value can be set only
    // in an editing state.
    if (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert) MainTable->edit();
    campo.setValue(escolhido);
    // Follows the assignment because the handler reads the new code from the row.
    if (p->saida) (this->*(p->saida))();
}

// Keeps the sector's code, description and internal id in step, then prices the freight again. An
// unknown sector is refused inside Descreve, so the id is looked up only for a valid or an empty
// code.
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit() {
    Descreve(MainTable, QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"),
             QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.SETOR_ENTREGA WHERE CODIGO_SETOR_ENTREGA = :CODIGO"),
             QStringLiteral("Setor de entrega não cadastrado!"));
    // The sector's id is what the price tables are keyed by.
    if (MainTable && MainTable->active() && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert)) {
        db::Field& codigo = MainTable->fieldByName("CODIGO_SETOR_ENTREGA");
        // An emptied code gives a null id, so the freight is not priced with the sector that was
        // there before.
        const QVariant id = Vazio(codigo) ? QVariant()
                                          : db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ ID_SETOR_ENTREGA FROM ZELTA_VEN.SETOR_ENTREGA "
                                                                             " WHERE CODIGO_SETOR_ENTREGA = :CODIGO"),
                                                              {{QStringLiteral("CODIGO"), codigo.value()}}, QVariant());
        db::Field& setor = MainTable->fieldByName("ID_SETOR_ENTREGA");
        // Set only when it differs, which keeps an unchanged row free of modifications.
        if (setor.value() != id) setor.setValue(id);
    }
    RefrescaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit() {
    // The CT-e order is optional, so an empty field passes without a check.
    if (!MainTable || Vazio(MainTable->fieldByName("ID_CTE_PEDIDO"))) return;
    db::Query c(QStringLiteral("Data_Base"));
    c.open(QStringLiteral("SELECT /*PRG#4407*/ CP.SITUACAO, "
                          "       (SELECT MIN(T.CODIGO_TRANSPORTADORA) FROM ZELTA_VEN.TRANSPORTADORA T "
                          "         WHERE T.ID_ENTIDADE = CP.ID_ENTIDADE_EMITENTE) TRANSPORTADORA, "
                          "       ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) SALDO "
                          "  FROM ZELTA_FIS.CTE_PEDIDO CP WHERE CP.ID_CTE_PEDIDO = :PEDIDO"),
           {{QStringLiteral("PEDIDO"), MainTable->fieldByName("ID_CTE_PEDIDO").value()}});
    // Does not return, as it ends in abort(). The checks below depend on that: after the first
    // one, the row is known to exist.
    const auto recusa = [this](const QString& texto, ui::MsgDlgType tipo) {
        ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
        if (edtPedidoCTe->isVisible()) edtPedidoCTe->setFocus();
        abort();
    };
    if (c.isEmpty()) recusa(QStringLiteral("Atenção! Pedido CT-e não cadastrado."), ui::mtInformation);
    // Guards against an order typed by hand for one carrier while another is set on the load; the
    // search itself already filters by carrier.
    if (c.fieldByName("TRANSPORTADORA").asFloat() !=
        MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat())
        recusa(QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."), ui::mtConfirmation);
    const QString situacao = c.fieldByName("SITUACAO").asString();
    if (situacao == QLatin1String("F")) recusa(QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), ui::mtInformation);
    if (situacao == QLatin1String("C")) recusa(QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), ui::mtInformation);
    // A balance of exactly 0 is refused as well, since nothing more can be drawn from the order.
    if (!(c.fieldByName("SALDO").asDecimal() > core::Decimal(0)))
        recusa(QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), ui::mtInformation);
}

// --- Trip data (MDF-e) -------------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(int empresa, double transportadora) {
    // The %1 takes the condition that picks the carrier, so both attempts share the same two
    // flags. A carrier must have MDFE_GERAR and GERA_MDFE_AUTOMATICO both set to 1; one of them
    // alone is not enough.
    const char* const sql = "SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_VEN.TRANSPORTADORA T WHERE %1 "
                            "   AND NVL(T.MDFE_GERAR, 0) = 1 AND NVL(T.GERA_MDFE_AUTOMATICO, 0) = 1";
    if (db::Query::scalar(QString::fromLatin1(sql).arg(QStringLiteral("T.CODIGO_TRANSPORTADORA = :CHAVE")),
                          {{QStringLiteral("CHAVE"), transportadora}}, 0).toInt() > 0)
        return true;
    // Without a company there is no second record to try, and the carrier's own answer stands.
    if (empresa <= 0) return false;
    // The company's own carrier record, found by its CNPJ.
    return db::Query::scalar(QString::fromLatin1(sql).arg(QStringLiteral(
                                 "T.CNPJ_CPF = (SELECT E.CGC FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CHAVE)")),
                             {{QStringLiteral("CHAVE"), empresa}}, 0).toInt() > 0;
}

QString TF_Faturamento_Detalhe_Romaneio::RetornaNCMProduto(const QString& produto) {
    // The result is an empty string for an unknown product and for one whose classification is
    // null or 0.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ CF.CODIGO_NCM FROM ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF "
                                            " WHERE P.CODIGO_PRODUTO = :PRODUTO AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) > 0 "
                                            "   AND CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"),
                             {{QStringLiteral("PRODUTO"), produto}}).toString();
}

QString TF_Faturamento_Detalhe_Romaneio::RetornaGTINProduto(const QString& produto, int empresa) {
    // The material's bar code first, else the company's EAN of the material.
    return db::Query::scalar(
               QStringLiteral("SELECT /*DB# 9944*/ NVL((SELECT M.CODIGO_BARRA FROM ZELTA_VEN.PRODUTO P, ZELTA_MAT.MATERIAL M "
                              "                 WHERE P.CODIGO_PRODUTO = :PRODUTO AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                              "                   AND M.TIPO_MATERIAL = 'M' AND NVL(M.PADRAO_CODIGO_BARRA, ' ') <> 'UI'), "
                              "           (SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM ZELTA_VEN.PRODUTO_EAN PE "
                              "             WHERE PE.CODIGO_EMPRESA = :EMPRESA AND PE.NATUREZA = 'M' "
                              "               AND PE.CODIGO_PRODUTO = :PRODUTO AND NVL(PE.PADRAO, ' ') <> 'UI')) FROM DUAL"),
               {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("EMPRESA"), empresa}})
        .toString();
}

// Runs when the form is shown and again when the carrier changes, since the carrier decides
// whether the trip page is there at all. With the page hidden it returns early, so no freight
// payments are opened and no trip defaults are written.
void TF_Faturamento_Detalhe_Romaneio::MostraTransporte() {
    if (!MainTable) return;
    const double transportadora = MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat();
    const bool mostra = transportadora > 0 &&
                        TransportadoraGeraMDFe(MainTable->fieldByName("CODIGO_EMPRESA").asInteger(), transportadora);
    tsTransporte->setTabVisible(mostra);
    if (!mostra) return;
    AbrePagamentoFrete();
    const QString produto = MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed();
    if (!produto.isEmpty()) {
        lblNCM->setText(RetornaNCMProduto(produto));
        lblGTIN->setText(RetornaGTINProduto(produto, EmpresaAtual()));
    }
    // The defaults are written into the load row, so they wait for an editing state; merely
    // browsing a load must not change it.
    if (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert) PreencheDadosTransporte();
}

// Proposes trip data from the billing parameters. It fills only columns that are still empty, so
// running it again, for instance after a change of carrier, keeps what the user typed.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransporte() {
    if (!F_Faturamento || !F_Faturamento->Q_Parametros.active()) return;
    const db::DataSet& p = F_Faturamento->Q_Parametros;
    const auto vazio = [this](const char* c) { return Vazio(MainTable->fieldByName(c)); };
    // A parameter missing from the query gives an invalid value, which the tests below treat like
    // an empty one.
    const auto parametro = [&p](const char* c) -> QVariant {
        const db::Field* f = p.findField(QString::fromLatin1(c));
        return f ? f->value() : QVariant();
    };
    if (!parametro("TIPO_CARGA").toString().trimmed().isEmpty() && vazio("TIPO_CARGA"))
        MainTable->fieldByName("TIPO_CARGA").setValue(parametro("TIPO_CARGA"));
    // The parameter holds the product's sequence number while the field shows its code, so the
    // code is looked up first; a sequence without a product leaves the load untouched.
    if (!parametro("SEQ_PRODUTO_PREDOMINANTE").isNull() && vazio("CODIGO_PRODUTO")) {
        const QVariant codigo = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ CODIGO_PRODUTO FROM ZELTA_VEN.PRODUTO "
                                                                 " WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                                                  {{QStringLiteral("PRODUTO"), parametro("SEQ_PRODUTO_PREDOMINANTE")}});
        if (!codigo.isNull()) {
            MainTable->fieldByName("CODIGO_PRODUTO").setValue(codigo);
            MainTable->fieldByName("SQ_PRODUTO_PREDOMINANTE").setValue(parametro("SEQ_PRODUTO_PREDOMINANTE"));
            // Fills in the description, the NCM and the GTIN as if the code had been typed.
            edtProdutoExit();
        }
    }
    // The postal codes are proposed only when this parameter is 1; the cargo type and the product
    // above do not depend on it.
    if (parametro("PREENCHER_CEP_AUTOMATICAMENTE").toInt() != 1) return;
    if (vazio("CEP_INICIAL") && !vazio("PRODUTO_PREDOMINANTE_CEP"))
        MainTable->fieldByName("CEP_INICIAL").setValue(MainTable->fieldByName("PRODUTO_PREDOMINANTE_CEP").value());
    if (vazio("CEP_FINAL")) {
        // The final postal code is that of the customer whose order comes first in the loading
        // order.
        const QVariant cep = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ C.CEP FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C "
                                                              " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                                                              " ORDER BY P.ORDEM_CARREGAMENTO"),
                                               {{QStringLiteral("ROMANEIO"), romaneio()}});
        if (!cep.isNull()) MainTable->fieldByName("CEP_FINAL").setValue(cep);
    }
}

void TF_Faturamento_Detalhe_Romaneio::edtProdutoExit() {
    if (!MainTable) return;
    db::Field& codigo = MainTable->fieldByName("CODIGO_PRODUTO");
    if (Vazio(codigo)) return;
    db::Query p(QStringLiteral("Data_Base"));
    p.open(QStringLiteral("SELECT /*PRG#4407*/ DESCRICAO, SEQUENCIAL_PRODUTO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO"),
           {{QStringLiteral("PRODUTO"), codigo.asString().trimmed()}});
    // An unknown product is wiped together with its description and both labels, so nothing of the
    // earlier product stays on screen beside an empty code.
    if (p.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Produto não encontrado. Por favor, verifique!"), ui::mtError, ui::mbOK);
        codigo.clear();
        MainTable->fieldByName("DESC_PRODUTO").clear();
        lblNCM->setText(QStringLiteral("-"));
        lblGTIN->clear();
        // The handler may also run while the page is hidden, through PreencheDadosTransporte; the
        // focus is moved only to a field the user can see.
        if (edtProduto->isVisible()) edtProduto->setFocus();
        abort();
    }
    MainTable->fieldByName("DESC_PRODUTO").setValue(p.fieldByName("DESCRICAO").value());
    // The row keeps the sequence number beside the code, so both are set together.
    MainTable->fieldByName("SQ_PRODUTO_PREDOMINANTE").setValue(p.fieldByName("SEQUENCIAL_PRODUTO").value());
    lblNCM->setText(RetornaNCMProduto(codigo.asString().trimmed()));
    lblGTIN->setText(RetornaGTINProduto(codigo.asString().trimmed(), EmpresaAtual()));
}

namespace {

// A postal code of the trip must exist.
void VerificaCep(db::Query* tabela, const char* coluna, QWidget* campo) {
    if (!tabela) return;
    db::Field& cep = tabela->fieldByName(coluna);
    // An empty postal code is accepted; only one that was typed has to be in the table.
    if (Vazio(cep)) return;
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_FIN.CEP WHERE CEP = :CEP"),
                          {{QStringLiteral("CEP"), cep.asString().trimmed()}}, 0).toInt() > 0)
        return;
    ui::Dialogs::messageDlg(QStringLiteral("CEP Inexistente. Por Favor, verifique!"), ui::mtError, ui::mbOK);
    // The value is removed before the abort, so leaving the field once more passes as empty and
    // the user is not held in it.
    cep.clear();
    if (campo->isVisible()) campo->setFocus();
    abort();
}

} // namespace

void TF_Faturamento_Detalhe_Romaneio::edtCepInicialExit() { VerificaCep(MainTable, "CEP_INICIAL", edtCepInicial); }

void TF_Faturamento_Detalhe_Romaneio::edtCepFinalExit() { VerificaCep(MainTable, "CEP_FINAL", edtCepFinal); }

// --- Sanitary certificates -------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraCertificados() {
    // The modality query is prepared here too, though AbreModalidades is what opens it. Up to
    // version 3 only the six listed codes pass; from 4 on the second condition is true for every
    // row.
    Q_ModalidadePadrao.sql().setText(QStringLiteral(
        "SELECT /*PRG#4407*/ CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO "
        "  FROM ZELTA_FIS.MODALIDADE_FRETE_NFE "
        " WHERE (CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR :VERSAO > 3)"));
    Q_Certificado.sql().setText(QStringLiteral("SELECT /*PRG#4407*/ ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, "
                                               "       CERTIFICADO_SANITARIO_NACIONAL FROM ZELTA_VEN.ROMANEIO_CERTIFICADO "
                                               " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY ID_ROMANEIO_CERTIFICADO"));
    // The rows are edited in memory and written through the three statements of Upd_Certificado.
    // Its OLD_ parameters carry the values the row had when it was read, so the right record is
    // found.
    Q_Certificado.setCachedUpdates(true);
    Upd_Certificado.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL) "
        "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)"));
    Upd_Certificado.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.ROMANEIO_CERTIFICADO SET CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL "
        " WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO"));
    Upd_Certificado.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO "
        "   AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    Q_Certificado.setUpdateObject(&Upd_Certificado);
    Q_Certificado.onNewRecord = [this](db::DataSet& d) {
        // The key is drawn when the row is created, so the insert already has it; a row that is
        // then given up leaves a gap in the numbering.
        d.fieldByName("ID_ROMANEIO_CERTIFICADO").setValue(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_ROMANEIO_CERTIFICADO")));
        d.fieldByName("SEQUENCIAL_ROMANEIO").setValue(romaneio());
    };
    // An empty certificate is no row; every row reaches the database at once.
    Q_Certificado.beforePost = [](db::DataSet& d) {
        // Cancelling drops the row from the list and the abort stops the post that was under way.
        if (d.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").asString().trimmed().isEmpty()) {
            d.cancel();
            abort();
        }
    };
    // Runs after each post and each deletion. The certificates are therefore saved apart from the
    // load: giving up the changes to the load does not undo them.
    const auto grava = [this](db::DataSet&) {
        Q_Certificado.applyUpdates();
        Q_Certificado.commitUpdates();
    };
    Q_Certificado.afterPost = grava;
    Q_Certificado.afterDelete = grava;
    DS_Certificado.setDataSet(&Q_Certificado);
    gridCertificado->setDataSource(&DS_Certificado);
    gridCertificado->addColumn(QStringLiteral("colCertificado"), QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"),
                               QStringLiteral("Certificado Sanitário Nacional"), 300);
    ui::bindClick(btnAdicionaCertificado, this, &TF_Faturamento_Detalhe_Romaneio::AdicionaCertificadoClick);
    ui::bindClick(btnExcluiCertificado, this, &TF_Faturamento_Detalhe_Romaneio::ExcluiCertificadoClick);
}

// Settles a row still being typed before something else happens to the list. A blank one is
// cancelled here instead of being posted, because beforePost would answer it with an abort and
// break off the caller, which may be the save of the whole load.
void TF_Faturamento_Detalhe_Romaneio::GravaCertificadoPendente() {
    if (!Q_Certificado.active()) return;
    if (Q_Certificado.state() == db::State::Edit || Q_Certificado.state() == db::State::Insert) {
        if (Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").asString().trimmed().isEmpty())
            Q_Certificado.cancel();
        else
            Q_Certificado.post();
    }
}

void TF_Faturamento_Detalhe_Romaneio::AdicionaCertificadoClick() {
    // The earlier row is settled first, so an add pressed twice does not leave two blank rows.
    GravaCertificadoPendente();
    Q_Certificado.append();
    if (gridCertificado->isVisible()) gridCertificado->setFocus();
}

void TF_Faturamento_Detalhe_Romaneio::ExcluiCertificadoClick() {
    // Comes before the emptiness test: a blank new row is dropped here, and if it was the only one
    // there is nothing left to delete.
    GravaCertificadoPendente();
    if (!Q_Certificado.active() || Q_Certificado.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                                ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    Q_Certificado.del();
}

void RegistraDetalheRomaneioShipping() {
    // Hands over a factory and not a window, so the form is created only when the billing side
    // asks for it. The other registrations belong to windows of the same library and are grouped
    // here, so that one call makes all of them available.
    RegistraDetalheRomaneio([]() -> TF_DetailGrid2* { return Application->createForm<TF_Faturamento_Detalhe_Romaneio>(); });
    RegistraVerificacaoPesoShipping();
    RegistraJanelasRomaneioShipping();
    RegistraDistribuicaoMarchantShipping();
    RegistraDistribuicaoMarchantPesoShipping();
}

} // namespace zelta
