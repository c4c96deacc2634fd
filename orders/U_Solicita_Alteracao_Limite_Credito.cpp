#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

namespace zelta {

namespace {

const char* const kSqlMainTable = R"(SELECT /*PRG# 9086*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO,
       L.VALOR_SOLICITADO, L.MOTIVO, L.SITUACAO, L.ORIGEM, L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.VALOR_APROVADO,
       L.VALOR_RECOMENDADO, L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO,
       L.USUARIO_APROVACAO, C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,
       DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,
       DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',
              'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO
  FROM ZELTA_FIN.LIMITE_SOLICITACAO L, ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
   AND C.CODIGO_CLIENTE = decode(:codigo_cliente,0,c.codigo_cliente,:codigo_cliente)
   AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1
 ORDER BY L.DATA)";

const char* const kUpdInsert = R"(INSERT INTO ZELTA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA,
       USUARIO, MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)
VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM))";

// Only a pending request is written: one the credit analysis took up since
// it was read is refused instead of changed under the analyst.
const char* const kUpdModify = R"(UPDATE ZELTA_FIN.LIMITE_SOLICITACAO SET
       MOTIVO           = :MOTIVO,
       VALOR_SOLICITADO = :VALOR_SOLICITADO
 WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO
   AND SITUACAO = 'P')";

const char* const kUpdDelete = R"(DELETE FROM ZELTA_FIN.LIMITE_SOLICITACAO
 WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO
   AND SITUACAO = 'P')";

const char* const kSqlValidaUsuario = R"(SELECT P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO
  FROM ZELTA_VEN.PARAMETROS P, ZELTA_VEN.PERMISSAO_ANALISE_CREDITO AC
 WHERE AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND AC.USUARIO = :USER)";


const QColor kSelecionada(0x0A, 0x24, 0x6A); // colour 6956042 (stored blue-green-red)
} // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* owner)
    : TF_EntryGrid5(owner), Q_ValidaUsuario(DataBaseName(), QStringLiteral("Q_ValidaUsuario")) {
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    setCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    MainTable.sql().setText(QString::fromUtf8(kSqlMainTable));
    MainTable.setCachedUpdates(true);
    UPD_MainTable.insertSQL().setText(QString::fromUtf8(kUpdInsert));
    UPD_MainTable.modifySQL().setText(QString::fromUtf8(kUpdModify));
    UPD_MainTable.deleteSQL().setText(QString::fromUtf8(kUpdDelete));
    MainTable.setUpdateObject(&UPD_MainTable);
    MainTable.afterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.beforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
    Q_ValidaUsuario.sql().setText(QString::fromUtf8(kSqlValidaUsuario));

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlFiltro"));
    auto* g = new QGridLayout(painel);
    g->addWidget(new QLabel(QStringLiteral("Período"), painel), 0, 0);
    edtDataInicial = new ui::DateEdit(QStringLiteral("edtDataInicial"), painel);
    edtDataFinal = new ui::DateEdit(QStringLiteral("edtDataFinal"), painel);
    g->addWidget(edtDataInicial, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("a"), painel), 1, 1);
    g->addWidget(edtDataFinal, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), painel), 0, 3);
    edtCliente = new QLineEdit(painel);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setText(QStringLiteral("0"));
    edtCliente->setMaximumWidth(90);
    g->addWidget(edtCliente, 1, 3);
    B_ClienteSolicitaLimite = new ui::SpeedButton(QStringLiteral("B_ClienteSolicitaLimite"), QStringLiteral("..."),
                                                  painel, QStringLiteral("Pesquisa o cliente (F3)"));
    g->addWidget(B_ClienteSolicitaLimite, 1, 4);
    lblCliente = new QLabel(QStringLiteral("< Todos >"), painel);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    g->addWidget(lblCliente, 1, 5);
    g->setColumnStretch(6, 1);
    ClientLayout()->addWidget(painel);

    gridManutencaoCredito = new ui::DataGrid(QStringLiteral("gridManutencaoCredito"), this);
    gridManutencaoCredito->setReadOnly(true);
    gridManutencaoCredito->setStyles(EstiloGrade(true));
    gridManutencaoCredito->setDataSource(&DS_MainTable);
    // The request's columns and the approval's each under their band.
    gridManutencaoCredito->addBand(QStringLiteral("Solicitação"));
    gridManutencaoCredito->addBand(QStringLiteral("Aprovação"));
    enum Banda { Solicitacao, Aprovacao };
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = nullptr, .field = "ID_LIMITE_SOLICITACAO", .caption = "ID", .width = 60},
        {.name = nullptr, .field = "ORIGEM_SOLICITACAO", .caption = "Origem", .width = 110},
        {.name = nullptr, .field = "CODIGO_CLIENTE", .caption = "Código Cliente", .width = 90},
        {.name = nullptr, .field = "RAZAO_SOCIAL", .caption = "Razão Social", .width = 220},
        {.name = nullptr, .field = "DATA", .caption = "Data", .width = 125, .band = Solicitacao},
        {.name = nullptr, .field = "USUARIO", .caption = "Usuário", .width = 90, .band = Solicitacao},
        {.name = nullptr, .field = "MOTIVO", .caption = "Motivo", .width = 200, .band = Solicitacao},
        {.name = nullptr, .field = "VALOR_SOLICITADO", .caption = "Valor", .width = 100, .band = Solicitacao},
        {.name = nullptr, .field = "VALOR_APROVADO", .caption = "Valor", .width = 100, .band = Aprovacao},
        {.name = nullptr, .field = "DATA_APROVACAO", .caption = "Data", .width = 125, .band = Aprovacao},
        {.name = nullptr, .field = "USUARIO_APROVACAO", .caption = "Usuário", .width = 90, .band = Aprovacao},
        {.name = nullptr, .field = "INFO_SITUACAO", .caption = "Situação", .width = 100, .band = Aprovacao},
    };
    // clang-format on
    gridManutencaoCredito->addColumns(colunas, QStringLiteral("col_"));
    // A pending request stands out in red; the selected row is white on the list's colour.
    gridManutencaoCredito->onDrawCell = [this](ui::GridCell& cell) {
        if (cell.selected) {
            cell.background = kSelecionada;
            cell.textColor = Qt::white;
            return;
        }
        // While a cell is drawn the fields read its row.
        if (MainTable.fieldByName("INFO_SITUACAO").asString() == u"Pendente") cell.textColor = Qt::red;
    };
    gridManutencaoCredito->onDblClick = [this](QObject*) { ui::performClick(B_Altera); };
    cxGridBandTV = gridManutencaoCredito;
    ClientLayout()->addWidget(gridManutencaoCredito, 1);

    Localiza1 = PopupMenu1->addItem(QStringLiteral("Localiza1"), QStringLiteral("&Localiza"), QKeySequence(Qt::Key_F9));
    ui::bindClick(B_Novo, this, [this](QObject*) { B_NovoClick(); });
    ui::bindClick(B_Altera, this, &TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick);
    ui::bindClick(B_Exclui, this, &TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick);
    ui::bindClick(B_Localiza, this, &TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick);
    ui::bindMenuClick(Localiza1, this, [this](QObject*) { ui::performClick(B_Localiza); });
    ui::bindClick(B_ClienteSolicitaLimite, this, [this](QObject*) { B_ClienteSolicitaLimiteClick(); });
    ui::bindExit(edtCliente, this, [this](QObject*) { edtClienteExit(); });
    ui::bindKeyDown(edtCliente, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) ui::performClick(B_ClienteSolicitaLimite);
    });
    resize(1100, 560);
    fireCreate();
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe) F_Solicita_Alteracao_Limite_Credito_Detalhe->free();
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(QObject* sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_Solicita_Alteracao_Limite_Credito_Detalhe =
        Application->createForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(&DS_MainTable, nullptr);
    edtDataInicial->setDate(QDate::currentDate());
    edtDataFinal->setDate(QDate::currentDate());
    // Until the first search the filter holds no values, and the list is empty.
    for (const char* nome : {"codigo_cliente", "DATA_INICIO", "DATA_FINAL"})
        MainTable.paramByName(QString::fromLatin1(nome)).setValue(QVariant());
}

void TF_Solicita_Alteracao_Limite_Credito::AplicaFiltro() {
    MainTable.paramByName(QStringLiteral("codigo_cliente")).setAsFloat(edtCliente->text().trimmed().toDouble());
    MainTable.paramByName(QStringLiteral("DATA_INICIO")).setAsDateTime(QDateTime(edtDataInicial->date(), QTime()));
    MainTable.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(edtDataFinal->date(), QTime()));
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(QObject* sender) {
    AplicaFiltro();
    TF_EntryGrid5::FormShow(sender);
    Q_ValidaUsuario.close();
    Q_ValidaUsuario.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaAtual());
    Q_ValidaUsuario.paramByName(QStringLiteral("USER")).setAsString(UsuarioAtual());
    Q_ValidaUsuario.open();
    ValidaPermissaoSolicitacao();
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_EntryGrid5::FormClose(sender, action);
    MainTable.close();
}

void TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoSolicitacao() {
    QString erro;
    if (Q_ValidaUsuario.isEmpty() || Q_ValidaUsuario.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").asInteger() == 0)
        erro = QStringLiteral(
            "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
            "Crédito\" estiver marcado. Por favor, verifique!");
    else if (Q_ValidaUsuario.fieldByName("SOLICITAR_CREDITO").asInteger() == 0)
        erro = QStringLiteral(
            "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
            "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    if (erro.isEmpty()) return;
    ui::Dialogs::messageDlg(erro, ui::mtError, ui::mbOK);
    // The close waits for the show to end, as a posted close command does.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(QObject* sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.close();
    AplicaFiltro();
    MainTable.open();
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick() {
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
    ui::performClick(B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(QObject*) {
    F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

namespace {
// The request's situation as the database holds it now.
QString SituacaoGravada(const QVariant& id) {
    return db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_FIN.LIMITE_SOLICITACAO "
                                            " WHERE ID_LIMITE_SOLICITACAO = :ID"),
                             {{QStringLiteral("ID"), id}}, QString(), DataBaseName())
        .toString();
}
} // namespace

void TF_Solicita_Alteracao_Limite_Credito::MainTableBeforePost(db::DataSet& dataSet) {
    if (dataSet.state() != db::State::Edit) return;
    if (SituacaoGravada(dataSet.fieldByName("ID_LIMITE_SOLICITACAO").oldValue()) == u"P") return;
    ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente solicitações pendentes podem ser alteradas."),
                            ui::mtWarning, ui::mbOK);
    throw Abort();
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(QObject*) {
    if (MainTable.isEmpty()) return;
    // The analysis may have taken the request up since the list was read.
    if (SituacaoGravada(MainTable.fieldByName("ID_LIMITE_SOLICITACAO").value()) != u"P") {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente solicitações pendentes podem ser excluídas."),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit() {
    bool numero = false;
    const qint64 codigo = edtCliente->text().trimmed().toLongLong(&numero);
    if (numero && codigo == 0) {
        lblCliente->setText(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant nome = numero ? BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                              QStringLiteral("CODIGO_CLIENTE"), QString(), codigo)
                                 : QVariant();
    if (nome.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente não Cadastrado no Sistema!"), ui::mtWarning, ui::mbOK);
        edtCliente->clear();
        edtCliente->setFocus();
        lblCliente->clear();
        return;
    }
    lblCliente->setText(nome.toString());
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick() {
    const QVariant codigo = PesquisaClienteSolicitacaoLimite();
    if (!codigo.isValid() || codigo.isNull()) return;
    edtCliente->setText(codigo.toString());
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    for (const char* campo : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        ui::setValueKind(dataSet.fieldByName(campo), ui::ValueKind::Money);
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(db::DataSet& dataSet) {
    dataSet.fieldByName("ID_LIMITE_SOLICITACAO")
        .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_LIMITE_SOLICITACAO")));
    dataSet.fieldByName("DATA").setAsDateTime(DataHoraServidor());
    dataSet.fieldByName("USUARIO").setAsString(UsuarioAtual());
    dataSet.fieldByName("SITUACAO").setAsString(QStringLiteral("P"));
    dataSet.fieldByName("INFO_SITUACAO").setAsString(QStringLiteral("Pendente"));
    dataSet.fieldByName("ORIGEM").setAsString(QStringLiteral("MA"));
}

void SolicitaCreditoPedido(double codigoCliente) {
    auto* lista = Application->createForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    const auto libera = qScopeGuard([lista] { lista->free(); });
    lista->F_Solicita_Alteracao_Limite_Credito_Detalhe->MainTable = &lista->MainTable;
    lista->F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(QStringLiteral("PD"), codigoCliente);
}

} // namespace zelta
