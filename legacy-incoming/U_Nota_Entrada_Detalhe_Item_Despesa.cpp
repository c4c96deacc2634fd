// The trip expenses an incoming item takes over as its split rows.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Despesa.h"

#include "frame/U_ZELTA.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlEvents.h"

#include <QHBoxLayout>

namespace zelta {

// The expenses are read once, here: empresa and fornecedor serve only to open the query, while
// item_ is kept because Grava needs the note, material and warehouse for every split row. The data
// source takes the address of the query in the initialiser list, which works because the header
// declares the query first.
TF_Nota_Entrada_Detalhe_Item_Despesa::TF_Nota_Entrada_Detalhe_Item_Despesa(QWidget* owner, const QVariant& empresa,
                                                                           const QVariant& fornecedor, const TItem& item)
    : TF_Single_Form5(owner),
      Q_ViagemDespesa(DataBaseName(), QStringLiteral("Q_ViagemDespesa")),
      DS_ViagemDespesa(QStringLiteral("DS_ViagemDespesa"), &Q_ViagemDespesa),
      item_(item) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa"));
    setCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    // The NULL test leaves out expenses already linked to a split row, and the left joins keep
    // those without an asset or a cost object. Grava reads ID_CTE_VIAGEM_DESPESA,
    // CODIGO_CONTA_CONTABIL and ID_BEM by name although the grid has no column for them, so they
    // must stay in the list, as must the alias VALOR.
    Q_ViagemDespesa.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ D.ID_CTE_VIAGEM_DESPESA, D.ID_CTE_VIAGEM, D.DATA_DESPESA, D.DESCRICAO, D.DESPESA_VALOR VALOR, D.QUANTIDADE, "
        "D.ID_BEM, B.CODIGO_BEM, D.CODIGO_CONTA_CONTABIL, D.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESCRICAO_OBJETO_CUSTO "
        "FROM ZELTA_FIS.CTE_VIAGEM_DESPESA D LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = D.ID_BEM "
        "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = D.CODIGO_OBJETO_CUSTO "
        "WHERE D.CODIGO_EMPRESA = :CODIGO_EMPRESA AND D.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL ORDER BY D.DATA_DESPESA, D.ID_CTE_VIAGEM_DESPESA"));
    Q_ViagemDespesa.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("CODIGO_FORNECEDOR"), fornecedor}});
    grdDespesas = new ui::DataGrid(QStringLiteral("grdDespesas"), this);
    grdDespesas->setReadOnly(true);
    grdDespesas->setMultiSelect(true);
    grdDespesas->setDataSource(&DS_ViagemDespesa);
    const ui::ColumnSpec colunas[] = {{nullptr, "ID_CTE_VIAGEM", "Viagem", 70},
                                      {nullptr, "DATA_DESPESA", "Data", 80},
                                      {nullptr, "DESCRICAO", "Despesa", 200},
                                      {nullptr, "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},
                                      {nullptr, "DESCRICAO_OBJETO_CUSTO", "Descrição", 160},
                                      {nullptr, "CODIGO_BEM", "Bem", 70},
                                      {nullptr, "QUANTIDADE", "Quantidade", 80},
                                      {nullptr, "VALOR", "Valor", 90}};
    grdDespesas->addColumns(colunas, QStringLiteral("grdDespesas"));
    ClientLayout()->addWidget(grdDespesas, 1);
    auto* botoes = new QHBoxLayout();
    btnGrava = new ui::SpeedButton(QStringLiteral("btnGrava"), QStringLiteral("Grava"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnGrava);
    ClientLayout()->addLayout(botoes);
    ui::bindClick(btnGrava, this, [this](QObject*) { Grava(); });
    resize(900, 360);
    // Called last, so that whatever runs on creation finds the query open and the grid and button
    // in place.
    fireCreate();
}

// One transaction spans all the marked rows and is committed only after the loop. An exception at
// any row leaves before both the commit and the close, so the form stays open with its list.
void TF_Nota_Entrada_Detalhe_Item_Despesa::Grava() {
    // Taken before the loop, because gotoBookmark moves the query's cursor for each row.
    const QList<db::Bookmark> marcadas = grdDespesas->selectedBookmarks();
    if (!marcadas.isEmpty()) {
        db::Transaction t(Q_ViagemDespesa.database());
        db::Query insere(DataBaseName()), liga(DataBaseName());
        // The commitment is looked up by the expense's account within the insert. MIN makes the
        // subselect yield exactly one value: with commitments 12 and 15 on the account it gives
        // 12, and with none it gives NULL instead of failing.
        insere.sql().setText(QStringLiteral(
            "INSERT /*PRG #1757*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL) "
            "VALUES (:ID, :NOTA, :MATERIAL, :ALMOXARIFADO, :OBJETO, (SELECT MIN(E.CODIGO_EMPENHO) FROM ZELTA_GER.EMPENHO E "
            "WHERE E.CODIGO_CONTA_CONTABIL = :CONTA), :VALOR, :BEM, :QUANTIDADE)"));
        // An expense is taken only while still free, as the list offered it: one another
        // clerk's item took meanwhile stays with it, and none of the chosen rows is made.
        liga.sql().setText(QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID "
                                          "WHERE ID_CTE_VIAGEM_DESPESA = :DESPESA AND ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"));
        for (const db::Bookmark& b : marcadas) {
            Q_ViagemDespesa.gotoBookmark(b);
            // The id is drawn before the insert because the same value goes into the split row and
            // then into the expense that points to it.
            const QVariant id = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
            // Reads from the query's current row at the moment of the call, so the gotoBookmark
            // above must come first.
            const auto campo = [this](const char* nome) { return Q_ViagemDespesa.fieldByName(nome).value(); };
            for (const auto& [nome, valor] :
                 {std::pair<const char*, QVariant>{"ID", id},
                  {"NOTA", item_.nota},
                  {"MATERIAL", item_.material},
                  {"ALMOXARIFADO", item_.almoxarifado},
                  {"OBJETO", campo("CODIGO_OBJETO_CUSTO")},
                  {"CONTA", campo("CODIGO_CONTA_CONTABIL")},
                  {"VALOR", campo("VALOR")},
                  {"BEM", campo("ID_BEM")},
                  {"QUANTIDADE", campo("QUANTIDADE")}})
                insere.paramByName(QString::fromLatin1(nome)).setValue(valor);
            insere.execSql();
            liga.paramByName(QStringLiteral("ID")).setValue(id);
            liga.paramByName(QStringLiteral("DESPESA")).setValue(campo("ID_CTE_VIAGEM_DESPESA"));
            liga.execSql();
            // The update touches no row when the expense was linked after the list was opened, so
            // the check follows each update, ahead of the next row and of the commit. Its count
            // searches by key alone, without the NULL test, which is what can tell an expense
            // already taken from one that no longer exists.
            db::requireWritten(liga,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_VIAGEM_DESPESA "
                                              "WHERE ID_CTE_VIAGEM_DESPESA = :DESPESA"),
                               {{QStringLiteral("DESPESA"), campo("ID_CTE_VIAGEM_DESPESA")}});
        }
        t.commit();
    }
    close();
}

} // namespace zelta
