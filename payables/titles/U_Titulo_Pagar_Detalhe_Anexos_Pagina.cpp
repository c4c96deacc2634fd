// The "Anexos" page of the payable-title detail window: the title's files,
// added and changed through the attachment dialog, and opened from a private
// copy.
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Both states mean that the row has an open change that can still be posted or cancelled.
bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// Used by the beforePost handler: the user reads the reason first, then zelta::abort interrupts
// the post.
void Recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    zelta::abort();
}

} // namespace

// Sets up the query, then the page's widgets, then the dialog and the store of copies. The
// afterOpen handler uses buttons created further down, so the query must not be opened before this
// method has finished.
void TF_Titulo_Pagar_Detalhe::MontaAnexos() {
    // The file's bytes are not read with the list; the dialog writes them.
    Q_TituloPagarAnexos.sql().setText(
        QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO "
                       "  FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
                       " ORDER BY ID_TITULO_PAGAR_ANEXOS"));
    // ARQUIVO is left out of the column list: the row is inserted first and the dialog's
    // GravaArquivo fills the bytes by key.
    UpdateAnexos.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
        "NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)"));
    // ARQUIVO is not among the columns set, which is why a change of description alone keeps the
    // stored bytes. The row is found by its old key value.
    UpdateAnexos.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    UpdateAnexos.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    // With cached updates, changes to the list wait until applyUpdates sends them through the
    // statements of UpdateAnexos.
    Q_TituloPagarAnexos.setCachedUpdates(true);
    Q_TituloPagarAnexos.setUpdateObject(&UpdateAnexos);
    Q_TituloPagarAnexos.setKeyFields(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"));
    // An empty list leaves only the add button enabled. The buttons are refreshed on opening, so
    // the click methods finish by reopening the list, for instance after its last row was deleted.
    Q_TituloPagarAnexos.afterOpen = [this](db::DataSet& d) {
        const bool tem = !d.isEmpty();
        B_AdicionaAnexos->setEnabled(true);
        B_ModificaAnexos->setEnabled(tem);
        B_ExcluiAnexos->setEnabled(tem);
    };
    // The key is drawn from the sequence at insert time because GravaArquivo later needs it to
    // find the row; a cancelled insert just leaves a gap in the numbers. The title's key comes
    // from the list's current row, so that title must already have one.
    Q_TituloPagarAnexos.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_TITULO_PAGAR_ANEXOS")
            .setValue(db::Query::scalar(QStringLiteral("SELECT ZELTA_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL FROM DUAL")));
        d.fieldByName("SEQUENCIAL_TITULO_PAGAR")
            .setValue(lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    };
    // Placed on the query and not on the dialog, so the check holds both in return mode and
    // outside it.
    Q_TituloPagarAnexos.beforePost = [](db::DataSet& d) {
        const QString recusa = RecusaAnexo(d);
        if (!recusa.isEmpty()) Recusa(recusa);
    };

    QWidget* pagina = tabAnexos;
    auto* l = new QVBoxLayout(pagina);
    auto* botoes = new QWidget(pagina);
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    B_AdicionaAnexos = new ui::SpeedButton(QStringLiteral("B_AdicionaAnexos"), QStringLiteral("&Adiciona"), botoes,
                                           QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos = new ui::SpeedButton(QStringLiteral("B_ModificaAnexos"), QStringLiteral("&Modifica"), botoes,
                                           QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos = new ui::SpeedButton(QStringLiteral("B_ExcluiAnexos"), QStringLiteral("E&xclui   "), botoes,
                                         QStringLiteral("Exclui Anexo"));
    for (ui::SpeedButton* b : {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}) lb->addWidget(b);
    lb->addStretch(1);
    l->addWidget(botoes);
    cxGridAnexos = new ui::DataGrid(QStringLiteral("cxGridAnexos"), pagina);
    cxGridAnexos->setDataSource(&DS_TituloPagarAnexos);
    // Changes go through the dialog, which also handles the file; the grid just shows the rows.
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosDESCRICAO"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("Descrição"), 420);
    cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosNOME_ARQUIVO"), QStringLiteral("NOME_ARQUIVO"),
                            QStringLiteral("Arquivo"), 240);
    cxGridAnexos->setToolTip(QStringLiteral("Clique no arquivo para abri-lo"));
    l->addWidget(cxGridAnexos, 1);
    ui::bindClick(B_AdicionaAnexos, this, &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    ui::bindClick(B_ModificaAnexos, this, &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    ui::bindClick(B_ExcluiAnexos, this, &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    cxGridAnexos->onDblClick = [this](QObject*) { B_ModificaAnexosClick(); };
    connect(cxGridAnexos->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Column 1 is NOME_ARQUIVO, the second one added above, so a change in the order of the
        // columns must be made here too. AbreArquivoAnexo can throw, and Qt does not support
        // exceptions leaving a slot, hence runGuarded.
        if (i.column() == 1) ui::runGuarded(this, [this] { AbreArquivoAnexo(); });
    });
    // The menu entries call the same methods as the buttons. Those methods test the button's
    // enabled state themselves, so a shortcut does nothing while its button is disabled.
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenuAnexos"), cxGridAnexos);
    connect(menu->addItem(QStringLiteral("Adiciona3"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert)),
            &QAction::triggered, this, [this] { B_AdicionaAnexosClick(); });
    connect(
        menu->addItem(QStringLiteral("Modifica3"), QStringLiteral("&Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return)),
        &QAction::triggered, this, [this] { B_ModificaAnexosClick(); });
    connect(
        menu->addItem(QStringLiteral("Exclui3"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
        &QAction::triggered, this, [this] { B_ExcluiAnexosClick(); });
    ui::setPopupMenu(cxGridAnexos, menu);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this);
    copiasAnexos_ = std::make_unique<CopiasAnexos>();
}

void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    // Closing first makes the open read the rows again, for the title that is current now.
    Q_TituloPagarAnexos.close();
    Q_TituloPagarAnexos.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                               lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
}

// Works only while the title itself is in edit or insert. A new title is saved first because the
// attachment row carries its key, and the title is put back in edit afterwards so that the user
// can go on.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick() {
    if (!B_AdicionaAnexos->isEnabled()) return;
    db::Query& q = lista_->Q_TituloPagar;
    if (!EmEdicao(q)) return;
    if (!ModoDevolucao()) {
        if (q.state() == db::State::Insert) Grava();
        // The save above can leave the title out of edit.
        if (!EmEdicao(q)) q.edit();
        if (!Q_TituloPagarAnexos.active()) AbreAnexos();
        F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
    } else {
        // Return mode saves the title through Gravar and drives the dialog by hand, doing the
        // insert, setting MainTable and showing it, where the other branch leaves this to
        // NovoRegistro.
        if (q.state() == db::State::Insert) Gravar(q);
        if (!Q_TituloPagarAnexos.active()) AbreAnexos();
        Q_TituloPagarAnexos.insert();
        F_Titulo_Pagar_Detalhe_Anexos->MainTable = &Q_TituloPagarAnexos;
        F_Titulo_Pagar_Detalhe_Anexos->showModal();
        // A row still in insert once the dialog has closed was not posted, so it is dropped.
        if (EmEdicao(Q_TituloPagarAnexos)) Q_TituloPagarAnexos.cancel();
    }
    // Covers both branches, but a title whose v_nota_entrada_fechado is set is not reopened for
    // editing.
    if (!v_nota_entrada_fechado && !EmEdicao(q)) q.edit();
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick() {
    if (!B_ModificaAnexos->isEnabled() || !Q_TituloPagarAnexos.active() || Q_TituloPagarAnexos.isEmpty()) return;
    db::Query& q = lista_->Q_TituloPagar;
    // A title not yet stored is saved before its attachment is changed, by the routine that fits
    // the mode, and then returned to edit.
    if (q.state() == db::State::Insert) {
        if (ModoDevolucao())
            Gravar(q);
        else
            Grava();
        if (!EmEdicao(q)) q.edit();
    }
    if (!ModoDevolucao()) {
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
    } else {
        Q_TituloPagarAnexos.edit();
        F_Titulo_Pagar_Detalhe_Anexos->MainTable = &Q_TituloPagarAnexos;
        F_Titulo_Pagar_Detalhe_Anexos->showModal();
        // As when adding, an edit left open by the dialog was not confirmed and is undone.
        if (EmEdicao(Q_TituloPagarAnexos)) Q_TituloPagarAnexos.cancel();
    }
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick() {
    if (!B_ExcluiAnexos->isEnabled() || !Q_TituloPagarAnexos.active() || Q_TituloPagarAnexos.isEmpty()) return;
    if (!ModoDevolucao()) {
        F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, ui::mrNo);
    } else {
        Q_TituloPagarAnexos.del();
        // applyUpdates sends the cached DELETE to the database, and commitUpdates then clears the
        // cache so that it is not sent a second time.
        Q_TituloPagarAnexos.applyUpdates();
        Q_TituloPagarAnexos.commitUpdates();
    }
    AbreAnexos();
}

// The statement must take :ID and return NOME_ARQUIVO and ARQUIVO, as those of
// SqlArquivoAnexoNotaEntrada do. An empty result means that no row has this key, for example
// because it was deleted after the list was read.
QString TF_Titulo_Pagar_Detalhe::CopiaAnexo(const QString& sql, const QVariant& id) {
    db::Query q(DataBaseName());
    q.open(sql, {{QStringLiteral("ID"), id}});
    if (q.isEmpty()) return {};
    return copiasAnexos_->Grava(q.fieldByName("NOME_ARQUIVO").asString(), q.fieldByName("ARQUIVO").asBytes());
}

void TF_Titulo_Pagar_Detalhe::AbreArquivoAnexo() {
    if (!Q_TituloPagarAnexos.active() || Q_TituloPagarAnexos.isEmpty()) return;
    // The list query does not carry the bytes, so they are fetched here for the one row being
    // opened.
    const QString caminho = CopiaAnexo(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS "
                                                      "WHERE ID_TITULO_PAGAR_ANEXOS = :ID"),
                                       Q_TituloPagarAnexos.fieldByName("ID_TITULO_PAGAR_ANEXOS").value());
    if (caminho.isEmpty()) return;
    if (!AbreArquivo(caminho))
        throw Exception(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(CopiasAnexos::NomeSeguro(caminho)));
}

void TF_Titulo_Pagar_Detalhe::LimpaCopiasAnexos() {
    // The store is created at the end of MontaAnexos, so a call before that has nothing to remove.
    if (copiasAnexos_) copiasAnexos_->Limpa();
}

} // namespace zelta
