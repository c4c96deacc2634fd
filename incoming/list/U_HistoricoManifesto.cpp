/*
 * Lists the recipient events recorded for one access key, newest first, with the web service's
 * answer for the current row in a read-only memo below the grid. Grid and memo share one data
 * source, so they move together. The constructor only prepares the statement; rows appear once the
 * chave parameter is set and the query opened.
 */
#include "incoming/list/U_HistoricoManifesto.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"

#include <QLabel>

namespace zelta {

// Each event but the last has two codes, so "2" and "CC" both give "Ciência da Operação". The
// match is exact, and an unknown code gives an empty string. The CASE in the window's query
// repeats this mapping, so a change here is needed there too.
QString DescricaoEventoManifesto(const QString& evento) {
    if (evento == u"1" || evento == u"CO") return QStringLiteral("Confirmação da Operação");
    if (evento == u"2" || evento == u"CC") return QStringLiteral("Ciência da Operação");
    if (evento == u"3" || evento == u"DO") return QStringLiteral("Desconhecimento");
    if (evento == u"4" || evento == u"OR") return QStringLiteral("Operação não Realizada");
    if (evento == u"X") return QStringLiteral("Desacordo");
    return {};
}

namespace {
// DESCR_EVENTO is the alias of the query's CASE expression; renaming it there would leave this
// column without its field.
const ui::ColumnSpec kColunas[] = {
    {nullptr, "CHAVE_ACESSO", "Chave", 300, true},
    {nullptr, "DESCR_EVENTO", "Evento", 170, true},
    {nullptr, "DATA_EVENTO", "Data Evento", 130, true},
    {nullptr, "USUARIO", "Usuário", 90, true},
    {nullptr, "JUSTIFICATIVA", "Justificativa", 220},
};
} // namespace

TF_HistoricoManifesto::TF_HistoricoManifesto(QWidget* owner)
    : TF_DetailGrid5(owner), Q_Historico(DataBaseName(), QStringLiteral("Q_Historico")),
      DS_Historico(QStringLiteral("DS_Historico"), &Q_Historico) {
    setObjectName(QStringLiteral("F_HistoricoManifesto"));
    setCaption(QStringLiteral("Histórico de Manifestação do Destinatário"));
    Q_Historico.sql().setText(QStringLiteral(
        "SELECT /*PRG #1753*/ H.*, CASE WHEN H.EVENTO IN ('1', 'CO') THEN 'Confirmação da Operação' "
        "WHEN H.EVENTO IN ('2', 'CC') THEN 'Ciência da Operação' WHEN H.EVENTO IN ('3', 'DO') THEN 'Desconhecimento' "
        "WHEN H.EVENTO IN ('4', 'OR') THEN 'Operação não Realizada' WHEN H.EVENTO = 'X' THEN 'Desacordo' END DESCR_EVENTO "
        "FROM ZELTA_NFE.HISTORICO_MANIFESTO H WHERE H.CHAVE_ACESSO = :chave ORDER BY H.DATA_EVENTO DESC"));
    // The justification cell may be typed in but is never saved.
    Q_Historico.setCachedUpdates(true);
    B_Grava->setCaption(QStringLiteral("&Sincronizar"));
    B_Grava->setVisible(false);
    B_Novo->setVisible(false);

    view_Historico = new ui::DataGrid(QStringLiteral("view_Historico"), this);
    view_Historico->setStyles(EstiloGrade());
    view_Historico->setDataSource(&DS_Historico);
    view_Historico->addColumns(kColunas, QStringLiteral("view_Historico"));
    ClientLayout()->addWidget(view_Historico, 2);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("   Retorno Web Service"), this));
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), this);
    DBMemo1->setDataSource(&DS_Historico);
    DBMemo1->setDataField(QStringLiteral("WEBSERVICE_RETORNO"));
    DBMemo1->setReadOnly(true);
    ClientLayout()->addWidget(DBMemo1, 1);
    resize(900, 520);
    // Runs last, so that whatever it triggers finds the query, grid and memo in place.
    fireCreate();
}

// Reloads the history instead of saving. The key is read before the close and set again before the
// open, so the reload does not depend on the parameter surviving the close.
void TF_HistoricoManifesto::B_GravaClick(QObject*) {
    const QVariant chave = Q_Historico.paramByName(QStringLiteral("chave")).value();
    Q_Historico.close();
    Q_Historico.paramByName(QStringLiteral("chave")).setValue(chave);
    Q_Historico.open();
}

} // namespace zelta
