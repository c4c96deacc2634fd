// The purchase orders an earlier incoming invoice delivers: the link dialog,
// the order's items generated on the server and the header's totals from the
// linked orders.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Ordem.h"

#include "incoming/detail/OrdemCompraNota.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

using core::Decimal;

// Links purchase orders to an incoming invoice and carries their items and totals into it. The
// order number, picked in the search or typed, is resolved by DBEdit1Exit, which puts the order's
// year and number in the link row. Saving, or asking for a new link, goes through GeraItemEntrada:
// it stores the link, has the server generate the items, reopens them and lets atualizaDados
// rewrite the header. The link row and the header belong to the detail form, so both forms see the
// same state. The SQL fragments built first are shared by the queries, which must bind
// DOCUMENTO_FAMILIA and DATA_INDICE.
QString CondicaoFamiliaFornecedor(const QString& coluna) { return detalhe_entrada::SqlFamiliaFornecedor(coluna); }

// Builds an SQL expression for the order whose table alias is passed in. It looks for the payment
// condition quoted in the order's purchase process, by the order's supplier, or by any supplier
// when the order names none. MIN reduces several conditions to one, the first in text order, so
// the subselect returns a single row. Without any, the package's concatenated payment terms are
// used; the result is cut to 40 characters.
QString PrazoPagamentoOrdem(const QString& o) {
    return QStringLiteral(
               "SUBSTR(NVL((SELECT MIN(CP.DESCRICAO) FROM ZELTA_MAT.COTACAO_COMPRA CQ, ZELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF, "
               "ZELTA_MAT.CONDICAO_PAGAMENTO_COMPRA CP WHERE CQ.ANO_PROCESSO = %1.ANO_PROCESSO AND CQ.NUMERO_PROCESSO = "
               "%1.NUMERO_PROCESSO AND CF.ID_COTACAO_COMPRA = CQ.ID_COTACAO_COMPRA AND (%1.CODIGO_FORNECEDOR IS NULL OR "
               "CF.CODIGO_FORNECEDOR = %1.CODIGO_FORNECEDOR) AND CP.ID_CONDICAO_PAGAMENTO_COMPRA = "
               "CF.ID_CONDICAO_PAGAMENTO_COMPRA), ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(%1.NUMERO_ORDEM_COMPRA, "
               "%1.ANO_ORDEM_COMPRA)), 1, 40)")
        .arg(o);
}

// A missing or zero index value becomes 1, so the amount stays as it is instead of vanishing. An
// order of 1000 with an index value of 5 gives 5000; without one it gives 1000.
QString FatorIndiceOrdem(const QString& o) {
    return QStringLiteral("NVL(NULLIF(ZELTA_FIN.VALOR_INDICE(%1.CODIGO_INDICE, :DATA_INDICE), 0), 1)").arg(o);
}

namespace {

// Appended straight after the supplier condition with no AND written between them, so the
// connective has to come from the fragments themselves. Both statements that use it give the order
// table the alias O.
const char* const kAbertas = detalhe_entrada::kSqlOrdemAberta;

QVariant documentoFamilia(db::DataSet& cab) { return detalhe_entrada::DocumentoFamilia(cab); }

// The orders' values are taken at the invoice's issue date (today while it has none).
QVariant dataIndice(db::DataSet& cab) {
    const QDate emissao = cab.fieldByName("DATA_EMISSAO").asDateTime().date();
    // The time is set to midnight, so an hour stored in the issue date never reaches the index
    // lookup.
    return QDateTime(emissao.isValid() ? emissao : QDate::currentDate(), QTime(0, 0));
}

} // namespace

TF_Nota_Entrada_Detalhe_Ordem::TF_Nota_Entrada_Detalhe_Ordem(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Ordem"));
    setCaption(QStringLiteral("Detalhes Ordem Compra"));
    // The dialog works on the detail form's own link dataset, so its row and edit state are shared
    // and the detail form must outlive the dialog.
    MainTable = &detalhe->Q_Ordem_Compra_Entregue;
    auto* f = new QFormLayout;
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), &detalhe->DS_Ordem_Compra_Entregue, "NUMERO_ORDEM");
    b_pesquisa = new ui::SpeedButton(QStringLiteral("b_pesquisa"), QStringLiteral("..."), this);
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(DBEdit1);
    ordem->addWidget(b_pesquisa);
    ordem->addStretch(1);
    f->addRow(QStringLiteral("Ordem Compra"), ordem);
    // These three are plain labels bound to no field: DBEdit1Exit fills them and limpaRotulos
    // empties them. The loop stores each new label through the member's address.
    for (auto [rotulo, nome, destino] : {std::tuple{"Data", "Edit1", &Edit1}, std::tuple{"Processo Compra", "Edit2", &Edit2},
                                          std::tuple{"Valor", "Edit4", &Edit4}}) {
        *destino = new QLabel(this);
        (*destino)->setObjectName(QString::fromLatin1(nome));
        f->addRow(QString::fromUtf8(rotulo), *destino);
    }
    ClientLayout()->addLayout(f);
    ui::bindClick(b_pesquisa, this, &TF_Nota_Entrada_Detalhe_Ordem::b_pesquisaClick);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Ordem::DBEdit1Exit);
    // F3 respects a disabled search button. Enter resolves the number at once, without waiting for
    // the focus to leave; leaving the edit afterwards simply resolves it again.
    ui::bindKeyDown(DBEdit1, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_pesquisa->isEnabled()) b_pesquisa->click();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) DBEdit1Exit(DBEdit1);
    });
    resize(460, 200);
    // Fired last, when the controls exist and are bound.
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Ordem::limpaRotulos() {
    for (QLabel* l : {Edit1, Edit2, Edit4}) l->clear();
}

void TF_Nota_Entrada_Detalhe_Ordem::FormShow(QObject* sender) {
    // Set before the inherited handler runs, so that the field is already in place for it.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    // The labels start blank even for a link that already has an order; they fill when its number
    // is resolved again.
    limpaRotulos();
}

// Offers the company's open orders of the supplier's family. An order already linked to a note is
// left out unless that note's SITUACAO is F; an empty SITUACAO counts as A and so also excludes
// it.
void TF_Nota_Entrada_Detalhe_Ordem::b_pesquisaClick(QObject*) {
    DBEdit1->setFocus();
    db::Query& cab = detalhe_->Cabecalho();
    // The search form is global and reused between searches, so its query is closed and its
    // statement, result column, word search and width are set again on each call.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    // The same factor multiplies the total and the pending value, so both columns are in one
    // currency. With 10 ordered, 4 received, a unit value of 5 and a factor of 2, the pending
    // value is 6 * 5 * 2 = 60.
    const QString fator = FatorIndiceOrdem(QStringLiteral("O"));
    p.Query.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\", "
                       "O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\", O.ID_INTEGRACAO \"Cód. NIMBI\", "
                       "DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO) \"Processo Compra\", "
                       "O.PREVISAO_ENTREGA \"Previsão Entrega\", "
                       "GREATEST(TRUNC(SYSDATE) - TRUNC(NVL(O.PREVISAO_ENTREGA, SYSDATE)), 0) \"Atraso\", "
                       "ROUND(NVL(O.VALOR_TOTAL, 0) * ") +
        fator +
        QStringLiteral(", 2) \"Valor\", ROUND(NVL((SELECT SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * "
                       "NVL(I.VALOR_UNITARIO, 0)) FROM ZELTA_MAT.ITEM_COMPRA I WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
                       "AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA), 0) * ") +
        fator +
        QStringLiteral(", 2) \"Vr.Pendente\", D.DESCRICAO \"Índice\", O.VALOR_TOTAL \"Valor Índice\", ") +
        PrazoPagamentoOrdem(QStringLiteral("O")) +
        QStringLiteral(" \"Prazo Pagamento\" FROM ZELTA_MAT.ORDEM_COMPRA O LEFT JOIN ZELTA_FIN.INDICE D "
                       "ON D.CODIGO_INDICE = O.CODIGO_INDICE WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND ") +
        CondicaoFamiliaFornecedor(QStringLiteral("O.CODIGO_FORNECEDOR")) + QString::fromLatin1(kAbertas) +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E, ZELTA_MAT.NOTA_ENTRADA N "
                       "WHERE E.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
                       "AND N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND NVL(N.SITUACAO, 'A') <> 'F') "
                       "ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    p.Query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(cab.fieldByName("CODIGO_EMPRESA").value());
    p.Query.paramByName(QStringLiteral("DOCUMENTO_FAMILIA")).setValue(documentoFamilia(cab));
    p.Query.paramByName(QStringLiteral("DATA_INDICE")).setValue(dataIndice(cab));
    // The second column, Documento, is O.NUMERO_ORDEM, the value written to the link below.
    // Reordering the selected columns means changing this number too.
    p.ResultField = 2;
    p.WordSearch = false;
    p.resize(750, p.height());
    const QVariant escolhido = p.Open();
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    // The list can be consulted at any time, but a choice is taken only while the link row is
    // being edited or inserted.
    if (escolhido.isNull() || (link.state() != db::State::Edit && link.state() != db::State::Insert)) return;
    link.fieldByName("NUMERO_ORDEM").setValue(escolhido);
    // DBEdit1Exit reads the edit's text, not the field, so it relies on the bound edit already
    // showing the number just written.
    DBEdit1Exit(b_pesquisa);
}

// Turns the typed number into the order's key. It does nothing for an empty number or a link row
// that is not in edit or insert; blanks around the number are ignored on both sides of the
// comparison.
void TF_Nota_Entrada_Detalhe_Ordem::DBEdit1Exit(QObject*) {
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    const QString numero = DBEdit1->text().trimmed();
    if (numero.isEmpty() || (link.state() != db::State::Edit && link.state() != db::State::Insert)) return;
    link.fieldByName("NUMERO_ORDEM").setValue(numero);
    db::Query o(DataBaseName());
    o.open(QStringLiteral("SELECT /*PRG #1754*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, "
                          "DECODE(O.NUMERO_PROCESSO, NULL, NULL, O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO) PROCESSO_COMPRA, "
                          "ROUND(NVL(O.VALOR_TOTAL, 0) * ") +
               FatorIndiceOrdem(QStringLiteral("O")) +
               QStringLiteral(", 2) VALOR FROM ZELTA_MAT.ORDEM_COMPRA O "
                              "WHERE RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM)) AND ") +
               CondicaoFamiliaFornecedor(QStringLiteral("O.CODIGO_FORNECEDOR")) + QString::fromLatin1(kAbertas),
           {{QStringLiteral("NUMERO_ORDEM"), numero},
            {QStringLiteral("DOCUMENTO_FAMILIA"), documentoFamilia(detalhe_->Cabecalho())},
            {QStringLiteral("DATA_INDICE"), dataIndice(detalhe_->Cabecalho())}});
    if (o.isEmpty()) {
        limpaRotulos();
        ui::Dialogs::messageDlg(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"), ui::mtWarning, ui::mbOK);
        // A null number is how a rejected order is recognised afterwards: B_GravaClick refuses it
        // and B_NovoClick skips the generation.
        link.fieldByName("NUMERO_ORDEM").clear();
        return;
    }
    Edit1->setText(o.fieldByName("DATA_EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    Edit2->setText(o.fieldByName("PROCESSO_COMPRA").asString());
    Edit4->setText(ui::valueText(ui::ValueKind::Money, o.fieldByName("VALOR").asDecimal()));
    // Year and number are what the server procedure receives to find the order; NUMERO_ORDEM is
    // only the document number the clerk knows.
    link.fieldByName("ANO_ORDEM_COMPRA").setValue(o.fieldByName("ANO_ORDEM_COMPRA").value());
    link.fieldByName("NUMERO_ORDEM_COMPRA").setValue(o.fieldByName("NUMERO_ORDEM_COMPRA").value());
}

// Finishes the order on screen before starting another. The number is resolved here explicitly, so
// the null test below sees the result of the lookup and not just what was typed. An empty edit
// goes straight to the new link.
void TF_Nota_Entrada_Detalhe_Ordem::B_NovoClick(QObject* sender) {
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    if (!DBEdit1->text().trimmed().isEmpty()) {
        DBEdit1Exit(DBEdit1);
        if (!link.fieldByName("NUMERO_ORDEM").isNull()) GeraItemEntrada();
    }
    limpaRotulos();
    detalhe_->AbreOrdensCompra();
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Nota_Entrada_Detalhe_Ordem::B_GravaClick(QObject*) {
    limpaRotulos();
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    if (link.fieldByName("NUMERO_ORDEM").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Ordem de Compra inválida!"), ui::mtInformation, ui::mbOK);
        // The dialog stays open, so the clerk can enter another order.
        return;
    }
    GeraItemEntrada();
    // Reached only when GeraItemEntrada returns normally; an exception from the post or the
    // generation leaves the dialog open.
    close();
}

void TF_Nota_Entrada_Detalhe_Ordem::GeraItemEntrada() {
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    // The link is stored first: the refusals of its post reach the clerk here.
    if (link.state() == db::State::Edit || link.state() == db::State::Insert) {
        Grava();
        // The row goes back to edit after the post because the search and DBEdit1Exit write only
        // in edit or insert. An empty dataset has no row to edit.
        if (link.state() == db::State::Browse && !link.isEmpty()) link.edit();
    }
    // When generation is switched off or the items tab is hidden, the link remains stored, but no
    // items are generated and the header's totals are not touched.
    if (detalhe_->GERAR_ITEM_ENTRADA != 1 || !detalhe_->TabSheetItens->tabVisible()) return;
    // Read after the post, so the procedure receives the key of the link as it was stored.
    const QVariant nota = link.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(),
                   ano = link.fieldByName("ANO_ORDEM_COMPRA").value(),
                   ordem = link.fieldByName("NUMERO_ORDEM_COMPRA").value();
    db::Query gera(DataBaseName());
    ExecutaNaTransacao(gera.database(), [&] {
        gera.sql().setText(QStringLiteral("BEGIN zelta_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, "
                                          ":ordem); END;"));
        gera.paramByName(QStringLiteral("sequencial_nota")).setValue(nota);
        gera.paramByName(QStringLiteral("ano")).setValue(ano);
        gera.paramByName(QStringLiteral("ordem")).setValue(ordem);
        gera.execSql();
    });
    // The items are reopened after the transaction helper returns, so that the list includes the
    // rows the procedure created.
    detalhe_->AbreItens();
    atualizaDados();
}

// Product, service and IPI totals are overwritten, not added to, and zero is written as well.
// Running it again for the same linked orders therefore counts nothing twice.
void TF_Nota_Entrada_Detalhe_Ordem::atualizaDados() {
    db::Query& link = detalhe_->Q_Ordem_Compra_Entregue;
    db::Query& cab = detalhe_->Cabecalho();
    const detalhe_entrada::TTotaisOrdens t = detalhe_entrada::TotaisOrdens(link);
    const Decimal &desconto = t.desconto, &ipi = t.ipi, &acrescimo = t.acrescimo, &produtos = t.produtos, &servicos = t.servicos;
    // A header already in edit or insert is left in that state, keeping the clerk's pending
    // changes.
    if (cab.state() == db::State::Browse) cab.edit();
    cab.fieldByName("TOTAL_PRODUTOS").setAsDecimal(produtos);
    cab.fieldByName("VALOR_SERVICO").setAsDecimal(servicos);
    cab.fieldByName("VALOR_IPI").setAsDecimal(ipi);
    // A discount is written only when it is positive and there are products, or whenever there are
    // services. Products of 500 with no discount leave DESCONTOS as typed; services of 80 with no
    // discount set it to 0. The edit's exit handler is called by hand because writing the field
    // does not trigger it.
    if ((desconto > 0 && produtos > 0) || servicos > 0) {
        cab.fieldByName("DESCONTOS").setAsDecimal(desconto);
        detalhe_->DBEdit8Exit(detalhe_->DBEdit8);
    }
    // The same rule holds for the surcharge, tested on its own: 30 with neither products nor
    // services leaves DESPESAS_ACESSORIAS unchanged.
    if ((acrescimo > 0 && produtos > 0) || servicos > 0) {
        cab.fieldByName("DESPESAS_ACESSORIAS").setAsDecimal(acrescimo);
        detalhe_->DBEdit9Exit(detalhe_->DBEdit9);
    }
}

} // namespace zelta
