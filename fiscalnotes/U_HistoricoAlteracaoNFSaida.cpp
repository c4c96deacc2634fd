/*
 * Shows the recorded changes of one outgoing note in a read-only grid. The constructor wires
 * query, data source and grid together but leaves the query closed; FormShow opens it, and the
 * before-open hook then fills in the note's number. SequencialNota must therefore be set before
 * the window is shown, or the query looks for note 0.
 */
#include "fiscalnotes/U_HistoricoAlteracaoNFSaida.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"

namespace zelta {

namespace {

// The selected names are the field names the grid columns bind to, so an alias and its addColumn
// call change together. SUBSTR cuts field names and values to 255 characters, so a longer value
// appears shortened in the grid.
const char* const kSqlHistorico = R"(SELECT /*PRG #6751*/
       DATA,
       USUARIO,
       NOME_TABELA,
       SUBSTR(NOME_CAMPO, 1, 255) NOME_CAMPO,
       SUBSTR(VALOR_ANTERIOR, 1, 255) VALOR_ANTERIOR,
       SUBSTR(VALOR_NOVO, 1, 255) VALOR_NOVO
  FROM ZELTA_MAT.HISTORICO_ALTERACAO_NF_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
/* Clausula ORDER BY */
 ORDER BY DATA, NOME_TABELA, NOME_CAMPO)";

} // namespace

TF_HistoricoAlteracaoNFSaida::TF_HistoricoAlteracaoNFSaida(QWidget* owner)
    : TF_Single_Form5(owner), Q_Historico(DataBaseName(), QStringLiteral("Q_Historico")),
      DS_Historico(QStringLiteral("DS_Historico"), &Q_Historico) {
    setObjectName(QStringLiteral("F_HistoricoAlteracaoNFSaida"));
    setCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    Q_Historico.sql().setText(QString::fromUtf8(kSqlHistorico));
    Q_Historico.beforeOpen = [this](db::DataSet& ds) { Q_HistoricoBeforeOpen(ds); };

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setDataSource(&DS_Historico);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Data"), QStringLiteral("DATA"), QStringLiteral("Data"), 130);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Usuario"), QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 110);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Tabela"), QStringLiteral("NOME_TABELA"), QStringLiteral("Tabela"), 150);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Campo"), QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 150);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Anterior"), QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("Valor Anterior"), 160);
    DBGrid1->addColumn(QStringLiteral("DBGrid1Novo"), QStringLiteral("VALOR_NOVO"), QStringLiteral("Valor Novo"), 160);
    DBGrid1->onTitleClick = [this](QObject* sender, ui::GridColumn* column) { DBGrid1TitleClick(sender, column); };
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(900, 420);
    // Comes last, so that whatever it triggers finds the query and the grid already built.
    fireCreate();
}

void TF_HistoricoAlteracaoNFSaida::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Closing first makes each show read the history again, with the SequencialNota of that
    // moment.
    Q_Historico.close();
    Q_Historico.open();
}

void TF_HistoricoAlteracaoNFSaida::Q_HistoricoBeforeOpen(db::DataSet&) {
    // The name must match the :sequencial_nota_saida placeholder in kSqlHistorico. A double holds
    // whole numbers exactly up to 2^53.
    Q_Historico.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(SequencialNota);
}

void TF_HistoricoAlteracaoNFSaida::DBGrid1TitleClick(QObject*, ui::GridColumn* column) {
    if (column) OrdenaColuna(DBGrid1, column, ordenacao::CliqueTituloLista5);
}

} // namespace zelta
