/*
 * Builds a tab with two lookup lists bound to the note and fills them late: the constructor sets
 * the statements, the data sources and the layout without opening a query, and carrega opens both
 * queries and reloads the lists.
 */
#include "incoming/detail/DadosEnergiaNota.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

namespace {

// Writes the picked row's CODIGO to `campo` of the note while showing DESCRICAO, so a statement
// behind `origem` must return columns under those two names; that is why both queries alias their
// code column.
ui::DBLookupComboBox* lista(ui::TabSheet* aba, const char* nome, db::DataSource* nota, const char* campo,
                            db::DataSource* origem) {
    auto* c = new ui::DBLookupComboBox(QString::fromLatin1(nome), aba);
    c->setDataSource(nota);
    c->setDataField(QString::fromLatin1(campo));
    c->setListSource(origem);
    c->keyField = QStringLiteral("CODIGO");
    c->listField = QStringLiteral("DESCRICAO");
    return c;
}

} // namespace

DadosEnergiaNota::DadosEnergiaNota(ui::TabSheet* aba, db::DataSource* nota, const QString& banco)
    : Q_GrupoTensao(banco, QStringLiteral("Q_GrupoTensao")), Q_TipoLigacao(banco, QStringLiteral("Q_TipoLigacao")) {
    Q_GrupoTensao.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ CODIGO_GRUPO_TENSAO CODIGO, DESCRICAO FROM ZELTA_FIS.V_GRUPO_TENSAO ORDER BY 1"));
    Q_TipoLigacao.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ CODIGO_TIPO_LIGACAO CODIGO, DESCRICAO FROM ZELTA_FIS.V_TIPO_LIGACAO ORDER BY 1"));
    DS_GrupoTensao.setDataSet(&Q_GrupoTensao);
    DS_TipoLigacao.setDataSet(&Q_TipoLigacao);
    cmbGrupoTensao = lista(aba, "cmbGrupoTensao", nota, "CODIGO_GRUPO_TENSAO", &DS_GrupoTensao);
    cmbTipoLigacao = lista(aba, "cmbTipoLigacao", nota, "CODIGO_TIPO_LIGACAO", &DS_TipoLigacao);
    auto* grade = new QGridLayout(aba);
    grade->addWidget(new QLabel(QStringLiteral("Grupo de Tensão"), aba), 0, 0);
    grade->addWidget(cmbGrupoTensao, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Ligação"), aba), 1, 0);
    grade->addWidget(cmbTipoLigacao, 1, 1);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(2, 1);
}

void DadosEnergiaNota::carrega() {
    // The first query's state stands for both, since the two are opened together here.
    if (Q_GrupoTensao.active()) return;
    Q_GrupoTensao.open();
    Q_TipoLigacao.open();
    // The lists were built over closed queries, so they are reloaded once the rows are there.
    cmbGrupoTensao->reloadList();
    cmbTipoLigacao->reloadList();
}

} // namespace zelta
