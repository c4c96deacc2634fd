#include "receivables/U_Recebimento_Titulo_Cheque.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "receivables/U_Recebimento_Calculo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

QPointer<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

namespace {

QLabel* rotuloNomeado(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

core::Decimal Soma(db::DataSet& d, const char* campo) {
    core::Decimal total;
    if (!d.active()) return total;
    const db::Bookmark b = d.bookmark();
    for (d.first(); !d.eof(); d.next()) total = total + d.fieldByName(campo).asDecimal();
    if (d.bookmarkValid(b)) d.gotoBookmark(b);
    return total;
}

QList<core::Decimal> Valores(db::DataSet& d, const char* campo) {
    QList<core::Decimal> v;
    if (!d.active()) return v;
    for (d.first(); !d.eof(); d.next()) v << d.fieldByName(campo).asDecimal();
    return v;
}

} // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* owner)
    : TFilter(owner), form_(F_Recebimento_Titulo) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setCaption(QStringLiteral("Detalhes Recebimento"));
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Títulos"), this));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    if (form_) DBGrid1->setDataSource(&form_->DS_Recebimento_Titulo);
    const ui::ColumnSpec titulos[] = {
        {nullptr, "CODIGO_ESPECIE", "Espécie", 60}, {nullptr, "NUMERO_TITULO", "Título", 100},
        {nullptr, "VALOR_BRUTO", "Valor", 95},      {nullptr, "ACRESCIMOS", "Acréscimos", 90},
        {nullptr, "DESCONTOS", "Descontos", 90},    {nullptr, "VALOR_LIQUIDO", "Líquido", 95},
    };
    DBGrid1->addColumns(titulos, QStringLiteral("DBGrid1_"));
    ClientLayout()->addWidget(DBGrid1, 1);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("Modifica"), this);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("Exclui"), this);
    Label_Total = rotuloNomeado("Label_Total", this);
    ClientLayout()->addWidget(
        LinhaControles(this, {b_modifica, b_exclui, new QLabel(QStringLiteral("Total Líquido"), this), Label_Total}));
    auto* g = new QGridLayout;
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(110);
    b_conta = BotaoPesquisa("b_conta", this);
    Label12 = rotuloNomeado("Label12", this);
    Label6 = rotuloNomeado("Label6", this);
    Label22 = rotuloNomeado("Label22", this);
    Label16 = rotuloNomeado("Label16", this);
    Label11 = rotuloNomeado("Label11", this);
    g->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
    g->addWidget(LinhaControles(this, {Edit3, b_conta, Label12}), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 1, 0);
    g->addWidget(LinhaControles(this, {Label6, Label22}), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Agência"), this), 1, 2);
    g->addWidget(LinhaControles(this, {Label16, Label11}), 1, 3);
    ClientLayout()->addLayout(g);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Cheques"), this));
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setReadOnly(true);
    if (form_) DBGrid2->setDataSource(&form_->DS_Cheque_Pre);
    const ui::ColumnSpec cheques[] = {
        {nullptr, "CODIGO_BANCO", "Banco", 55}, {nullptr, "CODIGO_AGENCIA", "Agência", 60},
        {nullptr, "NUMERO_CONTA", "Conta", 80}, {nullptr, "NUMERO_CHEQUE", "Cheque", 70},
        {nullptr, "CLIENTE", "Sacado", 200},    {nullptr, "VALOR", "Valor", 95},
    };
    DBGrid2->addColumns(cheques, QStringLiteral("DBGrid2_"));
    ClientLayout()->addWidget(DBGrid2, 1);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona"), this);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Modifica"), this);
    SpeedButton3 = new ui::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Exclui"), this);
    Label_Total_Cheque = rotuloNomeado("Label_Total_Cheque", this);
    ClientLayout()->addWidget(
        LinhaControles(this, {SpeedButton1, SpeedButton2, SpeedButton3,
                              new QLabel(QStringLiteral("Total Cheques"), this), Label_Total_Cheque}));

    ui::bindClick(SpeedButton1, this, &TF_Recebimento_Titulo_Cheque::SpeedButton1Click);
    ui::bindClick(SpeedButton2, this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click);
    ui::bindClick(SpeedButton3, this, &TF_Recebimento_Titulo_Cheque::SpeedButton3Click);
    ui::bindClick(b_modifica, this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
    ui::bindClick(b_exclui, this, &TF_Recebimento_Titulo_Cheque::b_excluiClick);
    ui::bindClick(b_conta, this, &TF_Recebimento_Titulo_Cheque::b_contaClick);
    ui::bindExit(Edit3, this, &TF_Recebimento_Titulo_Cheque::Edit3Exit);
    DBGrid1->onDblClick = [this](QObject*) { ui::performClick(b_modifica); };
    DBGrid2->onDblClick = [this](QObject*) { ui::performClick(SpeedButton2); };
    ui::ControlEvents::of(Edit3)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b_conta->isEnabled()) return;
        key = 0;
        ui::performClick(b_conta);
    };
    onKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F4) key = 0;
    };
    resize(780, 560);
    fireCreate();
    // Creation: the title and cheque editors this dialog works through.
    F_Recebimento_Titulo_Banco_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Recebimento_Titulo_Cheque_Detalhe = new TF_Recebimento_Titulo_Cheque_Detalhe(this);
}

void TF_Recebimento_Titulo_Cheque::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    // 1.
    const bool nova = operacao_cheque == QLatin1String("N");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton3, b_exclui}) w->setEnabled(nova);
    // 2.
    AtualizaTotal();
    Valor_Total_Cheque();
    // 3.-4. The kind's account.
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT cc.numero_conta, t.permite_alterar_conta"
                          "  FROM ZELTA_FIN.TIPO_BAIXA t, ZELTA_FIN.CONTA_CORRENTE cc"
                          " WHERE cc.sequencial_conta_corrente (+) = t.sequencial_conta_corrente"
                          "   AND t.codigo_tipo_baixa = :tipo"),
           {{QStringLiteral("tipo"), form_ ? form_->Edit3->text().trimmed().toInt() : 0}});
    Edit3->setText(q.fieldByName("NUMERO_CONTA").asString());
    const bool altera = q.fieldByName("PERMITE_ALTERAR_CONTA").asInteger() != 0;
    ui::applyLook(Edit3, altera ? ui::Look::Editable : ui::Look::Disabled);
    b_conta->setEnabled(altera);
    if (!Edit3->text().trimmed().isEmpty()) Edit3Exit(nullptr);
    RegraUmCheque();
}

bool TF_Recebimento_Titulo_Cheque::Edit3Exit(QObject* sender) {
    const bool empresaLocal = LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("select C.sequencial_conta_corrente, C.nome nome_conta, B.codigo_banco, B.nome nome_banco,"
                       " A.codigo_agencia, A.nome nome_agencia"
                       "  from ZELTA_FIN.CONTA_CORRENTE C, ZELTA_FIN.AGENCIA A, ZELTA_FIN.BANCO B"
                       " where A.sequencial_agencia = C.sequencial_agencia and B.codigo_banco = A.codigo_banco"
                       "   and C.numero_conta = :conta and C.Ativa = 'S'"
                       "   and zelta_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa,"
                       " C.sequencial_conta_corrente) = 1") +
        (empresaLocal ? QStringLiteral(" and ((C.codigo_empresa = :empresa) or C.codigo_empresa in (select"
                                       " f.codigo_empresa from zelta_fis.filial f where f.codigo_empresa_filial ="
                                       " :empresa))")
                      : QString()));
    q.paramByName(QStringLiteral("conta")).setValue(Edit3->text().trimmed());
    q.paramByName(QStringLiteral("tipo_baixa")).setValue(form_ ? form_->Edit3->text().trimmed().toInt() : 0);
    if (empresaLocal) q.paramByName(QStringLiteral("empresa")).setValue(form_ ? form_->EmpresaBaixa() : 0);
    q.open();
    if (q.isEmpty()) {
        if (sender)
            ui::Dialogs::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, ui::mbOK);
        for (QLabel* l : {Label12, Label6, Label22, Label16, Label11}) l->clear();
        Edit3->setFocus();
        return false;
    }
    Label12->setText(q.fieldByName("NOME_CONTA").asString());
    Label6->setText(q.fieldByName("CODIGO_BANCO").asString());
    Label22->setText(q.fieldByName("NOME_BANCO").asString());
    Label16->setText(q.fieldByName("CODIGO_AGENCIA").asString());
    Label11->setText(q.fieldByName("NOME_AGENCIA").asString());
    return true;
}

void TF_Recebimento_Titulo_Cheque::b_contaClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(QStringLiteral(
        "select c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\", b.nome \"Banco\""
        "  from ZELTA_FIN.CONTA_CORRENTE c, ZELTA_FIN.AGENCIA a, ZELTA_FIN.BANCO b"
        " where a.sequencial_agencia = c.sequencial_agencia and b.codigo_banco = a.codigo_banco"
        "   and c.Ativa = 'S' and upper(c.nome) like :wordsearch"
        "   and zelta_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1"));
    p.Query.paramByName(QStringLiteral("tipo_baixa")).setValue(form_ ? form_->Edit3->text().trimmed().toInt() : 0);
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    Edit3Exit(b_conta);
}

void TF_Recebimento_Titulo_Cheque::AtualizaTotal() {
    if (form_)
        Label_Total->setText(
            ui::valueText(ui::ValueKind::Money, Soma(form_->Q_Recebimento_Titulo, "VALOR_LIQUIDO")));
}

void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    if (form_)
        Label_Total_Cheque->setText(ui::valueText(ui::ValueKind::Money, Soma(form_->Q_Cheque_Pre, "VALOR")));
}

void TF_Recebimento_Titulo_Cheque::RegraUmCheque() {
    if (!form_) return;
    const int titulos = form_->Q_Recebimento_Titulo.active() ? form_->Q_Recebimento_Titulo.recordCount() : 0;
    const int cheques = form_->Q_Cheque_Pre.active() ? form_->Q_Cheque_Pre.recordCount() : 0;
    SpeedButton1->setEnabled(operacao_cheque == QLatin1String("N") && PermiteAdicionarCheque(titulos, cheques));
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click() {
    if (!form_ || !F_Recebimento_Titulo_Cheque_Detalhe) return;
    operacao = QStringLiteral("N");
    F_Recebimento_Titulo_Cheque_Detalhe->mostra_valor = form_->Q_Cheque_Pre.isEmpty();
    F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(form_->Q_Cheque_Pre);
    RegraUmCheque();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click() {
    if (!form_ || !F_Recebimento_Titulo_Cheque_Detalhe || form_->Q_Cheque_Pre.isEmpty()) return;
    operacao = QStringLiteral("A");
    F_Recebimento_Titulo_Cheque_Detalhe->B_Novo->setEnabled(operacao_cheque == QLatin1String("N"));
    F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(form_->Q_Cheque_Pre);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click() {
    if (!form_ || form_->Q_Cheque_Pre.isEmpty()) return;
    // The cheque only leaves the settlement's cache; nothing is written before OK.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    form_->Q_Cheque_Pre.del();
    RegraUmCheque();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick() {
    if (!form_ || !F_Recebimento_Titulo_Banco_Detalhe || form_->Q_Recebimento_Titulo.isEmpty()) return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(form_->Q_Recebimento_Titulo);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick() {
    if (!form_ || !F_Recebimento_Titulo_Banco_Detalhe || form_->Q_Recebimento_Titulo.isEmpty()) return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(form_->Q_Recebimento_Titulo);
    AtualizaTotal();
    RegraUmCheque();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick(QObject* sender) {
    if (!form_) return;
    db::DataSet& titulos = form_->Q_Recebimento_Titulo;
    db::Query& cheques = form_->Q_Cheque_Pre;
    // 1.-2. To the printed cent.
    if (cheques.isEmpty() || !ValoresChequeConferem(Valores(titulos, "VALOR_LIQUIDO"), Valores(cheques, "VALOR"))) {
        ui::Dialogs::messageDlg(kMensagemValoresChequeDiferentes, ui::mtWarning, ui::mbOK);
        return;
    }
    // 3.-5. One unit: the cheques, a settlement row per title and a link per title and cheque.
    db::Query q(DataBaseName());
    {
        db::Transaction t(q.database());
        for (titulos.first(); !titulos.eof(); titulos.next())
            form_->ConfereTitulo(titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger());
        cheques.applyUpdates();
        QList<QVariant> chaves;
        for (cheques.first(); !cheques.eof(); cheques.next())
            chaves << cheques.fieldByName("SEQUENCIAL_CHEQUE_PRE").value();
        for (titulos.first(); !titulos.eof(); titulos.next()) {
            const qint64 id = qint64(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE")));
            q.sql().setText(QStringLiteral(
                "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,"
                " SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
                " ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1,"
                " CONTA_DESCONTO2, ID_EXECUCAO_BAIXA)"
                " SELECT :ID, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                " VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
                " CONTA_DESCONTO1, CONTA_DESCONTO2, :EXECUCAO FROM ZELTA_FIN.WORK_RECEBIMENTO"
                " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_CHEQUE_PRE = 1"));
            q.paramByName(QStringLiteral("ID")).setValue(id);
            q.paramByName(QStringLiteral("EXECUCAO")).setValue(form_->ExecucaoBaixa());
            q.paramByName(QStringLiteral("TITULO")).setValue(titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
            q.execSql();
            for (const QVariant& c : chaves) {
                db::Query l(DataBaseName());
                l.sql().setText(
                    QStringLiteral("INSERT INTO ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE,"
                                   " ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)"
                                   " VALUES (ZELTA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID, :CHEQUE)"));
                l.paramByName(QStringLiteral("ID")).setValue(id);
                l.paramByName(QStringLiteral("CHEQUE")).setValue(c);
                l.execSql();
            }
        }
        t.commit();
    }
    cheques.commitUpdates();
    // 6.-7.
    form_->b_executaClick();
    TFilter::B_OKClick(sender);
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(QObject* sender) {
    TFilter::B_CancelaClick(sender);
    // Nothing was written: the cheques and the titles' changes are dropped.
    if (form_) {
        if (form_->Q_Cheque_Pre.active()) form_->Q_Cheque_Pre.cancelUpdates();
        if (form_->Q_Recebimento_Titulo.active()) form_->Q_Recebimento_Titulo.cancelUpdates();
    }
}

} // namespace zelta
