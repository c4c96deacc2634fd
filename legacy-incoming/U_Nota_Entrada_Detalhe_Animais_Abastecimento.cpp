// Two groups of the detail window's Dados tab that tie a note to other
// records: the livestock purchase orders it pays ("Ordem Compra Animais") and
// the fuel-supply orders of road trips it bills ("Ordem Abastecimento").
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>

namespace zelta {

namespace {

// True only while the record set is in Edit or Insert. The handlers test it before calling edit(),
// so a header that is already open for changes is left as it is.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// Builds a read-only grid on the given source; rows change through the buttons and not by typing.
// Each column is named by joining the grid's name and the field's, so "gridOrdCompAnimais" and
// "PECUARISTA" give "gridOrdCompAnimaisPECUARISTA". Titles are read as UTF-8 because some carry
// accents ("Data Emissão"), while names are plain ASCII. The group box becomes the parent, but the
// caller still has to add the grid to a layout.
ui::DataGrid* grade(QGroupBox* grupo, const char* nome, db::DataSource* fonte,
                    std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), grupo);
    g->setReadOnly(true);
    g->setDataSource(fonte);
    for (auto [campo, titulo, largura] : colunas)
        g->addColumn(QString::fromLatin1(nome) + QString::fromLatin1(campo), QString::fromLatin1(campo),
                     QString::fromUtf8(titulo), largura);
    g->setMaximumHeight(100);
    return g;
}

// Runs one statement on a query of its own, binding each value by parameter name. The fuel orders
// are changed this way, without the cached updates the purchase orders use, and a database error
// goes straight up to the click handler.
void executa(const QString& sql, const QList<std::pair<QString, QVariant>>& valores) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

// Prepares both groups without opening a query: AbreAnimaisAbastecimento later binds the note and
// loads the rows. This has to run first, since that method also uses the four buttons created
// here. The groups store their link differently: a purchase order is tied by a row in a link
// table, edited through cached updates, while a fuel order carries the note's key in its own row
// and is changed by a direct UPDATE.
void TF_Nota_Entrada_Detalhe::MontaAnimaisAbastecimento() {
    // Livestock purchase orders.
    qryOrdCompAnimais.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ NOG.ID_NOTA_ENTRADA_ORD_COMP_GADO, NOG.SEQUENCIAL_NOTA_ENTRADA, NOG.ID_ORDEM_COMPRA_GADO, "
        "OC.VALOR_TOTAL, PR.DESCRICAO PROPRIEDADE, E.NOME PECUARISTA FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO NOG "
        "LEFT JOIN ZELTA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = NOG.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN ZELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN ZELTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = PR.ID_PECUARISTA "
        "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
        "WHERE NOG.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY NOG.ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // Only the three columns of the link table are written. Value, ranch and supplier name come
    // from the joined tables and serve for display.
    updOrdCompAnimais.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
        "SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, "
        ":ID_ORDEM_COMPRA_GADO)"));
    updOrdCompAnimais.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
        "ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // The row goes by the link's own key and not by the order number, because the same purchase
    // order may also be linked to another note, whose link must stay.
    updOrdCompAnimais.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = "
        ":OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // With cached updates a posted row waits in memory until applyUpdates sends it. That lets the
    // buttons send it inside a transaction and drop it with cancelUpdates on failure. The SELECT
    // joins several tables, so the statements to write with are supplied separately.
    qryOrdCompAnimais.setCachedUpdates(true);
    qryOrdCompAnimais.setUpdateObject(&updOrdCompAnimais);
    qryOrdCompAnimais.setKeyFields(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // Runs at each opening, when the fields are there to be set. No field is required, because a
    // new row receives just its key, the note and the order: the joined columns stay empty until
    // the list is reloaded, and a required one among them would stop the post.
    qryOrdCompAnimais.afterOpen = [this](db::DataSet&) {
        ui::setValueKind(qryOrdCompAnimais.fieldByName("VALOR_TOTAL"), ui::ValueKind::Money);
        for (db::Field* f : qryOrdCompAnimais.fields()) f->setRequired(false);
    };
    // Fills the link's key and the note for each new row, so btnAdicionaOcClick sets only the
    // order. A sequence number drawn for a row that is then cancelled is not reused, so gaps in
    // the key are normal.
    qryOrdCompAnimais.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
            .setValue(qlonglong(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"))));
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    };
    DS_OrdCompAnimais.setDataSet(&qryOrdCompAnimais);
    // The cast is unchecked: the group must already have its layout, and it must be a box layout,
    // before this method runs.
    auto* animais = static_cast<QBoxLayout*>(groupOrdemCompraAnimais->layout());
    gridOrdCompAnimais = grade(groupOrdemCompraAnimais, "gridOrdCompAnimais", &DS_OrdCompAnimais,
                               {{"ID_ORDEM_COMPRA_GADO", "Ordem Compra", 90}, {"PECUARISTA", "Pecuarista", 220},
                                {"PROPRIEDADE", "Propriedade", 220}, {"VALOR_TOTAL", "Valor", 110}});
    animais->addWidget(gridOrdCompAnimais);
    auto* botoesAnimais = new QHBoxLayout;
    btnAdicionaOc = new ui::SpeedButton(QStringLiteral("btnAdicionaOc"), QStringLiteral("Adiciona"), groupOrdemCompraAnimais);
    btnExcluiOc = new ui::SpeedButton(QStringLiteral("btnExcluiOc"), QStringLiteral("Exclui"), groupOrdemCompraAnimais);
    botoesAnimais->addWidget(btnAdicionaOc);
    botoesAnimais->addWidget(btnExcluiOc);
    botoesAnimais->addStretch(1);
    animais->addLayout(botoesAnimais);
    ui::bindClick(btnAdicionaOc, this, &TF_Nota_Entrada_Detalhe::btnAdicionaOcClick);
    ui::bindClick(btnExcluiOc, this, &TF_Nota_Entrada_Detalhe::btnExcluiOcClick);
    auto* menuAnimais = new ui::PopupMenu(QStringLiteral("PopupMenuOrdCompAnimais"), this);
    // The menu presses the button instead of calling the handler, so mouse, menu and shortcut
    // share one path and the same enabled check.
    connect(menuAnimais->addItem(QStringLiteral("AdicionaOc"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert)),
            &QAction::triggered, this, [this] { ui::performClick(btnAdicionaOc); });
    connect(menuAnimais->addItem(QStringLiteral("ExcluiOc"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, [this] { ui::performClick(btnExcluiOc); });
    ui::setPopupMenu(gridOrdCompAnimais, menuAnimais);

    // Fuel-supply orders: the order itself names the note.
    Q_OrdemAbastecimento.setDatabaseName(DataBaseName());
    // The inner join shows only orders whose trip exists. ID_CTE_VIAGEM_ABASTECIMENTO has no
    // column in the grid but must stay in the list, since the Exclui button finds the order by it.
    Q_OrdemAbastecimento.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ VA.ID_CTE_VIAGEM_ABASTECIMENTO, VA.CODIGO_ORDEM_ABASTECIMENTO, VA.SEQUENCIAL_NOTA_ENTRADA, "
        "VA.PLACA, VA.QUANTIDADE_LITROS, V.ID_CTE_VIAGEM, V.DATA_EMISSAO FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO VA "
        "JOIN ZELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VA.ID_CTE_VIAGEM "
        "WHERE VA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY VA.CODIGO_ORDEM_ABASTECIMENTO"));
    // Pads the order number to at least five digits: 42 shows as 00042, and a longer number shows
    // whole.
    Q_OrdemAbastecimento.afterOpen = [this](db::DataSet&) {
        Q_OrdemAbastecimento.fieldByName("CODIGO_ORDEM_ABASTECIMENTO").setDisplayFormat(QStringLiteral("#00000"));
    };
    DS_OrdemAbastecimento.setDataSet(&Q_OrdemAbastecimento);
    auto* abastecimento = static_cast<QBoxLayout*>(gbOrdemAbastecimento->layout());
    gridOrdemAbastecimento = grade(gbOrdemAbastecimento, "gridOrdemAbastecimento", &DS_OrdemAbastecimento,
                                   {{"CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento", 100}, {"ID_CTE_VIAGEM", "Viagem", 80},
                                    {"DATA_EMISSAO", "Data Emissão", 90}});
    abastecimento->addWidget(gridOrdemAbastecimento);
    auto* botoesAbastecimento = new QHBoxLayout;
    btnAdicionaOrdemAbastecimento =
        new ui::SpeedButton(QStringLiteral("btnAdicionaOrdemAbastecimento"), QStringLiteral("Adiciona"), gbOrdemAbastecimento);
    btnExcluiOrdemAbastecimento =
        new ui::SpeedButton(QStringLiteral("btnExcluiOrdemAbastecimento"), QStringLiteral("Exclui"), gbOrdemAbastecimento);
    botoesAbastecimento->addWidget(btnAdicionaOrdemAbastecimento);
    botoesAbastecimento->addWidget(btnExcluiOrdemAbastecimento);
    botoesAbastecimento->addStretch(1);
    abastecimento->addLayout(botoesAbastecimento);
    ui::bindClick(btnAdicionaOrdemAbastecimento, this, &TF_Nota_Entrada_Detalhe::btnAdicionaOrdemAbastecimentoClick);
    ui::bindClick(btnExcluiOrdemAbastecimento, this, &TF_Nota_Entrada_Detalhe::btnExcluiOrdemAbastecimentoClick);
    // This menu has just the add item; an order is unlinked with its button.
    auto* menuAbastecimento = new ui::PopupMenu(QStringLiteral("PopupMenuOrdemAbastecimento"), this);
    connect(menuAbastecimento->addItem(QStringLiteral("AdicionaAbastecimento"), QStringLiteral("Adiciona"),
                                       QKeySequence(Qt::Key_Insert)),
            &QAction::triggered, this, [this] { ui::performClick(btnAdicionaOrdemAbastecimento); });
    ui::setPopupMenu(gridOrdemAbastecimento, menuAbastecimento);
}

// Reloads both lists for the current note and sets the buttons by its situation. The handlers call
// it after a change so that the grids show what the database holds. While the note has no key yet,
// the comparison with null matches nothing and both lists come up empty.
void TF_Nota_Entrada_Detalhe::AbreAnimaisAbastecimento() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    for (db::Query* q : {&qryOrdCompAnimais, &Q_OrdemAbastecimento}) {
        q->close();
        q->open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    }
    // Orders are linked and unlinked only on an open note.
    const bool aberta = !SituacaoFechada();
    btnAdicionaOc->setEnabled(aberta);
    btnExcluiOc->setEnabled(aberta);
    btnAdicionaOrdemAbastecimento->setEnabled(aberta);
    btnExcluiOrdemAbastecimento->setEnabled(aberta);
}

// Saves the note, lets the clerk pick an order and links it. The save comes first because the link
// row carries the note's key; if it fails, the exception leaves before the search opens and
// nothing is linked.
void TF_Nota_Entrada_Detalhe::btnAdicionaOcClick(QObject*) {
    if (!btnAdicionaOc->isEnabled()) return;
    db::Query& n = Cabecalho();
    if (!editando(n)) n.edit();
    // The header's save would ask for the very order being added.
    valida_ordem_compra_animais = false;
    // The check has to come back on both ways out. Were it left off after a failed save, later
    // saves of this window would skip it.
    try {
        Grava();
    } catch (...) {
        valida_ordem_compra_animais = true;
        throw;
    }
    valida_ordem_compra_animais = true;
    // The save may have taken the header out of editing; it is reopened so that the clerk can go
    // on with the note.
    if (!editando(n)) n.edit();
    gridOrdCompAnimais->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // Offers orders with a value above zero that this note does not have yet; a missing value
    // counts as zero and is left out. An order linked only to another note is still offered, as
    // the NOT EXISTS looks at this note alone.
    const QVariant ordem = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ OC.ID_ORDEM_COMPRA_GADO \"Número\", OC.VALOR_TOTAL \"Valor\", "
                       "OC.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", PR.DESCRICAO \"Propriedade\" "
                       "FROM ZELTA_PEC.ORDEM_COMPRA_GADO OC "
                       "LEFT JOIN ZELTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = OC.ID_PECUARISTA "
                       "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
                       "LEFT JOIN ZELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL "
                       "WHERE NVL(OC.VALOR_TOTAL, 0) > 0 AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L "
                       "WHERE L.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO AND L.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
                       "ORDER BY OC.DATA_EMISSAO DESC"),
        {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}}, 1, 1, 1, pgWordSearch, QString());
    if (!ordem.isNull()) {
        db::Query& q = qryOrdCompAnimais;
        try {
            // append fires afterInsert, which fills key and note; post puts the row in the cache
            // and applyUpdates sends the INSERT. An exception from any of these steps leaves
            // through the transaction helper to the catch below.
            ExecutaNaTransacao(q.database(), [&] {
                q.append();
                q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(ordem);
                q.post();
                q.applyUpdates();
            });
            // Called only once the transaction has gone through, so until then the row still
            // counts as pending and cancelUpdates can drop it.
            q.commitUpdates();
        } catch (...) {
            // The pending row is dropped before the reload; left in the cache, it could be sent
            // again with the next applyUpdates.
            q.cancelUpdates();
            AbreAnimaisAbastecimento();
            throw;
        }
    }
    // The reload also brings the joined supplier name, ranch and value, which the appended row
    // lacked. It runs after a cancelled search too.
    AbreAnimaisAbastecimento();
}

// Removes the link row only; the purchase order itself stays and can be picked again. On success
// no reload is needed, as the row has already left the record set. On failure cancelUpdates undoes
// the deletion in memory, the lists are reloaded and the error goes on to the caller.
void TF_Nota_Entrada_Detalhe::btnExcluiOcClick(QObject*) {
    db::Query& q = qryOrdCompAnimais;
    if (!btnExcluiOc->isEnabled() || !q.active() || q.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    try {
        ExecutaNaTransacao(q.database(), [&] {
            q.del();
            q.applyUpdates();
        });
        q.commitUpdates();
    } catch (...) {
        q.cancelUpdates();
        AbreAnimaisAbastecimento();
        throw;
    }
}

// Saves the header before the search, since the order will store the note's key. The search starts
// from the note's supplier code, which the subquery turns into the entity the fuel orders are
// recorded under, so a note with no supplier gets an empty list.
void TF_Nota_Entrada_Detalhe::btnAdicionaOrdemAbastecimentoClick(QObject*) {
    if (!btnAdicionaOrdemAbastecimento->isEnabled()) return;
    gridOrdemAbastecimento->setFocus();
    GravaCabecalho();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // The station's orders neither cancelled nor billed yet.
    const QVariant ordem = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ VA.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\", V.ID_CTE_VIAGEM \"Viagem\", "
                       "V.DATA_EMISSAO \"Data Emissão\" FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO VA "
                       "JOIN ZELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VA.ID_CTE_VIAGEM "
                       "WHERE VA.ID_ENTIDADE_FORNECEDOR = (SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F "
                       "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR) AND NVL(VA.CANCELADO, 0) = 0 "
                       "AND VA.SEQUENCIAL_NOTA_ENTRADA IS NULL ORDER BY VA.CODIGO_ORDEM_ABASTECIMENTO"),
        {{QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}}, 1, 1, 1, pgWordSearch, QString());
    if (ordem.isNull()) return;
    // An order another note took meanwhile stays with it.
    executa(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                           "WHERE CODIGO_ORDEM_ABASTECIMENTO = :ORDEM AND SEQUENCIAL_NOTA_ENTRADA IS NULL"),
            {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}, {QStringLiteral("ORDEM"), ordem}});
    // If another note took the order first, the UPDATE matches no row and raises no error; the
    // reloaded list then simply does not show it.
    AbreAnimaisAbastecimento();
}

// Clears the note's key in the order and keeps the order, which the Adiciona search can then offer
// again.
void TF_Nota_Entrada_Detalhe::btnExcluiOrdemAbastecimentoClick(QObject*) {
    db::Query& q = Q_OrdemAbastecimento;
    if (!btnExcluiOrdemAbastecimento->isEnabled() || !q.active() || q.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // The note is part of the condition as well as the order's key, so an order that has meanwhile
    // moved to another note is not taken from it.
    executa(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                           "WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{QStringLiteral("ID"), q.fieldByName("ID_CTE_VIAGEM_ABASTECIMENTO").value()},
             {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    AbreAnimaisAbastecimento();
}

} // namespace zelta
