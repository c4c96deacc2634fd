// "Ordem Abastecimento": the refuelling orders of transport trips an incoming
// note of a fuel station pays. Linking and unlinking write the order at once.
// The orders keep their station as its entity (ID_ENTIDADE_FORNECEDOR) and a
// cancelled order has CANCELADO set, as the trip documents write them.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Refuelling orders are shown, linked and unlinked here by setting or clearing
// SEQUENCIAL_NOTA_ENTRADA on the order's own row, so an order has at most one note at a time. The
// group is built hidden and later shown by mostraOrdensAnimais according to the note's category.
// Both buttons write straight to the table with their own UPDATE, never through the grid's query,
// and then reload the grid. Linking first saves the note, because the order needs a stored note
// number to point to.
const char* const kSqlOrdensAbastecimento =
    "SELECT /*PRG #1754*/ A.*, V.ID_CTE_VIAGEM VIAGEM, V.DATA_EMISSAO DATA_EMISSAO_VIAGEM "
    "FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A LEFT JOIN ZELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM "
    "WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO";

// The supplier's orders not cancelled and not paid by any note.
const char* const kCondicaoAberta =
    "NVL(A.CANCELADO, 0) = 0 AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL AND A.ID_ENTIDADE_FORNECEDOR = "
    "(SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)";

} // namespace

// Builds the query, the grid and the buttons once. mostraOrdensAnimais uses gbOrdemAbastecimento
// without testing it, so this has to run before the first call there.
void TF_Nota_Entrada_Detalhe_Novo::CriaOrdensAbastecimento() {
    Q_OrdemAbastecimento.setDatabaseName(DataBaseName());
    Q_OrdemAbastecimento.sql().setText(QString::fromUtf8(kSqlOrdensAbastecimento));
    // The format is set after each open, when the fields of the result exist. It pads the code to
    // five digits: order 42 shows as 00042.
    Q_OrdemAbastecimento.afterOpen = [](db::DataSet& q) {
        q.fieldByName("CODIGO_ORDEM_ABASTECIMENTO").setDisplayFormat(QStringLiteral("#00000"));
    };
    gbOrdemAbastecimento = new QGroupBox(QStringLiteral("Ordem Abastecimento"), this);
    gbOrdemAbastecimento->setObjectName(QStringLiteral("gbOrdemAbastecimento"));
    auto* linha = new QHBoxLayout(gbOrdemAbastecimento);
    grdOrdemAbastecimento = new ui::DataGrid(QStringLiteral("grdOrdemAbastecimento"), gbOrdemAbastecimento);
    grdOrdemAbastecimento->setReadOnly(true);
    grdOrdemAbastecimento->setDataSource(&DS_OrdemAbastecimento);
    grdOrdemAbastecimento->addColumn(QStringLiteral("grdOrdemAbastecimentoCODIGO"), QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"),
                                     QStringLiteral("Abastecimento"), 100);
    grdOrdemAbastecimento->addColumn(QStringLiteral("grdOrdemAbastecimentoVIAGEM"), QStringLiteral("VIAGEM"),
                                     QStringLiteral("Viagem"), 80);
    grdOrdemAbastecimento->addColumn(QStringLiteral("grdOrdemAbastecimentoDATA"), QStringLiteral("DATA_EMISSAO_VIAGEM"),
                                     QStringLiteral("Data Emissão"), 100);
    grdOrdemAbastecimento->addColumn(QStringLiteral("grdOrdemAbastecimentoPLACA"), QStringLiteral("PLACA"),
                                     QStringLiteral("Placa"), 90);
    grdOrdemAbastecimento->setMaximumHeight(110);
    linha->addWidget(grdOrdemAbastecimento, 1);
    auto* botoes = new QVBoxLayout();
    btnAdicionaOrdemAbastecimento = new ui::SpeedButton(QStringLiteral("btnAdicionaOrdemAbastecimento"), QStringLiteral("Adiciona"),
                                                        gbOrdemAbastecimento, QStringLiteral("Relaciona uma ordem de abastecimento"));
    btnExcluiOrdemAbastecimento = new ui::SpeedButton(QStringLiteral("btnExcluiOrdemAbastecimento"), QStringLiteral("Exclui"),
                                                      gbOrdemAbastecimento, QStringLiteral("Remove a ordem de abastecimento corrente"));
    botoes->addWidget(btnAdicionaOrdemAbastecimento);
    botoes->addWidget(btnExcluiOrdemAbastecimento);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    // The grid's pop-up "Exclui" presses the delete button.
    MenuItem15 = new QAction(QStringLiteral("Exclui"), grdOrdemAbastecimento);
    // With this policy Qt builds the pop-up from the widget's own actions; without it MenuItem15
    // would be attached but not offered on a right click.
    grdOrdemAbastecimento->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdOrdemAbastecimento->addAction(MenuItem15);
    connect(MenuItem15, &QAction::triggered, this, [this] { btnExcluiOrdemAbastecimento->click(); });
    // Stays hidden until the category of the note is known to ask for refuelling orders.
    gbOrdemAbastecimento->setVisible(false);
    ClientLayout()->addWidget(gbOrdemAbastecimento);
    ui::bindClick(btnAdicionaOrdemAbastecimento, this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick);
    ui::bindClick(btnExcluiOrdemAbastecimento, this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick);
}

// Closing first makes the query run again with the note number of this moment. While the note has
// no number the parameter is null, the equality matches no row and the grid is empty.
void TF_Nota_Entrada_Detalhe_Novo::abreOrdensAbastecimento() {
    Q_OrdemAbastecimento.close();
    Q_OrdemAbastecimento.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

// Saves the note, lets the user pick one of the supplier's open orders, then claims it with a
// conditional UPDATE. The note stays saved even if the user picks nothing.
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(QObject*) {
    if (!btnAdicionaOrdemAbastecimento->isEnabled()) return;
    grdOrdemAbastecimento->setFocus();
    db::Query& n = nota();
    // The order is paid by a stored note.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    // Back to edit after the save, so the user can go on changing the note whatever comes of the
    // search.
    n.edit();
    if (!F_PesquisaGlobal5) return;
    // The list is filtered by kCondicaoAberta, the same text the UPDATE below uses, so what is
    // offered and what may be linked follow one rule. A change to that rule belongs in the
    // constant. The value returned is used as CODIGO_ORDEM_ABASTECIMENTO.
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\", A.ID_CTE_VIAGEM \"Viagem\", "
                       "V.DATA_EMISSAO \"Data Emissão\" FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A "
                       "LEFT JOIN ZELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM WHERE ") +
            QString::fromUtf8(kCondicaoAberta) + QStringLiteral(" ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO"),
        {{QStringLiteral("CODIGO_FORNECEDOR"), n.fieldByName("CODIGO_FORNECEDOR").value()}}, 1, 1, 1, pgWordSearch, QString());
    if (codigo.isNull()) return;
    // Set only after a choice was made, so a cancelled search reloads nothing. From here on the
    // grid is reloaded on every way out, also when the order was already taken.
    const auto reabre = qScopeGuard([this] { abreOrdensAbastecimento(); });
    // Only an order still open is taken: one another clerk linked meanwhile stays with that note.
    db::Query liga(DataBaseName());
    // The alias A is required, since kCondicaoAberta names its columns through it. Testing and
    // writing in one statement leaves no gap between them: if two clerks pick order 42, the first
    // UPDATE changes 1 row and the second finds SEQUENCIAL_NOTA_ENTRADA filled and changes 0.
    liga.sql().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A SET SEQUENCIAL_NOTA_ENTRADA = "
                                      ":SEQUENCIAL_NOTA_ENTRADA WHERE A.CODIGO_ORDEM_ABASTECIMENTO = :CODIGO AND ") +
                       QString::fromUtf8(kCondicaoAberta));
    liga.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    liga.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    liga.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(n.fieldByName("CODIGO_FORNECEDOR").value());
    liga.execSql();
    // Zero rows is no database error, so it has to be tested here to tell the user that the order
    // was not linked.
    if (liga.rowsAffected() == 0)
        ui::Dialogs::messageDlg(QStringLiteral("A Ordem de Abastecimento %1 já foi relacionada a outra nota ou cancelada!")
                                    .arg(codigo.toString()),
                                ui::mtWarning, ui::mbOK);
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // Declared before the transaction, hence destroyed after it: the reload runs once the
    // transaction has ended and shows the final state of the orders.
    const auto reabre = qScopeGuard([this] { abreOrdensAbastecimento(); });
    if (!Q_OrdemAbastecimento.active() || Q_OrdemAbastecimento.isEmpty()) return;
    // Only from this note: an order another clerk moved to another note meanwhile stays with it.
    const QVariant id = Q_OrdemAbastecimento.fieldByName("ID_CTE_VIAGEM_ABASTECIMENTO").value();
    db::Query remove(DataBaseName());
    // The order row itself stays; only its note number is cleared, which makes it open again for
    // kCondicaoAberta unless it is cancelled.
    remove.sql().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = "
                                        "NULL WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    remove.paramByName(QStringLiteral("ID")).setValue(id);
    remove.paramByName(QStringLiteral("NOTA")).setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    db::Transaction t(remove.database());
    remove.execSql();
    // The count looks for the order by its id alone, without the note condition of the UPDATE. An
    // order that has moved to another note thus gives 0 rows written but a count of 1, while one
    // that no longer exists gives 0 for both. An exception here skips the commit.
    db::requireWritten(remove,
                       QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO "
                                      " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID"),
                       {{QStringLiteral("ID"), id}});
    t.commit();
}

} // namespace zelta
