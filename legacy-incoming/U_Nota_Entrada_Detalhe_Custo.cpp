// The dialog of one row of an earlier incoming invoice's financial distribution.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"

#include <QLabel>

#include <QFormLayout>
#include <QHBoxLayout>

namespace zelta {

// Edits one distribution row directly on the detail window's Q_DistribuicaoCusto, which the
// constructor hands to the base dialog as MainTable. The searches belong to the detail window:
// each button asks it for a code, gets the row through linhaEditavel and writes the result into
// it. FormShow refreshes the totals and the enabled controls. Under the unified chart,
// verifica_conta_contabil applies the commitment's account to the row on showing, on leaving
// DBEdit2 and after a commitment search. The window is held by plain pointer and must outlive the
// dialog.
TF_Nota_Entrada_Detalhe_Custo::TF_Nota_Entrada_Detalhe_Custo(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Custo"));
    setCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    MainTable = &detalhe->Q_DistribuicaoCusto;
    db::DataSource* fonte = &detalhe->DS_DistribuicaoCusto;
    auto* f = new QFormLayout;
    // Read once, before the controls are built, because a label below depends on it. The dialog
    // keeps this value for its whole life.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), this), fonte, "CODIGO_EMPENHO");
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), fonte, "CODIGO_OBJETO_CUSTO");
    DBEdit3 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit3"), this), fonte, "CONTA");
    DBEdit4 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit4"), this), fonte, "VALOR");
    // Each code edit with its search button, F3 clicking it.
    const auto comPesquisa = [this](ui::DBEdit* edit, const char* nome, void (TF_Nota_Entrada_Detalhe_Custo::*clique)(QObject*)) {
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), this);
        ui::bindClick(b, this, clique);
        // The button pointer is captured by value, since the local variable is gone by the time a
        // key is pressed.
        ui::bindKeyDown(edit, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
        auto* linha = new QHBoxLayout;
        linha->addWidget(edit);
        linha->addWidget(b);
        linha->addStretch(1);
        return std::pair{b, linha};
    };
    // One variable serves the three rows: each std::tie stores the new button in its member and
    // the new layout here, and addRow uses the layout before the next call replaces it.
    QHBoxLayout* linha = nullptr;
    std::tie(b_empenho, linha) = comPesquisa(DBEdit2, "b_empenho", &TF_Nota_Entrada_Detalhe_Custo::b_empenhoClick);
    f->addRow(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"), linha);
    std::tie(b_objeto_custo, linha) =
        comPesquisa(DBEdit1, "b_objeto_custo", &TF_Nota_Entrada_Detalhe_Custo::b_objeto_custoClick);
    f->addRow(QStringLiteral("Objeto Custo"), linha);
    std::tie(b_conta, linha) = comPesquisa(DBEdit3, "b_conta", &TF_Nota_Entrada_Detalhe_Custo::b_contaClick);
    f->addRow(QStringLiteral("Conta"), linha);
    f->addRow(QStringLiteral("Valor"), DBEdit4);
    ui::bindExit(DBEdit2, this, &TF_Nota_Entrada_Detalhe_Custo::DBEdit2Exit);
    LabelDistribuido = new QLabel(this);
    LabelDistribuido->setObjectName(QStringLiteral("LabelDistribuido"));
    LabelADistribuir = new QLabel(this);
    LabelADistribuir->setObjectName(QStringLiteral("LabelADistribuir"));
    auto* saldo = new QHBoxLayout;
    saldo->setSpacing(24);
    saldo->addWidget(LabelDistribuido);
    saldo->addWidget(LabelADistribuir);
    saldo->addStretch(1);
    ClientLayout()->addLayout(f);
    ClientLayout()->addLayout(saldo);
    resize(460, 220);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Custo::FormShow(QObject* sender) {
    // A new row starts on the commitment. When b_ModificaCustoClick has cleared the flag before
    // opening the row, the start is the value instead.
    FirstTabField = vchecaFormShow ? static_cast<QWidget*>(DBEdit2) : DBEdit4;
    TF_DetailGrid2::FormShow(sender);
    // Set back at each showing, so a caller that wants to start on the value has to clear it again
    // every time.
    vchecaFormShow = true;
    db::Query& totais = detalhe_->Q_Total_Custo;
    // With the totals closed or empty the labels show zero, as there is no record to read a field
    // from.
    const auto valor = [&totais](const char* campo) {
        return ui::valueText(ui::ValueKind::Money, totais.active() && !totais.isEmpty()
                                                       ? totais.fieldByName(campo).asDecimal()
                                                       : core::Decimal());
    };
    LabelDistribuido->setText(QStringLiteral("Distribuído R$ ") + valor("VALOR_DISTRIBUIDO"));
    LabelADistribuir->setText(QStringLiteral("A Distribuir R$ ") + valor("A_DISTRIBUIR"));
    const bool fechada = detalhe_->Cabecalho().fieldByName("SITUACAO").asString() == QLatin1String("F");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit1, DBEdit3, DBEdit4, B_Grava, B_Novo, b_empenho,
                                                      b_objeto_custo, b_conta})
        w->setEnabled(!fechada);
    // Has to follow the loop above, which enables the cost object's button again; the account may
    // then lock it. A row in Insert is left out here and is checked when its commitment is entered
    // or picked.
    db::DataSet& linha = detalhe_->Q_DistribuicaoCusto;
    if (plano_contas_unificado == 1 && linha.active() && linha.state() == db::State::Edit)
        verifica_conta_contabil(linha.fieldByName("CODIGO_EMPENHO").value());
}

void TF_Nota_Entrada_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho) {
    contaContabil = detalhe_entrada::ContaDoEmpenho(codigo_empenho, detalhe_->Cabecalho().fieldByName("CODIGO_EMPRESA").value());
    const QString s = detalhe_->Situacao();
    // contaContabil is already loaded at this point; in these situations only the row and its
    // controls are left alone.
    if (s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("R")) return;
    db::DataSet& linha = detalhe_->Q_DistribuicaoCusto;
    if (!linha.active()) return;
    const db::Field& empenho = linha.fieldByName("CODIGO_EMPENHO");
    // In Edit, a commitment that was 10 and is now 12 counts as changed; typed back to 10, it no
    // longer does. A row in Insert always counts as changed.
    const bool muda = linha.state() == db::State::Insert ||
                      (linha.state() == db::State::Edit && empenho.value() != empenho.oldValue());
    const bool travado = detalhe_entrada::AplicaContaNaLinha(linha, codigo_empenho, contaContabil, muda);
    // Button and edit are locked together. F3 tests the button's state, so the key is blocked as
    // well.
    b_objeto_custo->setEnabled(!travado);
    DBEdit1->setReadOnly(travado);
    PintaCampo(DBEdit1, !travado);
}

void TF_Nota_Entrada_Detalhe_Custo::DBEdit2Exit(QObject*) {
    db::DataSet& linha = detalhe_->Q_DistribuicaoCusto;
    // In Browse nothing is being changed, so merely passing through the edit must not alter the
    // row.
    if (plano_contas_unificado != 1 || !linha.active() || linha.state() == db::State::Browse) return;
    if (DBEdit2->text().trimmed().isEmpty()) return;
    verifica_conta_contabil(linha.fieldByName("CODIGO_EMPENHO").value());
}

// A browsed row is put in edit on the spot, while one in Insert or Edit is returned as it is. The
// emptiness test applies only to Browse.
db::DataSet* TF_Nota_Entrada_Detalhe_Custo::linhaEditavel() {
    db::DataSet& linha = detalhe_->Q_DistribuicaoCusto;
    if (!linha.active()) return nullptr;
    if (linha.state() == db::State::Browse) {
        if (linha.isEmpty()) return nullptr;
        linha.edit();
    }
    return &linha;
}

namespace {

// A column the query does not have is skipped silently, so a missing description does not stop the
// code from being written.
void escreve(db::DataSet& linha, const char* campo, const QVariant& valor) {
    if (db::Field* f = linha.findField(QString::fromLatin1(campo))) f->setValue(valor);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Custo::b_empenhoClick(QObject*) {
    DBEdit2->setFocus();
    QString descricao;
    const QVariant escolhido = detalhe_->PesquisaEmpenho(&descricao);
    // The row is opened for editing only after a pick, so cancelling the search leaves a browsed
    // row in Browse.
    db::DataSet* linha = escolhido.isNull() ? nullptr : linhaEditavel();
    if (!linha) return;
    escreve(*linha, "CODIGO_EMPENHO", escolhido);
    escreve(*linha, "DESCRICAO_EMPENHO", descricao);
    if (plano_contas_unificado == 1) verifica_conta_contabil(escolhido);
}

void TF_Nota_Entrada_Detalhe_Custo::b_objeto_custoClick(QObject*) {
    DBEdit1->setFocus();
    db::DataSet& atual = detalhe_->Q_DistribuicaoCusto;
    // A closed query gives a null commitment, for which ContaComVariosObjetos returns null, and
    // the search then offers every active cost object.
    const QVariant empenho = atual.active() ? atual.fieldByName("CODIGO_EMPENHO").value() : QVariant();
    QString descricao;
    const QVariant escolhido = detalhe_->PesquisaObjetoCusto(detalhe_->ContaComVariosObjetos(empenho), &descricao);
    db::DataSet* linha = escolhido.isNull() ? nullptr : linhaEditavel();
    if (!linha) return;
    escreve(*linha, "CODIGO_OBJETO_CUSTO", escolhido);
    escreve(*linha, "DESCRICAO_OBJETO_CUSTO", descricao);
}

void TF_Nota_Entrada_Detalhe_Custo::b_contaClick(QObject*) {
    DBEdit3->setFocus();
    const QVariant escolhido = detalhe_->PesquisaContaContabil();
    db::DataSet* linha = escolhido.isNull() ? nullptr : linhaEditavel();
    if (linha) escreve(*linha, "CONTA", escolhido);
}

} // namespace zelta
