// The return occurrence bulletins of an incoming note: linking and unlinking
// them, the products value they bring, the locks they put on the dates and
// the products value, and the financial rule of the return.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/FechamentoNotaEntrada.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <functional>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Keeps an incoming note and its return bulletins in step. Linking or unlinking a bulletin changes
// the note's totals, saves the note and updates the bulletin inside one transaction, and then the
// list, the derived values and the financial rule are refreshed. The open bulletin query is the
// shared state: the first-link test, the date locks and the rule check all read it, so it is
// reopened after each attempt to link or unlink. CriaBoletins builds the controls and has to run
// before ConfiguraBoletins, which shows them according to the setting.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// The note's bulletins, reached through the outgoing note of their order or
// through their own outgoing note (returns of a billed note).
const char* const kSqlBoletins =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, "
    "DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial', NULL) TIPO_DEVOLUCAO "
    "FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_MAT.NOTA_SAIDA NS "
    "WHERE NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "AND NVL(B.OPERACAO, ' ') <> 'R' "
    "UNION "
    "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, "
    "DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial', NULL) TIPO_DEVOLUCAO "
    "FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_MAT.NOTA_SAIDA NS "
    "WHERE NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA AND B.OPCAO_DEVOLUCAO IN ('C', 'N') "
    "AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R' "
    "ORDER BY 1";

// Bulletins still free for a note, of its customer or of the customer's other branches.
const char* const kSqlBoletinsLivres =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\", "
    "DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\", C.CODIGO_CLIENTE \"Código\", "
    "C.RAZAO_SOCIAL \"Cliente\" FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_FIN.CLIENTE C "
    "WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(B.NOTA_ENTRADA, 0) = 0 "
    "AND NVL(B.OPERACAO, ' ') <> 'R' AND (C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC_CLIENTE) "
    "ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV";

// Quantity (the weight of items sold by the kilo) times the unit value, by
// outgoing note, order, customer, product, value and unit; summed by outgoing
// note, order and customer.
const char* const kSqlTotalBoletim =
    "SELECT /*PRG #1754*/ SUM(X.VALOR) TOTAL FROM ("
    "SELECT ROUND(SUM(DECODE(NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', BI.PESO, BI.QUANTIDADE) * BI.VALOR_UNITARIO), 2) VALOR, "
    "NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE "
    "FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
    "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
    "LEFT JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND NS.CODIGO_CLIENTE = B.CODIGO_CLIENTE "
    "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV AND NVL(BI.OPERACAO, ' ') <> 'R' "
    "GROUP BY NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE, BI.SEQUENCIAL_PRODUTO, BI.VALOR_UNITARIO, "
    "BI.CODIGO_UNIDADE_MEDIDA) X GROUP BY X.SEQUENCIAL_NOTA_SAIDA, X.SEQUENCIAL_PEDIDO, X.CODIGO_CLIENTE";

// Fields can be written only in these two states, so code that sets one checks this first and
// calls edit() when it is false.
bool emEdicao(const db::Query& n) { return n.state() == db::State::Edit || n.state() == db::State::Insert; }

// A null amount counts as zero, so a note without a products value can still take part in the
// sums.
core::Decimal decimal(const db::Field& f) { return f.isNull() ? core::Decimal() : f.asDecimal(); }

// Runs a link or unlink with the note's save as one transaction. A failure
// puts the note's totals back and tells the clerk `problema` with its text;
// false then.
bool gravaVinculo(db::Query& n, const QString& banco, const char* problema, const std::function<void()>& trabalho) {
    // Both values are read before the work starts, since PreencherDados overwrites them and the
    // catch block needs the old ones.
    const QVariant totalAntes = n.fieldByName(S("TOTAL_PRODUTOS")).value();
    const QVariant valorAntes = n.fieldByName(S("VALOR_TOTAL")).value();
    try {
        // The transaction is declared inside the try, so when the work throws it is destroyed
        // without a commit before the catch block touches the note.
        db::Transaction transacao(*db::Database::find(banco));
        trabalho();
        transacao.commit();
        return true;
    } catch (const std::exception& e) {
        // The failure may come after Grava has already taken the note out of edit mode, and the
        // totals below can be put back only while editing.
        if (!emEdicao(n)) n.edit();
        n.fieldByName(S("TOTAL_PRODUTOS")).setValue(totalAntes);
        n.fieldByName(S("VALOR_TOTAL")).setValue(valorAntes);
        ui::Dialogs::messageDlg(S(problema) + TraduzMensagemErro(QString::fromUtf8(e.what())), ui::mtError, ui::mbOK);
        return false;
    }
}

} // namespace

// Builds both groups hidden, and ConfiguraBoletins decides later what is shown. The date fields
// hooked at the end must already exist when this runs.
void TF_Nota_Entrada_Detalhe_Novo::CriaBoletins() {
    const QString banco = DataBaseName();
    Q_BoletimOcorrencia = std::make_unique<db::Query>(banco, S("Q_BoletimOcorrencia"));
    Q_BoletimOcorrencia->sql().setText(S(kSqlBoletins));
    DS_BoletimOcorrencia = std::make_unique<db::DataSource>(S("DS_BoletimOcorrencia"), Q_BoletimOcorrencia.get());
    auto* linha = new QHBoxLayout();
    gbBoletim = new QGroupBox(S("Boletim Ocorrência"), this);
    gbBoletim->setObjectName(S("gbBoletim"));
    auto* g = new QHBoxLayout(gbBoletim);
    grd_Boletim = new ui::DataGrid(S("grd_Boletim"), gbBoletim);
    grd_Boletim->setReadOnly(true);
    grd_Boletim->setDataSource(DS_BoletimOcorrencia.get());
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 60},
        {nullptr, "DATA", "Data", 80},
        {nullptr, "SEQUENCIAL_PEDIDO", "Pedido", 70},
        {nullptr, "NOTA_SAIDA", "N.F.", 70},
        {nullptr, "TIPO_DEVOLUCAO", "Tipo Devolução", 100},
    };
    grd_Boletim->addColumns(colunas, S("grd_Boletim"));
    grd_Boletim->setMaximumHeight(90);
    g->addWidget(grd_Boletim, 1);
    auto* botoes = new QVBoxLayout();
    SpeedButton8 = new ui::SpeedButton(S("SpeedButton8"), S("Adiciona"), gbBoletim, S("Adiciona registro "));
    SpeedButton9 = new ui::SpeedButton(S("SpeedButton9"), S("Exclui"), gbBoletim, S("Exclui registro "));
    botoes->addWidget(SpeedButton8);
    botoes->addWidget(SpeedButton9);
    g->addLayout(botoes);
    PopupMenuBoletim = new ui::PopupMenu(S("PopupMenuBoletim"), this);
    // Each menu item repeats its button, for instance SpeedButton8Menu for SpeedButton8, and
    // clicks it only while it is enabled, so the menu follows the button's state without one of
    // its own.
    for (ui::SpeedButton* b : {SpeedButton8, SpeedButton9}) {
        ui::MenuItem* m = PopupMenuBoletim->addItem(b->objectName() + S("Menu"), b->text());
        connect(m, &QAction::triggered, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    ui::setPopupMenu(grd_Boletim, PopupMenuBoletim);
    linha->addWidget(gbBoletim, 1);
    gbRegraFinanceira = new QGroupBox(S("Regra Financeira"), this);
    gbRegraFinanceira->setObjectName(S("gbRegraFinanceira"));
    auto* gr = new QVBoxLayout(gbRegraFinanceira);
    rgRegraFinanceira = new ui::DBRadioGroup(S("rgRegraFinanceira"), QString(), gbRegraFinanceira);
    // The labels pair with the stored letters by position: Reembolso is R and Compensação is C.
    // AplicaRegraFinanceiraBoletim writes R itself, so the letters have to stay the same in both
    // places.
    rgRegraFinanceira->setItems({S("Reembolso"), S("Compensação")}, {S("R"), S("C")});
    rgRegraFinanceira->setDataSource(&lista_->DS_Nota_Entrada);
    rgRegraFinanceira->setDataField(S("REGRA_FINANCEIRA_DEVOLUCAO"));
    gr->addWidget(rgRegraFinanceira);
    linha->addWidget(gbRegraFinanceira);
    gbBoletim->setVisible(false);
    gbRegraFinanceira->setVisible(false);
    ClientLayout()->addLayout(linha);
    ui::bindClick(SpeedButton8, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click);
    ui::bindClick(SpeedButton9, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click);
    ui::bindEnter(DBDateEdit1, this, &TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter);
    ui::bindEnter(dbDataEmissao, this, &TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter);
    ui::bindExit(DBDateEdit1, this, &TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit);
    // Picking a day from the calendar does not leave the field, so the exit handler is called here
    // too; otherwise the rule group would stay as it was for the old date.
    connect(DBDateEdit1, &ui::DateEdit::dateChosen, this, [this] { ui::runGuarded(this, [this] { DBDateEdit1Exit(DBDateEdit1); }); });
}

// Called to set the groups up for the current note. The order matters: the bulletins are opened
// and the rule group is shown or hidden before the rule is applied, because the last step does
// nothing on a hidden group.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraBoletins() {
    // travaDataPorBoletim reads this copy, so the date locks follow the setting as it stood at the
    // last call here.
    FsolicitarBoletimOcorrencia = solicita_boletim_ocorrencia;
    const bool usa = solicita_boletim_ocorrencia == 1;
    gbBoletim->setVisible(usa);
    // Only a note in edit state gets the buttons; while it is still being inserted, or merely
    // browsed, they stay off.
    const bool editando = MainTable && MainTable->state() == db::State::Edit;
    SpeedButton8->setEnabled(usa && editando);
    SpeedButton9->setEnabled(usa && editando);
    AbreBoletins();
    gbRegraFinanceira->setVisible(usa && VerificaNovaDevolucaoFinanceira());
    AplicaRegraFinanceiraBoletim();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreBoletins() {
    // Closing first makes the open read the bulletins again for the note's present key.
    Q_BoletimOcorrencia->close();
    Q_BoletimOcorrencia->open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

// Answers from the rows read by the last AbreBoletins, not from the database. It is false as well
// before the query has been created or opened.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimVinculado() const {
    return Q_BoletimOcorrencia && Q_BoletimOcorrencia->active() && !Q_BoletimOcorrencia->isEmpty();
}

// Adds up the bulletin's items, skipping those marked R, with each group rounded to two places
// before the sum. A KG item of weight 12.5, quantity 5 and unit value 4.00 gives 50.00; in another
// unit the same item gives 20.00. A null unit counts as KG, and a bulletin without a total gives
// zero.
core::Decimal TF_Nota_Entrada_Detalhe_Novo::TotalProdutosBoletim(const QVariant& boletim) const {
    db::Query q(DataBaseName());
    q.open(S(kSqlTotalBoletim), {{S("ID_BOLETIM_OCORRENCIA_DEV"), boletim}});
    return q.isEmpty() ? core::Decimal() : decimal(q.fieldByName(S("TOTAL")));
}

void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool Adiciona, const QVariant& boletim) {
    db::Query& n = nota();
    if (!emEdicao(n)) n.edit();
    const core::Decimal total = TotalProdutosBoletim(boletim);
    const core::Decimal atual = decimal(n.fieldByName(S("TOTAL_PRODUTOS")));
    core::Decimal novo;
    // The list has not been reopened yet at this point, so it still shows the bulletins from
    // before this link. Reopening it earlier would make the first bulletin look like a second one
    // and add it to the old value.
    if (Adiciona && !PossuiBoletimVinculado()) {
        n.fieldByName(S("CODIGO_CLIENTE"))
            .setValue(db::Query::scalar(S("SELECT /*PRG #1754*/ CODIGO_CLIENTE FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV "
                                          "WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"),
                                        {{S("B"), boletim}}, QVariant(), DataBaseName()));
        // Setting the field from code raises no exit event, so the handler is called by hand.
        DBEdit1Exit(SpeedButton8);
        // Only an empty issue date is filled, with the server's day; a date the clerk has entered
        // is kept.
        if (n.fieldByName(S("DATA_EMISSAO")).isNull()) n.fieldByName(S("DATA_EMISSAO")).setValue(QVariant(DataHoraServidor().date()));
        novo = total;
    } else {
        novo = Adiciona ? atual + total : atual - total;
    }
    n.fieldByName(S("TOTAL_PRODUTOS")).setAsDecimal(novo);
    // VALOR_TOTAL starts out equal to the products value; the callers then run AtualizaValorNota
    // and Valor_Total once the link is stored.
    n.fieldByName(S("VALOR_TOTAL")).setAsDecimal(novo);
}

// Lets the clerk pick a free bulletin and links it. A bulletin without valid items is refused
// before anything is written. When the picker returns nothing, the link is skipped but the note's
// values, items and rule are still refreshed.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled() || !F_PesquisaGlobal5) return;
    db::Query& n = nota();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        S(kSqlBoletinsLivres),
        {{S("CODIGO_EMPRESA"), n.fieldByName(S("CODIGO_EMPRESA")).value()},
         {S("CODIGO_CLIENTE"), n.fieldByName(S("CODIGO_CLIENTE")).value()},
         {S("CGC_CLIENTE"), n.findField(S("CGC_CLIENTE")) ? n.fieldByName(S("CGC_CLIENTE")).value() : QVariant()}},
        1, 1, 1, pgWordSearch, QString());
    if (!escolhido.isNull() && escolhido.isValid()) {
        // The products value's own exit runs before the bulletin changes it.
        if (DBEdit7->hasFocus()) DBEdit29->setFocus();
        const bool temItens =
            !db::Query::scalar(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM "
                                 "WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(OPERACAO, ' ') <> 'R'"),
                               {{S("B"), escolhido}}, QVariant(), DataBaseName())
                 .isNull();
        if (!temItens) {
            ui::Dialogs::messageDlg(S("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
                                    ui::mtWarning, ui::mbOK);
            zelta::abort();
        }
        const bool gravou = gravaVinculo(n, DataBaseName(), "Problemas ao adicionar o B.O.! ", [&] {
            PreencherDados(true, escolhido);
            // The note is saved before the bulletin is updated, so the key the bulletin receives
            // is that of a stored note. The edit() after it lets the clerk go on working.
            Grava();
            n.edit();
            // NOTA_ENTRADA is set to 1 only when v_atualiza_boletim is on and otherwise keeps its
            // value. The search for free bulletins accepts only null or 0 there.
            detalhe_entrada::executa(S("UPDATE /*PRG #1754*/ ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :N, "
                                       "NOTA_ENTRADA = CASE WHEN :ATUALIZA = 1 THEN 1 ELSE NOTA_ENTRADA END "
                                       "WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(OPERACAO, ' ') <> 'R'"),
                                     {{S("N"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()},
                                      {S("ATUALIZA"), v_atualiza_boletim ? 1 : 0},
                                      {S("B"), escolhido}});
        });
        if (!gravou) {
            // The totals are already back, so only the list is reread; the recalculation below is
            // left out.
            AbreBoletins();
            return;
        }
        AbreBoletins();
    }
    AtualizaValorNota();
    Valor_Total(SpeedButton8);
    PesoNota();
    vSelecao = true;
    // The items are closed and reopened by the note's key, so that the grid shows the rows as
    // stored after the save.
    Q_Item_Entrada.close();
    Q_Item_Entrada.open({{S("sequencial_nota_entrada"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    vSelecao = false;
    AplicaRegraFinanceiraBoletim();
}

// Unlinks the selected bulletin after a confirmation. If the clerk declines, nothing is written,
// but the list and the rule are still refreshed at the end.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(QObject*) {
    if (!SpeedButton9->isEnabled() || !PossuiBoletimVinculado()) return;
    db::Query& n = nota();
    if (ui::Dialogs::messageDlg(S("Deseja excluir o registro selecionado?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        // Both keys are copied before the work begins, so the statements do not depend on where
        // the datasets stand once the note has been saved.
        const QVariant boletim = Q_BoletimOcorrencia->fieldByName(S("ID_BOLETIM_OCORRENCIA_DEV")).value();
        const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
        const bool gravou = gravaVinculo(n, DataBaseName(), "Problemas ao excluir o B.O.! ", [&] {
            // Only from this note: a bulletin another clerk moved to another note meanwhile stays there.
            db::requireWritten(
                detalhe_entrada::executa(
                    S("UPDATE /*PRG #1754*/ ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL, "
                      "NOTA_ENTRADA = CASE WHEN :ATUALIZA = 1 THEN 0 ELSE NOTA_ENTRADA END "
                      "WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND SEQUENCIAL_NOTA_ENTRADA = :N"),
                    {{S("ATUALIZA"), v_atualiza_boletim ? 1 : 0}, {S("B"), boletim}, {S("N"), chave}}),
                S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"),
                {{S("B"), boletim}}, DataBaseName());
            // The bulletin's value comes from its own items and not from the link, so it can still
            // be taken off after the link has been cleared.
            PreencherDados(false, boletim);
            Grava();
            n.edit();
        });
        if (!gravou) {
            AbreBoletins();
            return;
        }
        // The note's other values follow, as after a link.
        AtualizaValorNota();
        Valor_Total(SpeedButton9);
        PesoNota();
    }
    // The list has to be reread before the rule is applied, so that the removed bulletin no longer
    // counts as linked.
    AbreBoletins();
    AplicaRegraFinanceiraBoletim();
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaRegraFinanceiraBoletim() {
    // isVisibleTo ignores whether the form itself is on screen, so the rule is also applied while
    // the form is being set up; only a group that was hidden on purpose is skipped.
    if (!gbRegraFinanceira->isVisible() && !gbRegraFinanceira->isVisibleTo(this)) return;
    // Enabled first, so a lock left from an earlier bulletin goes away once
    // PossuiBoletimPedidoCartao no longer holds. The stored letter stays as it is.
    rgRegraFinanceira->setEnabled(true);
    if (!PossuiBoletimPedidoCartao(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value())) return;
    db::Query& n = nota();
    // The note is put into edit mode only when the letter differs, so a note that already holds R
    // is not marked as being changed.
    if (n.fieldByName(S("REGRA_FINANCEIRA_DEVOLUCAO")).asString() != u"R") {
        if (!emEdicao(n)) n.edit();
        n.fieldByName(S("REGRA_FINANCEIRA_DEVOLUCAO")).setAsString(S("R"));
    }
    rgRegraFinanceira->setEnabled(false);
}

// Returns true when there is nothing to ask: no linked bulletin, the rule group hidden, or a rule
// already chosen. Otherwise it never returns false, but warns and aborts, so the caller's
// remaining steps do not run.
bool TF_Nota_Entrada_Detalhe_Novo::ValidaRegraFinanceiraBoletim() {
    if (!PossuiBoletimVinculado() || !gbRegraFinanceira->isVisibleTo(this)) return true;
    if (!nota().fieldByName(S("REGRA_FINANCEIRA_DEVOLUCAO")).asString().trimmed().isEmpty()) return true;
    // During the saving of an imported note the divergence flag is raised before the abort, so the
    // import can see why this note stopped.
    if (vGravandoNotaImportada) encontrouDivergencia = true;
    ui::Dialogs::messageDlg(S("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"), ui::mtWarning, ui::mbOK);
    zelta::abort();
}

// The dates of a printed note with linked bulletins are held; any other note's open.
void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(QObject*) {
    travaDataPorBoletim(DBDateEdit1, "Não é possível alterar a \"Data de Entrada\", pois existe Boletim de Ocorrencia "
                                     "vinculado na Nota de Entrada ");
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(QObject*) {
    travaDataPorBoletim(dbDataEmissao, "Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia "
                                       "vinculado na Nota de Entrada ");
}

void TF_Nota_Entrada_Detalhe_Novo::travaDataPorBoletim(ui::DBDateEdit* data, const char* mensagem) {
    // With the setting off the field is left alone, neither locked nor released.
    if (FsolicitarBoletimOcorrencia != 1) return;
    const bool trava = PossuiBoletimVinculado() && nota().fieldByName(S("IMPRIME_NOTA")).asInteger() == 1;
    if (trava) ui::Dialogs::messageDlg(S(mensagem), ui::mtWarning, ui::mbOK);
    // Set both ways on each entry. With one linked bulletin and IMPRIME_NOTA at 1 the date is
    // locked; after the bulletin is unlinked, the next entry opens it again.
    data->setReadOnly(trava);
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(QObject*) {
    if (!gbBoletim->isVisibleTo(this)) return;
    // The date may have changed, so the group's visibility is worked out again, and before the
    // rule, which is applied only to a visible group.
    gbRegraFinanceira->setVisible(VerificaNovaDevolucaoFinanceira());
    AplicaRegraFinanceiraBoletim();
}

} // namespace zelta

namespace zelta {

// Stops the caller when the bulletin's physical reception differs, by throwing Abort after the
// message. Without a difference it returns quietly.
void TF_Nota_Entrada_Detalhe_Novo::VerificaDiferencaRecepcaoBoletim(const QVariant& chave) {
    if (!detalhe_entrada::DiferencaRecepcaoBoletim(chave, nota().fieldByName("CODIGO_EMPRESA").value(), DataBaseName()))
        return;
    // The import closes the note all the same and reports it as divergent.
    if (ImportandoXML) {
        // No dialog and no exception here, so an import is not held up waiting for an answer; the
        // flag carries the result instead.
        encontrouDivergencia = true;
        return;
    }
    ui::Dialogs::messageDlg(
        QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!"),
        ui::mtError, ui::mbOK);
    throw Abort();
}

} // namespace zelta
