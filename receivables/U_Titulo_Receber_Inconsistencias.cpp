/*
 * Lists the stored reasons why a title has no slip, for the title focused in the receivable
 * browse. The constructor builds a read-only grid over a query with one parameter; each showing
 * closes the query, takes the title's key from the browse and opens it again, so the same window
 * can serve one title after another.
 */
#include "receivables/U_Titulo_Receber_Inconsistencias.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "receivables/U_Titulo_Receber_Novo.h"

namespace zelta {

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* owner)
    : TCF_DetailGrid7(owner),
      Q_Inconsistencias(DataBaseName(), QStringLiteral("Q_Inconsistencias")),
      DS_Inconsistencias(QStringLiteral("DS_Inconsistencias"), &Q_Inconsistencias) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setCaption(QStringLiteral("Detalhes Inconsistência"));
    // Nothing can be added or saved here, so the base window's buttons for that are hidden.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Q_Inconsistencias.sql().setText(
        QStringLiteral("select id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem\n"
                       "  from zelta_fin.titulo_receb_inconsistencia\n"
                       " where sequencial_titulo_receber = :sequencial_titulo_receber\n"
                       " order by id_titulo_receb_inconsistencia"));
    view_Inconsistencias = new ui::DataGrid(QStringLiteral("view_Inconsistencias"), this);
    view_Inconsistencias->setDataSource(&DS_Inconsistencias);
    view_Inconsistencias->setReadOnly(true);
    // A message may name several problems on lines of its own.
    view_Inconsistencias->setRowAutoHeight(true);
    // The two key columns are in the grid but hidden; the clerk sees just the message.
    view_Inconsistencias
        ->addColumn(QStringLiteral("view_InconsistenciasID"), QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"))
        ->setVisible(false);
    view_Inconsistencias
        ->addColumn(QStringLiteral("view_InconsistenciasTITULO"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        ->setVisible(false);
    ui::GridColumn* mensagem =
        view_Inconsistencias->addColumn(QStringLiteral("view_InconsistenciasMENSAGEM"), QStringLiteral("MENSAGEM"),
                                        QStringLiteral("Inconsistência"), 600);
    mensagem->setReadOnly(true);
    ClientLayout()->addWidget(view_Inconsistencias, 1);
    fireCreate();
}

void TF_Titulo_Receber_Inconsistencias::FormShow(QObject* sender) {
    TCF_DetailGrid7::FormShow(sender);
    Q_Inconsistencias.close();
    // Stays null when there is no browse or its query is closed. The condition in the query then
    // matches no row, so the window comes up empty instead of showing the preceding title's
    // messages.
    QVariant titulo;
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber.active())
        titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    Q_Inconsistencias.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
    Q_Inconsistencias.open();
}

} // namespace zelta
