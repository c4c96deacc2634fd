/*
 * Lets the clerk pick advance titles from the import window's list and copies them into that
 * window's invoice titles. The window owns neither dataset: it reads Q_Titulo_Adiantamento and
 * appends to RxMTitulos, both through importacao_, and moves their cursors as it goes. The caller
 * must set rVALOR_TOTAL before a title is added, as it limits the amounts. The button handler
 * checks the selection as a whole, then adds title by title and finally has the import window
 * reopen the list.
 */
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include "frame/C_EntryGrid2.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace zelta {

QString recusaAdiantamento(const db::DataSet& adiantamentos) {
    // Looks only at the current row, so the caller must position the dataset first. A filled
    // DATA_BAIXA means settled and gives the empty string.
    if (!adiantamentos.fieldByName("DATA_BAIXA").isNull()) return QString();
    return QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") +
           adiantamentos.fieldByName("NUMERO_TITULO").asString() +
           QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!");
}


using Picker = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;

// Keeps a reference to the import window and points the data source at its query, so that window
// must outlive this one.
Picker::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& importacao, QWidget* owner)
    : TF_Single_Form(owner),
      DS_Titulo_Adiantamento(QStringLiteral("DS_Titulo_Adiantamento"), &importacao.Q_Titulo_Adiantamento),
      importacao_(importacao) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"));
    setWindowTitle(QStringLiteral("Titulo Adiantamento"));
    resize(931, 405);
    btnAdicionaVencimento = AdicionaBotao(QStringLiteral("btnAdicionaVencimento"), QStringLiteral("Adiciona no Vencimento"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Titulo_Adiantamento);
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 55},        {"DATA_EMISSAO", "Data Emissão", 85},
        {"NUMERO_TITULO", "Número Título", 90},   {"OC", "Ordem Compra", 85},
        {"DESCRICAO_ORIGEM", "Origem", 85},       {"DATA_VENCIMENTO", "Vencimento", 85},
        {"VALOR", "Valor Título", 85},            {"VALOR_ABERTO", "Valor Aberto", 85},
        {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 95}, {"DATA_BAIXA", "Data Liquidação", 85},
        {"CODIGO_FORNECEDOR", "Fornecedor", 70},  {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social", 200},
    };
    // Each column is named "DBGrid1" plus its field, and FormShow relies on this when it looks up
    // "DBGrid1OC".
    for (const auto& [campo, titulo, largura] : colunas)
        DBGrid1->addColumn(QStringLiteral("DBGrid1") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                           QString::fromUtf8(titulo), largura);
    ClientLayout()->addWidget(DBGrid1);
    DBGrid1->onTitleClick = [this](QObject* s, ui::GridColumn* c) { DBGrid1TitleClick(s, c); };
    ui::bindClick(btnAdicionaVencimento, this, &Picker::btnAdicionaVencimentoClick);
}

void Picker::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    db::Query& q = importacao_.Q_Titulo_Adiantamento;
    // The purchase-order column only when some advance came from an order.
    bool comOrdem = false;
    // Stops at the first row with an order; blanks alone don't count as one. An empty list hides
    // the column.
    for (q.first(); !q.eof() && !comOrdem; q.next()) comOrdem = !q.fieldByName("OC").asString().trimmed().isEmpty();
    DBGrid1->column(QStringLiteral("DBGrid1OC"))->setVisible(comOrdem);
    q.first();
}

void Picker::DBGrid1TitleClick(QObject*, ui::GridColumn* column) { OrdenaPorColuna(column); }

// Adds up the open amounts, not the face values, of the selected rows. It leaves the query on the
// last row visited, so callers must reposition it before reading fields.
core::Decimal Picker::somaValorSelecionado() {
    db::Query& q = importacao_.Q_Titulo_Adiantamento;
    core::Decimal soma;
    for (const db::Bookmark& b : DBGrid1->selectedBookmarks()) {
        q.gotoBookmark(b);
        soma = soma + q.fieldByName("VALOR_ABERTO").asDecimal();
    }
    return soma;
}

void Picker::btnAdicionaVencimentoClick(QObject*) {
    db::Query& q = importacao_.Q_Titulo_Adiantamento;
    const QList<db::Bookmark> selecionados = DBGrid1->selectedBookmarks();
    // The calls below have no return after them, so they count on abort() to leave the handler.
    auto recusa = [this](const QString& texto, ui::MsgDlgType tipo) {
        ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
        DBGrid1->setFocus();
        zelta::abort();
    };
    if (selecionados.isEmpty()) recusa(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError);
    // The sum is checked only for several titles; a single one is cut to the total further down.
    // With a total of 1000.00, two titles of 600.00 are refused, while one of 1500.00 goes in as
    // 1000.00.
    if (selecionados.size() > 1) {
        // Both sides are rounded to cents, so a difference below a cent can't cause a refusal.
        const core::Decimal soma = somaValorSelecionado().rounded(2);
        const core::Decimal total = rVALOR_TOTAL.rounded(2);
        if (soma == 0 && total == 0)
            recusa(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"), ui::mtWarning);
        if (soma > total)
            recusa(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total "
                                  "da nota!"),
                   ui::mtWarning);
    }
    LimpaClausulaIn(1);
    db::MemDataset& t = importacao_.RxMTitulos;
    // Searches the invoice's titles by id, and record numbers start at 1. The search moves the
    // cursor of t, which does no harm because append() follows.
    auto jaIncluido = [&t](double sequencial) {
        for (int r = 0; r < t.rowCount(); ++r) {
            t.setRecNo(r + 1);
            if (t.fieldByName("SequencialTitulo").asFloat() == sequencial) return true;
        }
        return false;
    };
    // In the list's order, whatever order the clerk selected them in.
    QList<int> linhas;
    // Bookmarks are turned into row numbers, sorted and turned back: rows selected as 5, 2, 3 are
    // added as 2, 3, 5.
    for (const db::Bookmark& b : selecionados) linhas << q.rowOf(b);
    std::sort(linhas.begin(), linhas.end());
    QList<db::Bookmark> ordem;
    for (int l : linhas) ordem << q.bookmarkAt(l);
    for (const db::Bookmark& b : ordem) {
        q.gotoBookmark(b);
        // Reads from the query's current row, hence the gotoBookmark just before.
        auto c = [&q](const char* campo) { return q.fieldByName(campo).value(); };
        const double sequencial = c("SEQUENCIAL_TITULO_PAGAR").toDouble();
        // A title already in the invoice is passed over without a message, and the rest go on.
        if (jaIncluido(sequencial)) continue;
        if (const QString recusa = recusaAdiantamento(q); !recusa.isEmpty()) {
            ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
            // The list is reopened before abort(), since nothing after that call runs. Titles
            // posted in earlier rounds of the loop stay in the invoice.
            importacao_.abreTitulosAdiantamento();
            zelta::abort();
        }
        const core::Decimal aberto = core::Decimal::fromVariant(c("VALOR_ABERTO"));
        t.append();
        t.fieldByName("Valor").setAsDecimal(aberto > rVALOR_TOTAL ? rVALOR_TOTAL : aberto);
        // Only the first seven characters are kept: "123456789" becomes "1234567".
        t.fieldByName("NumeroDuplicata").setAsString(c("NUMERO_TITULO").toString().left(7));
        t.fieldByName("DataVencimento").setValue(c("DATA_VENCIMENTO"));
        t.fieldByName("Fornecedor").setValue(c("CODIGO_FORNECEDOR"));
        t.fieldByName("RazaoSocial").setAsString(c("RAZAO_SOCIAL_FORNECEDOR").toString().left(100));
        t.fieldByName("Sequencial").setAsFloat(sequencial);
        // This is the field jaIncluido compares, so it must be filled for a later click to
        // recognise the title.
        t.fieldByName("SequencialTitulo").setAsFloat(sequencial);
        t.fieldByName("Aprovado").setValue(c("SITUACAO_APROVACAO"));
        t.fieldByName("Adiantamento").setAsInteger(1);
        t.post();
        InsereClausulaIn(1, sequencial);
    }
    importacao_.abreTitulosAdiantamento();
}

} // namespace zelta
