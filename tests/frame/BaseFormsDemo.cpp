/*
 * Builds the record editors and list windows the frame tests drive, together with their rows,
 * scripted dialogs and text dumps. Each window's constructor prepares its controls and queries and
 * calls fireCreate last, so the base form finds them in place. The editors work on a data source
 * handed in by the caller and add a second insert to each save through OnCommit. The lists take
 * filter answers from a queue the test fills beforehand; an empty queue fails the test but still
 * returns a usable answer. What the windows were asked is kept in their public fields, for the
 * test to read afterwards.
 */
#include "tests/frame/BaseFormsDemo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "server/StandIns.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

namespace zelta::test {

namespace {

// Shared by both editors, whose base classes differ. The widgets get the window or its panel as Qt
// parent, which deletes them, so the pointers stored in c own nothing and are valid only while the
// window lives.
void montaCampos(JanelaModelo& janela, ControlesIntegracao& c, db::DataSource* fonte) {
    auto* painel = new QWidget(&janela);
    painel->setObjectName(QStringLiteral("Panel_Dados"));
    auto* campos = new QFormLayout(painel);
    c.E_Id = new ui::DBEdit(QStringLiteral("E_Id"), painel);
    c.E_Nome = new ui::DBEdit(QStringLiteral("E_Nome"), painel);
    c.E_Url = new ui::DBEdit(QStringLiteral("E_Url"), painel);
    const struct {
        ui::DBEdit* edit;
        const char* campo;
        const char* rotulo;
    } ligacoes[] = {{c.E_Id, "ID_INTEGRACAO_API", "Código"}, {c.E_Nome, "NOME", "Nome"}, {c.E_Url, "URL", "Endereço"}};
    for (const auto& l : ligacoes) {
        l.edit->setDataSource(fonte);
        l.edit->setDataField(QString::fromUtf8(l.campo));
        campos->addRow(QString::fromUtf8(l.rotulo), l.edit);
    }
    janela.ClientLayout()->addWidget(painel);
    c.DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), &janela);
    c.DBGrid1->setDataSource(fonte);
    c.DBGrid1->addColumn(QStringLiteral("DBGrid1Nome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 160);
    c.DBGrid1->addColumn(QStringLiteral("DBGrid1Url"), QStringLiteral("URL"), QStringLiteral("Endereço"), 220);
    // The stretch of 1 gives the grid the spare height, while the panel of edits above has none.
    janela.ClientLayout()->addWidget(c.DBGrid1, 1);
    c.B_Recursos = janela.AdicionaBotao(QStringLiteral("B_Recursos"), QStringLiteral("&Recursos"));
    c.B_Historico = janela.AdicionaBotao(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"));
    c.B_Historico->setEnabled(false);
    janela.resize(560, 380);
}

// The default resource of the row being saved, in the save's transaction.
void gravaRecurso(TF_DetailGridBase& editor, ComportamentoEditor& comportamento, bool exclusao) {
    // Recorded before the early return, so deletions show up in commits too, although they write
    // no resource.
    comportamento.commits << exclusao;
    if (exclusao) return;
    db::Query recurso(DataBaseName());
    recurso.sql().add(QStringLiteral(
        "INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (ZELTA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL, :ID, 'PADRAO')"));
    // The demo rows have the ids 1 and 2, so 9999 refers to no integration and the insert fails
    // inside the save. Otherwise the id is read from the editor's current row, which must still be
    // the one being saved.
    recurso.paramByName(QStringLiteral("ID")).setAsInteger(
        comportamento.falhaNoCommit ? 9999 : editor.MainTable->fieldByName("ID_INTEGRACAO_API").asInteger());
    recurso.execSql();
}

} // namespace

// Leaves the query closed; the caller opens it once the rows are in the table. Members are built
// in the order the struct declares them, so Q_Api exists before DS_Api takes its address.
ListaIntegracoes::ListaIntegracoes()
    : Q_Api(DataBaseName(), QStringLiteral("Q_Api")), UPD_Api(QStringLiteral("UPD_Api")),
      DS_Api(QStringLiteral("DS_Api"), &Q_Api) {
    Q_Api.sql().add(QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL"));
    Q_Api.sql().add(QStringLiteral("  FROM ZELTA_MAT.INTEGRACAO_API"));
    Q_Api.sql().add(QStringLiteral(" ORDER BY ID_INTEGRACAO_API"));
    // ID_INTEGRACAO_API is not among the columns set, so an edit changes NOME and URL but never
    // the key.
    UPD_Api.modifySQL().add(QStringLiteral(
        "UPDATE ZELTA_MAT.INTEGRACAO_API SET NOME = :NOME, URL = :URL WHERE ID_INTEGRACAO_API = :OLD_ID_INTEGRACAO_API"));
    UPD_Api.insertSQL().add(QStringLiteral(
        "INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (:ID_INTEGRACAO_API, :NOME, :URL)"));
    UPD_Api.deleteSQL().add(
        QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :OLD_ID_INTEGRACAO_API"));
    // With cached updates, edits stay in the dataset until they are applied, and then go through
    // the statements of UPD_Api. The update object must live as long as the query that points to
    // it.
    Q_Api.setCachedUpdates(true);
    Q_Api.setUpdateObject(&UPD_Api);
}

void insereIntegracoes(TestDatabase& db) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'ERP', 'http://erp')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'LOJA', 'http://loja')"));
}

// The fields are built before fireCreate so that the creation handlers can already use them.
// Virtual calls made from this constructor reach this class's overrides, but not those of a class
// derived from it.
EditorIntegracao2::EditorIntegracao2(db::DataSource* fonte, QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_EditorIntegracao2"));
    setCaption(QStringLiteral("Detalhes Integração"));
    montaCampos(*this, c, fonte);
    fireCreate();
}

void EditorIntegracao2::FormCreate(QObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    // Set after the base handler, so nothing the base does there can replace it. The lambda holds
    // this, which is sound because the window itself owns the callback.
    OnCommit = [this](bool exclusao) { gravaRecurso(*this, comportamento, exclusao); };
}

void EditorIntegracao2::FormShow(QObject* sender) {
    ++comportamento.mostrou;
    // Must be set before the base FormShow, which runs next. The other editor names no such field
    // and focuses E_Nome in its constructor instead.
    FirstTabField = c.E_Nome;
    TF_DetailGrid2::FormShow(sender);
}

EditorIntegracao5::EditorIntegracao5(db::DataSource* fonte, QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_EditorIntegracao5"));
    setCaption(QStringLiteral("Detalhes Integração"));
    montaCampos(*this, c, fonte);
    c.E_Nome->setFocus();   // the window's first control at design time
    fireCreate();
}

void EditorIntegracao5::FormCreate(QObject* sender) {
    TF_DetailGrid5::FormCreate(sender);
    OnCommit = [this](bool exclusao) { gravaRecurso(*this, comportamento, exclusao); };
}

void EditorIntegracao5::FormShow(QObject* sender) {
    ++comportamento.mostrou;
    TF_DetailGrid5::FormShow(sender);
}

// Inserted out of alphabetical order, so a test can tell a sorted list from one in insertion
// order.
void insereEstados(TestDatabase& db) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('SP', 'São Paulo', '-03:00')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('AC', 'Acre', '-05:00')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('RS', 'Rio Grande do Sul', '-03:00')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('AM', 'Amazonas', '-04:00')"));
}

// NVL is needed because comparing a null with <> is never true, which would drop a state with no
// time zone. With '-05:00' as the parameter, AC is left out and SP, RS and AM remain. There is no
// ORDER BY, so the query itself promises no row order.
QStringList sqlEstados() {
    return {QStringLiteral("SELECT UF, NOME, FUSO_HORARIO"), QStringLiteral("  FROM ZELTA_MAT.ESTADO"),
            QStringLiteral(" WHERE NVL(FUSO_HORARIO, ' ') <> :FUSO_EXCLUIDO")};
}

QStringList colunasEstados() {
    return {QStringLiteral("UF"), QStringLiteral("NOME"), QStringLiteral("FUSO_HORARIO")};
}

namespace {

// The window is the grid's Qt parent and deletes it; callers keep the returned pointer without
// owning it.
ui::DataGrid* gradeEstados(JanelaModelo& janela, db::DataSource* fonte) {
    auto* grade = new ui::DataGrid(QStringLiteral("DBGrid1"), &janela);
    grade->setDataSource(fonte);
    grade->setStyles(EstiloGrade());
    grade->addColumn(QStringLiteral("DBGrid1UF"), QStringLiteral("UF"), QStringLiteral("UF"), 50);
    grade->addColumn(QStringLiteral("DBGrid1Nome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    grade->addColumn(QStringLiteral("DBGrid1Fuso"), QStringLiteral("FUSO_HORARIO"), QStringLiteral("Fuso Horário"), 100);
    janela.ClientLayout()->addWidget(grade, 1);
    janela.resize(620, 360);
    return grade;
}

} // namespace

ListaEstados2::ListaEstados2(QWidget* owner)
    : TF_EntryGrid2(owner), Q_Estado(DataBaseName(), QStringLiteral("Q_Estado")), UPD_Estado(QStringLiteral("UPD_Estado")),
      DS_Estado(QStringLiteral("DS_Estado"), &Q_Estado) {
    setObjectName(QStringLiteral("F_ListaEstados2"));
    setCaption(QStringLiteral("Estados"));
    // The text goes in before the parameter, as FUSO_EXCLUIDO is named by that text.
    Q_Estado.sql().setLines(sqlEstados());
    Q_Estado.paramByName(QStringLiteral("FUSO_EXCLUIDO")).setAsString(QStringLiteral("-05:00"));
    UPD_Estado.modifySQL().add(QStringLiteral(
        "UPDATE ZELTA_MAT.ESTADO SET NOME = :NOME, FUSO_HORARIO = :FUSO_HORARIO WHERE UF = :OLD_UF"));
    Q_Estado.setCachedUpdates(true);
    Q_Estado.setUpdateObject(&UPD_Estado);
    DBGrid1 = gradeEstados(*this, &DS_Estado);
    LigaCliqueTitulo(DBGrid1);
    // This base works through pointers to a table and grid the window supplies, so both are set
    // before fireCreate. ListaEstados5 configures the MainTable it inherits instead.
    MainTable = &Q_Estado;
    Grid = DBGrid1;
    fireCreate();
}

// The request is recorded even when no answer is queued. ADD_FAILURE is used because the fatal
// macros can't return from a function with a result; the fallback then hands back the query's own
// text and the criteria, order and extra condition unchanged.
RespostaFiltroGlobal ListaEstados2::ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) {
    pedidosFiltro << pedido;
    if (respostasFiltro.empty()) {
        ADD_FAILURE() << "filter dialog opened without a scripted answer";
        return RespostaFiltroGlobal{tabela.sql().text(), {}, pedido.Criterio, pedido.Ordem, pedido.CONDICAO_EXTRA};
    }
    // Moved out and popped before the call, so each answer serves one request, and an answer that
    // opens the filter again gets the next one.
    auto resposta = std::move(respostasFiltro.front());
    respostasFiltro.pop_front();
    return resposta(tabela, pedido);
}

FiltroGlobal2Duplo::FiltroGlobal2Duplo()
    : Q_Criterio(DataBaseName(), QStringLiteral("Q_Criterio")), Upd_Criterio(QStringLiteral("Upd_Criterio")) {
    // WHERE 1 = 0 gives an open dataset with no rows but with the columns a criteria list needs,
    // their widths set by RPAD: 2 for CONECTOR, 30 for CAMPO. Tests then append rows to it.
    Q_Criterio.sql().add(QStringLiteral("SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR,"));
    Q_Criterio.sql().add(QStringLiteral("       RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0"));
    // The three statements hold just an SQL comment: the criteria rows live in the cache and
    // belong to no table.
    Upd_Criterio.modifySQL().add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio.insertSQL().add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio.deleteSQL().add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.setUpdateObject(&Upd_Criterio);
}

void FiltroGlobal2Duplo::Filtro(db::Query& MTable) {
    // Taken before acao runs, since acao may change the criteria. With no acao set, the dialog
    // reports that it was not confirmed.
    recebidos = linhasCriterio(Q_Criterio);
    ok_ = acao ? acao(MTable, Q_Criterio) : false;
}

ListaEstados5::ListaEstados5(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_ListaEstados5"));
    setCaption(QStringLiteral("Estados"));
    MainTable.sql().setLines(sqlEstados());
    MainTable.paramByName(QStringLiteral("FUSO_EXCLUIDO")).setAsString(QStringLiteral("-05:00"));
    UPD_MainTable.modifySQL().add(QStringLiteral(
        "UPDATE ZELTA_MAT.ESTADO SET NOME = :NOME, FUSO_HORARIO = :FUSO_HORARIO WHERE UF = :OLD_UF"));
    UPD_MainTable.insertSQL().add(QStringLiteral(
        "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES (:UF, :NOME, :FUSO_HORARIO)"));
    UPD_MainTable.deleteSQL().add(QStringLiteral("DELETE FROM ZELTA_MAT.ESTADO WHERE UF = :OLD_UF"));
    DBGrid1 = gradeEstados(*this, &DS_MainTable);
    LigaCliqueTitulo(DBGrid1);
    fireCreate();
}

void ListaEstados5::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    // Counted after the base handler, so an opening whose handler throws is not counted.
    ++aberturas;
}

std::unique_ptr<DialogoFiltroGlobal2> ListaEstados5::CriaFiltroGlobal2() {
    auto dialogo = std::make_unique<FiltroGlobal2Duplo>();
    // An empty queue still returns a dialog, never null: its acao stays unset, so OK() is false
    // and the caller sees a cancelled filter.
    if (filtros.empty()) {
        ADD_FAILURE() << "filter dialog opened without a scripted answer";
    } else {
        auto acao = std::move(filtros.front());
        filtros.pop_front();
        // The action is captured by copy because the local ends with this method. The criteria are
        // copied to the list since the caller owns the dialog and may destroy it before the test
        // looks.
        dialogo->acao = [this, acao](db::Query& tabela, db::DataSet& criterios) {
            criteriosRecebidos = linhasCriterio(criterios);
            return acao(tabela, criterios);
        };
    }
    return dialogo;
}

// Walks the dataset with its own cursor and leaves it at the end, so a caller that needs the
// current row must restore it. A closed dataset gives an empty list, as does an open one without
// rows. VALOR2 is left out.
QStringList linhasCriterio(db::DataSet& criterios) {
    QStringList linhas;
    if (!criterios.active()) return linhas;
    criterios.first();
    while (!criterios.eof()) {
        QStringList campos;
        for (const char* nome : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1"})
            campos << criterios.fieldByName(nome).asString().trimmed();
        linhas << campos.join(u'|');
        criterios.next();
    }
    return linhas;
}

void adicionaCriterio(db::DataSet& criterios, const QString& conector, const QString& campo, const QString& operador,
                      const QString& valor) {
    // The dataset must be open already. VALOR2 is not set, and post ends the insertion, so the row
    // is complete for linhasCriterio.
    criterios.append();
    criterios.fieldByName("CONECTOR").setAsString(conector);
    criterios.fieldByName("CAMPO").setAsString(campo);
    criterios.fieldByName("OPERADOR").setAsString(operador);
    criterios.fieldByName("VALOR1").setAsString(valor);
    criterios.post();
}

// The flags go into the session's package state, not a table, so they hold for the session of this
// db.
void defineDireitos(TestDatabase& db, int noInsert, int noUpdate, int noDelete) {
    db.session().packageState.insert(QString::fromLatin1(server::kNoInsert), noInsert);
    db.session().packageState.insert(QString::fromLatin1(server::kNoUpdate), noUpdate);
    db.session().packageState.insert(QString::fromLatin1(server::kNoDelete), noDelete);
}

// A closed dataset gives "<fechada>", which keeps it apart from an open one without rows, which
// gives "". Two states read with UF and FUSO_HORARIO come out as "SP|-03:00;RS|-03:00".
QString linhas(db::DataSet& dataSet, const QStringList& campos) {
    QStringList resultado;
    if (!dataSet.active()) return QStringLiteral("<fechada>");
    for (int i = 0; i < dataSet.rowCount(); ++i) {
        QStringList valores;
        dataSet.atRow(i, [&] {
            for (const QString& campo : campos) valores << dataSet.fieldByName(campo).asString();
        });
        resultado << valores.join(u'|');
    }
    return resultado.join(u';');
}

// Call it before the step that raises the error, as it just queues the handler. The mensagem
// pointer is kept until the form appears, so its target must live that long; null skips the copy.
// The text is read before the click that dismisses the form.
void esperaErro(TestModalRunner& runner, QString* mensagem) {
    runner.expectForm<TF_Erro>([mensagem](TF_Erro& form) {
        if (mensagem) *mensagem = form.sMensagemTecnica;
        form.SpeedButton1->click();
    });
}

} // namespace zelta::test
