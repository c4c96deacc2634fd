// The return reasons' list: its query over the active or inactive reasons,
// the statements that write a reason, and a new reason's defaults.
#include "invoices/U_MotivoDevolucao.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_MotivoDevolucaoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zelta {

namespace {

// Keeps the list of return reasons in one cached query, which the grid shows and the record form
// edits. UpdateSQL1 turns a cached insert, edit or delete into one of the statements below, and
// :OLD_ parameters find the row by the code it had when read. FormCreate builds the record form,
// FormShow opens the list through AbreLista, and the new, edit and delete buttons hand the query
// itself to the form. The two Sim/Não columns come from DECODE and are in no write statement, so
// the dataset events keep them in step with their flags.
QString SqlMotivoDevolucao() {
    return QStringLiteral(R"(SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.GERA_ENTRADA_ESTOQUE,
       M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,
       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,
       M.QUEBRA_PESO, DECODE(NVL(M.QUEBRA_PESO, 0), 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,
       M.CONFIRMAR_MOTIVO, DECODE(NVL(M.CONFIRMAR_MOTIVO, 0), 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR,
       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO
  FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M
 WHERE M.ATIVO = :ATIVO
 ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA)");
}

// The sequential key the occurrence bulletins refer to takes the reason's code.
QString SqlInsereMotivo() {
    // Columns the list reads but this statement omits, such as GERA_ENTRADA_ESTOQUE, get the
    // table's default or null on a new reason.
    return QStringLiteral(R"(INSERT /*PRG#5134*/ INTO ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA
  (SEQUENCIAL_MOTIVO_DEVOLUCAO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO,
   ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)
VALUES
  (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,
   :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO))");
}

// The row is found by its former code, so the update would still reach it if the code itself
// changed. SEQUENCIAL_MOTIVO_DEVOLUCAO is not set here and keeps the value the insert gave it.
QString SqlAlteraMotivo() {
    return QStringLiteral(R"(UPDATE /*PRG#5134*/ ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA
   SET CODIGO_MOTIVO_DEVOLUCAO_VENDA = :CODIGO_MOTIVO_DEVOLUCAO_VENDA,
       DESCRICAO = :DESCRICAO,
       QUEBRA_PESO = :QUEBRA_PESO,
       CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO,
       ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO,
       ATIVO = :ATIVO
 WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA)");
}

QString SqlExcluiMotivo() {
    return QStringLiteral("DELETE /*PRG#5134*/ FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA\n"
                          " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
}

// Mirrors the DECODE of the list's query: null and 0 give Não, 1 or another non-zero value gives
// Sim. Change both together, or a row would read differently after the list is reopened.
QString SimNao(const db::Field& f) {
    return f.isNull() || f.asInteger() == 0 ? QStringLiteral("Não") : QStringLiteral("Sim");
}

} // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_MotivoDevolucao(DataBaseName(), QStringLiteral("Q_MotivoDevolucao")),
      UpdateSQL1(QStringLiteral("UpdateSQL1")),
      DS_MotivoDevolucao(QStringLiteral("DS_MotivoDevolucao"), &Q_MotivoDevolucao) {
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setCaption(QStringLiteral("Motivo Devolução"));
    Q_MotivoDevolucao.sql().setText(SqlMotivoDevolucao());
    UpdateSQL1.insertSQL().setText(SqlInsereMotivo());
    UpdateSQL1.modifySQL().setText(SqlAlteraMotivo());
    UpdateSQL1.deleteSQL().setText(SqlExcluiMotivo());
    Q_MotivoDevolucao.setCachedUpdates(true);
    Q_MotivoDevolucao.setUpdateObject(&UpdateSQL1);
    Q_MotivoDevolucao.setKeyFields(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao.afterInsert = [this](db::DataSet& d) { Q_MotivoDevolucaoAfterInsert(d); };
    Q_MotivoDevolucao.beforePost = [this](db::DataSet& d) { Q_MotivoDevolucaoBeforePost(d); };

    resize(640, 440);
    auto* filtro = new QGroupBox(this);
    filtro->setObjectName(QStringLiteral("RG_Ativo"));
    auto* linha = new QHBoxLayout(filtro);
    RB_Ativo = new QRadioButton(QStringLiteral("Ativo"), filtro);
    RB_Ativo->setObjectName(QStringLiteral("RB_Ativo"));
    RB_Inativo = new QRadioButton(QStringLiteral("Inativo"), filtro);
    RB_Inativo->setObjectName(QStringLiteral("RB_Inativo"));
    // ValorFiltro therefore answers 1 at the first showing. QButtonGroup emits idClicked for
    // clicks and not for setChecked, so nothing is opened here; the first opening belongs to
    // FormShow.
    RB_Ativo->setChecked(true);
    auto* grupo = new QButtonGroup(filtro);
    // The ids repeat the ATIVO values, but the click handler ignores them and ValorFiltro reads
    // the buttons, so changing an id alone does not change the filter.
    grupo->addButton(RB_Ativo, 1);
    grupo->addButton(RB_Inativo, 0);
    linha->addWidget(RB_Ativo);
    linha->addWidget(RB_Inativo);
    linha->addStretch(1);
    connect(grupo, &QButtonGroup::idClicked, this, [this] { RG_AtivoClick(); });
    ClientLayout()->addWidget(filtro);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_MotivoDevolucao);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setReadOnly(true);
    const ui::ColumnSpec colunas[] = {{nullptr, "CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código", 60},
                                      {nullptr, "DESCRICAO", "Descrição", 300},
                                      {nullptr, "DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100},
                                      {nullptr, "DESCRICAO_CONFIRMAR", "Confirmar Motivo", 110}};
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);
    ui::bindClick(B_Novo, this, &TF_MotivoDevolucao::B_NovoClick);
    MainTable = &Q_MotivoDevolucao;
    Grid = DBGrid1;
    // Comes last so that the creation step finds the query, data source and grid complete: the
    // record form binds its fields to DS_MotivoDevolucao while it is being built.
    fireCreate();
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() = default;

void TF_MotivoDevolucao::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    try {
        F_MotivoDevolucaoDetalhe = new TF_MotivoDevolucaoDetalhe(this);
    } catch (const std::exception&) {
        // Without its record form the list still shows; new, edit and delete then say so.
        F_MotivoDevolucaoDetalhe = nullptr;
    }
}

void TF_MotivoDevolucao::FormShow(QObject* sender) {
    TF_EntryGrid2::FormShow(sender);
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
    AbreLista();
}

// The record form goes before the base step, while the list it points back to is still whole. With
// the pointer cleared, a later click would end in SemFormulario's message and not on a released
// object.
void TF_MotivoDevolucao::FormDestroy(QObject* sender) {
    if (F_MotivoDevolucaoDetalhe) {
        F_MotivoDevolucaoDetalhe->free();
        F_MotivoDevolucaoDetalhe = nullptr;
    }
    TF_EntryGrid2::FormDestroy(sender);
}

int TF_MotivoDevolucao::ValorFiltro() const { return RB_Inativo->isChecked() ? 0 : 1; }

// The parameter is bound between close and open because the opening reads it. The record form also
// calls this when it closes, so a reason just switched to inactive leaves the "Ativo" list.
void TF_MotivoDevolucao::AbreLista() {
    Q_MotivoDevolucao.close();
    Q_MotivoDevolucao.paramByName("ATIVO").setValue(ValorFiltro());
    Q_MotivoDevolucao.open();
}

void TF_MotivoDevolucao::RG_AtivoClick() {
    AbreLista();
    DBGrid1->setFocus();
}

namespace {

// Always throws, so the callers can use the form pointer on their next line without another test.
void SemFormulario() {
    throw Exception(QStringLiteral("Formulário de motivo de devolução não disponível."));
}

} // namespace

// Unlike edit and delete, this needs no current row, so an empty list is no obstacle.
void TF_MotivoDevolucao::B_NovoClick(QObject*) {
    if (!F_MotivoDevolucaoDetalhe) SemFormulario();
    F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao);
}

// An inactive or empty query ends the click silently; a missing record form is reported only when
// there is a row to edit.
void TF_MotivoDevolucao::B_AlteraClick(QObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    if (!Q_MotivoDevolucao.active() || Q_MotivoDevolucao.isEmpty()) return;
    if (!F_MotivoDevolucaoDetalhe) SemFormulario();
    F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (!Q_MotivoDevolucao.active() || Q_MotivoDevolucao.isEmpty()) return;
    if (!F_MotivoDevolucaoDetalhe) SemFormulario();
    F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
}

// The code is drawn from the sequence as soon as the row is inserted, so the form can show it
// before anything is stored. A number drawn for an abandoned insert is not given back.
void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(db::DataSet& d) {
    d.fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT Zelta_Ven.Sq_Motivo_Devolucao_Venda.NEXTVAL FROM DUAL")));
    d.fieldByName("QUEBRA_PESO").setAsInteger(0);
    d.fieldByName("DESCRICAO_QUEBRA_PESO").setAsString(QStringLiteral("Não"));
    d.fieldByName("CONFIRMAR_MOTIVO").setAsInteger(1);
    d.fieldByName("DESCRICAO_CONFIRMAR").setAsString(QStringLiteral("Sim"));
    d.fieldByName("ATIVO").setAsInteger(1);
}

// If "Quebra de Peso" goes from 0 to 1 in the form, its text column turns from Não to Sim here,
// without a new read.
void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(db::DataSet& d) {
    d.fieldByName("DESCRICAO_QUEBRA_PESO").setAsString(SimNao(d.fieldByName("QUEBRA_PESO")));
    d.fieldByName("DESCRICAO_CONFIRMAR").setAsString(SimNao(d.fieldByName("CONFIRMAR_MOTIVO")));
}

void TF_MotivoDevolucao::MostraCadastro() {
    auto* lista = new TF_MotivoDevolucao(nullptr);
    // The destructor releases the list even when showModal leaves with an exception.
    struct Libera {
        TF_MotivoDevolucao* l;
        ~Libera() { l->free(); }
    } libera{lista};
    lista->showModal();
}

} // namespace zelta
