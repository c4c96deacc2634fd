/*
 * Builds the dialog that edits one freight payment of a load, together with the payment's
 * components and its instalments. The payment's own fields are bound to a data source of the load
 * editor that opens the dialog, and the handlers reach the same row through MainTable; the two
 * child lists are queries of this dialog, keyed by the payment's ID. Leaving a field looks up
 * names, clears data that excludes the new entry and enables or locks other fields, all from the
 * row's current values, so FormShow runs the same handlers to set the first state. Child rows are
 * edited in small dialogs built on demand, after which both lists are read again. Closing is held
 * back while the payment fails its final check.
 */
#include "shipping/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "shipping/U_PagamentoFrete_Regras.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// True while a row is being changed or added. Handlers test this before they write to the payment,
// because they also run when the dialog is merely being shown.
bool emEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }
// Text made of spaces counts as empty too, so a blank typed into a bank field does not lock the
// CNPJ.
bool vazio(const db::Field& f) { return f.asString().trimmed().isEmpty(); }

// Never returns: after the message it throws Abort, so a beforePost handler that calls it stops
// the post and the row stays in edit with what was typed.
void recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    throw Abort();
}

// One row of a payment's components or instalments, edited on the payment
// dialog's list; the list's checks before post refuse what is missing.
class EditorLinha : public TF_DetailGrid5 {
public:
    // Prepares an empty form; the caller adds the fields to form and then calls fireCreate itself,
    // since at this point there are no controls yet.
    EditorLinha(QWidget* owner, const char* nome, const char* titulo) : TF_DetailGrid5(owner) {
        setObjectName(QString::fromLatin1(nome));
        setCaption(QString::fromUtf8(titulo));
        auto* painel = new QWidget(this);
        form = new QFormLayout(painel);
        ClientLayout()->addWidget(painel);
        ClientLayout()->addStretch(1);
        resize(460, 200);
    }
    // Public so that EditaComponente and EditaParcela can add their rows. The layout belongs to
    // the panel it was built on, so nobody deletes it here.
    QFormLayout* form = nullptr;
};

// Adds a labelled edit bound to one column. Names and columns are plain ASCII and go through
// fromLatin1; the label goes through fromUtf8 because labels such as "Dígito" carry accents that
// Latin-1 decoding would garble.
ui::DBEdit* campo(QWidget* pai, QFormLayout* form, db::DataSource* ds, const char* nome, const char* coluna, const char* rotulo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(coluna));
    form->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

// Adds a labelled combo box that shows a text and stores a code. The columns are fixed here as
// CODIGO and DESCRICAO, so a query used as fonte must return columns under those names; this is
// why the SELECTs below alias theirs.
ui::DBLookupComboBox* lista(QWidget* pai, QFormLayout* form, db::DataSource* ds, db::DataSource* fonte, const char* nome,
                            const char* coluna, const char* rotulo) {
    auto* c = new ui::DBLookupComboBox(QString::fromLatin1(nome), pai);
    c->keyField = QStringLiteral("CODIGO");
    c->listField = QStringLiteral("DESCRICAO");
    c->setListSource(fonte);
    c->setDataSource(ds);
    c->setDataField(QString::fromLatin1(coluna));
    form->addRow(QString::fromUtf8(rotulo), c);
    return c;
}

// Fills a tab with a read-only grid and a column of three buttons. The buttons come back through
// botoes, which holds the addresses of the dialog's pointers in the order add, modify, delete.
// Changing that order would wire the click handlers to the wrong buttons.
ui::DataGrid* paginaLista(ui::TabSheet* aba, const char* nome, db::DataSource* ds, std::array<ui::SpeedButton**, 3> botoes,
                          const char* prefixo) {
    auto* linha = new QHBoxLayout(aba);
    auto* grade = new ui::DataGrid(QString::fromLatin1(nome), aba);
    grade->setReadOnly(true);
    grade->setDataSource(ds);
    linha->addWidget(grade, 1);
    auto* coluna = new QVBoxLayout;
    const char* titulos[] = {"Adiciona", "Modifica", "Exclui"};
    const char* nomes[] = {"B_Add", "B_Mod", "B_Exclui"};
    // The object name joins the action and the prefix: with prefix "Comp" the buttons are
    // B_AddComp, B_ModComp and B_ExcluiComp.
    for (int i = 0; i < 3; ++i) {
        *botoes[i] = new ui::SpeedButton(QString::fromLatin1(nomes[i]) + QString::fromLatin1(prefixo), QString::fromLatin1(titulos[i]), aba);
        coluna->addWidget(*botoes[i]);
    }
    coluna->addStretch(1);
    linha->addLayout(coluna);
    return grade;
}

} // namespace

// Sets up the SQL, the row rules, the controls and the events, in that order. romaneio is used
// right away as the owner and for its DS_PagamentoFrete, so it must not be null and has to outlive
// the dialog.
TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(TF_Faturamento_Detalhe_Romaneio* romaneio)
    : TF_DetailGrid5(romaneio), Q_TipoPagamento(DataBaseName(), QStringLiteral("Q_TipoPagamento")),
      Q_AntecipacaoParcela(DataBaseName(), QStringLiteral("Q_AntecipacaoParcela")),
      Q_ComponentesPagFrete(DataBaseName(), QStringLiteral("Q_ComponentesPagFrete")),
      Q_InformacoesPagPrazo(DataBaseName(), QStringLiteral("Q_InformacoesPagPrazo")),
      Upd_ComponentesPagFrete(QStringLiteral("Upd_ComponentesPagFrete")), Upd_InformacoesPagPrazo(QStringLiteral("Upd_InformacoesPagPrazo")),
      DS_TipoPagamento(QStringLiteral("DS_TipoPagamento"), &Q_TipoPagamento),
      DS_AntecipacaoParcela(QStringLiteral("DS_AntecipacaoParcela"), &Q_AntecipacaoParcela),
      DS_ComponentesPagFrete(QStringLiteral("DS_ComponentesPagFrete"), &Q_ComponentesPagFrete),
      DS_InformacoesPagPrazo(QStringLiteral("DS_InformacoesPagPrazo"), &Q_InformacoesPagPrazo), romaneio_(romaneio) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioPagamentoFrete"));
    setCaption(QStringLiteral("Detalhes Pagamento de Frete"));
    // The text shown holds the code and the description, while the bare code is what goes to
    // TIPO_PAGAMENTO.
    Q_TipoPagamento.sql().setText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM ZELTA_FIS.V_TIPO_PAGAMENTO_FRETE ORDER BY CODIGO"));
    // A fixed list served through DUAL, so that the combo box can read it like a table.
    Q_AntecipacaoParcela.sql().setText(QStringLiteral(
        "SELECT '0' CODIGO, 'Não permite antecipar ' DESCRICAO FROM DUAL UNION ALL "
        "SELECT '1', 'Permite antecipar as parcelas' FROM DUAL UNION ALL "
        "SELECT '2', 'Permite antecipar as parcelas mediante confirmação' FROM DUAL"));
    // The outer join keeps a component whose type has no row in the view. With type 7 missing
    // there, DESC_TIPO would read "7 - ", as Oracle treats the null description as empty text in a
    // concatenation. DESC_TIPO is worked out by this SELECT and is not written by the statements
    // below.
    Q_ComponentesPagFrete.sql().setText(QStringLiteral(
        "SELECT C.ID_ROM_COMPONENTES_PAG_FRETE, C.ID_ROMANEIO_PAGAMENTO_FRETE, C.TIPO_COMPONENTE, C.VALOR_COMPONENTE, C.DESCRICAO, "
        "       C.TIPO_COMPONENTE || ' - ' || T.DESCRICAO DESC_TIPO "
        "  FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE C, ZELTA_FIS.V_TIPO_COMPONENTE_FRETE T "
        " WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID AND T.TIPO_COMPONENTE (+) = C.TIPO_COMPONENTE "
        " ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE"));
    Q_InformacoesPagPrazo.sql().setText(QStringLiteral(
        "SELECT ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA "
        "  FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID ORDER BY DATA_VENCIMENTO"));
    Upd_ComponentesPagFrete.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
        " TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (:ID_ROM_COMPONENTES_PAG_FRETE, :ID_ROMANEIO_PAGAMENTO_FRETE, "
        " :TIPO_COMPONENTE, :VALOR_COMPONENTE, :DESCRICAO)"));
    // The WHERE uses the OLD_ parameter, the key as the row was read. The payment's ID is not in
    // the SET list: a component cannot move to another payment.
    Upd_ComponentesPagFrete.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE SET TIPO_COMPONENTE = :TIPO_COMPONENTE, VALOR_COMPONENTE = :VALOR_COMPONENTE, "
        " DESCRICAO = :DESCRICAO WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    Upd_ComponentesPagFrete.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    Upd_InformacoesPagPrazo.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, "
        " VALOR_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE, :DATA_VENCIMENTO, :VALOR_PARCELA)"));
    Upd_InformacoesPagPrazo.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR_PARCELA = :VALOR_PARCELA "
        " WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    Upd_InformacoesPagPrazo.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    // Posting a child row keeps it in the query's cache; it reaches the tables through these
    // update objects when applyUpdates runs. Code that deletes or posts rows on its own, such as
    // the loop in cbTipoPagamentoExit, must therefore apply them too.
    for (auto [q, u] : {std::pair{&Q_ComponentesPagFrete, &Upd_ComponentesPagFrete}, std::pair{&Q_InformacoesPagPrazo, &Upd_InformacoesPagPrazo}}) {
        q->setCachedUpdates(true);
        q->setUpdateObject(u);
    }
    // A new row takes its own key from the sequence and its payment from the current MainTable
    // row, so both keys are filled before the user types anything. The payment must already have
    // its ID by then.
    Q_ComponentesPagFrete.onNewRecord = [this](db::DataSet& d) {
        d.fieldByName("ID_ROM_COMPONENTES_PAG_FRETE").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE")));
        d.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").setValue(pagamento());
    };
    Q_InformacoesPagPrazo.onNewRecord = [this](db::DataSet& d) {
        d.fieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO")));
        d.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").setValue(pagamento());
    };
    // The rule returns the text of the refusal, or an empty text when the row may be posted.
    Q_ComponentesPagFrete.beforePost = [](db::DataSet& d) {
        const QString r = ValidaComponentePagamento(d.fieldByName("TIPO_COMPONENTE").value(), d.fieldByName("VALOR_COMPONENTE").value(),
                                                    d.fieldByName("DESCRICAO").value());
        if (!r.isEmpty()) recusa(r);
    };
    Q_InformacoesPagPrazo.beforePost = [](db::DataSet& d) {
        const db::Field& vencimento = d.fieldByName("DATA_VENCIMENTO");
        // Tells the rule whether the due date is new or altered. Raising an instalment from 100.00
        // to 120.00 with its date untouched gives false; a new instalment gives true whatever its
        // date.
        const bool mudou = d.state() == db::State::Insert || vencimento.value() != vencimento.oldValue();
        const QString r = ValidaParcelaPagamento(d.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").asFloat(),
                                                 d.fieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO").asFloat(), vencimento.value(),
                                                 d.fieldByName("VALOR_PARCELA").value(), mudou);
        if (!r.isEmpty()) recusa(r);
    };

    // Edits in the fields below go straight to the load editor's payment row. The handlers use
    // MainTable instead, so whoever opens the dialog has to set MainTable to the data set behind
    // this source.
    db::DataSource* ds = &romaneio->DS_PagamentoFrete;
    auto* painel = new QWidget(this);
    auto* form = new QFormLayout(painel);
    // Puts an edit, a search button and a name label on one line and hands the button and the
    // label back by reference.
    const auto comRotulo = [&](ui::DBEdit* e, QLabel*& rotulo, QPushButton*& busca, const char* nomeBusca) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        busca = new QPushButton(QStringLiteral("..."), painel);
        busca->setObjectName(QString::fromLatin1(nomeBusca));
        // Without focus of its own, the button leaves the cursor in the edit when clicked, so the
        // search opens without first setting off the edit's exit handler on a half-typed code.
        busca->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(busca);
        rotulo = new QLabel(painel);
        linha->addWidget(rotulo, 1);
        return linha;
    };
    QPushButton *buscaResponsavel = nullptr, *buscaBanco = nullptr;
    edtResponsavel = new ui::DBEdit(QStringLiteral("edtResponsavel"), painel);
    edtResponsavel->setDataSource(ds);
    edtResponsavel->setDataField(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"));
    form->addRow(QStringLiteral("Responsável Pagamento"), comRotulo(edtResponsavel, lblResponsavel, buscaResponsavel, "btnPesquisaResponsavel"));
    cbTipoPagamento = lista(painel, form, ds, &DS_TipoPagamento, "cbTipoPagamento", "TIPO_PAGAMENTO", "Tipo Pagamento");
    edtValorTotalFrete = campo(painel, form, ds, "edtValorTotalFrete", "VALOR_TOTAL_FRETE", "Valor Total Frete");
    edtValorContrato = campo(painel, form, ds, "edtValorContrato", "VALOR_CONTRATO", "Valor Contrato");
    edtValorAdiantamento = campo(painel, form, ds, "edtValorAdiantamento", "VALOR_ADIANTAMENTO", "Valor Adiantamento");
    edtBanco = new ui::DBEdit(QStringLiteral("edtBanco"), painel);
    edtBanco->setDataSource(ds);
    edtBanco->setDataField(QStringLiteral("CODIGO_BANCO"));
    form->addRow(QStringLiteral("Banco"), comRotulo(edtBanco, lblBanco, buscaBanco, "btnPesquisaBanco"));
    edtAgencia = campo(painel, form, ds, "edtAgencia", "AGENCIA", "Agencia");
    edtDigito = campo(painel, form, ds, "edtDigito", "DIGITO_AGENCIA", "Dígito");
    edtCNPJ = campo(painel, form, ds, "edtCNPJ", "CNPJ_EPEF", "CNPJ da IPEF");
    edtChavePix = campo(painel, form, ds, "edtChavePix", "CHAVE_PIX", "Chave PIX");
    edtChavePix->setMaxLength(60);
    cbAltoDesempenho = new ui::DBCheckBox(QStringLiteral("cbAltoDesempenho"), QStringLiteral("Operação de Transporte de Alto Desempenho"), painel);
    cbPermiteAntecipar = new ui::DBCheckBox(QStringLiteral("cbPermiteAntecipar"), QStringLiteral("Permite antecipar o Adiantamento"), painel);
    // Both boxes store "1" or "0". Their columns are set after the loop, since that is the one
    // thing in which their setup differs.
    for (ui::DBCheckBox* c : {cbAltoDesempenho, cbPermiteAntecipar}) {
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataSource(ds);
        form->addRow(QString(), c);
    }
    cbAltoDesempenho->setDataField(QStringLiteral("TRANSPORTE_ALTO_DESEMPENHO"));
    cbPermiteAntecipar->setDataField(QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"));
    cbAntecipacaoParcela = lista(painel, form, ds, &DS_AntecipacaoParcela, "cbAntecipacaoParcela", "ANTECIPACAO_PARCELA", "Antecipação Parcela");
    ClientLayout()->addWidget(painel);

    pcPagamento = new ui::PageControl(QStringLiteral("pcPagamento"), this);
    tsComponentes = pcPagamento->addPage(QStringLiteral("tsComponentes"), QStringLiteral("Componentes do Pagamento do Frete"));
    tsPrazo = pcPagamento->addPage(QStringLiteral("tsPrazo"), QStringLiteral("Informações do Pagamento a Prazo"));
    gridComponentes = paginaLista(tsComponentes, "gridComponentes", &DS_ComponentesPagFrete, {&B_AddComp, &B_ModComp, &B_ExcluiComp}, "Comp");
    gridComponentes->addColumn(QStringLiteral("colTipo"), QStringLiteral("DESC_TIPO"), QStringLiteral("Tipo"), 260);
    gridComponentes->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR_COMPONENTE"), QStringLiteral("Valor"), 110);
    gridPrazo = paginaLista(tsPrazo, "gridPrazo", &DS_InformacoesPagPrazo, {&B_AddPrazo, &B_ModPrazo, &B_ExcluiPrazo}, "Prazo");
    gridPrazo->addColumn(QStringLiteral("colVencimento"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data Vencimento"), 120);
    gridPrazo->addColumn(QStringLiteral("colValorParcela"), QStringLiteral("VALOR_PARCELA"), QStringLiteral("Valor Parcela"), 110);
    ClientLayout()->addWidget(pcPagamento, 1);
    // One handler serves both queries and refreshes both pairs of buttons. When the first list
    // opens the other may still be closed, hence the active() tests; the second opening then
    // corrects its own pair. The buttons are worked out only on opening, so a change in the number
    // of rows has to be followed by AbreDetalhes.
    for (db::Query* q : {&Q_ComponentesPagFrete, &Q_InformacoesPagPrazo})
        q->afterOpen = [this](db::DataSet&) {
            B_ModComp->setEnabled(Q_ComponentesPagFrete.active() && !Q_ComponentesPagFrete.isEmpty());
            B_ExcluiComp->setEnabled(B_ModComp->isEnabled());
            B_ModPrazo->setEnabled(Q_InformacoesPagPrazo.active() && !Q_InformacoesPagPrazo.isEmpty());
            B_ExcluiPrazo->setEnabled(B_ModPrazo->isEnabled());
        };
    // The right-hand side is evaluated first, so f is a copy of the handler set in the loop above
    // and not this new one; calling it does not recurse. Dropping the call would leave the buttons
    // in their old state.
    Q_ComponentesPagFrete.afterOpen = [f = Q_ComponentesPagFrete.afterOpen](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR_COMPONENTE"), ui::ValueKind::Money);
        f(d);
    };
    Q_InformacoesPagPrazo.afterOpen = [f = Q_InformacoesPagPrazo.afterOpen](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR_PARCELA"), ui::ValueKind::Money);
        f(d);
    };

    ui::bindExit(edtResponsavel, this, [this](QObject*) { edtResponsavelExit(); });
    ui::bindExit(edtBanco, this, [this](QObject*) { edtBancoExit(); });
    ui::bindExit(edtAgencia, this, [this](QObject*) { DadosBancoExit(edtAgencia); });
    ui::bindExit(edtDigito, this, [this](QObject*) { DadosBancoExit(edtDigito); });
    ui::bindExit(edtCNPJ, this, [this](QObject*) { edtCNPJExit(); });
    ui::bindExit(cbTipoPagamento, this, [this](QObject*) { cbTipoPagamentoExit(); });
    // Choosing from the list reacts at once instead of waiting for the focus to leave. The handler
    // then runs again on exit, which does no harm: after a "yes" there are no instalments left to
    // ask about, and after a "no" the type is already back to 1.
    cbTipoPagamento->onCloseUp = [this](QObject*) { ui::runGuarded(this, [&] { cbTipoPagamentoExit(); }); };
    ui::bindExit(edtValorAdiantamento, this, [this](QObject*) { edtValorAdiantamentoExit(); });
    // Shared by the two search buttons. An invalid or null result means nothing was chosen and the
    // row stays as it was. Otherwise the payment is put into edit if needed, the code is written
    // and the field's exit handler (saida) is called directly, because setting a field by code
    // does not move the focus and so would not set it off.
    const auto pesquisa = [this](const char* sql, const char* coluna, auto saida) {
        if (!MainTable || !F_PesquisaGlobal5) return;
        const QVariant v = F_PesquisaGlobal5->Open(QString::fromUtf8(sql), {}, 1, 2, 1, pgWordSearch, QString());
        if (!v.isValid() || v.isNull()) return;
        if (!emEdicao(*MainTable)) MainTable->edit();
        MainTable->fieldByName(coluna).setValue(v);
        (this->*saida)();
    };
    // The slot captures pesquisa by value, since the local lambda is gone once the constructor
    // ends.
    connect(buscaBanco, &QPushButton::clicked, this, [this, pesquisa] {
        ui::runGuarded(this, [&] {
            pesquisa("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM ZELTA_FIN.BANCO ORDER BY CODIGO_BANCO", "CODIGO_BANCO",
                     &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtBancoExit);
        });
    });
    connect(buscaResponsavel, &QPushButton::clicked, this, [this, pesquisa] {
        ui::runGuarded(this, [&] {
            pesquisa("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", NOME \"Nome Fantasia\" FROM ZELTA_VEN.ENTIDADE ORDER BY ID_ENTIDADE",
                     "ID_RESPONSAVEL_PAGAMENTO", &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtResponsavelExit);
        });
    });
    ui::bindClick(B_AddComp, this, [this](QObject*) { AdicionaComponente(); });
    ui::bindClick(B_AddPrazo, this, [this](QObject*) { AdicionaParcela(); });
    ui::bindClick(B_ModComp, this, [this](QObject*) { ModificaLinha(Q_ComponentesPagFrete); });
    ui::bindClick(B_ModPrazo, this, [this](QObject*) { ModificaLinha(Q_InformacoesPagPrazo); });
    ui::bindClick(B_ExcluiComp, this, [this](QObject*) { ExcluiLinha(Q_ComponentesPagFrete); });
    ui::bindClick(B_ExcluiPrazo, this, [this](QObject*) { ExcluiLinha(Q_InformacoesPagPrazo); });
    resize(640, 620);
    // Comes last, when the controls exist and the events are bound.
    fireCreate();
}

// The current payment's ID, or 0 without a MainTable. B_SairClick takes 0 as "no payment to
// check".
double TF_Faturamento_Detalhe_RomaneioPagamentoFrete::pagamento() const {
    return MainTable ? MainTable->fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").asFloat() : 0;
}

bool TF_Faturamento_Detalhe_RomaneioPagamentoFrete::editando() const { return MainTable && emEdicao(*MainTable); }

// Reads both child lists again for the current payment. It runs after each child dialog or
// deletion, which brings the server's DESC_TIPO and the due-date order up to date and, through
// afterOpen, the state of the buttons.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AbreDetalhes() {
    for (db::Query* q : {&Q_ComponentesPagFrete, &Q_InformacoesPagPrazo}) {
        q->close();
        q->open({{QStringLiteral("ID"), pagamento()}});
    }
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(QObject* sender) {
    pcPagamento->setActivePage(tsComponentes);
    // The lookup queries have to be open before reloadList fills the combo boxes from them.
    for (db::Query* q : {&Q_TipoPagamento, &Q_AntecipacaoParcela}) {
        q->close();
        q->open();
    }
    cbTipoPagamento->reloadList();
    cbAntecipacaoParcela->reloadList();
    if (MainTable && !MainTable->fieldByName("ID_RESPONSAVEL_PAGAMENTO").isNull())
        lblResponsavel->setText(MainTable->fieldByName("FANTASIA").asString());
    if (MainTable) lblBanco->setText(MainTable->fieldByName("NOME_BANCO").asString());
    // The instalments must be loaded before cbTipoPagamentoExit, which looks at them to decide
    // whether the type 0 needs a confirmation.
    AbreDetalhes();
    cbTipoPagamentoExit();
    HabilitaBanco();
    HabilitaCNPJ();
    FirstTabField = edtResponsavel;
    TF_DetailGrid5::FormShow(sender);
}

// Fills the name of the responsible entity. An empty code is left alone; an unknown one gives a
// message, and then the code, FANTASIA and the label are cleared. Unlike edtBancoExit it does not
// throw, so the caller carries on.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtResponsavelExit() {
    if (!MainTable) return;
    db::Field& id = MainTable->fieldByName("ID_RESPONSAVEL_PAGAMENTO");
    if (id.isNull() || vazio(id)) return;
    const QVariant nome = BuscaValor(QStringLiteral("ZELTA_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"),
                                     QString(), id.value());
    if (!nome.isNull()) {
        MainTable->fieldByName("FANTASIA").setValue(nome);
        lblResponsavel->setText(nome.toString());
        return;
    }
    ui::Dialogs::messageDlg(QStringLiteral("Entidade não encontrada. Por favor, verifique!"), ui::mtError, ui::mbOK);
    edtResponsavel->setFocus();
    id.clear();
    MainTable->fieldByName("FANTASIA").clear();
    lblResponsavel->clear();
}

// Looks up the bank's name and then applies the rule that bank data and CNPJ exclude each other.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtBancoExit() {
    if (!MainTable) return;
    db::Field& banco = MainTable->fieldByName("CODIGO_BANCO");
    if (vazio(banco)) {
        lblBanco->clear();
    } else {
        const QVariant nome =
            BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), banco.value());
        if (nome.isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("Banco não encontrado. Por favor, verifique!"), ui::mtError, ui::mbOK);
            edtBanco->setFocus();
            banco.clear();
            MainTable->fieldByName("NOME_BANCO").clear();
            lblBanco->clear();
            // The Abort below skips DadosBancoExit, so the CNPJ field is brought in line with the
            // cleared bank code here.
            HabilitaCNPJ();
            throw Abort();
        }
        MainTable->fieldByName("NOME_BANCO").setValue(nome);
        lblBanco->setText(nome.toString());
    }
    DadosBancoExit(edtBanco);
}

// Common exit of the bank, branch and digit fields; the column comes from the control itself. Bank
// data and CNPJ_EPEF are two alternatives, and the one entered last wins: with a CNPJ in the row,
// leaving the branch field with "1234" clears the CNPJ. Leaving it empty clears nothing.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DadosBancoExit(ui::DBEdit* controle) {
    if (!MainTable) return;
    const QString coluna = controle->dataField();
    if (editando() && !vazio(MainTable->fieldByName(coluna)) && !vazio(MainTable->fieldByName("CNPJ_EPEF")))
        MainTable->fieldByName("CNPJ_EPEF").clear();
    HabilitaCNPJ();
}

// The CNPJ can be typed only while bank, branch and digit are all blank; a single one of them is
// enough to lock it.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaCNPJ() {
    if (!MainTable) return;
    const bool livre = vazio(MainTable->fieldByName("CODIGO_BANCO")) && vazio(MainTable->fieldByName("AGENCIA")) &&
                       vazio(MainTable->fieldByName("DIGITO_AGENCIA"));
    HabilitaComponente(edtCNPJ, livre);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaBanco() {
    if (!MainTable) return;
    const bool livre = vazio(MainTable->fieldByName("CNPJ_EPEF"));
    // Read before the loop below changes the fields. Comparing the old state with the new one
    // moves the focus only when the bank fields have just been released, and not each time the
    // user leaves an empty CNPJ.
    const bool estava = !edtBanco->isReadOnly();
    for (ui::DBEdit* e : {edtBanco, edtAgencia, edtDigito}) HabilitaComponente(e, livre);
    if (livre && !estava && isVisible()) edtBanco->setFocus();
}

// The other direction of the rule in DadosBancoExit: a CNPJ clears the bank data. The bank's name
// and its label go along, as they would otherwise describe a code that is no longer there.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtCNPJExit() {
    if (!MainTable) return;
    if (editando() && !vazio(MainTable->fieldByName("CNPJ_EPEF")) &&
        (!vazio(MainTable->fieldByName("CODIGO_BANCO")) || !vazio(MainTable->fieldByName("AGENCIA")) ||
         !vazio(MainTable->fieldByName("DIGITO_AGENCIA")))) {
        for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"}) MainTable->fieldByName(c).clear();
        lblBanco->clear();
    }
    HabilitaBanco();
}

// Applies the payment type: 1 works with instalments and an advance, 0 with neither. Changing to 0
// while instalments exist asks first. Outside an edit it alters no payment type or instalment and
// just arranges the tab and the fields, which is what FormShow needs for a payment opened for
// viewing.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::cbTipoPagamentoExit() {
    if (!MainTable) return;
    db::Field& tipo = MainTable->fieldByName("TIPO_PAGAMENTO");
    if (!tipo.isNull() && tipo.asInteger() == 0 && editando()) {
        if (Q_InformacoesPagPrazo.active() && !Q_InformacoesPagPrazo.isEmpty()) {
            if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. "
                                                       "Se Continuar Será Apagada."),
                                        ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
                // Each pass deletes the first row and applies the deletion immediately, so the
                // instalments are gone from here on, without waiting for the payment to be saved.
                // Since the list shrinks, going back to the first row until it is empty reaches
                // them all.
                while (!Q_InformacoesPagPrazo.isEmpty()) {
                    Q_InformacoesPagPrazo.first();
                    Q_InformacoesPagPrazo.del();
                    Q_InformacoesPagPrazo.applyUpdates();
                    Q_InformacoesPagPrazo.commitUpdates();
                }
            } else {
                // Refused: the type returns to 1 and the instalments stay.
                tipo.setValue(1);
            }
        }
        // The type is read again because the answer above may have set it back to 1. With an
        // advance of 500.00, a "yes" sets the advance to 0 and a "no" keeps it.
        if (tipo.asInteger() == 0 && core::Decimal::fromVariant(MainTable->fieldByName("VALOR_ADIANTAMENTO").value()) > 0)
            MainTable->fieldByName("VALOR_ADIANTAMENTO").setValue(0);
    }
    // A null type counts as not being in instalments, so the tab is hidden and the advance locked
    // until a type is chosen.
    const bool prazo = !tipo.isNull() && tipo.asInteger() == 1;
    tsPrazo->setTabVisible(prazo);
    HabilitaComponente(edtValorAdiantamento, prazo);
    HabilitaAntecipar();
}

// Anticipating the advance makes sense only with an advance above zero. When it falls to 0, a
// ticked box is unticked and, during an edit, the column is set to 0 as well, so no permission
// stays behind for an advance that does not exist. The focus goes to the box only at the moment it
// becomes available on a visible dialog.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipar() {
    const bool pode = MainTable && core::Decimal::fromVariant(MainTable->fieldByName("VALOR_ADIANTAMENTO").value()) > 0;
    const bool estava = cbPermiteAntecipar->isEnabled();
    cbPermiteAntecipar->setEnabled(pode);
    if (!pode && cbPermiteAntecipar->isChecked()) {
        cbPermiteAntecipar->setChecked(false);
        if (editando()) MainTable->fieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO").setValue(0);
    }
    if (pode && !estava && isVisible()) cbPermiteAntecipar->setFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtValorAdiantamentoExit() { HabilitaAntecipar(); }

// Saves a payment in edit before adding the component, because the component refers to it by ID,
// and then reopens the edit so the user can go on. If the save throws, the component dialog does
// not open.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AdicionaComponente() {
    if (editando()) {
        Grava();
        MainTable->edit();
    }
    EditaComponente(true);
}

// Edits the current component or adds a new one. The dialog, the type list and its source are
// locals, so the editing has to be finished when NovoRegistro or AlteraRegistro returns.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EditaComponente(bool novo) {
    EditorLinha editor(this, "F_Faturamento_Detalhe_RomaneioCompPagFrete", "Detalhes Componentes do Pagamento do Frete");
    db::Query tipos(DataBaseName());
    tipos.open(QStringLiteral("SELECT TIPO_COMPONENTE CODIGO, TIPO_COMPONENTE || ' - ' || DESCRICAO DESCRICAO "
                              "  FROM ZELTA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY TIPO_COMPONENTE"));
    db::DataSource fonte(QStringLiteral("DS_TipoComponente"), &tipos);
    ui::DBLookupComboBox* tipo = lista(&editor, editor.form, &DS_ComponentesPagFrete, &fonte, "cbTipoComponente", "TIPO_COMPONENTE", "Tipo");
    campo(&editor, editor.form, &DS_ComponentesPagFrete, "edtValorComponente", "VALOR_COMPONENTE", "Valor");
    ui::DBEdit* descricao = campo(&editor, editor.form, &DS_ComponentesPagFrete, "edtDescricao", "DESCRICAO", "Descrição");
    descricao->setMaxLength(60);
    // Only type 99 takes a typed description. Changing from 99 to 2 in the list clears DESCRICAO
    // and disables the field, so the old text is not saved with the new type.
    const auto segueTipo = [this, descricao] {
        const bool outros = Q_ComponentesPagFrete.fieldByName("TIPO_COMPONENTE").asInteger() == 99;
        if (!outros && emEdicao(Q_ComponentesPagFrete)) Q_ComponentesPagFrete.fieldByName("DESCRICAO").clear();
        descricao->setEnabled(outros);
    };
    tipo->onCloseUp = [segueTipo](QObject*) { segueTipo(); };
    editor.fireCreate();
    // The new row is created later, by NovoRegistro; until then the query stands on some other
    // component, or on none, and its type says nothing about the new one. That is why a new
    // component starts with the description disabled.
    descricao->setEnabled(!novo && Q_ComponentesPagFrete.fieldByName("TIPO_COMPONENTE").asInteger() == 99);
    if (novo)
        editor.NovoRegistro(Q_ComponentesPagFrete);
    else
        editor.AlteraRegistro(Q_ComponentesPagFrete);
    AbreDetalhes();
}

// Saves the payment first for the same reason as AdicionaComponente.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AdicionaParcela() {
    if (editando()) {
        Grava();
        MainTable->edit();
    }
    EditaParcela(true);
}

// Same course as EditaComponente, with a date field and no dependent fields. The required values
// are checked by the query's beforePost, not here.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EditaParcela(bool novo) {
    EditorLinha editor(this, "F_Faturamento_Detalhe_RomaneioInfoPagPrazo", "Detalhes Informações do Pagamento a Prazo");
    auto* data = new ui::DBDateEdit(QStringLiteral("edtDataVencimento"), &editor);
    data->setDataSource(&DS_InformacoesPagPrazo);
    data->setDataField(QStringLiteral("DATA_VENCIMENTO"));
    data->setCalendarButtons(ui::DateEdit::ClearButton | ui::DateEdit::TodayButton);
    editor.form->addRow(QStringLiteral("Data Vencimento"), data);
    campo(&editor, editor.form, &DS_InformacoesPagPrazo, "edtValorParcela", "VALOR_PARCELA", "Valor Parcela");
    editor.fireCreate();
    if (novo)
        editor.NovoRegistro(Q_InformacoesPagPrazo);
    else
        editor.AlteraRegistro(Q_InformacoesPagPrazo);
    AbreDetalhes();
}

// The list is told apart by its address, so it must be one of the dialog's own two queries;
// anything other than the components is edited as an instalment. An empty list is ignored.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ModificaLinha(db::Query& lista) {
    if (!lista.active() || lista.isEmpty()) return;
    if (&lista == &Q_ComponentesPagFrete)
        EditaComponente(false);
    else
        EditaParcela(false);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ExcluiLinha(db::Query& lista) {
    if (!lista.active() || lista.isEmpty()) return;
    ExcluiRegistro(lista, true, 0);
    AbreDetalhes();
}

// Checks the payment as a whole before the dialog closes: its type, contract value and advance,
// against what the rule finds for the payment's ID. Without a row, or with an ID of 0, there is
// nothing to check and the dialog closes.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_SairClick(QObject* sender) {
    if (MainTable && MainTable->active() && !MainTable->isEmpty() && pagamento() > 0) {
        const QString r = VerificaFechamentoPagamento(pagamento(), MainTable->fieldByName("TIPO_PAGAMENTO").asInteger(),
                                                      core::Decimal::fromVariant(MainTable->fieldByName("VALOR_CONTRATO").value()),
                                                      core::Decimal::fromVariant(MainTable->fieldByName("VALOR_ADIANTAMENTO").value()));
        if (!r.isEmpty()) {
            ui::Dialogs::messageDlg(r, ui::mtError, ui::mbOK);
            // After a refusal the dialog stays open with the payment in edit, so the user can
            // correct the values at once; the base class's B_SairClick is not reached.
            if (!editando()) MainTable->edit();
            return;
        }
    }
    TF_DetailGrid5::B_SairClick(sender);
}

} // namespace zelta
