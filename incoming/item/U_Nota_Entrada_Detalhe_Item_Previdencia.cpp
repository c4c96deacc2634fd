// The item's pension retention ("Previdência"): the tax and service types
// that drive it, the main retention (base × rate, less what subcontractors
// withheld and what processes keep back), the additional retention for
// special retirement, and the totals withheld.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// Decodes as UTF-8 because the literals hold accented text such as "Código", which a Latin-1
// conversion would garble.
QString S(const char* t) { return QString::fromUtf8(t); }

// Tax types of pension retention for entries allowed for the category (bound
// as :CATEGORIA); `codigo` narrows to the typed code.
QString sqlTipoImposto(bool codigo) {
    // A null PERMITIR_TODAS_CATEGORIAS counts as 1, so a tax type is refused to a category only
    // when the column holds another value and no row in TIPO_IMPOSTO_CATEGORIA_ENTRADA links the
    // two. The alias "Nome" and the REINF_ columns are read back by name in edtTipoImpostoExit, so
    // renaming one here means changing it there too.
    return S("SELECT /*PRG #1757*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\", T.REINF_ALIQUOTA_PRINCIPAL, "
             "T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS, T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, "
             "NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS FROM ZELTA_FIS.TIPO_IMPOSTO T "
             "WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1 AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 "
             "OR EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO = "
             "T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))") +
           (codigo ? S(" AND T.CODIGO_TIPO_IMPOSTO = :CODIGO") : QString());
}

// The columns the page keeps on the item row, written with the item's save.
const char* const kColunasPrevidencia[] = {
    "PREV_BASE_CALCULO", "PREV_ALIQUOTA", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "LIBERA_RETENCAO_PRINCIPAL",
    "PREV_BASE_15_ANOS", "PREV_ALIQUOTA_15_ANOS", "PREV_BASE_20_ANOS", "PREV_ALIQUOTA_20_ANOS", "PREV_BASE_25_ANOS",
    "PREV_ALIQUOTA_25_ANOS", "PREV_RETENCAO_ADICIONAL", "LIBERA_RETENCAO_ADICIONAL",
};

} // namespace

// Adds the retention controls to a page that already exists: tsPrevidencia, cbPossuiRetencao,
// edtTipoImposto, edtTipoServico and edtIcmsDiferido are used here but not created, so they must
// be set before the call. The rest follows a fixed order: the sub-pages come first because the
// fields need them as parents, then the fields, and last the bindings, which read the pointers of
// the controls just placed.
void Item::CriaPaginaPrevidencia(QGridLayout* grade, db::DataSource* fonte) {
    QWidget* pagina = tsPrevidencia;
    btnTipoImposto = new ui::SpeedButton(QStringLiteral("btnTipoImposto"), QStringLiteral("..."), pagina, QStringLiteral("Pesquisa (F3)"));
    btnTipoServico = new ui::SpeedButton(QStringLiteral("btnTipoServico"), QStringLiteral("..."), pagina, QStringLiteral("Pesquisa (F3)"));
    lblDescricaoTipoImposto = new QLabel(pagina);
    lblDescricaoTipoImposto->setObjectName(QStringLiteral("lblDescricaoTipoImposto"));
    lblDescricaoTipoServico = new QLabel(pagina);
    lblDescricaoTipoServico->setObjectName(QStringLiteral("lblDescricaoTipoServico"));
    auto* descricoes = new QHBoxLayout;
    descricoes->addWidget(btnTipoImposto);
    descricoes->addWidget(lblDescricaoTipoImposto, 1);
    descricoes->addWidget(btnTipoServico);
    descricoes->addWidget(lblDescricaoTipoServico, 1);
    grade->addLayout(descricoes, 2, 0, 1, 5);
    pcPrevidencia = new ui::PageControl(QStringLiteral("pcPrevidencia"), pagina);
    tsPrevPrincipal = pcPrevidencia->addPage(QStringLiteral("tsPrevPrincipal"), QStringLiteral("Retenção Principal"));
    tsPrevAdicional = pcPrevidencia->addPage(QStringLiteral("tsPrevAdicional"), QStringLiteral("Retenção Adicional"));
    // Tag 1 marks an edit the switch opens. What processes keep back and the
    // totals are worked out from the item's process lines and retentions each
    // time: the item row does not store them.
    using ui::ControlKind::Button;
    using ui::ControlKind::Check;
    using ui::ReadOnlyRule::Computed;
    // clang-format off
    const ui::FieldRow principal[] = {
        {.name = "edtPrevBaseCalculo", .field = "PREV_BASE_CALCULO", .label = "Base Retenção", .width = 110, .into = edtPrevBaseCalculo, .line = 0, .column = 1, .tag = 1},
        {.name = "edtPrincipalAliq", .field = "PREV_ALIQUOTA", .label = "Alíquota", .width = 110, .into = edtPrincipalAliq, .line = 0, .column = 3},
        {.name = "edtPrincipalRetApurada", .field = "PREV_RETENCAO_PRINCIPAL", .label = "Retenção Apurada (+)", .width = 110, .into = edtPrincipalRetApurada, .line = 0, .column = 5},
        {.name = "edtPrevRetSubcontratado", .field = "PREV_RETENCAO_SUBCONTRATADO", .label = "Ret. Subcontratados (-)", .width = 110, .into = edtPrevRetSubcontratado, .line = 1, .column = 1, .tag = 1},
        {.name = "edtPrevProcessoPrincipal", .field = "PREV_VALOR_PROCESSO_PRINCIPAL", .label = "Não Retidos por Processos (-)", .width = 110, .readOnly = Computed, .into = edtPrevProcessoPrincipal, .line = 1, .column = 5},
        {.name = "edtPrevTotalPrincipal", .field = "PREV_TOTAL_PRINCIPAL", .label = "TOTAL   = ", .width = 110, .readOnly = Computed, .into = edtPrevTotalPrincipal, .line = 1, .column = 3},
    };
    // One line for each term of 15, 20 and 25 years, holding a base and its rate. The bases carry
    // tag 1, so HabilitarCamposPrevidencia opens and closes them. The rates carry none, because
    // whether they can be typed depends on the tax type and is decided in tbPrevidenciaShow and
    // edtTipoImpostoExit.
    const ui::FieldRow adicional[] = {
        {.name = "edtPrevBase15", .field = "PREV_BASE_15_ANOS", .label = "15 anos", .width = 110, .into = edtPrevBase15, .line = 0, .column = 1, .tag = 1},
        {.name = "edtPrevAliq15", .field = "PREV_ALIQUOTA_15_ANOS", .label = "Alíquota", .width = 110, .into = edtPrevAliq15, .line = 0, .column = 3},
        {.name = "edtPrevBase20", .field = "PREV_BASE_20_ANOS", .label = "20 anos", .width = 110, .into = edtPrevBase20, .line = 1, .column = 1, .tag = 1},
        {.name = "edtPrevAliq20", .field = "PREV_ALIQUOTA_20_ANOS", .label = "Alíquota", .width = 110, .into = edtPrevAliq20, .line = 1, .column = 3},
        {.name = "edtPrevBase25", .field = "PREV_BASE_25_ANOS", .label = "25 anos", .width = 110, .into = edtPrevBase25, .line = 2, .column = 1, .tag = 1},
        {.name = "edtPrevAliq25", .field = "PREV_ALIQUOTA_25_ANOS", .label = "Alíquota", .width = 110, .into = edtPrevAliq25, .line = 2, .column = 3},
        {.name = "edtAdicionalApurada", .field = "PREV_RETENCAO_ADICIONAL", .label = "Retenção Apurada (+)", .width = 110, .into = edtAdicionalApurada, .line = 0, .column = 5},
        {.name = "edtPrevProcessoAdicional", .field = "PREV_VALOR_PROCESSO_ADICIONAL", .label = "Não Retido por Processo (-)", .width = 110, .readOnly = Computed, .into = edtPrevProcessoAdicional, .line = 1, .column = 5},
        {.name = "edtPrevTotalAdicional", .field = "PREV_TOTAL_ADICIONAL", .label = "TOTAL    =", .width = 110, .readOnly = Computed, .into = edtPrevTotalAdicional, .line = 2, .column = 5},
    };
    // The switches that open each retention's edits, then each one's processes.
    const ui::FieldRow liberaPrincipal[] = {
        {.name = "chkLiberaRetencaoPrincipal", .field = "LIBERA_RETENCAO_PRINCIPAL", .caption = "Liberar", .kind = Check, .into = chkLiberaRetencaoPrincipal, .line = 0, .column = 6},
    };
    const ui::FieldRow liberaAdicional[] = {
        {.name = "chkLiberaRetencaoAdicional", .field = "LIBERA_RETENCAO_ADICIONAL", .caption = "Liberar", .kind = Check, .into = chkLiberaRetencaoAdicional, .line = 0, .column = 6},
    };
    const ui::FieldRow processoPrincipal[] = {
        {.name = "lblPrevProcessoPrincipal", .caption = "Detalhes", .kind = Button, .into = lblPrevProcessoPrincipal, .line = 1, .column = 6},
    };
    const ui::FieldRow processoAdicional[] = {
        {.name = "lblPrevProcessoAdicional", .caption = "Detalhes", .kind = Button, .into = lblPrevProcessoAdicional, .line = 1, .column = 6},
    };
    const ui::FieldRow totalGeral[] = {
        {.name = "edtPrevTotalGeral", .field = "PREV_TOTAL_GERAL", .label = "Total Retenção", .readOnly = Computed, .into = edtPrevTotalGeral, .line = 0, .column = 3},
    };
    // clang-format on
    const auto gradeDe = [](ui::TabSheet* sub) {
        auto* g = new QGridLayout(sub);
        g->setVerticalSpacing(2);
        g->setContentsMargins(4, 4, 4, 4);
        // The fields take columns up to 6, so the empty column 7 absorbs the spare width and keeps
        // them packed to the left.
        g->setColumnStretch(7, 1);
        return g;
    };
    QGridLayout* gp = gradeDe(tsPrevPrincipal);
    QGridLayout* ga = gradeDe(tsPrevAdicional);
    // Several calls fill the same grid: the rows give their own line and column, so the switch and
    // the "Detalhes" button land in column 6 beside the fields placed before them.
    ui::placeFields(gp, principal, fonte, tsPrevPrincipal);
    ui::placeFields(ga, adicional, fonte, tsPrevAdicional);
    ui::placeFields(gp, liberaPrincipal, fonte, tsPrevPrincipal);
    ui::placeFields(ga, liberaAdicional, fonte, tsPrevAdicional);
    ui::placeFields(gp, processoPrincipal, fonte, tsPrevPrincipal);
    ui::placeFields(ga, processoAdicional, fonte, tsPrevAdicional);
    grade->addWidget(pcPrevidencia, 3, 0, 1, 5);
    ui::placeFields(grade, totalGeral, fonte, tsPrevidencia);
    grade->setVerticalSpacing(2);
    grade->setColumnStretch(4, 1);

    // Bindings.
    connect(cbPossuiRetencao, &QCheckBox::clicked, this, [this] { chkPossuiContribuicaoClick(); });
    ui::bindClick(btnTipoImposto, this, &Item::btnTipoImpostoClick);
    ui::bindClick(btnTipoServico, this, &Item::btnTipoServicoClick);
    ui::bindExit(edtTipoImposto, this, &Item::edtTipoImpostoExit);
    ui::bindExit(edtTipoServico, this, &Item::edtTipoServicoExit);
    // F3 in either code edit acts as its search button, unless that button is disabled. The
    // pointer is copied to b so that the handler captures it by value and each edit keeps its own
    // button after the loop has ended.
    for (auto [edit, botao] : {std::pair{edtTipoImposto, btnTipoImposto}, {edtTipoServico, btnTipoServico}}) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
    }
    // Leaving a base or a rate runs the whole calculation again. The subcontracted amount is not
    // an input of that calculation, but it is in the list because the calculation ends by
    // refreshing the totals, which do subtract it.
    for (ui::DBEdit* e : {edtPrevBaseCalculo, edtPrevRetSubcontratado, edtPrevBase15, edtPrevBase20, edtPrevBase25, edtPrincipalAliq,
                          edtPrevAliq15, edtPrevAliq20, edtPrevAliq25})
        ui::bindExit(e, this, [this](QObject*) { CalcularRetencaoPrevidencia(); });
    // A retention amount typed by hand only needs new totals. A full calculation here would write
    // the computed amount over it whenever its switch is off.
    for (ui::DBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada})
        ui::bindExit(e, this, [this](QObject*) { TotalizarRetencaoPrevidencia(); });
    // The switch decides whether the computed amount may replace the one on the row, so the
    // calculation runs again when it is clicked.
    for (ui::DBCheckBox* c : {chkLiberaRetencaoPrincipal, chkLiberaRetencaoAdicional})
        connect(c, &QCheckBox::clicked, this, [this] { CalcularRetencaoPrevidencia(); });
    ui::bindClick(lblPrevProcessoPrincipal, this, &Item::lblPrevProcessoPrincipalClick);
    ui::bindClick(lblPrevProcessoAdicional, this, &Item::lblPrevProcessoAdicionalClick);
    ui::bindExit(edtIcmsDiferido, this, &Item::edtIcmsDiferidoExit);
}

// Brings the page in line with the current item: which controls are open, the two descriptions,
// the amounts kept back by processes and the totals. The process amounts must be loaded before the
// totals are worked out, since TotalizarRetencaoPrevidencia reads them from the members and does
// not query them.
void Item::MostraPrevidencia() {
    // A null switch converts to 0, so an item that was never marked shows the page closed.
    const bool liga = valorItem("PREV_POSSUI_CONTRIBUICAO").toInt() == 1;
    HabilitarCamposPrevidencia(liga);
    chkLiberaRetencaoPrincipal->setEnabled(liga);
    chkLiberaRetencaoAdicional->setEnabled(liga);
    descreve(lblDescricaoTipoImposto,
             QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :CODIGO"),
             valorItem("CODIGO_TIPO_IMPOSTO"));
    descreve(lblDescricaoTipoServico,
             QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS WHERE CODIGO = :CODIGO"),
             valorItem("CODIGO_TIPO_SERVICO"));
    // The rates are handled apart because they have no tag 1: HabilitarCamposPrevidencia enables
    // them but leaves their read-only state as it was.
    tbPrevidenciaShow(tsPrevidencia);
    // Adds up the stored process lines of the item for one kind of retention. An item with no
    // lines gives 0, because SUM over no rows is null and NVL turns it into zero.
    const auto processos = [this](const char* tipo) {
        return core::Decimal::fromVariant(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = :S AND TIPO = :T"),
            {{QStringLiteral("S"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}, {QStringLiteral("T"), QString::fromLatin1(tipo)}}, QVariant(0),
            MainTable->databaseName()));
    };
    // "P" and "A" are the letters SiglaTipoRetencao hands to the process dialog, which stores them
    // in TIPO. They must stay the same in both places, or saved lines would no longer be found
    // here.
    prevProcessoPrincipal_ = processos("P");
    prevProcessoAdicional_ = processos("A");
    TotalizarRetencaoPrevidencia();
}

// Opens or closes the page by walking all its descendants, so a label, button or edit added to the
// page later is covered without being listed. The state is also kept in previdenciaHabilitada_,
// which the search buttons and the process buttons check before acting.
void Item::HabilitarCamposPrevidencia(bool habilita) {
    previdenciaHabilitada_ = habilita;
    for (QWidget* w : tsPrevidencia->findChildren<QWidget*>()) {
        // The switch itself must stay enabled or the page could not be turned on again. The page
        // control and its sheets are skipped because Qt disables the children of a disabled
        // widget, and the user could then no longer change tabs to look at the amounts.
        if (w == cbPossuiRetencao || w == pcPrevidencia || qobject_cast<ui::TabSheet*>(w)) continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<ui::DBEdit*>(w)) continue;
        w->setEnabled(habilita);
        // Tag 1 is reserved for DBEdit controls on this page, because the cast below does not
        // check the type. Edits without the tag, such as the rates and the computed totals, keep
        // the read-only state they already have.
        if (w->property("tag").toInt() == 1 || w == edtTipoImposto || w == edtTipoServico) {
            auto* e = static_cast<ui::DBEdit*>(w);
            e->setReadOnly(!habilita);
            e->setStyleSheet(habilita ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: palette(button);"));
        }
    }
}

// Answers the user's click on the retention switch, opening or closing the page and proposing a
// base the first time. Nothing happens unless the item is being edited.
void Item::chkPossuiContribuicaoClick() {
    if (!emEdicao()) return;
    db::Field* f = campoItem("PREV_POSSUI_CONTRIBUICAO");
    if (valorNota("SITUACAO").toString() == QLatin1String("F")) {
        // A closed note keeps its switch.
        f->setValue(cbPossuiRetencao->isChecked() ? 0 : 1);
        // The box has already toggled when this runs, so the opposite of its state is the old
        // value. With 1 stored, a click unticks the box, isChecked() is false, 1 is written back
        // and the box is ticked again. In Qt setChecked does not emit clicked, so this handler is
        // not entered a second time.
        cbPossuiRetencao->setChecked(f->asInteger() == 1);
        return;
    }
    const bool liga = cbPossuiRetencao->isChecked();
    HabilitarCamposPrevidencia(liga);
    // The base is proposed only while it is zero, so an amount already on the item survives
    // turning the switch off and on. Goods of 1000 with 50 of accessory expenses and a discount of
    // 30 propose 1020, or 1050 when cbNaoConsideraDesconto is ticked.
    if (liga && decimalItem("PREV_BASE_CALCULO") == 0) {
        core::Decimal base = decimalItem("VALOR_MERCADORIA") + decimalItem("DESPESAS_ACESSORIAS");
        if (!cbNaoConsideraDesconto->isChecked()) base -= decimalItem("DESCONTO_NOTA");
        campoItem("PREV_BASE_CALCULO")->setValue(base.toVariant());
    }
    chkLiberaRetencaoPrincipal->setEnabled(liga);
    chkLiberaRetencaoAdicional->setEnabled(liga);
}

// Lets the rates be typed only when the item's tax type permits differing rates. Without a tax
// type the query is skipped and the rates stay locked, as they do when the flag is null or 0.
// MostraPrevidencia also calls this directly, and the argument is not used.
void Item::tbPrevidenciaShow(QObject*) {
    const bool diversas =
        !valorItem("CODIGO_TIPO_IMPOSTO").isNull() &&
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(PERMITIR_ALIQUOTAS_DIVERSAS, 0) FROM ZELTA_FIS.TIPO_IMPOSTO "
                                         "WHERE CODIGO_TIPO_IMPOSTO = :C"),
                          {{QStringLiteral("C"), valorItem("CODIGO_TIPO_IMPOSTO")}}, QVariant(0), MainTable->databaseName())
                .toInt() != 0;
    for (ui::DBEdit* e : {edtPrincipalAliq, edtPrevAliq15, edtPrevAliq20, edtPrevAliq25}) {
        e->setReadOnly(!diversas);
        e->setStyleSheet(diversas ? QStringLiteral("background-color: palette(base);") : QStringLiteral("background-color: palette(button);"));
    }
}

void Item::btnTipoImpostoClick(QObject*) {
    // The field is written below, so the search opens only while the item is being edited and the
    // page is on. It also does nothing when the shared search form has not been created.
    if (!btnTipoImposto->isEnabled() || !previdenciaHabilitada_ || !F_PesquisaGlobal2 || !emEdicao()) return;
    // The category goes into the statement as a number read from the note, never as typed text.
    const qlonglong categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toLongLong();
    QString sql = sqlTipoImposto(false);
    // A note without a category converts to 0, which still lists the tax types open to all
    // categories.
    sql.replace(QStringLiteral(":CATEGORIA"), QString::number(categoria));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    // Closing the search without a choice leaves the current tax type and its rates untouched.
    if (escolhido.isNull() || !escolhido.isValid()) return;
    campoItem("CODIGO_TIPO_IMPOSTO")->setValue(escolhido);
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to load the description and rates and to recalculate.
    edtTipoImpostoExit(btnTipoImposto);
}

// Validates the tax type and lets it drive the rest of the page: description, the four rates,
// zeros for empty amounts, the calculation and the lock on the rates. It serves both typing and
// btnTipoImpostoClick.
void Item::edtTipoImpostoExit(QObject*) {
    if (!emEdicao()) return;
    const QVariant codigo = valorItem("CODIGO_TIPO_IMPOSTO");
    // Clearing the code removes the description only: the rates and amounts already on the item
    // are not changed.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        lblDescricaoTipoImposto->clear();
        return;
    }
    db::Query t(MainTable->databaseName());
    // The typed code goes through the same filter as the search list, so a code that exists but is
    // not allowed for the note's category is also reported as not found.
    t.open(sqlTipoImposto(true), {{QStringLiteral("CATEGORIA"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}, {QStringLiteral("CODIGO"), codigo}});
    if (t.isEmpty()) {
        lblDescricaoTipoImposto->clear();
        ui::Dialogs::messageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.\n Verifique o cadastro de Tipo Imposto!"),
                                ui::mtWarning, ui::mbOK);
        edtTipoImposto->setFocus();
        return;
    }
    lblDescricaoTipoImposto->setText(t.fieldByName("Nome").asString());
    // A supplier whose PREVIDENCIA_SOBRE_RECEITA_BRU is 1 takes the CPRB rate for the main
    // retention; a null or any other value takes the principal rate. The three additional rates do
    // not depend on the supplier.
    const bool cprb = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(PREVIDENCIA_SOBRE_RECEITA_BRU, 0) FROM "
                                                       "ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
                                        {{QStringLiteral("F"), valorNota("CODIGO_FORNECEDOR")}}, QVariant(0), MainTable->databaseName())
                          .toInt() == 1;
    campoItem("PREV_ALIQUOTA")->setValue(t.fieldByName(cprb ? "REINF_ALIQUOTA_CPRB" : "REINF_ALIQUOTA_PRINCIPAL").value());
    for (const auto& [destino, origem] : {std::pair{"PREV_ALIQUOTA_15_ANOS", "REINF_ALIQUOTA_15_ANOS"},
                                          {"PREV_ALIQUOTA_20_ANOS", "REINF_ALIQUOTA_20_ANOS"},
                                          {"PREV_ALIQUOTA_25_ANOS", "REINF_ALIQUOTA_25_ANOS"}})
        campoItem(destino)->setValue(t.fieldByName(QString::fromLatin1(origem)).value());
    // Only null amounts become zero. A base already filled in is kept when the tax type changes,
    // and is then calculated at the new rates.
    for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (campoItem(c)->isNull()) campoItem(c)->setValue(0);
    // Must come after the rates are copied, because the calculation reads them from the item row
    // and not from this query.
    CalcularRetencaoPrevidencia();
    const bool diversas = t.fieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").asInteger() != 0;
    // The same rule as in tbPrevidenciaShow, applied from the row already read, so the lock
    // follows the new tax type without waiting for the page to be shown again.
    for (ui::DBEdit* e : {edtPrincipalAliq, edtPrevAliq15, edtPrevAliq20, edtPrevAliq25}) e->setReadOnly(!diversas);
}

// Works like btnTipoImpostoClick, except that the service types are not limited by the note's
// category.
void Item::btnTipoServicoClick(QObject*) {
    if (!btnTipoServico->isEnabled() || !previdenciaHabilitada_ || !F_PesquisaGlobal2 || !emEdicao()) return;
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ CODIGO \"Código\", DESCRICAO \"Descrição\" FROM ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"), 1,
        2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid()) return;
    campoItem("CODIGO_TIPO_SERVICO")->setValue(escolhido);
    edtTipoServicoExit(btnTipoServico);
}

// The service type only brings a description: it changes no rate and starts no calculation.
// Outside edit mode the description is still refreshed, but an unknown code raises no warning and
// does not pull the focus back.
void Item::edtTipoServicoExit(QObject*) {
    const QVariant codigo = valorItem("CODIGO_TIPO_SERVICO");
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        lblDescricaoTipoServico->clear();
        return;
    }
    const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO"), QString(), codigo);
    lblDescricaoTipoServico->setText(descricao.toString());
    if (descricao.isNull() && emEdicao()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), ui::mtWarning, ui::mbOK);
        edtTipoServico->setFocus();
    }
}

// Has the database package work out both retentions from the bases and rates on the item row, then
// writes the results back and refreshes the totals. The arithmetic lives in the procedure, so a
// change of formula belongs there and not here.
void Item::CalcularRetencaoPrevidencia() {
    db::Query q(MainTable->databaseName());
    q.sql().setText(QStringLiteral(
        "BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, :p_prev_aliquota, :p_valor_principal, "
        ":p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos, :p_prev_aliquota_20_anos, :p_prev_base_25_anos, "
        ":p_prev_aliquota_25_anos, :p_valor_adicional); END;"));
    const std::pair<const char*, const char*> entradas[] = {
        {"p_prev_base_calculo", "PREV_BASE_CALCULO"},     {"p_prev_aliquota", "PREV_ALIQUOTA"},
        {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"},     {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
        {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"},     {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
        {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"},     {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"},
    };
    // Each parameter is paired by name with the item column that feeds it, so the order of this
    // table does not matter, but each input named in the call above needs an entry.
    for (const auto& [parametro, campo] : entradas) {
        db::Parameter& p = q.paramByName(QString::fromLatin1(parametro));
        p.setDataType(db::FieldType::Float);
        p.setValue(decimalItem(campo).toVariant());
    }
    // The two results go in as zero and come back through the same parameters, which is why they
    // are declared InOut. Left as plain inputs, they would not return what the procedure computed.
    for (const char* saida : {"p_valor_principal", "p_valor_adicional"}) {
        db::Parameter& p = q.paramByName(QString::fromLatin1(saida));
        p.setDataType(db::FieldType::Float);
        p.setValue(core::Decimal().toVariant());
        p.setDirection(db::ParamDirection::InOut);
    }
    q.execSql();
    // The results can be stored only on a row in edit mode. Outside it the method ends here, and
    // the amounts and totals on screen stay as they were.
    if (!emEdicao()) return;
    // Each switch protects its own amount. With the main retention released at a typed 100 and a
    // computed 110, the row keeps 100, while an additional retention that is not released still
    // takes its new result.
    if (!liberado("LIBERA_RETENCAO_PRINCIPAL"))
        poeNumero("PREV_RETENCAO_PRINCIPAL", core::Decimal::fromVariant(q.paramByName(QStringLiteral("p_valor_principal")).value()));
    if (!liberado("LIBERA_RETENCAO_ADICIONAL"))
        poeNumero("PREV_RETENCAO_ADICIONAL", core::Decimal::fromVariant(q.paramByName(QStringLiteral("p_valor_adicional")).value()));
    TotalizarRetencaoPrevidencia();
}

// Derives the totals from the retentions on the row and the process amounts in the members. A main
// retention of 110 less 20 from subcontractors and 30 from processes gives 60; an additional one
// of 40 less 10 gives 30; the overall total is 90. Only the main retention is reduced by
// subcontractors.
void Item::TotalizarRetencaoPrevidencia() {
    prevTotalPrincipal_ = decimalItem("PREV_RETENCAO_PRINCIPAL") - decimalItem("PREV_RETENCAO_SUBCONTRATADO") - prevProcessoPrincipal_;
    prevTotalAdicional_ = decimalItem("PREV_RETENCAO_ADICIONAL") - prevProcessoAdicional_;
    prevTotalGeral_ = prevTotalPrincipal_ + prevTotalAdicional_;
    // The members keep the full decimal values and the edits receive formatted text, so the money
    // format never feeds back into the sums.
    const std::pair<ui::DBEdit*, const core::Decimal*> mostra[] = {
        {edtPrevProcessoPrincipal, &prevProcessoPrincipal_}, {edtPrevTotalPrincipal, &prevTotalPrincipal_},
        {edtPrevProcessoAdicional, &prevProcessoAdicional_}, {edtPrevTotalAdicional, &prevTotalAdicional_},
        {edtPrevTotalGeral, &prevTotalGeral_}};
    for (const auto& [edit, valor] : mostra) edit->setText(ui::valueText(ui::ValueKind::Money, *valor));
}

// 0 is the main retention; any other number gives the letter of the additional one.
QString Item::SiglaTipoRetencao(int tipo) { return tipo == 0 ? QStringLiteral("P") : QStringLiteral("A"); }

// Runs the process dialog for one kind of retention and takes over its total. The result goes
// through the pointer into the member that TotalizarRetencaoPrevidencia subtracts, so the caller
// must pass the member that matches tipo.
void Item::AbrirProcessosRetencao(int tipo, core::Decimal* total, const QVariant& empresa, const QVariant& item) {
    // The process lines are stored under the item's number and written while the dialog is open,
    // so the item itself has to be saved first.
    SalvaItemPrimeiro(false);
    // When the caller read a null item number, it is read again here, after the save.
    item::TF_Nota_Entrada_Detalhe_Item_Processos processos(nullptr, empresa, SiglaTipoRetencao(tipo),
                                                     item.isNull() ? valorItem("SEQUENCIAL_ITEM_ENTRADA") : item);
    processos.showModal();
    // The save may have left the row out of edit mode, and CalcularRetencaoPrevidencia writes
    // nothing outside it, so editing must resume before the calculation.
    if (!emEdicao()) MainTable->edit();
    *total = processos.valorTotalDosProcessos();
    CalcularRetencaoPrevidencia();
    TotalizarRetencaoPrevidencia();
}

void Item::lblPrevProcessoPrincipalClick(QObject*) {
    if (!previdenciaHabilitada_) return;
    // Kind 0 goes with prevProcessoPrincipal_ and kind 1 with prevProcessoAdicional_. Crossing
    // them would deduct the processes of one retention from the other.
    AbrirProcessosRetencao(0, &prevProcessoPrincipal_, valorNota("CODIGO_EMPRESA"), valorItem("SEQUENCIAL_ITEM_ENTRADA"));
}

void Item::lblPrevProcessoAdicionalClick(QObject*) {
    if (!previdenciaHabilitada_) return;
    AbrirProcessosRetencao(1, &prevProcessoAdicional_, valorNota("CODIGO_EMPRESA"), valorItem("SEQUENCIAL_ITEM_ENTRADA"));
}

// Gives the supplier's flag as a number, with null read as 0. It stores nothing on the item, so
// the caller decides what the flag changes.
int Item::BuscaLiminarExcluirIcmsBasePis(const QVariant& codigoFornecedor) const {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) FROM ZELTA_MAT.FORNECEDOR "
                              "WHERE CODIGO_FORNECEDOR = :F"),
               {{QStringLiteral("F"), codigoFornecedor}}, QVariant(0), detalhe_->itensEntrada().databaseName())
        .toInt();
}

void Item::edtIcmsDiferidoExit(QObject*) {
    if (!emEdicao()) return;
    TAtualizaImpostos atualiza;
    atualiza.base = true;
    // The base is always worked out again, but an ICMS value released for manual entry is left as
    // the user typed it.
    atualiza.valorImposto = !liberado("LIBERADO_VALOR_ICMS_NFE");
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(), valorItem("SITUACAO_TRIBUTARIA_IPI").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_PIS").toString(), atualiza);
}

// Writes the pension columns of the current row in an UPDATE of their own. The row is found by
// SEQUENCIAL_ITEM_ENTRADA, so the item must already be stored under that number: with a null
// number the WHERE clause matches nothing.
void Item::GravaPrevidencia() {
    db::Query& it = *MainTable;
    // One column stands for the whole group: if the item query does not bring it, the update is
    // skipped, since the values to bind would be missing.
    if (!it.findField(QStringLiteral("PREV_RETENCAO_ADICIONAL"))) return;
    QStringList sets;
    // Both %1 marks take the same name, giving for example "PREV_ALIQUOTA = :PREV_ALIQUOTA". The
    // same list builds the statement here and binds the values below, so a new column goes into
    // the list once but must also be selected by the item query.
    for (const char* c : kColunasPrevidencia) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    db::Query q(it.databaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    for (const char* c : kColunasPrevidencia) q.paramByName(QString::fromLatin1(c)).setValue(it.fieldByName(QString::fromLatin1(c)).value());
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value());
    q.execSql();
}

} // namespace zelta
