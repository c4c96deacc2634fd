// The record form of a return reason.
#include "invoices/U_MotivoDevolucaoDetalhe.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "invoices/U_MotivoDevolucao.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QFormLayout>

namespace zelta {

// Edits the current row of the list's query through controls bound to the list's own data source,
// so it holds no copy of the reason. Its one query of its own, Q_Setor, feeds the sector lookup
// and is open from FormShow to FormClose. Closing the form makes the list read its rows again. The
// form keeps a bare pointer to the list, which must therefore outlive it.
TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista)
    : TF_DetailGrid2(lista),
      Q_Setor(DataBaseName(), QStringLiteral("Q_Setor")),
      DS_Setor(QStringLiteral("DS_Setor"), &Q_Setor),
      lista_(lista) {
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setCaption(QStringLiteral("Motivo Devolução Detalhe"));
    resize(480, 280);
    Q_Setor.sql().setText(QStringLiteral("SELECT id_setor_ocorrencia_devolucao, descricao\n"
                                         "  FROM ZELTA_VEN.setor_ocorrencia_devolucao\n"
                                         " ORDER BY descricao"));
    db::DataSource* fonte = &lista->DS_MotivoDevolucao;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    DBEdit_Codigo =
        LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Codigo"), painel), fonte, "CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    // The code is drawn from a sequence when the row is inserted, so it is shown but not typed.
    DBEdit_Codigo->setReadOnly(true);
    DBEdit_Codigo->setMaximumWidth(80);
    f->addRow(QStringLiteral("Código"), DBEdit_Codigo);
    DBEdit_Descricao = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Descricao"), painel), fonte, "DESCRICAO");
    DBEdit_Descricao->setMaxLength(100);
    f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    // Builds one flag box. Its two texts must match the 1 and 0 that a new reason's defaults and
    // the ATIVO filter use. The title is converted as UTF-8 because of its accents.
    const auto caixa = [&](const char* nome, const char* titulo, const char* campo) {
        auto* c = LigaCampo(new ui::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), painel), fonte,
                            campo);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        f->addRow(c);
        return c;
    };
    DBCheckBox_QuebraPeso = caixa("DBCheckBox_QuebraPeso", "Quebra de Peso", "QUEBRA_PESO");
    DBCheckBox_Confirmar = caixa("DBCheckBox_Confirmar", "Confirmar Motivo na Recepção Física", "CONFIRMAR_MOTIVO");
    DBCheckBox_Ativo = caixa("DBCheckBox_Ativo", "Ativo", "ATIVO");
    DBLookup_Setor = LigaCampo(new ui::DBLookupComboBox(QStringLiteral("DBLookup_Setor"), painel), fonte,
                               "ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookup_Setor->keyField = QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookup_Setor->listField = QStringLiteral("DESCRICAO");
    DBLookup_Setor->setListSource(&DS_Setor);
    f->addRow(QStringLiteral("Setor Ocorrência"), DBLookup_Setor);
    ClientLayout()->addWidget(painel, 1);
    fireCreate();
}

void TF_MotivoDevolucaoDetalhe::FormShow(QObject* sender) {
    FirstTabField = DBEdit_Descricao;
    TF_DetailGrid2::FormShow(sender);
    Q_Setor.close();
    Q_Setor.open();
    DBLookup_Setor->reloadList();
    // A weight break, once stored, cannot be taken back: the bulletins depend on it.
    db::Query& m = lista_->Q_MotivoDevolucao;
    // The state is tested first, so a row being inserted is never locked. The test runs once per
    // showing: ticking the box on a reason stored with 0 leaves it free to untick until the form
    // is shown again, while a stored 1 disables it from the start.
    const bool gravadoComQuebra = m.state() != db::State::Insert && m.fieldByName("QUEBRA_PESO").asInteger() == 1;
    DBCheckBox_QuebraPeso->setEnabled(!gravadoComQuebra);
}

void TF_MotivoDevolucaoDetalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    Q_Setor.close();
    lista_->AbreLista();
    lista_->DBGrid1->setFocus();
}

} // namespace zelta
