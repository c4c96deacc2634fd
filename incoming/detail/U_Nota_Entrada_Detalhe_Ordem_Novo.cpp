// The record editor that links a purchase order to an incoming invoice.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/OrdemCompraNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

using namespace detalhe_entrada;

namespace {

// Reads literals as UTF-8, since captions, messages and column aliases hold accented letters that
// Latin-1 decoding would garble.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// The index of the order's currency on the invoice's issue date (1 when it has none).
const char* const kFator = "NVL(NULLIF(ZELTA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_EMISSAO), 0), 1)";

} // namespace

// The form keeps no row of its own: it edits the current row of the detail window's query, so what
// is set here is seen there at once.
TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(S("F_Nota_Entrada_Detalhe_Ordem_Novo"));
    setCaption(S("Detalhes Ordem Compra"));
    MainTable = &detalhe->Q_Ordem_Compra_Entregue;
    auto* f = new QFormLayout();
    ui::makeField({.name = "DBEdit1", .field = "NUMERO_ORDEM", .into = DBEdit1}, &detalhe->DS_Ordem_Compra_Entregue,
                  this);
    b_pesquisa = new ui::SpeedButton(S("b_pesquisa"), S("..."), this, S("Pesquisa a ordem de compra (F3)"));
    auto* ordem = new QHBoxLayout();
    ordem->addWidget(DBEdit1);
    ordem->addWidget(b_pesquisa);
    ordem->addStretch(1);
    f->addRow(S("Ordem Compra"), ordem);
    // Each tuple holds the address of a label member, so the loop creates the label and stores it
    // in the field the other methods use.
    for (auto [rotulo, nome, destino] : {std::tuple{"Data", "Edit1", &Edit1}, std::tuple{"Processo Compra", "Edit2", &Edit2},
                                          std::tuple{"Valor", "Edit4", &Edit4}}) {
        *destino = new QLabel(this);
        (*destino)->setObjectName(S(nome));
        f->addRow(S(rotulo), *destino);
    }
    Edit4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ClientLayout()->addLayout(f);
    ui::bindClick(b_pesquisa, this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit);
    // Enter runs the lookup without waiting for the focus to leave; leaving the field later just
    // repeats it with the same number.
    ui::bindKeyDown(DBEdit1, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_pesquisa->isEnabled()) b_pesquisa->click();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) DBEdit1Exit(DBEdit1);
    });
    FirstTabField = DBEdit1;
    resize(460, 200);
    fireCreate();
}

// These labels are bound to no data source, so nothing but this call empties them when the order
// changes.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::limpaRotulos() {
    for (QLabel* l : {Edit1, Edit2, Edit4}) l->clear();
}

// Items are made only when the setting is on and the detail window also shows its items tab; every
// step that creates items asks here first.
bool TF_Nota_Entrada_Detalhe_Ordem_Novo::geraItens() const {
    return detalhe_->GERAR_ITEM_ENTRADA == 1 && detalhe_->TabSheetItens->tabVisible();
}

// An existing link opens with blank figures, because the labels are cleared last and DBEdit1Exit
// is what fills them.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(QObject* sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    limpaRotulos();
}

// An order linked to a note whose SITUACAO is not F is left out, and a null status counts as A, so
// it blocks too. The delay never goes below zero: due three days ago gives 3, due tomorrow or
// undated gives 0. The pending value is what remains to be received at unit price: 10 ordered, 4
// received at 2,50 gives 15,00 before conversion. The text ends inside the WHERE clause, so a
// caller can append its ORDER BY.
QString TF_Nota_Entrada_Detalhe_Ordem_Novo::SqlPesquisaOrdens() {
    // One factor replaces both %1 marks. An order of 1.000,00 at index 5,2 shows 5.200,00; a
    // missing or zero index gives factor 1 and leaves the value unchanged.
    const QString fator = S(kFator);
    return S("SELECT /*PRG #1754*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\", "
             "O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\", O.ID_INTEGRACAO \"Cód. NIMBI\", "
             "SUBSTR(DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO), 1, 12) \"Processo Compra\", "
             "O.PREVISAO_ENTREGA \"Previsão Entrega\", "
             "GREATEST(TRUNC(SYSDATE) - TRUNC(NVL(O.PREVISAO_ENTREGA, SYSDATE)), 0) \"Atraso\", "
             "TO_CHAR(NVL(O.VALOR_TOTAL, 0) * %1, '999G999G999G999D99') \"Valor\", "
             "TO_CHAR((SELECT NVL(SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0)), 0) "
             "FROM ZELTA_MAT.ITEM_COMPRA I WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = "
             "O.NUMERO_ORDEM_COMPRA) * %1, '999G999G999G999D99') \"Vr.Pendente\", "
             "(SELECT D.DESCRICAO FROM ZELTA_FIN.INDICE D WHERE D.CODIGO_INDICE = O.CODIGO_INDICE) \"Índice\", "
             "TO_CHAR(NVL(O.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\", "
             "SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA), 1, 40) "
             "\"Prazo Pagamento\" FROM ZELTA_MAT.ORDEM_COMPRA O WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND ")
               .arg(fator) +
           SqlFamiliaFornecedor(S("O.CODIGO_FORNECEDOR")) + S(kSqlOrdemAberta) +
           S(" AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E, ZELTA_MAT.NOTA_ENTRADA N "
             "WHERE E.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
             "AND N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND NVL(N.SITUACAO, 'A') <> 'F')");
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(QObject*) {
    // The handler can also be called directly, so the disabled state is tested here as well.
    if (!b_pesquisa->isEnabled()) return;
    DBEdit1->setFocus();
    db::Query& n = detalhe_->RegistroNota();
    // The search window is shared and created on first use, so its statement, parameters and
    // options are all set again before each search.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(SqlPesquisaOrdens() + S(" ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    p.Query.paramByName(S("CODIGO_EMPRESA")).setValue(n.fieldByName(S("CODIGO_EMPRESA")).value());
    p.Query.paramByName(S("DOCUMENTO_FAMILIA")).setValue(DocumentoFamilia(n));
    p.Query.paramByName(S("DATA_EMISSAO")).setValue(n.fieldByName(S("DATA_EMISSAO")).value());
    // The second column, the document number, is what comes back; moving columns in
    // SqlPesquisaOrdens means changing this index.
    p.ResultField = 2;
    p.WordSearch = false;
    p.resize(750, p.height());
    const QVariant escolhido = p.Open();
    db::Query& link = *MainTable;
    // Null means nothing was chosen. A choice is also dropped when the link is not being edited,
    // as it could not be stored.
    if (escolhido.isNull() || !editando(link)) return;
    link.fieldByName(S("NUMERO_ORDEM")).setValue(escolhido.toString());
    // DBEdit1Exit reads the edit's text, not the field, so the choice has to be put there before
    // the call.
    DBEdit1->setText(escolhido.toString());
    DBEdit1Exit(b_pesquisa);
}

// Finds the order by its document number, fills the labels and copies the order's key into the
// link. An empty number or a link not being edited changes nothing.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(QObject*) {
    db::Query& link = *MainTable;
    const QString numero = DBEdit1->text().trimmed();
    if (numero.isEmpty() || !editando(link)) return;
    // Enter can arrive before the edit has passed its text on, so the trimmed number is stored
    // explicitly.
    link.fieldByName(S("NUMERO_ORDEM")).setValue(numero);
    db::Query& n = detalhe_->RegistroNota();
    db::Query o(DataBaseName());
    o.open(S("SELECT /*PRG #1754*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, "
             "DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO) PROCESSO_COMPRA, "
             "NVL(O.VALOR_TOTAL, 0) * ") +
               S(kFator) +
               S(" VALOR FROM ZELTA_MAT.ORDEM_COMPRA O WHERE RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM)) AND ") +
               SqlFamiliaFornecedor(S("O.CODIGO_FORNECEDOR")) + S(kSqlOrdemAberta),
           {{S("DATA_EMISSAO"), n.fieldByName(S("DATA_EMISSAO")).value()},
            {S("NUMERO_ORDEM"), numero},
            {S("DOCUMENTO_FAMILIA"), DocumentoFamilia(n)}});
    if (o.isEmpty()) {
        limpaRotulos();
        ui::Dialogs::messageDlg(S("Ordem de Compra não cadastrada ou já baixada!"), ui::mtWarning, ui::mbOK);
        // The emptied number is what makes B_GravaClick and B_NovoClick refuse the link
        // afterwards.
        link.fieldByName(S("NUMERO_ORDEM")).clear();
        return;
    }
    Edit1->setText(o.fieldByName(S("DATA_EMISSAO")).asDateTime().toString(S("dd/MM/yyyy")));
    Edit2->setText(o.fieldByName(S("PROCESSO_COMPRA")).asString());
    Edit4->setText(ui::valueText(ui::ValueKind::Money, o.fieldByName(S("VALOR")).asDecimal()));
    // Year and number are the order's key, used later to make the items; NUMERO_ORDEM is only the
    // document number the clerk types.
    link.fieldByName(S("ANO_ORDEM_COMPRA")).setValue(o.fieldByName(S("ANO_ORDEM_COMPRA")).value());
    link.fieldByName(S("NUMERO_ORDEM_COMPRA")).setValue(o.fieldByName(S("NUMERO_ORDEM_COMPRA")).value());
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(QObject*) {
    limpaRotulos();
    // A refused number leaves the window open for another try.
    if (MainTable->fieldByName(S("NUMERO_ORDEM")).asString().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(S("Ordem de Compra inválida!"), ui::mtInformation, ui::mbOK);
        return;
    }
    GeraItemEntrada();
    close();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
    if (!geraItens()) return;
    db::Query& link = *MainTable;
    // A link the save refused is reported, and no items are made for it.
    if (editando(link)) Grava();
    // Saving leaves the row in browse state; it goes back to editing, unless there is no row to
    // edit.
    if (link.state() == db::State::Browse && !link.isEmpty()) link.edit();
    GeraItensDaOrdem(link.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value(), link.fieldByName(S("ANO_ORDEM_COMPRA")).value(),
                     link.fieldByName(S("NUMERO_ORDEM_COMPRA")).value());
    // The items were made on the server, not through this query, so it has to be reopened to show
    // them.
    detalhe_->Q_Item_Entrada.open(
        {{S("sequencial_nota_entrada"), detalhe_->RegistroNota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    atualizaDados();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(QObject*) {
    limpaRotulos();
    db::Query& link = *MainTable;
    if (link.fieldByName(S("NUMERO_ORDEM")).asString().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(S("Ordem de Compra inválida!"), ui::mtInformation, ui::mbOK);
        return;
    }
    // The keys are copied before saving, because the reopening and Novo below move the link away
    // from this row.
    const QVariant nota = link.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    const QVariant ano = link.fieldByName(S("ANO_ORDEM_COMPRA")).value();
    const QVariant ordem = link.fieldByName(S("NUMERO_ORDEM_COMPRA")).value();
    Grava();
    if (geraItens()) {
        GeraItensDaOrdem(nota, ano, ordem);
        detalhe_->Q_Item_Entrada.open({{S("sequencial_nota_entrada"), nota}});
    }
    // Reopened before the totals are taken and before Novo adds a blank row, so that they are read
    // from the note's saved links.
    link.open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    atualizaDados();
    Novo();
    // Runs the show handler again so that the new row starts like a freshly opened window.
    if (onShow) onShow(B_Novo);
}

// Carries the linked orders' totals into the note's header, which is left in edit state: nothing
// here posts it.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados() {
    db::Query& n = detalhe_->RegistroNota();
    const TTotaisOrdens t = TotaisOrdens(*MainTable);
    if (!editando(n)) n.edit();
    n.fieldByName(S("TOTAL_PRODUTOS")).setAsDecimal(t.produtos);
    n.fieldByName(S("VALOR_SERVICO")).setAsDecimal(t.servicos);
    n.fieldByName(S("VALOR_IPI")).setAsDecimal(t.ipi);
    // With services present, discount and expenses are copied even when zero; otherwise each needs
    // to be positive, with products above zero. Products 100 and discount 0 keep the typed
    // DESCONTOS, while services 50 and discount 0 overwrite it with 0.
    const bool aplica = t.servicos > core::Decimal();
    if ((t.desconto > core::Decimal() && t.produtos > core::Decimal()) || aplica) {
        n.fieldByName(S("DESCONTOS")).setAsDecimal(t.desconto);
        // Setting a field from code does not leave the edit, so its exit handler is called by
        // hand.
        detalhe_->DBEdit8Exit(detalhe_->DBEdit8);
    }
    if ((t.acrescimo > core::Decimal() && t.produtos > core::Decimal()) || aplica) {
        n.fieldByName(S("DESPESAS_ACESSORIAS")).setAsDecimal(t.acrescimo);
        detalhe_->DBEdit9Exit(detalhe_->DBEdit9);
    }
}

} // namespace zelta
