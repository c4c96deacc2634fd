#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

namespace {

// Export-purpose purchases of the item's product with what is left of them:
// the note item's quantity less what issued invoices exported and what
// orders not cancelled reference. The product, the item and its own notes
// are bound.
const char* const kSqlNotasDisponiveis = R"(SELECT X.* FROM (
SELECT T.SEQUENCIAL_NOTA_ENTRADA "Código", T.DATA_ENTRADA "Data Entrada", T.ESPECIE "Espécie", T.SERIE "Série",
       T.NUMERO_NOTA "Documento", F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL "Fornecedor",
       I.QUANTIDADE "Quantidade Compra", I.CODIGO_UNIDADE_MEDIDA "Unidade Medida",
       I.QUANTIDADE
       - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E, ZELTA_MAT.NOTA_SAIDA NS
               WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                 AND NS.SITUACAO = 'I'
                 AND E.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
                 AND E.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0)
       - NVL((SELECT SUM(PE.QUANTIDADE_EXPORTADA) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO PE, ZELTA_VEN.ITEM_PEDIDO IP,
                     ZELTA_VEN.PEDIDO PD
               WHERE PE.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
                 AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO
                 AND NVL(PD.SITUACAO, ' ') <> 'C'
                 AND PE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
                 AND PE.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0) "Saldo"
  FROM ZELTA_MAT.NOTA_ENTRADA T, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.FORNECEDOR F,
       ZELTA_VEN.PRODUTO P
 WHERE NF.ID_NOTA_FISCAL (+) = T.ID_NOTA_FISCAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO R
                    WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
                      AND R.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)) X
 WHERE X."Saldo" > 0
 ORDER BY X."Data Entrada")";

const char* const kSqlNota = R"(SELECT T.NUMERO_NOTA NOTA_ENTRADA, T.DATA_ENTRADA, T.SERIE, T.ESPECIE,
       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR
  FROM ZELTA_MAT.NOTA_ENTRADA T, ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.ITEM_ENTRADA I
 WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
   AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)
   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

bool editando(const db::Query* q) {
    return q && (q->state() == db::State::Edit || q->state() == db::State::Insert);
}

} // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(
    TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(item), item_(item) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao"));
    setCaption(QStringLiteral("Detalhe Itens Exportação"));
    db::DataSource* ds = &item->DS_ItemPedidoExportacao;
    auto* g = new QGridLayout;
    int linha = 0;
    const auto campo = [&](const char* titulo, const char* nome, const char* coluna, bool somenteLeitura) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), this), linha, 0);
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), this);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(coluna));
        e->setReadOnly(somenteLeitura);
        if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(e, linha, 1);
        ++linha;
        return e;
    };
    DBEditRE = campo("Número R.E.", "DBEditRE", "NUMERO_RE", false);
    DBEditnota = campo("Chave Nota de Entrada", "DBEditnota", "SEQUENCIAL_NOTA_ENTRADA", false);
    btnNE = new QPushButton(QStringLiteral("..."), this);
    btnNE->setObjectName(QStringLiteral("btnNE"));
    btnNE->setMaximumWidth(30);
    g->addWidget(btnNE, linha - 1, 2);
    campo("Nota de Entrada", "DBEditNotaEntrada", "NOTA_ENTRADA", true);
    campo("Série", "DBEditSerie", "SERIE", true);
    campo("Data de Entrada", "DBEditDataEntrada", "DATA_ENTRADA", true);
    campo("Fornecedor", "DBEditFornecedor", "FORNECEDOR", true);
    DBEditqtd = campo("Quantidade Exportada", "DBEditqtd", "QUANTIDADE_EXPORTADA", false);
    g->setColumnStretch(1, 1);
    ClientLayout()->addLayout(g);
    ClientLayout()->addStretch(1);
    ui::connect(btnNE, &QPushButton::clicked, this, [this] { btnNEClick(); });
    ui::bindKeyDown(DBEditnota, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) ui::performClick(btnNE);
    });
    ui::bindExit(DBEditnota, this, [this](QObject*) { DBEditnotaExit(); });
    FirstTabField = DBEditRE;
    resize(520, 280);
    fireCreate();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick() {
    if (!MainTable || !F_PesquisaGlobal5 || !item_->MainTable) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlNotasDisponiveis),
        {{QStringLiteral("CODIGO_PRODUTO"), item_->MainTable->fieldByName("CODIGO_PRODUTO").asString()},
         {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item_->MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}},
        1, 1, 3, pgSingle, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando(MainTable)) MainTable->edit();
    MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(escolhido);
    DBEditnotaExit();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit() {
    if (!MainTable) return;
    db::Field& chave = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA");
    if (chave.isNull() || chave.asString().trimmed().isEmpty()) return;
    db::Query nota(DataBaseName());
    nota.open(QString::fromUtf8(kSqlNota), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave.value()}});
    if (nota.isEmpty()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por "
                           "favor verifique!"),
            ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    if (!editando(MainTable)) MainTable->edit();
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "ESPECIE", "FORNECEDOR"})
        MainTable->fieldByName(QString::fromLatin1(c)).setValue(nota.fieldByName(QString::fromLatin1(c)).value());
}

} // namespace zelta
