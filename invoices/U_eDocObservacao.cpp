/*
 * Edits the observation text of fiscal documents in a modal dialog and saves it to the database.
 * The registered callback fills the dialog with the state, kind, caller's query and manager screen
 * before showing it, and FormShow then lets editavel decide whether the memo and OK are open. OK
 * takes one of two routes. With a manager selection, gravaNaSelecao updates the table of the kind
 * for the selected ids. Otherwise the text is posted through the caller's query. The caller's
 * query only feeds the memo on the first route, so its own edits are cancelled there.
 */
#include "invoices/U_eDocObservacao.h"
#include "frame/U_ZELTA.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_EditorObservacao.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zelta {

// The memo is bound to DS_Observacoes and its field while the source still has no dataset;
// prc_set_dsObservacoes attaches the caller's query later. fireCreate comes last, when the
// controls exist.
TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocObservacao"));
    setCaption(QStringLiteral("Observações"));
    auto* corpo = new QVBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Observações:"), this);
    rotulo->setObjectName(QStringLiteral("lblObservacoes"));
    MemoObservacoes = new ui::DBMemo(QStringLiteral("MemoObservacoes"), this);
    MemoObservacoes->setDataSource(&DS_Observacoes);
    MemoObservacoes->setDataField(QStringLiteral("OBSERVACOES"));
    corpo->addWidget(rotulo);
    corpo->addWidget(MemoObservacoes, 1);
    ClientLayout()->addLayout(corpo, 1);
    resize(560, 300);
    fireCreate();
}

TF_eDocObservacao::~TF_eDocObservacao() {
    // Whatever the clerk left unsaved is dropped with the dialog.
    if (observacoes_ && observacoes_->active() && observacoes_->state() != db::State::Browse) observacoes_->cancel();
    // The query belongs to the caller, so the link is cut here rather than the query being closed.
    DS_Observacoes.setDataSet(nullptr);
}

// Trimmed and upper-cased because editavel compares with the exact letters "C" and "D"; " d"
// becomes "D".
void TF_eDocObservacao::prc_set_situacaoDocumento(const QString& situacao) { situacao_ = situacao.trimmed().toUpper(); }

// Lower-cased to match the keys of kDestinos and the literals tested in this class.
void TF_eDocObservacao::prc_set_tipoObservacao(const QString& tipo) { tipo_ = tipo.trimmed().toLower(); }

void TF_eDocObservacao::prc_set_dsObservacoes(db::Query* observacoes) {
    observacoes_ = observacoes;
    DS_Observacoes.setDataSet(observacoes);
}

namespace {

// Where the text of each kind goes, over the manager's selection of that kind.
struct TDestinoObservacao {
    const char* tipo;
    const char* atualiza;
    const char* chave;     // the selection's key column
    const char* documento; // in the question for several
};
// Each write states the state the dialog was opened on: the document still
// in typing, so a text never reaches one another clerk sent meanwhile.
constexpr TDestinoObservacao kDestinos[] = {
    {"ne",
     "update ZELTA_MAT.NOTA_ENTRADA set observacoes_adicionais = :observacoes where id_nota_fiscal = :id"
     " and exists (select 1 from ZELTA_NFE.NOTA_FISCAL n where n.id_nota_fiscal = :id and n.situacao = 'D')",
     "ID_NOTA_FISCAL", "NFe"},
    {"ct", "update ZELTA_FIS.CTE set observacao = :observacoes where id_cte = :id and situacao = 'D'", "ID_CTE", "CTe"},
    {"ns",
     "update ZELTA_MAT.NOTA_SAIDA set observacoes_corpo = :observacoes where id_nota_fiscal = :id"
     " and exists (select 1 from ZELTA_NFE.NOTA_FISCAL n where n.id_nota_fiscal = :id and n.situacao = 'D')",
     "ID_NOTA_FISCAL", "NFe"},
};

// Null for a kind without a row in the table, "mdf" among them; gravaNaSelecao maps its kind to a
// listed one before it dereferences the result.
const TDestinoObservacao* destinoDoTipo(const QString& tipo) {
    for (const TDestinoObservacao& d : kDestinos)
        if (tipo == QLatin1String(d.tipo)) return &d;
    return nullptr;
}

} // namespace

// Any kind other than "ct" and "mdf" falls to the NF-e selection, so "ne" and "ns" share it.
db::Query* TF_eDocObservacao::selecaoDoTipo() const {
    if (!telaEdoc_ || tipo_ == QLatin1String("mdf")) return nullptr;
    return tipo_ == QLatin1String("ct") ? telaEdoc_->selecionarCTe() : telaEdoc_->selecionarNFe();
}

// Run twice: when the dialog is shown and again on OK, because the selection or the query may have
// changed in between.
bool TF_eDocObservacao::editavel() const {
    static const QStringList tipos{QStringLiteral("ne"), QStringLiteral("ns"), QStringLiteral("ct"), QStringLiteral("mdf")};
    if (situacao_ == QLatin1String("C") || !tipos.contains(tipo_) || !observacoes_ || !observacoes_->active() ||
        observacoes_->isEmpty())
        return false;
    // The text goes into every selected document: one already sent (or
    // cancelled) among them makes the whole selection read-only, so the
    // authority's copy and ours never differ.
    db::Query* selecao = selecaoDoTipo();
    // A selection without a SITUACAO column skips the row check and leaves the decision to
    // situacao_ alone. One row out of three with a state other than "D" is enough to answer false.
    if (selecao && selecao->active() && selecao->findField(QStringLiteral("SITUACAO"))) {
        for (int i = 0; i < selecao->rowCount(); ++i)
            if (selecao->atRow(i, [&] { return selecao->fieldByName("SITUACAO").asString(); }) !=
                QLatin1String("D"))
                return false;
    }
    return situacao_ == QLatin1String("D");
}

// The base handler runs first, then the permission is applied. Both the memo and its data link are
// locked, as the link has a read-only state of its own.
void TF_eDocObservacao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const bool pode = editavel();
    MemoObservacoes->setReadOnly(!pode);
    MemoObservacoes->dataLink().setReadOnly(!pode);
    B_OK->setEnabled(pode);
    // Puts the cursor after the existing text so that typing continues it.
    QTextCursor fim = MemoObservacoes->textCursor();
    fim.movePosition(QTextCursor::End);
    MemoObservacoes->setTextCursor(fim);
}

bool TF_eDocObservacao::gravaNaSelecao(const QString& texto) {
    // The result is never null: "ne" and "ct" keep their own row and whatever else arrives uses
    // "ns".
    const TDestinoObservacao* destino =
        destinoDoTipo(tipo_ == QLatin1String("ne") || tipo_ == QLatin1String("ct") ? tipo_ : QStringLiteral("ns"));
    db::Query* selecao = selecaoDoTipo();
    // The ids are copied out before the question and the updates, so the writing loop no longer
    // depends on the selection's rows.
    QList<QVariant> ids;
    for (int i = 0; selecao && selecao->active() && i < selecao->rowCount(); ++i)
        ids << selecao->atRow(i, [&] { return selecao->fieldByName(destino->chave).value(); });
    if (ids.size() > 1) {
        const QString documento = QString::fromLatin1(destino->documento);
        const QString pergunta = QStringLiteral(
                                     "Atenção! Existe mais de uma %1 selecionada. Esta observação será aplicada em "
                                     "todas %1´s selecionadas.\rCofirma a operação?")
                                     .arg(documento);
        // "No" is the default button, and any answer but yes returns before the transaction is
        // opened.
        if (ui::Dialogs::messageBox(pergunta, QStringLiteral("Atenção"),
                                    ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
            return false;
    }
    // The database name handed over by the caller wins; the observation query's own database is
    // the fallback.
    db::Query q(databaseName_.isEmpty() ? observacoes_->databaseName() : databaseName_);
    q.sql().setText(QString::fromLatin1(destino->atualiza));
    db::Transaction transacao(q.database());
    // Adds up the affected rows to compare with the number of ids. With three selected documents
    // of which one has left state 'D', the guarded update yields 2 against 3, and the commit is
    // not reached.
    qint64 gravados = 0;
    for (const QVariant& id : std::as_const(ids)) {
        q.paramByName(QStringLiteral("observacoes")).setValue(texto);
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.execSql();
        gravados += q.rowsAffected();
    }
    // All the selected documents as read, or none.
    db::requireWrittenAll(gravados, ids.size());
    transacao.commit();
    return true;
}

void TF_eDocObservacao::B_OKClick(QObject* sender) {
    if (!editavel()) return TFilter::B_OKClick(sender);
    db::Query& q = *observacoes_;
    // Taken before the query is touched: cancelling below returns the bound memo to the stored
    // value, and the typed text would be lost.
    const QString texto = MemoObservacoes->toPlainText();
    try {
        if (tipo_ != QLatin1String("mdf") && selecaoDoTipo()) {
            // Every selected document of the kind takes the text; the caller's row only showed it.
            if (q.state() != db::State::Browse) q.cancel();
            // With cached updates, changes already posted to the cache would otherwise remain
            // pending beside the text written directly to the tables.
            if (q.cachedUpdates()) q.cancelUpdates();
            // A declined question leaves gravado_ false.
            gravado_ = gravaNaSelecao(texto);
        } else {
            // The data link may already have put the row in edit while the clerk typed.
            if (q.state() == db::State::Browse) q.edit();
            q.fieldByName("OBSERVACOES").setAsString(texto);
            q.post();
            // The cached row is sent inside the transaction, and commitUpdates clears the cache
            // after the database commit. In the opposite order a failed commit would find the
            // pending change already forgotten.
            db::Database& base = q.database();
            db::Transaction transacao(base);
            q.applyUpdates();
            transacao.commit();
            q.commitUpdates();
            gravado_ = true;
        }
    } catch (const Abort&) {
        // Abort is passed on without the error box.
        throw;
    } catch (const std::exception& e) {
        // All selected documents or none: the transaction is undone; the clerk's text stays in the memo to try again.
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtError, ui::mbOK);
        // The route over the selection cancelled the row, so it goes back into edit with the typed
        // text. The return below keeps the dialog from receiving mrOk.
        if (q.active() && !q.isEmpty()) {
            if (q.state() == db::State::Browse) q.edit();
            q.fieldByName("OBSERVACOES").setAsString(texto);
        }
        return;
    }
    setModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

void TF_eDocObservacao::B_CancelaClick(QObject* sender) {
    if (observacoes_ && observacoes_->active()) {
        if (observacoes_->state() != db::State::Browse) observacoes_->cancel();
        // Drops changes posted to the cache as well; cancel alone undoes just the row being
        // edited.
        observacoes_->cancelUpdates();
    }
    TFilter::B_CancelaClick(sender);
}

// The editor lives on the callback's stack and is destroyed after showModal returns. Its setters
// come before showModal because FormShow already reads the state, kind, query and selection.
void RegistraEditorObservacaoNotaAvulsa() {
    RegistraEditorObservacaoEdoc([](QWidget* dono, const QString& situacao, const QString& tipo, db::Query& observacoes,
                                    IImplementsEdoc* tela) {
        TF_eDocObservacao editor(dono);
        editor.prc_set_situacaoDocumento(situacao);
        editor.prc_set_tipoObservacao(tipo);
        editor.prc_set_database(observacoes.databaseName());
        editor.prc_set_dsObservacoes(&observacoes);
        editor.prc_set_telaEdoc(tela);
        editor.showModal();
    });
}

} // namespace zelta
