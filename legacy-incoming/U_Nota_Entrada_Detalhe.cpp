// The earlier incoming-invoice detail window: the header edits the list's
// save rules read, and the state fields they depend on.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "incoming/list/DetalheSobDemanda.h"

#include "frame/U_Login_Confirmacao.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/ChamadorNotaEntrada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "frame/PintaCampo.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/nfe/ConsultaChaveSefaz.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace zelta {

namespace {

void trava(QWidget* campo, ui::SpeedButton* botao, bool editavel) {
    campo->setEnabled(editavel);
    PintaCampo(campo, editavel);
    if (botao) botao->setEnabled(editavel);
}

} // namespace

TF_Nota_Entrada_Detalhe::TF_Nota_Entrada_Detalhe(TF_Nota_Entrada* lista)
    : TF_DetailGrid2(lista),
      Q_NumeroNFe(DataBaseName(), QStringLiteral("Q_NumeroNFe")),
      Q_ContaContabil(DataBaseName(), QStringLiteral("Q_ContaContabil")),
      qryOrdCompAnimais(DataBaseName(), QStringLiteral("qryOrdCompAnimais")),
      Q_Item_Entrada(DataBaseName(), QStringLiteral("Q_Item_Entrada")),
      Upd_Item_Entrada(QStringLiteral("Upd_Item_Entrada")),
      DS_Item_Entrada(QStringLiteral("DS_Item_Entrada"), &Q_Item_Entrada),
      Q_Grid_Tributacao(DataBaseName(), QStringLiteral("Q_Grid_Tributacao")),
      UpdateSQL1(QStringLiteral("UpdateSQL1")),
      DS_Grid_Tributacao(QStringLiteral("DS_Grid_Tributacao"), &Q_Grid_Tributacao),
      Q_Outra_Tributacao(DataBaseName(), QStringLiteral("Q_Outra_Tributacao")),
      Upd_Outra_Tributacao(QStringLiteral("Upd_Outra_Tributacao")),
      DS_Outra_Tributacao(QStringLiteral("DS_Outra_Tributacao"), &Q_Outra_Tributacao),
      Q_Titulo_Pagar(DataBaseName(), QStringLiteral("Q_Titulo_Pagar")),
      Q_VerificaTransportadora(DataBaseName(), QStringLiteral("Q_VerificaTransportadora")),
      Q_VerificaLoteValidade(DataBaseName(), QStringLiteral("Q_VerificaLoteValidade")),
      Q_Ordem_Compra_Entregue(DataBaseName(), QStringLiteral("Q_Ordem_Compra_Entregue")),
      DS_Ordem_Compra_Entregue(QStringLiteral("DS_Ordem_Compra_Entregue"), &Q_Ordem_Compra_Entregue),
      Q_Total_Custo(DataBaseName(), QStringLiteral("Q_Total_Custo")),
      Q_VerificaNotasReferenciadas(DataBaseName(), QStringLiteral("Q_VerificaNotasReferenciadas")),
      Q_DistribuicaoCusto(DataBaseName(), QStringLiteral("Q_DistribuicaoCusto")),
      DS_DistribuicaoCusto(QStringLiteral("DS_DistribuicaoCusto"), &Q_DistribuicaoCusto),
      DS_Titulo_Pagar(QStringLiteral("DS_Titulo_Pagar"), &Q_Titulo_Pagar),
      Q_BO(DataBaseName(), QStringLiteral("Q_BO")),
      qryWorkflow(DataBaseName(), QStringLiteral("qryWorkflow")),
      DS_Workflow(QStringLiteral("DS_Workflow"), &qryWorkflow),
      Q_Divergencias(DataBaseName(), QStringLiteral("Q_Divergencias")),
      Q_Compra(DataBaseName(), QStringLiteral("Q_Compra")),
      DS_Compra(QStringLiteral("DS_Compra"), &Q_Compra),
      Q_DivergenciaRecepcaoFisica(DataBaseName(), QStringLiteral("Q_DivergenciaRecepcaoFisica")),
      DS_DivergenciaRecepcaoFisica(QStringLiteral("DS_DivergenciaRecepcaoFisica"), &Q_DivergenciaRecepcaoFisica),
      Q_DivergenciaRecepcaoFisicaDet(DataBaseName(), QStringLiteral("Q_DivergenciaRecepcaoFisicaDet")),
      Q_Protocolo(DataBaseName(), QStringLiteral("Q_Protocolo")),
      lista_(lista) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe"));
    setCaption(QStringLiteral("Detalhes Nota Entrada"));
    Q_NumeroNFe.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) NUMERO_NOTA FROM DUAL"));
    // The ledger account whose number is the commitment, of the company or a
    // branch of it (the company's own first), with how many cost objects are
    // related to it and the one when there is exactly one.
    Q_ContaContabil.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ X.*, O.DESCRICAO DESCRICAO_OBJETO_CUSTO FROM (SELECT C.CONTA, C.CODIGO_CONTA_CONTABIL, "
        "NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, (SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R "
        "WHERE R.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, (SELECT DECODE(COUNT(*), 1, "
        "MAX(R.CODIGO_OBJETO_CUSTO)) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = "
        "C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO, DECODE(C.CODIGO_EMPRESA, :EMPRESA, 0, 1) ORDEM "
        "FROM ZELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))) X "
        "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO ORDER BY X.ORDEM"));
    // The tab's rows, one routine with the current family's; a row typed here
    // is written with the dialog's save.
    Q_Grid_Tributacao.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlTributacaoNota));
    UpdateSQL1.insertSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlInsereTributacao));
    UpdateSQL1.modifySQL().setText(QString::fromUtf8(detalhe_entrada::kSqlAlteraTributacao));
    UpdateSQL1.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiTributacao));
    Q_Grid_Tributacao.setCachedUpdates(true);
    Q_Grid_Tributacao.setUpdateObject(&UpdateSQL1);
    Q_Grid_Tributacao.beforeOpen = [this](db::DataSet&) {
        Q_Grid_Tributacao.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        Q_Grid_Tributacao.paramByName(QStringLiteral("FRETE")).setValue(campo("EH_FRETE").asInteger() == 1 ? 1 : 0);
    };
    Q_Grid_Tributacao.afterOpen = [this](db::DataSet&) {
        for (const char* nome : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            ui::setValueKind(Q_Grid_Tributacao.fieldByName(nome), ui::ValueKind::Money);
        for (const char* nome : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
            ui::setValueKind(Q_Grid_Tributacao.fieldByName(nome), ui::ValueKind::UnitPrice);
        ds_grid_tributacaoDataChange();
    };
    Q_Grid_Tributacao.afterInsert = [this](db::DataSet&) { Q_Grid_TributacaoAfterInsert(); };
    Q_Grid_Tributacao.beforePost = [this](db::DataSet&) { Q_Grid_TributacaoBeforePost(); };
    // The note's own titles and those linked to it, as the current family lists them.
    Q_Titulo_Pagar.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlTitulosPagarNota));
    Q_Titulo_Pagar.afterOpen = [this](db::DataSet&) {
        for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO",
                              "DESCONTO", "MULTA", "MORA_DIARIA"})
            if (db::Field* f = Q_Titulo_Pagar.findField(QString::fromLatin1(c)))
                ui::setValueKind(*f, ui::ValueKind::Money);
        Q_Titulo_PagarAfterScroll();
    };
    Q_Titulo_Pagar.afterScroll = [this](db::DataSet&) { Q_Titulo_PagarAfterScroll(); };
    // Read only here: rows change through the payable-title windows.
    Q_Titulo_Pagar.setCachedUpdates(true);
    Q_Titulo_Pagar.beforePost = [this](db::DataSet&) { Q_Titulo_PagarBeforePost(); };
    Q_VerificaTransportadora.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlVerificaTransportadora));
    // The bulletins linked to the note, each with its outgoing invoice: the one
    // of its sales order, or for options "C" and "N" the one it names.
    Q_BO.sql().setText(QStringLiteral(R"(SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,
       NS.NOTA_SAIDA, DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B
  LEFT JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND B.OPERACAO <> 'R'
UNION
SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,
       NS.NOTA_SAIDA, DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA
 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND B.OPERACAO <> 'R'
   AND B.OPCAO_DEVOLUCAO IN ('C', 'N')
 ORDER BY 1)"));
    Q_DistribuicaoCusto.afterOpen = [this](db::DataSet&) {
        ui::setValueKind(Q_DistribuicaoCusto.fieldByName("VALOR"), ui::ValueKind::Money);
    };
    Q_VerificaNotasReferenciadas.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA FROM DUAL"));
    PreparaItens();
    MontaTela();
    LigaOrdensCompra();
    LigaDistribuicao();
    LigaFrete();

    // Closing and reopening: enabled by the note's situation once a note is shown.
    b_conferir_nota = AdicionaBotao(QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"));
    b_conferir_nota->setEnabled(false);
    ui::bindClick(b_conferir_nota, this, &TF_Nota_Entrada_Detalhe::b_conferir_notaClick);
    b_baixar = AdicionaBotao(QStringLiteral("b_baixar"), QStringLiteral("&Baixar Divergências"));
    b_baixar->setEnabled(false);
    ui::bindClick(b_baixar, this, &TF_Nota_Entrada_Detalhe::b_baixarClick);
    MontaWorkflow();
    MontaConsultaChave();
    CriaLoginConfirmacao = [](QWidget* dono) { return new TF_Login_Confirmacao(dono); };
    b_empresa->setEnabled(false);
    b_categoria->setEnabled(false);
    FirstTabField = DBEdit28;
    resize(1000, 640);
    // Narrow screens of the clerks' old terminals take the window at a fixed place.
    if (CentralizaNaTela(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 0))
        setCentered(true);
    else
        move(11, 1);
    fireCreate();
    OnCommit = [this](bool exclusao) { OnCommitNotaEntrada(exclusao); };
    item_ = new TF_Nota_Entrada_Detalhe_Item(this);
    F_Nota_Entrada_Detalhe_Item = item_;
    item_->AntesDeExcluir = [this] { PerguntasAntesDeExcluirItem(); };
    TContextoTributacaoManual contexto;
    contexto.tributacao = &Q_Grid_Tributacao;
    contexto.fonte = &DS_Grid_Tributacao;
    contexto.nota = [this]() -> const db::Query& { return Cabecalho(); };
    contexto.natureza = [this] { return Edit1->currentText(); };
    contexto.observacao = [this](const QVariant& empresa, const QVariant& tributacao, const QVariant& imposto,
                                 const QVariant& natureza) {
        return Observacao_Imposto(natureza.toDouble(), imposto.toDouble(), tributacao.toDouble(), empresa.toDouble());
    };
    F_Tributacao = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(this, std::move(contexto));
    F_Outra_Tributacao = new TF_Nota_Entrada_Detalhe_Outra_Tributacao(this);
}

void TF_Nota_Entrada_Detalhe::MontaTela() {
    using enum ui::ControlKind;
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    // The header panel above the tabs.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cab = new QGridLayout(Panel1);
    // Three captions, each with its edit and its search (the supplier's with
    // its document instead) a line; the second line's searches stay empty.
    const ui::FieldRow cabecalho[] = {
        {.name = "", .caption = "Empresa", .kind = Label},
        {.name = "DBEdit5", .field = "CODIGO_EMPRESA", .into = DBEdit5, .fits = "000000"},
        {.name = "b_empresa", .kind = Button, .into = b_empresa},
        {.name = "", .caption = "Categoria", .kind = Label},
        {.name = "DBEdit28", .field = "SEQUENCIAL_CATEGORIA_ENTRADA", .into = DBEdit28, .fits = "000000"},
        {.name = "b_categoria", .kind = Button, .into = b_categoria},
        {.name = "Label1", .caption = "Fornecedor", .kind = Label, .into = Label1},
        {.name = "DBEdit1", .field = "CODIGO_FORNECEDOR", .into = DBEdit1, .fits = "000000"},
        {.name = "DBEdtCNPJPessoa", .field = "CGC_FORNECEDOR", .into = DBEdtCNPJPessoa, .fits = "00.000.000/0000-00"},
        {.name = "", .caption = "Número", .kind = Label},
        {.name = "DBEdit4", .field = "NOTA_ENTRADA", .into = DBEdit4, .fits = "000000"},
        {.name = "", .kind = Empty},
        {.name = "LabelDocumento", .caption = "Documento", .kind = Label},
        {.name = "DBEdit25", .field = "DOCUMENTO", .into = DBEdit25},
        {.name = "", .kind = Empty},
        {.name = "LabelComplemento", .caption = "Complemento", .kind = Label},
        {.name = "DBEdit30", .field = "NUMERO_COMPLEMENTO", .into = DBEdit30},
    };
    ui::fillCells(cab, cabecalho, 9, fonte, Panel1);
    // The access key, and the authority's answer to its query while one runs.
    Panel19 = new QFrame(Panel1);
    Panel19->setObjectName(QStringLiteral("Panel19"));
    auto* chave = new QHBoxLayout(Panel19);
    chave->setContentsMargins(0, 0, 0, 0);
    const ui::FieldRow chaveAcesso[] = {
        {.name = "", .caption = "Chave de Acesso", .kind = Label},
        {.name = "DBEdit_ChaveAcessoNFe", .field = "CHAVE_ACESSO_NFE", .into = DBEdit_ChaveAcessoNFe, .fill = true},
    };
    ui::fillLine(chave, chaveAcesso, fonte, Panel19);
    PnConsultaChaveAcesso = new QFrame(Panel19);
    PnConsultaChaveAcesso->setObjectName(QStringLiteral("PnConsultaChaveAcesso"));
    auto* consulta = new QHBoxLayout(PnConsultaChaveAcesso);
    consulta->setContentsMargins(0, 0, 0, 0);
    const ui::FieldRow resultadoSefaz = {.name = "LblResultadoSefaz", .kind = Label, .into = LblResultadoSefaz};
    consulta->addWidget(ui::makeField(resultadoSefaz, fonte, PnConsultaChaveAcesso));
    PnConsultaChaveAcesso->hide();
    chave->addWidget(PnConsultaChaveAcesso);
    cab->addWidget(Panel19, 2, 0, 1, 9);
    TimerSefaz = new QTimer(this);
    TimerSefaz->setObjectName(QStringLiteral("TimerSefaz"));
    TimerSefaz->setInterval(6000);
    connect(TimerSefaz, &QTimer::timeout, this, [this] { TimerSefazTimer(); });
    ClientLayout()->addWidget(Panel1);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    TabSheetDados = PageControl1->addPage(QStringLiteral("TabSheetDados"), QStringLiteral("&Dados"));
    TabSheetItens = PageControl1->addPage(QStringLiteral("TabSheetItens"), QStringLiteral("I&tens"));
    TabSheetImpostos = PageControl1->addPage(QStringLiteral("TabSheetImpostos"), QStringLiteral("Imp&ostos"));
    TabSheetCusto = PageControl1->addPage(QStringLiteral("TabSheetCusto"), QStringLiteral("Fin&anceiro"));
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };

    // Dados.
    auto* dados = new QVBoxLayout(TabSheetDados);
    PnlDados = new QFrame(TabSheetDados);
    PnlDados->setObjectName(QStringLiteral("PnlDados"));
    // Two captions and values a line, in the order the clerk reads them.
    const ui::FieldRow valores[] = {
        {.name = "DBEdit31", .field = "CODIGO_INDICE", .label = "Moeda", .into = DBEdit31},
        {.name = "DBDateEdit1", .field = "DATA_ENTRADA", .label = "Data Entrada", .kind = Date, .into = DBDateEdit1},
        {.name = "DBDateEdit2", .field = "DATA_EMISSAO", .label = "Data Emissão", .kind = Date, .into = DBDateEdit2},
        {.name = "DBEdtModeloDocumento",
         .field = "CODIGO_MODELO_DOCUMENTO",
         .label = "Modelo",
         .into = DBEdtModeloDocumento},
        {.name = "DBEdit2", .field = "ESPECIE", .label = "Espécie", .into = DBEdit2},
        {.name = "DBEdit3", .field = "SERIE", .label = "Série", .into = DBEdit3},
        {.name = "DBEdit7", .field = "TOTAL_PRODUTOS", .label = "Total Produtos", .into = DBEdit7},
        {.name = "DBEdit29", .field = "VALOR_SERVICO", .label = "Valor Serviço", .into = DBEdit29},
        {.name = "DBEdit6", .field = "FRETE", .label = "Frete", .into = DBEdit6},
        {.name = "DBEdit27", .field = "VALOR_IPI", .label = "Valor IPI", .into = DBEdit27},
        {.name = "DBEdit26", .field = "SUBSTITUICAO_ICMS", .label = "Subst. ICMS", .into = DBEdit26},
        {.name = "DBEdit8", .field = "DESCONTOS", .label = "Descontos", .into = DBEdit8},
        {.name = "DBEdit10", .field = "VALOR_TOTAL", .label = "Valor Total", .into = DBEdit10},
    };
    ui::FieldGrid(PnlDados, fonte).pairsPerLine(2).add(valores);
    for (ui::DBEdit* e : {DBEdit6, DBEdit27, DBEdit26, DBEdit29}) ui::bindExit(e, this, &TF_Nota_Entrada_Detalhe::DBEdit6Exit);
    ui::bindEnter(DBEdit10, this, &TF_Nota_Entrada_Detalhe::DBEdit10Enter);
    ui::bindEnter(DBEdit7, this, &TF_Nota_Entrada_Detalhe::DBEdit7Enter);
    ui::bindExit(DBEdit7, this, &TF_Nota_Entrada_Detalhe::DBEdit7Exit);
    ui::bindExit(DBEdit8, this, &TF_Nota_Entrada_Detalhe::DBEdit8Exit);
    dados->addWidget(PnlDados);
    PageControl2 = new ui::PageControl(QStringLiteral("PageControl2"), TabSheetDados);
    tbsTransporte = PageControl2->addPage(QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
    auto* transporte = new QVBoxLayout(tbsTransporte);
    PnlTransporte = new QFrame(tbsTransporte);
    PnlTransporte->setObjectName(QStringLiteral("PnlTransporte"));
    auto* placa = new QHBoxLayout();
    (new QVBoxLayout(PnlTransporte))->addLayout(placa);
    const ui::FieldRow placaVeiculo[] = {
        {.name = "LabelPlaca", .caption = "Placa Veículo / UF", .kind = Label, .into = LabelPlaca},
        {.name = "DBEditPlaca", .field = "PLACA_VEICULO", .into = DBEditPlaca},
        {.name = "DBEditUFPlaca", .field = "UF_PLACA", .into = DBEditUFPlaca},
    };
    for (const ui::FieldRow& r : placaVeiculo) placa->addWidget(ui::makeField(r, fonte, PnlTransporte));
    placa->addStretch(1);
    transporte->addWidget(PnlTransporte);
    transporte->addStretch(1);
    tbsContabil = PageControl2->addPage(QStringLiteral("tbsContabil"), QStringLiteral("Contábil"));
    auto* contabil = new QVBoxLayout(tbsContabil);
    PnlOBjCustoEmpenho = new QFrame(tbsContabil);
    PnlOBjCustoEmpenho->setObjectName(QStringLiteral("PnlOBjCustoEmpenho"));
    auto* objeto = new QGridLayout(PnlOBjCustoEmpenho);
    // The commitment and the cost object: caption, code, search and description a line.
    const ui::FieldRow contabeis[] = {
        {.name = "LabelEmpenho", .caption = "Empenho", .kind = Label, .into = LabelEmpenho},
        {.name = "DBEdit23", .field = "CODIGO_EMPENHO", .into = DBEdit23},
        {.name = "b_empenho", .kind = Button, .into = b_empenho},
        {.name = "DBTxtEmpenho", .field = "DESCRICAO_EMPENHO", .kind = Text},
        {.name = "", .caption = "Objeto Custo", .kind = Label},
        {.name = "DBEdit24", .field = "CODIGO_OBJETO_CUSTO", .into = DBEdit24},
        {.name = "b_objeto_custo", .kind = Button, .into = b_objeto_custo},
        {.name = "DBTxtObjetoCusto", .field = "DESCRICAO_OBJETO_CUSTO", .kind = Text},
    };
    ui::fillCells(objeto, contabeis, 4, fonte, PnlOBjCustoEmpenho);
    objeto->setColumnStretch(3, 1);
    ui::bindClick(b_empenho, this, &TF_Nota_Entrada_Detalhe::b_empenhoClick);
    ui::bindClick(b_objeto_custo, this, &TF_Nota_Entrada_Detalhe::b_objeto_custoClick);
    contabil->addWidget(PnlOBjCustoEmpenho);
    contabil->addStretch(1);
    dados->addWidget(PageControl2, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Ordem Compra"), TabSheetDados);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* ordens = new QVBoxLayout(GroupBox1);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), GroupBox1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Ordem_Compra_Entregue);
    const ui::ColumnSpec colunasOrdem[] = {
        {"DBGrid1ANO", "ANO_ORDEM_COMPRA", "Ano", 50},
        {"DBGrid1NUMERO", "NUMERO_ORDEM_COMPRA", "Número", 80},
        {"DBGrid1EMPENHO", "CODIGO_EMPENHO", "Conta Contábil", 90},
        {"DBGrid1PRAZO", "PRAZO_PAGAMENTO", "Prazo Pagamento", 140},
    };
    DBGrid1->addColumns(colunasOrdem);
    ordens->addWidget(DBGrid1, 1);
    panel_Solicitante = new QFrame(GroupBox1);
    panel_Solicitante->setObjectName(QStringLiteral("panel_Solicitante"));
    auto* solicitante = new QHBoxLayout(panel_Solicitante);
    solicitante->setContentsMargins(0, 0, 0, 0);
    const ui::FieldRow solicitanteOrdem[] = {
        {.name = "", .caption = "Solicitante", .kind = Label},
        {.name = "DBEdit11", .field = "CODIGO_FUNCIONARIO", .into = DBEdit11},
        {.name = "DBText16", .field = "NOME", .kind = Text, .into = DBText16, .fill = true},
    };
    ui::fillLine(solicitante, solicitanteOrdem, fonte, panel_Solicitante);
    panel_Solicitante->hide();
    ordens->addWidget(panel_Solicitante);
    dados->addWidget(GroupBox1);

    // Itens.
    auto* itens = new QVBoxLayout(TabSheetItens);
    Panel7 = new QFrame(TabSheetItens);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto* barra = new QHBoxLayout(Panel7);
    const ui::FieldRow botoesItem[] = {
        {.name = "b_add_item", .caption = "Adiciona", .kind = Button, .into = b_add_item},
        {.name = "b_modifica_item", .caption = "Modifica", .kind = Button, .into = b_modifica_item},
        {.name = "b_exclui_item", .caption = "Exclui   ", .kind = Button, .into = b_exclui_item},
        {.name = "B_SelecionarTodos", .caption = "Se&leciona\nTudo", .kind = Button, .into = B_SelecionarTodos},
    };
    for (const ui::FieldRow& r : botoesItem) barra->addWidget(ui::makeField(r, fonte, Panel7));
    GroupBox2 = new QFrame(Panel7);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* pesquisa = new QHBoxLayout(GroupBox2);
    cbCampoPesq = new QComboBox(GroupBox2);
    cbCampoPesq->setObjectName(QStringLiteral("cbCampoPesq"));
    edtPesq = new QLineEdit(GroupBox2);
    edtPesq->setObjectName(QStringLiteral("edtPesq"));
    pesquisa->addWidget(cbCampoPesq);
    pesquisa->addWidget(edtPesq, 1);
    barra->addWidget(GroupBox2, 1);
    itens->addWidget(Panel7);
    DBGrid3 = new ui::DataGrid(QStringLiteral("DBGrid3"), TabSheetItens);
    DBGrid3->setReadOnly(true);
    DBGrid3->setMultiSelect(true);
    DBGrid3->setDataSource(&DS_Item_Entrada);
    const ui::ColumnSpec colunas[] = {
        {"DBGrid3MATERIALCODIGO_MATERIAL", "MATERIAL.CODIGO_MATERIAL", "Produto", 60},
        {"DBGrid3CODIGO_MATERIAL_FORNECEDOR", "CODIGO_MATERIAL_FORNECEDOR", "Cód Fabricante", 90},
        {"DBGrid3NOME_MATERIAL", "NOME_MATERIAL", "Nome", 220},
        {"DBGrid3NOTA_REMESSA", "NOTA_REMESSA", "Nota Remessa", 80},
        {"DBGrid3ACODIGO_ALMOXARIFADO", "A.CODIGO_ALMOXARIFADO", "Almox.", 50},
        {"DBGrid3QUANTIDADE_CONVERSAO", "QUANTIDADE_CONVERSAO", "Quantidade", 80},
        {"DBGrid3UMCODIGO_UNIDADE_MEDIDA", "UM.CODIGO_UNIDADE_MEDIDA", "Und", 40},
        {"DBGrid3VALOR_UNITARIO_ITEM", "VALOR_UNITARIO_ITEM", "Unitário", 90},
        {"DBGrid3IVALOR_TOTAL", "I.VALOR_TOTAL", "Valor Total", 90},
        {"DBGrid3ICMS", "ICMS", "ICMS", 60},
        {"DBGrid3PERCENTUAL_DESCONTO", "PERCENTUAL_DESCONTO", "% Desconto", 70},
        {"DBGrid3VALOR_DESCONTO", "VALOR_DESCONTO", "Desconto", 70},
        {"DBGrid3PERCENTUAL_ACRESCIMO", "PERCENTUAL_ACRESCIMO", "% Acréscimo", 70},
        {"DBGrid3VALOR_ACRESCIMO", "VALOR_ACRESCIMO", "Acréscimo", 70},
        {"DBGrid3VALOR_UNITARIO", "VALOR_UNITARIO", "Custo Médio Unitário", 110},
    };
    DBGrid3->addColumns(colunas);
    DBGrid3->onDblClick = [this](QObject* s) { b_modifica_itemClick(s); };
    DBGrid3->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { DBGrid3TitleClick(coluna); };
    itens->addWidget(DBGrid3, 1);
    ui::bindClick(b_add_item, this, &TF_Nota_Entrada_Detalhe::b_add_itemClick);
    ui::bindClick(b_modifica_item, this, &TF_Nota_Entrada_Detalhe::b_modifica_itemClick);
    ui::bindClick(b_exclui_item, this, &TF_Nota_Entrada_Detalhe::b_exclui_itemClick);
    ui::bindClick(B_SelecionarTodos, this, &TF_Nota_Entrada_Detalhe::B_SelecionarTodosClick);

    // Impostos.
    auto* impostos = new QVBoxLayout(TabSheetImpostos);
    GrIcmsIpi = new QGroupBox(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"), TabSheetImpostos);
    GrIcmsIpi->setObjectName(QStringLiteral("GrIcmsIpi"));
    auto* icms = new QVBoxLayout(GrIcmsIpi);
    // The operation nature the tax rows are made for, its search and name, and the button that makes them.
    auto* natureza = new QHBoxLayout();
    const ui::FieldRow barraImpostos[] = {
        {.name = "", .caption = "Natureza Operação", .kind = Label},
        {.name = "Edit1", .kind = ComboBox, .into = Edit1},
        {.name = "SpeedButton1", .kind = Button, .into = SpeedButton1},
        {.name = "Label32", .kind = Label, .into = Label32, .fill = true},
        {.name = "b_gera_tributacao", .caption = "Processar", .kind = Button, .into = b_gera_tributacao},
    };
    ui::fillLine(natureza, barraImpostos, nullptr, GrIcmsIpi);
    b_gera_tributacao->setEnabled(false);
    icms->addLayout(natureza);
    DBGrid4 = new ui::DataGrid(QStringLiteral("DBGrid4"), GrIcmsIpi);
    DBGrid4->setReadOnly(true);
    DBGrid4->setDataSource(&DS_Grid_Tributacao);
    const ui::ColumnSpec colunasImposto[] = {
        {"DBGrid4TIPO_IMPOSTO", "TIPO_IMPOSTO", "Tipo Imposto", 80},
        {"DBGrid4CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "Natureza", 60},
        {"DBGrid4DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "Descrição", 200},
        {"DBGrid4DESCRICAO_TRIBUTACAO", "DESCRICAO_TRIBUTACAO", "Tipo", 80},
        {"DBGrid4BASE_CALCULO", "BASE_CALCULO", "Base Cálculo", 100},
        {"DBGrid4ALIQUOTA", "ALIQUOTA", "Alíquota", 70},
        {"DBGrid4IMPOSTO_CREDITADO", "IMPOSTO_CREDITADO", "Valor Imposto", 100},
        {"DBGrid4OBSERVACOES", "OBSERVACOES", "Observações", 200},
    };
    DBGrid4->addColumns(colunasImposto);
    auto* linhaImpostos = new QHBoxLayout();
    linhaImpostos->addWidget(DBGrid4, 1);
    // The add panel shows until a tab is chosen; rows are then added from the
    // grid's menu (Insert).
    auto* botoesImposto = new QVBoxLayout();
    Panel13 = new QFrame(GrIcmsIpi);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    auto* adiciona = new QVBoxLayout(Panel13);
    adiciona->setContentsMargins(0, 0, 0, 0);
    b_adiciona_tributacao =
        new ui::SpeedButton(QStringLiteral("b_adiciona_tributacao"), QStringLiteral("Adiciona"), Panel13);
    adiciona->addWidget(b_adiciona_tributacao);
    botoesImposto->addWidget(Panel13);
    b_exclui_tributacao =
        new ui::SpeedButton(QStringLiteral("b_exclui_tributacao"), QStringLiteral("Exclui"), GrIcmsIpi);
    botoesImposto->addWidget(b_exclui_tributacao);
    botoesImposto->addStretch(1);
    linhaImpostos->addLayout(botoesImposto);
    icms->addLayout(linhaImpostos, 1);
    auto* menuImpostos = new ui::PopupMenu(QStringLiteral("PopupMenu5"), this);
    MenuItem1 =
        menuImpostos->addItem(QStringLiteral("MenuItem1"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    MenuItem3 = menuImpostos->addItem(QStringLiteral("MenuItem3"), QStringLiteral("Exclui"),
                                      QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(MenuItem1, &QAction::triggered, this, [this] { b_adiciona_tributacao->click(); });
    connect(MenuItem3, &QAction::triggered, this, [this] { b_exclui_tributacao->click(); });
    ui::setPopupMenu(DBGrid4, menuImpostos);
    ui::bindClick(b_adiciona_tributacao, this, &TF_Nota_Entrada_Detalhe::b_adiciona_tributacaoClick);
    ui::bindClick(b_exclui_tributacao, this, &TF_Nota_Entrada_Detalhe::b_exclui_tributacaoClick);
    // Enter on the grid only moves on.
    ui::bindKeyPress(DBGrid4, this, [this](QObject*, QChar& tecla) {
        if (tecla != QLatin1Char('\r')) return;
        tecla = QChar();
        focusNextChild();
    });
    impostos->addWidget(GrIcmsIpi, 1);
    Edit1->setEditable(true);
    ui::bindClick(b_gera_tributacao, this, &TF_Nota_Entrada_Detalhe::b_gera_tributacaoClick);
    ui::bindExit(Edit1, this, &TF_Nota_Entrada_Detalhe::Edit1Exit);
    ui::bindClick(SpeedButton1, this, &TF_Nota_Entrada_Detalhe::SpeedButton1Click);
    ui::bindKeyDown(Edit1, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpeedButton1->isEnabled()) SpeedButton1->click();
    });
    // A row the clerk moves to in the grid (a click) names its operation nature.
    Q_Grid_Tributacao.afterScroll = [this](db::DataSet&) {
        ds_grid_tributacaoDataChange();
        if (!abrindoGradeTributacao_) DBGrid4CellClick();
    };
    connect(Edit1, &QComboBox::currentTextChanged, this, [this](const QString& cfop) {
        Label32->setText(cfop.isEmpty() ? QString()
                                        : db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                                           "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                                                            {{QStringLiteral("CFOP"), cfop.toDouble()}}, QString())
                                              .toString());
    });

    // Financeiro: what is distributed and the titles, to be read.
    auto* financeiro = new QVBoxLayout(TabSheetCusto);
    GrCusto = new QGroupBox(QStringLiteral("Distribuição Financeira"), TabSheetCusto);
    GrCusto->setObjectName(QStringLiteral("GrCusto"));
    auto* custo = new QVBoxLayout(GrCusto);
    DBGrid8 = new ui::DataGrid(QStringLiteral("DBGrid8"), GrCusto);
    DBGrid8->setReadOnly(true);
    DBGrid8->setDataSource(&DS_DistribuicaoCusto);
    L_Empenho = new QLabel(QStringLiteral("Empenho"), GrCusto);
    L_Empenho->setObjectName(QStringLiteral("L_Empenho"));
    custo->addWidget(L_Empenho);
    const ui::ColumnSpec colunasCusto[] = {
        {"DBGrid8CODIGO_EMPENHO", "CODIGO_EMPENHO", "Cód.", 60},
        {"DBGrid8DESCRICAO_EMPENHO", "DESCRICAO_EMPENHO", "Empenho", 200},
        {"DBGrid8CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "Cód.", 60},
        {"DBGrid8DESCRICAO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 160},
        {"DBGrid8CONTA", "CONTA", "Cód.", 60},
        {"DBGrid8DESCRICAO_CONTA_CONTABIL", "DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 160},
        {"DBGrid8VALOR", "VALOR", "Valor", 90},
    };
    DBGrid8->addColumns(colunasCusto);
    DBGrid8->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { DBGrid8TitleClick(coluna); };
    custo->addWidget(DBGrid8);
    LabelTotalCusto = new QLabel(GrCusto);
    LabelTotalCusto->setObjectName(QStringLiteral("LabelTotalCusto"));
    custo->addWidget(LabelTotalCusto);
    financeiro->addWidget(GrCusto, 1);
    auto* titulos = new QGroupBox(QStringLiteral("Vencimentos"), TabSheetCusto);
    auto* tit = new QVBoxLayout(titulos);
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), titulos);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Titulo_Pagar);
    const ui::ColumnSpec colunasTitulos[] = {
        {"DBGrid2NUMERO", "NUMERO_TITULO", "Título", 90},
        {"DBGrid2VENCIMENTO", "DATA_VENCIMENTO", "Vencimento", 90},
        {"DBGrid2VALOR", "VALOR_TITULO", "Valor", 90},
        {"DBGrid2ORIGEM", "ORIGEM", "Origem", 50},
    };
    DBGrid2->addColumns(colunasTitulos);
    tit->addWidget(DBGrid2);
    DBGrid2->onDblClick = [this](QObject*) {
        if (b_modifica_vencimento->isEnabled()) b_modifica_vencimento->click();
    };
    financeiro->addWidget(titulos, 1);

    ClientLayout()->addWidget(PageControl1, 1);
    MontaCategoria();
    MontaParte();
    MontaModelo();
    MontaTransporte();
    MontaPesquisas();
    RegistraNaJanelaTitulos();
}

// The payables windows' registration follows this window by itself: the
// register may already be gone when the library unloads the forms.
TF_Nota_Entrada_Detalhe::~TF_Nota_Entrada_Detalhe() {
    if (item_) item_->free();
}

void TF_Nota_Entrada_Detalhe::PreparaNovo() {
    numeroNFe_ = QVariant();
    numeroNFeTipo_.clear();
    trava(DBEdit5, b_empresa, true);
    for (QWidget* w : {static_cast<QWidget*>(DBDateEdit1), static_cast<QWidget*>(DBDateEdit2)}) trava(w, nullptr, true);
}

void TF_Nota_Entrada_Detalhe::PreparaAlteracao() {
    trava(DBEdit5, b_empresa, false);
    trava(DBDateEdit1, nullptr, false);
}

void TF_Nota_Entrada_Detalhe::HabilitaFornecedorOuCliente(int devolucao) {
    const bool cliente = devolucao == 1;
    Label1->setText(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->setDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->setDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    if (DBText1)
        DBText1->setDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE")
                                      : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe::TravaCategoria() { trava(DBEdit28, b_categoria, false); }

void TF_Nota_Entrada_Detalhe::TravaEmpresa() { trava(DBEdit5, b_empresa, false); }

QString TF_Nota_Entrada_Detalhe::retornaSituacaoNfe(double nota) {
    const QString situacao =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF, "
                                         "ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                         "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
                          {{QStringLiteral("NOTA"), nota}}, QString())
            .toString();
    return situacao.isEmpty() ? QStringLiteral("D") : situacao;
}

QVariant TF_Nota_Entrada_Detalhe::ProximoNumeroNFe(const QVariant& empresa, const QString& tipo) {
    Q_NumeroNFe.close();
    Q_NumeroNFe.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_NumeroNFe.paramByName(QStringLiteral("TIPO_NOTA")).setAsString(tipo);
    Q_NumeroNFe.open();
    return Q_NumeroNFe.fieldByName("NUMERO_NOTA").value();
}

void TF_Nota_Entrada_Detalhe::verifica_conta_contabil(const QVariant& conta) {
    db::DataSet& n = Cabecalho();
    Q_ContaContabil.close();
    Q_ContaContabil.open({{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    // The account decides the cost object: fixed by its only one, typed, or none.
    const auto trava = [this](bool travado) {
        if (b_objeto_custo) b_objeto_custo->setEnabled(!travado);
        if (DBEdit24) DBEdit24->setReadOnly(travado);
    };
    const bool achada = !Q_ContaContabil.isEmpty();
    const int centroCusto = achada ? int(Q_ContaContabil.fieldByName("POSSUI_CENTRO_CUSTO").asInteger()) : 0;
    if (centroCusto == 1 && Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() == 1) {
        n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("CODIGO_OBJETO_CUSTO").value());
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("DESCRICAO_OBJETO_CUSTO").value());
        trava(true);
    } else if (centroCusto != 0) {
        if (Situacao() != QLatin1String("F")) trava(false);
    } else {
        n.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        trava(true);
    }
}

bool TF_Nota_Entrada_Detalhe::VerificaItensReclassificacao(double sequencialNotaEntrada) {
    // A composite row reclassifies stock only when both materials are
    // products, the row moved a stock account and its material has an EFD
    // item type.
    return db::Query::scalar(
               QStringLiteral(
                   "SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA NE, ZELTA_MAT.ITEM_ENTRADA_COMPOSTO I, "
                   "ZELTA_MAT.ITEM_ENTRADA IE, ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P, ZELTA_MAT.MATERIAL MC, "
                   "ZELTA_VEN.PRODUTO PC, ZELTA_MAT.CONTA_CORRENTE_ESTOQUE CC, ZELTA_FIS.TIPO_ITEM_EFD T "
                   "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "
                   "AND IE.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL "
                   "AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MC.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                   "AND PC.CODIGO_MATERIAL = MC.CODIGO_MATERIAL AND CC.SEQUENCIAL_MATERIAL = I.SEQUENCIAL_ESTOQUE "
                   "AND T.ID_TIPO_ITEM_EFD = MC.ID_TIPO_ITEM_EFD"),
               {{QStringLiteral("NOTA"), sequencialNotaEntrada}}, 0)
               .toInt() > 0;
}

void TF_Nota_Entrada_Detalhe::OnCommitNotaEntrada(bool exclusao) {
    if (exclusao) return;
    if (!RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao"))) return;
    if ((Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S"))
        return;
    const double chave = lista_->Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    if (!VerificaItensReclassificacao(chave)) return;
    avisoReclassificacao.Prepara(chave, Tipo_Operacao);
}

void TF_Nota_Entrada_Detalhe::Grava() {
    avisoReclassificacao.setTimeouts(webhookConexaoMs, webhookTotalMs);
    if (avisoReclassificacao.Grava(Cabecalho().database(), [this] { TF_DetailGrid2::Grava(); }))
        EnviaWebHooks = QStringLiteral("N");
}

db::Query& TF_Nota_Entrada_Detalhe::Cabecalho() const { return lista_->Q_Nota_Entrada; }

db::Field& TF_Nota_Entrada_Detalhe::campo(const char* nome) const { return lista_->Q_Nota_Entrada.fieldByName(nome); }

int TF_Nota_Entrada_Detalhe::PaisEmpresa() const {
    if (!lista_->Q_ConfigZelta.active()) lista_->Q_ConfigZelta.open();
    return int(lista_->Q_ConfigZelta.fieldByName("CODIGO_PAIS_EMPRESA").asInteger());
}

bool TF_Nota_Entrada_Detalhe::CentralizaNaTela(int larguraTela) { return larguraTela < 780 || larguraTela > 820; }

void TF_Nota_Entrada_Detalhe::GravaCabecalho() {
    db::Query& cab = Cabecalho();
    if (cab.state() == db::State::Browse) cab.edit();
    Grava();
    if (cab.state() == db::State::Browse) cab.edit();
}

bool TF_Nota_Entrada_Detalhe::DepoisSistemaCusto() const {
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field& entrada = campo("DATA_ENTRADA");
    return !inicio.isNull() && !entrada.isNull() && inicio.toDateTime().date() <= entrada.asDateTime().date();
}

void TF_Nota_Entrada_Detalhe::MostraDistribuicaoCusto() {
    // Notes entered since the cost system started carry a financial distribution;
    // a new note shows it as soon as the cost system exists.
    GrCusto->setVisible(auxT == 1 ? DepoisSistemaCusto() : !LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).isNull());
}

void TF_Nota_Entrada_Detalhe::AbreTotalCusto() {
    Q_Total_Custo.close();
    Q_Total_Custo.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    const QString formato = ui::valueMask(ui::ValueKind::Money);
    for (const char* nome : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo.fieldByName(nome).setDisplayFormat(formato);
    const auto texto = [this](const char* nome) {
        return Q_Total_Custo.isEmpty() ? core::formatFloat(ui::valueMask(ui::ValueKind::Money), 0.0)
                                       : Q_Total_Custo.fieldByName(nome).displayText();
    };
    LabelTotalCusto->setText(QStringLiteral("Valor Nota: ") + core::formatFloat(formato, campo("VALOR_TOTAL").asDecimal()) +
                             QStringLiteral("    Distribuído: ") + texto("VALOR_DISTRIBUIDO") + QStringLiteral("    A Distribuir: ") +
                             texto("A_DISTRIBUIR"));
    ControlaTitulosPelaDistribuicao();
}

void TF_Nota_Entrada_Detalhe::DBEdit6Exit(QObject*) {
    const db::State estado = Cabecalho().state();
    if (estado == db::State::Edit || estado == db::State::Insert) Valor_Total();
}

void TF_Nota_Entrada_Detalhe::DBEdit10Enter(QObject*) { Valor_Total(); }

void TF_Nota_Entrada_Detalhe::DBGrid3TitleClick(ui::GridColumn* coluna) {
    OrdenaColuna(DBGrid3, coluna, ordenacao::CliqueTituloLista2);
}

void TF_Nota_Entrada_Detalhe::DBGrid8TitleClick(ui::GridColumn* coluna) {
    OrdenaColuna(DBGrid8, coluna, ordenacao::CliqueTituloLista2);
}

void TF_Nota_Entrada_Detalhe::FormShow(QObject* sender) {
    db::Query& cab = Cabecalho();
    V_Carrega_CPF_CNPJ = 0;
    v_credito_icms_ativo_permanente = 0;
    vNFE_Produtor_Rural = 0;
    setWindowState(windowState() | Qt::WindowMaximized);
    OnCommit = [this](bool exclusao) { OnCommitNotaEntrada(exclusao); };
    FirstTabField = DBEdit1->isEnabled() ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit28);
    vCGCFornecedorold = campo("CODIGO_FORNECEDOR").asString();
    TF_DetailGrid2::FormShow(sender);
    // Notices of earlier saves that never reached the partner go out now.
    avisoReclassificacao.setTimeouts(webhookConexaoMs, webhookTotalMs);
    avisoReclassificacao.ReenviaPendentes();

    auxT = cab.state() == db::State::Insert ? 0 : 1;
    v_codigo_fornecedor_old = campo("CODIGO_FORNECEDOR").value();
    v_codigo_cliente_old = campo("CODIGO_CLIENTE").value();
    B_SelecionarTodos->setText(QStringLiteral("Se&leciona\nTudo"));
    GERAR_ITEM_ENTRADA = LeConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    AbreOrdensCompra();
    Q_Titulo_Pagar.close();
    Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    AbreBoletins();
    AbreItens();
    Q_Grid_Tributacao.close();
    Q_Grid_Tributacao.open();
    Edit1->clear();
    if (!Q_Grid_Tributacao.isEmpty())
        Edit1->addItem(Q_Grid_Tributacao.fieldByName("codigo_natureza_operacao").asString());
    Q_DistribuicaoCusto.close();
    Q_DistribuicaoCusto.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    AbreTotalCusto();
    AbreInvoices();
    AbreHistoricoEquipamento();
    AbreAnexos();
    AbreDocumentosRelacionados();
    PageControl1->setActivePage(TabSheetDados);

    // Which header edits the configuration shows.
    const bool complemento = LeConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit30->setVisible(complemento);
    Panel1->findChild<QLabel*>(QStringLiteral("LabelComplemento"))->setVisible(complemento);
    const bool documento = LeConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1;
    DBEdit25->setVisible(documento);
    Panel1->findChild<QLabel*>(QStringLiteral("LabelDocumento"))->setVisible(documento);
    // The document, when shown, is typed between the number and its complement.
    if (documento) {
        setTabOrder(DBEdit4, DBEdit25);
        setTabOrder(DBEdit25, DBEdit30);
    } else {
        setTabOrder(DBEdit4, DBEdit30);
        setTabOrder(DBEdit30, DBEdit25);
    }
    tbsContabil->setTabVisible(LeConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);
    // A note of a physical reception keeps what the reception wrote; its titles can still be read.
    const bool recepcao = campo("ORIGEM").asString() == QLatin1String("R");
    GroupBox1->setEnabled(!recepcao);
    DBGrid2->setEnabled(true);

    const bool nova = auxT == 0;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit28), static_cast<QWidget*>(DBEdit31)}) {
        w->setEnabled(nova);
        PintaCampo(w, nova);
    }
    if (nova) {
        numero_antigo = QVariant();
    } else {
        numero_antigo = campo("NOTA_ENTRADA").value();
        if (DBEdit4->isEnabled() && DBEdit4->isVisible()) DBEdit4->setFocus();
    }
    MostraDistribuicaoCusto();

    // With the unified chart the commitment is the ledger account itself.
    const bool unificado = plano_contas_unificado == 1;
    L_Empenho->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    LabelEmpenho->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    if (ui::GridColumn* c = DBGrid8->column(QStringLiteral("DBGrid8DESCRICAO_EMPENHO")))
        c->setCaption(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    for (const char* nome : {"DBGrid8CONTA", "DBGrid8DESCRICAO_CONTA_CONTABIL"})
        if (ui::GridColumn* c = DBGrid8->column(QString::fromLatin1(nome))) c->setVisible(!unificado);
    if (unificado && !nova) verifica_conta_contabil(campo("CODIGO_EMPENHO").value());

    // The category's rules, as leaving its edit applies them; then the flags read again.
    DBEdit28Exit(this);
    // The apportionment table serves, under the unified chart, the notes
    // without an items tab; elsewhere it is not offered when a note is shown.
    Panel9->setVisible(unificado && !TabSheetItens->tabVisible());
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(OBRIGATORIO_ORDEM_COMPRA, 1) OBRIGATORIO_ORDEM_COMPRA, "
                                  "NVL(CONTRATO_DESPESA, 0) CONTRATO_DESPESA, NVL(VALIDA_COMISSAO, 0) VALIDA_COMISSAO, "
                                  "NVL(VALIDA_COMISSAO_COMPRA, 0) VALIDA_COMISSAO_COMPRA, "
                                  "NVL(VALIDA_FECHAMENTO_FRETE_COMPRA, 0) VALIDA_FECHAMENTO_FRETE_COMPRA, "
                                  "NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, "
                                  "NVL(EXIGE_ORDEM_ABASTECIMENTO, 0) EXIGE_ORDEM_ABASTECIMENTO, "
                                  "NVL(EFD_REGISTROC100, 0) EFD_REGISTROC100, NVL(OBRIGATORIO_TITULO_PAGAR, 0) OBRIGATORIO_TITULO_PAGAR, "
                                  "NVL(REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM, NVL(ESTOQUE, 0) ESTOQUE, "
                                  "NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                   {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    auto flag = [&categoria](const char* coluna, int semCategoria) {
        return categoria.isEmpty() ? semCategoria : int(categoria.fieldByName(coluna).asInteger());
    };
    obriga_ordem_compra = flag("OBRIGATORIO_ORDEM_COMPRA", 1);
    contrato_despesa = flag("CONTRATO_DESPESA", 0);
    valida_comissao = flag("VALIDA_COMISSAO", 0) == 1;
    valida_comissao_compra = flag("VALIDA_COMISSAO_COMPRA", 0) == 1;
    valida_fechamento_frete_compra = flag("VALIDA_FECHAMENTO_FRETE_COMPRA", 0) == 1;
    solicita_boletim_ocorrencia = flag("SOLICITAR_BOLETIM_OCORRENCIA", 0);
    exige_ordem_abastecimento = flag("EXIGE_ORDEM_ABASTECIMENTO", 0);
    utiliza_registroc100 = flag("EFD_REGISTROC100", 0);
    vObrigatorioTituloPagar = flag("OBRIGATORIO_TITULO_PAGAR", 0);
    vRealizaApontamentoRetornoNotaRemessa = flag("REALIZAR_APONTAMENTO_RET_REM", 0);
    Estoque = flag("ESTOQUE", 1);
    vInformarQtdeAuxMovEstoque = flag("INFORMAR_QTDE_AUX_MOV_ESTOQUE", 0);
    utiliza_workflow = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(ATIVO), 0) FROM ZELTA_GER.GRUPO_WORKFLOW "
                                                        "WHERE ID_TABELA_BASE = 1"),
                                         {}, 0)
                           .toInt();
    // Under the purchase workflow a note without orders names who asked for it.
    panel_Solicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    if (tbsTransporte->tabVisible()) ExibePlacaVeiculo(campo("UTILIZA_PLACA").isNull() || campo("UTILIZA_PLACA").asInteger() == 1);
    AbreAnimaisAbastecimento();
    valida_ordem_compra_animais = true;

    old_despesas_acessorias = new_despesas_acessorias = campo("DESPESAS_ACESSORIAS").asDecimal();
    old_total_produtos = new_total_produtos = campo("TOTAL_PRODUTOS").asDecimal();
    old_descontos = new_descontos = campo("DESCONTOS").asDecimal();
    item_->configurarCampoDesconto(0, 0, QStringLiteral("N"));

    const bool iva = PaisEmpresa() == 5860;
    GrIcmsIpi->setTitle(iva ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    if (ui::GridColumn* c = DBGrid3->column(QStringLiteral("DBGrid3IVALOR_TOTAL"))) c->setCaption(iva ? QStringLiteral("IVA") : QStringLiteral("Valor Total"));

    AbreNotasReferenciadas();
    AbreCartaFrete();
    // A card-paid order's return is refunded: the rule stays on "Reembolso".
    if (GRB_RegraFinanceira->isVisibleTo(TabSheetDados))
        cxDB_RegraFinanceira->setEnabled(!verificaBoletimPedidoCartao(campo("SEQUENCIAL_NOTA_ENTRADA").value()));
    // A foreign supplier's numbers follow no national mask.
    if (campo("TIPO_ENTIDADE").asString() == QLatin1String("E")) {
        campo("NOTA_ENTRADA").setDisplayFormat(QString());
        campo("NOTA_ENTRADA").setEditMask(QString());
    }

    habilitaDesabilitaCampos();
    ativaDesativaTela(!SituacaoFechada());
    AbreFrete();
    exibePageControlInferior();
    AtualizaEstadoWorkflow();

    // Companies whose suppliers print a fiscal stamp check its number.
    PnlControleTimbrado->setVisible(PaisEmpresa() == 5860);
    AbreModalidadeFrete();
    v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO").value();
    v_sequencial_categoria_entrada_old = campo("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    ErroChaveAcessoSefaz = QStringLiteral("N");
    v_ChaveAcessoNfe.clear();
    SincronizaTecnoSpeed = 0;
    ReiniciaConsultaChaveAcesso();
    AlternaCamposTransparentes();
    V_Carrega_CPF_CNPJ = 1;
}

bool TF_Nota_Entrada_Detalhe::FechaAoGravar() {
    fechamentoConcluido_ = true;
    ui::performClick(b_conferir_nota);
    return fechamentoConcluido_;
}

void TF_Nota_Entrada_Detalhe::B_GravaClick(QObject* sender) {
    if (!SituacaoFechada()) {
        if (GroupBox1->isVisibleTo(TabSheetDados) && panel_Solicitante->isVisibleTo(GroupBox1) && Q_Ordem_Compra_Entregue.isEmpty() &&
            campo("CODIGO_FUNCIONARIO").isNull()) {
            PageControl1->setActivePage(TabSheetDados);
            if (DBEdit11->isEnabled()) DBEdit11->setFocus();
            ui::Dialogs::messageDlg(QStringLiteral("Informe o solicitante da ordem de compra!"), ui::mtError, ui::mbOK);
            return;
        }
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        // The save of an unclosed note, a new one too, is its closing: the
        // closing stores what was typed first and validates that; a refused
        // closing stops the save.
        if (campo("DATA_BAIXA_DIVERGENCIA").isNull() && b_conferir_nota->isEnabled() && !FechaAoGravar())
            zelta::abort();
        // Only a stored note can have its number changed.
        if (auxT == 1 && campo("NOTA_ENTRADA").value() != numero_antigo) {
            Usuario = db::Query::scalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
            QString texto = QStringLiteral("(Alteração) Numero Antigo da Nota: ") + numero_antigo.toString() + QStringLiteral(" - ") +
                            QStringLiteral("Numero Novo da Nota: ") + campo("NOTA_ENTRADA").asString() +
                            QStringLiteral(" - Usuário: ") + Usuario + QStringLiteral(" - Data: ") +
                            DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            GravaLogAuditoria(texto, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        }
    }
    AdiaLogIntegracao adiaLog;
    TF_DetailGrid2::B_GravaClick(sender);
    adiaLog.grava();
    numero_antigo = campo("NOTA_ENTRADA").value();
}

void TF_Nota_Entrada_Detalhe::B_NovoClick(QObject* sender) {
    if (!SituacaoFechada()) {
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdtCNPJPessoa)}) w->setEnabled(true);
        if (DBEdit1->isVisible()) DBEdit1->setFocus();
        Edit1->clear();
        // The save of an unclosed note, a new one too, is its closing: the
        // closing stores what was typed first and validates that; a refused
        // closing stops the save.
        if (campo("DATA_BAIXA_DIVERGENCIA").isNull() && b_conferir_nota->isEnabled() && !FechaAoGravar())
            zelta::abort();
        // A note the closing check left with divergences stays on screen.
        if (Situacao() == QLatin1String("D")) {
            if (Cabecalho().state() == db::State::Browse) Cabecalho().edit();
            return;
        }
    }
    ativaDesativaTela(true);
    AdiaLogIntegracao adiaLog;
    TF_DetailGrid2::B_NovoClick(sender);
    adiaLog.grava();
    PintaCampo(DBEdit5, true);
}

void TF_Nota_Entrada_Detalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    // The invoices' expenses should make up the note's total.
    const core::Decimal total = campo("VALOR_TOTAL").isNull() ? core::Decimal() : campo("VALOR_TOTAL").asDecimal();
    if (TabInvoice->tabVisible() && valor_total_invoice != total &&
        ui::Dialogs::messageDlg(
            QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        action = ui::CloseAction::None;
        return;
    }
    if (Situacao() == QLatin1String("D") &&
        ui::Dialogs::messageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        action = ui::CloseAction::None;
        db::Query& cab = Cabecalho();
        if (cab.state() == db::State::Browse) cab.edit();
        return;
    }
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
    // The focus parks on the window as it goes: hiding it must not hand the
    // focus to an edit whose entry rule would speak after the window closed.
    setActiveControl(nullptr);
    Q_Item_Entrada.close();
    TimerSefaz->stop();
    MostraNotaComoGravada(Cabecalho());
}

} // namespace zelta
