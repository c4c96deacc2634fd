// Tabs of the incoming-invoice detail window that this file builds (taxes,
// transport, conference), the tab change that loads each one, the transport
// fields by document model, and the divergences with their write-off.

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/FechamentoNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Login_Confirmacao.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

using detalhe_entrada::editando;

namespace {


const char* const kGeraTributacao = "BEGIN\n zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);\n  COMMIT; \nEND;";
const char* const kGeraItens = "BEGIN\n zelta_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);\n  COMMIT; \nEND;";
const char* const kGeraCustoFrete = "BEGIN\n zelta_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);\n COMMIT; \nEND;";

void bloco(const char* sql, const QVariant& nota) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromLatin1(sql));
    q.paramByName(QStringLiteral("sequencial_nota")).setValue(nota);
    q.execSql();
}

bool situacaoFinal(const QString& s, bool contaAnalise) {
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R") || (contaAnalise && s == QLatin1String("O"));
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::criaAbas() {
    criaAbaImpostos();
    criaAbaTransporte();
    criaAbaConferencia();
    preparaConsultasNota();
    criaAbaFinanceiro();
    criaDistribuicaoFinanceira();
    criaAbaHistoricoBem();
    criaOrdensEntregues();
    criaAbaFrete();
    criaMarcacaoItens();
    PageControl1->onChange = [this](QObject* sender) { PageControl1Change(sender); };
    F_Consulta_Divergencia = new TF_Consulta_Divergencia_Detalhe_Novo(this);
    CriaLoginConfirmacao = [](QWidget* dono) { return new TF_Login_Confirmacao(dono); };
}

// Taxes: the ICMS/IPI/PIS/COFINS rows of the note, generated from its items.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaImpostos() {
    Q_Grid_Tributacao.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlTributacaoNota));
    Upd_Grid_Tributacao.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiTributacao));
    // Typed rows: the insert leaves the calculated tax to the server; a change writes it back.
    Upd_Grid_Tributacao.insertSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlInsereTributacao));
    Upd_Grid_Tributacao.modifySQL().setText(QString::fromUtf8(detalhe_entrada::kSqlAlteraTributacao));
    Q_Grid_Tributacao.afterInsert = [this](db::DataSet&) { Q_Grid_TributacaoAfterInsert(); };
    Q_Grid_Tributacao.beforePost = [this](db::DataSet&) { Q_Grid_TributacaoBeforePost(); };
    Q_Grid_Tributacao.setCachedUpdates(true);
    Q_Grid_Tributacao.setUpdateObject(&Upd_Grid_Tributacao);
    Q_Grid_Tributacao.afterScroll = [this](db::DataSet&) { HabilitaExclusaoTributacao(); };
    Q_Grid_Tributacao.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO", "IMPOSTO_CALCULADO"})
            if (db::Field* f = q.findField(QString::fromLatin1(c)))
                ui::setValueKind(*f, ui::ValueKind::Money);
        for (const char* c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
            if (db::Field* f = q.findField(QString::fromLatin1(c)))
                ui::setValueKind(*f, ui::ValueKind::UnitPrice);
        if (db::Field* f = q.findField(QStringLiteral("DIFERENCIAL_ALIQUOTA")))
            f->setDisplayFormat(QStringLiteral("0.00"));
    };
    auto* impostos = new QVBoxLayout(tbsImpostos);
    auto* cfop = new QHBoxLayout();
    cfop->addWidget(new QLabel(QStringLiteral("CFOP"), tbsImpostos));
    Edit1 = new QComboBox(tbsImpostos);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(90);
    // The note's CFOPs to pick, or any code typed (or searched).
    Edit1->setEditable(true);
    cfop->addWidget(Edit1);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), tbsImpostos);
    cfop->addWidget(SpeedButton1);
    Label32 = new QLabel(tbsImpostos);
    Label32->setObjectName(QStringLiteral("Label32"));
    cfop->addWidget(Label32, 1);
    impostos->addLayout(cfop);
    auto* linha = new QHBoxLayout();
    grd_Tributacao = new ui::DataGrid(QStringLiteral("grd_Tributacao"), tbsImpostos);
    grd_Tributacao->setReadOnly(true);
    grd_Tributacao->setStyles(EstiloGrade());
    grd_Tributacao->setDataSource(&DS_Grid_Tributacao);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "DESCRICAO_IMPOSTO", "Imposto", 80},
        {nullptr, "CODIGO_NATUREZA_OPERACAO", "CFOP", 60},
        {nullptr, "DESCRICAO_TRIBUTACAO", "Tributação", 110},
        {nullptr, "BASE_CALCULO", "Base Cálculo", 110},
        {nullptr, "ALIQUOTA", "Alíquota", 70},
        {nullptr, "IMPOSTO_CREDITADO", "Imposto Creditado", 120},
        {nullptr, "DIFERENCIAL_ALIQUOTA", "Dif. Alíquota", 90},
        {nullptr, "ORIGEM", "Origem", 50},
    };
    grd_Tributacao->addColumns(colunas, QStringLiteral("grd_Tributacao"));
    linha->addWidget(grd_Tributacao, 1);
    auto* botoes = new QVBoxLayout();
    b_gera_tributacao = new ui::SpeedButton(QStringLiteral("b_gera_tributacao"), QStringLiteral("Processar"), tbsImpostos);
    b_adiciona_tributacao = new ui::SpeedButton(QStringLiteral("b_adiciona_tributacao"), QStringLiteral("Adiciona"), tbsImpostos);
    b_exclui_tributacao = new ui::SpeedButton(QStringLiteral("b_exclui_tributacao"), QStringLiteral("Exclui"), tbsImpostos,
                                              QStringLiteral("Exclui registro"));
    for (QWidget* b : {static_cast<QWidget*>(b_gera_tributacao), static_cast<QWidget*>(b_adiciona_tributacao),
                       static_cast<QWidget*>(b_exclui_tributacao)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    impostos->addLayout(linha, 1);
    criaOutrosImpostos(impostos);
    // The grid's menu: Insert adds, Ctrl+Del deletes, through the buttons (and their enabling).
    auto* menuTributacao = new ui::PopupMenu(QStringLiteral("PopupMenu5"), this);
    ui::MenuItem* adiciona = Adiciona4 = menuTributacao->addItem(
        QStringLiteral("MenuItemAdicionaTributacao"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    ui::MenuItem* exclui = Exclui4 = menuTributacao->addItem(
        QStringLiteral("MenuItemExcluiTributacao"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(adiciona, &QAction::triggered, this, [this] {
        if (b_adiciona_tributacao->isEnabled()) b_adiciona_tributacao->click();
    });
    connect(exclui, &QAction::triggered, this, [this] {
        if (b_exclui_tributacao->isEnabled()) b_exclui_tributacao->click();
    });
    ui::setPopupMenu(grd_Tributacao, menuTributacao);
    ui::bindClick(b_gera_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick);
    ui::bindExit(Edit1, this, &TF_Nota_Entrada_Detalhe_Novo::Edit1Exit);
    ui::bindClick(SpeedButton1, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click);
    ui::bindKeyDown(Edit1, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpeedButton1->isEnabled()) SpeedButton1->click();
    });
    ui::bindControlClick(grd_Tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick);
    ui::bindClick(b_exclui_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick);
    ui::bindClick(b_adiciona_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick);
    connect(Edit1, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        Label32->setText(texto.isEmpty() ? QString()
                                         : BuscaValor(QStringLiteral("ZELTA_MAT.NATUREZA_OPERACAO"), QStringLiteral("DESCRICAO"),
                                                      QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), texto.toInt())
                                               .toString());
    });
}

// Transport: carrier, freight mode, transport mode and plate.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaTransporte() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* transporte = new QVBoxLayout(tbsTransporte);
    pnTransporte = new QFrame(tbsTransporte);
    pnTransporte->setObjectName(QStringLiteral("pnTransporte"));
    auto* gt = new QGridLayout(pnTransporte);
    gt->addWidget(new QLabel(QStringLiteral("Transportadora"), pnTransporte), 0, 0);
    ui::makeField({.name = "edtTransportadora", .field = "SEQUENCIAL_TRANSPORTADORA", .into = edtTransportadora}, fonte,
                  pnTransporte);
    gt->addWidget(edtTransportadora, 0, 1);
    b_transportadora = new ui::SpeedButton(QStringLiteral("b_transportadora"), QStringLiteral("..."), pnTransporte);
    gt->addWidget(b_transportadora, 0, 2);
    ui::makeField({.name = "lblTransportadora",
                   .field = "RAZAO_SOCIAL",
                   .kind = ui::ControlKind::Text,
                   .into = lblTransportadora},
                  fonte, pnTransporte);
    gt->addWidget(lblTransportadora, 0, 3, 1, 2);
    pnModalidadeFrete = new QFrame(pnTransporte);
    pnModalidadeFrete->setObjectName(QStringLiteral("pnModalidadeFrete"));
    auto* gf = new QHBoxLayout(pnModalidadeFrete);
    gf->setContentsMargins(0, 0, 0, 0);
    gf->addWidget(new QLabel(QStringLiteral("Modalidade do Frete"), pnModalidadeFrete));
    Q_ModalidadeFrete.setDatabaseName(DataBaseName());
    Q_ModalidadeFrete.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlModalidadeFrete));
    // The company's NF-e layout decides which modalities exist.
    Q_ModalidadeFrete.beforeOpen = [this](db::DataSet&) {
        const db::Field* versao = Q_Parametros.active() && !Q_Parametros.isEmpty() ? Q_Parametros.findField(QStringLiteral("VERSAO_XML_NFE"))
                                                                                  : nullptr;
        Q_ModalidadeFrete.paramByName(QStringLiteral("VERSAO_XML_NFE"))
            .setValue(versao && !versao->asString().trimmed().isEmpty() ? QVariant(versao->asString().trimmed())
                                                                        : QVariant(QStringLiteral("3.10")));
    };
    DS_ModalidadeFrete.setDataSet(&Q_ModalidadeFrete);
    Q_ModalidadeTransporte.setDatabaseName(DataBaseName());
    Q_ModalidadeTransporte.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlModalidadeTransporte));
    Q_ModalidadeTransporte.beforeOpen = [this](db::DataSet&) {
        Q_ModalidadeTransporte.paramByName(QStringLiteral("sequencial_categoria_entrada"))
            .setValue(nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value());
    };
    cbTipoFrete = new ui::DBLookupComboBox(QStringLiteral("cbTipoFrete"), pnModalidadeFrete);
    cbTipoFrete->setDataSource(fonte);
    cbTipoFrete->setDataField(QStringLiteral("TIPO_FRETE"));
    cbTipoFrete->setListSource(&DS_ModalidadeFrete);
    cbTipoFrete->keyField = QStringLiteral("CODIGO");
    cbTipoFrete->listField = QStringLiteral("DESCRICAO");
    cbTipoFrete->setMinimumWidth(320);
    gf->addWidget(cbTipoFrete);
    gf->addStretch(1);
    gt->addWidget(pnModalidadeFrete, 1, 0, 1, 5);
    pnModalidadeTransporte = new QFrame(pnTransporte);
    pnModalidadeTransporte->setObjectName(QStringLiteral("pnModalidadeTransporte"));
    auto* gm = new QHBoxLayout(pnModalidadeTransporte);
    gm->setContentsMargins(0, 0, 0, 0);
    gm->addWidget(new QLabel(QStringLiteral("Modalidade de Transporte"), pnModalidadeTransporte));
    ui::makeField({.name = "DBEdit17", .field = "CODIGO_MODALIDADE_TRANSPORTE", .into = DBEdit17}, fonte,
                  pnModalidadeTransporte);
    gm->addWidget(DBEdit17);
    ui::makeField({.name = "lblModalidadeTransporte",
                   .field = "DESCRICAO_MODALIDADE_TRANSP",
                   .kind = ui::ControlKind::Text,
                   .into = lblModalidadeTransporte},
                  fonte, pnModalidadeTransporte);
    gm->addWidget(lblModalidadeTransporte, 1);
    gt->addWidget(pnModalidadeTransporte, 2, 0, 1, 5);
    lblPlaca = new QLabel(QStringLiteral("Placa Veículo / UF"), pnTransporte);
    lblPlaca->setObjectName(QStringLiteral("lblPlaca"));
    ui::makeField({.name = "edtPlaca", .field = "PLACA_VEICULO", .into = edtPlaca}, fonte, pnTransporte);
    ui::makeField({.name = "edtUfPlaca", .field = "UF_PLACA", .into = edtUfPlaca}, fonte, pnTransporte);
    gt->addWidget(lblPlaca, 3, 0);
    gt->addWidget(edtPlaca, 3, 1);
    gt->addWidget(edtUfPlaca, 3, 2);
    // Freight towns and the physical reception of the goods.
    const struct {
        ui::DBEdit* TF_Nota_Entrada_Detalhe_Novo::*edit;
        ui::SpeedButton* TF_Nota_Entrada_Detalhe_Novo::*botao;
        const char* nomeEdit;
        const char* nomeBotao;
        const char* campo;
        const char* descricao;
        const char* rotulo;
    } linhas[] = {
        {&TF_Nota_Entrada_Detalhe_Novo::DBEdit19, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigem, "DBEdit19", "btnCidadeOrigem",
         "ORIGEM_FRETE", "CID_ORIG_DESC", "Cidade Origem"},
        {&TF_Nota_Entrada_Detalhe_Novo::DBEdit22, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestino, "DBEdit22", "btnCidadeDestino",
         "DESTINO_FRETE", "CID_DEST_DESC", "Cidade Destino"},
        {&TF_Nota_Entrada_Detalhe_Novo::DBEdit16, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton5, "DBEdit16", "SpeedButton5",
         "ID_RECEPCAO_PRODUTO", nullptr, "Recepção do Produto"},
    };
    int linhaTransporte = 4;
    for (const auto& l : linhas) {
        ui::makeField({.name = l.nomeEdit, .field = l.campo, .into = this->*l.edit}, fonte, pnTransporte);
        this->*l.botao = new ui::SpeedButton(QString::fromLatin1(l.nomeBotao), QStringLiteral("..."), pnTransporte);
        gt->addWidget(new QLabel(QString::fromUtf8(l.rotulo), pnTransporte), linhaTransporte, 0);
        gt->addWidget(this->*l.edit, linhaTransporte, 1);
        gt->addWidget(this->*l.botao, linhaTransporte, 2);
        if (l.descricao)
            gt->addWidget(ui::makeField({.name = (std::string("lbl") + l.descricao).c_str(),
                                         .field = l.descricao,
                                         .kind = ui::ControlKind::Text},
                                        fonte, pnTransporte),
                          linhaTransporte, 3, 1, 2);
        ++linhaTransporte;
    }
    ui::bindExit(DBEdit19, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit);
    ui::bindExit(DBEdit22, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit);
    ui::bindExit(DBEdit16, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit);
    ui::bindClick(btnCidadeOrigem, this, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick);
    ui::bindClick(btnCidadeDestino, this, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick);
    ui::bindClick(SpeedButton5, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click);
    for (const auto& [campo, botao] : {std::pair{DBEdit19, btnCidadeOrigem}, std::pair{DBEdit22, btnCidadeDestino}})
        ui::bindKeyDown(campo, this, [b = botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->click();
        });
    gt->setColumnStretch(4, 1);
    transporte->addWidget(pnTransporte);
    transporte->addStretch(1);
    ui::bindExit(DBEdit17, this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit);
    ui::bindExit(edtTransportadora, this, &TF_Nota_Entrada_Detalhe_Novo::edtTransportadoraExit);
    ui::bindClick(b_transportadora, this, &TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick);
    ui::bindKeyDown(edtTransportadora, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_transportadora->isEnabled()) b_transportadora->click();
    });
}

// Conference: the note's open divergences.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaConferencia() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    Q_Compra.sql().setText(SqlDivergenciasAbertas());
    auto* conferencia = new QVBoxLayout(TabSheetConferencia);
    {
        // The reception the divergences are measured against, chosen from here too.
        auto* recepcao = new QHBoxLayout();
        recepcao->addWidget(new QLabel(QStringLiteral("Recepção do Produto"), TabSheetConferencia));
        recepcao->addWidget(ui::makeField(
            {.name = "lblRecepcaoConferencia", .field = "ID_RECEPCAO_PRODUTO", .kind = ui::ControlKind::Text}, fonte,
            TabSheetConferencia));
        SpeedButton7 = new ui::SpeedButton(QStringLiteral("SpeedButton7"), QStringLiteral("..."), TabSheetConferencia);
        recepcao->addWidget(SpeedButton7);
        recepcao->addStretch(1);
        conferencia->addLayout(recepcao);
        ui::bindClick(SpeedButton7, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click);
    }
    grd_Divergencias = new ui::DataGrid(QStringLiteral("grd_Divergencias"), TabSheetConferencia);
    grd_Divergencias->setReadOnly(true);
    grd_Divergencias->setDataSource(&DS_Compra);
    grd_Divergencias->addColumn(QStringLiteral("colTipo"), QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
    grd_Divergencias->addColumn(QStringLiteral("colOcorrencia"), QStringLiteral("OCORRENCIA"), QStringLiteral("Ocorrência"), 520);
    grd_Divergencias->addColumn(QStringLiteral("colValorA"), QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 120);
    grd_Divergencias->addColumn(QStringLiteral("colValorB"), QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 120);
    grd_Divergencias->onDrawCell = [this](ui::GridCell& c) { TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(*grd_Divergencias, c); };
    conferencia->addWidget(grd_Divergencias, 1);
    Q_DivergenciaRecepcaoFisica.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlDivergenciaRecepcaoFisica));
    view_RecepcaoFisica = new ui::DataGrid(QStringLiteral("view_RecepcaoFisica"), TabSheetConferencia);
    view_RecepcaoFisica->setReadOnly(true);
    view_RecepcaoFisica->setDataSource(&DS_DivergenciaRecepcaoFisica);
    for (const char* banda : {"Produto", "Nota Fiscal", "Recepção", "Refaturamento", "Ajus.Entrada(-)", "Ajus.Saída(+)", "NF Saída",
                              "NF Compl.", "NF Dev.", "Diferença"})
        view_RecepcaoFisica->addBand(QString::fromUtf8(banda));
    // clang-format off
    static const ui::ColumnSpec recepcao[] = {
        {.name = "RecepcaoFisicaDBProduto", .field = "PRODUTO", .caption = "Produto", .width = 193, .band = 0},
        {.name = "RecepcaoFisicaDBUnidade", .field = "UNIDADE_ENTRADA", .caption = "Und", .width = 40, .band = 0},
        {.name = "RecepcaoFisicaDBTolerancia", .field = "TOLERANCIA_DESC", .caption = "Tolerância", .width = 70, .band = 0},
        {.name = "RecepcaoFisicaDBQtdeNota", .field = "QTDE_NOTA", .caption = "Pç", .width = 70, .band = 1},
        {.name = "RecepcaoFisicaDBPesoNota", .field = "PESO_NOTA", .caption = "Kg", .width = 95, .band = 1},
        {.name = "RecepcaoFisicaDBQtdeRecepcao", .field = "QTDE_RECEPCAO", .caption = "Pç", .width = 70, .band = 2},
        {.name = "RecepcaoFisicaDBPesoRecepcao", .field = "PESO_RECEPCAO", .caption = "Kg", .width = 95, .band = 2},
        {.name = "RecepcaoFisicaDBQtdeRefaturamento", .field = "QTDE_REFATURAMENTO", .caption = "Pç", .width = 70, .band = 3},
        {.name = "RecepcaoFisicaDBPesoRefaturamento", .field = "PESO_REFATURAMENTO", .caption = "Kg", .width = 95, .band = 3},
        {.name = "RecepcaoFisicaDBAjusteEntrada", .field = "AJUSTE_ENTRADA", .caption = "Kg", .width = 90, .band = 4},
        {.name = "RecepcaoFisicaDBAjusteEntradaPc", .field = "AJUSTE_ENTRADA_PC", .caption = "Pç", .width = 60, .band = 4},
        {.name = "RecepcaoFisicaDBAjusteSaida", .field = "AJUSTE_SAIDA", .caption = "Kg", .width = 90, .band = 5},
        {.name = "RecepcaoFisicaDBAjusteSaidaPc", .field = "AJUSTE_SAIDA_PC", .caption = "Pç", .width = 60, .band = 5},
        {.name = "RecepcaoFisicaDBQtdeSaida", .field = "QUANTIDADE_SAIDA", .caption = "Pç", .width = 70, .band = 6},
        {.name = "RecepcaoFisicaDBPesoSaida", .field = "PESO_SAIDA", .caption = "Kg", .width = 90, .band = 6},
        {.name = "RecepcaoFisicaDBPesoCompl", .field = "PESO_NF_COMPLEMENTO", .caption = "Kg", .width = 90, .band = 7},
        {.name = "RecepcaoFisicaDBQtdeCompl", .field = "QTDE_NF_COMPLEMENTO", .caption = "Pç", .width = 60, .band = 7},
        {.name = "RecepcaoFisicaDBPesoDev", .field = "PESO_NF_DEVOLUCAO", .caption = "Kg", .width = 90, .band = 8},
        {.name = "RecepcaoFisicaDBQtdeDev", .field = "QTDE_NF_DEVOLUCAO", .caption = "Pç", .width = 60, .band = 8},
        {.name = "RecepcaoFisicaDBDifQtde", .field = "DIFERENCA_QTDE", .caption = "Pç", .width = 70, .band = 9},
        {.name = "RecepcaoFisicaDBDifPeso", .field = "DIFERENCA_PESO", .caption = "Kg", .width = 95, .band = 9},
    };
    // clang-format on
    view_RecepcaoFisica->addColumns(recepcao);
    // The columns the layout shows, hides and widens with the physical reception.
    const auto coluna = [this](const char* nome) { return view_RecepcaoFisica->column(QString::fromLatin1(nome)); };
    RecepcaoFisicaDBProduto = coluna("RecepcaoFisicaDBProduto");
    RecepcaoFisicaDBTolerancia = coluna("RecepcaoFisicaDBTolerancia");
    RecepcaoFisicaDBQtdeSaida = coluna("RecepcaoFisicaDBQtdeSaida");
    RecepcaoFisicaDBPesoSaida = coluna("RecepcaoFisicaDBPesoSaida");
    RecepcaoFisicaDBPesoCompl = coluna("RecepcaoFisicaDBPesoCompl");
    RecepcaoFisicaDBQtdeCompl = coluna("RecepcaoFisicaDBQtdeCompl");
    RecepcaoFisicaDBPesoDev = coluna("RecepcaoFisicaDBPesoDev");
    RecepcaoFisicaDBQtdeDev = coluna("RecepcaoFisicaDBQtdeDev");
    conferencia->addWidget(view_RecepcaoFisica, 1);
    CriaWorkflowConferencia();
}

// The note's divergences, referenced notes, the supplier's commitment and the payable titles.
void TF_Nota_Entrada_Detalhe_Novo::preparaConsultasNota() {
    Q_Divergencias.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlDivergenciasRecepcao));
    Q_VerificaNotasReferenciadas.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlNotasReferenciadas));
    // The supplier's commitment, the default of a new payable title.
    Q_Empenho.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlEmpenhoFornecedor));
    // The note's own titles at their value, and the titles linked to it (advances and
    // others) at the part this note uses; each side with its total.
    Q_Titulo_Pagar.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlTitulosPagarNota));
    Q_Titulo_Pagar.setCachedUpdates(true);
    Q_Titulo_Pagar.afterInsert = [this](db::DataSet&) { Q_Titulo_PagarAfterInsert(); };
    Q_Titulo_Pagar.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                              "MORA_DIARIA"})
            if (db::Field* f = q.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
}

void TF_Nota_Entrada_Detalhe_Novo::LayoutRecepcaoFisica() {
    const bool boletim = solicita_boletim_ocorrencia == 1 && PageControl1->activePage() == TabSheetConferencia;
    const int largura = v_larguracoluna > 0 ? v_larguracoluna : 193;
    // A band shows while one of its columns does.
    for (ui::GridColumn* c : {RecepcaoFisicaDBQtdeSaida, RecepcaoFisicaDBPesoSaida}) c->setVisible(boletim);
    for (ui::GridColumn* c : {RecepcaoFisicaDBQtdeCompl, RecepcaoFisicaDBPesoCompl, RecepcaoFisicaDBQtdeDev, RecepcaoFisicaDBPesoDev})
        c->setVisible(!boletim);
    if (boletim) {
        RecepcaoFisicaDBProduto->setWidth(RecepcaoFisicaDBTolerancia->width() + largura);
        RecepcaoFisicaDBTolerancia->setBand(-1);
        RecepcaoFisicaDBTolerancia->setVisible(false);
    } else {
        RecepcaoFisicaDBProduto->setWidth(largura);
        RecepcaoFisicaDBTolerancia->setBand(0);
        RecepcaoFisicaDBTolerancia->setVisible(true);
    }
}

// --- Tab change --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(QObject*) {
    db::Query& n = nota();
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    ui::TabSheet* ativa = PageControl1->activePage();
    const QString s = situacao();
    auto salva = [this, &n] {
        if (situacao() == QLatin1String("F")) return;
        if (!editando(n)) n.edit();
        Grava();
        if (n.state() != db::State::Edit) n.edit();
    };

    Q_VerificaNotasReferenciadas.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});

    if (ativa == tbsImpostos) {
        // Generated once: a note that has rows keeps them until "Processar".
        if (db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
                              {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}})
                .isNull())
            bloco(kGeraTributacao, chave);
        db::Query cfops(DataBaseName());
        cfops.open(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT codigo_natureza_operacao FROM ZELTA_MAT.tributacao_entrada "
                                  "WHERE (sequencial_nota_entrada = :nota)"),
                   {{QStringLiteral("nota"), chave}});
        Edit1->clear();
        for (cfops.first(); !cfops.eof(); cfops.next()) Edit1->addItem(cfops.fields().first()->asString());
        Edit1->setCurrentIndex(Edit1->count() > 0 ? 0 : -1);
        if (Edit1->currentText().isEmpty()) Label32->clear();
        AtualizaGridsTributacao();
    }

    if (ativa == TabSheetItens) {
        Q_Item_Entrada.open({{QStringLiteral("sequencial_nota_entrada"), chave}});
        if (Q_Item_Entrada.isEmpty() && GERAR_ITEM_ENTRADA == 1) {
            salva();
            bloco(kGeraItens, chave);
            Q_Item_Entrada.open({{QStringLiteral("sequencial_nota_entrada"), chave}});
        }
    }

    if (ativa == tbsHistoricoBem) AbreHistoricoEquip();
    if (ativa == TabSheetFrete) AbreFreteNota();
    if (ativa == tbsAnexos) Q_NotaEntradaAnexos.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    if (ativa == tbsDocumentosRelacionados) {
        if (!Q_Parametros.active()) Q_Parametros.open();
        abreDocumentosRelacionados();
    }
    if (ativa == TabInvoice) abreInvoices();

    habilitaDesabilitaCampos();
    LayoutRecepcaoFisica();
    if (ativa == TabSheetConferencia) {
        ExibeSubAbasConferencia();
        Q_Compra.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        Q_DivergenciaRecepcaoFisica.open({{QStringLiteral("p_sequencial_nota_entrada"), chave}});
        AbreComponentesRecepcao(chave);
        verificaWorkflow();
    }

    if (ativa == TabSheetCusto) {
        salva();
        const QDate inicioCusto = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE")).toDate();
        const QDate entrada = n.fieldByName("DATA_ENTRADA").asDateTime().date();
        if (inicioCusto.isValid() && entrada.isValid() && inicioCusto <= entrada) bloco(kGeraCustoFrete, chave);
        Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        // The distribution belongs to invoices the cost system covers.
        GrCusto->setVisible(!inicioCusto.isValid() || !entrada.isValid() || inicioCusto <= entrada);
        AbreDistribuicaoCusto();
        ReabreTitulosCompensados();
    }

    // Taxation buttons, whatever the tab.
    if (Q_Grid_Tributacao.active() && !Q_Grid_Tributacao.isEmpty()) {
        if (TabSheetItens->tabVisible()) {
            HabilitaExclusaoTributacao();
        } else if (Q_Item_Entrada.active() && Q_Item_Entrada.isEmpty()) {
            // Without the items tab the items come from the taxation; a note
            // that has them already keeps them (running it again would repeat them).
            b_exclui_tributacao->setEnabled(true);
            bloco(kGeraItens, chave);
        } else {
            b_exclui_tributacao->setEnabled(true);
        }
    } else if (!TabSheetItens->tabVisible()) {
        b_adiciona_tributacao->setEnabled(true);
        b_exclui_tributacao->setEnabled(true);
    }

    // The entry date of a new note is fixed once it has payable titles.
    if (auxT == 0) {
        if (!Q_Titulo_Pagar.active()) Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        const bool livre = Q_Titulo_Pagar.isEmpty();
        DBDateEdit1->setEnabled(livre);
        DBDateEdit1->setReadOnly(!livre);
    }

    ativaDesativaTela(!situacaoFinal(s, true));
}

// --- Transport ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTransporte() {
    HabilitaControles(pnTransporte, true);
    for (QWidget* w : {static_cast<QWidget*>(pnModalidadeFrete), static_cast<QWidget*>(pnModalidadeTransporte)}) w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(cbTipoFrete), static_cast<QWidget*>(DBEdit17), static_cast<QWidget*>(edtTransportadora),
                       static_cast<QWidget*>(edtPlaca), static_cast<QWidget*>(edtUfPlaca)})
        PintaCampo(w, true);
}

void TF_Nota_Entrada_Detalhe_Novo::DesabilitaTransporte() {
    HabilitaControles(pnTransporte, false);
    for (QWidget* w : {static_cast<QWidget*>(cbTipoFrete), static_cast<QWidget*>(DBEdit17), static_cast<QWidget*>(edtTransportadora),
                       static_cast<QWidget*>(edtPlaca), static_cast<QWidget*>(edtUfPlaca)})
        PintaCampo(w, false);
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTransportePorModelo() {
    if (!tbsTransporte->tabVisible()) return;
    db::Query& n = nota();
    const QString modelo = n.fieldByName("CODIGO_MODELO_DOCUMENTO").asString();
    if (modelo != QLatin1String("57") && modelo != QLatin1String("63") && modelo != QLatin1String("67")) {
        HabilitaTransporte();
        return;
    }
    if (!editando(n)) return;
    // A transport document's own carriage is fixed by the category.
    DesabilitaTransporte();
    db::Query& padroes = Q_ModalidadeTransporte;
    padroes.close();
    padroes.open();
    const QString s = situacao();
    if (padroes.isEmpty()) {
        if (s != QLatin1String("F")) HabilitaTransporte();
        return;
    }
    const bool mudou = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value() != v_sequencial_categoria_entrada_old ||
                       n.fieldByName("CODIGO_MODELO_DOCUMENTO").value() != v_codigo_modelo_documento_old;
    const QString frete = padroes.fieldByName("tipo_frete").asString().trimmed();
    if (!frete.isEmpty()) {
        cbTipoFrete->setEnabled(false);
        PintaCampo(cbTipoFrete, false);
        if (mudou) n.fieldByName("TIPO_FRETE").setAsString(frete);
    } else {
        pnModalidadeFrete->setEnabled(true);
        cbTipoFrete->setEnabled(true);
        PintaCampo(cbTipoFrete, true);
    }
    const QVariant modalidade = padroes.fieldByName("id_modalidade_transporte").value();
    if (!modalidade.isNull()) {
        if (mudou) {
            n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE")
                .setValue(BuscaValor(QStringLiteral("ZELTA_MAT.MODALIDADE_TRANSPORTE"), QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"),
                                     QStringLiteral("ID_MODALIDADE_TRANSPORTE"), QString(), modalidade));
            DBEdit17Exit(DBEdit17);
        }
        if (!situacaoFinal(s, false)) HabilitaTransporte();
        // A freight mode the category fixes stays fixed.
        if (!frete.isEmpty()) {
            cbTipoFrete->setEnabled(false);
            PintaCampo(cbTipoFrete, false);
        }
    } else {
        pnModalidadeTransporte->setEnabled(true);
        DBEdit17->setEnabled(true);
        PintaCampo(DBEdit17, true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::AbreModalidadeFrete() {
    Q_ModalidadeFrete.close();
    Q_ModalidadeFrete.open();
    cbTipoFrete->reloadList();
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool visivel) {
    for (QWidget* w : {static_cast<QWidget*>(lblPlaca), static_cast<QWidget*>(edtPlaca), static_cast<QWidget*>(edtUfPlaca)})
        w->setVisible(visivel);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(QObject*) {
    db::Query& n = nota();
    if (!editando(n)) return;
    const QString codigo = n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE").asString().trimmed();
    auto campo = [&n](const char* c) -> db::Field& { return n.fieldByName(c); };
    if (codigo.isEmpty()) {
        campo("ID_MODALIDADE_TRANSPORTE").clear();
        campo("DESCRICAO_MODALIDADE_TRANSP").clear();
        campo("UTILIZA_PLACA").setValue(0);
        return;
    }
    db::Query m(DataBaseName());
    m.open(QStringLiteral("SELECT /*PRG #1754*/ ID_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, NVL(UTILIZA_PLACA, 1) UTILIZA_PLACA "
                          "FROM ZELTA_MAT.modalidade_transporte WHERE CODIGO_MODALIDADE_TRANSPORTE = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    if (m.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Modalidade de Transporte não encontrada!"), ui::mtWarning, ui::mbOK);
        if (DBEdit17->isVisible() && DBEdit17->isEnabled()) DBEdit17->setFocus();
        throw Abort();
    }
    campo("ID_MODALIDADE_TRANSPORTE").setValue(m.fieldByName("ID_MODALIDADE_TRANSPORTE").value());
    campo("DESCRICAO_MODALIDADE_TRANSP").setValue(m.fieldByName("DESCRICAO_MODALIDADE_TRANSP").value());
    campo("UTILIZA_PLACA").setValue(m.fieldByName("UTILIZA_PLACA").value());
    ExibePlacaVeiculo(m.fieldByName("UTILIZA_PLACA").asInteger() == 1);
}

// --- Divergences ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
    db::Query& n = nota();
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    auto executa = [&chave](const QString& sql) {
        db::Query q(DataBaseName());
        q.sql().setText(sql);
        q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(chave);
        q.execSql();
    };
    executa(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\nEND;"));
    executa(QStringLiteral("BEGIN\n ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; \n ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);\n"
                           " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \nEND;"));
    auto conta = [&chave](const char* tipo) {
        return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) TOTAL\n  FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n   AND TIPO = '") +
                                     QLatin1String(tipo) + QStringLiteral("' \n   AND SITUACAO <> 'R' "),
                                 {{QStringLiteral("SEQUENCIAL_NOTA"), chave}}, 0)
            .toInt();
    };
    const int obrigatorias = conta("O");
    int advertencias = conta("A");
    if (n.fieldByName("IMPORTADA").asInteger() == 1) {
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (const std::exception&) {
            // The note can still be written off by hand: it stays with a warning.
            encontrouDivergencia = true;
            ++advertencias;
        }
    }
    if (!editando(n)) n.edit();
    const bool alguma = obrigatorias > 0 || advertencias > 0;
    if (obrigatorias > 0) {
        n.fieldByName("SITUACAO").setAsString(QStringLiteral("D"));
        n.fieldByName("DESCRICAO_SITUACAO").setAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencias > 0) {
        n.fieldByName("SITUACAO").setAsString(QStringLiteral("V"));
        n.fieldByName("DESCRICAO_SITUACAO").setAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        n.fieldByName("SITUACAO").setAsString(QStringLiteral("F"));
        n.fieldByName("DESCRICAO_SITUACAO").setAsString(QStringLiteral("FECHADA"));
        EnviaWebHooks = QStringLiteral("S");
    }
    // The clerk reads them once the closing has committed (MostraDivergencias).
    if (alguma && ImportandoXML) encontrouDivergencia = true;
    Q_Compra.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    const bool advertencia = situacao() == QLatin1String("V");
    b_baixar->setEnabled(advertencia && !b_reabrir->isEnabled());
    BaixarDivergencias1->setEnabled(advertencia);
    ReabrirDivergencias1->setEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::MostraDivergencias() {
    const QString s = situacao();
    if (ImportandoXML || (s != QLatin1String("D") && s != QLatin1String("V"))) return;
    F_Consulta_Divergencia->Abre(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    F_Consulta_Divergencia->showModal();
}

void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria() {
    if (detalhe_entrada::RecusaDivergenciaObrigatoria(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(),
                                                      DataBaseName()))
        throw Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(QObject*) {
    db::Query& n = nota();
    EnviaWebHooks = QStringLiteral("N");
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant empresa = n.fieldByName("CODIGO_EMPRESA").value();
    Q_Divergencias.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    if (!Q_Divergencias.isEmpty() && LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."), ui::mtWarning, ui::mbOK);
        return;
    }
    // Who writes the warnings off: the confirming user when the company asks
    // for one, else the connection's user.
    QString aprovador;
    if (db::Query::scalar(QStringLiteral("SELECT PERMITE_BAIXAR_DIVERGENCIA_NE \n  FROM ZELTA_MAT.PARAMETRO_MATERIAIS \n"
                                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "),
                          {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, 0)
            .toInt() == 1) {
        TF_Login_Confirmacao* login = CriaLoginConfirmacao(this);
        const auto libera = qScopeGuard([login] { login->free(); });
        login->showModal();
        if (!login->conectou) return;
        const bool permitido = !db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP "
                                                                 "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                                                 "AND TRIM(UPPER(USUARIO)) = TRIM(UPPER(:USUARIO))"),
                                                  {{QStringLiteral("CODIGO_EMPRESA"), empresa},
                                                   {QStringLiteral("USUARIO"), login->current_user}})
                                    .isNull();
        if (!permitido) {
            ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de "
                                                   "Materiais, aba Compras, sub-aba Usuários!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        aprovador = login->current_user.trimmed().toUpper();
    }
    const int forma = db::Query::scalar(QStringLiteral("select FORMA_BAIXAR_DIVERGENCIA         \n from ZELTA_MAT.NOTA_ENTRADA_PARAMETROS \n"
                                                       "where CODIGO_EMPRESA =:codigo_empresa   "),
                                        {{QStringLiteral("codigo_empresa"), empresa}}, 0)
                          .toInt();
    if (forma != 0) {
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria();
    // Asked before the justification: the write-off closes the note as stored.
    if (const QString recusa = detalhe_entrada::RecusaBaixaDivergencias(n, DataBaseName()); !recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtWarning, ui::mbOK);
        return;
    }
    auto* dialogo = new TF_Consulta_Divergencia_Baixar(this);
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    if (dialogo->showModal() == ui::mrOk) {
        db::Query agora(DataBaseName());
        agora.open(QStringLiteral("SELECT /*PRG #1754*/ user,\n       sysdate\n  FROM DUAL"));
        if (!editando(n)) n.edit();
        n.fieldByName("USUARIO_BAIXA_DIVERGENCIA")
            .setValue(aprovador.isEmpty() ? agora.fields().at(0)->value() : QVariant(aprovador));
        n.fieldByName("DATA_BAIXA_DIVERGENCIA").setValue(agora.fields().at(1)->value());
        n.fieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").setAsString(dialogo->Justificativa());
        n.fieldByName("DESCRICAO_SITUACAO").setAsString(QStringLiteral("FECHADA"));
        n.fieldByName("SITUACAO").setAsString(QStringLiteral("F"));
        EnviaWebHooks = QStringLiteral("S");
        Tipo_Operacao = QStringLiteral("I");
        Grava();
        if (n.state() != db::State::Edit) n.edit();
    }
    const QString s = situacao();
    ativaDesativaTela(!situacaoFinal(s, false));
}

} // namespace zelta
