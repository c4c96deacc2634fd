#include "billing/U_Fretes_CTRC_Titulo.h"

#include "billing/U_Fretes_CTRC.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta {

namespace {

QVariant valor(const QString& sql, db::Query::Binds binds) { return db::Query::scalar(sql, std::move(binds)); }

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Where an edit's code is described, by edit name.
struct Descricao {
    const char* edit;
    const char* sql;
};
const Descricao kDescricoes[] = {
    {"Edit1", "SELECT DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C"},
    {"Edit2", "SELECT DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C"},
    {"Edit3", "SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C"},
    {"Edit4", "SELECT DESCRICAO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C"},
    {"Edit5", "SELECT DESCRICAO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C"},
};

} // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista) : TFilter(lista), lista_(lista) { montaTela(); }

void TF_Fretes_CTRC_Titulo::montaTela() {
    setObjectName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    setCaption(QStringLiteral("Informações para o Título"));
    const auto campo = [this](QFormLayout* f, QWidget* pai, const char* nome, const char* rotulo, QLabel** desc,
                              QLabel** rotuloOut = nullptr) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        *desc = new QLabel(pai);
        (*desc)->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome));
        (*desc)->setMinimumWidth(220);
        linha->addWidget(*desc, 1);
        auto* l = new QLabel(QString::fromUtf8(rotulo), pai);
        if (rotuloOut) *rotuloOut = l;
        f->addRow(l, linha);
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ui::runGuarded(this, [this, e] { EditExit(e); }); });
        return e;
    };
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* f1 = new QFormLayout(Panel1);
    GroupPagar = new QLabel(QStringLiteral("Título a Pagar"), Panel1);
    GroupPagar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f1->addRow(GroupPagar);
    Edit1 = campo(f1, Panel1, "Edit1", "Objeto de Custo", &lblEdit1);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    f1->addRow(QStringLiteral("Observação"), Memo1);
    Vencimento_Pagar = new ui::DateEdit(QStringLiteral("Vencimento_Pagar"), Panel1);
    lblVencimentoPagar = new QLabel(QStringLiteral("Vencimento"), Panel1);
    f1->addRow(lblVencimentoPagar, Vencimento_Pagar);
    Edit5 = campo(f1, Panel1, "Edit5", "Conta Contábil", &lblEdit5);
    ClientLayout()->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* f2 = new QFormLayout(Panel2);
    auto* g2 = new QLabel(QStringLiteral("Título a Receber"), Panel2);
    g2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f2->addRow(g2);
    Edit2 = campo(f2, Panel2, "Edit2", "Objeto de Custo", &lblEdit2);
    Edit3 = campo(f2, Panel2, "Edit3", "Espécie Cobrança", &lblEdit3);
    Vencimento_Receber = new ui::DateEdit(QStringLiteral("Vencimento_Receber"), Panel2);
    f2->addRow(QStringLiteral("Vencimento"), Vencimento_Receber);
    Memo2 = new QPlainTextEdit(Panel2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setMaximumHeight(60);
    f2->addRow(QStringLiteral("Observação"), Memo2);
    Edit4 = campo(f2, Panel2, "Edit4", "Conta Contábil", &lblEdit4, &lblContaReceber);
    ClientLayout()->addWidget(Panel2);
    ClientLayout()->addStretch(1);
    for (ui::DateEdit* d : {Vencimento_Pagar, Vencimento_Receber})
        connect(d, &QLineEdit::editingFinished, this,
                [this, d] { ui::runGuarded(this, [this, d] { VencimentoExit(d); }); });
}

QLabel* TF_Fretes_CTRC_Titulo::descricao(QLineEdit* e) const {
    const std::pair<QLineEdit*, QLabel*> pares[] = {
        {Edit1, lblEdit1}, {Edit2, lblEdit2}, {Edit3, lblEdit3}, {Edit4, lblEdit4}, {Edit5, lblEdit5}};
    for (const auto& [edit, label] : pares)
        if (edit == e) return label;
    return nullptr;
}

void TF_Fretes_CTRC_Titulo::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const bool g = LeConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    const bool c = !lista_->Q_Verifica_Coligada.isEmpty();
    const bool t = !lista_->Q_Terceiros.isEmpty();
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (lblContaReceber)
        lblContaReceber->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                             : QStringLiteral("Empenho"));

    const db::DataSet& frete = lista_->Q_Fretes;
    const int empresa = lista_->empresa();
    db::Query par(DataBaseName());
    par.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5128*/ OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE, "
        "       EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    par.paramByName(QStringLiteral("E")).setValue(empresa);
    par.open();
    const auto texto = [](const db::DataSet& d, const char* c) {
        return d.fieldByName(QString::fromLatin1(c)).asString();
    };
    if (!par.isEmpty()) {
        Edit2->setText(texto(par, "OBJETO_CUSTO_RECEBER_FRETE"));
        Edit3->setText(texto(par, "ESPECIE_COBRANCA_FRETE"));
        Vencimento_Receber->setDate(lista_->vencimento_receber);
        Edit5->setText(texto(par, "EMPENHO_FRETE"));
        const QVariant regiao =
            valor(QStringLiteral("SELECT ES.CODIGO_REGIAO_UF FROM ZELTA_VEN.ENTIDADE E, ZELTA_MAT.ESTADO ES "
                                 " WHERE E.ID_ENTIDADE = :R AND ES.UF = E.UF"),
                  {{QStringLiteral("R"), frete.fieldByName("ID_ENTIDADE_REMETENTE").value()}});
        if (regiao.isValid() && !regiao.isNull())
            Edit4->setText(regiao.toString() == QLatin1String("DE") ? texto(par, "EMPENHO_RECEBER_DE_FRETE")
                                                                    : texto(par, "EMPENHO_RECEBER_FE_FRETE"));
    }
    db::Query nat(DataBaseName());
    nat.sql().setText(
        QStringLiteral("SELECT /*PRG# 5128*/ INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER, "
                       "       OBJETO_CUSTO_PAGAR, OBJETO_CUSTO_RECEBER FROM ZELTA_PEC.NATUREZA_CARGA "
                       " WHERE ID_NATUREZA_CARGA = :N"));
    nat.paramByName(QStringLiteral("N")).setValue(frete.fieldByName("ID_NATUREZA_CARGA").value());
    nat.open();
    const std::pair<const char*, QLineEdit*> fixos[] = {{"CODIGO_EMPENHO_PAGAR", Edit5},
                                                        {"OBJETO_CUSTO_PAGAR", Edit1},
                                                        {"CODIGO_EMPENHO_RECEBER", Edit4},
                                                        {"OBJETO_CUSTO_RECEBER", Edit2}};
    for (const auto& [coluna, edit] : fixos) {
        const QString v = nat.isEmpty() ? QString() : texto(nat, coluna);
        const bool livre = v.isEmpty();
        if (!livre) edit->setText(v);
        edit->setEnabled(livre);
        edit->setStyleSheet(livre ? QString() : QStringLiteral("background: #f0f0f0;"));
    }
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) EditExit(e);
    const int incluiPagar = nat.isEmpty() ? 0 : nat.fieldByName("INCLUI_TITULO_PAGAR").asInteger();
    if (g || c) {
        Panel1->setVisible(incluiPagar == 1);
        resize(width(), incluiPagar == 1 ? 399 : 242);
        Panel2->setVisible(g);
        lblVencimentoPagar->setVisible(g);
        Vencimento_Pagar->setVisible(g);
        if (!g) {
            GroupPagar->setText(QStringLiteral("Nota de Entrada"));
            resize(width(), 242);
        } else {
            Vencimento_Pagar->setDate(lista_->vencimento_pagar);
            GroupPagar->setText(QStringLiteral("Título a Pagar"));
        }
    }
    if (t) {
        Panel1->setVisible(false);
        Panel2->setVisible(true);
        resize(width(), 239);
    }
}

void TF_Fretes_CTRC_Titulo::EditExit(QLineEdit* e) {
    const QString codigo = e->text().trimmed();
    QLabel* label = descricao(e);
    if (codigo.isEmpty()) {
        if (label) label->clear();
        return;
    }
    bool numero = false;
    const qlonglong valorCodigo = codigo.toLongLong(&numero);
    QVariant d;
    for (const Descricao& x : kDescricoes)
        if (e->objectName() == QLatin1String(x.edit) && numero)
            d = valor(QString::fromLatin1(x.sql), {{QStringLiteral("C"), valorCodigo}});
    if (!d.isValid() || d.isNull()) {
        e->clear();
        if (label) label->clear();
        return;
    }
    if (label) label->setText(d.toString());
    if (e != Edit4 && e != Edit5) return;
    // The budget item must be active and open to the financial side.
    const QString sql =
        plano_contas_unificado != 0
            ? QStringLiteral(
                  "SELECT MAX(E.ATIVO), MAX(E.TIPO_EMPENHO_FINANCEIRO) FROM ZELTA_GER.EMPENHO E, "
                  "ZELTA_FIS.CONTA_CONTABIL C "
                  " WHERE C.CONTA = E.CODIGO_EMPENHO AND E.CODIGO_EMPENHO = :C "
                  "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                  "ZELTA_FIS.FILIAL F "
                  "                                                     WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))")
            : QStringLiteral(
                  "SELECT MAX(ATIVO), MAX(TIPO_EMPENHO_FINANCEIRO) FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C");
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("C")).setValue(valorCodigo);
    if (plano_contas_unificado != 0) q.paramByName(QStringLiteral("EMP")).setValue(lista_->empresa());
    q.open();
    const bool unificado = plano_contas_unificado != 0;
    if (q.fields().value(0)->asInteger() == 0) {
        aviso(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
        if (PodeReceberFoco(e)) e->setFocus();
    }
    if (q.fields().value(1)->asInteger() == 0) {
        aviso(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                        : QStringLiteral("Empenho não ativado para Financeiro!!"));
        if (PodeReceberFoco(e)) e->setFocus();
    }
}

void TF_Fretes_CTRC_Titulo::VencimentoExit(ui::DateEdit* data) {
    // Today is a valid due date: the day is compared, not the server's clock.
    if (!data->isEmpty() && data->date() < DataHoraServidor().date()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data Inválida para o Vencimento"), ui::mtInformation, ui::mbOK);
        data->setFocus();
    }
}

void TF_Fretes_CTRC_Titulo::B_OKClick(QObject*) {
    lista_->objeto_custo = Edit1->text();
    lista_->observacao = Memo1->toPlainText();
    lista_->observacao_receber = Memo2->toPlainText();
    lista_->vencimento_pagar = Vencimento_Pagar->date();
    lista_->objeto_custo_receber = Edit2->text();
    lista_->especie_cobranca_receber = Edit3->text();
    lista_->vencimento_receber = Vencimento_Receber->date();
    lista_->empenho_receber = Edit4->text();
    lista_->empenho_pagar = Edit5->text();
    setModalResult(ui::mrOk);
}

void TF_Fretes_CTRC_Titulo::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

} // namespace zelta
