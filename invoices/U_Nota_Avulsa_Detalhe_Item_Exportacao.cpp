// The item form's export page: the line's ties to the incoming notes of an
// indirect export and to the remittance notes of a batch, their two editors,
// and the check that the ties add up to the line's quantity.
#include "invoices/U_Nota_Avulsa_Detalhe_Item_Exportacao.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <span>

namespace zelta {

using core::Decimal;

namespace {

// What issued stand-alone notes and live export orders already took of an
// incoming note's material.
#define ZELTA_EXPORTADO_DA_ENTRADA(NOTA, MATERIAL)                                                                   \
    "NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E, ZELTA_MAT.ITEM_NOTA_SERVICO L, " \
    "            ZELTA_MAT.NOTA_SAIDA NS "                                                                          \
    "      WHERE L.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO "                                  \
    "        AND NS.SEQUENCIAL_NOTA_SAIDA = L.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I' "                         \
    "        AND E.SEQUENCIAL_NOTA_ENTRADA = " NOTA " AND E.CODIGO_MATERIAL = " MATERIAL "), 0) "                    \
    "- NVL((SELECT SUM(PE.QUANTIDADE_EXPORTADA) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO PE, ZELTA_VEN.ITEM_PEDIDO IP, " \
    "              ZELTA_VEN.PEDIDO PD "                                                                            \
    "        WHERE IP.SEQUENCIAL_ITEM_PEDIDO = PE.SEQUENCIAL_ITEM_PEDIDO "                                          \
    "          AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND NVL(PD.SITUACAO, ' ') <> 'C' "                   \
    "          AND PE.SEQUENCIAL_NOTA_ENTRADA = " NOTA " AND PE.CODIGO_MATERIAL = " MATERIAL "), 0)"

const char* const kSqlNotasEntrada =
    "SELECT /*PRG# 4488*/ X.* FROM (SELECT T.SEQUENCIAL_NOTA_ENTRADA \"Código\", T.DATA_ENTRADA \"Data Entrada\", "
    "       T.ESPECIE \"Espécie\", T.SERIE \"Série\", T.NUMERO_NOTA \"Documento\", "
    "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\", I.QUANTIDADE \"Quantidade Compra\", "
    "       I.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\", "
    "       I.QUANTIDADE - " ZELTA_EXPORTADO_DA_ENTRADA("T.SEQUENCIAL_NOTA_ENTRADA", "I.CODIGO_MATERIAL") " \"Saldo\" "
    "  FROM ZELTA_MAT.NOTA_ENTRADA T, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.FORNECEDOR F, "
    "       ZELTA_VEN.PRODUTO P "
    " WHERE NF.ID_NOTA_FISCAL (+) = T.ID_NOTA_FISCAL AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA "
    "   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
    "   AND LENGTH(TRIM(:CODIGO_PRODUTO)) > 0 AND P.CODIGO_PRODUTO = TRIM(:CODIGO_PRODUTO) "
    "   AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501) "
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO R "
    "                    WHERE R.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM "
    "                      AND R.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA "
    "                      AND R.CODIGO_MATERIAL = I.CODIGO_MATERIAL)) X "
    " WHERE X.\"Saldo\" > 0 ORDER BY X.\"Data Entrada\" DESC";

const char* const kSqlNotaEntrada =
    "SELECT /*PRG# 4488*/ T.NUMERO_NOTA NOTA_ENTRADA, T.DATA_ENTRADA, T.SERIE, "
    "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR "
    "  FROM ZELTA_MAT.NOTA_ENTRADA T, ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.ITEM_ENTRADA I "
    " WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA "
    "   AND T.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "   AND I.QUANTIDADE - " ZELTA_EXPORTADO_DA_ENTRADA("T.SEQUENCIAL_NOTA_ENTRADA", "I.CODIGO_MATERIAL") " > 0";

// Authorized remittance notes (their item's nature among `%1`) that no tie
// refers to, with the batch balance of each material of the note, once however
// many of its items carry that material; `%2` narrows to one note.
const char* const kSqlRemessas =
    "SELECT DISTINCT /*PRG# 4488*/ NS.SEQUENCIAL_NOTA_SAIDA CHAVE, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE, "
    "       NF.NUMERO_DOCUMENTO, NF.DEST_NOME, I.UNIDADE_COMERCIAL, P.CODIGO_MATERIAL, "
    "       ZELTA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(NS.SEQUENCIAL_NOTA_SAIDA, P.CODIGO_MATERIAL, 0) SALDO "
    "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_NFE.ITEM_NOTA I, ZELTA_VEN.PRODUTO P "
    " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
    "   AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO AND NF.SITUACAO = 'A' AND TRUNC(I.CFOP) IN (%1) "
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E "
    "                    WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) %2";

const char* const kSqlUpdEntradaInsert =
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
    "SEQUENCIAL_ITEM_NOTA_SERVICO, CODIGO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_EXPORTADA, NUMERO_RE) "
    "VALUES (:ID_ITEM_NOTA_EXPORTACAO, :SEQUENCIAL_ITEM_NOTA_SERVICO, :SEQUENCIAL_ITEM_NOTA_SERVICO, "
    ":CODIGO_MATERIAL, :SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE_EXPORTADA, :NUMERO_RE)";
const char* const kSqlUpdSaidaInsert =
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
    "SEQUENCIAL_ITEM_NOTA_SERVICO, CODIGO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, "
    "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (:ID_ITEM_NOTA_EXPORTACAO, :SEQUENCIAL_ITEM_NOTA_SERVICO, "
    ":SEQUENCIAL_ITEM_NOTA_SERVICO, :CODIGO_MATERIAL, :SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_NOTA_SAIDA, "
    ":QUANTIDADE_EXPORTADA, :NUMERO_RE)";
// A tie another clerk changed since it was read is not overwritten.
const char* const kSqlUpdEntradaModify =
    "UPDATE ZELTA_MAT.ITEM_NOTA_EXPORTACAO SET CODIGO_MATERIAL = :CODIGO_MATERIAL, "
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, "
    "NUMERO_RE = :NUMERO_RE WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO "
    "AND NVL(QUANTIDADE_EXPORTADA, -1) = NVL(:OLD_QUANTIDADE_EXPORTADA, -1) "
    "AND NVL(NUMERO_RE, ' ') = NVL(:OLD_NUMERO_RE, ' ')";
const char* const kSqlUpdSaidaModify =
    "UPDATE ZELTA_MAT.ITEM_NOTA_EXPORTACAO SET CODIGO_MATERIAL = :CODIGO_MATERIAL, "
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA, "
    "QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE "
    "WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO "
    "AND NVL(QUANTIDADE_EXPORTADA, -1) = NVL(:OLD_QUANTIDADE_EXPORTADA, -1) "
    "AND NVL(NUMERO_RE, ' ') = NVL(:OLD_NUMERO_RE, ' ')";
const char* const kSqlUpdDelete =
    "DELETE FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO";

const char* const kSqlListaEntrada =
    "SELECT /*PRG# 4488*/ E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.CODIGO_MATERIAL, "
    "       E.SEQUENCIAL_NOTA_ENTRADA, E.SEQUENCIAL_NOTA_SAIDA, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, "
    "       T.NUMERO_NOTA NOTA_ENTRADA, T.ESPECIE, T.SERIE, T.DATA_ENTRADA, T.DATA_EMISSAO, "
    "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR, "
    "       (SELECT SUM(I.QUANTIDADE) FROM ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
    "        E.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE "
    "  FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E, ZELTA_MAT.NOTA_ENTRADA T, ZELTA_MAT.FORNECEDOR F "
    " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO "
    "   AND T.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
    " ORDER BY E.ID_ITEM_NOTA_EXPORTACAO";
const char* const kSqlListaSaida =
    "SELECT /*PRG# 4488*/ E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.CODIGO_MATERIAL, "
    "       E.SEQUENCIAL_NOTA_ENTRADA, E.SEQUENCIAL_NOTA_SAIDA, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, "
    "       NS.NOTA_SAIDA, NS.ESPECIE, NS.SERIE, NS.DATA_SAIDA, NS.DATA_EMISSAO, "
    "       C.CODIGO_CLIENTE || '-' || C.RAZAO_SOCIAL CLIENTE, L.QUANTIDADE, "
    "       ZELTA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(E.SEQUENCIAL_NOTA_SAIDA, E.CODIGO_MATERIAL, "
    "       E.ID_ITEM_NOTA_EXPORTACAO) QUANTIDADE_LOTE "
    "  FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CLIENTE C, "
    "       ZELTA_MAT.ITEM_NOTA_SERVICO L "
    " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO "
    "   AND NS.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE (+) = NS.CODIGO_CLIENTE "
    "   AND L.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO "
    " ORDER BY NS.DATA_EMISSAO";

constexpr const char* kSomaExportada = " ,0.000;- ,0.000";

// clang-format off
const ui::ColumnSpec kColunasEntrada[] = {
    {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 60, .readOnly = true},
    {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 50, .readOnly = true},
    {.name = nullptr, .field = "NOTA_ENTRADA", .caption = "Documento", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "FORNECEDOR", .caption = "Fornecedor", .width = 220, .readOnly = true},
    {.name = nullptr, .field = "DATA_ENTRADA", .caption = "Emissão", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "QUANTIDADE", .caption = "Qtd. Compra", .width = 90, .readOnly = true},
    {.name = nullptr, .field = "QUANTIDADE_EXPORTADA", .caption = "Qtd. Exportada", .width = 100, .readOnly = true, .sum = kSomaExportada},
    {.name = nullptr, .field = "NUMERO_RE", .caption = "Nro. RE", .width = 110, .readOnly = true},
};
const ui::ColumnSpec kColunasSaida[] = {
    {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 60, .readOnly = true},
    {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 50, .readOnly = true},
    {.name = nullptr, .field = "NOTA_SAIDA", .caption = "Documento", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "CLIENTE", .caption = "Cliente", .width = 220, .readOnly = true},
    {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "QUANTIDADE_LOTE", .caption = "Qtde Lote", .width = 90, .readOnly = true},
    {.name = nullptr, .field = "QUANTIDADE_EXPORTADA", .caption = "Qtde Exportada", .width = 100, .readOnly = true, .sum = kSomaExportada},
    {.name = nullptr, .field = "NUMERO_RE", .caption = "Nro. RE", .width = 110, .readOnly = true},
};
// clang-format on

const QString kNaoEncontrada = QStringLiteral(
    "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!");

} // namespace

// --- The two tie editors -----------------------------------------------------------------------

TF_VinculoExportacaoItem::TF_VinculoExportacaoItem(TF_Nota_Avulsa_Detalhe_Item* item, const char* nome,
                                                   const char* tituloChave, const char* colunaChave,
                                                   std::initializer_list<Exibicao> exibidos)
    : TF_DetailGrid5(item), item_(item) {
    setObjectName(QString::fromLatin1(nome));
    setCaption(QStringLiteral("Detalhes Serviços Exportação"));
    auto* g = new QGridLayout;
    int linha = 0;
    const auto campo = [&](const char* titulo, const char* nomeCampo, const char* coluna, bool somenteLeitura) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), this), linha, 0);
        auto* e = new ui::DBEdit(QString::fromLatin1(nomeCampo), this);
        e->setDataField(QString::fromLatin1(coluna));
        e->setReadOnly(somenteLeitura);
        if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(e, linha++, 1);
        return e;
    };
    DBEditRE = campo("Número R.E.", "DBEditRE", "NUMERO_RE", false);
    DBEditnota = campo(tituloChave, "DBEditnota", colunaChave, false);
    btnNE = new QPushButton(QStringLiteral("..."), this);
    btnNE->setObjectName(QStringLiteral("btnNE"));
    btnNE->setMaximumWidth(30);
    g->addWidget(btnNE, linha - 1, 2);
    for (const Exibicao& e : exibidos) campo(e.titulo, e.nome, e.coluna, true);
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
    resize(520, 300);
}

void TF_VinculoExportacaoItem::recusaNota() {
    ui::Dialogs::messageDlg(kNaoEncontrada, ui::mtWarning, ui::mbOK);
    throw Abort();
}

bool TF_VinculoExportacaoItem::editando() const {
    return MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert);
}

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item)
    : TF_VinculoExportacaoItem(item, "F_Nota_Avulsa_Detalhe_item_exportacao", "Chave Nota de Entrada",
                               "SEQUENCIAL_NOTA_ENTRADA",
                               {{"Nota de Entrada", "DBEditNotaEntrada", "NOTA_ENTRADA"},
                                {"Série", "DBEditSerie", "SERIE"},
                                {"Data de Entrada", "DBEditDataEntrada", "DATA_ENTRADA"},
                                {"Fornecedor", "DBEditFornecedor", "FORNECEDOR"}}) {
    for (auto* e : findChildren<ui::DBEdit*>()) e->setDataSource(&item->DS_ItemExportacao);
    fireCreate();
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick() {
    if (DBEditnota->isVisible() && DBEditnota->isEnabled()) DBEditnota->setFocus();
    if (!MainTable || !F_PesquisaGlobal5) return;
    db::DataSet& linha = item_->detalhe.Q_Item;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlNotasEntrada),
        {{QStringLiteral("CODIGO_PRODUTO"), linha.fieldByName("CODIGO_PRODUTO").asString().trimmed()},
         {QStringLiteral("ITEM"), linha.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}},
        1, 1, 0, pgSingle, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando()) MainTable->edit();
    MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(escolhido);
    DBEditnotaExit();
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit() {
    if (!MainTable) return;
    const db::Field& chave = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA");
    if (chave.isNull() || chave.asString().trimmed().isEmpty()) return;
    db::Query nota(DataBaseName());
    nota.open(QString::fromUtf8(kSqlNotaEntrada), {{QStringLiteral("NOTA"), chave.value()}});
    if (nota.isEmpty()) recusaNota();
    if (!editando()) MainTable->edit();
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        MainTable->fieldByName(QString::fromLatin1(c)).setValue(nota.fieldByName(QString::fromLatin1(c)).value());
}

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(
    TF_Nota_Avulsa_Detalhe_Item* item)
    : TF_VinculoExportacaoItem(item, "F_NotaAvulsaDetalheItemExportacaoRemessa", "Chave Nota de Saída",
                               "SEQUENCIAL_NOTA_SAIDA",
                               {{"Nota de Saída", "DBEditNotaSaida", "NOTA_SAIDA"},
                                {"Série", "DBEditSerie", "SERIE"},
                                {"Data Emissão", "DBEditDataEmissao", "DATA_EMISSAO"},
                                {"Cliente", "DBEditCliente", "CLIENTE"}}) {
    for (auto* e : findChildren<ui::DBEdit*>()) e->setDataSource(&item->ds_ItemExportacaoSaida);
    fireCreate();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow(QObject* sender) {
    TF_VinculoExportacaoItem::FormShow(sender);
    vOldSequencialNotaSaida = MainTable ? MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat() : 0;
}

QString TF_NotaAvulsaDetalheItemExportacaoRemessa::CfopsRemessaFormacaoLote() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4488*/ CODIGO_NATUREZA_OPERACAO FROM ZELTA_MAT.NATUREZA_OPERACAO "
                          "WHERE NVL(REMESSA_FORMACAO_LOTE, 0) = 1 ORDER BY 1"));
    // Only numbers read back from the table go into the list.
    QStringList cfops;
    for (q.first(); !q.eof(); q.next())
        cfops << QString::number(qint64(q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat()));
    cfops.removeDuplicates();
    return cfops.isEmpty() ? QStringLiteral("0") : cfops.join(QLatin1Char(','));
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick() {
    if (DBEditnota->isVisible() && DBEditnota->isEnabled()) DBEditnota->setFocus();
    if (!MainTable || !F_PesquisaGlobal5) return;
    const QString sql = QStringLiteral(
                            "SELECT X.CHAVE \"Chave\", X.DATA_EMISSAO \"Data Emissão\", X.ESPECIE \"Espécie\", "
                            "X.SERIE \"Série\", X.NUMERO_DOCUMENTO \"Documento\", X.DEST_NOME \"Cliente\", "
                            "SUM(X.SALDO) \"Qtde Lote\", X.UNIDADE_COMERCIAL \"Unidade Medida\" FROM (%1) X "
                            "WHERE X.SALDO > 0 GROUP BY X.CHAVE, X.DATA_EMISSAO, X.ESPECIE, X.SERIE, "
                            "X.NUMERO_DOCUMENTO, X.DEST_NOME, X.UNIDADE_COMERCIAL ORDER BY 2 DESC, 1 DESC")
                            .arg(QString::fromUtf8(kSqlRemessas).arg(CfopsRemessaFormacaoLote(), QString()));
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, {}, 1, 1, 0, pgSingle, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando()) MainTable->edit();
    MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(escolhido);
    DBEditnotaExit();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit() {
    if (!MainTable) return;
    const db::Field& chave = MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA");
    if (chave.isNull() || chave.asString().trimmed().isEmpty()) {
        if (!editando()) MainTable->edit();
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
            MainTable->fieldByName(QString::fromLatin1(c)).clear();
        return;
    }
    if (chave.asFloat() == vOldSequencialNotaSaida) return;
    db::Query nota(DataBaseName());
    nota.open(QStringLiteral("SELECT * FROM (%1) X WHERE X.SALDO > 0")
                  .arg(QString::fromUtf8(kSqlRemessas)
                           .arg(CfopsRemessaFormacaoLote(), QStringLiteral("AND NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"))),
              {{QStringLiteral("NOTA"), chave.value()}});
    if (nota.isEmpty()) recusaNota();
    if (!editando()) MainTable->edit();
    MainTable->fieldByName("NOTA_SAIDA").setValue(nota.fieldByName("NUMERO_DOCUMENTO").value());
    MainTable->fieldByName("DATA_EMISSAO").setValue(nota.fieldByName("DATA_EMISSAO").value());
    MainTable->fieldByName("SERIE").setValue(nota.fieldByName("SERIE").value());
    MainTable->fieldByName("CLIENTE").setValue(nota.fieldByName("DEST_NOME").value());
    MainTable->fieldByName("QUANTIDADE_LOTE").setValue(nota.fieldByName("SALDO").value());
}

// --- The export page ---------------------------------------------------------------------------

SaldoExportacao ComparaQuantidadeExportada(const Decimal& somaExportada, const Decimal& quantidadeItem) {
    const Decimal total = somaExportada.rounded(3, core::Rounding::HalfUp);
    return {total, total - quantidadeItem};
}

void TF_Nota_Avulsa_Detalhe_Item::montaExportacao() {
    auto* vb = new QVBoxLayout(TabSheetExport);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nro. Drawback"), TabSheetExport));
    auto* drawback = new ui::DBEdit(QStringLiteral("edtDrawback"), TabSheetExport);
    drawback->setDataSource(&detalhe.DS_Item);
    drawback->setDataField(QStringLiteral("NUMERO_DRAWNBACK"));
    drawback->setFixedWidth(160);
    topo->addWidget(drawback);
    topo->addStretch(1);
    vb->addLayout(topo);
    pgExportacao = new ui::PageControl(QStringLiteral("pgExportacao"), TabSheetExport);
    vb->addWidget(pgExportacao, 1);
    tbNotaEntrada = pgExportacao->addPage(QStringLiteral("tbNotaEntrada"),
                                          QStringLiteral("Nota Entrada Referênciada(Exportação Indireta)"));
    tbNotaSaidaRef = pgExportacao->addPage(QStringLiteral("tbNotaSaidaRef"),
                                           QStringLiteral("Nota Saída Referênciada (Remessa Formação Lote)"));

    struct Pagina {
        ui::TabSheet* pagina;
        db::DataSource* fonte;
        ui::DataGrid** grade;
        const char* nomeGrade;
        std::span<const ui::ColumnSpec> colunas;
        struct Botao {
            ui::SpeedButton** botao;
            const char *nome, *texto, *dica;
            void (TF_Nota_Avulsa_Detalhe_Item::*clique)();
        } botoes[3];
    };
    const Pagina paginas[] = {
        {tbNotaEntrada, &DS_ItemExportacao, &gridNotaEntrada, "gridNotaEntrada", kColunasEntrada,
         {{&btnincluiNEEXP, "btnincluiNEEXP", "Inclui", "Inclui Nota Referenciada",
           &TF_Nota_Avulsa_Detalhe_Item::btnincluiNEEXPClick},
          {&btnAlteraItemExp, "btnAlteraItemExp", "Altera", "Altera Nota Relacionada de exportação",
           &TF_Nota_Avulsa_Detalhe_Item::btnAlteraItemExpClick},
          {&btnexcluiItemExp, "btnexcluiItemExp", "Exclui", "Exclui Nota Relacionada de Exportação",
           &TF_Nota_Avulsa_Detalhe_Item::btnexcluiItemExpClick}}},
        {tbNotaSaidaRef, &ds_ItemExportacaoSaida, &gridNotaSaidaRef, "gridNotaSaidaRef", kColunasSaida,
         {{&btnAddNFRemessaLote, "btnAddNFRemessaLote", "Inclui", "Inclui Nota Referenciada de Remessa",
           &TF_Nota_Avulsa_Detalhe_Item::btnAddNFRemessaLoteClick},
          {&btnAlterarSaidaRef, "btnAlterarSaidaRef", "Altera", "Altera Nota Relacionada de Remessa",
           &TF_Nota_Avulsa_Detalhe_Item::btnAlterarSaidaRefClick},
          {&btnExcluirRemessaLote, "btnExcluirRemessaLote", "Exclui", "Exclui Nota Relacionada de Remessa",
           &TF_Nota_Avulsa_Detalhe_Item::btnExcluirRemessaLoteClick}}},
    };
    for (const Pagina& p : paginas) {
        auto* layout = new QVBoxLayout(p.pagina);
        auto* barra = new QHBoxLayout;
        for (const Pagina::Botao& b : p.botoes) {
            *b.botao = new ui::SpeedButton(QString::fromLatin1(b.nome), QString::fromUtf8(b.texto), p.pagina,
                                           QString::fromUtf8(b.dica));
            barra->addWidget(*b.botao);
            ui::bindClick(*b.botao, this, [this, h = b.clique](QObject*) { (this->*h)(); });
        }
        barra->addStretch(1);
        layout->addLayout(barra);
        auto* grade = new ui::DataGrid(QString::fromLatin1(p.nomeGrade), p.pagina);
        grade->setDataSource(p.fonte);
        grade->setReadOnly(true);
        grade->addColumns(p.colunas, QString::fromLatin1(p.nomeGrade));
        grade->setFooterVisible(true);
        layout->addWidget(grade, 1);
        *p.grade = grade;
    }
    gridNotaSaidaRef->onDblClick = [this](QObject*) { btnAlterarSaidaRefClick(); };
    pgExportacao->onChange = [this](QObject*) { pgExportacaoChange(); };

    Q_ItemExportacao.sql().setText(QString::fromUtf8(kSqlListaEntrada));
    Q_ItemExportacaoSaida.sql().setText(QString::fromUtf8(kSqlListaSaida));
    Upd_ItemExportacao.insertSQL().setText(QString::fromUtf8(kSqlUpdEntradaInsert));
    Upd_ItemExportacao.modifySQL().setText(QString::fromUtf8(kSqlUpdEntradaModify));
    Upd_ItemExportacao.deleteSQL().setText(QString::fromUtf8(kSqlUpdDelete));
    upt_ItemExportacaoSaida.insertSQL().setText(QString::fromUtf8(kSqlUpdSaidaInsert));
    upt_ItemExportacaoSaida.modifySQL().setText(QString::fromUtf8(kSqlUpdSaidaModify));
    upt_ItemExportacaoSaida.deleteSQL().setText(QString::fromUtf8(kSqlUpdDelete));
    for (auto [lista, atualizacao] : {std::pair{&Q_ItemExportacao, &Upd_ItemExportacao},
                                      std::pair{&Q_ItemExportacaoSaida, &upt_ItemExportacaoSaida}}) {
        lista->setCachedUpdates(true);
        lista->setUpdateObject(atualizacao);
        lista->afterOpen = [](db::DataSet& q) {
            for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
                ui::setValueKind(q.fieldByName(QString::fromLatin1(c)), ui::ValueKind::Quantity);
        };
        lista->afterInsert = [this](db::DataSet& q) {
            db::DataSet& linha = item();
            q.fieldByName("ID_ITEM_NOTA_EXPORTACAO")
                .setValue(ProximoValorSequence(QStringLiteral("zelta_mat.sq_item_nota_exportacao")));
            q.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(linha.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value());
            q.fieldByName("CODIGO_MATERIAL")
                .setValue(db::Query::scalar(
                    QStringLiteral("SELECT CODIGO_MATERIAL FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :P"),
                    {{QStringLiteral("P"), linha.fieldByName("CODIGO_PRODUTO").asString()}}, QVariant(),
                    DataBaseName()));
        };
    }
    Q_ItemExportacao.beforePost = [this](db::DataSet& q) { Q_ItemExportacaoBeforePost(q); };
    Q_ItemExportacaoSaida.beforePost = [this](db::DataSet& q) { Q_ItemExportacaoSaidaBeforePost(q); };
    F_Nota_Avulsa_Detalhe_item_exportacao = new TF_Nota_Avulsa_Detalhe_item_exportacao(this);
    F_NotaAvulsaDetalheItemExportacaoRemessa = new TF_NotaAvulsaDetalheItemExportacaoRemessa(this);
}

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbaExportacao() {
    Q_ItemExportacao.close();
    Q_ItemExportacaoSaida.close();
    // A setting of 0 is the one that shows the page: any other value hides it.
    const QVariant utiliza =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ NVL(UTILIZA_EXPORTACAO, 0) FROM ZELTA.CONFIG_ZELTA"),
                          {}, QVariant(0), DataBaseName());
    if (utiliza.toInt() != 0) {
        TabSheetExport->setTabVisible(false);
        return;
    }
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG# 4488*/ SUB_OPERACAO, NVL(VENDA_EXPORTACAO_INDIRETA, 0) INDIRETA, "
                          "NVL(VENDA_EXPORTACAO_LOTE, 0) LOTE FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                          "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
           {{QStringLiteral("C"), detalhe.nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (c.isEmpty() || c.fieldByName("SUB_OPERACAO").asString() != u"EXP") {
        TabSheetExport->setTabVisible(false);
        return;
    }
    TabSheetExport->setTabVisible(true);
    const bool indireta = c.fieldByName("INDIRETA").asInteger() == 1;
    const bool lote = c.fieldByName("LOTE").asInteger() == 1;
    pgExportacao->setVisible(indireta || lote);
    tbNotaEntrada->setTabVisible(indireta);
    tbNotaSaidaRef->setTabVisible(lote);
    const QVariant chave = item().fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    if (indireta) Q_ItemExportacao.open({{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave}});
    if (lote) Q_ItemExportacaoSaida.open({{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave}});
    pgExportacao->setActivePage(indireta ? tbNotaEntrada : tbNotaSaidaRef);
}

void TF_Nota_Avulsa_Detalhe_Item::pgExportacaoChange() {
    db::Query& lista = pgExportacao->activePage() == tbNotaEntrada ? Q_ItemExportacao : Q_ItemExportacaoSaida;
    lista.close();
    lista.open({{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item().fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
}

namespace {

[[noreturn]] void recusaVinculo(const QString& texto, QWidget* campo) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    if (campo && campo->isVisible() && campo->isEnabled()) campo->setFocus();
    throw Abort();
}

// The R.E. and a positive quantity; the indirect list's editor takes the focus.
void verificaVinculo(db::DataSet& q, TF_VinculoExportacaoItem* editor) {
    if (q.fieldByName("NUMERO_RE").asString().trimmed().isEmpty())
        recusaVinculo(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por "
                                     "favor verifique!"),
                      editor ? editor->DBEditRE : nullptr);
    const db::Field& quantidade = q.fieldByName("QUANTIDADE_EXPORTADA");
    if (quantidade.isNull() || quantidade.asDecimal() <= Decimal(0))
        recusaVinculo(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
                      editor ? editor->DBEditqtd : nullptr);
}

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoBeforePost(db::DataSet& q) {
    verificaVinculo(q, F_Nota_Avulsa_Detalhe_item_exportacao);
}

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoSaidaBeforePost(db::DataSet& q) {
    verificaVinculo(q, nullptr);
    const db::Field& lote = q.fieldByName("QUANTIDADE_LOTE");
    if ((lote.isNull() ? Decimal(0) : lote.asDecimal()) < q.fieldByName("QUANTIDADE_EXPORTADA").asDecimal())
        recusaVinculo(QStringLiteral("Atenção! A quantidade exportada não poderá ser maior que a quantidade "
                                     "disponível no lote! Por favor verifique!"),
                      nullptr);
}

namespace {

enum class Operacao { Novo, Altera, Exclui };

} // namespace

// Saves the line first so that its key exists, runs the editor's operation on
// the list and reopens it.
static void operaVinculo(TF_Nota_Avulsa_Detalhe_Item& f, TF_VinculoExportacaoItem& editor, db::Query& lista,
                         Operacao op) {
    db::DataSet& linha = f.detalhe.Q_Item;
    if (linha.state() == db::State::Edit || linha.state() == db::State::Insert) {
        f.Grava();
        linha.edit();
    }
    const QVariant chave = linha.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    if (!lista.active()) lista.open({{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave}});
    switch (op) {
    case Operacao::Novo: editor.NovoRegistro(lista); break;
    case Operacao::Altera:
        if (!lista.isEmpty()) editor.AlteraRegistro(lista);
        break;
    case Operacao::Exclui:
        if (!lista.isEmpty()) editor.ExcluiRegistro(lista, true, 0);
        break;
    }
    lista.close();
    lista.open({{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave}});
}

void TF_Nota_Avulsa_Detalhe_Item::btnincluiNEEXPClick() {
    operaVinculo(*this, *F_Nota_Avulsa_Detalhe_item_exportacao, Q_ItemExportacao, Operacao::Novo);
}
void TF_Nota_Avulsa_Detalhe_Item::btnAlteraItemExpClick() {
    operaVinculo(*this, *F_Nota_Avulsa_Detalhe_item_exportacao, Q_ItemExportacao, Operacao::Altera);
}
void TF_Nota_Avulsa_Detalhe_Item::btnexcluiItemExpClick() {
    operaVinculo(*this, *F_Nota_Avulsa_Detalhe_item_exportacao, Q_ItemExportacao, Operacao::Exclui);
}
void TF_Nota_Avulsa_Detalhe_Item::btnAddNFRemessaLoteClick() {
    operaVinculo(*this, *F_NotaAvulsaDetalheItemExportacaoRemessa, Q_ItemExportacaoSaida, Operacao::Novo);
}
void TF_Nota_Avulsa_Detalhe_Item::btnAlterarSaidaRefClick() {
    operaVinculo(*this, *F_NotaAvulsaDetalheItemExportacaoRemessa, Q_ItemExportacaoSaida, Operacao::Altera);
}
void TF_Nota_Avulsa_Detalhe_Item::btnExcluirRemessaLoteClick() {
    operaVinculo(*this, *F_NotaAvulsaDetalheItemExportacaoRemessa, Q_ItemExportacaoSaida, Operacao::Exclui);
}

bool TF_Nota_Avulsa_Detalhe_Item::ValidaQuantidadeExportada() {
    if (!TabSheetExport->tabVisible() || pgExportacao->isHidden()) return true;
    db::DataSet& linha = item();
    const db::Field& campo =
        linha.fieldByName(linha.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == u"KG" ? "PESO" : "QUANTIDADE");
    const Decimal quantidade = campo.isNull() ? Decimal(0) : campo.asDecimal();
    // The ties of both kinds, summed exactly.
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4488*/ QUANTIDADE_EXPORTADA FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO "
                          "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :S AND QUANTIDADE_EXPORTADA IS NOT NULL"),
           {{QStringLiteral("S"), linha.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
    Decimal soma(0);
    for (q.first(); !q.eof(); q.next()) soma = soma + q.fieldByName("QUANTIDADE_EXPORTADA").asDecimal();
    const SaldoExportacao s = ComparaQuantidadeExportada(soma, quantidade);
    if (s.totalExportado == Decimal(0)) return true;
    ui::Dialogs::messageDlg(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada %1 "
                                           "que a quantidade do item da Nota! Quantidade exportada:%2, Quantidade do "
                                           "item:%3.  Por Favor verifique!")
                                .arg(s.totalExportado > Decimal(0) ? QStringLiteral("está maior")
                                                                   : QStringLiteral("está menor"),
                                     s.totalItem.toString().replace(QLatin1Char('.'), QLatin1Char(',')),
                                     campo.asString()),
                            ui::mtError, ui::mbOK);
    return false;
}

} // namespace zelta
