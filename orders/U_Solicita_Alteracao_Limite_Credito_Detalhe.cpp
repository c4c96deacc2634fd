#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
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

// The figures of the credit box: caption, the customer's field, the network's field (or none).
struct LinhaSituacao {
    const char* rotulo;
    const char* cliente;
    const char* rede;
};
const LinhaSituacao kLinhasSituacao[] = {
    {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
    {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
    {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
    {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
};

const char* const kMascaraValor = "###,###,##0.00";
const char* const kMascaraSituacao = "#,###,###,##0.00";

ui::DBText* texto(const char* nome, const char* campo, db::DataSource* fonte, QWidget* pai) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}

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
    g->addWidget(new QLabel(QStringLiteral("Cliente"), corpo), 0, 0);
    DBE_Codigo = new ui::DBEdit(QStringLiteral("DBE_Codigo"), corpo);
    DBE_Codigo->setDataSource(fonte);
    DBE_Codigo->setDataField(QStringLiteral("CODIGO_CLIENTE"));
    g->addWidget(DBE_Codigo, 0, 1);
    B_ProcuraCliente = new ui::SpeedButton(QStringLiteral("B_ProcuraCliente"), QStringLiteral("..."), corpo,
                                           QStringLiteral("Pesquisa o cliente (F3)"));
    g->addWidget(B_ProcuraCliente, 0, 2);
    LBL_CNPJ = new QLabel(QStringLiteral("CNPJ "), corpo);
    LBL_CNPJ->setObjectName(QStringLiteral("LBL_CNPJ"));
    g->addWidget(LBL_CNPJ, 1, 0);
    DBT_CNPJ = texto("DBT_CNPJ", "CGC", fonte, corpo);
    g->addWidget(DBT_CNPJ, 1, 1, 1, 3);
    LBL_RazaoSocial = new QLabel(QStringLiteral("Razão Social "), corpo);
    LBL_RazaoSocial->setObjectName(QStringLiteral("LBL_RazaoSocial"));
    g->addWidget(LBL_RazaoSocial, 2, 0);
    DBT_RazaoSocial = texto("DBT_RazaoSocial", "RAZAO_SOCIAL", fonte, corpo);
    g->addWidget(DBT_RazaoSocial, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), corpo), 3, 0);
    DBT_NomeFantasia = texto("DBT_NomeFantasia", "NOME_FANTAZIA", fonte, corpo);
    g->addWidget(DBT_NomeFantasia, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Limite Solicitado"), corpo), 4, 0);
    DBE_LimiteSolicitado = new ui::DBEdit(QStringLiteral("DBE_LimiteSolicitado"), corpo);
    DBE_LimiteSolicitado->setDataSource(fonte);
    DBE_LimiteSolicitado->setDataField(QStringLiteral("VALOR_SOLICITADO"));
    g->addWidget(DBE_LimiteSolicitado, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Motivo"), corpo), 5, 0, Qt::AlignTop);
    DBM_Motivo = new ui::DBMemo(QStringLiteral("DBM_Motivo"), corpo);
    DBM_Motivo->setDataSource(fonte);
    DBM_Motivo->setDataField(QStringLiteral("MOTIVO"));
    DBM_Motivo->setMaximumHeight(70);
    g->addWidget(DBM_Motivo, 5, 1, 1, 3);

    auto* esta = new QGroupBox(QStringLiteral("Esta Solicitação"), corpo);
    esta->setObjectName(QStringLiteral("gbEstaSolicitacao"));
    auto* ge = new QGridLayout(esta);
    ge->addWidget(new QLabel(QStringLiteral("Situação"), esta), 0, 0);
    DBT_Situacao = texto("DBT_Situacao", "INFO_SITUACAO", fonte, esta);
    ge->addWidget(DBT_Situacao, 0, 1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Solicitado Por"), esta), 1, 0);
    DBT_Usuario = texto("DBT_Usuario", "USUARIO", fonte, esta);
    ge->addWidget(DBT_Usuario, 1, 1);
    DBT_DataSituacao = texto("DBT_DataSituacao", "DATA_SITUACAO", fonte, esta);
    ge->addWidget(DBT_DataSituacao, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Aprovado Por"), esta), 2, 0);
    DBT_Aprovador = texto("DBT_Aprovador", "USUARIO_APROVACAO", fonte, esta);
    ge->addWidget(DBT_Aprovador, 2, 1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Origem"), esta), 3, 0);
    DBT_Origem = texto("DBT_Origem", "ORIGEM_SOLICITACAO", fonte, esta);
    ge->addWidget(DBT_Origem, 3, 1, 1, 2);
    g->addWidget(esta, 6, 0, 1, 2);

    gbSituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), corpo);
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    gbSituacaoCliente->setFocusPolicy(Qt::StrongFocus);
    auto* gs = new QGridLayout(gbSituacaoCliente);
    gs->addWidget(new QLabel(QStringLiteral("Cliente"), gbSituacaoCliente), 0, 1, Qt::AlignRight);
    auto* rotuloRede = new QLabel(QStringLiteral("Rede"), gbSituacaoCliente);
    gs->addWidget(rotuloRede, 0, 2, Qt::AlignRight);
    int linha = 1;
    for (const LinhaSituacao& l : kLinhasSituacao) {
        gs->addWidget(new QLabel(QString::fromUtf8(l.rotulo), gbSituacaoCliente), linha, 0);
        ui::DBText* cliente = texto(QStringLiteral("DBT_Cliente%1").arg(linha).toLatin1().constData(), l.cliente,
                                    &DS_Situacao_Cliente, gbSituacaoCliente);
        cliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gs->addWidget(cliente, linha, 1);
        ui::DBText* rede = texto(QStringLiteral("DBT_Rede%1").arg(linha).toLatin1().constData(), l.rede,
                                 &DS_Situacao_Cliente, gbSituacaoCliente);
        rede->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gs->addWidget(rede, linha, 2);
        ColunaRede << rede;
        ++linha;
    }
    ColunaRede << rotuloRede;
    gs->addWidget(texto("DBT_DescricaoSituacao", "DESCRICAO_SITUACAO", &DS_Situacao_Cliente, gbSituacaoCliente), linha,
                  0, 1, 3);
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
    for (const LinhaSituacao& l : kLinhasSituacao) {
        dataSet.fieldByName(l.cliente).setDisplayFormat(QString::fromLatin1(kMascaraSituacao));
        dataSet.fieldByName(l.rede).setDisplayFormat(QString::fromLatin1(kMascaraSituacao));
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    if (MainTable) MainTable->fieldByName("VALOR_SOLICITADO").setDisplayFormat(QString::fromLatin1(kMascaraValor));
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
