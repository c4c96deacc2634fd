// The payment-mode window: creation and its fixed lists, the show with its
// defaults and locks, the paying bank's tab, the save paths, the small frame
// handlers and the typed-line conversion.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/banks/U_Banco.h"
#include "payables/paymentmode/U_CodigoBarraBoleto.h"
#include "payables/paymentmode/U_Titulo_Pagar_Modalidade_Listas.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Modalidade_Regras.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractButton>

namespace zelta {

namespace {

// Placed right after the outer SELECT of the queries built here, so the mark travels with each
// statement to the server.
const QString kTag = QStringLiteral("/*PRG #6018 */");

// `colunas` is one SELECT with %1 and %2 for the pair. Both are replaced in a single arg() call,
// so a percent sign inside the first text is not taken for a marker. The texts go into SQL
// literals as they are, so the pairs must hold no apostrophe; ListaGps, whose texts are free,
// doubles them itself.
QString Uniao(const QString& colunas, std::initializer_list<std::pair<const char*, const char*>> linhas) {
    QStringList selects;
    for (const auto& [a, b] : linhas) selects << colunas.arg(QString::fromUtf8(a), QString::fromUtf8(b));
    return selects.join(QStringLiteral("\nUNION ALL\n"));
}

// The social-security (GPS) payment codes, grouped by the identification each
// asks for ("Tipo documento"). The descriptions are the agency's published texts;
// a code whose text is not at hand keeps an empty description rather than a
// made-up one.
struct CodigoGps {
    int codigo;
    const char* descricao;
    char tipo;
};
// The kind in the last column is what SQL_TipoDocUnb sorts by. The order of the codes inside one
// kind is not fixed by that query, so nothing should depend on the order of these rows.
const CodigoGps kCodigosGps[] = {
    {1201, "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
    {3204, "", '1'},
    {4006, "", '1'},
    {6440, "", '1'},
    {6009, "", '2'},
    {6106, "", '2'},
    {6203, "", '2'},
    {6300, "", '2'},
    {8001, "", '2'},
    {8109, "", '2'},
    {8133, "", '2'},
    {8141, "", '2'},
    {8150, "", '2'},
    {8168, "", '2'},
    {8176, "", '2'},
    {8206, "", '2'},
    {8257, "", '2'},
    {2003, "", '3'},
    {2011, "", '3'},
    {2020, "", '3'},
    {2100, "Empresas em Geral CNPJ", '3'},
    {2119, "", '3'},
    {2305, "", '3'},
    {2402, "", '3'},
    {2437, "", '3'},
    {2445, "", '3'},
    {2500, "", '3'},
    {2607, "", '3'},
    {2615, "", '3'},
    {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", '3'},
    {2640, "", '3'},
    {2909, "", '3'},
    {2917, "", '3'},
    {3000, "", '3'},
    {4103, "", '3'},
    {4316, "", '3'},
    {5037, "", '3'},
    {5045, "", '3'},
    {5053, "", '3'},
    {5061, "", '3'},
    {5088, "", '3'},
    {5096, "", '3'},
    {5100, "", '3'},
    {5118, "", '3'},
    {5126, "", '3'},
    {5134, "", '3'},
    {6408, "", '3'},
    {2208, "", '6'},
    {2216, "", '6'},
    {2321, "", '6'},
    {2429, "", '6'},
    {2658, "", '6'},
    {2682, "", '6'},
    {2704, "", '6'},
    {2712, "", '6'},
    {2801, "", '6'},
    {2810, "", '6'},
    {3107, "", '6'},
    {6432, "", '6'},
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1104, "Contribuinte Individual - Recolhimento Trimestral NIT/PIS/PASEP", '7'},
    {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45 % (Lei nº 9.876/99) - NIT/PIS/PASEP",
     '7'},
    {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45 % (Lei nº 9.876/99) - NIT/PIS/PASEP",
     '7'},
    {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1503, "Segurado Especial Recolhimento Mensal NIT/PIS/PASEP", '7'},
    {1554, "Segurado Especial Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1708, "Ação Trabalhista - NIT/PIS/PASEP", '7'},
    {6467, "", '7'},
    {6459, "", '8'},
    {9008, "", '8'},
    {9016,
     "Devolução de pagamento de benefício referente a depósito judicial efetuado pelo INSS - NB (preenchimento "
     "exclusivo pelo INSS)",
     '8'},
    {4200, "", '9'},
    {4308, "", '9'},
};

QString ListaGps() {
    QStringList selects;
    for (const CodigoGps& c : kCodigosGps) {
        QString d = QString::fromUtf8(c.descricao);
        // The description ends up inside a quoted SQL literal, where an apostrophe has to be
        // doubled.
        d.replace(u'\'', QStringLiteral("''"));
        // The number fills %1 first; the two texts then go in together, so a description is never
        // searched for the marker of the next value.
        selects << QStringLiteral("SELECT %1 \"Código\", '%2' \"Descrição\", '%3' \"Tipo documento\" FROM DUAL")
                       .arg(c.codigo)
                       .arg(d, QString(QChar::fromLatin1(c.tipo)));
    }
    return selects.join(QStringLiteral("\nUNION ALL\n"));
}

// A column the dataset does not have counts as empty, the same as null or empty text, so callers
// can pass the result of findField() untested.
bool Vazio(db::Field* f) { return !f || f->isNull() || f->asString().isEmpty(); }

} // namespace

// The row being edited lives in the title window's Q_Titulo_Modalidade, which this window only
// points to as its MainTable. `detalhe` must therefore outlive this window.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe),
      Q_Grid(DataBaseName(), QStringLiteral("Q_Grid")),
      Q_EmpresaLocal(DataBaseName(), QStringLiteral("Q_EmpresaLocal")),
      Q_ModalidadePagFor(DataBaseName(), QStringLiteral("Q_ModalidadePagFor")),
      Q_FinalidadeDocPagto(DataBaseName(), QStringLiteral("Q_FinalidadeDocPagto")),
      Q_CompTipoServicoPagto(DataBaseName(), QStringLiteral("Q_CompTipoServicoPagto")),
      Q_FinalidadeTedPagto(DataBaseName(), QStringLiteral("Q_FinalidadeTedPagto")),
      Q_ParametroPerifericos(DataBaseName(), QStringLiteral("Q_ParametroPerifericos")),
      detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setCaption(QStringLiteral("Modalidade de Pagamento"));
    DS_Grid.setDataSet(&Q_Grid);
    // Edits in the slip-field grid stay in its cache; the mode's row gets them through
    // SetaValorCampoBoleto when the grid's cursor moves.
    Q_Grid.setCachedUpdates(true);
    Q_Grid.setUpdateObject(&Upd_Grid);
    // The grid holds only the fields the bank's layout configures.
    Q_Grid.beforeInsert = [](db::DataSet&) { throw Abort(); };
    Q_EmpresaLocal.sql().setText(QStringLiteral("SELECT ") + kTag +
                                 QStringLiteral(" CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM ZELTA_FIS.EMPRESA "
                                                "WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // This query and the three after it are only described here. AbreListasModalidadeBanco binds
    // :codigo_banco and opens them, again for every bank shown.
    Q_ModalidadePagFor.sql().setText(
        QStringLiteral("SELECT ") + kTag +
        QStringLiteral(" MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO\n"
                       "  FROM ZELTA_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :codigo_banco\n"
                       " ORDER BY DESCRICAO_MODALIDADE"));
    Q_FinalidadeDocPagto.sql().setText(QStringLiteral("SELECT ") + kTag +
                                       QStringLiteral(" FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO\n"
                                                      "  FROM ZELTA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = "
                                                      ":codigo_banco ORDER BY FINALIDADE_DOC"));
    Q_CompTipoServicoPagto.sql().setText(
        QStringLiteral("SELECT ") + kTag +
        QStringLiteral(" COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO\n"
                       "  FROM ZELTA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco ORDER BY "
                       "COMP_TIPO_SERVICO"));
    Q_FinalidadeTedPagto.sql().setText(QStringLiteral("SELECT ") + kTag +
                                       QStringLiteral(" FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO\n"
                                                      "  FROM ZELTA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = "
                                                      ":codigo_banco ORDER BY FINALIDADE_TED"));
    DS_ModalidadePagFor.setDataSet(&Q_ModalidadePagFor);
    DS_FinalidadeDocPagto.setDataSet(&Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto.setDataSet(&Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto.setDataSet(&Q_FinalidadeTedPagto);
    MainTable = &detalhe_->Q_Titulo_Modalidade;
    // The order of these three calls counts: LigaEventos looks the controls up by name, so they
    // have to exist by then, and the create event comes last, with controls and handlers in place.
    MontaTela();
    LigaEventos();
    fireCreate();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(QObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    // The union sits in an inline view so that the tag and the ORDER BY stand once around the
    // whole list.
    SQL_TipoDocUnb = QStringLiteral("SELECT ") + kTag + QStringLiteral(" * FROM (\n") + ListaGps() +
                     QStringLiteral(") ORDER BY \"Tipo documento\"");
    SQL_FilialCitiBank =
        QStringLiteral("SELECT ") + kTag + QStringLiteral(" * FROM (\n") +
        Uniao(QStringLiteral("SELECT '%1' \"Código\", '%2' \"Filial\" FROM DUAL"), {{"001", "SÃO PAULO"},
                                                                                    {"003", "RIO DE JANEIRO"},
                                                                                    {"004", "CAMPINAS"},
                                                                                    {"006", "RECIFE"},
                                                                                    {"007", "SALVADOR"},
                                                                                    {"008", "BRASILIA"},
                                                                                    {"009", "BELO HORIZONTE"},
                                                                                    {"010", "CURITUBA"},
                                                                                    {"011", "PORTO ALEGRE"},
                                                                                    {"016", "RIBEIRÃO PRETO"},
                                                                                    {"021", "CAMPO GRANDE"}}) +
        QStringLiteral(")");
    // The marks stand inside quotes, so the server takes them as plain text and not as comments:
    // run as it is, the query returns one row holding the three marks.
    SQL_Boleto = QStringLiteral("SELECT ") + kTag +
                 QStringLiteral(
                     " '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
                     "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL");
}

// The window keeps no copy of the row: whatever is read or set through here is the title window's
// own dataset, in whatever state that window left it.
db::DataSet& TF_Titulo_Pagar_Detalhe_Modalidade::Linha() const { return detalhe_->Q_Titulo_Modalidade; }

bool TF_Titulo_Pagar_Detalhe_Modalidade::Inserindo() const { return Linha().state() == db::State::Insert; }

// 0 stands for no paying bank, whether the column is missing or null.
int TF_Titulo_Pagar_Detalhe_Modalidade::BancoLinha() const {
    db::Field* f = Linha().findField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaEventos() {
    ui::bindClick(SpeedButton7, this, [] { TF_Banco::MostraCadastro(); });
    PageControl1->onChange = [this](QObject*) { ui::runGuarded(this, [this] { ControlaAbasPorBanco(); }); };
    LigaCodigosBarra();
    // Bradesco's older layout, HSBC and Banco do Brasil: the modality is chosen with the mouse only.
    for (const char* n : {"DBComboBox1", "DBComboBox2", "dbFormaLancamento"}) {
        QWidget* c = Controle(QString::fromLatin1(n));
        // Both the key code and the typed character are emptied, since either one could change the
        // selection.
        ui::bindKeyDown(c, this, [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; });
        ui::bindKeyPress(c, this, [](QObject*, QChar& key) { key = QChar(); });
    }
    LigaEscolhas();
    LigaBancosFornecedorLista();
    LigaBancosFornecedorCredito();
    LigaChavesPix();
    LigaPesquisas();
    LigaLeitor();
    if (auto* g = Controle<ui::DBRadioGroup>(QStringLiteral("ZozazoRadioGroup2"))) {
        // Groups 3 and 4 take turns: the second choice of group 2 shows group 4, anything else
        // shows group 3. clicked() is not emitted when the group takes its value from the row, so
        // MostraPagforNaExibicao sets the same state at show.
        auto ajusta = [this, g] {
            const bool mesma = g->itemIndex() == 1;
            Controle(QStringLiteral("ZozazoRadioGroup3"))->setVisible(!mesma);
            Controle(QStringLiteral("ZozazoRadioGroup4"))->setVisible(mesma);
        };
        for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
            ui::connect(b, &QAbstractButton::clicked, this, ajusta);
    }
    // Bradesco's DOC/TED: leaving the kind proposes purpose 1, leaving the
    // purpose proposes an individual current account.
    ui::bindContainerExit(Controle(QStringLiteral("ZozazoRadioGroup2")), this, [this] {
        db::DataSet& q = Linha();
        // Leaving the group while the row is only being browsed must not write to it.
        if (q.state() != db::State::Insert && q.state() != db::State::Edit) return;
        if (Vazio(q.findField(QStringLiteral("FINALIDADE_DOC")))) q.fieldByName("FINALIDADE_DOC").setAsString(QStringLiteral("1"));
        QWidget* g3 = Controle(QStringLiteral("ZozazoRadioGroup3"));
        // isHidden() tells whether the group itself was hidden; isVisible() would also be false
        // when just its page or window is not on screen.
        FocaControle(g3->isHidden() ? Controle(QStringLiteral("ZozazoRadioGroup4")) : g3);
    });
    ui::bindContainerExit(Controle(QStringLiteral("ZozazoRadioGroup3")), this, [this] {
        db::DataSet& q = Linha();
        if (q.state() != db::State::Insert && q.state() != db::State::Edit) return;
        const QString conta = q.fieldByName("TIPO_CONTA").asString();
        // An empty kind or a one-digit "1" or "2" becomes "01", and the focus moves on. A
        // two-digit code such as "02" is kept, and the focus stays where the clerk put it.
        if (conta.isEmpty() || conta == QLatin1String("1") || conta == QLatin1String("2")) {
            q.fieldByName("TIPO_CONTA").setAsString(QStringLiteral("01"));
            FocaControle(Controle(QStringLiteral("ZozazoDBRadioGroup1")));
        }
    });
    // Moving in the slip-field grid writes the row's value into its column.
    Q_Grid.beforeScroll = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
    Q_Grid.afterScroll = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
    if (auto* g = Controle<ui::DBRadioGroup>(QStringLiteral("rg_Linha_Barra"))) {
        for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
            ui::connect(b, &QAbstractButton::clicked, this, [this, b] {
                Controle<QLabel>(QStringLiteral("lb_Linha_Barra"))->setText(b->text());
                // Without a supplier bank the field grid is built at once; with one, the bank's
                // exit handler runs as if the clerk had just left that field.
                if (Vazio(Linha().findField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))))
                    MontaGradeCamposBoleto();
                else
                    edBancoExit();
            });
    }
}

// Copies the chosen modality and its description from the bank's list into the row. Does nothing
// unless the row is being inserted or edited and the list is open with rows.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidadeLista(QWidget* combo) {
    db::DataSet& q = Linha();
    if (q.state() != db::State::Insert && q.state() != db::State::Edit) return;
    auto* c = qobject_cast<ui::DBLookupComboBox*>(combo);
    if (!c || !Q_ModalidadePagFor.active() || Q_ModalidadePagFor.isEmpty()) return;
    q.fieldByName("MODALIDADE_PAGAMENTO").setValue(c->keyValue());
    // The description comes from the list's current row, not from the combo, so it fits the key
    // only while the list stands on the chosen modality.
    q.fieldByName("DESCRICAO_MODALIDADE")
        .setAsString(Q_ModalidadePagFor.fieldByName("DESCRICAO_MODALIDADE").asString());
    // Runs after both columns are set, because the tab rules depend on the modality now in the
    // row.
    ControlaAbasPorBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidadeBanco() {
    // A new parameter value counts from the next open(), so each list is closed first. A row
    // without a bank binds 0.
    for (db::Query* q : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        q->close();
        q->paramByName(QStringLiteral("codigo_banco")).setAsInteger(BancoLinha());
        q->open();
    }
    // Done once all four queries are open again, since a combo may draw on any of them.
    for (QWidget* w : controles_)
        if (auto* c = qobject_cast<ui::DBLookupComboBox*>(w)) c->reloadList();
}

// Leaves at most one bank tab visible: the one AbaBanco gives for the paying bank and the layout.
// With the table closed, or a bank that has no tab, all of them are hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberta = MainTable && MainTable->active();
    ui::TabSheet* mostrada = aberta ? AbaBanco(BancoLinha(), leiaute_pagfor) : nullptr;
    // -1 means that no row was shown, which stays distinct from 0, a row without a bank.
    bancoExibido_ = aberta ? BancoLinha() : -1;
    for (ui::TabSheet* aba : PageControl1->pages()) aba->setTabVisible(aba == mostrada);
    if (mostrada) PageControl1->setActivePage(mostrada);
    // Emptied before ControlaAbasPorBanco runs, so the modality remembered for the former bank
    // plays no part in the new one's rules.
    V_ModalidadePagamento.clear();
    if (aberta && modalidade::ModalidadePorLista(BancoLinha())) AbreListasModalidadeBanco();
    ControlaAbasPorBanco();
}

// Runs for every mode the window serves, so it has to set again whatever the previous row left
// behind: tabs, typed codes, layout choices and locks. The order of the numbered steps counts: the
// bank's tab comes before its sub-tabs, the supplier's account before the PIX clearing, and the
// payee lock near the end.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(QObject* sender) {
    db::DataSet& q = Linha();
    // 1-3: the row, the new command, the layout of a stored row.
    FirstTabField = DBEdit2;
    MainTable = &detalhe_->Q_Titulo_Modalidade;
    const bool devolucao = detalhe_->ModoDevolucao();
    B_Novo->setEnabled(!devolucao);
    Novo1->setEnabled(!devolucao);
    // Has to come before MostraTabBanco, which picks the tab by bank and layout. A row that is not
    // in edit state leaves leiaute_pagfor as it was.
    if (q.state() == db::State::Edit) leiaute_pagfor = q.fieldByName("LEIAUTE_PAGFOR").asString();
    // 4: the bank's tab, the base show, an empty slip grid.
    Controle(QStringLiteral("pnlPagadorItau"))->setVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(sender);
    Q_Grid.close();
    // 5-6.
    const QString m = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    // The two PIX modes: as step 10 shows, 45 works with a key and 47 with a QR code.
    const bool pix = m == QLatin1String("45") || m == QLatin1String("47");
    if (!pix && !Controle<ui::DBEdit>(QStringLiteral("DBEdit19"))->text().isEmpty()) DBEdit19Exit();
    // These edits would otherwise still show the code typed for the mode opened before. A name
    // with no matching control is skipped.
    for (const char* n : {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal", "edtCodBarUnb",
                          "edtCodBarCtb", "edtCodBarItau", "edtCodBarSantander", "edtCodBarBradesco"})
        if (auto* e = Controle<QLineEdit>(QString::fromLatin1(n))) e->clear();
    for (const char* n : {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
                          "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco",
                          "RdGTipoLayoutSicoob", "RdGTipoLayoutTributosSicoob",
                          "rgTipoLayoutSantanderCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra"})
        if (auto* g = Controle<ui::DBRadioGroup>(QString::fromLatin1(n))) g->setItemIndex(0);
    // 7: the two banks whose sub-tabs the show sets.
    ui::TabSheet* mostrada = PageControl1->activePage();
    // When the bank has no tab, the active page can still be one that MostraTabBanco has hidden;
    // its sub-tabs must then be left alone.
    if (mostrada && mostrada->tabVisible()) {
        if (mostrada->objectName() == QLatin1String("TabBradesco"))
            MostraPagforNaExibicao(m);
        else if (mostrada->objectName() == QLatin1String("TabHSBC"))
            MostraHSBCNaExibicao(m);
    }
    // 8.
    Controle<ui::TabSheet>(QStringLiteral("TabPix"))->setTabVisible(false);
    DefineModalidadeBB();
    ControlaAbasPorBanco();
    // 9: a new row takes the supplier's registered account where it has none.
    if (q.state() == db::State::Insert) {
        const QString fornecedor = detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_FORNECEDOR").asString();
        // Left the column of the mode's row, right the supplier registry's name for the same
        // thing: the registry's CODIGO_AGENCIA fills CODIGO_AGENCIA_FORNECEDOR.
        const std::pair<const char*, const char*> pares[] = {{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
                                                             {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                                                             {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
                                                             {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
                                                             {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}};
        for (const auto& [coluna, registro] : pares) {
            db::Field& f = q.fieldByName(coluna);
            // A value already in the new row wins over the registry, and a null from the registry
            // leaves the column as it is.
            if (!Vazio(&f)) continue;
            try {
                const QVariant v = BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QString::fromLatin1(registro),
                                              QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor);
                if (!v.isNull()) f.setValue(v);
            } catch (const Exception&) {
                // One column the registry cannot give stays empty; the others still come.
            }
        }
    }
    // 10: a new PIX row carries no payee account and only its own kind of key.
    // A stored PIX mode opened again keeps what was saved with it (a Banrisul
    // transfer by bank data keeps its account).
    if (q.state() == db::State::Insert && pix) {
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            q.fieldByName(c).clear();
        // Mode 45 keeps the key and loses the QR code; mode 47 does the reverse.
        if (m == QLatin1String("45"))
            q.fieldByName("PIX_QRCODE").clear();
        else {
            q.fieldByName("TIPO_CHAVE").clear();
            q.fieldByName("CHAVE_PIX").clear();
        }
    }
    // 11-12.
    db::DataSet& titulo = detalhe_->Lista()->Q_TituloPagar;
    const int favorecido = int(titulo.fieldByName("CODIGO_FAVORECIDO").asInteger());
    // A payee on the title, that is a code other than 0, turns off the supplier-registry button
    // here and locks the payee fields in TravaFavorecido below.
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    AbreLeitorCodBar();
    // 13: a closed invoice's mode can only be looked at. Every show sets the
    // state again: the window is reused for the next title.
    const bool fechada = detalhe_->v_nota_entrada_fechado;
    // The flag makes this block run once until FormClose. A second show in between would record
    // the controls as already disabled, and closing would then bring back the wrong states.
    if (fechada && !controlesDesligados_) {
        HabilitaControles(PageControl1, false);
        controlesDesligados_ = true;
        estadosAntes_.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                          B_AtualizaCadForn, B_Leitor}) {
            // The state is stored before the control is switched off; swapping these two lines
            // would save false for all of them.
            estadosAntes_.push_back({w, w->isEnabled()});
            w->setEnabled(false);
        }
    }
    // 14-15.
    TravaFavorecido(favorecido > 0);
    // Taken after the registry defaults and the PIX clearing, so it holds the bank the row ends
    // the show with.
    NovoCodBanco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // The window serves the next mode too: what a closed invoice switched off comes back.
    if (controlesDesligados_) {
        HabilitaControles(PageControl1, true);
        // Each control goes back to its own former state and not simply to enabled: B_Novo, for
        // example, was already off in a goods return.
        for (const auto& [w, habilitado] : estadosAntes_)
            if (w) w->setEnabled(habilitado);
        estadosAntes_.clear();
        controlesDesligados_ = false;
    }
}

// Locks or frees the payee's bank, account, name and document on every bank's tab, together with
// their search buttons.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido(bool trava) {
    static const QStringList botoes = {QStringLiteral("SpeedButton29"),      QStringLiteral("SpeedButton2"),
                                       QStringLiteral("SpeedButton8"),       QStringLiteral("psqBancoBB1"),
                                       QStringLiteral("psqBancoReal1"),      QStringLiteral("psqBancoUnb1"),
                                       QStringLiteral("psqBancoCtb1"),       QStringLiteral("psqBancoItau1"),
                                       QStringLiteral("psqBancoSantander1"), QStringLiteral("psqBancoBradesco")};
    // Fields are matched by the column they edit, not by control name, so the same column is
    // caught on whichever tab it appears.
    static const QStringList campos = {
        QStringLiteral("CODIGO_BANCO_FORNECEDOR"),   QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
        QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
        QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),   QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
        QStringLiteral("CNPJ_CPF_FAVORECIDO")};
    // Unlocking gives back only what a former lock took: the rules' own states stay.
    if (!trava && !favorecidoTravado_) return;
    favorecidoTravado_ = trava;
    // Releasing the payee lock must not open the fields of a closed invoice, so both conditions
    // are weighed for each control.
    const bool fechada = detalhe_->v_nota_entrada_fechado;
    for (const QString& n : botoes)
        if (QWidget* b = Controle(n)) b->setEnabled(!trava && !fechada);
    for (QWidget* w : controles_) {
        if (auto* e = qobject_cast<ui::DBEdit*>(w); e && campos.contains(e->dataField())) {
            e->setDataReadOnly(trava || fechada);
            // Both cases make the field read-only, but the payee lock decides the look first: a
            // locked field on a closed invoice is shown as disabled.
            ui::applyLook(e, trava ? ui::Look::Disabled : fechada ? ui::Look::ReadOnly : ui::Look::Editable);
        } else if (auto* g = qobject_cast<ui::DBRadioGroup*>(w);
                   g && g->dataField() == QLatin1String("TIPO_PESSOA_FAVORECIDO")) {
            g->dataLink().setReadOnly(trava);
            g->setEnabled(!trava && !fechada);
        }
    }
}

// Shows the one page of PageControl2 that belongs to modality `m` and sets its controls from the
// row of `linhas` with that code. A modality that is neither 30 nor in the table leaves the
// sub-tabs as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPagforNaExibicao(const QString& m) {
    auto* paginas = Controle<ui::PageControl>(QStringLiteral("PageControl2"));
    auto* valor = Controle<ui::DBEdit>(QStringLiteral("DBEdit1"));
    // Tracking (DDA): the slip's own fields only for a slip of another bank.
    if (m == QLatin1String("30")) {
        auto* pagina = Controle<ui::TabSheet>(QStringLiteral("TabDDA"));
        paginas->setVisible(true);
        for (ui::TabSheet* p : paginas->pages()) p->setTabVisible(p == pagina);
        paginas->setActivePage(pagina);
        pagina->setCaption(QStringLiteral("Rastreamento de Titulos (DDA)"));
        const QString banco = Linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asString();
        // With no supplier bank yet, the panel stays hidden, as it does for bank 237 itself.
        Controle(QStringLiteral("Panel14"))->setVisible(!banco.isEmpty() && banco != QLatin1String("237"));
        return;
    }
    struct Passo {
        const char *codigo, *pagina, *legenda;
        bool valorSomenteLeitura;
        int hora; // -1 untouched, 0 hidden, 1 shown
        bool docTed;
    };
    // Read as follows: 07 opens TabSheet_doc under the title "TED CIP", makes the value read-only,
    // shows the time and prepares the DOC/TED groups. Rows that share a page have to set
    // everything that differs between them.
    static const Passo linhas[] = {{"01", "TabSheet_cc", "Crédito em Conta Corrente", false, 0, false},
                                   {"02", "TabSheet_ChequeOp", nullptr, true, -1, false},
                                   {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", false, 0, true},
                                   {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false, 1, false},
                                   {"07", "TabSheet_doc", "TED CIP", true, 1, true},
                                   {"08", "TabSheet_doc", "TED STR", false, 1, true},
                                   {"31", "TabSheet_terceiro", nullptr, true, -1, false}};
    for (const Passo& l : linhas) {
        if (m != QLatin1String(l.codigo)) continue;
        auto* pagina = Controle<ui::TabSheet>(QString::fromLatin1(l.pagina));
        paginas->setVisible(true);
        for (ui::TabSheet* p : paginas->pages()) p->setTabVisible(p == pagina);
        paginas->setActivePage(pagina);
        // A null caption keeps the title the page already has.
        if (l.legenda) pagina->setCaption(QString::fromUtf8(l.legenda));
        valor->setReadOnly(l.valorSomenteLeitura);
        // The time has its own label and edit on each of two pages, and the page picks the pair.
        // With -1 neither pair is touched.
        if (l.hora >= 0) {
            const bool doc = pagina->objectName() == QLatin1String("TabSheet_doc");
            Controle(doc ? QStringLiteral("Label2") : QStringLiteral("Label3"))->setVisible(l.hora == 1);
            Controle(doc ? QStringLiteral("ZozazoDBDateTimeEdit4") : QStringLiteral("ZozazoDBDateTimeEdit1"))
                ->setVisible(l.hora == 1);
        }
        // Modalities 01 and 05 share the page TabSheet_cc, so each sets ZozazoRadioGroup1 itself:
        // 01 shows it and 05 hides it. Without the pair, the state left by the other would remain.
        if (m == QLatin1String("01")) {
            Controle<ui::DBEdit>(QStringLiteral("dbeInstrucao"))->clear();
            Controle(QStringLiteral("ZozazoRadioGroup1"))->setVisible(true);
            // Proposed for a new row only; a stored row keeps the document kind saved with it.
            if (Inserindo()) Linha().fieldByName("TIPO_DOCUMENTO").setAsString(QStringLiteral("05"));
        }
        if (m == QLatin1String("05")) Controle(QStringLiteral("ZozazoRadioGroup1"))->setVisible(false);
        if (l.docTed) {
            for (const char* n : {"ZozazoRadioGroup2", "ZozazoRadioGroup3", "ZozazoRadioGroup4"})
                Controle(QString::fromLatin1(n))->setEnabled(true);
            // Repeats the choice made by the click handler in LigaEventos, which does not run when
            // the group takes its value from the row.
            const bool mesma = Controle<ui::DBRadioGroup>(QStringLiteral("ZozazoRadioGroup2"))->itemIndex() == 1;
            Controle(QStringLiteral("ZozazoRadioGroup3"))->setVisible(!mesma);
            Controle(QStringLiteral("ZozazoRadioGroup4"))->setVisible(mesma);
        }
        // With the supplier's bank already in the row, its exit handler runs here, because the
        // clerk will not necessarily pass through the field again.
        if (m == QLatin1String("31") && Linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger() > 0) edBancoExit();
        return;
    }
}

// Does for PageControl3 what MostraPagforNaExibicao does for PageControl2: the first row with code
// `m` picks the page, its title and the fields open to typing. A code not in the table changes
// nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraHSBCNaExibicao(const QString& m) {
    auto* paginas = Controle<ui::PageControl>(QStringLiteral("PageControl3"));
    struct Passo {
        const char *codigo, *pagina, *legenda;
        int finalidade; // 1 editable, 0 read-only
        bool agencia, conta;
        bool inss;
    };
    // In the two slip rows the purpose is -1, which ends the method before the payee fields, so
    // their agency and account flags have no effect. Of the others, 05 closes the agency and opens
    // the account, while 02 does the opposite.
    static const Passo linhas[] = {
        {"01", "TabSheet1", "Crédito em Conta Corrente", 1, true, true, false},
        {"02", "TabSheet1", "Crédito Administrativo", 1, true, false, false},
        {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", 1, true, true, false},
        {"05", "TabSheet1", "Crédito em Conta Poupança", 1, false, true, false},
        {"07", "TabSheet1", "Emissão de Cheque Salário", 1, false, false, false},
        {"34", "TabSheet1", "Arrecadação de Tributos Federeais", 0, false, false, true},
        {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", -1, true, true, false},
        {"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", -1, true, true, false}};
    for (const Passo& l : linhas) {
        if (m != QLatin1String(l.codigo)) continue;
        auto* pagina = Controle<ui::TabSheet>(QString::fromLatin1(l.pagina));
        paginas->setVisible(true);
        for (ui::TabSheet* p : paginas->pages()) p->setTabVisible(p == pagina);
        paginas->setActivePage(pagina);
        pagina->setCaption(QString::fromUtf8(l.legenda));
        if (l.finalidade < 0) {
            // Runs after the page is shown, and only when the row already has a supplier bank.
            if (Linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger() > 0) DBEdit13Exit();
            return;
        }
        // Set on every pass, in both directions, because the rows of TabSheet1 share these
        // controls: after 34 has disabled the group, 01 has to enable it again.
        Controle(QStringLiteral("rgTipoServicoHSBC"))->setEnabled(l.finalidade == 1);
        // A savings credit has no document kind; a DOC takes its purpose from the DOC groups.
        Controle(QStringLiteral("ZozazoRadioGroup5"))->setVisible(m != QLatin1String("05"));
        if (m == QLatin1String("03"))
            for (const char* n : {"ZozazoRadioGroup3", "ZozazoRadioGroup4"})
                Controle(QString::fromLatin1(n))->setEnabled(true);
        auto somenteLeitura = [this](const char* n, bool editavel) {
            auto* e = Controle<ui::DBEdit>(QString::fromLatin1(n));
            e->setDataReadOnly(!editavel);
            // The empty style sheet takes away the grey that a former modality may have left on
            // the field.
            e->setStyleSheet(editavel ? QString() : QStringLiteral("background-color: #f0f0f0;"));
        };
        somenteLeitura("dbeAgenciaHSBC", l.agencia);
        somenteLeitura("dbeDigitoAgenciaHSBC", l.agencia);
        somenteLeitura("dbeContaHSBC", l.conta);
        somenteLeitura("dbeDigitoContaHSBC", l.conta);
        Controle(QStringLiteral("pnlCodigoPagamentoHSBC"))->setVisible(l.inss);
        return;
    }
}

// Puts the Banrisul PIX check in front of the base class's save. On refusal the message is shown
// and Abort leaves before anything is stored, so the row stays open for correction.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    db::DataSet& q = Linha();
    auto texto = [&q](const char* c) { return q.fieldByName(c).asString(); };
    if (const auto recusa =
            VerificaPixBanrisul(BancoLinha(), texto("CODIGO_COMPENSACAO"), texto("MODALIDADE_PAGAMENTO"),
                                texto("TIPO_CHAVE"), texto("CHAVE_PIX"))) {
        ui::Dialogs::messageBox(recusa->texto, kTituloOpcaoNaoDisponivel, ui::MB_OK | ui::MB_ICONINFORMATION);
        throw Abort();
    }
    TF_DetailGrid2::Grava();
}

// Saves by one of two paths: normally the base class does it; in goods-return mode the row is
// posted and applied here, without the base click handler.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject* sender) {
    db::DataSet& q = Linha();
    // Pressing the button need not take the focus out of the key edit, so its exit rules are run
    // by hand before the row is stored.
    if (q.fieldByName("MODALIDADE_PAGAMENTO").asString() == QLatin1String("45")) DBM_chave_pixExit();
    if (!detalhe_->ModoDevolucao()) {
        TF_DetailGrid2::B_GravaClick(sender);
        return;
    }
    // Goods returns: the window stores the row itself. Banrisul's PIX rules
    // hold here too, so no PIX mode reaches the bank file without its key.
    DBM_chave_pixExit();
    // The pending exit rules come before the check below, which reads its values from the row and
    // has to see what these handlers put there.
    ExecutaOnExit();
    auto texto = [&q](const char* c) { return q.fieldByName(c).asString(); };
    if (const auto recusa =
            VerificaPixBanrisul(BancoLinha(), texto("CODIGO_COMPENSACAO"), texto("MODALIDADE_PAGAMENTO"),
                                texto("TIPO_CHAVE"), texto("CHAVE_PIX"))) {
        ui::Dialogs::messageBox(recusa->texto, kTituloOpcaoNaoDisponivel, ui::MB_OK | ui::MB_ICONINFORMATION);
        throw Abort();
    }
    db::Query& m = detalhe_->Q_Titulo_Modalidade;
    try {
        // post() puts the row into the dataset's cache, applyUpdates() sends it to the database,
        // and commitUpdates() drops the pending changes. That last call is reached only when the
        // sending did not throw, so a failed row is still pending.
        if (m.state() == db::State::Insert || m.state() == db::State::Edit) m.post();
        m.applyUpdates();
        m.commitUpdates();
    } catch (...) {
        // When the failure comes after post(), the row is no longer in an edit state, and edit()
        // reopens it so the clerk can correct it and save again. When post() itself failed, the
        // row is still being edited and is left alone.
        if (m.state() != db::State::Insert && m.state() != db::State::Edit) m.edit();
        throw;
    }
    // Reached only after a successful save; a failure is thrown on and leaves the window open.
    close();
}

// Hands over to the shared function, so the digit positions are kept in a single place.
QString TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(const QString& t) {
    return LinhaDigitavelParaCodigoBarrasBoleto(t);
}

} // namespace zelta
