#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QPushButton>

namespace zelta {

namespace {

// The units the product's material converts to. The product code is bound:
// a typed code never becomes part of the statement.
const char* const kSqlUnidadesProduto = R"(SELECT U.DESCRICAO "Descrição", U.CODIGO_UNIDADE_MEDIDA "Código"
  FROM ZELTA_MAT.UNIDADE_MEDIDA U, ZELTA_MAT.CONVERSAO_UNIDADE C, ZELTA_VEN.PRODUTO P
 WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

const char* const kSqlUnidadeProduto = R"(SELECT U.DESCRICAO
  FROM ZELTA_MAT.UNIDADE_MEDIDA U, ZELTA_MAT.CONVERSAO_UNIDADE C, ZELTA_VEN.PRODUTO P
 WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO)";

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

} // namespace

void TF_DigitacaoPedidoDetalheProduto::CriaCriterioFaturamento() {
    db::DataSource* itens = &pedido_->DS_Item_Pedido;
    auto* g = new QGridLayout(TabCriterioFaturamento);
    const auto edicao = [&](const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), TabCriterioFaturamento);
        e->setDataSource(itens);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        return e;
    };
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), TabCriterioFaturamento);
        t->setDataSource(itens);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    const auto botao = [&](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("..."), TabCriterioFaturamento);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMaximumWidth(30);
        return b;
    };
    g->addWidget(new QLabel(QStringLiteral("Produto Faturamento"), TabCriterioFaturamento), 0, 0);
    DBEdit4 = edicao("DBEdit4", "CODIGO_PRODUTO_FATURAMENTO", 120);
    g->addWidget(DBEdit4, 0, 1);
    b_DescFaturamento = botao("b_DescFaturamento");
    g->addWidget(b_DescFaturamento, 0, 2);
    g->addWidget(texto("DBText_NomeProdutoFaturamento", "NOME_PRODUTO_FATURAMENTO"), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Código Unidade Medida"), TabCriterioFaturamento), 1, 0);
    DBEdit6 = edicao("DBEdit6", "UNIDADE_MEDIDA_FATURAMENTO", 80);
    g->addWidget(DBEdit6, 1, 1);
    btnUnidade = botao("btnUnidade");
    g->addWidget(btnUnidade, 1, 2);
    g->addWidget(texto("DBText_DescUnidadeFaturamento", "DESC_UNIDADE_MEDIDA_FAT"), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade Faturamento"), TabCriterioFaturamento), 2, 0);
    DBEdit7 = edicao("DBEdit7", "QUANTIDADE_FATURAMENTO", 120);
    g->addWidget(DBEdit7, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário Faturamento"), TabCriterioFaturamento), 3, 0);
    DBEdit8 = edicao("DBEdit8", "VALOR_UNITARIO_FATURAMENTO", 120);
    g->addWidget(DBEdit8, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Total Pedido"), TabCriterioFaturamento), 4, 0);
    DBText8 = texto("DBText8", "VALOR_TOTAL_FATURAMENTO");
    g->addWidget(DBText8, 4, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);

    ui::connect(b_DescFaturamento, &QPushButton::clicked, this, [this] { b_DescFaturamentoClick(); });
    ui::connect(btnUnidade, &QPushButton::clicked, this, [this] { btnUnidadeClick(); });
    ui::bindKeyDown(DBEdit4, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) ui::performClick(b_DescFaturamento);
    });
    ui::bindKeyDown(DBEdit6, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) ui::performClick(btnUnidade);
    });
    // The unit code is kept in capitals, as the unit table holds it.
    ui::connect(DBEdit6, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = DBEdit6->cursorPosition();
            DBEdit6->setText(t.toUpper());
            DBEdit6->setCursorPosition(cursor);
        }
    });
    ui::bindExit(DBEdit4, this, [this](QObject*) { DBEdit4Exit(); });
    ui::bindExit(DBEdit6, this, [this](QObject*) { DBEdit6Exit(); });
    ui::bindExit(DBEdit7, this, [this](QObject*) { CalculaValorFaturamento(); });
    ui::bindExit(DBEdit8, this, [this](QObject*) { CalculaValorFaturamento(); });
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick() {
    if (!MainTable || !F_PesquisaGlobal5) return;
    DBEdit4->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\" FROM ZELTA_VEN.PRODUTO "
                       "ORDER BY DESCRICAO"),
        {}, 2, 2, 3, pgWordSearch, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando(*MainTable)) MainTable->edit();
    MainTable->fieldByName("CODIGO_PRODUTO_FATURAMENTO").setValue(escolhido);
    DBEdit4Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit() {
    if (!MainTable || !editando(*MainTable)) return;
    db::Field* nome = MainTable->findField(QStringLiteral("NOME_PRODUTO_FATURAMENTO"));
    if (!nome) return;
    nome->setValue(BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_PRODUTO"), QString(),
                              MainTable->fieldByName("CODIGO_PRODUTO_FATURAMENTO").value()));
}

// The billing product when one is chosen, else the item's own.
static QString produtoDaUnidade(db::Query& item) {
    const QString faturamento = item.fieldByName("CODIGO_PRODUTO_FATURAMENTO").asString().trimmed();
    return faturamento.isEmpty() ? item.fieldByName("CODIGO_PRODUTO").asString().trimmed() : faturamento;
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick() {
    if (!MainTable || !F_PesquisaGlobal5) return;
    DBEdit6->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlUnidadesProduto), {{QStringLiteral("CODIGO_PRODUTO"), produtoDaUnidade(*MainTable)}}, 2,
        1, 3, pgSingle, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando(*MainTable)) MainTable->edit();
    MainTable->fieldByName("UNIDADE_MEDIDA_FATURAMENTO").setValue(escolhido);
    DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit() {
    if (!MainTable) return;
    db::Query& item = *MainTable;
    db::Field* descricao = item.findField(QStringLiteral("DESC_UNIDADE_MEDIDA_FAT"));
    const auto poeDescricao = [&](const QVariant& v) {
        if (!descricao) return;
        if (!editando(item)) item.edit();
        descricao->setValue(v);
    };
    const QString unidade = item.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").asString().trimmed();
    if (unidade.isEmpty()) {
        poeDescricao(QVariant());
        return;
    }
    const QVariant achada = db::Query::scalar(QString::fromUtf8(kSqlUnidadeProduto),
                                              {{QStringLiteral("CODIGO_PRODUTO"), produtoDaUnidade(item)},
                                               {QStringLiteral("CODIGO_UNIDADE_FATURAMENTO"), unidade}},
                                              QVariant(), DataBaseName());
    if (!achada.isValid() || achada.isNull()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões "
                           "de unidade do cadastro de produto."),
            ui::mtWarning, ui::mbOK);
        poeDescricao(QVariant());
        throw Abort();
    }
    poeDescricao(achada);
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    if (!MainTable || !editando(*MainTable)) return;
    db::Field* total = MainTable->findField(QStringLiteral("VALOR_TOTAL_FATURAMENTO"));
    if (!total) return;
    total->setAsDecimal(MainTable->fieldByName("VALOR_UNITARIO_FATURAMENTO").asDecimal() *
                        MainTable->fieldByName("QUANTIDADE_FATURAMENTO").asDecimal());
}

} // namespace zelta
