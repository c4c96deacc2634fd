// Taxes tab of the incoming note: the other taxes (withheld and the like)
// typed by the clerk, their grid and buttons.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Expects tbsImpostos to exist. The query's handlers are set before the grid is attached, and the
// dialog that the click handlers use without a null test is created at the end.
void TF_Nota_Entrada_Detalhe_Novo::criaOutrosImpostos(QLayout* pagina) {
    Q_Outra_Tributacao.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlOutraTributacao));
    Upd_Outra_Tributacao.insertSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlInsereOutraTributacao));
    Upd_Outra_Tributacao.modifySQL().setText(QString::fromUtf8(detalhe_entrada::kSqlAlteraOutraTributacao));
    Upd_Outra_Tributacao.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiTributacao));
    Q_Outra_Tributacao.setCachedUpdates(true);
    Q_Outra_Tributacao.setUpdateObject(&Upd_Outra_Tributacao);
    // The defaults and the validation hang on the query itself, so they apply to an insert or post
    // whichever button or dialog started it.
    Q_Outra_Tributacao.afterInsert = [this](db::DataSet&) { Q_Outra_TributacaoAfterInsert(); };
    Q_Outra_Tributacao.beforePost = [this](db::DataSet&) { Q_Outra_TributacaoBeforePost(); };
    // Runs on each move to another row, so the menu and the double click, which both test the
    // buttons, follow the current row.
    Q_Outra_Tributacao.afterScroll = [this](db::DataSet&) { HabilitaBotoesOutraTributacao(); };
    Q_Outra_Tributacao.afterOpen = [](db::DataSet& q) {
        ui::setValueKinds(q, {{"BASE_CALCULO", ui::ValueKind::Money},
                              {"IMPOSTO_CREDITADO", ui::ValueKind::Money},
                              {"ALIQUOTA", ui::ValueKind::UnitPrice}});
    };

    QWidget* dono = tbsImpostos;
    GrOutrosImpostos = new QGroupBox(S(" Outros Impostos "), dono);
    GrOutrosImpostos->setObjectName(S("GrOutrosImpostos"));
    auto* linha = new QHBoxLayout(GrOutrosImpostos);
    view_OutrosImpostos = new ui::DataGrid(S("view_OutrosImpostos"), GrOutrosImpostos);
    // Rows are changed through the dialog, not in the cells.
    view_OutrosImpostos->setReadOnly(true);
    view_OutrosImpostos->setDataSource(&DS_Outra_Tributacao);
    // Two columns share the caption "Imposto": the first shows the tax's name, the last its
    // amount.
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_TIPO_IMPOSTO", "Código", 60},
        {nullptr, "NOME_IMPOSTO", "Imposto", 180},
        {nullptr, "CODIGO_RETENCAO", "Cód. Retenção", 90},
        {nullptr, "BASE_CALCULO", "Base Cálculo", 110},
        {nullptr, "ALIQUOTA", "Alíquota", 80},
        {nullptr, "IMPOSTO_CREDITADO", "Imposto", 110},
    };
    view_OutrosImpostos->addColumns(colunas, S("view_OutrosImpostos"));
    linha->addWidget(view_OutrosImpostos, 1);
    auto* botoes = new QVBoxLayout();
    b_add_tributacao = new ui::SpeedButton(S("b_add_tributacao"), S("Adiciona"), GrOutrosImpostos, S("Adiciona um novo registro"));
    b_modifica_tributacao = new ui::SpeedButton(S("b_modifica_tributacao"), S("Modifica"), GrOutrosImpostos, S("Edita o registro corrente"));
    b_del_tributacao = new ui::SpeedButton(S("b_del_tributacao"), S("Exclui"), GrOutrosImpostos, S("Exclui o registro corrente"));
    for (QWidget* b : {static_cast<QWidget*>(b_add_tributacao), static_cast<QWidget*>(b_modifica_tributacao),
                       static_cast<QWidget*>(b_del_tributacao)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    pagina->addWidget(GrOutrosImpostos);
    // The grid's menu and double click go through the buttons (and their enabling).
    auto* menu = new ui::PopupMenu(S("PopupMenuOutrosImpostos"), this);
    const struct {
        const char* nome;
        const char* titulo;
        ui::SpeedButton* botao;
    } itens[] = {{"Adiciona5", "Adiciona", b_add_tributacao}, {"Modifica5", "Modifica", b_modifica_tributacao},
                 {"Exclui5", "Exclui", b_del_tributacao}};
    for (const auto& i : itens) {
        // The pointer is copied because the table of items is local and no longer exists when a
        // menu item is triggered; capturing the loop reference would leave it dangling.
        ui::SpeedButton* botao = i.botao;
        connect(menu->addItem(S(i.nome), S(i.titulo)), &QAction::triggered, this, [botao] {
            if (botao->isEnabled()) botao->click();
        });
    }
    ui::setPopupMenu(view_OutrosImpostos, menu);
    ui::bindDblClick(view_OutrosImpostos, this, [this] {
        if (b_modifica_tributacao->isEnabled()) b_modifica_tributacao->click();
    });
    ui::bindClick(b_add_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick);
    ui::bindClick(b_modifica_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick);
    ui::bindClick(b_del_tributacao, this, &TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick);
    F_Outra_Tributacao = new TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(this);
}

// The join gives null when the note's company has no row or no matching country; the configured
// company's country then stands in.
int TF_Nota_Entrada_Detalhe_Novo::PaisEmpresaNota() {
    const QVariant pais = db::Query::scalar(S("SELECT /*PRG #1754*/ P.CODIGO_PAIS FROM ZELTA_FIS.PAIS P, ZELTA_FIS.EMPRESA E "
                                              "WHERE P.ID_PAIS = E.ID_PAIS AND E.CODIGO_EMPRESA = :EMPRESA"),
                                            {{S("EMPRESA"), nota().fieldByName(S("CODIGO_EMPRESA")).value()}});
    return pais.isNull() ? PaisEmpresaConfig() : pais.toInt();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterInsert() {
    db::Query& t = Q_Outra_Tributacao;
    // The key is drawn from the Oracle sequence at insertion, not at posting, so a row that is
    // cancelled leaves a gap in the numbers.
    t.fieldByName(S("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
        .setValue(db::Query::scalar(S("SELECT /*PRG #1754*/ ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL ")));
    t.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    const QString cfop = Edit1->currentText().trimmed();
    // A CFOP of "1102" is stored as the integer 1102; with no CFOP chosen the column is left unset
    // and not written as 0.
    if (!cfop.isEmpty()) t.fieldByName(S("CODIGO_NATUREZA_OPERACAO")).setValue(cfop.toInt());
    t.fieldByName(S("CODIGO_TIPO_TRIBUTACAO")).setValue(1);
    // A starting value: the validation before posting can turn it back to 0.
    t.fieldByName(S("DESTACADO")).setValue(1);
    t.fieldByName(S("LIBERADO_IMPOSTO_CREDITADO")).setValue(0);
    t.fieldByName(S("ORIGEM")).setValue(S("M"));
}

// Copies the row into a plain structure for ValidaOutraTributacao, then writes back the two
// results found in that structure.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost() {
    db::Query& t = Q_Outra_Tributacao;
    OutraTributacao linha;
    linha.tipoImposto = t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).value();
    linha.baseCalculo = t.fieldByName(S("BASE_CALCULO")).asDecimal();
    linha.codigoRetencao = t.fieldByName(S("CODIGO_RETENCAO")).value();
    // The retention code is demanded exactly while its panel is showing. Qt reports a panel as not
    // visible when its window is hidden, so a post made with the dialog closed does not demand it.
    linha.exigeCodigoRetencao = F_Outra_Tributacao->PanelCodigoRetencao->isVisible();
    // Must come before the two lines below, which read what the validation left in the structure.
    ValidaOutraTributacao(linha);
    if (linha.zeraDestacado) t.fieldByName(S("DESTACADO")).setValue(0);
    // Written on every post, so changing the tax of an existing row does not leave the former
    // tax's identifier behind.
    t.fieldByName(S("ID_TIPO_RETENCAO_IRRF")).setValue(linha.idTipoRetencaoIrrf);
}

// The note is stored before the dialog opens, so the new tax row refers to a note that has been
// saved, and is then put back in edit.
void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(QObject*) {
    if (!b_add_tributacao->isEnabled()) return;
    db::Query& n = nota();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    n.edit();
    // The dialog inserts into this query, so it has to be open first; the refresh is relied on to
    // open it.
    if (!Q_Outra_Tributacao.active()) AtualizaGridsTributacao();
    // The dialog is reused between clicks. Without this reset, a cancelled dialog would still show
    // true from an earlier save and the follow-up would run for nothing.
    F_Outra_Tributacao->gravou = false;
    F_Outra_Tributacao->NovoRegistro(Q_Outra_Tributacao);
    // The items' taxation follows once the row is stored (the server reads it).
    if (F_Outra_Tributacao->gravou) Q_Outra_TributacaoAfterPost();
    // Done after a cancelled dialog too, so the grids show what is stored.
    AtualizaGridsTributacao();
}

// Unlike the add button, this one does not store the note first: the row being changed already
// exists.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(QObject*) {
    if (!b_modifica_tributacao->isEnabled() || !Q_Outra_Tributacao.active() || Q_Outra_Tributacao.isEmpty()) return;
    ImportandoXML = false;
    F_Outra_Tributacao->gravou = false;
    F_Outra_Tributacao->AlteraRegistro(Q_Outra_Tributacao);
    // The follow-up is called from here and not from a query event, so other code that stores such
    // a row must call it as well.
    if (F_Outra_Tributacao->gravou) Q_Outra_TributacaoAfterPost();
    AtualizaGridsTributacao();
}

// Deleting neither reads the gravou flag nor calls the follow-up used after a save; it ends with
// the refresh of the grids.
void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(QObject*) {
    if (!b_del_tributacao->isEnabled() || !Q_Outra_Tributacao.active() || Q_Outra_Tributacao.isEmpty()) return;
    F_Outra_Tributacao->ExcluiRegistro(Q_Outra_Tributacao);
    AtualizaGridsTributacao();
}

} // namespace zelta
