// The invoice detail's lookups and the exits that describe the chosen codes:
// order (of the billing window's load), customer (not blocked), category,
// carrier, and the titles' collection species, agent and payment condition.
#include "billing/PesquisaFrete.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// A customer is blocked while the latest entry of its situation history is 'B'.
const char* const kBloqueado =
    "NVL((SELECT MAX(H.SITUACAO) FROM ZELTA_FIN.HISTORICO_CLIENTE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "        AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.HISTORICO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE "
    "                           AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA "
    "                                AND H2.ID_HISTORICO_CLIENTE > H.ID_HISTORICO_CLIENTE)))), 'L') = 'B'";

// A missing field, a null and a value of blanks alone all come out as empty text, so the callers
// need a single isEmpty() test for "no code entered".
QString texto(const db::Field* f) { return f ? f->asString().trimmed() : QString(); }

} // namespace

// Gives a field of the invoice ready to be written, putting a browsed invoice in edit first. Use
// it for writing only: reading through it would open an edit for nothing, so the handlers below
// read from the query directly.
db::Field& TF_Faturamento_Nota_Saida::CampoNota(const char* nome) {
    db::Query& nota = notas_->Q_Nota_Fiscal;
    if (nota.state() == db::State::Browse) nota.edit();
    return nota.fieldByName(nome);
}

// Ties each lookup button to its click handler and the code fields to their exit handlers. Both
// routes end in the same exit handler, so a code is described alike whether typed or picked.
void TF_Faturamento_Nota_Saida::LigaPesquisas() {
    ui::bindClick(b_pedido, this, [this](QObject*) { b_pedidoClick(); });
    ui::bindClick(b_cliente, this, [this](QObject*) { b_clienteClick(); });
    ui::bindClick(b_categoria, this, [this](QObject*) { b_categoriaClick(); });
    ui::bindClick(b_transportadora, this, [this](QObject*) { b_transportadoraClick(); });
    ui::bindClick(b_especie_cobranca, this, [this](QObject*) { b_especie_cobrancaClick(); });
    ui::bindClick(b_agente, this, [this](QObject*) { b_agenteClick(); });
    ui::bindClick(b_condicao, this, [this](QObject*) { b_condicaoClick(); });
    ui::ControlEvents::of(DBEdit4)->onExit = [this] { DBEdit4Exit(); };
    ui::ControlEvents::of(DBEdit5)->onExit = [this] { DBEdit5Exit(); };
    ui::ControlEvents::of(DBEdit11)->onExit = [this] { DBEdit11Exit(); };
    ui::ControlEvents::of(DBEdit12)->onExit = [this] { DBEdit12Exit(); };
    ui::ControlEvents::of(Edit1)->onExit = [this] { Edit1Exit(); };
    ui::ControlEvents::of(Edit2)->onExit = [this] { Edit2Exit(); };
    // Each pair joins a code field to the button of its lookup for LigaF3. A new lookup needs its
    // pair here besides its click binding above.
    const std::pair<QWidget*, ui::SpeedButton*> f3[] = {
        {DBEdit4, b_pedido},         {DBEdit5, b_cliente}, {DBEdit11, b_categoria}, {DBEdit12, b_transportadora},
        {Edit1, b_especie_cobranca}, {Edit2, b_agente},    {Edit3, b_condicao}};
    for (const auto& [campo, botao] : f3) pesquisafrete::LigaF3(campo, botao);
}

// Offers the orders of the load being billed. The outer join keeps an order in the list even if
// its customer has no row, with the name then left blank.
void TF_Faturamento_Nota_Saida::b_pedidoClick() {
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG#4492*/ P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", "
                       "       P.CODIGO_CLIENTE \"Cliente\", C.RAZAO_SOCIAL \"Razão Social\" "
                       "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C "
                       " WHERE P.SEQUENCIAL_ROMANEIO = %1 AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE ORDER BY 1")
            .arg(qint64(notas_->romaneio)),
        1, 1);
    // A null choice means nothing was picked: the invoice keeps its values and is not put in edit.
    // The other lookups here follow the same rule.
    if (escolhido.isNull()) return;
    CampoNota("NUMERO_PEDIDO").setValue(escolhido);
    // Setting the field from code is not the clerk leaving it, so the exit handler is called here
    // to check the order and bring its category.
    DBEdit4Exit();
}

// Resolves the typed order number in stages: an empty number frees the category, a "frigSoap"
// invoice is checked against its load, an unchanged number stops there, and a new one is looked up
// to fill the order's id and category.
void TF_Faturamento_Nota_Saida::DBEdit4Exit() {
    db::Query& nota = notas_->Q_Nota_Fiscal;
    const QString numero = texto(nota.findField(QStringLiteral("NUMERO_PEDIDO")));
    // The category is open to the clerk only while no order decides it; field and button are
    // switched together so that neither offers a way round the other.
    const auto categoria = [this](bool livre) {
        DBEdit11->setEnabled(livre);
        b_categoria->setEnabled(livre);
    };
    if (numero.isEmpty()) {
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").clear();
        CampoNota("DESCRICAO_CATEGORIA").clear();
        categoria(true);
        return;
    }
    // This check stands before the test for an unchanged number, so an order is verified against
    // the load every time the field is left, even if it was resolved earlier.
    if (frigSoap()) {
        Q_ValidaPedido.close();
        Q_ValidaPedido.open({{QStringLiteral("PEDIDO"), numero}, {QStringLiteral("ROMANEIO"), notas_->romaneio}});
        if (Q_ValidaPedido.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"),
                                    ui::mtWarning, ui::mbOK);
            DBEdit4->setFocus();
            // The abort ends the exit here, so an order outside the load neither changes the
            // invoice's order id nor gets remembered in numero_pedido.
            zelta::abort();
        }
    }
    // Without this test, leaving the field again would repeat the lookup. For an unknown order
    // that would reset to 0 the category the clerk had meanwhile chosen by hand.
    if (numero == numero_pedido) return;
    db::Query pedido(DataBaseName());
    // The number is searched within the invoice's company. The category is an inner join, so an
    // order whose category has no row is treated like an order not found.
    pedido.open(
        QStringLiteral("SELECT /*PRG#4492*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO "
                       "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO CP "
                       " WHERE P.NUMERO_PEDIDO = :NUMERO AND P.CODIGO_EMPRESA = :EMPRESA "
                       "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
        {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    if (!pedido.isEmpty()) {
        CampoNota("SEQUENCIAL_PEDIDO").setValue(pedido.fieldByName("SEQUENCIAL_PEDIDO").value());
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(pedido.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
        CampoNota("DESCRICAO_CATEGORIA").setValue(pedido.fieldByName("DESCRICAO").value());
        categoria(false);
    } else {
        // Zero stands for "no such order". The customer lookup tests for "0" and the item's
        // product search for a number above zero, so neither narrows its list for it.
        CampoNota("SEQUENCIAL_PEDIDO").setValue(0);
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(0);
        CampoNota("DESCRICAO_CATEGORIA").clear();
        categoria(true);
    }
    // The number is remembered whether or not it was found, so the same unknown number is not
    // searched twice in a row.
    numero_pedido = numero;
}

void TF_Faturamento_Nota_Saida::b_clienteClick() {
    db::Query& nota = notas_->Q_Nota_Fiscal;
    // kBloqueado names the outer table by its alias, so each query that embeds it must call
    // CLIENTE "C". Using the same fragment here and in DBEdit5Exit keeps the list and the check on
    // typed codes in agreement.
    QString sql = QStringLiteral(
                      "SELECT /*PRG#4492*/ C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", "
                      "       C.CODIGO_CLIENTE \"Código\" FROM ZELTA_FIN.CLIENTE C WHERE NOT ") +
                  QString::fromLatin1(kBloqueado);
    const QString pedido = texto(nota.findField(QStringLiteral("SEQUENCIAL_PEDIDO")));
    // With an order on the invoice, the list narrows to the customers of the order's
    // representative whose link has no DATA_EXCLUSAO. Under METODO_C, or with an empty or "0"
    // order, all customers that are not blocked are offered.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed() != QLatin1String("METODO_C") &&
        !pedido.isEmpty() && pedido != QLatin1String("0"))
        sql += QStringLiteral(
                   " AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR, "
                   " ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = %1 "
                   " AND CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL)")
                   .arg(qint64(nota.fieldByName("SEQUENCIAL_PEDIDO").asFloat()));
    sql += QStringLiteral(" ORDER BY 2");
    // The 3 is the place of CODIGO_CLIENTE in the select list, and the ORDER BY 2 above sorts by
    // RAZAO_SOCIAL, also by position. Adding or moving a column means adjusting both.
    const QVariant escolhido = pesquisafrete::Pesquisa(sql, 3, 2);
    if (escolhido.isNull()) return;
    CampoNota("CODIGO_CLIENTE").setValue(escolhido);
    DBEdit5Exit();
}

void TF_Faturamento_Nota_Saida::DBEdit5Exit() {
    const QString cliente = texto(notas_->Q_Nota_Fiscal.findField(QStringLiteral("CODIGO_CLIENTE")));
    if (cliente.isEmpty()) return;
    db::Query c(DataBaseName());
    // Name and blocked flag come in one query. The history entry with the latest date decides, and
    // the higher id breaks a tie: on the same day, id 5 with 'B' and id 7 with 'L' leave the
    // customer free. A customer with no history counts as 'L'.
    c.open(
        QStringLiteral("SELECT /*PRG#4492*/ C.RAZAO_SOCIAL, CASE WHEN ") + QString::fromLatin1(kBloqueado) +
            QStringLiteral(" THEN 1 ELSE 0 END BLOQUEADO FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"),
        {{QStringLiteral("CLIENTE"), cliente}});
    if (!c.isEmpty() && c.fieldByName("BLOQUEADO").asInteger() == 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"),
                                ui::mtError, ui::mbOK);
        // The clerk is put back on the field before the abort, and RAZAO_SOCIAL is left as it was
        // because the line that sets it is not reached.
        DBEdit5->setFocus();
        zelta::abort();
    }
    // A code that finds no customer clears the name, so the previous customer's name does not stay
    // beside it.
    CampoNota("RAZAO_SOCIAL").setValue(c.isEmpty() ? QVariant() : c.fieldByName("RAZAO_SOCIAL").value());
}

void TF_Faturamento_Nota_Saida::b_categoriaClick() {
    const QVariant escolhido = pesquisafrete::PesquisaPalavra(
        QStringLiteral("SELECT /*PRG#4492*/ DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" "
                       "  FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
        2);
    if (escolhido.isNull()) return;
    CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(escolhido);
    // The description is filled before the item editor is called, so the invoice already carries
    // both code and name of the category when the clerk moves on.
    DBEdit11Exit();
    // With the category known the clerk goes on to the first item.
    B_AdicionaClick();
}

// Refreshes the category's description from its code. An empty code leaves early and does not put
// the invoice in edit.
void TF_Faturamento_Nota_Saida::DBEdit11Exit() {
    const QString categoria = texto(notas_->Q_Nota_Fiscal.findField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    if (categoria.isEmpty()) return;
    CampoNota("DESCRICAO_CATEGORIA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ DESCRICAO FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                                   " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                                    {{QStringLiteral("C"), categoria}}));
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick() {
    const QVariant escolhido = pesquisafrete::PesquisaPalavra(
        QStringLiteral(
            "SELECT /*PRG#4492*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_TRANSPORTADORA \"Código\" "
            "  FROM ZELTA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL"),
        2);
    if (escolhido.isNull()) return;
    // Despite the field's name, what is stored is CODIGO_TRANSPORTADORA, the second column of the
    // list. DBEdit12Exit searches by that same column, and the two must stay paired.
    CampoNota("SEQUENCIAL_TRANSPORTADORA").setValue(escolhido);
    DBEdit12Exit();
}

void TF_Faturamento_Nota_Saida::DBEdit12Exit() {
    const QString transportadora = texto(notas_->Q_Nota_Fiscal.findField(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")));
    if (transportadora.isEmpty()) return;
    CampoNota("RAZAO_SOCIAL_TRANSPORTADORA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ RAZAO_SOCIAL FROM ZELTA_VEN.TRANSPORTADORA "
                                                   " WHERE CODIGO_TRANSPORTADORA = :T"),
                                    {{QStringLiteral("T"), transportadora}}));
}

void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick() {
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG#4492*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" "
                       "  FROM ZELTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO"),
        2, 1);
    if (escolhido.isNull()) return;
    // The title codes sit in plain edits and not in invoice fields, so the choice is written as
    // text and CampoNota is not involved.
    Edit1->setText(escolhido.toString());
    Edit1Exit();
}

void TF_Faturamento_Nota_Saida::Edit1Exit() {
    // The label is cleared before anything else, so a description from an earlier code cannot stay
    // beside a new one that is zero or blank.
    Label24->clear();
    // toLongLong() gives 0 for text that is not a number, so "", "0" and "12a" all stop here with
    // an empty label.
    if (Edit1->text().trimmed().toLongLong() == 0) return;
    Label24->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA "
                                                      " WHERE ID_ESPECIE_COBRANCA = :E"),
                                       {{QStringLiteral("E"), Edit1->text().trimmed().toLongLong()}})
                         .toString());
}

void TF_Faturamento_Nota_Saida::b_agenteClick() {
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG#4492*/ NOME \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" "
                       "  FROM ZELTA_FIN.REPRESENTANTE ORDER BY 1"),
        2, 1);
    if (escolhido.isNull()) return;
    Edit2->setText(escolhido.toString());
    Edit2Exit();
}

// Works as Edit1Exit does: clear the label, stop on zero or on text that is no number, then
// describe the code. The name is cut to its first 40 characters in the query.
void TF_Faturamento_Nota_Saida::Edit2Exit() {
    Label25->clear();
    if (Edit2->text().trimmed().toLongLong() == 0) return;
    Label25->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ SUBSTR(NOME, 1, 40) "
                                                      "  FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                       {{QStringLiteral("R"), Edit2->text().trimmed().toLongLong()}})
                         .toString());
}

// The payment conditions on offer depend on the customer: only those linked to the customer's
// situation are listed, so the customer should be chosen first.
void TF_Faturamento_Nota_Saida::b_condicaoClick() {
    // With no customer on the invoice the query runs with code 0, so the statement stays valid and
    // lists whatever is linked to that code.
    const QVariant cliente = notas_->Q_Nota_Fiscal.fieldByName("CODIGO_CLIENTE").value();
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG#4492*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" "
                       "  FROM ZELTA_VEN.CONDICAO_PAGAMENTO CP, ZELTA_FIN.CONDICAO_SITUACAO CS, ZELTA_FIN.CLIENTE C "
                       " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
                       "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
                       "   AND C.CODIGO_CLIENTE = %1 ORDER BY CP.DESCRICAO")
            .arg(cliente.isNull() ? qint64(0) : cliente.toLongLong()),
        2, 1);
    if (escolhido.isNull()) return;
    Edit3->setText(escolhido.toString());
    Edit3Exit();
}

} // namespace zelta
