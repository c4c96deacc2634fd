// The position dialogs of the bank's cheque sketch.
#include "payables/banks/U_Detalhe_Banco_Cheque.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/banks/U_Banco.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>

namespace zelta {

namespace {

// Supplies the small dialogs that place each printed element of a bank's cheque. One base class
// builds the whole window from a PosicaoCheque record: its names, the two bank columns it edits
// and the optional extras for the year and the due date. The subclasses at the end only choose a
// record. All controls are bound to the bank list's DS_Banco, so the dialogs share one current row
// and nothing is saved here.
const PosicaoCheque kValores{"F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"};
const PosicaoCheque kExtenso{"F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1",
                             "COLUNA_EXTENSO1"};
const PosicaoCheque kExtenso2{"F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2",
                              "COLUNA_EXTENSO2"};
const PosicaoCheque kNominal{"F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL",
                             "COLUNA_NOMINAL"};
const PosicaoCheque kData{"F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"};
// The last flag is casasAno: this is the one dialog with the digit-count list.
const PosicaoCheque kAno{"F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO", true};
// casasAno is passed as false only to reach the flag after it, vencimento, which adds the
// description edit and the blank zero.
const PosicaoCheque kVencimento{
    "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", false, true};

} // namespace

// Q_Casas is set up before DS_Casas, which takes its address. The record is copied into posicao_
// because FormShow needs its flags later.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(TF_Banco* lista, const PosicaoCheque& posicao, QWidget* owner)
    : TF_Single_Form(owner),
      Q_Casas(DataBaseName(), QStringLiteral("Q_Casas")),
      DS_Casas(QStringLiteral("DS_Casas"), &Q_Casas),
      posicao_(posicao) {
    setObjectName(QString::fromLatin1(posicao.janela));
    setCaption(QString::fromUtf8(posicao.titulo));
    // An extra row needs more height: 200 with the digit list or the description, 170 with line
    // and column alone.
    resize(330, posicao.casasAno || posicao.vencimento ? 200 : 170);
    db::DataSource* fonte = &lista->DS_Banco;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    // Builds one position spin box bound to the given bank column; line and column differ only in
    // control name and column.
    auto spin = [&](const char* nome, const char* campo) {
        auto* s = LigaCampo(new ui::DBSpinEdit(QString::fromLatin1(nome), painel), fonte, campo);
        // The lower limit matters for the due date: the special text replaces the minimum value,
        // so 0 is drawn as a blank there. The text is one space because an empty one would turn
        // the feature off.
        s->setRange(0, 999);
        s->setMaximumWidth(90);
        // A position never set shows empty, not as column 0.
        if (posicao.vencimento) s->setSpecialValueText(QStringLiteral(" "));
        return s;
    };
    DBSpinEdit_Linha = spin("DBSpinEdit_Linha", posicao.linha);
    f->addRow(QStringLiteral("Linha"), DBSpinEdit_Linha);
    DBSpinEdit_Coluna = spin("DBSpinEdit_Coluna", posicao.coluna);
    f->addRow(QStringLiteral("Coluna"), DBSpinEdit_Coluna);
    if (posicao.casasAno) {
        // The two choices are constants selected from DUAL, so no table has to hold them.
        Q_Casas.sql().setText(
            QStringLiteral("SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL\n"
                           "UNION ALL\n"
                           "SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL"));
        DBLookupComboBox_Casas = LigaCampo(new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox_Casas"), painel),
                                           fonte, "ANO_QUANTIDADE_CASAS");
        // The key goes into the bank row and the description is what the clerk sees: picking "2 -
        // AA" stores 2.
        DBLookupComboBox_Casas->keyField = QStringLiteral("CODIGO");
        DBLookupComboBox_Casas->listField = QStringLiteral("DESCRICAO");
        DBLookupComboBox_Casas->setListSource(&DS_Casas);
        f->addRow(QStringLiteral("Qtd. Caracteres"), DBLookupComboBox_Casas);
    }
    if (posicao.vencimento) {
        DBEdit_Descricao =
            LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Descricao"), painel), fonte, "DESCRICAO_VENCIMENTO");
        f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    }
    ClientLayout()->addWidget(painel, 1);
    fireCreate();
}

void TF_Detalhe_Banco_Cheque::FormShow(QObject* sender) {
    // Outside the year dialog Q_Casas has no SQL and the combo is null, so neither may be touched.
    if (posicao_.casasAno) {
        Q_Casas.close();
        Q_Casas.open();
        // The list is filled from the open query, so this has to follow the open.
        DBLookupComboBox_Casas->reloadList();
    }
    TF_Single_Form::FormShow(sender);
    // Runs after the base has shown the form. The due date dialog is left with whatever focus the
    // base gives it.
    if (!posicao_.vencimento) FocaControle(DBSpinEdit_Linha);
}

// The order matters: focus is taken away while the dialog is still open, so the pending value is
// written before the base handler runs.
void TF_Detalhe_Banco_Cheque::B_SairClick(QObject* sender) {
    // The value still being typed goes into the bank row first.
    TiraFoco();
    TF_Single_Form::B_SairClick(sender);
}

// This and the following constructors pass their own record to the base and add no behaviour.
TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kValores, o) {}
TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kExtenso, o) {}
TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kExtenso2, o) {}
TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kNominal, o) {}
TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kData, o) {}
TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kAno, o) {}
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(TF_Banco* l, QWidget* o)
    : TF_Detalhe_Banco_Cheque(l, kVencimento, o) {}

} // namespace zelta
