// The item form's fixed assets: the assets a line carries, their write-off
// type, and the cost object, location and responsible of their new place.
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

using core::Decimal;

namespace {

const ui::ColumnSpec kColunasBens[] = {
    {nullptr, "CODIGO_BEM", "Código", 90},
    {nullptr, "DESC_BEM", "Descrição", 360},
};

// Column `resultado` of the simple search's chosen row over `sql`; null when cancelled.
QVariant pesquisa(const QString& sql, int resultado) {
    if (!F_PesquisaGlobal) return {};
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::montaPatrimonio() {
    db::DataSource* ds = &detalhe.DS_Item;
    auto* vb = new QVBoxLayout(tbBens);
    auto* botoes = new QHBoxLayout;
    B_AdicionaAdiantamento =
        new ui::SpeedButton(QStringLiteral("B_AdicionaAdiantamento"), QStringLiteral("Adiciona"), tbBens);
    B_ExcluiAdiantamento = new ui::SpeedButton(QStringLiteral("B_ExcluiAdiantamento"), QStringLiteral("Exclui"), tbBens);
    botoes->addWidget(B_AdicionaAdiantamento);
    botoes->addWidget(B_ExcluiAdiantamento);
    botoes->addStretch(1);
    vb->addLayout(botoes);
    auto* grade = new ui::DataGrid(QStringLiteral("gridBens"), tbBens);
    grade->setDataSource(&DS_Bens);
    grade->addColumns(kColunasBens, QStringLiteral("gridBens"));
    vb->addWidget(grade, 1);
    ui::bindClick(B_AdicionaAdiantamento, this, [this](QObject*) { B_AdicionaAdiantamentoClick(); });
    ui::bindClick(B_ExcluiAdiantamento, this, [this](QObject*) { B_ExcluiAdiantamentoClick(); });

    // Each lookup edit with its search button and its description; the note under them.
    ui::DBEdit *DBEdit26 = nullptr, *DBEdit27 = nullptr, *DBEdit28 = nullptr, *DBEdit8 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton5 = nullptr, *SpeedButton3 = nullptr, *SpeedButton6 = nullptr;
    const auto codigo = [](const char* nome, const char* campo, const char* rotulo, int linha, ui::DBEdit*& membro) {
        return ui::FieldRow{.name = nome,
                            .field = campo,
                            .label = rotulo,
                            .width = 110,
                            .widthRule = ui::WidthRule::Fixed,
                            .into = membro,
                            .line = linha,
                            .column = 1};
    };
    const auto botao = [](const char* nome, int linha, ui::SpeedButton*& membro) {
        return ui::FieldRow{.name = nome,
                            .kind = ui::ControlKind::Button,
                            .into = membro,
                            .hint = "Pesquisar (F3)",
                            .line = linha,
                            .column = 2};
    };
    const auto descricao = [](const char* nome, const char* campo, int linha) {
        return ui::FieldRow{.name = nome, .field = campo, .kind = ui::ControlKind::Text, .line = linha, .column = 3};
    };
    const auto observacao = [](const char* nome, const char* campo, int linha) {
        return ui::FieldRow{
            .name = nome, .field = campo, .label = "Observação", .line = linha, .column = 1, .columnSpan = 3};
    };
    const ui::FieldRow baixa[] = {
        codigo("DBEdit26", "ID_TIPO_BAIXA_BEM", "Tipo Baixa", 0, DBEdit26),
        botao("SpeedButton1", 0, SpeedButton1),
        descricao("txtDBEdit26", "DESC_TIPO_BAIXA", 0),
    };
    const ui::FieldRow localizacao[] = {
        codigo("DBEdit27", "CODIGO_OBJETO_CUSTO_BEM", "Objeto Custo", 0, DBEdit27),
        botao("SpeedButton5", 0, SpeedButton5),
        descricao("txtDBEdit27", "DESC_OBJETO_CUSTO", 0),
        codigo("DBEdit28", "ID_LOCAL_BEM", "Local", 1, DBEdit28),
        botao("SpeedButton3", 1, SpeedButton3),
        descricao("txtDBEdit28", "DESC_LOCAL", 1),
        codigo("DBEdit8", "RESPONSAVEL_BEM", "Responsável", 2, DBEdit8),
        botao("SpeedButton6", 2, SpeedButton6),
    };
    const ui::FieldRow observacaoBaixa[] = {observacao("edtOBSERVACAO_BAIXA_BEM", "OBSERVACAO_BAIXA_BEM", 1)};
    const ui::FieldRow observacaoLocal[] = {observacao("edtOBSERVACAO_LOCAL_BEM", "OBSERVACAO_LOCAL_BEM", 3)};
    auto* gBaixa = new QGridLayout(tsBaixa);
    auto* gLocal = new QGridLayout(tsLocalizacao);
    ui::placeFields(gBaixa, baixa, ds, tsBaixa);
    ui::placeFields(gLocal, localizacao, ds, tsLocalizacao);
    ui::placeFields(gBaixa, observacaoBaixa, ds, tsBaixa);
    ui::placeFields(gLocal, observacaoLocal, ds, tsLocalizacao);
    // Each search with its exit: F3 in the edit clicks its button.
    const struct {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        void (TF_Nota_Avulsa_Detalhe_Item::*clique)();
        void (TF_Nota_Avulsa_Detalhe_Item::*saida)();
    } consultas[] = {
        {DBEdit26, SpeedButton1, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton1Click,
         &TF_Nota_Avulsa_Detalhe_Item::DBEdit26Exit},
        {DBEdit27, SpeedButton5, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton5Click,
         &TF_Nota_Avulsa_Detalhe_Item::DBEdit27Exit},
        {DBEdit28, SpeedButton3, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton3Click,
         &TF_Nota_Avulsa_Detalhe_Item::DBEdit28Exit},
        {DBEdit8, SpeedButton6, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton6Click, nullptr},
    };
    for (const auto& c : consultas) {
        ui::SpeedButton* b = c.botao;
        ui::bindClick(b, this, [this, h = c.clique](QObject*) { (this->*h)(); });
        ui::ControlEvents::of(c.edit)->onKeyDown = [b](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            b->click();
        };
        if (c.saida) ui::ControlEvents::of(c.edit)->onExit = [this, h = c.saida] { (this->*h)(); };
    }
    gBaixa->setRowStretch(2, 1);
    gLocal->setRowStretch(4, 1);
    gBaixa->setColumnStretch(3, 1);
    gLocal->setColumnStretch(3, 1);
}

void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick() {
    db::DataSet& l = item();
    if (editando()) {
        Grava();
        l.edit();
    }
    if (Decimal(Q_Bens.rowCount()) == (l.fieldByName("QUANTIDADE").isNull() ? Decimal(0) : l.fieldByName("QUANTIDADE").asDecimal())) {
        ui::Dialogs::messageDlg(QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"),
                                ui::mtWarning, ui::mbOK);
        if (DBEdit2->isVisible() && DBEdit2->isEnabled()) DBEdit2->setFocus();
        return;
    }
    const QVariant chave = l.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    const QVariant bem = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 4488*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\", B.ID_BEM \"ID\" "
                       "FROM ZELTA_FIS.BEM B WHERE B.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM "
                       "ZELTA_MAT.ITEM_NOTA_SERVICO_BEM IB WHERE IB.ID_BEM = B.ID_BEM AND "
                       "IB.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM) ORDER BY 1"),
        {{QStringLiteral("ITEM"), chave}}, 3, 1, 0, pgWordSearch, QString());
    if (!bem.isValid() || bem.isNull()) return;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, "
                                   "SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (ZELTA_MAT.SQ_ITEM_NOTA_SERVICO_BEM.NEXTVAL, "
                                   ":ITEM, :BEM)"));
    q.paramByName(QStringLiteral("ITEM")).setValue(chave);
    q.paramByName(QStringLiteral("BEM")).setValue(bem);
    q.execSql();
    Q_Bens.close();
    Q_Bens.open({{QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"), chave}});
}

void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick() {
    if (!Q_Bens.active() || Q_Bens.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    const QVariant chave = item().fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    {
        // The asset as listed, of this item: one another clerk removed
        // meanwhile is told, not passed over in silence.
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :ID "
                                       "   AND SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM_LIDO AND ID_BEM = :BEM_LIDO"));
        const QVariant id = Q_Bens.fieldByName("ID_ITEM_NOTA_SERVICO_BEM").value();
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("ITEM_LIDO")).setValue(chave);
        q.paramByName(QStringLiteral("BEM_LIDO")).setValue(Q_Bens.fieldByName("ID_BEM").value());
        q.execSql();
        db::requireWritten(q,
                           QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :ID"),
                           {{QStringLiteral("ID"), id}});
        transacao.commit();
    }
    Q_Bens.close();
    Q_Bens.open({{QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"), chave}});
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton1Click() {
    findChild<QWidget*>(QStringLiteral("DBEdit26"))->setFocus();
    const bool transferencia = operacao_controle_patrimonial == u"T";
    const QVariant tipo =
        pesquisa(QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", ID_TIPO_BAIXA_BEM \"Código\" FROM "
                                "ZELTA_FIS.TIPO_BAIXA_BEM%1 ORDER BY 1")
                     .arg(transferencia ? QStringLiteral(" WHERE CLASSIFICACAO = 'T'") : QString()),
                 2);
    if (!tipo.isValid() || tipo.isNull()) return;
    item().fieldByName("ID_TIPO_BAIXA_BEM").setValue(tipo);
    DBEdit26Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit26Exit() {
    db::DataSet& l = item();
    const bool transferencia = operacao_controle_patrimonial == u"T";
    l.fieldByName("DESC_TIPO_BAIXA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.TIPO_BAIXA_BEM"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_TIPO_BAIXA_BEM"),
                             transferencia ? QStringLiteral("CLASSIFICACAO = 'T'") : QString(),
                             l.fieldByName("ID_TIPO_BAIXA_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton5Click() {
    findChild<QWidget*>(QStringLiteral("DBEdit27"))->setFocus();
    const QVariant objeto =
        pesquisa(QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" FROM "
                                "ZELTA_GER.OBJETO_CUSTO WHERE ATIVO = 1 ORDER BY 1"),
                 2);
    if (!objeto.isValid() || objeto.isNull()) return;
    item().fieldByName("CODIGO_OBJETO_CUSTO_BEM").setValue(objeto);
    DBEdit27Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit27Exit() {
    db::DataSet& l = item();
    l.fieldByName("DESC_OBJETO_CUSTO")
        .setValue(BuscaValor(QStringLiteral("ZELTA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("ATIVO = 1"),
                             l.fieldByName("CODIGO_OBJETO_CUSTO_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton3Click() {
    findChild<QWidget*>(QStringLiteral("DBEdit28"))->setFocus();
    // The cost object is the line's number, never typed text.
    const qint64 objeto = item().fieldByName("CODIGO_OBJETO_CUSTO_BEM").isNull()
                              ? -1
                              : item().fieldByName("CODIGO_OBJETO_CUSTO_BEM").asInteger();
    const QVariant local =
        pesquisa(QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM ZELTA_FIS.LOCAL "
                                "WHERE CODIGO_OBJETO_CUSTO IS NULL OR CODIGO_OBJETO_CUSTO = %1 ORDER BY 1")
                     .arg(objeto),
                 2);
    if (!local.isValid() || local.isNull()) return;
    item().fieldByName("ID_LOCAL_BEM").setValue(local);
    DBEdit28Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit28Exit() {
    db::DataSet& l = item();
    l.fieldByName("DESC_LOCAL").setValue(BuscaValor(QStringLiteral("ZELTA_FIS.LOCAL"), QStringLiteral("DESCRICAO"),
                                                    QStringLiteral("ID_LOCAL"), QString(),
                                                    l.fieldByName("ID_LOCAL_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton6Click() {
    findChild<QWidget*>(QStringLiteral("DBEdit8"))->setFocus();
    const QVariant funcionario =
        pesquisa(QStringLiteral("SELECT /*PRG# 4488*/ NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\" FROM "
                                "ZELTA_RH.FUNCIONARIO ORDER BY 1"),
                 2);
    if (!funcionario.isValid() || funcionario.isNull()) return;
    item().fieldByName("RESPONSAVEL_BEM").setValue(funcionario);
}

} // namespace zelta
