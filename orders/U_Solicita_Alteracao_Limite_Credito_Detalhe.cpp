#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zelta {

namespace {

const char* const kSqlPesquisaCliente =
    R"(SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE "Código", C.RAZAO_SOCIAL "Razão Social",
       C.CGC "CNPJ"
  FROM ZELTA_FIN.CLIENTE C
 ORDER BY C.RAZAO_SOCIAL)";

const char* const kSqlCliente = R"(  SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA 
  FROM ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The customer's credit: the figures of the customer's own and of its head office.
const char* const kSqlSituacaoCliente = R"(SELECT /*PRG# 9086*/ X.*,
       X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PED_EXIBICAO VALOR_DEBITO_TOTAL,
       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO - X.VALOR_DEBITO_PED_EXIBICAO
         VALOR_DISPONIVEL_EXIBICAO
  FROM (SELECT S.DESCRICAO DESCRICAO_SITUACAO, C.CGC_MATRIZ, C.TIPO_PESSOA, C.UF,
               UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', ''))) INSCRICAO_ESTADUAL,
               C.BLOQUEIO_LIMITE_CLIENTE,
               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM ZELTA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)
                 VALOR_LIMITE_PEDIDO_REDE,
               ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,
               NVL((SELECT ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) * CP.TOLERANCIA / 100
                      FROM ZELTA_VEN.CATEGORIA_PEDIDO CP
                     WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) VALOR_TOLERANCIA_CTG,
               ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,
               ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO
          FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.SITUACAO_CLIENTE S
         WHERE S.SEQUENCIAL_SITUACAO_CLIENTE (+) = C.SEQUENCIAL_SITUACAO_CLIENTE
           AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X)";

// The figures of the credit box, right-aligned: the caption with the
// customer's figure, and the network's beside it.
// clang-format off
const ui::FieldRow kSituacao[] = {
    {.name = "DBT_Cliente1", .field = "VALOR_DISPONIVEL_EXIBICAO", .label = "Saldo", .kind = ui::ControlKind::Text, .line = 1, .column = 1},
    {.name = "DBT_Rede1", .field = "VALOR_DISPONIVEL_EXIBICAO", .kind = ui::ControlKind::Text, .line = 1, .column = 2},
    {.name = "DBT_Cliente2", .field = "VALOR_DEBITO_FINANCEIRO", .label = "Débito", .kind = ui::ControlKind::Text, .line = 2, .column = 1},
    {.name = "DBT_Rede2", .field = "VALOR_DEBITO_FINANCEIRO", .kind = ui::ControlKind::Text, .line = 2, .column = 2},
    {.name = "DBT_Cliente3", .field = "VALOR_CREDITO_TOTAL", .label = "Limite Crédito", .kind = ui::ControlKind::Text, .line = 3, .column = 1},
    {.name = "DBT_Rede3", .field = "VALOR_CREDITO_TOTAL", .kind = ui::ControlKind::Text, .line = 3, .column = 2},
    {.name = "DBT_Cliente4", .field = "VALOR_TOLERANCIA_CTG", .label = "Tolerância Categ.", .kind = ui::ControlKind::Text, .line = 4, .column = 1},
    {.name = "DBT_Rede4", .field = "VALOR_TOLERANCIA_CTG", .kind = ui::ControlKind::Text, .line = 4, .column = 2},
    {.name = "DBT_Cliente5", .field = "VALOR_LIMITE_PEDIDO", .label = "Limite p/ Pedido", .kind = ui::ControlKind::Text, .line = 5, .column = 1},
    {.name = "DBT_Rede5", .field = "VALOR_LIMITE_PEDIDO_REDE", .kind = ui::ControlKind::Text, .line = 5, .column = 2},
    {.name = "DBT_Cliente6", .field = "VALOR_DEBITO_PED_EXIBICAO", .label = "Pedidos Pendentes", .kind = ui::ControlKind::Text, .line = 6, .column = 1},
    {.name = "DBT_Rede6", .field = "VALOR_DEBITO_PED_EXIBICAO", .kind = ui::ControlKind::Text, .line = 6, .column = 2},
};
// clang-format on


bool editando(const db::Query* q) { return q && (q->state() == db::State::Edit || q->state() == db::State::Insert); }

} // namespace

QVariant PesquisaClienteSolicitacaoLimite() {
    if (!F_PesquisaGlobal5) return {};
    return F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaCliente), 1, 2, 3, pgWordSearch, QString());
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(db::DataSource* fonte,
                                                                                           QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Situacao_Cliente(DataBaseName(), QStringLiteral("Q_Situacao_Cliente")),
      DS_Situacao_Cliente(QStringLiteral("DS_Situacao_Cliente"), &Q_Situacao_Cliente) {
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    setCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    Q_Situacao_Cliente.sql().setText(QString::fromUtf8(kSqlSituacaoCliente));
    Q_Situacao_Cliente.afterOpen = [this](db::DataSet& ds) { Q_Situacao_ClienteAfterOpen(ds); };

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    using ui::ControlKind::Text;
    // The customer and the request; the window retitles the document's and the name's captions.
    // clang-format off
    const ui::FieldRow solicitacao[] = {
        {.name = "DBE_Codigo", .field = "CODIGO_CLIENTE", .label = "Cliente", .into = DBE_Codigo, .line = 0, .column = 1},
        {.name = "B_ProcuraCliente", .kind = ui::ControlKind::Button, .into = B_ProcuraCliente, .hint = "Pesquisa o cliente (F3)", .line = 0, .column = 2},
        {.name = "DBT_CNPJ", .field = "CGC", .label = "CNPJ ", .kind = Text, .into = DBT_CNPJ, .line = 1, .column = 1, .columnSpan = 3, .labelName = "LBL_CNPJ", .labelInto = LBL_CNPJ},
        {.name = "DBT_RazaoSocial", .field = "RAZAO_SOCIAL", .label = "Razão Social ", .kind = Text, .into = DBT_RazaoSocial, .line = 2, .column = 1, .columnSpan = 3, .labelName = "LBL_RazaoSocial", .labelInto = LBL_RazaoSocial},
        {.name = "DBT_NomeFantasia", .field = "NOME_FANTAZIA", .label = "Nome Fantasia", .kind = Text, .into = DBT_NomeFantasia, .line = 3, .column = 1, .columnSpan = 3},
        {.name = "DBE_LimiteSolicitado", .field = "VALOR_SOLICITADO", .label = "Limite Solicitado", .into = DBE_LimiteSolicitado, .line = 4, .column = 1},
        {.name = "DBM_Motivo", .field = "MOTIVO", .label = "Motivo", .kind = ui::ControlKind::Memo, .into = DBM_Motivo, .maxHeight = 70, .line = 5, .column = 1, .columnSpan = 3, .labelAlignment = Qt::AlignTop},
    };
    // clang-format on
    ui::placeFields(g, solicitacao, fonte, corpo);

    auto* esta = new QGroupBox(QStringLiteral("Esta Solicitação"), corpo);
    esta->setObjectName(QStringLiteral("gbEstaSolicitacao"));
    // clang-format off
    const ui::FieldRow situacao[] = {
        {.name = "DBT_Situacao", .field = "INFO_SITUACAO", .label = "Situação", .kind = Text, .into = DBT_Situacao, .line = 0, .column = 1, .columnSpan = 2},
        {.name = "DBT_Usuario", .field = "USUARIO", .label = "Solicitado Por", .kind = Text, .into = DBT_Usuario, .line = 1, .column = 1},
        {.name = "DBT_DataSituacao", .field = "DATA_SITUACAO", .kind = Text, .into = DBT_DataSituacao, .line = 1, .column = 2},
        {.name = "DBT_Aprovador", .field = "USUARIO_APROVACAO", .label = "Aprovado Por", .kind = Text, .into = DBT_Aprovador, .line = 2, .column = 1, .columnSpan = 2},
        {.name = "DBT_Origem", .field = "ORIGEM_SOLICITACAO", .label = "Origem", .kind = Text, .into = DBT_Origem, .line = 3, .column = 1, .columnSpan = 2},
    };
    // clang-format on
    ui::placeFields(new QGridLayout(esta), situacao, fonte, esta);
    g->addWidget(esta, 6, 0, 1, 2);

    gbSituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), corpo);
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    gbSituacaoCliente->setFocusPolicy(Qt::StrongFocus);
    auto* gs = new QGridLayout(gbSituacaoCliente);
    gs->addWidget(new QLabel(QStringLiteral("Cliente"), gbSituacaoCliente), 0, 1, Qt::AlignRight);
    auto* rotuloRede = new QLabel(QStringLiteral("Rede"), gbSituacaoCliente);
    gs->addWidget(rotuloRede, 0, 2, Qt::AlignRight);
    ui::placeFields(gs, kSituacao, &DS_Situacao_Cliente, gbSituacaoCliente, [this](QWidget* w, QLabel*) {
        auto* figura = static_cast<ui::DBText*>(w);
        figura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (figura->objectName().startsWith(QLatin1String("DBT_Rede"))) ColunaRede << figura;
    });
    ColunaRede << rotuloRede;
    // The situation's description under the figures, across both columns.
    const ui::FieldRow descricao[] = {{.name = "DBT_DescricaoSituacao",
                                       .field = "DESCRICAO_SITUACAO",
                                       .kind = Text,
                                       .line = int(std::size(kSituacao)) / 2 + 1,
                                       .column = 0,
                                       .columnSpan = 3}};
    ui::placeFields(gs, descricao, &DS_Situacao_Cliente, gbSituacaoCliente);
    g->addWidget(gbSituacaoCliente, 6, 2, 1, 2);
    g->setColumnStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);

    ui::bindExit(DBE_Codigo, this, [this](QObject*) { DBE_CodigoExit(); });
    ui::bindKeyDown(DBE_Codigo, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) ui::performClick(B_ProcuraCliente);
    });
    ui::bindClick(B_ProcuraCliente, this, [this](QObject*) { B_ProcuraClienteClick(); });
    DBE_Codigo->setFocus();
    resize(820, 470);
    fireCreate();
}

bool TF_Solicita_Alteracao_Limite_Credito_Detalhe::Pendente() const {
    if (!MainTable) return false;
    if (MainTable->state() == db::State::Insert) return true;
    return MainTable->fieldByName("SITUACAO").asString() == u"P";
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const QString& AOrigem, double ACodigoCliente) {
    if (!MainTable) throw Exception(QStringLiteral("Solicitação não informada."));
    db::Query& q = *MainTable;
    q.close();
    q.open();
    q.insert();
    q.fieldByName("CODIGO_CLIENTE").setAsFloat(ACodigoCliente);
    q.fieldByName("ORIGEM").setAsString(AOrigem);
    DBE_CodigoExit();
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    DBE_Codigo->setEnabled(false);
    B_ProcuraCliente->setEnabled(false);
    showModal();
    if (editando(MainTable)) MainTable->cancel();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    Q_Situacao_Cliente.close();
    db::Query& q = *MainTable;
    ConfiguraTipoPessoa(q.fieldByName("TIPO_PESSOA").asString());
    if (q.state() == db::State::Edit) {
        gbSituacaoCliente->setFocus();
        for (QWidget* w : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente),
                           static_cast<QWidget*>(B_Novo)})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        // Only a pending request may change: the credit analysis works on the others.
        if (!Pendente()) {
            DBE_LimiteSolicitado->setEnabled(false);
            DBM_Motivo->setEnabled(false);
            B_Grava->setEnabled(false);
            Grava1->setEnabled(false);
        }
    }
    Q_Situacao_Cliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(q.fieldByName("CODIGO_CLIENTE").value());
    Q_Situacao_Cliente.paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(QVariant());
    Q_Situacao_Cliente.open();
    QPalette paleta = DBT_Situacao->palette();
    paleta.setColor(QPalette::WindowText,
                    q.fieldByName("INFO_SITUACAO").asString() == u"Pendente" ? QColor(Qt::red) : QColor(Qt::darkBlue));
    DBT_Situacao->setPalette(paleta);
    ExibeColunaRede();
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
    if (q.state() == db::State::Browse) DBE_CodigoExit();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
    for (QWidget* w : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente),
                       static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBE_LimiteSolicitado),
                       static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
        w->setEnabled(true);
    B_ProcuraCliente->setVisible(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit() {
    if (!MainTable) return;
    db::Query& q = *MainTable;
    db::Query cliente(DataBaseName());
    cliente.open(QString::fromUtf8(kSqlCliente),
                 {{QStringLiteral("CODIGO_CLIENTE"), q.fieldByName("CODIGO_CLIENTE").value()}});
    if (q.state() == db::State::Browse) q.edit();
    const bool achou = !cliente.isEmpty();
    for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        q.fieldByName(campo).setValue(achou ? cliente.fieldByName(campo).value() : QVariant());
    ConfiguraTipoPessoa(achou ? cliente.fieldByName("TIPO_PESSOA").asString() : QString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick() {
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
    const QVariant codigo = PesquisaClienteSolicitacaoLimite();
    if (!codigo.isValid() || codigo.isNull() || !MainTable) return;
    if (!editando(MainTable)) MainTable->edit();
    MainTable->fieldByName("CODIGO_CLIENTE").setValue(codigo);
    DBE_CodigoExit();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen(db::DataSet& dataSet) {
    for (const ui::FieldRow& l : kSituacao)
        ui::setValueKind(dataSet.fieldByName(l.field), ui::ValueKind::Money);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    if (MainTable) ui::setValueKind(MainTable->fieldByName("VALOR_SOLICITADO"), ui::ValueKind::Money);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const QString& TipoPessoa) {
    if (TipoPessoa == u"F")
        ConfiguraRotulosDocumento(QStringLiteral("CPF "), QStringLiteral("Nome "),
                                  QStringLiteral("999.999.999-99;0;_"));
    else if (TipoPessoa == u"J")
        ConfiguraRotulosDocumento(QStringLiteral("CNPJ "), QStringLiteral("Razão Social "),
                                  QStringLiteral("99.999.999/9999-99;0;_"));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraRotulosDocumento(const QString& Documento,
                                                                             const QString& Nome,
                                                                             const QString& Mascara) {
    LBL_CNPJ->setText(Documento);
    LBL_RazaoSocial->setText(Nome);
    if (MainTable) MainTable->fieldByName("CGC").setEditMask(Mascara);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeColunaRede() {
    const bool rede = Q_Situacao_Cliente.active() && !Q_Situacao_Cliente.isEmpty() &&
                      !Q_Situacao_Cliente.fieldByName("CGC_MATRIZ").asString().trimmed().isEmpty();
    for (QWidget* w : ColunaRede) w->setVisible(rede);
}

} // namespace zelta
