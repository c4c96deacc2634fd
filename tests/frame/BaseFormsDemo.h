#pragma once
// Small windows built on the base forms, over real tables of the embedded
// database, the way the system's windows derive from them.
#include "frame/C_DetailGrid2.h"
#include "frame/C_DetailGrid5.h"
#include "frame/C_EntryGrid2.h"
#include "frame/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "tests/frame/FrameFixture.h"

#include <deque>
#include <functional>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace zelta::test {

// The integrations list ZELTA_MAT.INTEGRACAO_API as a list window holds it:
// a cached query with its update statements and data source. Rows 1 (ERP)
// and 2 (LOJA) are in the table.
struct ListaIntegracoes {
    ListaIntegracoes();
    db::Query Q_Api;
    db::UpdateSQL UPD_Api;
    db::DataSource DS_Api;
};
void insereIntegracoes(TestDatabase& db);

// The controls of the demo record editors, bound to the list's data source:
// three edits, a memo, a grid of the list and two extra speed buttons (one
// disabled), so the read-only mode has every kind of control to switch.
struct ControlesIntegracao {
    ui::DBEdit* E_Id = nullptr;
    ui::DBEdit* E_Nome = nullptr;
    ui::DBEdit* E_Url = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_Recursos = nullptr;
    ui::SpeedButton* B_Historico = nullptr;   // disabled by the window
};

// What the demo editors record and how they fail: their OnCommit writes the
// integration's default resource (ZELTA_MAT.INTEGRACAO_RECURSO) in the save's
// transaction; with falhaNoCommit it writes one for an integration that does
// not exist, which the foreign key refuses.
struct ComportamentoEditor {
    bool falhaNoCommit = false;
    QList<bool> commits;     // the argument of each OnCommit
    int mostrou = 0;         // runs of the window's FormShow
};

class EditorIntegracao2 : public TF_DetailGrid2 {
    Q_OBJECT
public:
    EditorIntegracao2(db::DataSource* fonte, QWidget* owner = nullptr);
    ControlesIntegracao c;
    ComportamentoEditor comportamento;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void exclui(db::Query& query) { ExcluiRegistro(query); }
};

class EditorIntegracao5 : public TF_DetailGrid5 {
    Q_OBJECT
public:
    EditorIntegracao5(db::DataSource* fonte, QWidget* owner = nullptr);
    ControlesIntegracao c;
    ComportamentoEditor comportamento;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void exclui(db::Query& query) { ExcluiRegistro(query, true, ui::mrNo); }
};

// The states list ZELTA_MAT.ESTADO with a parameter (the time zone left
// out). Rows: AC (-05:00), AM (-04:00), RS and SP (-03:00).
void insereEstados(TestDatabase& db);
QStringList sqlEstados();
QStringList colunasEstados();

// The older list over the states; its filter dialog is a double that
// records what it was asked and answers what the test scripted.
class ListaEstados2 : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit ListaEstados2(QWidget* owner = nullptr);
    db::Query Q_Estado;
    db::UpdateSQL UPD_Estado;
    db::DataSource DS_Estado;
    ui::DataGrid* DBGrid1 = nullptr;

    QList<PedidoFiltroGlobal> pedidosFiltro;
    std::deque<std::function<RespostaFiltroGlobal(db::Query&, const PedidoFiltroGlobal&)>> respostasFiltro;
    QList<PedidoListagem> listagens;

protected:
    RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) override;
    void MostraListagem(const PedidoListagem& pedido) override { listagens << pedido; }
};

// A criteria dialog double: its criteria dataset is shaped as the list's,
// and its Filtro runs what the test scripted.
class FiltroGlobal2Duplo : public DialogoFiltroGlobal2 {
public:
    FiltroGlobal2Duplo();
    db::Query Q_Criterio;
    db::UpdateSQL Upd_Criterio;
    std::function<bool(db::Query& tabela, db::DataSet& criterios)> acao;
    db::DataSet& Criterios() override { return Q_Criterio; }
    void Filtro(db::Query& MTable) override;
    bool OK() const override { return ok_; }
    // The criteria rows it was given, as "CONECTOR|CAMPO|OPERADOR|VALOR1".
    QStringList recebidos;

private:
    bool ok_ = false;
};

// The "5" list over the states.
class ListaEstados5 : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit ListaEstados5(QWidget* owner = nullptr);
    ui::DataGrid* DBGrid1 = nullptr;

    std::deque<std::function<bool(db::Query&, db::DataSet&)>> filtros;
    QStringList criteriosRecebidos;
    QList<PedidoListagem> listagens;
    int aberturas = 0;

    void MainTableAfterOpen(db::DataSet& dataSet) override;

protected:
    std::unique_ptr<DialogoFiltroGlobal2> CriaFiltroGlobal2() override;
    void MostraListagem(const PedidoListagem& pedido) override { listagens << pedido; }
};

// Criteria rows of a dataset as "CONECTOR|CAMPO|OPERADOR|VALOR1" (trimmed).
QStringList linhasCriterio(db::DataSet& criterios);
void adicionaCriterio(db::DataSet& criterios, const QString& conector, const QString& campo, const QString& operador,
                      const QString& valor);

// Sets the user's denials the rights query reads (1 = denied).
void defineDireitos(TestDatabase& db, int noInsert, int noUpdate, int noDelete);

// The rows of a query as "A|B;C|D" of the given fields.
QString linhas(db::DataSet& dataSet, const QStringList& campos);

// Expects the error form next and gives back the message it showed.
void esperaErro(TestModalRunner& runner, QString* mensagem = nullptr);

} // namespace zelta::test
