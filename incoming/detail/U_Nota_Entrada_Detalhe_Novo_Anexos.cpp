// Attachments tab of the incoming note: the files kept with the note, added
// and changed through the attachment dialog, and beneath them, read only,
// those of the note's payable titles. A file opens from a private copy.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Builds the list of a note's files and runs the clerk's actions on it. One query feeds the grid,
// and TIPO decides everything that follows: a row marked N belongs to the note and can be changed,
// while other rows can only be opened. Adding first saves the note, then hands the query to the
// dialog and rereads the list. The tab has to be built before that query is opened, because its
// scroll and open events switch buttons created there.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::criaAbaAnexos() {
    // The file's bytes are not read with the list; the dialog writes them.
    Q_NotaEntradaAnexos.sql().setText(SqlAnexosNotaEntrada());
    // TIPO, ORIGEM and ID_ANEXO are absent here: they exist only in the list, where afterInsert
    // fills them so that a new row looks like a reread one.
    Upd_NotaEntradaAnexos.insertSQL().setText(S(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO) "
        "VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)"));
    Upd_NotaEntradaAnexos.modifySQL().setText(S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, "
                                                "NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Upd_NotaEntradaAnexos.deleteSQL().setText(
        S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    // The list mixes the note's files with those of its titles, so changes go through the three
    // statements above, which touch NOTA_ENTRADA_ANEXOS alone.
    Q_NotaEntradaAnexos.setCachedUpdates(true);
    Q_NotaEntradaAnexos.setUpdateObject(&Upd_NotaEntradaAnexos);
    // The key is drawn from the sequence as soon as the row is inserted. It has to come first,
    // because ID_ANEXO copies it at the end.
    Q_NotaEntradaAnexos.afterInsert = [this](db::DataSet& q) {
        q.fieldByName(S("ID_NOTA_ENTRADA_ANEXOS")).setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_NOTA_ENTRADA_ANEXOS")));
        q.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
        // anexoDaNota tests for this N; without it the new row would be treated as a title's and
        // refused for editing.
        q.fieldByName(S("TIPO")).setAsString(S("N"));
        q.fieldByName(S("ORIGEM")).setAsString(S("Nota Entrada"));
        q.fieldByName(S("ID_ANEXO")).setValue(q.fieldByName(S("ID_NOTA_ENTRADA_ANEXOS")).value());
    };
    // An empty answer from RecusaAnexo lets the row through. Otherwise the clerk sees the reason
    // and the abort stops the post, leaving the row unposted.
    Q_NotaEntradaAnexos.beforePost = [](db::DataSet& q) {
        const QString recusa = RecusaAnexo(q);
        if (recusa.isEmpty()) return;
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        zelta::abort();
    };
    Q_NotaEntradaAnexos.afterScroll = [this](db::DataSet&) { Q_NotaEntradaAnexosAfterScroll(); };
    // Opening is hooked as well as scrolling, so the buttons are also right when the list opens
    // with no row.
    Q_NotaEntradaAnexos.afterOpen = [this](db::DataSet&) { Q_NotaEntradaAnexosAfterScroll(); };
    copiasAnexos_ = std::make_unique<CopiasAnexos>();

    auto* pagina = new QWidget(tbsAnexos);
    auto* linha = new QHBoxLayout(pagina);
    // A widget holds only one layout, so the page joins the one the tab has, or a new one when it
    // has none.
    if (QLayout* l = tbsAnexos->layout()) l->addWidget(pagina);
    else (new QVBoxLayout(tbsAnexos))->addWidget(pagina);
    grd_Anexos = new ui::DataGrid(S("grd_Anexos"), pagina);
    grd_Anexos->setReadOnly(true);
    grd_Anexos->setDataSource(&DS_NotaEntradaAnexos);
    grd_Anexos->addColumn(S("grd_AnexosORIGEM"), S("ORIGEM"), S("Origem"), 160);
    grd_Anexos->addColumn(S("grd_AnexosNOME_ARQUIVO"), S("NOME_ARQUIVO"), S("Arquivo"), 220);
    grd_Anexos->addColumn(S("grd_AnexosDESCRICAO"), S("DESCRICAO"), S("Descrição"), 420);
    grd_Anexos->setToolTip(S("Clique no arquivo para abri-lo"));
    // Column 1 is Arquivo, the second one added above. Both click handlers rely on that position,
    // so reordering the columns means changing them too.
    connect(grd_Anexos->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 1) ui::runGuarded(this, [this] { AbreArquivoAnexo(); });
    });
    // Qt sends a plain click before a double click, so a double click on the file name has already
    // opened the file; leaving column 1 out keeps the dialog from opening on top of it.
    connect(grd_Anexos->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != 1) ui::runGuarded(this, [this] { b_modifica_anexoClick(b_modifica_anexo); });
    });
    linha->addWidget(grd_Anexos, 1);
    auto* botoes = new QVBoxLayout();
    b_add_anexo = new ui::SpeedButton(S("b_add_anexo"), S("Adiciona"), pagina, S("Adiciona um novo registro"));
    b_modifica_anexo = new ui::SpeedButton(S("b_modifica_anexo"), S("Modifica"), pagina, S("Edita o registro corrente"));
    b_exclui_anexo = new ui::SpeedButton(S("b_exclui_anexo"), S("Exclui"), pagina, S("Exclui o registro corrente"));
    for (QWidget* b : {static_cast<QWidget*>(b_add_anexo), static_cast<QWidget*>(b_modifica_anexo), static_cast<QWidget*>(b_exclui_anexo)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    ui::bindClick(b_add_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_anexoClick);
    ui::bindClick(b_modifica_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_anexoClick);
    ui::bindClick(b_exclui_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_anexoClick);
    F_Anexos = new TF_Nota_Entrada_Detalhe_Anexos_Novo(this);
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_anexoClick(QObject*) {
    if (!b_add_anexo->isEnabled()) return;
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // The attachment belongs to a stored note.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    // The note goes back to edit mode after the save, so the clerk can carry on with it.
    n.edit();
    if (!Q_NotaEntradaAnexos.active()) Q_NotaEntradaAnexos.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    F_Anexos->NovoRegistro(Q_NotaEntradaAnexos);
    // Rereads the list from the database after the dialog, whatever its outcome.
    Q_NotaEntradaAnexos.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
}

namespace {

// A closed or empty list counts as not the note's, so callers can ask without checking first.
bool anexoDaNota(const db::Query& anexos) {
    return anexos.active() && !anexos.isEmpty() && anexos.fieldByName(S("TIPO")).asString() == QLatin1String("N");
}

// The titles' attachments are kept with the titles: from the note they are only opened.
bool recusaAnexoTitulo(const db::Query& anexos) {
    // With no row there is nothing to refuse, so false does not mean that a row exists; the
    // callers check for an empty list themselves.
    if (!anexos.active() || anexos.isEmpty() || anexoDaNota(anexos)) return false;
    ui::Dialogs::messageDlg(S("Os anexos dos títulos são mantidos no título a pagar."), ui::mtWarning, ui::mbOK);
    return true;
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_anexoClick(QObject*) {
    // The double click on the grid calls this directly, without passing through the button, so the
    // button's state has to be tested here.
    if (!b_modifica_anexo->isEnabled() || !Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    if (recusaAnexoTitulo(Q_NotaEntradaAnexos)) return;
    F_Anexos->AlteraRegistro(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_anexoClick(QObject*) {
    if (!b_exclui_anexo->isEnabled() || !Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    if (recusaAnexoTitulo(Q_NotaEntradaAnexos)) return;
    F_Anexos->ExcluiRegistro(Q_NotaEntradaAnexos, true, ui::mrNo);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterScroll() {
    // A closed, cancelled or denied note keeps its buttons as they are.
    const QString s = situacao();
    if (s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R")) return;
    // A title's row or an empty list turns both buttons off; moving back to one of the note's rows
    // turns them on again.
    const bool daNota = anexoDaNota(Q_NotaEntradaAnexos);
    b_modifica_anexo->setEnabled(daNota);
    b_exclui_anexo->setEnabled(daNota);
}

void TF_Nota_Entrada_Detalhe_Novo::AbreArquivoAnexo() {
    db::Query& anexos = Q_NotaEntradaAnexos;
    if (!anexos.active() || anexos.isEmpty()) return;
    db::Query arquivo(DataBaseName());
    // ID_ANEXO identifies a file only together with TIPO, which selects the statement that reads
    // the bytes.
    arquivo.open(SqlArquivoAnexoNotaEntrada(anexos.fieldByName(S("TIPO")).asString()),
                 {{S("ID"), anexos.fieldByName(S("ID_ANEXO")).value()}});
    // The row may have been deleted since the list was read; nothing is opened then.
    if (arquivo.isEmpty()) return;
    // Each copy goes to a folder of its own under the stored name's last part.
    const QString caminho =
        copiasAnexos_->Grava(arquivo.fieldByName(S("NOME_ARQUIVO")).asString(), arquivo.fieldByName(S("ARQUIVO")).asBytes());
    // The message shows just the file's name, not the folder of the copy.
    if (!AbreArquivo(caminho))
        throw Exception(S("Não foi possível abrir o arquivo \"%1\".").arg(CopiasAnexos::NomeSeguro(caminho)));
}

} // namespace zelta
