/*
 * Lists and maintains the processes that keep back part of one item's pension retention, for a
 * single kind of retention at a time. The constructor ties the SQL, the dataset events and the
 * grid together, and the query opens when the form is shown, using the company, kind and item
 * number received at construction. A new line gets its keys on insert, its process from the search
 * form and its value from the user, is checked before posting and is written to the database right
 * after. The caller runs the dialog modally and then asks for the total, which needs the query to
 * be still open.
 */
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridEllipsis.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>

namespace zelta::item {

namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Item_Processos;

// The lines of the item and kind whose process is of the company's register:
// the head company's when the company is a branch of a company it is not an
// affiliate of, else its own. Lines without a process stay listed.
const char* const kSqlLinhas =
    "SELECT /*PRG #1757*/ P.ID_ITEM_ENTRADA_PROCESSO, P.SEQUENCIAL_ITEM_ENTRADA, P.TIPO, P.ID_REINF_PROCESSO_SUSPENSAO, P.VALOR, "
    "R.NUMERO_PROCESSO, R.CODIGO_TIPO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, S.CODIGO_SUSPENSAO, "
    "S.CODIGO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO, ISU.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO "
    "FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO P "
    "LEFT JOIN ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S ON S.ID_REINF_PROCESSO_SUSPENSAO = P.ID_REINF_PROCESSO_SUSPENSAO "
    "LEFT JOIN ZELTA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO "
    "LEFT JOIN ZELTA_FIS.V_REINF_TIPO_PROCESSO TP ON TP.CODIGO = R.CODIGO_TIPO_PROCESSO "
    "LEFT JOIN ZELTA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU ON ISU.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO "
    "WHERE P.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = :TIPO "
    "AND (R.ID_REINF_PROCESSO IS NULL OR R.CODIGO_EMPRESA = NVL((SELECT MIN(F.CODIGO_EMPRESA) FROM ZELTA_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0), :CODIGO_EMPRESA)) "
    "ORDER BY P.ID_ITEM_ENTRADA_PROCESSO";

// Only the suspensions of the register the lines are listed by: a line of
// another company's process would be stored and then never shown again.
const char* const kSqlSuspensoes =
    "SELECT /*PRG #1757*/ S.ID_REINF_PROCESSO_SUSPENSAO \"ID\", R.NUMERO_PROCESSO \"Numero Processo\", "
    "S.DESCRICAO_INDICATIVO \"Indicativo Suspensão\", DECODE(R.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') "
    "\"Tipo Processo\", R.INICIO_VALIDADE \"Inicio Validade\", R.FIM_VALIDADE \"Fim Validade\" "
    "FROM ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S, ZELTA_FIS.REINF_PROCESSO R WHERE R.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO "
    "AND R.CODIGO_EMPRESA = NVL((SELECT MIN(F.CODIGO_EMPRESA) FROM ZELTA_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0), :CODIGO_EMPRESA)";

// VALOR is the one column here that belongs to the process line itself. The others come from the
// joined process tables and change only when another process is chosen.
const ui::ColumnSpec kColunas[] = {
    {nullptr, "NUMERO_PROCESSO", "Processo", 160, true},
    {nullptr, "DESCRICAO_TIPO_PROCESSO", "Tipo", 110, true},
    {nullptr, "CODIGO_INDICATIVO_SUSPENSAO", "Código Indicativo", 90, true},
    {nullptr, "DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão", 240, true},
    {nullptr, "DATA_DECISAO", "Data Decisão", 90, true},
    {nullptr, "VALOR", "Valor Retido", 110, false},
};

// True for a changed line and for a new one, since both must be posted or cancelled before the
// dataset moves on.
bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

} // namespace

Dialogo::TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, const QVariant& pCodigoEmpresa, const QString& pTipo,
                                                const QVariant& pSequencialItemEntrada)
    : TF_Single_Form5(owner),
      FCodigoEmpresa(pCodigoEmpresa),
      FTipo(pTipo),
      FSequencialItemEntrada(pSequencialItemEntrada),
      qryItemProcesso(DataBaseName(), QStringLiteral("qryItemProcesso")),
      updItemProcesso(QStringLiteral("updItemProcesso")),
      dsItemProcesso(QStringLiteral("dsItemProcesso"), &qryItemProcesso) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos"));
    setCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    qryItemProcesso.sql().setText(QString::fromUtf8(kSqlLinhas));
    // The listing joins several tables, so the statements that write it are given explicitly. They
    // touch only ITEM_ENTRADA_PROCESSO; edits to joined columns stay on screen and are not stored.
    updItemProcesso.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (VALOR, ID_ITEM_ENTRADA_PROCESSO, ID_REINF_PROCESSO_SUSPENSAO, TIPO, "
        "SEQUENCIAL_ITEM_ENTRADA) VALUES (:VALOR, :ID_ITEM_ENTRADA_PROCESSO, :ID_REINF_PROCESSO_SUSPENSAO, :TIPO, "
        ":SEQUENCIAL_ITEM_ENTRADA)"));
    // The row must still hold the value that was read, so a line whose amount was changed
    // elsewhere in the meantime is not matched. In SQL null never equals null, so NVL maps both
    // sides to -1 and a line without a value can still be updated.
    updItemProcesso.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_PROCESSO SET VALOR = :VALOR, ID_REINF_PROCESSO_SUSPENSAO = "
        ":ID_REINF_PROCESSO_SUSPENSAO, TIPO = :TIPO, SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA "
        "WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO AND NVL(VALOR, -1) = NVL(:OLD_VALOR, -1)"));
    updItemProcesso.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    qryItemProcesso.setCachedUpdates(true);
    qryItemProcesso.setUpdateObject(&updItemProcesso);
    qryItemProcesso.afterOpen = [](db::DataSet& q) {
        // The mask and the money format are set on the fields after each opening, when the fields
        // are available.
        q.fieldByName(QStringLiteral("NUMERO_PROCESSO")).setEditMask(QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_"));
        q.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("R$ ,0.00"));
    };
    qryItemProcesso.afterInsert = [this](db::DataSet&) { qryItemProcessoAfterInsert(); };
    qryItemProcesso.beforePost = [this](db::DataSet&) { qryItemProcessoBeforePost(); };
    qryItemProcesso.afterPost = [this](db::DataSet&) { qryItemProcessoAfterPost(); };
    // A deletion is also held in the cache, so it needs the same flush as a post to reach the
    // database.
    qryItemProcesso.afterDelete = [this](db::DataSet&) { qryItemProcessoAfterPost(); };

    grdProcessos = new ui::DataGrid(QStringLiteral("grdProcessos"), this);
    grdProcessos->setDataSource(&dsItemProcesso);
    grdProcessos->setStyles(EstiloGrade());
    grdProcessos->addColumns(kColunas, QStringLiteral("grdProcessos"));
    // The footer sum is for display; the caller gets its total from valorTotalDosProcessos.
    if (ui::GridColumn* c = grdProcessos->columnByField(QStringLiteral("VALOR"))) c->setSummary(ui::SummaryKind::Sum, QStringLiteral("R$ ,0.00"));
    grdProcessos->setFooterVisible(true);
    // The process is chosen through the ellipsis of its cell, never typed.
    if (ui::GridColumn* c = grdProcessos->columnByField(QStringLiteral("NUMERO_PROCESSO")))
        ui::setEllipsisButton(c, [this] { btnProcessoClick(grdProcessos); });
    auto* botoes = new QHBoxLayout;
    btnAdiciona = new ui::SpeedButton(QStringLiteral("btnAdiciona"), QStringLiteral("Adiciona"), this);
    btnExclui = new ui::SpeedButton(QStringLiteral("btnExclui"), QStringLiteral("Exclui"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnAdiciona);
    botoes->addWidget(btnExclui);
    ClientLayout()->addWidget(grdProcessos, 1);
    ClientLayout()->addLayout(botoes);
    ui::bindClick(btnAdiciona, this, &Dialogo::btnAdicionaClick);
    ui::bindClick(btnExclui, this, &Dialogo::btnExcluiClick);
    ui::bindClick(B_Sair, this, &Dialogo::B_SairClick);
    resize(820, 340);
    fireCreate();
}

void Dialogo::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Closing first makes each showing read the lines again with the current parameters.
    qryItemProcesso.close();
    qryItemProcesso.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), FSequencialItemEntrada},
                          {QStringLiteral("CODIGO_EMPRESA"), FCodigoEmpresa},
                          {QStringLiteral("TIPO"), FTipo}});
}

// Adds up the lines by walking the dataset itself, which leaves the cursor past the last line.
// Lines of 100.00 and 50.50 give 150.50, and a query that is not open gives zero.
core::Decimal Dialogo::valorTotalDosProcessos() {
    core::Decimal total;
    if (!qryItemProcesso.active()) return total;
    for (qryItemProcesso.first(); !qryItemProcesso.eof(); qryItemProcesso.next())
        total += qryItemProcesso.fieldByName("VALOR").asDecimal();
    return total;
}

void Dialogo::qryItemProcessoAfterInsert() {
    // The key is taken from the sequence at insert time, so the line already has the identity by
    // which later updates and deletions find it. The item and kind set next are those the listing
    // filters by; without them the stored line would not be listed again.
    qryItemProcesso.fieldByName("ID_ITEM_ENTRADA_PROCESSO").setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA_PROCESSO")));
    qryItemProcesso.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(FSequencialItemEntrada);
    qryItemProcesso.fieldByName("TIPO").setValue(FTipo);
}

void Dialogo::qryItemProcessoBeforePost() {
    // A line without a process is posted without a check on its value. Once a process is chosen,
    // the value must be above zero: 0 or a negative amount shows the message and stops the post,
    // so nothing is written.
    if (qryItemProcesso.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").isNull()) return;
    if (qryItemProcesso.fieldByName("VALOR").asDecimal() <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O valor retido não foi informado"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

void Dialogo::qryItemProcessoAfterPost() {
    // Sends the cached change first and only then clears the cache; the other way round the change
    // would be dropped unsent. As this follows each post and deletion, closing the dialog leaves
    // no posted change waiting.
    qryItemProcesso.applyUpdates();
    qryItemProcesso.commitUpdates();
}

void Dialogo::btnAdicionaClick(QObject*) {
    // A pending line is posted first, so it passes the value check. If the check stops the post,
    // no new line is appended.
    if (editando(qryItemProcesso)) qryItemProcesso.post();
    qryItemProcesso.append();
    btnProcessoClick(btnAdiciona);
}

// Chooses the process for the current line, both for the grid's ellipsis and for a line just
// appended by btnAdicionaClick. The value is not filled in here: the user types it and the check
// before posting requires it.
void Dialogo::btnProcessoClick(QObject*) {
    if (!qryItemProcesso.active()) return;
    // The search form is created on first use and then kept for later searches.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolhido = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlSuspensoes),
                                                       {{QStringLiteral("CODIGO_EMPRESA"), FCodigoEmpresa}}, 1, 2, 2, pgWordSearch,
                                                       QString());
    if (escolhido.isNull() || !escolhido.isValid()) {
        // Leaving the search without a choice cancels the pending line, so a line just added
        // disappears. On an existing line it also discards a value typed but not yet posted.
        if (editando(qryItemProcesso)) qryItemProcesso.cancel();
        return;
    }
    db::Query s(qryItemProcesso.databaseName());
    s.open(QStringLiteral("SELECT /*PRG #1757*/ R.NUMERO_PROCESSO, DECODE(R.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') "
                          "DESCRICAO_TIPO_PROCESSO, R.CODIGO_TIPO_PROCESSO, S.CODIGO_SUSPENSAO, S.CODIGO_INDICATIVO_SUSPENSAO, "
                          "S.DESCRICAO_INDICATIVO, S.DATA_DECISAO FROM ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S, ZELTA_FIS.REINF_PROCESSO R "
                          "WHERE R.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO AND S.ID_REINF_PROCESSO_SUSPENSAO = :ID"),
           {{QStringLiteral("ID"), escolhido}});
    // A line just appended is already in insert state and must stay there; only a line being
    // browsed has to enter edit mode.
    if (!editando(qryItemProcesso)) qryItemProcesso.edit();
    // This ID is the part of the choice that is stored. The columns copied below only let the grid
    // show the process at once, as the joins are not run again until the query is reopened.
    qryItemProcesso.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").setValue(escolhido);
    const std::pair<const char*, const char*> copias[] = {
        {"NUMERO_PROCESSO", "NUMERO_PROCESSO"},
        {"DESCRICAO_TIPO_PROCESSO", "DESCRICAO_TIPO_PROCESSO"},
        {"CODIGO_TIPO_PROCESSO", "CODIGO_TIPO_PROCESSO"},
        {"CODIGO_SUSPENSAO", "CODIGO_SUSPENSAO"},
        {"CODIGO_INDICATIVO_SUSPENSAO", "CODIGO_INDICATIVO_SUSPENSAO"},
        {"DESCRICAO_INDICATIVO_SUSPENSAO", "DESCRICAO_INDICATIVO"},
        {"DATA_DECISAO", "DATA_DECISAO"},
    };
    // If the chosen suspension is no longer found, the columns are set to null, so the details of
    // the previous process do not remain beside the new ID.
    for (const auto& [destino, origem] : copias)
        qryItemProcesso.fieldByName(QString::fromLatin1(destino)).setValue(s.isEmpty() ? QVariant() : s.fieldByName(QString::fromLatin1(origem)).value());
}

void Dialogo::btnExcluiClick(QObject*) {
    if (!qryItemProcesso.active() || qryItemProcesso.isEmpty()) return;
    // A line not yet posted exists only in the dataset, so cancelling it is enough and no deletion
    // is sent.
    if (qryItemProcesso.state() == db::State::Insert) {
        qryItemProcesso.cancel();
    } else {
        // The pending edit is dropped first, so a half-typed value is not posted or checked on the
        // way to the deletion.
        if (qryItemProcesso.state() == db::State::Edit) qryItemProcesso.cancel();
        qryItemProcesso.del();
    }
    grdProcessos->setFocus();
}

void Dialogo::B_SairClick(QObject*) {
    // Posting comes before closing, so a line refused by the value check keeps the dialog open for
    // correction. A line opened for editing but not modified is not posted.
    if (editando(qryItemProcesso) && qryItemProcesso.modified()) qryItemProcesso.post();
    close();
}

} // namespace zelta::item
