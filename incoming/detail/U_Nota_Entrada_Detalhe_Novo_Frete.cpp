// The freight-apportionment tab of a freight invoice: the goods invoices
// whose freight it carries, linked through the freight dialog.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_Entrada_Frete_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menus.h"
#include "frame/C_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace zelta {

using namespace detalhe_entrada;

namespace {

// Texts in this file are UTF-8 literals with accents, and going through fromUtf8 keeps "Espécie"
// or "Série" intact whatever the local 8-bit encoding. The same accented names serve as SQL column
// aliases and field names, so both sides must pass through here to match.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Builds the tab in one pass: query and update statements first, then grid, buttons and menu, then
// the search button beside the origin note number. The handlers below use Q_Frete_Nota, the
// buttons and F_Frete without null checks, so this must run before any of them. The rows
// themselves are loaded later by AbreFreteNota.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaFrete() {
    Q_Frete_Nota.setDatabaseName(DataBaseName());
    // The invoice on screen is the freight side of the link, so the filter compares
    // SEQUENCIAL_NOTA_FRETE with a parameter named SEQUENCIAL_NOTA_ENTRADA. In a row, the column
    // SEQUENCIAL_NOTA_ENTRADA is the other side, the goods invoice. The left joins keep a link
    // listed even when its invoice or supplier is not found.
    Q_Frete_Nota.sql().setText(
        S("SELECT /*PRG #1754*/ A.SEQUENCIAL_FRETE_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_FRETE, A.SEQUENCIAL_NOTA_ENTRADA, "
          "N.NUMERO_NOTA NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL, F.RAZAO_SOCIAL, F.CODIGO_FORNECEDOR "
          "FROM ZELTA_MAT.FRETE_NOTA_ENTRADA A LEFT JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
          "A.SEQUENCIAL_NOTA_ENTRADA LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
          "WHERE A.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA ORDER BY A.SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    // Only the three columns of the link table are written. Number, series, supplier and total
    // come from the joins of the select and have no place in these statements.
    Upd_Frete_Nota.insertSQL().setText(
        S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
          "SEQUENCIAL_NOTA_ENTRADA) VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)"));
    // The OLD_ parameter carries the key as it was read, so the row is still found if the key
    // field was changed in memory.
    Upd_Frete_Nota.modifySQL().setText(
        S("UPDATE /*PRG #1754*/ ZELTA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE, "
          "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = "
          ":OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota.deleteSQL().setText(S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.FRETE_NOTA_ENTRADA WHERE "
                                         "SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    // With cached updates a posted or deleted row stays in memory until the updates are applied.
    // Reopening the query reads the table again.
    Q_Frete_Nota.setCachedUpdates(true);
    Q_Frete_Nota.setUpdateObject(&Upd_Frete_Nota);
    Q_Frete_Nota.setKeyFields(S("SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    DS_Frete_Nota.setDataSet(&Q_Frete_Nota);
    // The money format is put on the field after each open, when the result's fields are there to
    // be looked up.
    Q_Frete_Nota.afterOpen = [](db::DataSet& q) {
        ui::setValueKind(q.fieldByName(S("VALOR_TOTAL")), ui::ValueKind::Money);
    };
    // A new link gets its key from the sequence and its freight side from the invoice on screen.
    // The goods invoice stays empty here, and the check before posting refuses the row until it is
    // filled.
    Q_Frete_Nota.afterInsert = [this](db::DataSet& q) {
        q.fieldByName(S("SEQUENCIAL_FRETE_NOTA_ENTRADA"))
            .setValue(db::Query::scalar(S("SELECT /*PRG #1754*/ ZELTA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL ")));
        q.fieldByName(S("SEQUENCIAL_NOTA_FRETE")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    };
    Q_Frete_Nota.beforePost = [this](db::DataSet&) { Q_Frete_NotaBeforePost(); };

    TabSheetFrete = PageControl1->addPage(S("TabSheetFrete"), S("Rateio de Frete"));
    auto* pagina = new QHBoxLayout(TabSheetFrete);
    view_FreteNota = new ui::DataGrid(S("view_FreteNota"), TabSheetFrete);
    // The grid only shows the links; adding and deleting go through the buttons and the freight
    // dialog.
    view_FreteNota->setReadOnly(true);
    view_FreteNota->setDataSource(&DS_Frete_Nota);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "ESPECIE", "Espécie", 60},
        {nullptr, "NOTA_ENTRADA", "Nota Entrada", 90},
        {nullptr, "SERIE", "Série", 50},
        {nullptr, "CODIGO_FORNECEDOR", "Fornecedor", 80},
        {nullptr, "RAZAO_SOCIAL", "Razão Social", 280},
        {nullptr, "VALOR_TOTAL", "Valor Total", 110},
    };
    view_FreteNota->addColumns(colunas, S("view_FreteNota"));
    pagina->addWidget(view_FreteNota, 1);
    auto* botoes = new QVBoxLayout();
    B_Adiciona_Nota = new ui::SpeedButton(S("B_Adiciona_Nota"), S("Adiciona"), TabSheetFrete, S("Adiciona um novo registro"));
    B_Exclui_Nota = new ui::SpeedButton(S("B_Exclui_Nota"), S("Exclui"), TabSheetFrete, S("Exclui o registro corrente"));
    botoes->addWidget(B_Adiciona_Nota);
    botoes->addWidget(B_Exclui_Nota);
    botoes->addStretch(1);
    pagina->addLayout(botoes);
    PopupMenuFrete = new ui::PopupMenu(S("PopupMenuFrete"), this);
    // Each menu item presses its button instead of calling the handler, so one enabled state
    // governs both ways in.
    for (const auto& [nome, titulo, botao] :
         {std::tuple{"Adiciona6", "Adiciona", B_Adiciona_Nota}, std::tuple{"Exclui6", "Exclui", B_Exclui_Nota}}) {
        ui::MenuItem* item = PopupMenuFrete->addItem(S(nome), S(titulo));
        // The lambda needs a plain variable, because a structured binding cannot be captured
        // before C++20. The pointer is copied, so it stays valid after the loop's temporary list
        // is gone.
        ui::SpeedButton* b = botao;
        connect(item, &QAction::triggered, this, [this, b] {
            if (b->isEnabled()) ui::runGuarded(this, [b] { b->click(); });
        });
    }
    ui::setPopupMenu(view_FreteNota, PopupMenuFrete);
    ui::bindClick(B_Adiciona_Nota, this, &TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick);
    ui::bindClick(B_Exclui_Nota, this, &TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick);
    // The tab is built hidden, so its controls exist before it is ever shown.
    TabSheetFrete->setTabVisible(false);
    F_Frete = new TF_Nota_Entrada_Frete_Novo(this);

    // The origin note's search beside its number.
    if (auto* grade = qobject_cast<QGridLayout*>(edtNotaComplemento->parentWidget()->layout())) {
        // The cell has to be read before the field is taken out of the grid; afterwards indexOf
        // would return -1 and the position would be lost. Row, column and both spans are kept so
        // that the new box fills exactly the same place.
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(edtNotaComplemento), &linha, &coluna, &linhas, &colunas);
        // Removing the widget from the layout neither deletes nor hides it. It keeps its parent
        // and is placed again in the box below.
        grade->removeWidget(edtNotaComplemento);
        auto* caixa = new QHBoxLayout();
        // Zero margins keep the field lined up with its neighbours in the grid.
        caixa->setContentsMargins(0, 0, 0, 0);
        b_NF_Origem = new ui::SpeedButton(S("b_NF_Origem"), S("..."), edtNotaComplemento->parentWidget(),
                                          S("Pesquisa a nota de origem (F3)"));
        caixa->addWidget(edtNotaComplemento, 1);
        caixa->addWidget(b_NF_Origem);
        grade->addLayout(caixa, linha, coluna, linhas, colunas);
    } else {
        // Without a grid layout around the field there is no cell to share, so the button is
        // created on the form itself. It still exists, which the F3 handler and the click method
        // rely on.
        b_NF_Origem = new ui::SpeedButton(S("b_NF_Origem"), S("..."), this, S("Pesquisa a nota de origem (F3)"));
    }
    ui::bindClick(b_NF_Origem, this, &TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick);
    ui::bindKeyDown(edtNotaComplemento, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_NF_Origem->isEnabled()) b_NF_Origem->click();
    });
}

// Builds the origin note list for a customer or a supplier. The party of the chosen kind comes
// first and the other one fills in when it is null: with cliente true, a note with no customer and
// supplier 40 shows 40 under "Cliente". When filtraParte is true the caller must also bind :PARTE.
// The quoted aliases are read back as field names, so renaming one breaks b_NF_OrigemClick.
QString TF_Nota_Entrada_Detalhe_Novo::SqlNotasOrigem(bool cliente, bool filtraParte) const {
    const QString base =
        cliente ? S("SELECT /*PRG #1754*/ n.numero_nota \"N° NF\", n.serie \"Série\", nvl(n.codigo_cliente, n.codigo_fornecedor) "
                    "\"Cliente\", nvl(cli.razao_social, f.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\" ")
                : S("SELECT /*PRG #1754*/ n.numero_nota \"N° NF\", n.serie \"Série\", NVL(n.codigo_fornecedor, n.codigo_cliente) "
                    "\"Fornecedor\", NVL(f.razao_social, cli.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\", "
                    "NVL(f.cgc, cli.cgc) \"CGC\" ");
    // The category is an inner join, so a note without a matching category is not offered. The
    // text must end inside the WHERE clause, because both the filter below and the caller append
    // further " AND" conditions to it.
    QString sql = base + S("FROM ZELTA_MAT.NOTA_ENTRADA n JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.codigo_categoria = "
                           "n.sequencial_categoria_entrada LEFT JOIN ZELTA_FIN.CLIENTE cli ON cli.codigo_cliente = n.codigo_cliente "
                           "LEFT JOIN ZELTA_MAT.FORNECEDOR f ON f.codigo_fornecedor = n.codigo_fornecedor "
                           "WHERE n.codigo_empresa = :CODIGO_EMPRESA");
    if (filtraParte)
        sql += cliente ? S(" AND nvl(cli.CODIGO_CLIENTE, f.CODIGO_FORNECEDOR) = :PARTE")
                       : S(" AND NVL(f.CODIGO_FORNECEDOR, cli.CODIGO_CLIENTE) = :PARTE");
    return sql;
}

// Lets the user pick the origin note, then copies its number, series and party into the current
// invoice. Nothing is changed until a note has been chosen and read back.
void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(QObject*) {
    if (!b_NF_Origem->isEnabled()) return;
    if (edtNotaComplemento->isVisible() && edtNotaComplemento->isEnabled()) edtNotaComplemento->setFocus();
    db::Query& n = nota();
    const bool cliente = emitenteCliente();
    const QVariant parte = n.fieldByName(cliente ? S("CODIGO_CLIENTE") : S("CODIGO_FORNECEDOR")).value();
    // An invoice with no party yet, or a blank one, searches all notes of the company instead of
    // matching nothing.
    const bool filtraParte = !parte.isNull() && !parte.toString().trimmed().isEmpty();
    // The search dialog is shared through a global pointer and created on first use, without a
    // parent.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QString sql = SqlNotasOrigem(cliente, filtraParte);
    const QVariant empresa = n.fieldByName(S("CODIGO_EMPRESA")).value();
    // The bound values must match the SQL text: PARTE is passed only when the statement contains
    // it.
    const QVariant chave = filtraParte ? F_PesquisaGlobal5->Open(sql, {{S("CODIGO_EMPRESA"), empresa}, {S("PARTE"), parte}}, 5, 1,
                                                                  1, pgWordSearch, QString())
                                       : F_PesquisaGlobal5->Open(sql, {{S("CODIGO_EMPRESA"), empresa}}, 5, 1, 1, pgWordSearch,
                                                                  QString());
    // A null key means that nothing was chosen, and the invoice keeps its values and state.
    if (chave.isNull()) return;
    db::Query escolhida(DataBaseName());
    // The chosen note is read again by its key to get number, series and party. The party filter
    // is left out since the key already picks the note, so only company and key are bound.
    escolhida.open(SqlNotasOrigem(cliente, false) + S(" AND n.sequencial_nota_entrada = :CHAVE"),
                   {{S("CODIGO_EMPRESA"), empresa}, {S("CHAVE"), chave}});
    if (escolhida.isEmpty()) return;
    // Edit mode starts only now, so a cancelled search does not leave the invoice in edit because
    // of it.
    if (!editando(n)) n.edit();
    n.fieldByName(S("NOTA_COMPLEMENTO")).setValue(escolhida.fieldByName(S("N° NF")).value());
    n.fieldByName(S("SERIE_COMPLEMENTO")).setValue(escolhida.fieldByName(S("Série")).value());
    if (cliente) {
        // The code is taken from the customer table and not from the list, whose "Cliente" column
        // may hold a supplier's code when the note has no customer.
        n.fieldByName(S("CODIGO_CLIENTE"))
            .setValue(db::Query::scalar(S("SELECT /*PRG #1754*/ C.CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.CLIENTE C "
                                          "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE AND N.CODIGO_CLIENTE = C.CODIGO_CLIENTE"),
                                        {{S("CHAVE"), chave}}));
    } else {
        n.fieldByName(S("CODIGO_FORNECEDOR"))
            .setValue(db::Query::scalar(S("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA N, "
                                          "ZELTA_MAT.FORNECEDOR F WHERE N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE "
                                          "AND N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR"),
                                        {{S("CHAVE"), chave}}));
        // A note issued to a customer gives that customer's code.
        n.fieldByName(S("CODIGO_FORNECEDOR")).setValue(escolhida.fieldByName(S("Fornecedor")).value());
    }
    // The exit handler is called directly once all the fields hold their new values.
    DBEdit1Exit(DBEdit1);
}

// Closes over the key of the invoice on screen, so it must be called again after that invoice
// changes or is first stored.
void TF_Nota_Entrada_Detalhe_Novo::AbreFreteNota() {
    Q_Frete_Nota.open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
}

// Saves the freight invoice, loads its links, lets the dialog add one and loads them again. If
// Grava throws, the method ends there and the dialog does not open.
void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(QObject*) {
    if (!B_Adiciona_Nota->isEnabled()) return;
    db::Query& n = nota();
    // The link refers to the stored freight invoice.
    if (!editando(n)) n.edit();
    Grava();
    // The invoice is put back in edit if saving took it out, so the user can go on changing it.
    if (!editando(n)) n.edit();
    // The links are read after the save, when the key of the invoice is the stored one.
    AbreFreteNota();
    F_Frete->NovoRegistro(Q_Frete_Nota);
    // Reading again fills the joined columns, such as number and supplier, from the database for
    // the link just added.
    AbreFreteNota();
}

void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(QObject*) {
    // The order matters: the query is asked whether it is empty only once it is known to be open.
    if (!B_Exclui_Nota->isEnabled() || !Q_Frete_Nota.active() || Q_Frete_Nota.isEmpty()) return;
    F_Frete->ExcluiRegistro(Q_Frete_Nota);
}

// Last check before a link is posted. Both refusals throw Abort, which stops the post and leaves
// the row unposted.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaBeforePost() {
    const QVariant outra = Q_Frete_Nota.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // A link without its goods invoice would point nowhere.
    if (outra.isNull()) {
        ui::Dialogs::messageDlg(S("Nota de Entrada não encontrada para este Fornecedor! Por favor verifique."), ui::mtWarning,
                                ui::mbOK);
        // Focus is given only while the dialog's field is on screen, since the post may also come
        // from elsewhere.
        if (F_Frete->DBEdit2->isVisible()) F_Frete->DBEdit2->setFocus();
        throw Abort();
    }
    // The goods invoice is known here, so its date can be compared; a false answer refuses the
    // link.
    if (!ConfirmaDataNotaRateioFrete(outra)) throw Abort();
}

} // namespace zelta
