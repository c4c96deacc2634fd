// "Ordem Compra Animais": the cattle purchase orders an incoming note of a
// cattle category pays. A link is written as soon as it is made or removed,
// apart from the note's own save; an order may be paid by several notes.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Cattle purchase orders are tied to the note through rows of a link table, edited in a cached
// query whose changes go out by the three statements of updOrdCompAnimais. The category of the
// note decides which order groups are visible, and mostraOrdensAnimais settles this for the
// refuelling group too. Adding saves the note first, then appends one link and applies it at once;
// removing deletes the current link and applies it the same way. The joined columns, such as the
// value and the names, are only for display and are never written.
const char* const kSqlOrdensAnimais =
    "SELECT /*PRG #1754*/ L.ID_NOTA_ENTRADA_ORD_COMP_GADO, L.SEQUENCIAL_NOTA_ENTRADA, L.ID_ORDEM_COMPRA_GADO, O.VALOR_TOTAL, "
    "E.NOME PECUARISTA, R.DESCRICAO PROPRIEDADE "
    "FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L "
    "LEFT JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
    "LEFT JOIN ZELTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA "
    "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
    "LEFT JOIN ZELTA_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
    "WHERE L.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY L.ID_NOTA_ENTRADA_ORD_COMP_GADO";

// The orders with a value not yet linked to the note, latest first.
const char* const kSqlPesquisaOrdensAnimais =
    "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\", "
    "P.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", R.DESCRICAO \"Propriedade\" "
    "FROM ZELTA_PEC.ORDEM_COMPRA_GADO O "
    "LEFT JOIN ZELTA_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
    "LEFT JOIN ZELTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA "
    "LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
    "WHERE NVL(O.VALOR_TOTAL, 0) > 0 AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L "
    "WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) "
    "ORDER BY O.DATA_EMISSAO DESC";

} // namespace

// Sets up the query, its write statements and the hidden group. It must run before
// mostraOrdensAnimais, which does nothing while the group is missing.
void TF_Nota_Entrada_Detalhe_Novo::CriaOrdensAnimais() {
    qryOrdCompAnimais.setDatabaseName(DataBaseName());
    qryOrdCompAnimais.sql().setText(QString::fromUtf8(kSqlOrdensAnimais));
    // The SELECT joins several tables, so the writes are spelled out by hand and touch only the
    // link table. A column added to the SELECT is not stored unless it is added here as well.
    updOrdCompAnimais.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
        "SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, "
        ":ID_ORDEM_COMPRA_GADO)"));
    // The OLD_ parameter carries the key as it was read, so the row is found by its stored key.
    updOrdCompAnimais.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
        "WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    updOrdCompAnimais.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO "
        "WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // Post and delete change only the cached rows; the handlers below must call applyUpdates to
    // reach the table, then commitUpdates to drop the pending changes.
    qryOrdCompAnimais.setCachedUpdates(true);
    qryOrdCompAnimais.setUpdateObject(&updOrdCompAnimais);
    // Each new row gets its key from the sequence and the number of the current note, so the
    // caller fills in only ID_ORDEM_COMPRA_GADO. The note must therefore have its number before
    // append is called.
    qryOrdCompAnimais.afterInsert = [this](db::DataSet& q) {
        q.fieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO")));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    };
    qryOrdCompAnimais.afterOpen = [](db::DataSet& q) {
        ui::setValueKind(q.fieldByName("VALOR_TOTAL"), ui::ValueKind::Money);
    };

    groupOrdemCompraAnimais = new QGroupBox(QStringLiteral("Ordem Compra Animais"), this);
    groupOrdemCompraAnimais->setObjectName(QStringLiteral("groupOrdemCompraAnimais"));
    auto* linha = new QHBoxLayout(groupOrdemCompraAnimais);
    grdOrdCompAnimais = new ui::DataGrid(QStringLiteral("grdOrdCompAnimais"), groupOrdemCompraAnimais);
    grdOrdCompAnimais->setReadOnly(true);
    grdOrdCompAnimais->setDataSource(&DS_OrdCompAnimais);
    grdOrdCompAnimais->addColumn(QStringLiteral("grdOrdCompAnimaisORDEM"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                                 QStringLiteral("Ordem"), 80);
    grdOrdCompAnimais->addColumn(QStringLiteral("grdOrdCompAnimaisPECUARISTA"), QStringLiteral("PECUARISTA"),
                                 QStringLiteral("Pecuarista"), 260);
    grdOrdCompAnimais->addColumn(QStringLiteral("grdOrdCompAnimaisPROPRIEDADE"), QStringLiteral("PROPRIEDADE"),
                                 QStringLiteral("Propriedade"), 260);
    grdOrdCompAnimais->addColumn(QStringLiteral("grdOrdCompAnimaisVALOR_TOTAL"), QStringLiteral("VALOR_TOTAL"),
                                 QStringLiteral("Valor Total"), 110);
    grdOrdCompAnimais->setMaximumHeight(110);
    linha->addWidget(grdOrdCompAnimais, 1);
    auto* botoes = new QVBoxLayout();
    btnAdicionaOc = new ui::SpeedButton(QStringLiteral("btnAdicionaOc"), QStringLiteral("Adiciona"), groupOrdemCompraAnimais,
                                        QStringLiteral("Adiciona uma ordem de compra de animais"));
    btnExcluiOc = new ui::SpeedButton(QStringLiteral("btnExcluiOc"), QStringLiteral("Exclui"), groupOrdemCompraAnimais,
                                      QStringLiteral("Exclui a ordem de compra de animais corrente"));
    botoes->addWidget(btnAdicionaOc);
    botoes->addWidget(btnExcluiOc);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    groupOrdemCompraAnimais->setVisible(false);
    ClientLayout()->addWidget(groupOrdemCompraAnimais);
    ui::bindClick(btnAdicionaOc, this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
    ui::bindClick(btnExcluiOc, this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);
}

// Reads what the category asks for, then shows or hides both groups and loads only those shown. It
// has to be called again when the note or its category changes, as nothing here watches for that.
void TF_Nota_Entrada_Detalhe_Novo::mostraOrdensAnimais() {
    if (!groupOrdemCompraAnimais) return;
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0) ANIMAIS, "
                                  "NVL(EXIGE_ORDEM_ABASTECIMENTO, 0) ABASTECIMENTO, NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) BOLETIM "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                   {{QStringLiteral("CATEGORIA"), nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    // A note without a category finds no row, and every flag is then false. NVL has already turned
    // a null column into 0, and only the value 1 counts as yes.
    const auto flag = [&categoria](const char* c) { return !categoria.isEmpty() && categoria.fieldByName(c).asInteger() == 1; };
    // Kept in a member because it also governs the order check on saving; btnAdicionaOcClick
    // lowers it for one save.
    valida_ordem_compra_animais = flag("ANIMAIS");
    groupOrdemCompraAnimais->setVisible(valida_ordem_compra_animais);
    if (valida_ordem_compra_animais) abreOrdensAnimais();
    // The occurrence bulletins come first when the category asks for both.
    const bool abastecimento = flag("ABASTECIMENTO") && !flag("BOLETIM");
    // With ABASTECIMENTO 1 and BOLETIM 0 the group shows; with both at 1 it stays hidden and its
    // query is not opened.
    gbOrdemAbastecimento->setVisible(abastecimento);
    if (abastecimento) abreOrdensAbastecimento();
}

// The reopening also fetches the joined columns anew, which a freshly appended row does not have.
void TF_Nota_Entrada_Detalhe_Novo::abreOrdensAnimais() {
    qryOrdCompAnimais.close();
    qryOrdCompAnimais.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

// Stores the note, offers the orders not yet linked to it and writes the chosen link. An order
// linked to another note is still offered, since the search excludes only links to this one.
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(QObject*) {
    if (!btnAdicionaOc->isEnabled()) return;
    db::Query& n = nota();
    // The link belongs to a stored note: it is saved first, without the order check.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    // The flag must be down before Grava: when the first order is being added the note has none
    // yet, and the check would stand in the way of the very save the link needs.
    valida_ordem_compra_animais = false;
    Grava();
    // Back to true, the value under which mostraOrdensAnimais makes this group visible.
    valida_ordem_compra_animais = true;
    n.edit();
    grdOrdCompAnimais->setFocus();
    QVariant escolhida;
    if (F_PesquisaGlobal5)
        escolhida = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaOrdensAnimais),
                                            {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                              n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                            1, 1, 1, pgWordSearch, QString());
    if (!escolhida.isNull()) {
        // Append needs an open query, and the note number read by afterInsert is the one just
        // saved.
        if (!qryOrdCompAnimais.active()) abreOrdensAnimais();
        qryOrdCompAnimais.append();
        qryOrdCompAnimais.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(escolhida);
        qryOrdCompAnimais.post();
        qryOrdCompAnimais.applyUpdates();
        qryOrdCompAnimais.commitUpdates();
    }
    // Runs even when nothing was chosen. After an insert it fills in the value, cattle farmer and
    // property, as the appended row held only the three link columns.
    abreOrdensAnimais();
}

// Deletes the link only; the purchase order itself is untouched and appears again in the search
// for this note while its value is above zero.
void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(QObject*) {
    if (!btnExcluiOc->isEnabled() || !qryOrdCompAnimais.active() || qryOrdCompAnimais.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    qryOrdCompAnimais.del();
    // Sends the delete by OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO. No reload is needed, because the row
    // has already left the cached set shown in the grid.
    qryOrdCompAnimais.applyUpdates();
    qryOrdCompAnimais.commitUpdates();
}

} // namespace zelta
