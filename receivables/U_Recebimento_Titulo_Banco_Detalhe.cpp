#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "receivables/U_Recebimento_Calculo.h"
#include "receivables/U_Recebimento_Titulo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace zelta {

QPointer<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

namespace {

bool emEdicao(const db::DataSet* d) { return d && (d->state() == db::State::Edit || d->state() == db::State::Insert); }

} // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner), form_(F_Recebimento_Titulo) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setCaption(QStringLiteral("Detalhes Recebimento Título"));
    db::DataSource* ds = form_ ? &form_->DS_Recebimento_Titulo : nullptr;
    auto* g = new QGridLayout;
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    auto texto = [&](const char* nome, const char* campo) {
        return LigaCampo(new ui::DBText(QString::fromLatin1(nome), this), ds, campo);
    };
    auto edit = [&](const char* nome, const char* campo) {
        auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), this), ds, campo);
        e->setMaximumWidth(110);
        return e;
    };
    DBText1 = texto("DBText1", "CODIGO_ESPECIE");
    DBText2 = texto("DBText2", "NUMERO_TITULO");
    DBText3 = texto("DBText3", "DATA_VENCIMENTO");
    DBText4 = texto("DBText4", "VALOR");
    DBText5 = texto("DBText5", "VALOR_ABERTO");
    g->addWidget(rotulo(QStringLiteral("Título")), 0, 0);
    g->addWidget(LinhaControles(this, {DBText1, DBText2}), 0, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento")), 0, 2);
    g->addWidget(DBText3, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Valor")), 1, 0);
    g->addWidget(DBText4, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Valor em Aberto")), 1, 2);
    g->addWidget(DBText5, 1, 3);
    Radio_Bruto = new QRadioButton(QStringLiteral("&Bruto"), this);
    Radio_Bruto->setObjectName(QStringLiteral("Radio_Bruto"));
    Radio_Liquido = new QRadioButton(QStringLiteral("&Líquido"), this);
    Radio_Liquido->setObjectName(QStringLiteral("Radio_Liquido"));
    Radio_Bruto->setChecked(true);
    DBEdit1 = edit("DBEdit1", "VALOR_BRUTO");
    DBEdit6 = edit("DBEdit6", "VALOR_LIQUIDO");
    g->addWidget(Radio_Bruto, 2, 0);
    g->addWidget(DBEdit1, 2, 1);
    g->addWidget(Radio_Liquido, 2, 2);
    g->addWidget(DBEdit6, 2, 3);
    DBEdit7 = edit("DBEdit7", "ACRESCIMO1");
    DBEdit8 = edit("DBEdit8", "ACRESCIMO2");
    DBEdit9 = edit("DBEdit9", "DESCONTO1");
    DBEdit10 = edit("DBEdit10", "DESCONTO2");
    DBEdit11 = edit("DBEdit11", "CONTA_CA1");
    DBEdit12 = edit("DBEdit12", "CONTA_CA2");
    DBEdit13 = edit("DBEdit13", "CONTA_CD1");
    DBEdit14 = edit("DBEdit14", "CONTA_CD2");
    b_ca1 = BotaoPesquisa("b_ca1", this);
    b_ca2 = BotaoPesquisa("b_ca2", this);
    b_cd1 = BotaoPesquisa("b_cd1", this);
    b_cd2 = BotaoPesquisa("b_cd2", this);
    Label22 = new QLabel(this);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    const char* titulos[] = {"Acréscimo 1", "Acréscimo 2", "Desconto 1", "Desconto 2"};
    for (int i = 0; i < 4; ++i) {
        const LinhaConta l = linha(i);
        g->addWidget(rotulo(QString::fromUtf8(titulos[i])), 3 + i, 0);
        g->addWidget(l.valor, 3 + i, 1);
        g->addWidget(LinhaControles(this, {l.conta, l.botao}), 3 + i, 2);
        l.descricao->setMinimumWidth(200);
        g->addWidget(l.descricao, 3 + i, 3);
        ui::bindClick(l.botao, this, [this, i] { PesquisaConta(i); });
        ui::bindExit(l.conta, this, [this, i] { MostraConta(i); });
        ui::ControlEvents::of(l.conta)->onKeyDown = [b = l.botao](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    }
    ZozazoDBDateTimeEdit1 = LigaCampo(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), this), ds, "DATA");
    ZozazoDBDateTimeEdit1->setEnabled(false);
    g->addWidget(rotulo(QStringLiteral("Data")), 7, 0);
    g->addWidget(ZozazoDBDateTimeEdit1, 7, 1);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), ds, "OBSERVACAO");
    DBMemo1->setMaximumHeight(70);
    g->addWidget(rotulo(QStringLiteral("Observações")), 8, 0);
    g->addWidget(DBMemo1, 8, 1, 1, 3);
    ClientLayout()->addLayout(g);
    connect(Radio_Bruto, &QRadioButton::clicked, this, [this] { Verifica_Opcao(); });
    connect(Radio_Liquido, &QRadioButton::clicked, this, [this] { Verifica_Opcao(); });
    for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        ui::bindExit(e, this, &TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor);
    resize(620, 400);
    fireCreate();
}

TF_Recebimento_Titulo_Banco_Detalhe::LinhaConta TF_Recebimento_Titulo_Banco_Detalhe::linha(int i) const {
    switch (i) {
    case 0:
        return {DBEdit7, DBEdit11, b_ca1, Label22, "CONTA_CA1"};
    case 1:
        return {DBEdit8, DBEdit12, b_ca2, Label1, "CONTA_CA2"};
    case 2:
        return {DBEdit9, DBEdit13, b_cd1, Label2, "CONTA_CD1"};
    default:
        return {DBEdit10, DBEdit14, b_cd2, Label3, "CONTA_CD2"};
    }
}

int TF_Recebimento_Titulo_Banco_Detalhe::EmpresaContabil() const {
    return form_ ? TF_Recebimento_Titulo::EmpresaDe(form_->DBLookupComboBox1) : 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(QObject* sender) {
    // 1.
    DBEdit6->setEnabled(true);
    FirstTabField = ZozazoDBDateTimeEdit1->isEnabled() ? static_cast<QWidget*>(ZozazoDBDateTimeEdit1)
                    : Radio_Bruto->isChecked()         ? static_cast<QWidget*>(DBEdit1)
                                                       : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::FormShow(sender);
    B_Novo->setEnabled(false);
    // 2.
    Verifica_Opcao();
    // 3. Without a parameters row every switch reads 0.
    db::Query q(DataBaseName(), QStringLiteral("Q_Permite"));
    q.open(QStringLiteral("Select Rec_Acrescimo1_Permite_Conta, Rec_Acrescimo2_Permite_Conta, "
                          "Rec_Desconto1_Permite_Conta, Rec_Desconto2_Permite_Conta, "
                          "Rec_Acrescimo1_Permite_Valor, Rec_Acrescimo2_Permite_Valor, "
                          "Rec_Desconto1_Permite_Valor, Rec_Desconto2_Permite_Valor "
                          " From Zelta_Fin.Parametros "
                          " Where codigo_empresa = :empresa "),
           {{QStringLiteral("empresa"), EmpresaContabil()}});
    const char* contas[] = {"REC_ACRESCIMO1_PERMITE_CONTA", "REC_ACRESCIMO2_PERMITE_CONTA",
                            "REC_DESCONTO1_PERMITE_CONTA", "REC_DESCONTO2_PERMITE_CONTA"};
    const char* valores[] = {"REC_ACRESCIMO1_PERMITE_VALOR", "REC_ACRESCIMO2_PERMITE_VALOR",
                             "REC_DESCONTO1_PERMITE_VALOR", "REC_DESCONTO2_PERMITE_VALOR"};
    for (int i = 0; i < 4; ++i) {
        const LinhaConta l = linha(i);
        const bool conta = !q.isEmpty() && q.fieldByName(contas[i]).asInteger() == 1;
        const bool valor = !q.isEmpty() && q.fieldByName(valores[i]).asInteger() == 1;
        HabilitaControle(l.conta, conta);
        l.botao->setEnabled(conta);
        HabilitaControle(l.valor, valor);
        // 4.
        MostraConta(i);
    }
    if (SomenteContas) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10,
                                                          ZozazoDBDateTimeEdit1, Radio_Bruto, Radio_Liquido})
            HabilitaControle(w, false);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao() {
    const bool bruto = Radio_Bruto->isChecked();
    DBEdit1->setEnabled(bruto);
    ui::applyLook(DBEdit1, bruto ? ui::Look::Editable : ui::Look::Disabled);
    DBEdit6->setEnabled(!bruto);
    ui::applyLook(DBEdit6, bruto ? ui::Look::Disabled : ui::Look::Editable);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    if (!emEdicao(MainTable)) return;
    db::DataSet& d = *MainTable;
    ValoresRecebimento v;
    v.bruto = d.fieldByName("VALOR_BRUTO").asDecimal();
    v.liquido = d.fieldByName("VALOR_LIQUIDO").asDecimal();
    v.acrescimo1 = d.fieldByName("ACRESCIMO1").asDecimal();
    v.acrescimo2 = d.fieldByName("ACRESCIMO2").asDecimal();
    v.desconto1 = d.fieldByName("DESCONTO1").asDecimal();
    v.desconto2 = d.fieldByName("DESCONTO2").asDecimal();
    if (Radio_Bruto->isChecked()) {
        AtualizaValorRecebimento(v, ModoValorRecebimento::Bruto);
        d.fieldByName("VALOR_LIQUIDO").setAsDecimal(v.liquido);
    } else {
        AtualizaValorRecebimento(v, ModoValorRecebimento::Liquido);
        d.fieldByName("VALOR_BRUTO").setAsDecimal(v.bruto);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(QObject*) {
    // 1.
    ExecutaOnExit();
    if (MainTable && !emEdicao(MainTable)) MainTable->edit();
    Atualiza_Valor();
    if (!MainTable) return;
    db::DataSet& d = *MainTable;
    // 2.
    ValoresRecebimento v;
    v.bruto = d.fieldByName("VALOR_BRUTO").asDecimal();
    v.liquido = d.fieldByName("VALOR_LIQUIDO").asDecimal();
    v.acrescimo1 = d.fieldByName("ACRESCIMO1").asDecimal();
    v.acrescimo2 = d.fieldByName("ACRESCIMO2").asDecimal();
    v.desconto1 = d.fieldByName("DESCONTO1").asDecimal();
    v.desconto2 = d.fieldByName("DESCONTO2").asDecimal();
    v.contaAcrescimo1 = DBEdit11->text();
    v.contaAcrescimo2 = DBEdit12->text();
    v.contaDesconto1 = DBEdit13->text();
    v.contaDesconto2 = DBEdit14->text();
    d.fieldByName("ACRESCIMOS").setAsDecimal(v.acrescimos());
    d.fieldByName("DESCONTOS").setAsDecimal(v.descontos());
    // 3. In order; a negative amount would turn a discount into a charge.
    const QString recusa = VerificaValoresRecebimento(v);
    if (!recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        return;
    }
    // 4.
    ContasAceitas = {v.contaAcrescimo1, v.contaAcrescimo2, v.contaDesconto1, v.contaDesconto2};
    Tag = 1;
    close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(QObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    Tag = 0;
    close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(QObject*, ui::CloseAction&) {
    // The caller writes the row as it prepared it: changes made here are dropped unasked.
    if (emEdicao(MainTable)) MainTable->cancel();
}

void TF_Recebimento_Titulo_Banco_Detalhe::MostraConta(int i) {
    const LinhaConta l = linha(i);
    const QString numero = l.conta->text().trimmed();
    l.descricao->setText(numero.isEmpty()
                             ? QString()
                             : BuscaValor(QStringLiteral("ZELTA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CONTA"), FiltroEmpresaContabil(EmpresaContabil()), numero)
                                   .toString());
}

void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(int i) {
    const LinhaConta l = linha(i);
    l.conta->setFocus();
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(QStringLiteral("SELECT Descricao \"Descrição\", Conta \"Conta Contábil\""
                                         "  FROM ZELTA_FIS.CONTA_CONTABIL"
                                         " WHERE upper(descricao) like :wordsearch AND ") +
                          FiltroEmpresaContabil(EmpresaContabil()));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !MainTable) return;
    if (!emEdicao(MainTable)) MainTable->edit();
    MainTable->fieldByName(l.campo).setValue(v);
    MostraConta(i);
}

} // namespace zelta
